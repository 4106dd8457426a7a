// The HUD's card movements: cards drawn, pushed, put back, discarded and copied, Tarn cards
// gained and lost, advancements sleeved and moved. The rules have already moved the card when
// these run; they bring the lists in line, with flights on a shown HUD and at once on a hidden one.

#include "ui/board/hud/player_hud.h"  // first: the rules' headers before Qt's

#include <QDebug>
#include <algorithm>

#include "foundation/audio_service.h"

namespace kt {

namespace {

// A wait on a tween of the HUD's clock. A headless run has no frames to wait for and goes on at
// once; a killed tween, or one whose HUD went away, ends the wait too.
struct TweenWait {
    TweenPtr tween;
    // A null tween does not wait, so callers can pass on the result of Wait unchecked.
    bool keepWaiting() const { return tween && tween->IsActive() && detail::t_headless == 0; }
};

// The card of a reference, or none for an id the game does not know.
const Card* FindCard(GameState& gs, CardRef ref) {
    // The lookup throws for an unknown id; here that becomes null, which callers in coroutines can
    // test. The pointer refers to the game's own card and is not owned.
    try {
        return &ref.GetCard(gs.GetCardIndex());
    } catch (const std::exception&) {
        return nullptr;
    }
}

}  // namespace

// ---- HUDCardList: rows added and removed one at a time -------------------------------------

void HUDCardList::TakeFromPool(QObject*& view) {
    // Released views are used again before the factory makes a new one, the last one returned
    // first. _created counts the factory's views, not the rows.
    if (!_pool.empty()) {
        view = _pool.back();
        _pool.pop_back();
    } else {
        view = _factory(this);
        ++_created;
    }
}

// Adds a row at the end and returns its view. The row is already in the list when init runs, so
// RowOf finds the view from inside it. Ids are not checked for duplicates; a caller that wants one
// row per id asks RowOfId first, as AddDiscardCard does.
QObject* HUDCardList::Append(int32_t id, const std::function<void(QObject*)>& init) {
    QObject* view = nullptr;
    TakeFromPool(view);
    const int at = count();
    beginInsertRows({}, at, at);
    _rows.push_back(Row{id, view});
    endInsertRows();
    if (init) init(view);
    emit countChanged();
    return view;
}

// Takes the row out first, then releases the view, then pools it. A view that is not in the list
// gives false and is left alone, so a second call cannot put the same view in the pool twice.
bool HUDCardList::Remove(QObject* view, const std::function<void(QObject*)>& release) {
    const int row = RowOf(view);
    if (row < 0) return false;
    beginRemoveRows({}, row, row);
    _rows.erase(_rows.begin() + row);
    endRemoveRows();
    if (release) release(view);
    _pool.push_back(view);
    emit countChanged();
    return true;
}

// Drops leaving rows as well. A flight still running for one of them finds no row when it ends and
// does nothing more.
void HUDCardList::Clear(const std::function<void(QObject*)>& release) {
    if (_rows.empty()) return;
    beginResetModel();
    for (const Row& r : _rows) {
        if (release) release(r.view);
        _pool.push_back(r.view);
    }
    _rows.clear();
    endResetModel();
    emit countChanged();
}

// Finds leaving rows too, unlike RowOfId, because a flight has to reach its own row until it
// lands.
int HUDCardList::RowOf(const QObject* view) const {
    for (std::size_t i = 0; i < _rows.size(); ++i)
        if (_rows[i].view == view) return static_cast<int>(i);
    return -1;
}

// Skips rows on their way out. If card 7 is flying off and is drawn again, two rows carry id 7 and
// this returns the one that stays.
int HUDCardList::RowOfId(int32_t id) const {
    for (std::size_t i = 0; i < _rows.size(); ++i)
        if (_rows[i].id == id && !_rows[i].look.leaving) return static_cast<int>(i);
    return -1;
}

// Returns a list of its own, so callers can add, remove or change rows while going through it.
std::vector<QObject*> HUDCardList::ActiveViews() const {
    std::vector<QObject*> views;
    views.reserve(_rows.size());
    for (const Row& r : _rows)
        if (!r.look.leaving) views.push_back(r.view);
    return views;
}

// Moves the leaving rows to the end and keeps the order within both groups. With A leaving, the
// rows A, B, C become B, C, A.
void HUDCardList::OrderActiveFirst() {
    std::vector<Row> ordered;
    ordered.reserve(_rows.size());
    for (const Row& r : _rows)
        if (!r.look.leaving) ordered.push_back(r);
    for (const Row& r : _rows)
        if (r.look.leaving) ordered.push_back(r);
    bool moved = false;
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        if (ordered[i].view != _rows[i].view) {
            // Marks a row that changed place, in the example all three. SlideMovedRows later runs
            // this value down to 0.
            ordered[i].look.slide = 1;
            moved = true;
        }
    }
    // Nothing is announced when the order already holds, and no slide was set in that case.
    if (!moved) return;
    emit layoutAboutToBeChanged();
    _rows = std::move(ordered);
    emit layoutChanged();
}

// The one way callers here alter a row's look: the change is applied and then announced, so views
// bound to the model follow. An unknown view is ignored.
void HUDCardList::ChangeLook(const QObject* view, const std::function<void(HUDCardLook&)>& change) {
    const int row = RowOf(view);
    if (row < 0) return;
    change(_rows[static_cast<std::size_t>(row)].look);
    // All these roles are announced whichever were changed, as the callback does not report what
    // it touched. A new field in the look needs its role added here.
    emit dataChanged(
        index(row), index(row),
        {AlphaRole, ScaleRole, FlightRole, FlightEndRole, ArrivingRole, FlightCardRole, LeavingRole,
         SlideRole, GlowRole, FadedRole, InteractableRole, ValidTargetRole, InPurchaseStateRole});
}

// ---- shared steps ----------------------------------------------------------------------------

TweenPtr PlayerHUD::Wait(double seconds) {
    // Builds a timer out of a tween that runs a private number from 0 to 1 and shows nothing.
    // Without a tween service it returns null, which TweenWait treats as no wait.
    if (!_services.cards.tweens) return nullptr;
    // Both callbacks share the number, so it lives as long as the tween holds them and does not
    // depend on this call's stack.
    auto clock = std::make_shared<double>(0);
    auto wait =
        _services.cards.tweens->To([clock] { return TweenValue(*clock); },
                                   [clock](const TweenValue& v) { *clock = v.v[0]; }, 1.0, seconds);
    wait->SetEase(Ease::Linear)->SetLink(this);
    return wait;
}

// Records and logs the message but does not stop the caller, which decides whether to go on:
// RemoveTarn returns, AddNewTarnCard carries on.
bool PlayerHUD::Fail(const QString& message) {
    _lastError = message;
    qWarning().noquote() << message;
    return false;
}

// Shortens an animation while fast mode is in effect: at a time scale of 2, 0.5 seconds become
// 0.25. A scale of zero or less is ignored, which also avoids the division by zero.
double PlayerHUD::FastDuration(double seconds) const {
    const FastMode* fast = _services.fastMode;
    if (!fast || !fast->inEffect || fast->timeScale <= 0) return seconds;
    return seconds / fast->timeScale;
}

void PlayerHUD::RefreshDeckCount() {
    if (Player* p = ThePlayer()) _deckCount = static_cast<int>(p->Deck.size());
    emit changed();
}

// Needs a game, and a player when the modifier is wanted; callers check Ready() first. The
// modifier is left out for a copy from another field.
void PlayerHUD::InitFieldView(DeckCardUI* v, CardRef card, bool withModifier) {
    Player* p = ThePlayer();
    v->Init(card, _seat, *_gameState);
    if (withModifier) v->InitTemporaryResourceModifier(p->GetCardResourceModifier(card), false);
    v->SetCardBackImageInactive();
    v->InitTemporaryAbility(true);
}

void PlayerHUD::InitDiscardView(DeckCardUI* v, CardRef card) {
    v->Init(card, _seat, *_gameState);
    v->InitTemporaryAbility(true);
}

void PlayerHUD::ReleaseDeckView(QObject* v) {
    static_cast<DeckCardUI*>(v)->FreeResources();
}

void PlayerHUD::HideOnDeck() {
    // The resources are freed only if the card was shown, so calling this twice does not free them
    // twice.
    const bool was = _onDeckShown;
    _onDeckShown = false;
    if (was) _onDeck->FreeResources();
    emit changed();
}

void PlayerHUD::setFieldScroll(double v) {
    // The clamp keeps the 0 to 1 range EdgeLights works with; a tween or caller asking for 1.3
    // gets 1.
    _fieldScroll = std::clamp(v, 0.0, 1.0);
    emit changed();
}

void PlayerHUD::setTarnScroll(double v) {
    _tarnScroll = std::clamp(v, 0.0, 1.0);
    emit changed();
}

// Replaces a running scroll, whose own callback fires as it is killed. On a hidden HUD the
// position jumps and done runs before this returns, so a caller must not count on it coming later.
void PlayerHUD::ScrollField(double to, double duration, std::function<void()> done) {
    if (_fieldScrollTween) _fieldScrollTween->Kill();
    _fieldScrollTween.reset();
    if (!_shown || !_services.cards.tweens) {
        setFieldScroll(to);
        if (done) done();
        return;
    }
    _fieldScrollTween = _services.cards.tweens->Property(this, "fieldScroll", to, duration);
    // Killed or completed, the caller hears of it: nobody waits on a scroll that was dropped.
    if (done) _fieldScrollTween->OnKill(std::move(done));
}

// Runs a number from one value to another and lets apply write it into the row's look. Callers
// have to make sure there is a tween service first.
TweenPtr PlayerHUD::TweenRow(HUDCardList* list, QObject* view, double from, double to,
                             double duration, std::function<void(HUDCardLook&, double)> apply) {
    QPointer<HUDCardList> guard(list);
    QPointer<QObject> target(view);
    auto value = std::make_shared<double>(from);
    auto tween = _services.cards.tweens->To(
        [value] { return TweenValue(*value); },
        [guard, target, value, apply = std::move(apply)](const TweenValue& v) {
            *value = v.v[0];
            // The list or the view may be gone by the time a step arrives. A view that merely left
            // the list is caught by ChangeLook.
            if (guard && target)
                guard->ChangeLook(target, [&](HUDCardLook& l) { apply(l, v.v[0]); });
        },
        to, duration);
    tween->SetLink(this);
    // Kept so that WaitForRowTweens can find the tweens of a view and LandMovements can finish
    // them all.
    _rowTweens.push_back({view, tween});
    return tween;
}

// Sends a card off and frees its row on landing. On a hidden HUD the row goes at once and the
// result is null, so a caller has to test it before adding a callback.
TweenPtr PlayerHUD::FlyOut(HUDCardList* list, QObject* view, HUDFlightEnd to, double duration,
                           bool shrink, bool fade) {
    const bool tarn = list == _tarns;
    const auto release = [this, tarn](QObject* v) {
        if (tarn)
            static_cast<TarnCardUI*>(v)->FreeResources();
        else
            ReleaseDeckView(v);
    };
    if (!_shown || !_services.cards.tweens) {
        list->Remove(view, release);
        return nullptr;
    }
    list->ChangeLook(view, [to](HUDCardLook& l) {
        // From here on lookups by id and ActiveViews pass the row over, though it is still drawn
        // until it lands.
        l.leaving = true;
        l.arriving = false;
        l.flightEnd = to;
        l.flight = 0;
    });
    auto flight = TweenRow(list, view, 0, 1, duration, [shrink](HUDCardLook& l, double v) {
        l.flight = v;
        // Halfway through the flight the card is at half its size, and it has shrunk to nothing on
        // landing.
        if (shrink) l.scale = 1 - v;
    });
    // Landing (or being killed) puts the look back and frees the row, once.
    QPointer<HUDCardList> guard(list);
    QPointer<QObject> target(view);
    flight->OnKill([guard, target, release] {
        if (!guard || !target) return;
        const int row = guard->RowOf(target);
        // The row may have been removed while the card was in the air, for instance by Clear.
        // Without this test the view would be released again.
        if (row < 0 || !guard->LookAt(row).leaving) return;
        guard->ChangeLook(target, [](HUDCardLook& l) { l = HUDCardLook{}; });
        guard->Remove(target, release);
    });
    // The fade takes nine tenths of the flight, 0.54 of 0.6 seconds, so the card is invisible
    // before its row goes.
    if (fade)
        TweenRow(list, view, 1, 0, duration * 0.9, [](HUDCardLook& l, double v) { l.alpha = v; });
    return flight;
}

// Waits for the tweens that are running on the view now; later ones are not waited for. Finished
// entries of all rows are dropped on the way, which keeps the list from growing.
Routine PlayerHUD::WaitForRowTweens(QObject* view) {
    QPointer<PlayerHUD> self(this);
    std::erase_if(_rowTweens, [](const RowTween& t) { return !t.tween || !t.tween->IsActive(); });
    // The handles are copied because other movements can change _rowTweens while this coroutine is
    // suspended.
    std::vector<TweenPtr> running;
    for (const RowTween& t : _rowTweens)
        if (t.view == view) running.push_back(t.tween);
    for (const TweenPtr& t : running) {
        co_await TweenWait{t};
        if (!self) co_return;
    }
}

void PlayerHUD::LandMovements() {
    // Completing a tween can start the next (the on-deck turn's second half): land until none runs.
    for (int guard = 0; guard < 8 && _onDeckTurn && _onDeckTurn->IsActive(); ++guard)
        _onDeckTurn->Kill(true);
    // The list is swapped out first, so an end callback that adds to or clears _rowTweens cannot
    // disturb the loop.
    std::vector<RowTween> rows;
    rows.swap(_rowTweens);
    for (const RowTween& t : rows)
        if (t.tween) t.tween->Kill(true);
    // Finishing the scroll also fires the callback its caller attached.
    if (_fieldScrollTween) _fieldScrollTween->Kill(true);
    for (TweenPtr& t : _edgeTweens)
        if (t) t->Kill(true);
    if (_spoilGlowTween) _spoilGlowTween->Kill(true);
    if (_spoiledTween) _spoiledTween->Kill(true);
}

// ---- lookups ---------------------------------------------------------------------------------

DeckCardUI* PlayerHUD::GetFieldCard(CardRef card) const {
    const int row = _field->RowOfId(card.ID);
    return row < 0 ? nullptr : static_cast<DeckCardUI*>(_field->ViewAt(row));
}

std::vector<DeckCardUI*> PlayerHUD::GetFieldCards(CardRef card) const {
    std::vector<DeckCardUI*> found;
    if (!_gameState) return found;
    // Related cards match in either direction. If 12 and 13 are copies of 5, asking for 5 finds
    // all three, while asking for 12 finds 12 and 5 but not its sister copy 13.
    const Card* c = FindCard(*_gameState, card);
    const int32_t copies = c ? c->DuplicateOf : kNullCardId;
    for (QObject* o : _field->ActiveViews()) {
        auto* v = static_cast<DeckCardUI*>(o);
        const Card* w = FindCard(*_gameState, v->CardRef);
        const bool same = v->CardRef.ID == card.ID;
        const bool copy = w && w->DuplicateOf == card.ID;
        // Without the null test, a card that copies nothing could match a view that holds no card.
        const bool original = copies != kNullCardId && v->CardRef.ID == copies;
        if (same || copy || original) found.push_back(v);
    }
    return found;
}

std::vector<DeckCardUI*> PlayerHUD::GetAllFieldCards() const {
    std::vector<DeckCardUI*> all;
    for (QObject* o : _field->ActiveViews()) all.push_back(static_cast<DeckCardUI*>(o));
    return all;
}

TarnCardUI* PlayerHUD::GetTarnCard(TarnCardRef tarn) const {
    const int row = _tarns->RowOfId(tarn.ID);
    return row < 0 ? nullptr : static_cast<TarnCardUI*>(_tarns->ViewAt(row));
}

// ---- the deck and the field --------------------------------------------------------------------

Routine PlayerHUD::PushOnDeck(CardRef card) {
    if (!Ready()) co_return;
    QPointer<PlayerHUD> self(this);
    // An earlier turn is brought to its end before the view takes the new card; otherwise its
    // callback would uncover the new card's face too early.
    for (int guard = 0; guard < 8 && _onDeckTurn && _onDeckTurn->IsActive(); ++guard)
        _onDeckTurn->Kill(true);
    _onDeck->Init(card, _seat, *_gameState);
    // One view serves each on-deck card in turn, so the last card's modifier has to come off.
    _onDeck->RemoveTemporaryResourceModifier();
    _onDeck->InitTemporaryAbility(true);
    if (!_shown || !_services.cards.tweens) {
        _onDeck->SetCardBackImageInactive();
        _onDeckRotation = 0;
        _onDeckShown = true;
        RefreshDeckCount();
        co_return;
    }
    _onDeck->SetCardBackImageActive();
    // Starts back side up; the turn below brings the rotation down to 0.
    _onDeckRotation = 180;
    _onDeckShown = true;
    emit changed();
    co_await NextFrame{};
    if (!self) co_return;
    RefreshDeckCount();
    // Edge-on (faster in fast mode), the face drawn, then flat again at normal speed.
    _onDeckTurn = _services.cards.tweens->Property(this, "onDeckRotation", 52.0, FastDuration(0.2));
    // The callback puts the second half into _onDeckTurn, so a handle taken earlier covers the
    // first half alone. The effect counter goes up once the card lies flat.
    _onDeckTurn->OnComplete([self] {
        if (!self || !self->_services.cards.tweens) return;
        self->_onDeck->SetCardBackImageInactive();
        self->_onDeckTurn =
            self->_services.cards.tweens->Property(self, "onDeckRotation", 0.0, 0.2);
        self->_onDeckTurn->OnComplete([self] {
            if (!self) return;
            ++self->_onDeckEffects;
            emit self->changed();
        });
    });
    co_await NextFrame{};
}

Routine PlayerHUD::WaitForOnDeckCardToFlip() {
    // A fixed time, not a wait on the turn itself, whose two halves take 0.4 seconds at normal
    // speed.
    TweenWait wait{Wait(0.6)};
    co_await wait;
}

Routine PlayerHUD::PushToField(CardRef card) {
    // The on-deck view goes first, or the card would be seen on the deck and on the field at once.
    HideOnDeck();
    co_await DeckToFieldAnimation(card);
}

Routine PlayerHUD::AddFromDeck(CardRef card) {
    QPointer<PlayerHUD> self(this);
    co_await DeckToFieldAnimation(card);
    if (self) RefreshDeckCount();
}

Routine PlayerHUD::DeckToFieldAnimation(CardRef card) {
    co_await ToFieldAnimation(card, HUDFlightEnd::Deck);
}

// Adds the card's row and flies it in, but returns to its caller halfway through the flight. Code
// that needs the card at rest has to wait for its row tweens.
Routine PlayerHUD::ToFieldAnimation(CardRef card, HUDFlightEnd from, int32_t fromCard) {
    if (!Ready()) co_return;
    if (!FindCard(*_gameState, card)) {
        Fail(QStringLiteral("[UI] Tried to add a card the game does not have to the field: %1")
                 .arg(card.ID));
        co_return;
    }
    QPointer<PlayerHUD> self(this);
    const double duration = FastDuration(0.5);
    auto* view = static_cast<DeckCardUI*>(_field->Append(
        card.ID, [&](QObject* o) { InitFieldView(static_cast<DeckCardUI*>(o), card, true); }));
    // The new row is the last one, so the list scrolls to its end to show it.
    ScrollField(1, 0.3);
    if (_shown && _services.cards.tweens) {
        Sound(KTSFXEvent::PushCard);
        _field->ChangeLook(view, [&](HUDCardLook& l) {
            l.arriving = true;
            l.flightEnd = from;
            l.flightCard = fromCard;
            l.flight = 0;
        });
        auto flight =
            TweenRow(_field, view, 0, 1, duration, [](HUDCardLook& l, double v) { l.flight = v; });
        QPointer<HUDCardList> list(_field);
        QPointer<QObject> target(view);
        // Runs on landing and on an early kill alike, so a dropped flight does not leave the card
        // marked as arriving.
        flight->OnKill([list, target] {
            if (list && target)
                list->ChangeLook(target, [](HUDCardLook& l) {
                    l.flight = 1;
                    l.arriving = false;
                    l.flightEnd = HUDFlightEnd::None;
                    l.flightCard = -1;
                });
        });
        // For a flight of 0.5 seconds this waits 0.25, which lets the next card set out while this
        // one is still in the air.
        TweenWait half{Wait(duration * 0.5)};
        co_await half;
        if (!self || !Ready()) co_return;
    }
    // The card may have left the field during the wait, and its view may be back in the pool, so
    // the row is checked before the view is used.
    if (_field->RowOf(view) >= 0) view->HighlightUsableAdvancements(*ThePlayer(), *_gameState);
    Player* p = ThePlayer();
    if (p->OutOfCards()) {
        _push->SetActive(false);
        // With cards left to invoke the phase is not suggested as over, so the glow stays off.
        if (!p->HasInvokableCards()) Fade(_endPhaseGlowFade, "endPhaseGlow", 1, 0.2);
    }
    emit changed();
}

Routine PlayerHUD::DuplicateCard(CardRef newCard) {
    if (!Ready()) co_return;
    const Card* c = FindCard(*_gameState, newCard);
    const int32_t copies = c ? c->DuplicateOf : kNullCardId;
    // Looks for the first field card that is the new card, its original or one of its copies, and
    // lets the new one start from there.
    int32_t source = -1;
    for (QObject* o : _field->ActiveViews()) {
        auto* v = static_cast<DeckCardUI*>(o);
        const Card* w = FindCard(*_gameState, v->CardRef);
        if (v->CardRef.ID == newCard.ID || (copies != kNullCardId && v->CardRef.ID == copies) ||
            (w && w->DuplicateOf == newCard.ID)) {
            source = v->CardRef.ID;
            break;
        }
    }
    // With nothing on the field to copy from, the copy comes off the deck like any new card.
    if (source < 0)
        co_await ToFieldAnimation(newCard, HUDFlightEnd::Deck);
    else
        co_await ToFieldAnimation(newCard, HUDFlightEnd::Card, source);
}

// Adds the copy's row unseen, at alpha 0, and hands its view to done when the scroll ends. Showing
// the card is left to done, which gets null if the card is unknown or the view has gone.
void PlayerHUD::AddDuplicateCardFromAnotherField(CardRef newCard,
                                                 std::function<void(DeckCardUI*)> done) {
    if (!Ready() || !FindCard(*_gameState, newCard)) {
        Fail(
            QStringLiteral("[UI] Tried to copy a card the game does not have: %1").arg(newCard.ID));
        if (done) done(nullptr);
        return;
    }
    auto* view = static_cast<DeckCardUI*>(_field->Append(newCard.ID, [&](QObject* o) {
        InitFieldView(static_cast<DeckCardUI*>(o), newCard, false);
    }));
    _field->ChangeLook(view, [](HUDCardLook& l) { l.alpha = 0; });
    QPointer<DeckCardUI> target(view);
    ScrollField(1, 0.3, [target, done = std::move(done)] {
        if (done) done(target.data());
    });
}

// Gives the shift from the card's place at a moment of its flight. From place (100, 0) to a deck
// at (20, 50) the way is (-80, 50). At flight 0.25 a leaving card is shifted by (-20, 12.5), an
// arriving one still by (-60, 37.5). A flight with no end, or from another card, gets no shift
// here.
QPointF PlayerHUD::FlightOffset(int flightEnd, bool arriving, bool leaving, double flight, QPointF place, QPointF deck,
                                QPointF discardButton) {
    QPointF end;
    switch (static_cast<HUDFlightEnd>(flightEnd)) {
        case HUDFlightEnd::Deck: end = deck; break;
        case HUDFlightEnd::DiscardButton: end = discardButton; break;
        case HUDFlightEnd::None:
        case HUDFlightEnd::Card: return {};
    }
    const double t = std::clamp(flight, 0.0, 1.0);
    if (leaving) return (end - place) * t;
    if (arriving) return (end - place) * (1 - t);
    return {};
}

Routine PlayerHUD::PutInDeck(CardRef card) {
    if (!Ready()) co_return;
    QPointer<PlayerHUD> self(this);
    DeckCardUI* view = GetFieldCard(card);
    if (view && (!_shown || !_services.cards.tweens)) {
        _field->Remove(view, [this](QObject* v) { ReleaseDeckView(v); });
        emit changed();
    } else if (view) {
        // A card that is still arriving has to land first, since both flights would write the same
        // value in its look.
        co_await WaitForRowTweens(view);
        if (!self) co_return;
        // The row may have gone during the wait, so it is checked again before the flight starts.
        if (_field->RowOf(view) >= 0)
            FlyOut(_field, view, HUDFlightEnd::Deck, PUT_IN_DECK_ANIM_DURATION, false, false);
        co_await NextFrame{};
        if (!self) co_return;
    }
    // The deck count follows shortly after take-off, without waiting for the landing, and is
    // refreshed even when the field had no such card.
    TweenWait settle{Wait(0.1)};
    co_await settle;
    if (self) RefreshDeckCount();
}

Routine PlayerHUD::PutInDeckFromDiscard(CardRef card) {
    if (!Ready()) co_return;
    QPointer<PlayerHUD> self(this);
    const int row = _discard->RowOfId(card.ID);
    QObject* view = row < 0 ? nullptr : _discard->ViewAt(row);
    // A flight needs the discard pile to be open as well; with the pile closed the row is simply
    // removed.
    if (view && _shown && _discardShown && _services.cards.tweens) {
        co_await WaitForRowTweens(view);
        if (!self) co_return;
        if (_discard->RowOf(view) >= 0)
            FlyOut(_discard, view, HUDFlightEnd::Deck, PUT_IN_DECK_ANIM_DURATION, false, false);
        co_await NextFrame{};
        if (!self) co_return;
    } else if (view) {
        _discard->Remove(view, [this](QObject* v) { ReleaseDeckView(v); });
    }
    // A card with no discard view (outside what the rules report) still gets the counts right.
    UpdateDiscardPileDecayCount();
    TweenWait settle{Wait(0.1)};
    co_await settle;
    if (self) RefreshDeckCount();
}

// The list is taken by value, so it belongs to the coroutine and survives the caller's copy.
Routine PlayerHUD::DiscardField(std::vector<CardRef> discardableCards) {
    if (!Ready()) co_return;
    QPointer<PlayerHUD> self(this);
    const bool animated = _shown && _services.cards.tweens;
    // Stays set across the waits below and is cleared at the end, so a new early exit must clear
    // it too unless the HUD is gone.
    _fieldFrozen = true;
    emit changed();
    for (const CardRef& card : discardableCards) {
        DeckCardUI* view = GetFieldCard(card);
        if (!view) continue;
        FlyOut(_field, view, HUDFlightEnd::DiscardButton, 0.6, true, true);
    }
    // The pile is filled from the rules' own discard list, not from the argument. Cards that
    // already have a row are skipped, so none is shown twice.
    for (const CardRef& card : ThePlayer()->Discard) {
        if (_discard->RowOfId(card.ID) >= 0) continue;
        _discard->Append(card.ID,
                         [&](QObject* o) { InitDiscardView(static_cast<DeckCardUI*>(o), card); });
    }
    UpdateDiscardPileDecayCount();
    SetSpoilEffectShown(false);
    if (animated) {
        // As long as the flights above; the two durations belong together.
        TweenWait flights{Wait(0.6)};
        co_await flights;
        if (!self) co_return;
    }
    co_await NextFrame{};
    co_await NextFrame{};
    if (!self) co_return;
    ScrollField(0, 0.3);
    co_await NextFrame{};
    if (!self) co_return;
    // Must come before SlideMovedRows, which looks for the slide marks this call sets.
    _field->OrderActiveFirst();
    SlideMovedRows(_field);
    if (animated) {
        TweenWait settle{Wait(0.4)};
        co_await settle;
        if (!self) co_return;
    }
    _fieldFrozen = false;
    emit changed();
}

// Lets rows marked by OrderActiveFirst glide from their old place. The slide runs from 1 to 0; a
// hidden HUD clears it at once.
void PlayerHUD::SlideMovedRows(HUDCardList* list) {
    for (int row = 0; row < list->count(); ++row) {
        if (list->LookAt(row).slide <= 0) continue;
        QObject* view = list->ViewAt(row);
        if (!_shown || !_services.cards.tweens) {
            list->ChangeLook(view, [](HUDCardLook& l) { l.slide = 0; });
            continue;
        }
        TweenRow(list, view, 1, 0, ITEM_MOVED_TWEEN_DURATION,
                 [](HUDCardLook& l, double v) { l.slide = v; });
    }
}

Routine PlayerHUD::DiscardFieldCard(CardRef card) {
    if (!Ready()) co_return;
    QPointer<PlayerHUD> self(this);
    // The on-deck card is tried first, as it has no row in the field list. Neither case plays a
    // flight.
    if (_onDeckShown && _onDeck->CardRef.ID == card.ID) {
        HideOnDeck();
    } else if (DeckCardUI* view = GetFieldCard(card)) {
        _field->Remove(view, [this](QObject* v) { ReleaseDeckView(v); });
    }
    co_await AddDiscardCard(card);
    if (!self) co_return;
    co_await NextFrame{};
}

Routine PlayerHUD::DiscardDeckCard(CardRef card) {
    if (!Ready()) co_return;
    RefreshDeckCount();
    co_await AddDiscardCard(card);
}

Routine PlayerHUD::AddDiscardCard(CardRef card) {
    // A card already in the pile is no error and is passed over quietly, so this can be called
    // again for the same card.
    if (!Ready() || _discard->RowOfId(card.ID) >= 0) co_return;
    if (!FindCard(*_gameState, card)) {
        Fail(
            QStringLiteral("[UI] Tried to discard a card the game does not have: %1").arg(card.ID));
        co_return;
    }
    _discard->Append(card.ID,
                     [&](QObject* o) { InitDiscardView(static_cast<DeckCardUI*>(o), card); });
    UpdateDiscardPileDecayCount();
    co_await NextFrame{};
}

Routine PlayerHUD::ClearDiscardField() {
    if (!Ready()) co_return;
    _discard->Clear([this](QObject* v) { ReleaseDeckView(v); });
    // Set outright, as the pile has just been emptied.
    _decayCount = QStringLiteral("0/0");
    RefreshDeckCount();
    co_await NextFrame{};
}

// ---- Tarn cards
// ----------------------------------------------------------------------------------

void PlayerHUD::AddNewTarnCard(TarnCardRef tarn) {
    Player* p = ThePlayer();
    if (!_gameState || !p) return;
    const int clan = p->Config->ClanIdx;
    QObject* view = _tarns->Append(
        tarn.ID, [&](QObject* o) { static_cast<TarnCardUI*>(o)->Init(tarn, *_gameState, clan); });
    bool usable = false;
    // The usability check throws for an unknown Tarn. The row is kept in that case, without a
    // glow, and the message is recorded.
    try {
        usable = IsUsable(tarn, *p, *_gameState);
    } catch (const std::exception& e) {
        Fail(QStringLiteral("[UI] A Tarn card the game does not have: %1 (%2)")
                 .arg(tarn.ID)
                 .arg(e.what()));
    }
    // Faded until the discard phase; its glow says whether it can be used at once.
    _tarns->ChangeLook(view, [usable](HUDCardLook& l) {
        l.faded = true;
        l.glow = usable ? 1 : 0;
    });
    emit changed();
}

// Removes the card at once, without a flight, and takes its final-VP token off the player's
// button.
void PlayerHUD::RemoveTarn(TarnCardRef tarn) {
    TarnCardUI* view = GetTarnCard(tarn);
    if (!view) {
        Fail(QStringLiteral("[UI] Tried to remove a tarn not owned by the player!"));
        return;
    }
    _tarns->Remove(view, [](QObject* v) { static_cast<TarnCardUI*>(v)->FreeResources(); });
    if (_playerButton) _playerButton->RemoveFinalVPFromCard(ePCard::TarnCard, tarn.ID);
    emit changed();
}

Routine PlayerHUD::DiscardTarn(TarnCardRef tarn) {
    if (!Ready()) co_return;
    QPointer<PlayerHUD> self(this);
    TarnCardUI* view = GetTarnCard(tarn);
    if (!view) {
        Fail(QStringLiteral(
                 "Tried to discard a tarn that isn't owned by the player! Player: %1 - %2")
                 .arg(_seat)
                 .arg(tarn.ID));
        co_return;
    }
    if (!_shown || !_services.cards.tweens) {
        _tarns->Remove(view, [](QObject* v) { static_cast<TarnCardUI*>(v)->FreeResources(); });
        emit changed();
        co_await NextFrame{};
        co_return;
    }
    // A closed Tarn list is opened first and given time to appear, or the flight would not be
    // seen.
    if (!_tarnsShown) {
        ShowTarns(true);
        TweenWait show{Wait(SHOW_FIELD_ANIM_DURATION)};
        co_await show;
        if (!self) co_return;
        // The Tarn may have been removed while the list was opening.
        if (_tarns->RowOf(view) < 0) co_return;
    }
    // No end point is given, so the card shrinks and fades where it lies.
    auto flight = FlyOut(_tarns, view, HUDFlightEnd::None, 0.6, true, true);
    if (flight)
        flight->OnComplete([self] {
            // After the last Tarn the HUD goes back to the field. The rules' list is asked rather
            // than the rows.
            if (self && self->_tarnsShown && self->ThePlayer() &&
                self->ThePlayer()->TarnCards.empty())
                self->ShowField(true);
        });
    co_await NextFrame{};
}

// ---- advancements and leaders on field cards
// -----------------------------------------------------

void PlayerHUD::PurchaseAdvancement(CardRef card, AdvancementRef advancement) {
    const std::vector<DeckCardUI*> views = GetFieldCards(card);
    if (views.empty()) {
        Fail(QStringLiteral("[UI] Tried to purchase an advancement to a card not in the field!"));
        return;
    }
    // Copies share the purchase, so each one gets it. The temporary ability is taken off and set
    // up again so that it is built with the new advancement in place.
    for (DeckCardUI* v : views) {
        v->AddAdvancement(advancement, true);
        v->RemoveTemporaryAbility();
        v->InitTemporaryAbility(true);
    }
    // One final-VP token, from the first of the card and its copies.
    const AInlineAdvancementUI* slot = views.front()->GetAdvancementUI(advancement);
    // The token plays only if the slot really holds this advancement after the purchase.
    if (slot && slot->AdvancementRef && slot->AdvancementRef->ID == advancement.ID) {
        ++_gainFinalVPPlays;
        emit changed();
    }
}

void PlayerHUD::AddAdvancement(CardRef card, AdvancementRef advancement) {
    const std::vector<DeckCardUI*> views = GetFieldCards(card);
    if (views.empty()) {
        Fail(QStringLiteral("[UI] Tried to add an advancement to a card not in the field!"));
        return;
    }
    // Passes false for a purchase and leaves temporary abilities as they are, which sets it apart
    // from PurchaseAdvancement.
    for (DeckCardUI* v : views) v->AddAdvancement(advancement, false);
}

void PlayerHUD::AddAdvancementToOnDeck(CardRef card, AdvancementRef advancement,
                                       bool fromPurchase) {
    // Unlike on the field, the id has to match exactly; a copy or original on deck is refused.
    if (!_onDeckShown || _onDeck->CardRef.ID != card.ID) {
        Fail(QStringLiteral(
            "[UI] Tried to add an advancement to an on-deck card that isn't on-deck!"));
        return;
    }
    _onDeck->AddAdvancement(advancement, fromPurchase);
}

void PlayerHUD::RemoveAdvancement(CardRef card, AdvancementRef advancement) {
    const std::vector<DeckCardUI*> views = GetFieldCards(card);
    if (views.empty()) {
        Fail(QStringLiteral("[UI] Tried to remove an advancement from a card not in the field!"));
        return;
    }
    for (DeckCardUI* v : views) {
        v->RemoveAdvancement(advancement);
        v->RemoveTemporaryAbility();
        v->InitTemporaryAbility(true);
    }
    // Outside the loop, because the advancement has one token however many copies showed it.
    if (_playerButton) _playerButton->RemoveFinalVPFromCard(ePCard::Advancement, advancement.ID);
}

void PlayerHUD::RemoveAdvancementFromOnDeck(CardRef card, AdvancementRef advancement) {
    if (!_onDeckShown || _onDeck->CardRef.ID != card.ID) {
        Fail(QStringLiteral(
            "[UI] Tried to remove an advancement from an on-deck card that isn't on-deck!"));
        return;
    }
    _onDeck->RemoveAdvancement(advancement);
    if (_playerButton) _playerButton->RemoveFinalVPFromCard(ePCard::Advancement, advancement.ID);
}

Routine PlayerHUD::UpgradeLeader(CardRef card, AdvancementRef leader) {
    // Takes the one row with this id and leaves copies alone, unlike the advancement methods
    // above.
    DeckCardUI* view = GetFieldCard(card);
    if (!view) {
        Fail(QStringLiteral("[UI] Tried to upgrade a leader on a card not in the field!"));
        co_return;
    }
    QPointer<PlayerHUD> self(this);
    // The token is counted after the flip has ended, so it does not play over the turning card.
    TweenWait flip{view->UpgradeLeader(leader)};
    co_await flip;
    if (!self) co_return;
    ++_gainFinalVPPlays;
    emit changed();
}

}  // namespace kt
