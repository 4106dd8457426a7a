#pragma once
// The move-Advancement dialog: one Advancement goes from one of the player's field cards to
// another. The player picks an Advancement on a source card, then a target card whose free slots
// can take it, and accepts; a new pick always clears the target. Advancements printed on the
// starting cards (level 0) never move: they are drawn dim and cannot be picked. The card the
// Advancement sits on is never a target for it.
//
// Answer, four ids: the source card, the target card, the Advancement, and the number of
// Advancements on the target card now (where the moved one goes).

#include "ui/dialogs/two_list_dialog.h"  // first: rules before Qt

namespace kt {

// A slot on a source card of the move dialog: pickable while active and with an ability.
class MoveDialogInlineAdvancementUI : public TwoListSlotView {
    Q_OBJECT
public:
    MoveDialogInlineAdvancementUI(const CardViewServices& services, bool leaderSlot, QObject* parent)
        : TwoListSlotView(services, leaderSlot, parent) {}
    void Init(kt::AdvancementRef adv, GameState& gameState, bool overrideFade, int clanIdx) override;
    void SetActivated(bool active, bool instantFade) override;
    void SelectAdvancement() override;

private:
    void UpdatePickable();
};

// A source card of the move dialog: its level-0 Advancements are shown not movable.
class MoveAdvancementCardEntry : public DiscardCardEntry {
    Q_OBJECT
public:
    MoveAdvancementCardEntry(const CardViewServices& services, QObject* parent);
    using DiscardCardEntry::Init;
    void Init(kt::CardRef card, const CardIndex* cardIndex, int owningPlayerIdx, GameState& gameState) override;
    // The first slot that can be picked (the one a pad focuses first), or none.
    MoveDialogInlineAdvancementUI* FirstMoveableAdvancement() const;
};

class KTMoveAdvancementDialogRoot : public DualSelectionDialogRoot {
    Q_OBJECT
public:
    KTMoveAdvancementDialogRoot(const DecisionDialogServices& services, QQuickItem* parent)
        : DualSelectionDialogRoot(services, parent) {}
    ~KTMoveAdvancementDialogRoot() override;

    // Opens the dialog. A request that cannot be shown (no target, a card or seat not in the
    // game) answers "cancelled" at once and is logged.
    std::shared_ptr<AsyncTask<std::vector<int32_t>>> Open(const TwoListRequest& request, GameState& gameState,
                                                          AnswerCallback callback = {});

    void SelectEntry(DiscardCardEntry* entry) override;
    void SelectAdvancement(const kt::Advancement* advancement) override;
    DiscardCardEntry* PickedSourceEntry() const { return _sourceEntry; }

protected:
    DiscardCardEntry* MakeSourceEntry() override;
    QObject* PadStart() const override;
    // Advancements of level 0 stay, and one without an ability of its own cannot be picked.
    bool CanPick(const kt::Advancement& advancement) const override;
    void Complete() override;
    void Cancel() override { _answer.Cancel(); }

private:
    DiscardCardEntry* _sourceEntry = nullptr;
};

}  // namespace kt
