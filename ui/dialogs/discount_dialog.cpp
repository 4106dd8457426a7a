/*
 * Runs the placing of offered Advancements on a sandbox and hands the placements back as flat ids.
 * Pointer, drag and pad input for a placement all end in TryPlace, where the sandbox gives the
 * verdict and the entries then mirror it with lights, costs and hops. _offered holds the row,
 * _spare the entries waiting for reuse, and _lifted the picked-up entry, which must not stay set
 * once that entry leaves the row. Open builds the sandbox before filling the entries, and Cleanup
 * empties the views before freeing it. Press handlers and the pad hook follow the focus:
 * FocusGained installs them and FocusLost takes them away.
 */
#include "ui/dialogs/discount_dialog.h"

#include <algorithm>

#include "engine/log.h"
#include "ui/host/host.h"

namespace kt {

// The order Advancement, target card, index in the card is a contract with UnflattenPlacements:
// two placements become six ids, and ids 3 to 5 are the second one.
std::vector<int32_t> FlattenPlacements(const std::vector<DiscountPlacement>& placements) {
    std::vector<int32_t> ids;
    ids.reserve(placements.size() * 3);
    for (const DiscountPlacement& p : placements) {
        ids.push_back(p.advancementId);
        ids.push_back(p.targetCardId);
        ids.push_back(p.indexInCard);
    }
    return ids;
}

std::vector<DiscountPlacement> UnflattenPlacements(const std::vector<int32_t>& ids) {
    std::vector<DiscountPlacement> out;
    // An incomplete tail is dropped: with 7 ids the loop takes 0 to 2 and 3 to 5, then stops at i
    // = 6 because 8 < 7 fails. The sum stands on the left because size() - 2 would wrap round for
    // an empty list.
    for (std::size_t i = 0; i + 2 < ids.size(); i += 3) out.push_back({ids[i], ids[i + 1], ids[i + 2]});
    return out;
}

// --- entries -----------------------------------------------------------------------------------

void DiscountAdvancementEntry::SetPurchaseable(bool p) {
    // The glow tells the player what can still be picked up.
    SetSelected(p);
    // The return comes after the glow is set, so a reused entry gets its glow put right even when
    // the flag itself has not changed.
    if (_purchasable == p) return;
    _purchasable = p;
    emit discountChanged();
}

void DiscountAdvancementEntry::SetLifted(bool lifted) {
    if (_lifted == lifted) return;
    _lifted = lifted;
    // The running tween is stopped before another starts; otherwise two of them would write
    // liftOffset at once when an entry is lifted and dropped quickly.
    if (_lift) _lift->Kill(false);
    if (_tweens) {
        // The property is addressed by name, so the string must match the Q_PROPERTY in the
        // header.
        _lift = _tweens->Property(this, "liftOffset", lifted ? 1.0 : 0.0, 0.15);
    } else {
        // Without a tween runner the offset jumps to its end value. It is written to the field
        // directly, as the signal below already reports the change.
        _liftOffset = lifted ? 1 : 0;
    }
    emit discountChanged();
}

void DiscountAdvancementEntry::SetShownCost(int cost) {
    _shownCost = cost;
    emit discountChanged();
}

void DiscountAdvancementEntry::OnPressed() {
    // Calling an empty std::function throws, so the test is what makes a press harmless while no
    // dialog has installed a handler. The false asks for a lift rather than a zoom.
    if (DelegateDiscountAdvancementPressed) DelegateDiscountAdvancementPressed(this, false);
}

// Besides lighting the card this records _valid, which PadTargets reads later: the pad can reach
// just the cards marked here.
void DiscountFieldCardEntry::HighlightIfValid(bool valid) {
    SelectedGlow()->FadeTo(valid ? 1 : 0, valid ? 0.4 : 0.3);
    ToggleAvailable(valid);
    _valid = valid;
    emit targetChanged();
}

// The neutral state differs from HighlightIfValid(false): the card is no target, but it is shown
// as available instead of faded.
void DiscountFieldCardEntry::StopHighlight() {
    SelectedGlow()->FadeTo(0, 0.3);
    ToggleAvailable(true);
    _valid = false;
    emit targetChanged();
}

void DiscountFieldCardEntry::SetInPurchaseState(bool on) {
    _inPurchase = on;
    emit targetChanged();
}

void DiscountFieldCardEntry::OnPressed() {
    if (DelegateDeckCardPressed) DelegateDeckCardPressed(this);
}

// --- the dialog --------------------------------------------------------------------------------

KTDiscountAdvancementDialogRoot::KTDiscountAdvancementDialogRoot(const DecisionDialogServices& services,
                                                                 QQuickItem* parent)
    : CardActionDialogRoot(services, parent),
      _fieldModel(new ObjectListModel(this)),
      _offeredModel(new ObjectListModel(this)),
      _hop(new CardHop(*services.cards.tweens, this)),
      _hopCard(new DiscardAdvancementEntry(services.cards, this)) {}

// The frame hook and the press handlers capture this dialog, so they are removed before its
// members go.
KTDiscountAdvancementDialogRoot::~KTDiscountAdvancementDialogRoot() {
    if (_padHook && _context && _context->host) _context->host->frames().RemoveHook(_padHook);
    InstallHandlers(false);
    FreeSandbox();
}

namespace {

QString TitleKeyOf(DiscountMode mode) {
    switch (mode) {
        case DiscountMode::Discount: return QStringLiteral("ui_title_discount_advancement");
        case DiscountMode::Free: return QStringLiteral("ui_title_free_advancement");
        case DiscountMode::Workshop: return QStringLiteral("ui_title_workshop_advancements");
    }
    return {};
}

// Returns the reason a request cannot be shown, or an empty string when it can. Open relies on
// these checks before it indexes Players and looks up the ids.
std::string Refusal(const DiscountAdvancementDialogRequest& r, const GameState& gs) {
    if (r.advancementIds.empty()) return "no Advancement offered";
    if (r.fieldCardIds.empty()) return "no field card to place on";
    if (r.invokingPlayerIdx < 0 || static_cast<std::size_t>(r.invokingPlayerIdx) >= gs.Players.size())
        return "no such seat";
    for (int32_t id : r.advancementIds)
        if (!gs.GetAdvancementIndex().Contains(id)) return "Advancement " + std::to_string(id) + " is not in the game";
    for (int32_t id : r.fieldCardIds)
        if (!gs.GetCardIndex().Contains(id)) return "card " + std::to_string(id) + " is not in the game";
    return {};
}

}  // namespace

std::shared_ptr<AsyncTask<std::vector<int32_t>>> KTDiscountAdvancementDialogRoot::Open(
    const DiscountAdvancementDialogRequest& request, GameState& gameState, PlacementsCallback callback) {
    // The adapter turns the base's answer into the caller's form: a cancelled run gives nullopt,
    // and a confirmed one gives the placements rebuilt from their ids. The run begins before the
    // request is checked, so that a refused one has a run to answer.
    BeginRun([callback = std::move(callback)](const DialogAnswer& a) {
        if (!callback) return;
        if (a.cancelled) callback(std::nullopt);
        else callback(UnflattenPlacements(a.ids));
    });
    // A run may start over one whose hide was cut short: start from an empty sandbox.
    Cleanup();
    if (const std::string why = Refusal(request, gameState); !why.empty()) {
        Log::Error("discount Advancement dialog refused: " + why);
        return Refuse();
    }
    // The game state is kept by address, not copied, so it must outlive the run; ordering the row,
    // undoing and hopping all read it later.
    _gs = &gameState;
    _seat = request.invokingPlayerIdx;
    // This has to exist before the entries are filled: the field cards bind to its Cards(), and
    // TakeEntry asks it for the mode and the shown cost.
    _sandbox = std::make_unique<DiscountSandbox>(gameState, _seat, request.mode, request.discount,
                                                 request.fieldCardIds, request.advancementIds);
    _padCursor = 0;
    _padActive = false;
    SetLocalisedText(TitleKeyOf(request.mode), QStringLiteral("ui_common_confirm"), QStringLiteral("ui_common_cancel"));
    InitActiveCard(_seat, gameState, request.source);

    Player& player = gameState.Players[static_cast<std::size_t>(_seat)];
    const CardViewServices& services = _services->cards;
    std::vector<DiscountFieldCardEntry*> field = _fieldEntries.Take(
        request.fieldCardIds.size(), [&] { return new DiscountFieldCardEntry(services, this); });
    for (std::size_t i = 0; i < field.size(); ++i) {
        const CardRef ref(request.fieldCardIds[i]);
        // Bound to the sandbox's copy: placements show on it, never on the game's card.
        field[i]->Init(ref, &_sandbox->Cards(), _seat, gameState);
        field[i]->InitTemporaryResourceModifier(player.GetCardResourceModifier(ref), false);
        // Pooled entries may still carry the lights of an earlier run, so both marks are reset
        // here.
        field[i]->StopHighlight();
        field[i]->SetInPurchaseState(false);
    }
    _fieldModel->Set(_fieldEntries.Objects());
    // TakeEntry just appends; the row reaches the layout when ReorderCommons sorts it and sets the
    // model. The purchasable marks follow, since they are worked out over the finished row.
    for (int32_t id : request.advancementIds) TakeEntry(id);
    ReorderCommons();
    UpdatePurchaseableAdvancements();
    UpdateButtons();
    StartShow();
    return _answer.Task();
}

// Fills a spare or new entry for the Advancement and appends it to _offered. It needs _gs, _seat
// and the sandbox set, and the caller must run ReorderCommons afterwards, or the model will not
// show the entry.
DiscountAdvancementEntry* KTDiscountAdvancementDialogRoot::TakeEntry(int32_t advancementId) {
    DiscountAdvancementEntry* e = nullptr;
    if (!_spare.empty()) {
        e = _spare.back();
        _spare.pop_back();
    } else {
        e = new DiscountAdvancementEntry(_services->cards, this);
    }
    Player& player = _gs->Players[static_cast<std::size_t>(_seat)];
    e->Init(AdvancementRef(advancementId), *_gs, player);
    const Advancement& adv = _gs->GetAdvancementIndex().Get(advancementId);
    // Free placements show a cost of nothing.
    e->ApplyDiscount(_sandbox->Mode() == DiscountMode::Discount ? _sandbox->Discount() : adv.Data().Cost);
    e->SetShownCost(_sandbox->ShownCost(adv));
    e->SetLifted(false);
    // An entry taken back by an undo while the dialog has the focus must react at once, as
    // FocusGained will not run again for it. Without the focus it stays inert until
    // InstallHandlers reaches it.
    e->DelegateDiscountAdvancementPressed = _focused ? [this](DiscountAdvancementEntry* x, bool view) { PressEntry(x, view); }
                                                     : std::function<void(DiscountAdvancementEntry*, bool)>{};
    _offered.push_back(e);
    return e;
}

void KTDiscountAdvancementDialogRoot::ReorderCommons() {
    // Cheapest first; among equals by level, with Fertile Soil ahead of every level by its slot.
    auto key = [this](const DiscountAdvancementEntry* e) {
        const Advancement& a = _gs->GetAdvancementIndex().Get(e->Id());
        const int32_t second =
            a.Data().ObjectName == "FertileSoil" ? static_cast<int32_t>(a.Slot()) - 7 : a.Data().Level;
        // Pairs compare cost first and the second value on a tie: cost 2 at level 3 comes before
        // cost 3 at level 1, and cost 2 at level 1 comes before both.
        return std::pair(a.Data().Cost, second);
    };
    // The stable sort keeps full ties in their present order, so an undone entry, appended at the
    // back, lands behind its equals.
    std::stable_sort(_offered.begin(), _offered.end(),
                     [&](const DiscountAdvancementEntry* x, const DiscountAdvancementEntry* y) { return key(x) < key(y); });
    QList<QObject*> objects;
    for (auto* e : _offered) objects.push_back(e);
    _offeredModel->Set(objects);
}

void KTDiscountAdvancementDialogRoot::UpdatePurchaseableAdvancements() {
    for (auto* e : _offered) e->SetPurchaseable(_sandbox && _sandbox->IsPurchasable(e->Id()));
}

void KTDiscountAdvancementDialogRoot::UpdateButtons() {
    // A lifted Advancement does not hold the keys back: undo and confirm put it back first.
    SetAcceptButtonInteractable(_sandbox && !_sandbox->Placements().empty());
    emit sandboxChanged();
}

QString KTDiscountAdvancementDialogRoot::budgetText() const {
    if (!_sandbox) return {};
    switch (_sandbox->Mode()) {
        case DiscountMode::Discount:
            return Text(QStringLiteral("ui_discount_budget"))
                .replace(QStringLiteral("{0}"), QString::number(_sandbox->AvailableMana()))
                .replace(QStringLiteral("{1}"), QString::number(_sandbox->Discount()));
        case DiscountMode::Free: return Text(QStringLiteral("ui_free_advancement_budget"));
        case DiscountMode::Workshop: return Text(QStringLiteral("ui_workshop_budget"));
    }
    return {};
}

// Gives the card's position among the shown field entries, or -1 when it is not there; callers use
// that to turn away cards that are not part of this run.
int32_t KTDiscountAdvancementDialogRoot::FieldIndexOf(int32_t cardId) const {
    const auto shown = _fieldEntries.Shown();
    for (std::size_t i = 0; i < shown.size(); ++i)
        if (shown[i]->CardRef.ID == cardId) return static_cast<int32_t>(i);
    return -1;
}

// Puts each shown card to the sandbox's Check and lights the ones that fit. It dereferences the
// sandbox, so it may be called only during a run.
void KTDiscountAdvancementDialogRoot::HighlightFor(const DiscountAdvancementEntry* entry) {
    for (DiscountFieldCardEntry* f : _fieldEntries.Shown())
        f->HighlightIfValid(_sandbox->Check(f->CardRef.ID, entry->Id()) == PlacementCheck::Fits);
}

void KTDiscountAdvancementDialogRoot::StopHighlights() {
    for (DiscountFieldCardEntry* f : _fieldEntries.Shown()) {
        f->StopHighlight();
        f->SetInPurchaseState(false);
    }
}

void KTDiscountAdvancementDialogRoot::PressEntry(DiscountAdvancementEntry* entry, bool view) {
    // A press can come from an entry that has already left the row; the search in _offered turns
    // it away before the entry is used.
    if (!_sandbox || !entry || std::find(_offered.begin(), _offered.end(), entry) == _offered.end()) return;
    PlaySound("Click");
    if (view) return;  // the zoom: the card is already shown at a readable size
    // Pressing the lifted entry again puts it back, so a press works as a toggle. Pressing another
    // one first drops the lifted entry, which keeps at most one entry up.
    if (entry == _lifted) return CancelPurchaseAdvancement();
    if (_lifted) Drop(true);
    if (!_sandbox->IsPurchasable(entry->Id())) {
        const bool placed = !_sandbox->Placements().empty();
        SetLocalRefusal(QString::fromStdString(PlacementRefusalKey(
            _sandbox->Mode() == DiscountMode::Workshop && placed ? PlacementCheck::NoFreeSlot
                                                                  : PlacementCheck::PlacementTaken)));
        return;
    }
    Lift(entry);
}

// _lifted is set before UpdateButtons, whose signal makes the layout read lifting and the pad
// cursor again.
void KTDiscountAdvancementDialogRoot::Lift(DiscountAdvancementEntry* entry) {
    _lifted = entry;
    entry->SetLifted(true);
    HighlightFor(entry);
    for (DiscountFieldCardEntry* f : _fieldEntries.Shown()) f->SetInPurchaseState(true);
    ClearRefusal();
    PlaySound("CardDraw");
    UpdateButtons();
}

// Brings the view back to the state with nothing lifted. TryPlace also calls it with nothing
// lifted, to refresh the lights, marks and buttons after a placement; the flag decides just
// whether the click sounds.
void KTDiscountAdvancementDialogRoot::Drop(bool cancelled) {
    if (_lifted) {
        _lifted->SetLifted(false);
        _lifted = nullptr;
        if (cancelled) PlaySound("Click");
    }
    StopHighlights();
    UpdatePurchaseableAdvancements();
    UpdateButtons();
}

void KTDiscountAdvancementDialogRoot::CancelPurchaseAdvancement() {
    if (_lifted) Drop(true);
}

void KTDiscountAdvancementDialogRoot::PressFieldCard(DiscountFieldCardEntry* card) {
    // A null card is looked up as kNullCardId instead of being dereferenced.
    if (!_lifted || FieldIndexOf(card ? card->CardRef.ID : kNullCardId) < 0) return;
    TryPlace(_lifted, card);
}

// A drag lights the targets but does not set _lifted, so DragEnd has to work for an entry that was
// not lifted. If another entry is up, it goes back first, and its lights go out before the new
// ones come on.
void KTDiscountAdvancementDialogRoot::DragStart(DiscountAdvancementEntry* entry) {
    if (!_sandbox || !entry || !entry->IsPurchasable()) return;
    if (_lifted && _lifted != entry) Drop(true);
    HighlightFor(entry);
}

void KTDiscountAdvancementDialogRoot::DragEnd(DiscountAdvancementEntry* entry, DiscountFieldCardEntry* over) {
    if (!_sandbox || !entry) return;
    StopHighlights();
    // TryPlace judges the card again, so the lights shown during the drag are a hint and not the
    // decision.
    if (over && FieldIndexOf(over->CardRef.ID) >= 0) return TryPlace(entry, over);
    // Dropped beside every card: it goes back, and so does a lifted one.
    if (_lifted == entry) Drop(true);
}

void KTDiscountAdvancementDialogRoot::TryPlace(DiscountAdvancementEntry* entry, DiscountFieldCardEntry* card) {
    // The id is copied first because the entry is emptied further down, while the id is still
    // needed for the card and the hop.
    const int32_t advId = entry->Id();
    // Place both checks and places: on Fits the sandbox already holds the placement, and what
    // follows brings the view into line with it.
    const PlacementCheck check = _sandbox->Place(card->CardRef.ID, advId);
    if (check != PlacementCheck::Fits) {
        // Nothing changes; a lifted entry stays lifted for another card.
        SetLocalRefusal(QString::fromStdString(PlacementRefusalKey(check)));
        // DragEnd has put the lights out before coming here, so the targets of a lifted entry must
        // be lit again.
        if (_lifted) HighlightFor(_lifted);
        return;
    }
    card->AddAdvancement(AdvancementRef(advId), true);
    // The hop starts while the entry is still filled and in the row, as its place is the starting
    // point. The target is a function over a QPointer, so a card deleted during the flight yields
    // null and not a dangling pointer.
    StartHop(advId, entry->Place(), [card = QPointer<DiscountFieldCardEntry>(card)]() -> QQuickItem* {
        return card ? card->Place() : nullptr;
    }, kPlaceHopSeconds, nullptr);
    _offered.erase(std::find(_offered.begin(), _offered.end(), entry));
    entry->SetLifted(false);
    entry->SetPurchaseable(false);
    entry->FreeResources();
    entry->DelegateDiscountAdvancementPressed = {};
    // The entry is emptied and loses its handler before it becomes spare; TakeEntry may hand it
    // out again for another Advancement.
    _spare.push_back(entry);
    // Cleared before Drop runs, which would otherwise treat the placed entry as one still lifted.
    if (_lifted == entry) _lifted = nullptr;
    PlaySound("Click");
    ReorderCommons();
    ClearRefusal();
    Drop(false);
}

// Order matters here: the lifted entry goes back, the sandbox undoes, the card loses the
// Advancement, and just then a row entry is filled, so that its cost reflects the sandbox after
// the undo. The hop starts after the reordering, when the entry is back in the row's model.
void KTDiscountAdvancementDialogRoot::ResetPurchase() {
    if (!_sandbox) return;
    PlaySound("Click");
    if (_lifted) Drop(true);
    const std::optional<DiscountPlacement> undone = _sandbox->Undo();
    // With no placement to take back the press ends here, though a lifted entry has been dropped
    // by then.
    if (!undone) return;
    const auto shown = _fieldEntries.Shown();
    if (const int32_t at = FieldIndexOf(undone->targetCardId); at >= 0)
        shown[static_cast<std::size_t>(at)]->RemoveAdvancement(AdvancementRef(undone->advancementId));
    DiscountAdvancementEntry* back = TakeEntry(undone->advancementId);
    ReorderCommons();
    if (const int32_t at = FieldIndexOf(undone->targetCardId); at >= 0)
        StartHop(undone->advancementId, shown[static_cast<std::size_t>(at)]->Place(),
                 [back = QPointer<DiscountAdvancementEntry>(back)]() -> QQuickItem* { return back ? back->Place() : nullptr; },
                 kUndoHopSeconds, back);
    ClearRefusal();
    UpdatePurchaseableAdvancements();
    UpdateButtons();
}

void KTDiscountAdvancementDialogRoot::OnCancelPressed() {
    // The first cancel puts a lifted entry back; the run itself is cancelled by a further one,
    // with nothing lifted.
    if (_lifted) return CancelPurchaseAdvancement();
    CardActionDialogRoot::OnCancelPressed();
}

void KTDiscountAdvancementDialogRoot::Complete() {
    // Confirming without a placement leaves the run open and gives no answer.
    if (!_sandbox || _sandbox->Placements().empty()) return;
    if (_lifted) Drop(true);
    // The answer is a flat copy of the ids, so it does not depend on the sandbox, which Cleanup
    // frees.
    _answer.Complete(FlattenPlacements(_sandbox->Placements()));
}

void KTDiscountAdvancementDialogRoot::Cancel() { _answer.Cancel(); }

void KTDiscountAdvancementDialogRoot::StartHop(int32_t advancementId, QQuickItem* from,
                                               std::function<QQuickItem*()> to, double seconds,
                                               DiscountAdvancementEntry* landing) {
    // Without a layout there is nothing to draw: the Advancement is simply where it went.
    if (!from || !_hop->space() || !_context || !_context->host || !_gs) return;
    // One hop card serves both directions and is refilled for each flight.
    _hopCard->Init(AdvancementRef(advancementId), *_gs, _gs->Players[static_cast<std::size_t>(_seat)]);
    // The row entry is hidden before the routine starts, so that the Advancement does not show in
    // its row and in flight at the same time.
    if (landing) landing->SetHopping(true);
    _context->host->routines().Start(this, HopRoutine(from, std::move(to), seconds, landing), "discount hop");
}

// The target function and the landing entry are taken by value because the coroutine goes on after
// StartHop has returned. The QPointer turns null if the entry is deleted during the flight.
Routine KTDiscountAdvancementDialogRoot::HopRoutine(QQuickItem* from, std::function<QQuickItem*()> to, double seconds,
                                                    QPointer<DiscountAdvancementEntry> landing) {
    co_await _hop->Fly(_hopCard, from, std::move(to), seconds);
    if (landing) landing->SetHopping(false);
}

// Also runs at the start of Open, so it must cope with nothing shown and no sandbox. The hop is
// stopped first, since it draws with _hopCard, which is emptied next.
void KTDiscountAdvancementDialogRoot::Cleanup() {
    _hop->Stop();
    _hopCard->FreeResources();
    // Done while the entries are still listed in _offered, so that no hidden mark goes with them
    // into _spare.
    for (DiscountAdvancementEntry* e : _offered) e->SetHopping(false);
    if (_lifted) {
        _lifted->SetLifted(false);
        _lifted = nullptr;
    }
    // Handlers are taken off before Clear, because Shown is the way to reach these entries.
    for (DiscountFieldCardEntry* f : _fieldEntries.Shown()) f->DelegateDeckCardPressed = {};
    _fieldEntries.Clear();
    for (DiscountAdvancementEntry* e : _offered) {
        e->FreeResources();
        e->DelegateDiscountAdvancementPressed = {};
        _spare.push_back(e);
    }
    _offered.clear();
    _fieldModel->Set({});
    _offeredModel->Set({});
    FreeSandbox();
    SetLocalRefusal({});
    SetAcceptButtonInteractable(false);
    // Sent after the sandbox is gone, so that bindings read the empty state: no budget text, no
    // undo and no pad cursor.
    emit sandboxChanged();
}

void KTDiscountAdvancementDialogRoot::FreeSandbox() {
    // The views bound to the copy are cleared first (Cleanup); the copy goes back to the pool.
    _sandbox.reset();
}

// Reaches the entries shown at this moment; a row entry taken later gets its handler in TakeEntry.
void KTDiscountAdvancementDialogRoot::InstallHandlers(bool on) {
    for (DiscountFieldCardEntry* f : _fieldEntries.Shown())
        f->DelegateDeckCardPressed = on ? [this](DiscountFieldCardEntry* x) { PressFieldCard(x); }
                                        : std::function<void(DiscountFieldCardEntry*)>{};
    for (DiscountAdvancementEntry* e : _offered)
        e->DelegateDiscountAdvancementPressed = on ? [this](DiscountAdvancementEntry* x, bool view) { PressEntry(x, view); }
                                                   : std::function<void(DiscountAdvancementEntry*, bool)>{};
}

// The list follows the field's order and skips cards that do not fit: if cards 0 and 2 of three
// are lit, cursor position 1 means card 2.
std::vector<DiscountFieldCardEntry*> KTDiscountAdvancementDialogRoot::PadTargets() const {
    std::vector<DiscountFieldCardEntry*> out;
    for (DiscountFieldCardEntry* f : _fieldEntries.Shown())
        if (f->IsValidTarget()) out.push_back(f);
    return out;
}

QObject* KTDiscountAdvancementDialogRoot::padCursor() const {
    if (!_sandbox || !_padActive) return nullptr;
    if (_lifted) {
        const auto targets = PadTargets();
        // The position can lie past the end after the list has changed, so the bound is checked
        // and null means no cursor. In the row below, null is also the answer while the cursor is
        // on undo or confirm.
        return _padCursor < static_cast<int>(targets.size()) ? targets[static_cast<std::size_t>(_padCursor)] : nullptr;
    }
    return _padCursor < static_cast<int>(_offered.size()) ? _offered[static_cast<std::size_t>(_padCursor)] : nullptr;
}

// After the row: the undo key while there is a placement to take back, then confirm.
bool KTDiscountAdvancementDialogRoot::PadOnReset() const {
    // Positions run on after the row: with 3 entries offered and a placement made, 0 to 2 are
    // entries, 3 is undo and 4 is confirm. With the row empty, undo is 0 and confirm is 1.
    return _sandbox && _padActive && !_lifted && ResetInteractable() && _padCursor == static_cast<int>(_offered.size());
}

bool KTDiscountAdvancementDialogRoot::PadOnConfirm() const {
    return _sandbox && _padActive && !_lifted &&
           _padCursor == static_cast<int>(_offered.size()) + (ResetInteractable() ? 1 : 0);
}

void KTDiscountAdvancementDialogRoot::PadMove(int step) {
    if (!_sandbox) return;
    if (!_padActive) {
        // The first press only shows where the cursor is.
        _padActive = true;
        emit sandboxChanged();
        return;
    }
    // Lifted: the cards that may take it; otherwise the row and, when it may be pressed, confirm.
    const int n = _lifted ? static_cast<int>(PadTargets().size())
                          : static_cast<int>(_offered.size()) + (ResetInteractable() ? 1 : 0) +
                                (AcceptInteractable() ? 1 : 0);
    // Nothing to walk, as when no card can take the lifted entry; going on would divide by zero.
    if (n == 0) return;
    // The position is clamped first, as the row may have shrunk, and then wraps both ways. With n
    // = 4, a step right from 3 gives 4 % 4 = 0, and a step left from 0 gives (-1 + 4) % 4 = 3.
    _padCursor = ((std::clamp(_padCursor, 0, n - 1) + step) % n + n) % n;
    emit sandboxChanged();
}

void KTDiscountAdvancementDialogRoot::PadSubmit() {
    if (!_sandbox) return;
    // Set before the questions below, which answer no while the cursor is inactive. Unlike a move,
    // a first submit therefore acts at once on the current position.
    _padActive = true;
    if (PadOnConfirm()) return OnCompletePressed();
    if (PadOnReset()) {
        ResetPurchase();
        _padCursor = 0;
        emit sandboxChanged();
        return;
    }
    QObject* at = padCursor();
    if (_lifted) {
        if (auto* f = qobject_cast<DiscountFieldCardEntry*>(at)) PressFieldCard(f);
        // A successful placement clears _lifted, and the cursor returns to the start of the row.
        // After a refusal the entry is still lifted and the cursor stays on the card.
        if (!_lifted) _padCursor = 0;
    } else if (auto* e = qobject_cast<DiscountAdvancementEntry*>(at)) {
        // A submit lifts a purchasable entry and zooms any other, as the entry's own submit does.
        PressEntry(e, !e->IsPurchasable());
        // From here the position counts among the target cards and no longer in the row, so it
        // starts again at 0.
        if (_lifted) _padCursor = 0;
    }
    emit sandboxChanged();
}

void KTDiscountAdvancementDialogRoot::FocusGained() {
    CardActionDialogRoot::FocusGained();
    _focused = true;
    InstallHandlers(true);
    // A hook that is still installed is kept; a second one would make each pad press count twice.
    if (!_context || !_context->host || _padHook) return;
    QuickHost& host = *_context->host;
    // The lambda holds the host by reference, so the hook must be gone before the host is. Moves
    // react to the button going down, submit to its release.
    _padHook = host.frames().AddHook(FrameDriver::Phase::Update, [this, &host] {
        InputSystem& in = host.input();
        if (in.GetButtonDown(QStringLiteral("UIRight"))) PadMove(1);
        if (in.GetButtonDown(QStringLiteral("UILeft"))) PadMove(-1);
        if (in.GetButtonUp(QStringLiteral("UISubmit"))) PadSubmit();
    });
}

void KTDiscountAdvancementDialogRoot::FocusLost() {
    CardActionDialogRoot::FocusLost();
    if (_padHook && _context && _context->host) _context->host->frames().RemoveHook(_padHook);
    // Zero means no hook, and FocusGained tests for it: left at the old id, the pad would stay
    // dead after the focus returns.
    _padHook = 0;
    // A dialog opened over this one takes the input: a lifted entry goes back first.
    if (_lifted) Drop(true);
    _focused = false;
    InstallHandlers(false);
}

}  // namespace kt
