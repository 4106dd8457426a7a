#pragma once
// The ability-and-resource grant: one of the player's field cards (the target) gets a resource
// modifier and may borrow the ability of an Advancement on another card (the source). Source
// cards above, target cards below; the player presses a target and may pick an Advancement (or a
// vertical ability) on a source card. A card never lends to itself: picking on the card that is
// the target clears the target, and the card is unavailable as a target while its Advancement is
// picked.
//
// Answer: [the target's position in the target list], then the picked Advancement's id when one
// was picked.

#include "ui/dialogs/two_list_dialog.h"  // first: rules before Qt

namespace kt {

// A slot on a source card of the grant dialog: pickable when its Advancement has an ability.
class ModDialogInlineAdvancementUI : public TwoListSlotView {
    Q_OBJECT
public:
    ModDialogInlineAdvancementUI(const CardViewServices& services, bool leaderSlot, QObject* parent)
        : TwoListSlotView(services, leaderSlot, parent) {}
    void Init(kt::AdvancementRef adv, GameState& gameState, bool overrideFade, int clanIdx) override;
    void SetUsable(bool isUsable) override;
    void SelectAdvancement() override;
};

class KTCardAbilityAndResourceModifyDialogRoot : public DualSelectionDialogRoot {
    Q_OBJECT
public:
    KTCardAbilityAndResourceModifyDialogRoot(const DecisionDialogServices& services, QQuickItem* parent)
        : DualSelectionDialogRoot(services, parent) {}
    ~KTCardAbilityAndResourceModifyDialogRoot() override;

    // Opens the dialog. A request that cannot be shown (no target, a card or seat not in the
    // game) answers "cancelled" at once and is logged.
    std::shared_ptr<AsyncTask<std::vector<int32_t>>> Open(const TwoListRequest& request, GameState& gameState,
                                                          AnswerCallback callback = {});

    void SelectEntry(DiscardCardEntry* entry) override;
    void SelectAdvancement(const kt::Advancement* advancement) override;

protected:
    DiscardCardEntry* MakeSourceEntry() override;
    QObject* PadStart() const override;
    bool CanPick(const kt::Advancement& advancement) const override;
    void Complete() override;
    void Cancel() override { _answer.Cancel(); }

private:
    void FilterTargets(const DiscardCardEntry* picked);
    // The card carrying the picked Advancement, or kNullCardId.
    int32_t PickedCardId() const;
};

}  // namespace kt
