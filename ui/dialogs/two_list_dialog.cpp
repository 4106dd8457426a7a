/*
 * Drives a dialog that pairs an Advancement from one list of cards with a card of a second list.
 * OpenLists checks the request, resets the state, fills both pools and starts the show. Slot and
 * entry presses then travel through handlers stored on the views, installed only for the time of
 * the focus, and end in SelectAdvancement and SelectEntry. Tooltips take a separate path: a
 * hovered slot calls the shared UITooltipSlots, whose handlers this dialog swaps for its own while
 * focused and later puts back.
 */
#include "ui/dialogs/two_list_dialog.h"

#include <algorithm>

#include "engine/log.h"
#include "rules/advancement_ability.h"
#include "ui/cards/views/field_card_picture.h"

namespace kt {

// ---- TwoListSlotView -----------------------------------------------------------------------------

void TwoListSlotView::SetPickable(bool on) {
    if (_pickable == on) return;
    _pickable = on;
    emit pickChanged();
}

bool TwoListSlotView::CheckedDelegateSelectAbility() {
    const kt::Advancement* adv = Advancement();
    if (!adv || !DelegateSelectAbility) return false;
    // The handler may re-initialise this very view; it is called last.
    const auto handler = DelegateSelectAbility;
    // A copy is run because the call can lead to DelegateSelectAbility being reassigned, for
    // example when a list is refilled, and that would destroy the function while it executes.
    handler(adv);
    return true;
}

void TwoListSlotView::SelectAdvancement() {
    if (_pickable) CheckedDelegateSelectAbility();
}

void TwoListSlotView::OnPointerEnter() {
    if (!HoverTooltips || !TooltipSlots || !IsUsed() || !_info->IsDescriptionMinimised()) return;
    TooltipSlots->CheckedDelegateShowAdvancementTooltip(*AdvancementRef, _info->TempAbility());
}

// Does not ask IsUsed(), so a slot emptied under the pointer still takes its tooltip down.
void TwoListSlotView::OnPointerExit() {
    if (!HoverTooltips || !TooltipSlots || !_info->IsDescriptionMinimised()) return;
    TooltipSlots->CheckedDelegateHideAdvancementTooltip();
}

// ---- DualSelectionDialogRoot ---------------------------------------------------------------------

DualSelectionDialogRoot::DualSelectionDialogRoot(const DecisionDialogServices& services, QQuickItem* parent)
    : CardActionDialogRoot(services, parent),
      _sourceModel(new ObjectListModel(this)),
      _targetModel(new ObjectListModel(this)) {}

DualSelectionDialogRoot::~DualSelectionDialogRoot() {
    // A dialog destroyed while focused still gives the board its tooltip back.
    UnassignUIDelegates();
}

void DualSelectionDialogRoot::SetTooltipSlots(UITooltipSlots* tooltipSlots) {
    if (tooltipSlots == _tooltipSlots) return;
    const bool held = _tooltipHeld;
    // The old slots must be released while _tooltipSlots still points at them, since the saved
    // handlers belong there and not in the new ones.
    UnassignUIDelegates();
    _tooltipSlots = tooltipSlots;
    for (auto* pool : {&_sourceCardsContainer, &_targetCardsContainer})
        for (DiscardCardEntry* e : pool->Shown()) PointSlotsAtTooltips(e);
    // The release also took the entry handlers off, so a focused dialog needs this call even if it
    // held no slots before.
    if (held || _focused) AssignUIDelegates();
}

DiscardCardEntry* DualSelectionDialogRoot::MakeSourceEntry() { return new DiscardCardEntry(_services->cards, this); }

DiscardCardEntry* DualSelectionDialogRoot::MakeTargetEntry() { return new DiscardCardEntry(_services->cards, this); }

// Gives the first reason found, in the order seat, empty target list, source ids, target ids. An
// empty source list is accepted. The unchecked seat index in InitCardContainer relies on this
// having passed.
std::string DualSelectionDialogRoot::Refusal(int invokingPlayerIdx, const std::vector<int32_t>& sourceIds,
                                             const std::vector<int32_t>& targetIds,
                                             const GameState& gameState) const {
    if (invokingPlayerIdx < 0 || static_cast<std::size_t>(invokingPlayerIdx) >= gameState.Players.size())
        return "no such seat";
    if (targetIds.empty()) return "no target card";
    for (const auto* ids : {&sourceIds, &targetIds})
        for (int32_t id : *ids)
            if (!gameState.GetCardIndex().Contains(id)) return "card " + std::to_string(id) + " is not in the game";
    return {};
}

std::shared_ptr<AsyncTask<std::vector<int32_t>>> DualSelectionDialogRoot::OpenLists(const TwoListRequest& request, GameState& gameState, AnswerCallback callback,
                                        const QString& titleKey, const QString& acceptKey) {
    // Comes before the check so that a refused request is answered through the callback of this
    // very run.
    BeginRun(std::move(callback));
    if (const std::string why = Refusal(request.invokingPlayerIdx, request.sourceCardIds, request.targetCardIds, gameState);
        !why.empty()) {
        Log::Error(std::string(metaObject()->className()) + " refused: " + why);
        return Refuse();
    }
    SetLocalisedText(titleKey, acceptKey, QStringLiteral("ui_common_cancel"));
    InitDialogState(gameState);
    DialogSource source = request.source;
    source.activeAdvancement = AdvancementRef();
    InitActiveCard(request.invokingPlayerIdx, gameState, source);
    InitSourceCardsContainer(request.invokingPlayerIdx, request.sourceCardIds, gameState);
    InitTargetCardsContainer(request.invokingPlayerIdx, request.targetCardIds, gameState);
    ResetScrollViews();
    // Needs both lists filled: PadStart may name one of this run's views, and BuildPadRows reads
    // the shown entries.
    _pad.Reset(PadStart());
    StartShow();
    return _answer.Task();
}

// Builds the rows from the present state at each call; a row keeps its place even when empty. One
// available source card with two pickable slots and a pickable vertical ability, two available
// targets, exit on and accept off give rows of 3, 2 and 1 places.
PadRows DualSelectionDialogRoot::BuildPadRows() {
    PadRows rows(3);
    // Only what a pointer press would take: pickable slots and abilities of available sources,
    // available targets, keys that are on.
    for (DiscardCardEntry* e : _sourceCardsContainer.Shown()) {
        if (!e->IsAvailable()) continue;
        for (const auto& [slot, view] : e->Slots())
            if (auto* pick = qobject_cast<TwoListSlotView*>(view); pick && pick->Pickable())
                rows[0].push_back({pick, -1, [pick] { pick->SelectAdvancement(); }, e});
        VerticalAbilityUI* vertical = e->GetVerticalAbilityUI();
        // Applies the card tests of SelectVerticalAbility, so the pad does not stop on an ability
        // whose press would be ignored.
        const kt::Advancement* source = vertical && _gameState && _gameState->GetCardIndex().Contains(e->CardRef.ID)
                                            ? e->Card().ActiveVerticalAbilitySource()
                                            : nullptr;
        if (source && CanPick(*source))
            rows[0].push_back({vertical, -1, [this, e] { SelectVerticalAbility(e); }, e});
    }
    for (DiscardCardEntry* e : _targetCardsContainer.Shown())
        if (e->IsAvailable()) rows[1].push_back({e, -1, [e] { e->OnPressed(); }, e});
    if (ExitInteractable()) rows[2].push_back({nullptr, kExitKey, [this] { OnCancelPressed(); }});
    if (AcceptInteractable()) rows[2].push_back({nullptr, kAcceptKey, [this] { OnCompletePressed(); }});
    return rows;
}

QString DualSelectionDialogRoot::padCaption() const {
    if (!_pad.Shown()) return {};
    if (auto* slot = qobject_cast<TwoListSlotView*>(_pad.Item()))
        if (const kt::Advancement* adv = slot->Advancement())
            return _services->cards.Text(adv->Data().NameKey(), adv->Data().Name);
    if (qobject_cast<VerticalAbilityUI*>(_pad.Item())) return Text(QStringLiteral("ui_ability_kind_vertical"));
    return {};
}

// Resolves a press in the order slot, vertical band, entry. x and y share the coordinates of the
// picture's rectangles; without a picture the press goes straight to the entry.
void DualSelectionDialogRoot::PressCard(QObject* entry, QObject* picture, double x, double y) {
    auto* e = qobject_cast<DiscardCardEntry*>(entry);
    auto* pic = qobject_cast<FieldCardPicture*>(picture);
    if (!e) return;
    if (pic) {
        const QPointF at(x, y);
        for (const auto& placed : pic->PlacedSlots())
            if (placed.rect.contains(at)) {
                if (auto* slot = qobject_cast<TwoListSlotView*>(placed.slot)) {
                    // The press ends here even if the slot is not pickable, so it does not fall
                    // through and press the card beneath.
                    slot->SelectAdvancement();
                    return;
                }
            }
        if (pic->VerticalBand().contains(at)) {
            // The band counts only on source entries; on a target the same spot presses the card.
            const std::vector<DiscardCardEntry*> sources = _sourceCardsContainer.Shown();
            if (std::find(sources.begin(), sources.end(), e) != sources.end()) {
                SelectVerticalAbility(e);
                return;
            }
        }
    }
    e->OnPressed();
}

void DualSelectionDialogRoot::HoverCard(QObject* entry, QObject* picture, double x, double y) {
    auto* pic = qobject_cast<FieldCardPicture*>(picture);
    TwoListSlotView* under = nullptr;
    if (pic && qobject_cast<DiscardCardEntry*>(entry))
        for (const auto& placed : pic->PlacedSlots())
            if (placed.rect.contains(QPointF(x, y))) under = qobject_cast<TwoListSlotView*>(placed.slot);
    if (under == _hoveredSlot) return;
    // The old slot is left before the new one is entered; the other way round its hide would take
    // down the tooltip just shown.
    HoverEnded();
    _hoveredSlot = under;
    if (under) under->OnPointerEnter();
}

void DualSelectionDialogRoot::HoverEnded() {
    // The field is emptied before the call, and being a QPointer it is already null if the slot
    // was destroyed under the pointer.
    if (TwoListSlotView* slot = std::exchange(_hoveredSlot, nullptr)) slot->OnPointerExit();
}

// Starts a run without a choice. Both selections are written directly and announced by one signal,
// sent even if they were empty already. gameState is kept as a pointer, so it must outlive its
// later use by the dialog.
void DualSelectionDialogRoot::InitDialogState(GameState& gameState) {
    SetExitButtonInteractable(true);
    _gameState = &gameState;
    SetAcceptButtonInteractable(false);
    _selectedEntry = nullptr;
    _selectedAdvancement = nullptr;
    _hoveredSlot = nullptr;
    HideTooltip();
    emit selectionChanged();
}

void DualSelectionDialogRoot::InitSourceCardsContainer(int invokingPlayerIdx, const std::vector<int32_t>& cardIds,
                                                       GameState& gameState) {
    InitCardContainer(invokingPlayerIdx, cardIds, gameState, _sourceCardsContainer, true);
}

void DualSelectionDialogRoot::InitTargetCardsContainer(int invokingPlayerIdx, const std::vector<int32_t>& cardIds,
                                                       GameState& gameState) {
    InitCardContainer(invokingPlayerIdx, cardIds, gameState, _targetCardsContainer, false);
}

void DualSelectionDialogRoot::InitCardContainer(int invokingPlayerIdx, const std::vector<int32_t>& cardIds,
                                                GameState& gameState, EntryPool<DiscardCardEntry>& pool,
                                                bool source) {
    // The handlers of the previous run's entries go: an entry shown no more must not answer.
    if (_focused) InstallEntryHandlers(false);
    // The removal above walks Shown(), so it has to happen before the pool is emptied.
    pool.Clear();
    // Entry i stands for cardIds[i], so an id listed twice gets two entries.
    std::vector<DiscardCardEntry*> entries =
        pool.Take(cardIds.size(), [&] { return source ? MakeSourceEntry() : MakeTargetEntry(); });
    Player& invoking = gameState.Players[static_cast<std::size_t>(invokingPlayerIdx)];
    for (std::size_t i = 0; i < cardIds.size(); ++i) {
        DiscardCardEntry* e = entries[i];
        const CardRef ref(cardIds[i]);
        // Every entry of both lists is drawn as the invoking player's.
        e->Init(ref, invokingPlayerIdx, gameState);
        e->InitTemporaryResourceModifier(invoking.GetCardResourceModifier(ref), false);
        e->ToggleDisplayAdvancementDescriptions(false);
        e->InitTemporaryAbility(false);
        e->ToggleAvailable(true);
        PointSlotsAtTooltips(e);
    }
    (source ? _sourceModel : _targetModel)->Set(pool.Objects());
    // InstallEntryHandlers covers both pools, so this also gives the other list back the handlers
    // that were taken off at the top.
    if (_focused) InstallEntryHandlers(true);
}

void DualSelectionDialogRoot::PointSlotsAtTooltips(DiscardCardEntry* entry) const {
    for (const auto& [slot, view] : entry->Slots())
        if (auto* pick = qobject_cast<TwoListSlotView*>(view)) pick->TooltipSlots = _tooltipSlots;
}

void DualSelectionDialogRoot::ResetScrollViews() {
    // The count goes from 0 to 1 to 2 and so on, so a binding on scrollResets sees a new value at
    // each reset.
    ++_scrollResets;
    emit scrollReset();
}

void DualSelectionDialogRoot::SetSelectedEntry(DiscardCardEntry* entry) {
    if (_selectedEntry == entry) return;
    _selectedEntry = entry;
    emit selectionChanged();
}

void DualSelectionDialogRoot::SetSelectedAdvancement(const kt::Advancement* advancement) {
    if (_selectedAdvancement == advancement) return;
    _selectedAdvancement = advancement;
    emit selectionChanged();
}

void DualSelectionDialogRoot::ClearSourceHighlights() {
    for (DiscardCardEntry* e : _sourceCardsContainer.Shown()) {
        e->StopAdvancementHighlight();
        if (auto* vertical = e->GetVerticalAbilityUI()) vertical->SetUsable(false);
    }
}

// Matches by ID and not by address, so another object for the same Advancement is found as well.
DiscardCardEntry* DualSelectionDialogRoot::SourceEntryOf(const kt::Advancement* advancement) const {
    DiscardCardEntry* found = nullptr;
    if (!advancement) return found;
    for (DiscardCardEntry* e : _sourceCardsContainer.Shown())
        for (const kt::Advancement* a : e->GetAllAdvancements())
            if (a && a->ID == advancement->ID) found = e;
    return found;
}

void DualSelectionDialogRoot::SelectEntry(DiscardCardEntry* targetEntry) {
    if (targetEntry == _selectedEntry) return;
    // A press outside the target list deselects every target and keeps the choice.
    for (DiscardCardEntry* e : _targetCardsContainer.Shown()) {
        e->SetSelected(e == targetEntry);
        if (e == targetEntry) SetSelectedEntry(e);
    }
    PlaySound("Click");
}

void DualSelectionDialogRoot::SelectVerticalAbility(QObject* entry) {
    auto* e = qobject_cast<DiscardCardEntry*>(entry);
    const std::vector<DiscardCardEntry*> shown = _sourceCardsContainer.Shown();
    // Only while focused, only a shown source entry that is available, only a card whose top
    // ability comes from one of its Advancements.
    if (!_focused || !e || !e->IsAvailable() || std::find(shown.begin(), shown.end(), e) == shown.end()) return;
    if (!_gameState || !_gameState->GetCardIndex().Contains(e->CardRef.ID)) return;
    const kt::Advancement* source = e->Card().ActiveVerticalAbilitySource();
    // Asked before the click, so a choice the concrete dialog would turn down stays silent.
    if (!source || !CanPick(*source)) return;
    // The sound is played here because this path does not go through the installed pick handler,
    // which clicks for the slots.
    PlaySound("Click");
    SelectAdvancement(source);
}

// The one place that changes the three tooltip values. The panel is optional and may have been
// destroyed, which the QPointer shows as null; the signal goes out either way.
void DualSelectionDialogRoot::SetTooltip(const QString& title, const QString& text, bool shown) {
    _tooltipTitle = title;
    _tooltipText = text;
    _tooltipShown = shown;
    if (_advancementTooltip) {
        if (shown) _advancementTooltip->Show(title, text);
        else _advancementTooltip->Hide();
    }
    emit tooltipChanged();
}

// Joins the card's own words with those of a lent ability: "Draw 1" and "Gain 2" give "Draw 1 /
// Gain 2", while without a lent ability the text is just "Draw 1". An Advancement missing from the
// index is ignored, and a tooltip already open stays.
void DualSelectionDialogRoot::ShowAdvancementTooltip(AdvancementRef advancementRef,
                                                     const AdvancementAbilityBehaviour* tempAbility) {
    if (!_gameState || !_gameState->GetAdvancementIndex().Contains(advancementRef.ID)) return;
    const kt::Advancement& adv = advancementRef.GetAdvancement(_gameState->GetAdvancementIndex());
    const CardViewServices& cards = _services->cards;
    const AdvancementAbilityBehaviour* own = adv.Data().InlineAbility.get();
    const bool ownText = own && !own->Description.empty();
    const bool tempText = tempAbility && !tempAbility->Description.empty();
    // Neither the card nor the lent ability has words: no tooltip. A card without words and
    // without a lent ability still shows its name.
    if (!ownText && tempAbility && !tempText) return;
    QString text = ownText ? cards.Text(own->DescriptionKey(), own->Description) : QString();
    if (tempAbility) {
        if (!text.isEmpty()) text += QStringLiteral(" / ");
        text += cards.Text(tempAbility->DescriptionKey(), tempAbility->Description);
    }
    SetTooltip(cards.Text(adv.Data().NameKey(), adv.Data().Name), text, true);
}

// Joins the texts in the same way for the vertical ability, but has no early exit for missing
// words: the tooltip still opens with the card's name as its title.
void DualSelectionDialogRoot::ShowVerticalAbilityTooltip(AdvancementRef advancementRef,
                                                         const VerticalAdvancementAbilityBehaviour* tempAbility) {
    if (!_gameState || !_gameState->GetAdvancementIndex().Contains(advancementRef.ID)) return;
    const kt::Advancement& adv = advancementRef.GetAdvancement(_gameState->GetAdvancementIndex());
    const CardViewServices& cards = _services->cards;
    const AdvancementAbilityBehaviour* own = adv.Data().VerticalAbility.get();
    QString text = own && !own->Description.empty() ? cards.Text(own->DescriptionKey(), own->Description) : QString();
    if (tempAbility) {
        if (!text.isEmpty()) text += QStringLiteral(" / ");
        text += cards.Text(tempAbility->DescriptionKey(), tempAbility->Description);
    }
    SetTooltip(cards.Text(adv.Data().NameKey(), adv.Data().Name), text, true);
}

void DualSelectionDialogRoot::HideTooltip() {
    if (!_tooltipShown && _tooltipTitle.isEmpty()) return;
    SetTooltip({}, {}, false);
}

// Sets or clears the handlers of the entries shown at this moment, in both pools. Entries added
// later get none by themselves, which is why InitCardContainer calls this again after filling a
// pool.
void DualSelectionDialogRoot::InstallEntryHandlers(bool on) {
    const auto pick = [this](const kt::Advancement* adv) {
        PlaySound("Click");
        SelectAdvancement(adv);
    };
    for (auto* pool : {&_sourceCardsContainer, &_targetCardsContainer})
        for (DiscardCardEntry* e : pool->Shown()) {
            e->DelegateSelectDiscardCardEntry =
                on ? [this](DiscardCardEntry* x) { SelectEntry(x); } : std::function<void(DiscardCardEntry*)>{};
            for (const auto& [slot, view] : e->Slots())
                if (auto* p = qobject_cast<TwoListSlotView*>(view))
                    p->DelegateSelectAbility = on ? std::function<void(const kt::Advancement*)>(pick) : nullptr;
        }
}

void DualSelectionDialogRoot::AssignUIDelegates() {
    InstallEntryHandlers(true);
    // Entry handlers are renewed at each call, but the tooltip part must run once per hold: a
    // second Save() would record this dialog's own handlers as the ones to put back.
    if (!_tooltipSlots || _tooltipHeld) return;
    // Remember what the board had installed, then put this dialog's panel in its place.
    _cachedTooltipHandlers = _tooltipSlots->Save();
    // Each Set() returns an id, kept at a fixed position so that UnassignUIDelegates removes the
    // matching handler from the same slot.
    _tooltipIds[0] = _tooltipSlots->DelegateShowAdvancementTooltip.Set(
        [this](AdvancementRef ref, const AdvancementAbilityBehaviour* temp) { ShowAdvancementTooltip(ref, temp); });
    _tooltipIds[1] = _tooltipSlots->DelegateHideAdvancementTooltip.Set([this] { HideTooltip(); });
    _tooltipIds[2] = _tooltipSlots->DelegateShowVerticalAbilityTooltip.Set(
        [this](AdvancementRef ref, const VerticalAdvancementAbilityBehaviour* temp) {
            ShowVerticalAbilityTooltip(ref, temp);
        });
    _tooltipIds[3] = _tooltipSlots->DelegateHideVerticalAbilityTooltip.Set([this] { HideTooltip(); });
    _tooltipHeld = true;
}

// May be called repeatedly, as focus loss, SetTooltipSlots and the destructor can follow one
// another; once the slots are released, the tooltip part ends at the _tooltipHeld test.
void DualSelectionDialogRoot::UnassignUIDelegates() {
    InstallEntryHandlers(false);
    if (!_tooltipSlots || !_tooltipHeld) return;
    // Only this dialog's own handlers go: a screen that installed its own meanwhile keeps them.
    _tooltipSlots->DelegateShowAdvancementTooltip.Remove(_tooltipIds[0]);
    _tooltipSlots->DelegateHideAdvancementTooltip.Remove(_tooltipIds[1]);
    _tooltipSlots->DelegateShowVerticalAbilityTooltip.Remove(_tooltipIds[2]);
    _tooltipSlots->DelegateHideVerticalAbilityTooltip.Remove(_tooltipIds[3]);
    _tooltipSlots->Restore(_cachedTooltipHandlers);
    _cachedTooltipHandlers = {};
    _tooltipHeld = false;
    // With the handlers gone no hide would arrive any more, so an open tooltip is closed here.
    HideTooltip();
}

void DualSelectionDialogRoot::FocusGained() {
    CardActionDialogRoot::FocusGained();
    // The flag also serves code that bypasses the handlers: SelectVerticalAbility tests it, and
    // InitCardContainer uses it to decide whether fresh entries get handlers.
    _focused = true;
    AssignUIDelegates();
}

void DualSelectionDialogRoot::FocusLost() {
    CardActionDialogRoot::FocusLost();
    _focused = false;
    // Takes away only handlers and tooltip; the lists and both selections stay, so a focus
    // regained can go on with the same choice.
    UnassignUIDelegates();
}

}  // namespace kt
