/*
 * Lets the player choose a target card and, optionally, an Advancement on another card whose
 * ability it borrows, then answers with the target's position and the Advancement's id. The slot
 * view dims and locks slots that have nothing to lend; the dialog root handles picks, targets and
 * the accept button. Both sides share the selected entry and the selected Advancement: picking an
 * Advancement rules its card out as a target, and choosing a target makes that card unavailable as
 * a source. Complete checks the pair once more before it answers.
 */
#include "ui/dialogs/grant_dialog.h"

#include "engine/log.h"
#include "rules/advancement_ability.h"

namespace kt {

namespace {

// A missing behaviour and one with an empty description count the same: there is nothing to lend.
bool Worded(const AdvancementAbilityBehaviour* b) { return b && !b->Description.empty(); }
// A vertical ability needs functions as well as words; the null test comes first because
// HasFunctions is read through the pointer.
bool WordedVertical(const AdvancementData& d) { return d.VerticalAbility && d.VerticalAbility->HasFunctions && Worded(d.VerticalAbility.get()); }
bool CanLend(const AdvancementData& d) { return Worded(d.InlineAbility.get()) || WordedVertical(d); }

}  // namespace

// ---- ModDialogInlineAdvancementUI ----------------------------------------------------------------

void ModDialogInlineAdvancementUI::Init(kt::AdvancementRef adv, GameState& gameState, bool overrideFade, int clanIdx) {
    TwoListSlotView::Init(adv, gameState, overrideFade, clanIdx);
    _info->SetTitleEnabled(false);
    _info->SetDescriptionMinimised(true, false);
    // Nothing to lend (no words on either ability): drawn dim, and a press picks nothing.
    const kt::Advancement* shown = Advancement();
    // An empty slot has no Advancement, so it lends nothing and is dimmed like one without words.
    const bool lends = shown && CanLend(shown->Data());
    if (!lends) SetActivated(false, true);
    SetPickable(lends);
}

// Besides the base's own change, the ability text is highlighted or cleared to match; an empty
// slot has no text to mark.
void ModDialogInlineAdvancementUI::SetUsable(bool isUsable) {
    TwoListSlotView::SetUsable(isUsable);
    if (const kt::Advancement* adv = Advancement()) _info->HighlightSelectedAbility(adv->Data(), isUsable);
}

void ModDialogInlineAdvancementUI::SelectAdvancement() {
    if (!Pickable()) return;
    const QPointer<ModDialogInlineAdvancementUI> self(this);
    // The delegate may destroy this view, so the guard is tested before the highlight is set. A
    // refused pick returns false and leaves the slot unmarked.
    if (CheckedDelegateSelectAbility() && self) SetUsable(true);
}

// ---- KTCardAbilityAndResourceModifyDialogRoot ----------------------------------------------------

KTCardAbilityAndResourceModifyDialogRoot::~KTCardAbilityAndResourceModifyDialogRoot() = default;

// The factory gives source cards this dialog's own slot views, which is what lets the cast in
// PadStart succeed. The lambda's reference is to the services' own cards object, not to a local
// copy, so it stays usable after this method returns.
DiscardCardEntry* KTCardAbilityAndResourceModifyDialogRoot::MakeSourceEntry() {
    const CardViewServices& cards = _services->cards;
    return new DiscardCardEntry(cards, this, [&cards](bool leader, QObject* parent) -> AInlineAdvancementUI* {
        return new ModDialogInlineAdvancementUI(cards, leader, parent);
    });
}

std::shared_ptr<AsyncTask<std::vector<int32_t>>> KTCardAbilityAndResourceModifyDialogRoot::Open(
    const TwoListRequest& request, GameState& gameState, AnswerCallback callback) {
    return OpenLists(request, gameState, std::move(callback), QStringLiteral("ui_modify_card"),
                     QStringLiteral("ui_button_apply"));
}

QObject* KTCardAbilityAndResourceModifyDialogRoot::PadStart() const {
    // No source: the first target; else the first Advancement with an ability on the first source.
    const std::vector<DiscardCardEntry*> sources = SourceEntries();
    if (sources.empty()) return TargetEntries().empty() ? nullptr : TargetEntries().front();
    for (const auto& [slot, view] : sources.front()->Slots())
        if (const kt::Advancement* adv = view->Advancement(); adv && adv->Data().InlineAbility)
            return qobject_cast<ModDialogInlineAdvancementUI*>(view);
    return nullptr;
}

// Uses the same test as the slot's Init, so the dialog and the slot agree on what can be picked.
bool KTCardAbilityAndResourceModifyDialogRoot::CanPick(const kt::Advancement& advancement) const {
    return CanLend(advancement.Data());
}

// Looked up from the selected Advancement on each call, so there is no stored card id to keep in
// step with the selection.
int32_t KTCardAbilityAndResourceModifyDialogRoot::PickedCardId() const {
    const DiscardCardEntry* picked = SourceEntryOf(SelectedAdvancement());
    return picked ? picked->CardRef.ID : kNullCardId;
}

// An Advancement that is null or on none of the source cards is ignored. Otherwise the old
// highlight is cleared, the new one is set, and the targets are filtered last.
void KTCardAbilityAndResourceModifyDialogRoot::SelectAdvancement(const kt::Advancement* advancement) {
    DiscardCardEntry* picked = SourceEntryOf(advancement);
    if (!advancement || !picked) return;
    const AdvancementData& data = advancement->Data();
    const bool inlineWords = Worded(data.InlineAbility.get());
    const bool verticalWords = WordedVertical(data);
    // A pick with nothing to lend changes nothing: the earlier pick, its highlight and the
    // targets it ruled out all stay as they were.
    if (!inlineWords && !verticalWords) return;
    ClearSourceHighlights();
    if (inlineWords) picked->HighlightActiveAdvancement(AdvancementRef(*advancement));
    if (verticalWords)
        if (auto* vertical = picked->GetVerticalAbilityUI()) vertical->SetUsable(true);
    // Must be set before FilterTargets, which rules a card out only while an Advancement is
    // selected.
    SetSelectedAdvancement(advancement);
    // May be undone at once: if card 7 is the target and the pick is on card 7, FilterTargets
    // clears the target and turns the button off again.
    if (SelectedEntry()) SetAcceptButtonInteractable(true);
    FilterTargets(picked);
}

// Goes through every target, not just the picked card's, so that moving a pick from card 7 to card
// 9 makes 7 available again and rules 9 out.
void KTCardAbilityAndResourceModifyDialogRoot::FilterTargets(const DiscardCardEntry* picked) {
    for (DiscardCardEntry* e : TargetEntries()) {
        const bool sameCard = picked && e->CardRef.ID == picked->CardRef.ID;
        if (sameCard && SelectedAdvancement()) {
            e->SetSelected(false);
            e->ToggleAvailable(false);
            if (SelectedEntry() && SelectedEntry()->CardRef.ID == e->CardRef.ID) SetSelectedEntry(nullptr);
        } else {
            e->ToggleAvailable(true);
        }
    }
    // The loop may have cleared the target, and without one there is nothing to accept.
    if (!SelectedEntry()) SetAcceptButtonInteractable(false);
}

void KTCardAbilityAndResourceModifyDialogRoot::SelectEntry(DiscardCardEntry* entry) {
    DualSelectionDialogRoot::SelectEntry(entry);
    if (SelectedEntry()) SetAcceptButtonInteractable(true);
    // The target cannot also be the source.
    if (!entry) return;
    // Each source is set afresh, so changing the target from card 7 to card 9 frees 7 as a source
    // and blocks 9.
    for (DiscardCardEntry* e : SourceEntries()) e->ToggleAvailable(e->CardRef.ID != entry->CardRef.ID);
}

void KTCardAbilityAndResourceModifyDialogRoot::Complete() {
    const std::vector<DiscardCardEntry*> targets = TargetEntries();
    // The answer carries a position, not a card id, so the entry is searched for in the target
    // list. A null selection is not found and ends as cancelled.
    const auto at = std::find(targets.begin(), targets.end(), SelectedEntry());
    if (at == targets.end()) {
        Log::Error("ability and resource grant: accepted without a target; cancelled");
        _answer.Cancel();
        return;
    }
    // With the third target chosen and Advancement 41 picked the answer is {2, 41}; without a pick
    // it is {2}. The length tells the receiver whether an ability is lent.
    std::vector<int32_t> ids{static_cast<int32_t>(at - targets.begin())};
    if (const kt::Advancement* adv = SelectedAdvancement()) {
        // The filter keeps the picked card out of the targets; an answer lending a card its own
        // ability would still never leave the dialog.
        if (PickedCardId() == SelectedEntry()->CardRef.ID) {
            Log::Error("ability and resource grant: a card cannot lend to itself; cancelled");
            _answer.Cancel();
            return;
        }
        ids.push_back(adv->ID);
    }
    _answer.Complete(std::move(ids));
}

}  // namespace kt
