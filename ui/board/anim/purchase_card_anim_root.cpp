/*
 * Flies card copies over the board for bought Advancements, bought Tarn cards, moved Advancements
 * and field cards gained from another player. The purchase and move routines take copies from one
 * pool, lay them over their starting places, hide the real cards, await the flights, then show the
 * target cards and return the copies. The purchase state is a longer path: entering it lifts one
 * copy into _lifted, selections send it between field cards, and a cancel or a purchase of the
 * same card takes it from there. The long routines hold a guarded pointer to the layer and stop
 * after an await once it has gone.
 */
#include "ui/board/anim/purchase_card_anim_root.h"

#include <algorithm>

#include "rules/game_state.h"
#include "ui/board/hud/player_hud.h"
#include "ui/cards/market/purchase_anim_cards.h"

namespace kt {

namespace {

const QString kAdvancement = QStringLiteral("advancement");
const QString kTarn = QStringLiteral("tarn");
const QString kDeck = QStringLiteral("deck");
const QString kActiveTarn = QStringLiteral("activeTarn");

// The HUD widget's place, or none when the HUD has no widget for the card.
bool Drawn(const PlaceFn& place) { return place && place().has_value(); }

// A field card's copy made as the HUD makes its field views, so it looks like the card it copies.
void InitLikeField(PlayerDeckCard& card, CardRef ref, int playerIdx, GameState& gameState) {
    card.Init(ref, playerIdx, gameState);
    const Player& p = gameState.Players[static_cast<std::size_t>(playerIdx)];
    card.InitTemporaryResourceModifier(p.GetCardResourceModifier(ref), false);
    card.SetCardBackImageInactive();
    card.InitTemporaryAbility(true);
}

// The HUD's new field card for a gained copy: the HUD hands it over once its field has scrolled
// to it. A wait for it ends too when the HUD goes first.
struct AddedCard {
    // The done flag ends the wait even when the HUD hands over a null widget. The finished flag is
    // set by the routine once it no longer waits, so a callback that comes later shows the card
    // itself.
    bool done = false, finished = false;
    QPointer<DeckCardUI> widget;
};
// Holds the state by shared pointer because the HUD's callback holds it too and may run after this
// wait has ended.
struct AddedWait {
    std::shared_ptr<AddedCard> added;
    QPointer<PlayerHUD> hud;
    bool keepWaiting() const { return !added->done && hud; }
};

void ShowNewFieldCard(PlayerHUD* hud, DeckCardUI* widget) {
    if (!hud || !widget) return;
    hud->FieldList()->ChangeLook(widget, [](HUDCardLook& l) { l.alpha = 1; });
    if (auto* deck = qobject_cast<PlayerDeckCard*>(widget)) deck->PlayAddToFieldVFX();
}

}  // namespace

KTPurchaseCardAnimRoot::KTPurchaseCardAnimRoot(QQuickItem* parent)
    : SceneRoot(parent), _steps([this] { return _cardSize; }, [this] { return Centre(); }), _pool(this) {}

KTPurchaseCardAnimRoot::~KTPurchaseCardAnimRoot() {
    // Kills the flights while the copies and their roots still exist: several aims read a root
    // through a plain pointer on each frame.
    for (AnimCopy* c : _pool.All()) c->KillTweens();
}

// Keeps the address, not a copy, so the services must outlive the layer.
void KTPurchaseCardAnimRoot::Setup(const AnimServices& services) { _steps.Setup(&services); }

QList<QObject*> KTPurchaseCardAnimRoot::copies() const { return {_pool.All().begin(), _pool.All().end()}; }
std::vector<AnimCopy*> KTPurchaseCardAnimRoot::InUse() const { return _pool.InUse(); }

void KTPurchaseCardAnimRoot::setCardSize(QSizeF s) {
    if (s == _cardSize || s.isEmpty()) return;
    _cardSize = s;
    emit cardSizeChanged();
}

QPointF KTPurchaseCardAnimRoot::Centre() const { return {width() / 2, height() / 2}; }

void KTPurchaseCardAnimRoot::SetLayerShown(bool shown) {
    if (shown == _layerShown) return;
    _layerShown = shown;
    emit layerShownChanged();
}

AnimCopy* KTPurchaseCardAnimRoot::TakeAdvancement(AdvancementRef advancementRef, GameState& gameState, int playerIdx) {
    const AnimServices& s = *_steps.Services();
    // The lambda runs only when no free copy of this kind exists. The card belongs to its copy and
    // the pool gives the copy to the layer, so they are deleted together.
    AnimCopy* copy = _pool.Take(kAdvancement, [&] {
        auto* card = new PurchaseAdvancementAnimCard(s.cards, nullptr, nullptr);
        auto* c = new AnimCopy(kAdvancement, card, card->Root(), this);
        card->setParent(c);
        return c;
    });
    copy->View<PurchaseAdvancementAnimCard>()->Init(advancementRef, gameState,
                                                   gameState.Players[static_cast<std::size_t>(playerIdx)]);
    emit copiesChanged();
    return copy;
}

AnimCopy* KTPurchaseCardAnimRoot::TakeTarn(const QString& kind, TarnCardRef tarnRef, GameState& gameState,
                                           int playerIdx) {
    const AnimServices& s = *_steps.Services();
    // Both Tarn kinds use the same view class; the kind only keeps their copies apart, so hiding
    // one kind leaves the other drawn.
    AnimCopy* copy = _pool.Take(kind, [&] {
        auto* card = new PurchaseTarnAnimCard(s.cards, nullptr, nullptr);
        auto* c = new AnimCopy(kind, card, card->Root(), this);
        card->setParent(c);
        return c;
    });
    copy->View<PurchaseTarnAnimCard>()->Init(tarnRef, gameState,
                                             gameState.Config->Players[static_cast<std::size_t>(playerIdx)]->ClanIdx);
    emit copiesChanged();
    return copy;
}

AnimCopy* KTPurchaseCardAnimRoot::TakeTargetCopy(const DeckCardUI* targetWidget, int playerIdx, GameState& gameState) {
    const AnimServices& s = *_steps.Services();
    AnimCopy* copy = _pool.Take(kDeck, [&] {
        auto* card = new PlayerDeckCard(s.cards, s.field, nullptr);
        // The root is made here, unlike the other kinds, whose card brings its own, and is handed
        // to the copy below so that it is deleted with it.
        auto* c = new AnimCopy(kDeck, card, new CardRoot(nullptr), this);
        card->setParent(c);
        c->Root()->setParent(c);
        return c;
    });
    if (targetWidget) {
        InitLikeField(*copy->View<PlayerDeckCard>(), targetWidget->CardRef, playerIdx, gameState);
    }
    emit copiesChanged();
    return copy;
}

void KTPurchaseCardAnimRoot::PlaceAtButton(AnimCopy& copy, const IAnimBoard& board, int seat, const AnimCopy& like) {
    // Starts the copy from the seat's button at scale 0.1, so that the next flight grows it into
    // view. When the button is not drawn it starts from where the other copy stands.
    const std::optional<AnimPlace> button = _steps.ButtonOf(board, seat)();
    CardRoot* root = copy.Root();
    root->SetWorldPosition(button ? button->centre : like.Root()->WorldPosition());
    root->SetWorldRotation(like.Root()->WorldRotation());
    root->setScale({0.1, 0.1});
}

// --- flight steps -------------------------------------------------------------------------------

Flight KTPurchaseCardAnimRoot::ToTarget(const AnimCopy& copy, PlaceFn target, double d) const {
    // Position is asked again on each frame, but size and angle are read once, here. A target not
    // drawn now therefore gives a flight with no growth and no turn, and the copy keeps the size
    // and angle it has.
    Flight f;
    f.to = [target]() -> std::optional<QPointF> {
        if (auto p = target()) return p->centre;
        return std::nullopt;
    };
    f.move = {d};
    if (auto p = target()) {
        f.scale = _steps.ScaleFor(copy, p->size);
        f.angle = p->angle;
    }
    f.grow = {d};
    f.turn = {d};
    return f;
}

Routine KTPurchaseCardAnimRoot::TweenToTargetCard(AnimCopy* copy, PlaceFn target, double baseDuration,
                                                  bool isLocalPlayer) {
    co_await _steps.Fly(copy, ToTarget(*copy, std::move(target), baseDuration * Factor(isLocalPlayer)));
}

Routine KTPurchaseCardAnimRoot::TweenToHUDButton(AnimCopy* copy, PlaceFn button, double baseDuration,
                                                 bool isLocalPlayer) {
    const double d = baseDuration * Factor(isLocalPlayer);
    Flight f = ToTarget(*copy, std::move(button), d);
    // The copy shrinks to nothing over the whole way instead of taking the button's size, and
    // keeps its own angle.
    f.scale = QPointF(0, 0);
    f.angle.reset();
    co_await _steps.Fly(copy, std::move(f));
}

Routine KTPurchaseCardAnimRoot::TweenToPlayerButton(AnimCopy* copy, int playerIdx, const IAnimBoard& playersUI,
                                                    double baseDuration, bool isLocalPlayer) {
    const double d = baseDuration * Factor(isLocalPlayer);
    Flight f = ToTarget(*copy, _steps.ButtonOf(playersUI, playerIdx), d);
    // It keeps its size most of the way and shrinks into the button over the last 30 %.
    f.scale = QPointF(0.1, 0.1);
    // Duration comes first, then delay: with d = 0.5 the shrinking waits 0.35 and lasts 0.15, so
    // it ends together with the move.
    f.grow = {0.3 * d, 0.7 * d};
    f.angle.reset();
    co_await _steps.Fly(copy, std::move(f));
}

Routine KTPurchaseCardAnimRoot::TweenFromPlayerButton(AnimCopy* copy, int playerIdx, const IAnimBoard& playersUI,
                                                      PlaceFn target, double baseDuration, bool isLocalPlayer) {
    const double d = baseDuration * Factor(isLocalPlayer);
    CardRoot* root = copy->Root();
    // Only the position comes from the button; when it is not drawn the copy starts from where it
    // stands. Scale 0 must be set before the flight, which reads its start values from the root.
    if (auto button = _steps.ButtonOf(playersUI, playerIdx)()) root->SetWorldPosition(button->centre);
    root->setScale({0, 0});
    Flight f = ToTarget(*copy, std::move(target), d);
    // With d = 0.8 the copy reaches its full size and angle after 0.4 and flies the rest of the
    // way with its final look.
    f.grow = {0.5 * d};
    f.turn = {0.5 * d};
    co_await _steps.Fly(copy, std::move(f));
}

Routine KTPurchaseCardAnimRoot::TweenToScreenCenter(AnimCopy* target, AnimCopy* source, AnimCopy* tarn,
                                                    double baseDuration, bool isLocalPlayer) {
    const double d = baseDuration * Factor(isLocalPlayer);
    const QPointF centre = _steps.Centre();
    const QPointF newScale(CRAFT_CARD_SCALE, CRAFT_CARD_SCALE);
    // Half the distance between the pair's centres. For cards at scale 1 and 100 wide, with a
    // craft scale of, say, 1.5, each grows to 150 and x is 90: the centres are 180 apart, which
    // leaves a gap of 30.
    const double x = _steps.WidthOf(*target) * CRAFT_CARD_SCALE * 0.6;
    // The Tarn copy flies to the middle itself and is not waited on. Its time is not changed by
    // Factor(), while its move follows fast mode and the pair's moves do not.
    if (tarn) {
        Flight t;
        t.to = [centre] { return std::optional<QPointF>(centre); };
        t.move = {CRAFT_CARD_ANIM_DURATION, 0, Ease::OutQuad, true};
        t.scale = newScale;
        t.grow = {CRAFT_CARD_ANIM_DURATION};
        _steps.Start(*tarn, t);
    }
    Flight s;
    s.to = [centre, x] { return std::optional<QPointF>(centre - QPointF(x, 0)); };
    s.move = {d, 0, Ease::OutQuad, false};
    s.scale = newScale;
    s.grow = {d};
    _steps.Start(*source, s);
    Flight m;
    m.to = [centre, x] { return std::optional<QPointF>(centre + QPointF(x, 0)); };
    m.move = {d, 0, Ease::OutQuad, false};
    m.scale = newScale;
    m.grow = {d};
    // The source's move has the same length and started just before, so waiting for the target's
    // move covers both.
    co_await _steps.Fly(target, std::move(m));
    Flight straighten;
    straighten.angle = 0.0;
    straighten.turn = {0.1, 0, Ease::OutQuad, false};
    // Fly() waits only for a move, so this one aims at the place where the copy already is, to
    // make the routine wait out the turn of the same length.
    straighten.to = [target] { return std::optional<QPointF>(target->Root()->WorldPosition()); };
    straighten.move = {0.1, 0, Ease::OutQuad, false};
    co_await _steps.Fly(target, std::move(straighten));
}

// Picks where a card bought by another seat is shown. With that seat's HUD open, or no button to
// go by, it is the screen's middle.
QPointF KTPurchaseCardAnimRoot::ShowPlace(const IAnimBoard& board, int seat, const AnimCopy& copy) const {
    PlayerHUD* hud = board.GetHUD(seat);
    const std::optional<AnimPlace> button = _steps.ButtonOf(board, seat)();
    if ((hud && hud->IsShown()) || !button) return _steps.Centre();
    // Under the button (above it where the layer ends first, as on a phone), the pair of shown
    // cards clear of the button and of the layer's sides.
    const double w = _steps.WidthOf(copy) * CRAFT_CARD_SCALE;
    const double h = w * 1.4;
    // Centres stand 0.6 w from the middle and each card reaches 0.5 w further, so the pair needs
    // 1.1 w a side; 1.2 leaves a little air. For w = 100 that is 120.
    const double halfPair = 1.2 * w;
    // The upper limit is raised to the lower one on a narrow layer, because std::clamp needs them
    // in order. At width 200 and halfPair 120 both limits are 130, so x is 130.
    const double x = std::clamp(button->centre.x(), halfPair + 10, std::max(halfPair + 10, width() - halfPair - 10));
    const double gap = button->size.height() / 2 + h / 2 + 12;
    const double below = button->centre.y() + gap;
    // With h = 140 and a button 40 high, gap is 20 + 70 + 12 = 102. A button at 50 gives below =
    // 152, which fits when the layer is at least 232 high. For a button at 760 in a layer of 800
    // there is no room below, so y is 658.
    const double y = below + h / 2 + 10 <= height() ? below : std::max(h / 2 + 10, button->centre.y() - gap);
    return {x, y};
}

Routine KTPurchaseCardAnimRoot::ShowBoughtCard(AnimCopy* copy, QPointF at) {
    const QPointF centre = at;
    Flight f;
    f.to = [centre] { return std::optional<QPointF>(centre); };
    f.move = {0.5, 0, Ease::OutQuad, false};
    f.scale = copy->Root()->scale() * CRAFT_CARD_SCALE;
    f.grow = {0.5};
    co_await _steps.Fly(copy, std::move(f));
    co_await _steps.Wait(_steps.Fast() ? 0 : 0.5);
}

// Plays the crafting in three steps: the Advancement comes to the left of the point and the field
// card's copy to the right, both slide to the middle while the Advancement fades, and then the
// field copy stands for both. It ends with the field copy still in use, ready for the caller's
// next flight.
Routine KTPurchaseCardAnimRoot::CraftAdvancementCard(AnimCopy* advancementCopy, AnimCopy* deckCopy, QPointF at) {
    const QPointF centre = at;
    const QPointF bigger = advancementCopy->Root()->scale() * CRAFT_CARD_SCALE;
    const double ax = _steps.WidthOf(*advancementCopy) * CRAFT_CARD_SCALE * 0.6;
    const double dx = _steps.WidthOf(*deckCopy) * CRAFT_CARD_SCALE * 0.6;
    Flight a;
    a.to = [centre, ax] { return std::optional<QPointF>(centre - QPointF(ax, 0)); };
    a.move = {CRAFT_CARD_ANIM_DURATION, 0, Ease::OutQuad, false};
    a.scale = bigger;
    a.grow = {CRAFT_CARD_ANIM_DURATION};
    _steps.Start(*advancementCopy, a);
    Flight d;
    d.to = [centre, dx] { return std::optional<QPointF>(centre + QPointF(dx, 0)); };
    d.move = {CRAFT_CARD_ANIM_DURATION, 0, Ease::OutQuad, false};
    // Both end at the same width, whatever each copy's own size at scale 1.
    const double advancementWidth = _steps.WidthOf(*advancementCopy) * CRAFT_CARD_SCALE;
    // Dividing by the scale gives the width at scale 1: 8 wide at scale 0.1 is 80. To match an
    // Advancement growing to 150 the copy needs 150 / 80 = 1.875. The lower bound avoids a
    // division by zero.
    const double deckBase = _steps.WidthOf(*deckCopy) / std::max(1e-6, deckCopy->Root()->scale().x());
    d.scale = QPointF(advancementWidth / deckBase, advancementWidth / deckBase);
    d.grow = {CRAFT_CARD_ANIM_DURATION};
    co_await _steps.Fly(deckCopy, std::move(d));
    co_await _steps.Wait(_steps.Fast() ? 0 : CRAFT_PAUSE);

    _steps.Play(KTSFXEvent::CraftAdvancement);
    advancementCopy->View<PurchaseAdvancementAnimCard>()->TweenOut(CRAFT_CARD_ANIM_DURATION);
    Flight together;
    together.move = {CRAFT_CARD_ANIM_DURATION, 0, Ease::OutQuad, false};
    // Each copy aims at the middle's x and at its own present y, so the slide is purely sideways.
    together.to = [advancementCopy, centre] {
        return std::optional<QPointF>(QPointF(centre.x(), advancementCopy->Root()->WorldPosition().y()));
    };
    _steps.Start(*advancementCopy, together);
    // Start() took its own copy of the first aim, so the same Flight can be given another.
    together.to = [deckCopy, centre] {
        return std::optional<QPointF>(QPointF(centre.x(), deckCopy->Root()->WorldPosition().y()));
    };
    co_await _steps.Fly(deckCopy, std::move(together));

    deckCopy->View<PlayerDeckCard>()->ShowSlots(0);
    advancementCopy->SetVisible(false);
    co_await _steps.Wait(CRAFT_SETTLE);
}

// Slides an Advancement from one field copy onto the other. The caller keeps its copy invisible
// until here, where it is laid over the source copy with the same position, turn and scale.
Routine KTPurchaseCardAnimRoot::MoveAdvancementCraftCard(AnimCopy* advancementCopy, AnimCopy* targetCopy,
                                                         AnimCopy* sourceCopy) {
    CardRoot* root = advancementCopy->Root();
    root->SetWorldPosition(sourceCopy->Root()->WorldPosition());
    root->SetWorldRotation(sourceCopy->Root()->WorldRotation());
    root->setScale(sourceCopy->Root()->scale());
    advancementCopy->View<PurchaseAdvancementAnimCard>()->HideUIElements();
    advancementCopy->SetVisible(true);
    // At least one frame passes with the Advancement over its source, also in fast mode, where the
    // pause is 0.
    co_await NextFrame{};
    co_await _steps.Wait(_steps.Fast() ? 0 : CRAFT_PAUSE);
    _steps.Play(KTSFXEvent::CraftAdvancement);
    Flight slide;
    slide.to = [root, targetCopy] {
        return std::optional<QPointF>(QPointF(targetCopy->Root()->WorldPosition().x(), root->WorldPosition().y()));
    };
    slide.move = {CRAFT_CARD_ANIM_DURATION, 0, Ease::OutQuad, false};
    co_await _steps.Fly(advancementCopy, std::move(slide));
    targetCopy->View<PlayerDeckCard>()->ShowSlots(0);
    advancementCopy->SetVisible(false);
    co_await _steps.Wait(CRAFT_SETTLE);
}

// --- purchase state -----------------------------------------------------------------------------

void KTPurchaseCardAnimRoot::EnterPurchaseStateTransition(int playerIdx, AdvancementRef advancementRef,
                                                          GameState& gameState, AdvancementCardUI* sourceCardUI,
                                                          const IAnimBoard& playersUI) {
    if (!_steps.Services() || !sourceCardUI || playerIdx < 0 || playerIdx >= gameState.NumPlayers()) return;
    // A purchase state left without its end (the flow went away) gives its copy back first.
    if (_lifted) {
        _liftedSource.Show();
        if (_purchaseCommonsSourceUI) _purchaseCommonsSourceUI->IsBeingAnimated = false;
        _pool.Return(_lifted);
        _lifted = nullptr;
    }
    _purchaseCommonsSourceUI = sourceCardUI;
    // A gain from another player hides this kind of copy, so it is turned on again before one is
    // taken.
    _pool.ShowKind(kAdvancement, true);
    AnimCopy* copy = TakeAdvancement(advancementRef, gameState, playerIdx);
    SetLayerShown(true);
    if (auto place = _steps.PlaceOf(playersUI, sourceCardUI)()) _steps.SetOnSourceCard(*copy, *place);
    sourceCardUI->IsBeingAnimated = true;
    // Kept in a member because the card is shown again in a later call, for instance on cancel or
    // when the state was left without its end.
    _liftedSource = HiddenWidget(sourceCardUI);
    _liftedSource.Hide();
    _steps.Play(KTSFXEvent::CardDraw);
    _lifted = copy;
    // Later hops look up their target on this board, so it has to exist for as long as the copy is
    // lifted.
    _liftedBoard = &playersUI;
    _liftedAdvancement = advancementRef.ID;
}

void KTPurchaseCardAnimRoot::PurchaseStateSelectionChanged(PlayerDeckCard* targetFieldCard) {
    if (!_lifted || !targetFieldCard || !_steps.Services()) return;
    // The last hop stops where the copy is; the next starts from there.
    _lifted->KillTweens();
    if (!_liftedBoard) return;
    // Started without waiting; the handle is kept so that leaving the state can see whether the
    // hop still runs.
    _currentPurchaseCardTween = _steps.Start(
        *_lifted, ToTarget(*_lifted, _steps.PlaceOf(*_liftedBoard, targetFieldCard), PURCHASE_CARD_SELECTED_ANIM_DURATION));
}

Routine KTPurchaseCardAnimRoot::ExitPurchaseStateTransition(double animDuration, bool purchaseCancelled) {
    AnimCopy* copy = _lifted;
    if (!copy) co_return;
    if (_currentPurchaseCardTween && _currentPurchaseCardTween->IsActive()) {
        copy->KillTweens();
        co_await NextFrame{};
    }
    _currentPurchaseCardTween.reset();
    // When the purchase goes ahead the copy stays lifted, and the purchase routine for the same
    // card takes it over from where it is.
    if (purchaseCancelled) co_await AnimatePurchaseStateCancelled(copy, animDuration);
}

Routine KTPurchaseCardAnimRoot::AnimatePurchaseStateCancelled(AnimCopy* animCard, double duration) {
    // A copy that is no longer the lifted one now belongs to another routine, or to the pool, and
    // is left alone.
    if (!animCard || animCard != _lifted) co_return;
    const QPointer<AdvancementCardUI> source = _purchaseCommonsSourceUI;
    animCard->View<PurchaseAdvancementAnimCard>()->SetCardZoomed(true, false);
    // The guarded pointer is checked before and after the flight, since the market card may go
    // while the copy is under way. Without a card there is no flight and the copy goes straight
    // back to the pool.
    if (source) {
        auto size = [this] { return _cardSize; };
        PlaceFn home = [source, size]() { return AnimSteps::RootPlace(source.data(), size()); };
        co_await _steps.Fly(animCard, ToTarget(*animCard, home, duration));
    }
    // The copy is home only now: the market card shows again under it.
    _liftedSource.Show();
    if (source) source->IsBeingAnimated = false;
    _pool.Return(animCard);
    _lifted = nullptr;
    _purchaseCommonsSourceUI = nullptr;
}

// --- purchases ----------------------------------------------------------------------------------

Routine KTPurchaseCardAnimRoot::AnimatePurchaseAdvancementRoutine(int playerIdx, AdvancementRef advancementRef,
                                                                  GameState& gameState, CardRef targetFieldCard,
                                                                  AdvancementCardUI* sourceCardUI,
                                                                  const IAnimBoard& playersUI, bool isLocalPlayer,
                                                                  double toPlayerButtonDuration,
                                                                  double toFieldDuration) {
    PlayerHUD* hud = playersUI.GetHUD(playerIdx);
    if (!_steps.Services() || !hud || playerIdx >= gameState.NumPlayers()) {
        // Nothing to fly to: this card's lifted copy still goes, and its market card shows again.
        if (_lifted && _purchaseCommonsSourceUI == sourceCardUI) {
            _liftedSource.Show();
            _pool.Return(_lifted);
            _lifted = nullptr;
        }
        co_return;
    }
    _pool.ShowKind(kDeck, false);
    AnimCopy* copy = nullptr;
    // The lifted copy is this purchase's only when it is this very card: a computer's purchase
    // made while a local player holds a card lifted gets a copy of its own.
    const bool ownsLifted = _lifted && _purchaseCommonsSourceUI == sourceCardUI && _liftedAdvancement == advancementRef.ID;
    // A fresh copy starts over the market card; a lifted one starts from where the last selection
    // left it.
    if (!ownsLifted) {
        _pool.ShowKind(kAdvancement, true);
        copy = TakeAdvancement(advancementRef, gameState, playerIdx);
        SetLayerShown(true);
        if (auto place = _steps.PlaceOf(playersUI, sourceCardUI)()) _steps.SetOnSourceCard(*copy, *place);
    } else {
        // The copy lifted by the purchase state, by its handle: never another flight's.
        copy = _lifted;
        // From here the copy belongs to this purchase alone: clearing the member keeps a later
        // cancel or a new purchase state from returning it in mid-flight.
        _lifted = nullptr;
        if (_purchaseCommonsSourceUI) _purchaseCommonsSourceUI->IsBeingAnimated = false;
        _purchaseCommonsSourceUI = nullptr;
        // Dropped without Show(), so the market card does not flash up before it is hidden again
        // below.
        _liftedSource = HiddenWidget();
    }
    HiddenWidget source(sourceCardUI);
    source.Hide();
    co_await FlyBoughtAdvancement(copy, playerIdx, advancementRef, gameState, hud->GetFieldCard(targetFieldCard),
                                  playersUI, isLocalPlayer,
                                  {toPlayerButtonDuration, toFieldDuration, toFieldDuration,
                                   CRAFT_CARD_ANIM_TRANSITION_DURATION_HUD});
}

Routine KTPurchaseCardAnimRoot::AnimatePurchaseAdvancementFromWorkshopRoutine(
    int playerIdx, AdvancementRef advancementRef, GameState& gameState, CardRef targetFieldCard,
    CardRef sourceWorkshop, const IAnimBoard& playersUI, bool isLocalPlayer) {
    PlayerHUD* hud = playersUI.GetHUD(playerIdx);
    if (!_steps.Services() || !hud || playerIdx >= gameState.NumPlayers()) co_return;
    _pool.ShowKind(kDeck, false);
    _pool.ShowKind(kAdvancement, true);
    AnimCopy* copy = TakeAdvancement(advancementRef, gameState, playerIdx);
    SetLayerShown(true);
    // Out of the workshop card, which stays in view; a workshop not drawn: out of the seat's button.
    if (auto place = _steps.PlaceOf(playersUI, hud->GetFieldCard(sourceWorkshop))()) {
        _steps.SetOnSourceCard(*copy, *place);
    } else if (auto button = _steps.ButtonOf(playersUI, playerIdx)()) {
        _steps.SetOnSourceCard(*copy, *button);
    }
    co_await FlyBoughtAdvancement(copy, playerIdx, advancementRef, gameState, hud->GetFieldCard(targetFieldCard),
                                  playersUI, isLocalPlayer,
                                  {CRAFT_CARD_ANIM_TRANSITION_DURATION_PLAYER_BUTTON, CRAFT_CARD_ANIM_DURATION,
                                   CRAFT_CARD_ANIM_TRANSITION_DURATION_HUD, CRAFT_CARD_ANIM_DURATION});
}

// Shared end of both Advancement purchases. For the local player the copy leaves from where it is;
// for others the crafting is played with a field copy, or in fast mode the Advancement is shown
// alone. After that the HUD's state picks the goal: the seat's button, the field card, or the
// field button.
Routine KTPurchaseCardAnimRoot::FlyBoughtAdvancement(AnimCopy* copy, int playerIdx, AdvancementRef advancementRef,
                                                     GameState& gameState, DeckCardUI* targetWidget,
                                                     const IAnimBoard& playersUI, bool isLocalPlayer,
                                                     PurchaseDurations durations) {
    PlayerHUD* hud = playersUI.GetHUD(playerIdx);
    const QPointer<KTPurchaseCardAnimRoot> self(this);
    const QPointer<PlayerHUD> hudAlive(hud);
    HiddenWidget target(targetWidget);
    if (gameState.GetAdvancementIndex().Contains(advancementRef.ID))
        _steps.PlayGroup(gameState.GetAdvancementIndex().Get(advancementRef.ID).Data().SleeveSFX);

    AnimCopy* deckCopy = nullptr;
    if (isLocalPlayer) {
        _steps.Play(KTSFXEvent::CraftAdvancement);
    } else if (!_steps.Fast()) {
        _pool.ShowKind(kDeck, true);
        deckCopy = TakeTargetCopy(targetWidget, playerIdx, gameState);
        const PlaceFn place = _steps.PlaceOf(playersUI, targetWidget);
        if (hud->IsShown() && hud->FieldShown() && Drawn(place)) {
            // Must come before SetOnSourceCard(), which divides by this size: a widget 80 wide
            // with base size 80 gets scale 1.
            deckCopy->SetBaseSize(place()->size);
            _steps.SetOnSourceCard(*deckCopy, *place());
        } else {
            PlaceAtButton(*deckCopy, playersUI, playerIdx, *copy);
        }
        target.Hide();
        co_await CraftAdvancementCard(copy, deckCopy, ShowPlace(playersUI, playerIdx, *copy));
    } else {
        co_await ShowBoughtCard(copy, ShowPlace(playersUI, playerIdx, *copy));
        _steps.Play(KTSFXEvent::CraftAdvancement);
    }
    if (!self) co_return;

    // The flier is the field card's copy after a crafting, else the Advancement, fading as it goes.
    AnimCopy* flier = deckCopy ? deckCopy : copy;
    auto* advCard = copy->View<PurchaseAdvancementAnimCard>();
    // The HUD is looked at again now, because it may have been switched or closed during the show.
    // If it has gone there is no flight, only the clean-up below.
    if (!hudAlive) {
    } else if (!hud->IsShown()) {
        // After a crafting the Advancement is already invisible, so it needs fading only when it
        // flies itself.
        if (!deckCopy) advCard->TweenOut(CRAFT_CARD_ANIM_TRANSITION_DURATION_PLAYER_BUTTON);
        co_await TweenToPlayerButton(flier, playerIdx, playersUI, durations.toPlayerButton, isLocalPlayer);
    } else if (hud->FieldShown()) {
        if (!deckCopy) advCard->TweenOut(durations.fadeOntoField);
        co_await TweenToTargetCard(flier, _steps.PlaceOf(playersUI, targetWidget), durations.toField, isLocalPlayer);
    } else {
        if (!deckCopy) advCard->TweenOut(CRAFT_CARD_ANIM_TRANSITION_DURATION_HUD);
        co_await TweenToHUDButton(flier, _steps.PlaceOf(playersUI, hud->FieldButton()), durations.toFieldButton,
                                  isLocalPlayer);
    }
    if (!self) co_return;
    // Does nothing unless the crafting hid the card. It comes in the same step as the return of
    // the copies, so the card takes their place without an empty frame.
    target.Show();
    _pool.Return(copy);
    if (deckCopy) _pool.Return(deckCopy);
}

Routine KTPurchaseCardAnimRoot::AnimatePurchaseTarnRoutine(int playerIdx, TarnCardRef tarnRef, GameState& gameState,
                                                           AnimPlace source, const IAnimBoard& playersUI,
                                                           bool isLocalPlayer, bool fromDeck) {
    PlayerHUD* hud = playersUI.GetHUD(playerIdx);
    if (!_steps.Services() || !hud || playerIdx >= gameState.NumPlayers()) co_return;
    const QPointer<KTPurchaseCardAnimRoot> self(this);
    const QPointer<PlayerHUD> hudAlive(hud);
    _pool.ShowKind(kTarn, true);
    AnimCopy* copy = TakeTarn(kTarn, tarnRef, gameState, playerIdx);
    TarnCardUI* targetWidget = hud->GetTarnCard(tarnRef);
    SetLayerShown(true);
    _steps.SetOnSourceCard(*copy, source);
    _steps.Play(KTSFXEvent::CardZoom);
    HiddenWidget target(targetWidget);
    target.Hide();
    // Another player's card is first shown near the seat's button or in the middle. The local
    // player's goes straight to its goal, unless it came from the deck: then it waits a moment and
    // is shown in the middle.
    if (!isLocalPlayer) {
        co_await ShowBoughtCard(copy, ShowPlace(playersUI, playerIdx, *copy));
    } else if (fromDeck) {
        co_await _steps.Wait(0.3);
        co_await ShowBoughtCard(copy, _steps.Centre());
    }
    if (!self) co_return;
    // Null when the index does not know the card; its sound and the points added to the button are
    // then skipped.
    const TarnCard* card =
        gameState.GetTarnCardIndex().Contains(tarnRef.ID) ? &gameState.GetTarnCardIndex().Get(tarnRef.ID) : nullptr;
    if (card) _steps.PlayGroup(card->Data().PurchaseSFX);
    SwitchPlayerButton* button = playersUI.GetPlayerButton(playerIdx);
    const QPointer<SwitchPlayerButton> buttonAlive(button);
    if (!hudAlive) {
    } else if (hud->IsShown() && hud->TarnsShown()) {
        co_await TweenToTargetCard(copy, _steps.PlaceOf(playersUI, targetWidget), CRAFT_CARD_ANIM_TRANSITION_DURATION_FIELD,
                                   isLocalPlayer);
        if (!self) co_return;
        if (auto* tarnWidget = qobject_cast<PlayerTarnCard*>(targetWidget)) {
            tarnWidget->PlayAddToPlayerAreaVFX();
            if (buttonAlive) tarnWidget->PlayGainFinalVPVFX(button, playerIdx, gameState);
        }
    } else {
        if (hud->IsShown()) {
            co_await TweenToHUDButton(copy, _steps.PlaceOf(playersUI, hud->TarnsButton()),
                                      CRAFT_CARD_ANIM_TRANSITION_DURATION_FIELD, isLocalPlayer);
        } else {
            co_await TweenToPlayerButton(copy, playerIdx, playersUI, CRAFT_CARD_ANIM_TRANSITION_DURATION_PLAYER_BUTTON,
                                         isLocalPlayer);
        }
        if (!self) co_return;
        // With no Tarn widget in view to play the effect from, the points go to the button
        // directly.
        if (buttonAlive && card) buttonAlive->AddFinalVPFromCard(ePCard::TarnCard, tarnRef.ID, card->Data().NetFinalVP());
    }
    if (!self) co_return;
    target.Show();
    _pool.Return(copy);
}

Routine KTPurchaseCardAnimRoot::AnimateMoveAdvancementRoutine(int playerIdx, AdvancementRef advancementRef,
                                                              GameState& gameState, CardRef targetFieldCard,
                                                              CardRef sourceFieldCard,
                                                              std::optional<TarnCardRef> activatedTarnCard,
                                                              const IAnimBoard& playersUI, bool isLocalPlayer) {
    PlayerHUD* hud = playersUI.GetHUD(playerIdx);
    if (!_steps.Services() || !hud || playerIdx >= gameState.NumPlayers()) co_return;
    const QPointer<KTPurchaseCardAnimRoot> self(this);
    const QPointer<PlayerHUD> hudAlive(hud);
    _pool.ShowKind(kDeck, false);
    _pool.ShowKind(kAdvancement, true);
    AnimCopy* copy = TakeAdvancement(advancementRef, gameState, playerIdx);
    copy->SetVisible(false);
    DeckCardUI* targetWidget = hud->GetFieldCard(targetFieldCard);
    DeckCardUI* sourceWidget = hud->GetFieldCard(sourceFieldCard);
    _pool.ShowKind(kDeck, true);
    AnimCopy* targetCopy = TakeTargetCopy(targetWidget, playerIdx, gameState);
    // The first copy is already marked in use, so the pool hands out a different one here.
    AnimCopy* sourceCopy = TakeTargetCopy(sourceWidget, playerIdx, gameState);
    // The source card no longer holds the Advancement in the model: its copy gets it back.
    if (sourceWidget) {
        auto* s = sourceCopy->View<PlayerDeckCard>();
        s->AddAdvancement(advancementRef, false);
        s->ShowSlots(0);
    }
    const bool fieldOnScreen = hud->IsShown() && hud->FieldShown();
    const PlaceFn targetPlace = _steps.PlaceOf(playersUI, targetWidget);
    const PlaceFn sourcePlace = _steps.PlaceOf(playersUI, sourceWidget);
    SetLayerShown(true);
    // Both cards must be drawn; if one is missing, both copies start together from the seat's
    // button.
    if (fieldOnScreen && Drawn(targetPlace) && Drawn(sourcePlace)) {
        targetCopy->SetBaseSize(targetPlace()->size);
        sourceCopy->SetBaseSize(sourcePlace()->size);
        _steps.SetOnSourceCard(*targetCopy, *targetPlace());
        _steps.SetOnSourceCard(*sourceCopy, *sourcePlace());
    } else {
        PlaceAtButton(*targetCopy, playersUI, playerIdx, *copy);
        sourceCopy->Root()->SetWorldPosition(targetCopy->Root()->WorldPosition());
        sourceCopy->Root()->SetWorldRotation(targetCopy->Root()->WorldRotation());
        sourceCopy->Root()->setScale(targetCopy->Root()->scale());
    }
    AnimCopy* tarnCopy = nullptr;
    TarnCardUI* sourceTarnWidget = nullptr;
    HiddenWidget tarnHidden;
    if (!isLocalPlayer && activatedTarnCard) {
        tarnCopy = TakeTarn(kActiveTarn, *activatedTarnCard, gameState, playerIdx);
        sourceTarnWidget = hud->GetTarnCard(*activatedTarnCard);
        const PlaceFn tarnPlace = _steps.PlaceOf(playersUI, sourceTarnWidget);
        if (hud->IsShown() && hud->TarnsShown() && Drawn(tarnPlace)) {
            _steps.SetOnSourceCard(*tarnCopy, *tarnPlace());
            CardRoot* r = tarnCopy->Root();
            // The place may have other proportions than the card. Using the x scale for both axes
            // keeps the card's shape: 0.5 by 0.6 becomes 0.5 by 0.5.
            r->setScale({r->scale().x(), r->scale().x()});
        } else {
            PlaceAtButton(*tarnCopy, playersUI, playerIdx, *copy);
        }
        tarnHidden = HiddenWidget(sourceTarnWidget);
        tarnHidden.Hide();
    }
    HiddenWidget targetHidden(targetWidget), sourceHidden(sourceWidget);
    targetHidden.Hide();
    sourceHidden.Hide();

    co_await TweenToScreenCenter(targetCopy, sourceCopy, tarnCopy, CRAFT_CARD_ANIM_DURATION, isLocalPlayer);
    if (!self) co_return;
    co_await MoveAdvancementCraftCard(copy, targetCopy, sourceCopy);
    if (!self) co_return;

    // Back: the copies fly together, started in the same frame; the target's flight is waited on.
    if (!hudAlive) {
    } else if (hud->IsShown() && hud->FieldShown()) {
        if (tarnCopy)
            _steps.Start(*tarnCopy, ToTarget(*tarnCopy, _steps.PlaceOf(playersUI, hud->TarnsButton()),
                                             CRAFT_CARD_ANIM_TRANSITION_DURATION_HUD * Factor(isLocalPlayer)));
        _steps.Start(*sourceCopy,
                     ToTarget(*sourceCopy, sourcePlace, CRAFT_CARD_ANIM_TRANSITION_DURATION_FIELD * Factor(isLocalPlayer)));
        co_await TweenToTargetCard(targetCopy, targetPlace, CRAFT_CARD_ANIM_TRANSITION_DURATION_FIELD, isLocalPlayer);
    } else if (hud->IsShown()) {
        const PlaceFn fieldButton = _steps.PlaceOf(playersUI, hud->FieldButton());
        if (tarnCopy && hud->TarnsShown())
            _steps.Start(*tarnCopy, ToTarget(*tarnCopy, _steps.PlaceOf(playersUI, sourceTarnWidget),
                                             CRAFT_CARD_ANIM_TRANSITION_DURATION_FIELD * Factor(isLocalPlayer)));
        // Built by hand with the values of TweenToHUDButton(), because that routine would have to
        // be awaited and this flight must run beside the target's.
        Flight toButton = ToTarget(*sourceCopy, fieldButton, CRAFT_CARD_ANIM_TRANSITION_DURATION_HUD * Factor(isLocalPlayer));
        toButton.scale = QPointF(0, 0);
        toButton.angle.reset();
        _steps.Start(*sourceCopy, toButton);
        co_await TweenToHUDButton(targetCopy, fieldButton, CRAFT_CARD_ANIM_TRANSITION_DURATION_HUD, isLocalPlayer);
    } else {
        const double d = CRAFT_CARD_ANIM_TRANSITION_DURATION_PLAYER_BUTTON * Factor(isLocalPlayer);
        // The values of TweenToPlayerButton(): with d = 1 the shrinking starts at 0.7 and lasts
        // 0.3. Start() copies the aim, so the Tarn and source copies can share the Flight.
        Flight toButton = ToTarget(*sourceCopy, _steps.ButtonOf(playersUI, playerIdx), d);
        toButton.scale = QPointF(0.1, 0.1);
        toButton.grow = {0.3 * d, 0.7 * d};
        toButton.angle.reset();
        if (tarnCopy) _steps.Start(*tarnCopy, toButton);
        _steps.Start(*sourceCopy, toButton);
        co_await TweenToPlayerButton(targetCopy, playerIdx, playersUI, CRAFT_CARD_ANIM_TRANSITION_DURATION_PLAYER_BUTTON,
                                     isLocalPlayer);
    }
    if (!self) co_return;
    // Widgets come back only at the very end; a Show() on one that was never hidden, as without a
    // Tarn card, does nothing.
    sourceHidden.Show();
    targetHidden.Show();
    tarnHidden.Show();
    _pool.Return(copy);
    _pool.Return(targetCopy);
    _pool.Return(sourceCopy);
    if (tarnCopy) {
        tarnCopy->View<PurchaseTarnAnimCard>()->FreeResources();
        _pool.Return(tarnCopy);
    }
}

Routine KTPurchaseCardAnimRoot::AnimateGainCardFromOtherPlayerRoutine(int playerIdx, GameState& gameState,
                                                                      CardRef targetCard, int sourcePlayerId,
                                                                      const IAnimBoard& playersUI,
                                                                      bool isLocalPlayer) {
    PlayerHUD* hud = playersUI.GetHUD(playerIdx);
    if (!_steps.Services() || !hud) co_return;
    const QPointer<KTPurchaseCardAnimRoot> self(this);
    _pool.ShowKind(kDeck, true);
    _pool.ShowKind(kAdvancement, false);
    _pool.ShowKind(kTarn, false);
    // Made as in TakeTargetCopy(), but the view is filled from the card reference, because the HUD
    // has no widget for the gained card yet.
    AnimCopy* copy = _pool.Take(kDeck, [&] {
        auto* card = new PlayerDeckCard(_steps.Services()->cards, _steps.Services()->field, nullptr);
        auto* c = new AnimCopy(kDeck, card, new CardRoot(nullptr), this);
        card->setParent(c);
        c->Root()->setParent(c);
        return c;
    });
    InitLikeField(*copy->View<PlayerDeckCard>(), targetCard, playerIdx, gameState);
    emit copiesChanged();
    auto added = std::make_shared<AddedCard>();
    const QPointer<PlayerHUD> hudAlive(hud);
    // The HUD may call back long after this line, so the callback holds the shared state and a
    // guarded HUD pointer, and nothing of this routine.
    hud->AddDuplicateCardFromAnotherField(targetCard, [added, hudAlive](DeckCardUI* w) {
        added->widget = w;
        added->done = true;
        // Handed over after the flight gave up on it (a headless run): it shows at once.
        if (added->finished) ShowNewFieldCard(hudAlive, w);
    });
    // Nothing scrolls in a headless run: the card shows without its flight.
    if (!RunningHeadless()) {
        AddedWait wait{added, hudAlive};
        co_await wait;
    }
    if (!self) co_return;
    // Set after the wait: from now on a late hand-over shows the card itself, since no flight will
    // do it.
    added->finished = true;
    SetLayerShown(true);
    if (DeckCardUI* fieldWidget = added->widget.data()) {
        // With the widget's own size as base, scale 1 covers it exactly, so the copy grows from 0
        // to 1.
        if (auto place = _steps.PlaceOf(playersUI, fieldWidget)()) copy->SetBaseSize(place->size);
        co_await TweenFromPlayerButton(copy, sourcePlayerId, playersUI, _steps.PlaceOf(playersUI, fieldWidget),
                                       CRAFT_CARD_ANIM_TRANSITION_DURATION_PLAYER_BUTTON, isLocalPlayer);
        if (!self) co_return;
    }
    // The new field card shows only now that the copy has landed on it.
    ShowNewFieldCard(hudAlive, added->widget.data());
    _pool.Return(copy);
    SetLayerShown(false);
}

}  // namespace kt
