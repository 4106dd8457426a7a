/*
 * Turns pointer events on market cards into taps, lifts and row scrolling, and shows whether a
 * card can be bought. MarketGesture holds the drag state and tweens that both card classes use; at
 * the start of a drag the card either lifts or hands the gesture to the row's scroll view, and
 * delegatingDrag keeps a passed drag there until its end. SetAffordable sets the interactable flag
 * that this choice reads. Taps, lifts and drops are reported through the MarketSlots delegates,
 * and OnCancelPurchase brings a card home. CardRoot stores the transform that the tweens write.
 */
#include "ui/cards/market/market_cards.h"

#include <QtMath>
#include <cmath>
#include <limits>

#include "rules/advancement.h"
#include "rules/tarn_card.h"

namespace kt {

namespace {
constexpr double kMarketFade = 0.2;
constexpr double kLift = 0.15;
constexpr double kReturn = 0.2;
// Squared pixels a tap may move: 10 px.
constexpr double kTapSlop2 = 100;
constexpr double kPickUpDegrees = 40;

void SeedClanGlow(GlowImage& glow, const CardViewServices& services, int seed, int clan) {
    const KTPlayerSpriteData& c = services.Clans().GetPlayerSpriteData(clan);
    glow.Init(seed, c.GlowBaseColour, c.GlowMiddleColour, c.GlowOuterColour, 0);
}

// Fades a plain double property of a view, replacing the fade that ran on it.
void FadeProperty(TweenRunner& tweens, TweenPtr& slot, QObject* view, const char* name, double to) {
    if (slot) slot->Kill();
    slot = tweens.Property(view, name, to, kMarketFade);
}
}  // namespace

// --- CardRoot ----------------------------------------------------------------------------------

void CardRoot::SetWorldPosition(QPointF world) {
    // Undoes the parent's transform: a world x of 300 with a parent origin of 100 and a parent
    // scale of 2 gives a local x of 100. A parent scale of 0 cannot be undone, so the card goes to
    // the parent's origin.
    setPosition(ParentScale == 0 ? QPointF() : (world - ParentOrigin) / ParentScale);
}
void CardRoot::SetSorting(const char* layer, bool overrideSorting) {
    _layer = layer;
    _override = overrideSorting;
    emit changed();
}
void CardRoot::setPosition(QPointF p) {
    _position = p;
    emit changed();
}
void CardRoot::setScale(QPointF s) {
    _scale = s;
    emit changed();
}
void CardRoot::setRotation(QVector3D r) {
    _rotation = r;
    emit changed();
}
void CardRoot::setOpacity(double o) {
    _opacity = o;
    emit changed();
}
void CardRoot::setActive(bool a) {
    // Unlike the other setters, this one signals only a real change.
    if (_active == a) return;
    _active = a;
    emit changed();
}

// --- MarketGesture -----------------------------------------------------------------------------

MarketGesture::~MarketGesture() {
    // The ticker and the wait of a transition capture this, and completion callbacks can capture
    // the card, so the tweens must not run on after the gesture is gone.
    for (TweenPtr* t : {&_transition, &_scaleTween, &_moveTween})
        if (*t) (*t)->Kill();
}

bool MarketGesture::IsTap(QPointF at) const {
    const QPointF d = at - dragStartPos;
    // Compares squares and so needs no root: a move of (6, 8) gives 100 and is still a tap, (7, 8)
    // gives 113 and is not.
    return QPointF::dotProduct(d, d) <= kTapSlop2;
}

bool MarketGesture::IsSteep(QPointF at) const {
    const QPointF d = dragStartPos - at;
    // A pointer that has not moved has no direction to judge.
    if (d.isNull()) return false;
    // Unsigned angle to the rightward direction, 0..180. A hair of tolerance: a drag drawn at
    // exactly 40° must not fail on the last bit of the arithmetic.
    const double angle = qRadiansToDegrees(std::atan2(std::abs(d.y()), d.x()));
    constexpr double eps = 1e-6;
    // Accepts 40 to 140 degrees, so leftward and rightward drags are judged alike, as are up and
    // down. A move of (10, 10) has an angle of 135, which is 45 from the horizontal, and passes;
    // (10, 5) is about 27 from it and fails.
    return angle >= kPickUpDegrees - eps && 180 - angle >= kPickUpDegrees - eps;
}

void MarketGesture::StopTransition() {
    if (_transition) _transition->Kill();
    _transition.reset();
}

bool MarketGesture::TransitionRunning() const { return _transition && _transition->IsActive(); }

void MarketGesture::PointerDown(const MarketPointerEvent& e) {
    // A second press during a drag must not move dragStartPos, from which IsTap and IsSteep
    // measure.
    if (dragging) return;
    dragStartPos = e.localPos;
    if (_phoneScroll) _phoneScroll->OnPointerDown(e);
}

void MarketGesture::Hover(bool zoomed) {
    // Lifting a card stops its transition, and a hover during the drag must not start a new one.
    if (!dragging) TransitionVisualsZoomed(zoomed);
}

void MarketGesture::PassBegin(const MarketPointerEvent& e) {
    if (_scroll) _scroll->OnBeginDrag(e);
    // Set even without a scroll view: the cards test this flag before they lift, and it routes the
    // later moves and the end of the drag to PassDrag and PassEnd.
    delegatingDrag = true;
}
void MarketGesture::PassDrag(const MarketPointerEvent& e) {
    if (_scroll) _scroll->OnDrag(e);
    // A drag that began while the card was in flight gets here without a PassBegin; setting the
    // flag sends its end to PassEnd too.
    delegatingDrag = true;
}
void MarketGesture::PassEnd(const MarketPointerEvent& e) {
    if (_scroll) _scroll->OnEndDrag(e);
    delegatingDrag = false;
}

void MarketGesture::TransitionVisualsZoomed(bool showZoomed) {
    // Quick hovers in and out replace each other, so just the last request reaches the art.
    StopTransition();
    MarketScroll* scroll = _scroll;
    auto apply = [this](bool on, bool instant) {
        if (CardVisuals* art = _art())
            art->SetState(on ? CardVisuals::CardVisualState::Zoomed : CardVisuals::CardVisualState::Large, instant,
                          instant);
    };
    // Frame by frame while the row scrolls, then the short wait, then the art.
    auto ticker = _tweens->To([] { return TweenValue(0.0); }, [](const TweenValue&) {}, 1.0, 1.0);
    // How long the row will scroll is unknown, so the ticker has no end of its own; its update
    // callback kills it.
    ticker->SetLoops(-1);
    // The ticker owns the callback below, and a strong pointer in it would be a cycle that keeps
    // the ticker alive.
    std::weak_ptr<Tween> weakTicker = ticker;
    ticker->OnUpdate([this, showZoomed, scroll, apply, weakTicker] {
        // The lock also keeps the ticker alive until the callback returns, although _transition
        // lets go of it further down.
        auto self = weakTicker.lock();
        if (!self) return;
        if (scroll && scroll->IsScrolling()) {
            // During scrolling a request for the large look is met at once and ends the
            // transition, while a request for the zoomed look waits until the row stands still.
            if (!showZoomed) {
                apply(false, true);
                self->Kill();
                if (_transition == self) _transition.reset();
            }
            return;
        }
        self->Kill();
        auto wait = _tweens->NewSequence();
        // Zooming waits 0.05 s after the row is still, going back to large 0.2 s.
        wait->AppendInterval(showZoomed ? 0.05 : 0.2);
        wait->AppendCallback([this, showZoomed, apply] {
            apply(showZoomed, false);
            _transition.reset();
        });
        // The wait takes the ticker's place, so StopTransition can cancel either stage.
        _transition = wait;
    });
    _transition = ticker;
}

void MarketGesture::TweenScale(QPointF to, double seconds, std::function<void()> done) {
    if (_scaleTween) _scaleTween->Kill();
    _scaleTween = _tweens->Property(_root, "scale", to, seconds);
    _scaleTween->SetEase(Ease::OutSine);
    if (done) _scaleTween->OnComplete(std::move(done));
}

void MarketGesture::TweenPosition(QPointF to, double seconds, std::function<void()> done) {
    if (_moveTween) _moveTween->Kill();
    _moveTween = _tweens->Property(_root, "position", to, seconds);
    _moveTween->SetEase(Ease::OutSine);
    if (done) _moveTween->OnComplete(std::move(done));
}

// --- CommonsAdvancementCard --------------------------------------------------------------------

CommonsAdvancementCard::CommonsAdvancementCard(const CardViewServices& services, MarketSlots& marketSlots,
                                               MarketScroll* scroll, QObject* parent, MarketScroll* phoneScroll)
    : AdvancementCardUI(services, false, parent),
      _services(&services),
      _slots(&marketSlots),
      _root(new CardRoot(this)),
      _glow(new GlowImage(services.tweens, this)),
      _manaCostGlow(new GlowImage(services.tweens, this)),
      _tabGlow(new GlowImage(services.tweens, this)),
      _g(*services.tweens, *_root, scroll, phoneScroll, [this] { return Visuals(); }) {}

void CommonsAdvancementCard::SeedGlow(int clan) {
    // The cost's glow too: unseeded, its rings had no colour and drew dark over the art.
    if (const kt::Advancement* adv = Advancement()) {
        SeedClanGlow(*_glow, *_services, adv->ID, clan);
        SeedClanGlow(*_manaCostGlow, *_services, adv->ID, clan);
    }
    // SetAffordable compares with this value and seeds the glows again only when the local clan
    // differs.
    _lastClanId = clan;
}

void CommonsAdvancementCard::Init(kt::AdvancementRef advancement, GameState& gameState, Player& player) {
    AdvancementCardUI::Init(advancement, gameState, player);
    if (CardVisuals* art = Visuals()) art->SetState(CardVisuals::CardVisualState::Large, true, true);
    ResetSorting();
    const int clan = player.Config ? player.Config->ClanIdx : 0;
    SeedGlow(clan);
    _tabGlow->setShown(true);
    if (const kt::Advancement* adv = Advancement()) SeedClanGlow(*_tabGlow, *_services, adv->ID, clan);
    _tabGlow->FadeTo(0, 0);
}

// RestoreMarketCard passes what the local seat can buy as affordable and what the viewed seat can
// buy as tint. If only the viewed seat can pay, the glows go dark, the sleeve of the viewed clan
// fades in and the card cannot be lifted. An affordable card lights its own glow in Harvest and
// its cost's glow in other phases.
void CommonsAdvancementCard::SetAffordable(bool affordable, bool tint, bool isHarvestPhase, int localClanId,
                                           int viewingClanId, bool isLocalPlayerSpectator) {
    if (localClanId != _lastClanId) SeedGlow(localClanId);
    const double lit = affordable ? 1 : 0;
    if (isHarvestPhase) {
        _glow->FadeTo(lit, kMarketFade);
        _manaCostGlow->FadeTo(0, kMarketFade);
    } else {
        _glow->FadeTo(0, kMarketFade);
        _manaCostGlow->FadeTo(lit, kMarketFade);
        if (const kt::Advancement* adv = Advancement()) _manaCostGlow->Init(adv->ID);
    }
    TweenRunner& tweens = *_services->tweens;
    // The sleeve is not touched when the tint goes away, so the old one stays visible while it
    // fades out.
    if (tint) {
        _sleeveImage = _services->Clans().GetPlayerSpriteData(viewingClanId).CardSleeveSprite;
        emit marketChanged();
    }
    FadeProperty(tweens, _backFade, this, "cardBackOpacity", tint ? 0 : 1);
    FadeProperty(tweens, _sleeveFade, this, "sleeveOpacity", tint ? 1 : 0);
    // A spectator still sees the glow but cannot lift the card.
    _g.interactable = affordable && isHarvestPhase && !isLocalPlayerSpectator;
}

void CommonsAdvancementCard::ResetSorting() {
    _root->SetSorting(KTLayers::DEFAULT, false);
    // True whatever the card costs; RestoreMarketCard calls SetAffordable after this to set the
    // flag for the seats as they are now.
    _g.interactable = true;
}

void CommonsAdvancementCard::OnCancelPurchase() {
    _g.TweenScale({1, 1}, kReturn);
    // The sorting is reset on arrival, so the card keeps its drag sorting on the way back.
    _g.TweenPosition({0, 0}, kReturn, [this] { ResetSorting(); });
    if (_g.dragging) {
        // With the drag ended here, later OnDrag calls no longer move the card.
        _g.dragging = false;
        SetCardZoomed(true, false);
    }
}

void CommonsAdvancementCard::OnSubmit() {
    if (!_g.dragging) _slots->DelegateSelectCommonsAdvancement.Invoke(this, _g.interactable);
}

void CommonsAdvancementCard::OnPointerClick(const MarketPointerEvent& e) {
    if (_g.dragging || IsBeingAnimated || !_g.IsTap(e.localPos)) return;
    // In the purchase state a tap goes to the same handler as a finished drag, with the tap's
    // event in place of the drop's. Otherwise it selects the card with false, where OnSubmit
    // passes the interactable flag.
    if (InPurchaseState)
        _slots->DelegateAdvancementDragEnd.Invoke(this, e);
    else
        _slots->DelegateSelectCommonsAdvancement.Invoke(this, false);
}

void CommonsAdvancementCard::OnBeginDrag(const MarketPointerEvent& e) {
    // A card in flight neither lifts nor scrolls: the scroll view, never having seen a begin,
    // ignores the rest of the gesture.
    if (_g.dragging || IsBeingAnimated) return;
    if (_g.interactable && !_g.delegatingDrag && _g.Lifts(e.localPos)) {
        _g.dragging = true;
        _navigation = false;
        _g.StopTransition();
        SetCardZoomed(false, false);
        // Kept for OnEndDrag, which brings the card back to this size.
        _g.cardCurrentScale = _root->scale();
        const QPointF world = _root->WorldScale();
        // At first a factor, not a scale. If DragWorldScale were 1, a world scale of 0.5 would
        // give a factor of 2, and a local scale of 0.8 would become 1.6 below. A card already
        // larger than DragWorldScale gets 1 and keeps its size, and so does one with a world scale
        // near zero, by which nothing can be divided.
        QPointF target(1, 1);
        // Never smaller than it lay in the row: a lifted card the player cannot read is lost.
        if (QPointF::dotProduct(world, world) > std::numeric_limits<float>::epsilon() && world.x() != 0 &&
            world.y() != 0)
            target = QPointF(std::max(DragWorldScale, world.x()) / world.x(), std::max(DragWorldScale, world.y()) / world.y());
        // The target is a local scale reached from the current one: scale relative to the parent.
        target = QPointF(target.x() * _root->scale().x(), target.y() * _root->scale().y());
        _g.TweenScale(target, kLift);
        OverrideSorting();
        _slots->DelegateAdvancementDragStart.Invoke(Advancement());
        return;
    }
    // A card that may not be lifted but is pulled as if it could be reports the refusal, and the
    // same drag then still goes to the row.
    if (!_g.interactable && !_g.delegatingDrag && _g.Lifts(e.localPos))
        _slots->DelegateAdvancementLiftRefused.Invoke(Advancement());
    _g.PassBegin(e);
}

void CommonsAdvancementCard::OnDrag(const MarketPointerEvent& e) {
    if (IsBeingAnimated || !_g.interactable || _g.delegatingDrag) {
        _g.PassDrag(e);
        return;
    }
    // The root goes to the pointer itself; the point where the card was grabbed is not kept.
    if (_g.dragging) _root->SetWorldPosition(e.localPos);
}

void CommonsAdvancementCard::OnEndDrag(const MarketPointerEvent& e) {
    if (!_g.interactable || _g.delegatingDrag) {
        _g.PassEnd(e);
        return;
    }
    if (!_g.dragging) return;
    // Turned off before the handler runs: the card cannot be lifted again until ResetSorting or
    // SetAffordable turns it back on.
    _g.interactable = false;
    // Cleared before the handler as well, so an OnCancelPurchase called from it skips its own end
    // of the drag.
    _g.dragging = false;
    SetCardZoomed(true, false);
    _navigation = true;
    _slots->DelegateAdvancementDragEnd.Invoke(this, e);
    // Unless the handler already sent the card home (a cancel), it shrinks back where it lies.
    _g.TweenScale(_g.cardCurrentScale, kReturn);
}

// --- CommonsTarnCard ---------------------------------------------------------------------------

CommonsTarnCard::CommonsTarnCard(const CardViewServices& services, MarketSlots& marketSlots, MarketScroll* scroll,
                                 QObject* parent, MarketScroll* phoneScroll)
    : TarnCardUI(services, parent),
      _services(&services),
      _slots(&marketSlots),
      _root(new CardRoot(this)),
      _glow(new GlowImage(services.tweens, this)),
      _g(*services.tweens, *_root, scroll, phoneScroll, [this] { return Visuals(); }) {}

void CommonsTarnCard::Init(kt::TarnCardRef tarnCard, GameState& gameState, int clanIdx) {
    TarnCardUI::Init(tarnCard, gameState, clanIdx);
    if (CardVisuals* art = Visuals()) art->SetState(CardVisuals::CardVisualState::Large, false, true);
    _root->setActive(true);
    _glow->FadeTo(0, 0);
    _lastClanId = clanIdx;
    if (const TarnCard* t = Tarn()) SeedClanGlow(*_glow, *_services, t->ID, clanIdx);
    // The size a lifted card is brought to in OnBeginDrag, taken from the world scale at this
    // moment.
    _cardDefaultScale = _root->WorldScale();
    ResetSorting();
}

void CommonsTarnCard::SetExpandedScale(double scaleModifier) {
    // Zero cannot be divided by, so it leaves the stored size as it was.
    if (scaleModifier == 0) return;
    // Takes the row's enlargement out again: a world scale of 1.5 under a modifier of 1.5 stores
    // 1.
    _cardDefaultScale = _root->WorldScale() / scaleModifier;
}

void CommonsTarnCard::SetAffordable(bool isPurchasable, bool tinted, bool isHarvestPhase, int localClanId,
                                    int viewingClanId, bool isLocalSpectator) {
    if (localClanId != _lastClanId) {
        if (const TarnCard* t = Tarn()) SeedClanGlow(*_glow, *_services, t->ID, localClanId);
        _lastClanId = localClanId;
    }
    // Outside Harvest the card has no glow at all, even when it can be paid for; the frame's tint
    // alone tells what the viewed seat can buy.
    _glow->FadeTo(isPurchasable && isHarvestPhase ? 1 : 0, kMarketFade);
    if (tinted) {
        const KTPlayerSpriteData& c = _services->Clans().GetPlayerSpriteData(viewingClanId);
        // A level other than 1 takes the level 2 frame.
        _purchasableFrame = level() == 1 ? c.TarnFrameLevel1Sprite : c.TarnFrameLevel2Sprite;
        emit marketChanged();
    }
    TweenRunner& tweens = *_services->tweens;
    FadeProperty(tweens, _frameFade, this, "frameOpacity", tinted ? 0 : 1);
    FadeProperty(tweens, _purchasableFade, this, "purchasableOpacity", tinted ? 1 : 0);
    _g.interactable = isPurchasable && isHarvestPhase && !isLocalSpectator;
}

void CommonsTarnCard::ResetSorting() {
    _root->SetSorting(KTLayers::DEFAULT, false);
    _g.interactable = true;
}

void CommonsTarnCard::OnCancelPurchase() {
    // Moves the card without scaling it: after a drop, OnEndDrag starts the tween back to the old
    // size once its handler has returned.
    _g.TweenPosition({0, 0}, kReturn, [this] { ResetSorting(); });
}

void CommonsTarnCard::OnSubmit() {
    if (!_g.dragging) _slots->DelegateViewTarnCard.Invoke(this, false);
}

void CommonsTarnCard::OnPointerClick(const MarketPointerEvent& e) {
    if (_g.dragging || !_g.IsTap(e.localPos)) return;
    _slots->DelegateViewTarnCard.Invoke(this, false);
}

void CommonsTarnCard::OnBeginDrag(const MarketPointerEvent& e) {
    if (_g.dragging) return;
    if (_g.interactable && !_g.delegatingDrag && _g.Lifts(e.localPos)) {
        _g.dragging = true;
        _slots->DelegateTarnDragStart.Invoke(Tarn());
        _g.StopTransition();
        _g.cardCurrentScale = _root->scale();
        const QPointF world = _root->WorldScale();
        // Unlike an advancement card, this one may shrink when lifted: with a stored size of 1, a
        // world scale of 1.5 and a local scale of 1, the target is about 0.67. If either world
        // scale is 0, the card keeps its local scale.
        QPointF target = _root->scale();
        if (world.x() != 0 && world.y() != 0)
            target = QPointF(_cardDefaultScale.x() / world.x() * target.x(), _cardDefaultScale.y() / world.y() * target.y());
        _g.TweenScale(target, kLift);
        // The card stays on this layer after the drop, until ResetSorting puts it back.
        _root->SetSorting(KTLayers::OVERLAY, true);
        return;
    }
    // The refusal is only a notice; the drag goes on to the row either way.
    if (!_g.interactable && !_g.delegatingDrag && _g.Lifts(e.localPos)) _slots->DelegateTarnLiftRefused.Invoke(Tarn());
    _g.PassBegin(e);
}

void CommonsTarnCard::OnDrag(const MarketPointerEvent& e) {
    if (!_g.interactable || _g.delegatingDrag) {
        _g.PassDrag(e);
        return;
    }
    if (_g.dragging) _root->SetWorldPosition(e.localPos);
}

void CommonsTarnCard::OnEndDrag(const MarketPointerEvent& e) {
    if (!_g.interactable || _g.delegatingDrag) {
        _g.PassEnd(e);
        return;
    }
    if (!_g.dragging) return;
    _g.interactable = false;
    // dragging is still set while the handler runs, so a click or submit arriving during it is
    // ignored.
    _slots->DelegateTarnDragEnd.Invoke(this, e);
    _g.dragging = false;
    _g.TweenScale(_g.cardCurrentScale, kReturn);
}

}  // namespace kt
