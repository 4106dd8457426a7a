#pragma once
// The two-list dialogs: something is taken from one of the player's field cards and given to
// another (an Advancement moved from card to card, an ability and resources lent from one card to
// another). A source list of field cards above, a target list below; the player picks an
// Advancement (or the vertical ability) on a source card and presses a target card, then accepts.
//
// DualSelectionDialogRoot is the shared part: the two pooled lists, the choice of a target entry,
// the routing of an Advancement pick to the concrete dialog, and a tooltip of its own. A concrete
// dialog opens a run in this order:
//
//   BeginRun(callback);                       // the card-action run (answer once, cancel on destroy)
//   InitDialogState(gameState);               // fresh selections, accept off, exit on
//   InitActiveCard(seat, gameState, source);  // the card that asks
//   InitSourceCardsContainer(seat, sourceIds, gameState);
//   InitTargetCardsContainer(seat, targetIds, gameState);
//   ResetScrollViews();
//   StartShow();
//
// and fills in SelectEntry (after the base selection) and SelectAdvancement, then answers from
// SelectedEntry and SelectedAdvancement in its Complete.
//
// Picks reach the dialog through handlers it installs while it holds the focus and removes when
// it loses it: the entries' press handler (DiscardCardEntry::DelegateSelectDiscardCardEntry) and
// the slot views' pick handler (TwoListSlotView::DelegateSelectAbility). Both are per entry, never
// process-wide, so two games never reach each other's dialog.
//
// The tooltip: while the dialog holds the focus it takes the Advancement and vertical-ability
// tooltip slots of the screens it is shown over (SetTooltipSlots) and shows the texts in its own
// panel; when it lets go it removes its handlers and puts back the ones it found, so the board's
// tooltip works again. Focus changes nest (the focus stack), so a dialog that loses the focus to
// another and gets it back takes the slots again.
//
// The pad (pad_navigation.h) walks three rows: the source cards' pickable slots and vertical
// abilities, the target cards, then the exit and accept keys; submit presses what it is on. A run
// starts where the concrete dialog says (PadStart), or on the first place there is.

#include "ui/dialogs/card_action_dialog.h"  // first: rules before Qt

#include <QPointer>

#include <cstdint>
#include <functional>
#include <vector>

#include "ui/cards/widgets/tooltip.h"
#include "ui/dialogs/pad_navigation.h"

namespace kt {

class AdvancementAbilityBehaviour;
class VerticalAdvancementAbilityBehaviour;

// A slot view in a two-list dialog's source entry: a press picks its Advancement. The concrete
// dialogs' slot views derive from it and decide what a press may pick.
class TwoListSlotView : public InlineAdvancementUI {
    Q_OBJECT
    Q_PROPERTY(bool pickable READ Pickable NOTIFY pickChanged)
public:
    TwoListSlotView(const CardViewServices& services, bool leaderSlot, QObject* parent)
        : InlineAdvancementUI(services, leaderSlot, parent) {}

    // The pick handler of the dialog holding the focus; a press does nothing without one.
    std::function<void(const kt::Advancement*)> DelegateSelectAbility;
    // The tooltip slots of the dialog's screens, for hovering a minimised slot (desktop only).
    const UITooltipSlots* TooltipSlots = nullptr;
    bool HoverTooltips = true;

    // Bound to the slot's own control.
    Q_INVOKABLE virtual void SelectAdvancement();
    Q_INVOKABLE void OnPointerEnter();
    Q_INVOKABLE void OnPointerExit();
    // Whether a press on this slot can pick its Advancement.
    bool Pickable() const { return _pickable; }

signals:
    void pickChanged();

protected:
    // Passes the Advancement to the installed handler; true when one took it.
    bool CheckedDelegateSelectAbility();
    void SetPickable(bool on);

private:
    bool _pickable = false;
};

// What a two-list dialog is opened with: plain ids, as the flows have them.
struct TwoListRequest {
    int invokingPlayerIdx = 0;
    std::vector<int32_t> sourceCardIds, targetCardIds;
    DialogSource source;  // its active Advancement is not shown: the pick is the player's
};

class DualSelectionDialogRoot : public CardActionDialogRoot {
    Q_OBJECT
    Q_PROPERTY(QObject* sourceCards READ sourceCardsModel CONSTANT)
    Q_PROPERTY(QObject* targetCards READ targetCardsModel CONSTANT)
    Q_PROPERTY(QString tooltipTitle READ tooltipTitle NOTIFY tooltipChanged)
    Q_PROPERTY(QString tooltipText READ tooltipText NOTIFY tooltipChanged)
    Q_PROPERTY(bool tooltipShown READ tooltipShown NOTIFY tooltipChanged)
    Q_PROPERTY(int scrollResets READ scrollResets NOTIFY scrollReset)
    Q_PROPERTY(QString fromText READ fromText CONSTANT)
    Q_PROPERTY(QString toText READ toText CONSTANT)
    // The pad's cursor, once the pad is used: the card it is on, what on the card (a slot's
    // Advancement, the vertical ability; empty for the card itself), or a key (kExitKey, kAcceptKey).
    Q_PROPERTY(QObject* padEntry READ padEntry NOTIFY padChanged)
    Q_PROPERTY(QString padCaption READ padCaption NOTIFY padChanged)
    Q_PROPERTY(int padKey READ padKey NOTIFY padChanged)
public:
    enum PadKey { kExitKey = 0, kAcceptKey = 1 };
    DualSelectionDialogRoot(const DecisionDialogServices& services, QQuickItem* parent);
    ~DualSelectionDialogRoot() override;

    // The tooltip slots of the screens this dialog is shown over (the board's); none: the dialog
    // installs no tooltip handlers.
    void SetTooltipSlots(UITooltipSlots* tooltipSlots);
    // The panel the dialog's tooltip texts go to (its layout's); none: only the texts are kept.
    void SetTooltipPanel(UITooltip* panel) { _advancementTooltip = panel; }

    std::vector<DiscardCardEntry*> SourceEntries() const { return _sourceCardsContainer.Shown(); }
    std::vector<DiscardCardEntry*> TargetEntries() const { return _targetCardsContainer.Shown(); }
    DiscardCardEntry* SelectedEntry() const { return _selectedEntry; }
    const kt::Advancement* SelectedAdvancement() const { return _selectedAdvancement; }
    bool HoldsTooltipSlots() const { return _tooltipHeld; }

    // The tooltip handlers (public for the board's slot views and the tests).
    void ShowAdvancementTooltip(AdvancementRef advancementRef, const AdvancementAbilityBehaviour* tempAbility);
    void ShowVerticalAbilityTooltip(AdvancementRef advancementRef, const VerticalAdvancementAbilityBehaviour* tempAbility);
    void HideTooltip();

    QObject* sourceCardsModel() const { return _sourceModel; }
    QObject* targetCardsModel() const { return _targetModel; }
    QString tooltipTitle() const { return _tooltipTitle; }
    QString tooltipText() const { return _tooltipText; }
    bool tooltipShown() const { return _tooltipShown; }
    int scrollResets() const { return _scrollResets; }

    // An entry press (the installed handler): the base selection, then the concrete dialog's.
    virtual void SelectEntry(DiscardCardEntry* targetEntry);
    // An Advancement pick (the installed handler plays "Click" first).
    virtual void SelectAdvancement(const kt::Advancement* advancement) { (void)advancement; }
    // A press at (x, y) on the picture of `entry` (a FieldCardPicture): a slot picks its
    // Advancement, the vertical band the card's vertical ability, anywhere else presses the entry.
    Q_INVOKABLE void PressCard(QObject* entry, QObject* picture, double x, double y);
    // The pointer over the picture of `entry` at (x, y), or gone from it: hovering a slot shows
    // its tooltip through the slots (desktop), leaving it hides it.
    Q_INVOKABLE void HoverCard(QObject* entry, QObject* picture, double x, double y);
    Q_INVOKABLE void HoverEnded();
    QString fromText() const { return Text(QStringLiteral("ui_label_from")); }
    QString toText() const { return Text(QStringLiteral("ui_label_to")); }
    // A press on a source entry's vertical ability: picks the Advancement that gives the card its
    // active vertical ability, when the entry is available and there is one.
    Q_INVOKABLE void SelectVerticalAbility(QObject* entry);

    PadNavigator& Pad() { return _pad; }
    QObject* padEntry() const { return _pad.Shown() && _pad.Item() ? _pad.Group() : nullptr; }
    QString padCaption() const;
    int padKey() const { return _pad.Shown() ? _pad.Key() : -1; }

signals:
    void padChanged();
    void tooltipChanged();
    // The layout scrolls both lists to their left end.
    void scrollReset();
    void selectionChanged();

protected:
    // The source entries' view; the concrete dialogs make their own entry and slot kinds.
    virtual DiscardCardEntry* MakeSourceEntry();
    virtual DiscardCardEntry* MakeTargetEntry();

    void InitDialogState(GameState& gameState);
    // The run sequence of a concrete dialog, up to the show. A request that cannot be shown is
    // answered "cancelled" at once and logged.
    std::shared_ptr<AsyncTask<std::vector<int32_t>>> OpenLists(const TwoListRequest& request, GameState& gameState, AnswerCallback callback,
                   const QString& titleKey, const QString& acceptKey);
    void InitSourceCardsContainer(int invokingPlayerIdx, const std::vector<int32_t>& cardIds, GameState& gameState);
    void InitTargetCardsContainer(int invokingPlayerIdx, const std::vector<int32_t>& cardIds, GameState& gameState);
    void ResetScrollViews();
    // Why the lists cannot be shown (a seat or card that is not in the game), or empty.
    std::string Refusal(int invokingPlayerIdx, const std::vector<int32_t>& sourceIds,
                        const std::vector<int32_t>& targetIds, const GameState& gameState) const;

    void SetSelectedEntry(DiscardCardEntry* entry);
    void SetSelectedAdvancement(const kt::Advancement* advancement);
    // Every source entry stops showing a picked Advancement or vertical ability.
    void ClearSourceHighlights();
    // The source entry whose card carries the Advancement (the last such), or none.
    DiscardCardEntry* SourceEntryOf(const kt::Advancement* advancement) const;

    void FocusGained() override;
    void FocusLost() override;
    PadNavigator* DialogPad() override { return &_pad; }
    // Where the pad starts a run (a slot view or an entry); null: the first place there is.
    virtual QObject* PadStart() const { return nullptr; }
    // Whether a pick of `advancement` can be taken (the vertical-ability press asks it first).
    virtual bool CanPick(const kt::Advancement& advancement) const { (void)advancement; return true; }

    GameState* _gameState = nullptr;

private:
    void InitCardContainer(int invokingPlayerIdx, const std::vector<int32_t>& cardIds, GameState& gameState,
                           EntryPool<DiscardCardEntry>& pool, bool source);
    void AssignUIDelegates();
    void UnassignUIDelegates();
    void InstallEntryHandlers(bool on);
    void PointSlotsAtTooltips(DiscardCardEntry* entry) const;
    void SetTooltip(const QString& title, const QString& text, bool shown);
    PadRows BuildPadRows();

    EntryPool<DiscardCardEntry> _sourceCardsContainer;
    EntryPool<DiscardCardEntry> _targetCardsContainer;
    ObjectListModel* _sourceModel;
    ObjectListModel* _targetModel;
    DiscardCardEntry* _selectedEntry = nullptr;
    const kt::Advancement* _selectedAdvancement = nullptr;
    bool _focused = false;

    UITooltipSlots* _tooltipSlots = nullptr;
    QPointer<UITooltip> _advancementTooltip;
    QPointer<TwoListSlotView> _hoveredSlot;
    UITooltipSlots::Saved _cachedTooltipHandlers;
    uint64_t _tooltipIds[4] = {0, 0, 0, 0};
    bool _tooltipHeld = false;
    QString _tooltipTitle, _tooltipText;
    bool _tooltipShown = false;
    int _scrollResets = 0;
    PadNavigator _pad{[this] { return BuildPadRows(); }, [this] { emit padChanged(); }};
};

}  // namespace kt
