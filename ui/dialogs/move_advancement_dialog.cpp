/*
 * Lets the player pick an Advancement on a source card and then a card to take it, and answers
 * with both cards, the Advancement and its new position. Moveable holds the rule for what may go;
 * the slots apply it through UpdatePickable and the dialog through CanPick. SelectAdvancement
 * records the source and judges every target anew, SelectEntry turns accept on once both choices
 * exist, and Complete sends the answer. _sourceEntry points at an entry of the current run, so
 * Open clears it first.
 */
#include "ui/dialogs/move_advancement_dialog.h"

#include "engine/log.h"
#include "controller/legality.h"

namespace kt {

// ---- slot and entry ------------------------------------------------------------------------------

void MoveDialogInlineAdvancementUI::Init(kt::AdvancementRef adv, GameState& gameState, bool overrideFade, int clanIdx) {
    TwoListSlotView::Init(adv, gameState, overrideFade, clanIdx);
    _info->SetTitleEnabled(false);
    _info->SetDescriptionMinimised(true, false);
    // Reads the slot's Advancement and active state, so it has to follow the base call.
    UpdatePickable();
}

// Being active is one of the conditions for picking, so it is worked out again on each change;
// otherwise a dimmed slot could stay pickable.
void MoveDialogInlineAdvancementUI::SetActivated(bool active, bool instantFade) {
    TwoListSlotView::SetActivated(active, instantFade);
    UpdatePickable();
}

namespace {
// Both parts must hold: a level 0 Advancement with an inline ability stays, and so does a level 2
// one without.
bool Moveable(const kt::Advancement& adv) { return adv.Data().Level != 0 && adv.Data().InlineAbility; }
}  // namespace

void MoveDialogInlineAdvancementUI::UpdatePickable() {
    const kt::Advancement* adv = Advancement();
    SetPickable(adv && IsActive() && Moveable(*adv));
}

void MoveDialogInlineAdvancementUI::SelectAdvancement() {
    if (!Pickable()) return;
    const QPointer<MoveDialogInlineAdvancementUI> self(this);
    // The delegate may take this slot away, so self is tested before the slot is marked, and it is
    // marked only when the delegate returns true.
    if (CheckedDelegateSelectAbility() && self) SetUsable(true);
}

MoveAdvancementCardEntry::MoveAdvancementCardEntry(const CardViewServices& services, QObject* parent)
    : DiscardCardEntry(services, parent, [&services](bool leader, QObject* p) -> AInlineAdvancementUI* {
          // Leader slots get this type as well, so the cast in FirstMoveableAdvancement succeeds
          // for them too.
          return new MoveDialogInlineAdvancementUI(services, leader, p);
      }) {}

void MoveAdvancementCardEntry::Init(kt::CardRef card, const CardIndex* cardIndex, int owningPlayerIdx,
                                    GameState& gameState) {
    DiscardCardEntry::Init(card, cardIndex, owningPlayerIdx, gameState);
    // Moveable already keeps level 0 from being picked; deactivating adds the dim look. The loop
    // needs the slots that the base Init has filled.
    for (const auto& [slot, view] : Slots())
        if (const kt::Advancement* adv = view->Advancement(); adv && adv->Data().Level == 0) view->SetActivated(false, false);
}

MoveDialogInlineAdvancementUI* MoveAdvancementCardEntry::FirstMoveableAdvancement() const {
    for (const auto& [slot, view] : Slots())
        if (auto* v = qobject_cast<MoveDialogInlineAdvancementUI*>(view); v && v->Pickable()) return v;
    return nullptr;
}

// ---- KTMoveAdvancementDialogRoot -----------------------------------------------------------------

KTMoveAdvancementDialogRoot::~KTMoveAdvancementDialogRoot() = default;

DiscardCardEntry* KTMoveAdvancementDialogRoot::MakeSourceEntry() {
    return new MoveAdvancementCardEntry(_services->cards, this);
}

std::shared_ptr<AsyncTask<std::vector<int32_t>>> KTMoveAdvancementDialogRoot::Open(const TwoListRequest& request,
                                                                                   GameState& gameState,
                                                                                   AnswerCallback callback) {
    _sourceEntry = nullptr;
    return OpenLists(request, gameState, std::move(callback), QStringLiteral("ui_title_move_advancement"),
                     QStringLiteral("ui_common_confirm"));
}

QObject* KTMoveAdvancementDialogRoot::PadStart() const {
    const std::vector<DiscardCardEntry*> sources = SourceEntries();
    auto* first = sources.empty() ? nullptr : qobject_cast<MoveAdvancementCardEntry*>(sources.front());
    return first ? first->FirstMoveableAdvancement() : nullptr;
}

bool KTMoveAdvancementDialogRoot::CanPick(const kt::Advancement& advancement) const { return Moveable(advancement); }

// A refused Advancement leaves the earlier pick as it was. Null is let through: it clears the pick
// and ends with accept off.
void KTMoveAdvancementDialogRoot::SelectAdvancement(const kt::Advancement* advancement) {
    // The vertical-ability press reaches here too: what no slot may pick is not picked that way.
    if (advancement && !CanPick(*advancement)) return;
    SetSelectedAdvancement(advancement);
    _sourceEntry = SourceEntryOf(advancement);
    ClearSourceHighlights();
    if (!advancement || !_sourceEntry || !_gameState) {
        SetAcceptButtonInteractable(false);
        return;
    }
    // Every pick asks for a new target: only cards whose free slots take it, never its own card.
    const CardIndex& cards = _gameState->GetCardIndex();
    // With the source on card 12 and targets 12, 15 and 20, where 20 has no free slot, only 15
    // stays available. Contains is asked before GetCard, so a card that left the game is simply
    // unavailable.
    for (DiscardCardEntry* e : TargetEntries()) {
        const bool fits = e->CardRef.ID != _sourceEntry->CardRef.ID && cards.Contains(e->CardRef.ID) &&
                          HasFreeSlotFor(e->CardRef.GetCard(cards), *advancement);
        e->ToggleAvailable(fits);
        e->SetSelected(false);
    }
    // An earlier target was judged for the previous Advancement, so it is dropped, and accept
    // waits for SelectEntry.
    SetSelectedEntry(nullptr);
    SetAcceptButtonInteractable(false);
}

void KTMoveAdvancementDialogRoot::SelectEntry(DiscardCardEntry* entry) {
    DualSelectionDialogRoot::SelectEntry(entry);
    // Tests the selection after the base call rather than the entry passed in, since the base
    // decides what becomes selected.
    SetAcceptButtonInteractable(SelectedAdvancement() && SelectedEntry());
}

void KTMoveAdvancementDialogRoot::Complete() {
    const kt::Advancement* adv = SelectedAdvancement();
    DiscardCardEntry* target = SelectedEntry();
    // A lost choice or a target no longer in the game cancels the answer, so the caller is not
    // left waiting.
    if (!adv || !target || !_sourceEntry || !_gameState || !_gameState->GetCardIndex().Contains(target->CardRef.ID)) {
        Log::Error("move-Advancement dialog: accepted without both choices; cancelled");
        _answer.Cancel();
        return;
    }
    const Card& card = target->CardRef.GetCard(_gameState->GetCardIndex());
    // The last value is the count before the move, which is also the next free index: a target
    // holding three Advancements, at 0 to 2, gives 3.
    _answer.Complete({_sourceEntry->CardRef.ID, target->CardRef.ID, adv->ID,
                      static_cast<int32_t>(card.AdvancementRefs().size())});
}

}  // namespace kt
