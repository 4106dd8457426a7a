/*
 * Flies the big copy of a market card out of its small card and back, and lets the player drag it.
 * ZoomFlight does the motion for both info cards: tweens move, scale and turn the root, while one
 * ticker, started by Track, steps the tilter and advances the phase. A show goes Showing,
 * Settling, Shown; a hide goes Hiding, Pinned, sometimes FadingOut, then Hidden. Show records the
 * target and the scales that the way back and a drag need, so it comes first. The info cards add
 * art states, glows and fades, and tell the market slots when a drag starts or ends.
 */
#include "ui/cards/market/zoomed_cards.h"

#include "rules/advancement.h"
#include "rules/tarn_card.h"

namespace kt {

namespace {
// Seconds, for the opacity and glow fades; kDragLift is the time in seconds the scale takes to
// change when a drag begins.
constexpr double kFade = 0.2;
constexpr double kDragLift = 0.15;
// The rotation of a show is undone in this share of the flight, that of a hide redone in this.
constexpr double kShowTurn = 0.5;
constexpr double kHideTurn = 0.7;
// The ticker of a flight: a value that counts seconds, so each frame knows its own length.
constexpr double kForever = 1e9;

// A zoomed card's art opens from its large look.
void ArtLargeThenZoomed(CardVisuals* art) {
    if (!art) return;
    art->SetState(CardVisuals::CardVisualState::Large, true, true);
    art->SetState(CardVisuals::CardVisualState::Zoomed, false, true);
}

// Divides per axis. A zero divisor gives 0 on that axis, so a collapsed root yields a scale of 0
// and not infinity.
QPointF Div(QPointF a, QPointF b) {
    return {b.x() == 0 ? 0 : a.x() / b.x(), b.y() == 0 ? 0 : a.y() / b.y()};
}
}  // namespace

// --- ZoomFlight --------------------------------------------------------------------------------

ZoomFlight::ZoomFlight(TweenRunner& tweens, CardRoot& root, const CardFlightServices* services)
    : _tweens(&tweens), _root(&root), _services(services), _float(&tweens, 7) {}

// A flight sets off: the whoosh, and smooth frames while the card moves.
void ZoomFlight::SetOff(const TweenPtr& move) {
    // Without services the flight is silent and asks for no special frame rate; the motion itself
    // is the same.
    if (!_services) return;
    _services->Smooth(move);
    _services->Play(KTSFXEvent::CardZoom);
}

// The tween and ticker callbacks hold `this`, so they have to end before the members go.
ZoomFlight::~ZoomFlight() {
    KillMotion();
    StopTracking();
    _float.Stop();
}

// Leaves the ticker and the idle float alone; callers that need those stopped do so themselves.
void ZoomFlight::KillMotion() {
    for (TweenPtr* t : {&_move, &_scale, &_rotate, &_fade})
        if (*t) (*t)->Kill(), t->reset();
}

void ZoomFlight::StopTracking() {
    if (_ticker) _ticker->Kill();
    _ticker.reset();
}

// Runs `frame` once a frame, with the frame's length, until StopTracking. The tilter is stepped
// first, on the card's world position (y up, as it counts).
void ZoomFlight::Track(std::function<void(double dt)> frame) {
    // There is one ticker at a time: a new Track replaces the frame function of the show, hide or
    // drag before it.
    StopTracking();
    // Shared, because the callback is a const lambda and still has to remember the last value
    // between frames.
    auto last = std::make_shared<double>(0);
    _ticker = _tweens->To([] { return TweenValue(0.0); },
                          [this, last, frame](const TweenValue& v) {
                              const double dt = v.v[0] - *last;
                              *last = v.v[0];
                              // No time has passed, for instance on a first update at value 0, so
                              // neither the tilter nor the phase logic is run.
                              if (dt <= 0) return;
                              if (_tilterOn) {
                                  const QPointF p = _root->WorldPosition();
                                  _tilter.Step({p.x(), -p.y()}, dt);
                              }
                              frame(dt);
                          },
                          kForever, kForever);
    // Only a linear ease from 0 to kForever over kForever seconds keeps the value equal to elapsed
    // seconds. Values of 0.500 and then 0.516 give a dt of 0.016.
    _ticker->SetEase(Ease::Linear);
}

// The shortest way round; the tilter leans from the card's turn as it goes.
TweenPtr ZoomFlight::Turn(QVector3D to, double seconds) {
    auto turn = _tweens->Property(_root, "rotation", to, seconds);
    turn->SetEase(Ease::OutSine);
    turn->SetShortestRotation(true);
    turn->OnUpdate([this] { _tilter.BaseRotation = _root->rotation(); });
    return turn;
}

// Resets the tilter only when it was off. Calling this in the middle of a motion keeps the current
// lean, where a reset would make the card jump.
void ZoomFlight::EnableTilter() {
    if (!_tilterOn) {
        const QPointF p = _root->WorldPosition();
        _tilter.Reset({p.x(), -p.y()}, 0);
    }
    _tilterOn = true;
}

// Puts the root exactly over the small card, hides that card, then tweens the root to its own
// local origin at scale 1 and no rotation. The ticker watches for the end of the flight and of the
// tilt.
void ZoomFlight::Show(CardRoot& target, std::optional<double> expandedScale, double duration) {
    KillMotion();
    _target = &target;
    // An earlier hide may have faded the root to 0.
    _root->setOpacity(1);
    _root->setActive(true);
    // The full zoomed size is the root's size the first time the card is shown.
    if (!_expandedScale) _expandedScale = _root->WorldScale();
    // The local scale at which the root looks as big as the target. With a target world scale of
    // 0.5 and a full size of 2 this is 0.25.
    _targetScale = Div(target.WorldScale(), *_expandedScale);
    _dragScale = _targetScale;
    // `expandedScale` is divided out of the drag size: 0.25 with an expandedScale of 1.25 gives
    // 0.2. A missing or zero value keeps the target's size.
    if (expandedScale && *expandedScale != 0) _dragScale = _targetScale / *expandedScale;
    _targetRotation = target.WorldRotation();

    // Place, size and turn are matched before the target is switched off, so the swap from small
    // card to copy doesn't show.
    _root->SetWorldPosition(target.WorldPosition());
    _root->setScale(_targetScale);
    _root->SetWorldRotation(_targetRotation);
    target.setActive(false);

    EnableTilter();
    _float.Stop();
    _tilter.BaseRotation = _root->rotation();
    _move = _tweens->Property(_root, "position", QPointF(0, 0), duration);
    _move->SetEase(Ease::OutSine);
    _scale = _tweens->Property(_root, "scale", QPointF(1, 1), duration);
    _scale->SetEase(Ease::OutSine);
    _rotate = Turn(QVector3D(0, 0, 0), duration * kShowTurn);
    SetOff(_move);

    _phase = Phase::Showing;
    // Counts the flight's seconds across frames; shared for the same reason as in Track.
    auto waited = std::make_shared<double>(0);
    Track([this, waited, duration](double dt) {
        if (_phase == Phase::Showing) {
            *waited += dt;
            // The small tolerance absorbs rounding in the sum: eight frames of 0.1 add up to just
            // under 0.8 and still complete a duration of 0.8.
            if (*waited + 1e-9 < duration) return;
            _phase = Phase::Settling;
            return;
        }
        // The idle float starts only when the tilt has come to rest. Tracking ends here, as
        // nothing needs a frame call until the next drag or hide.
        if (_phase == Phase::Settling && (!_tilterOn || _tilter.IsStable())) {
            _tilterOn = false;
            _float.Play();
            _phase = Phase::Shown;
            StopTracking();
        }
    });
}

// Makes the small card visible again and lets go of it. A second call does nothing, because the
// target is null by then.
void ZoomFlight::GiveBack() {
    if (_target) _target->setActive(true);
    _target = nullptr;
}

// Lets go of the target without making it visible, unlike GiveBack. A caller that wants the small
// card seen has to activate it and must fetch the pointer before this call.
void ZoomFlight::Forget() {
    interactable = false;
    _float.Stop();
    EnableTilter();
    StopTracking();
    _target = nullptr;
    _phase = _root->active() ? Phase::Shown : Phase::Hidden;
}

void ZoomFlight::Hide(double duration, bool fadeToTarget) { FlyBackToTarget(duration, false, fadeToTarget); }

void ZoomFlight::HideDeckCard(double duration) { FlyBackToTarget(duration, true, false); }

void ZoomFlight::FlyBackToTarget(double duration, bool deckCard, bool fadeToTarget) {
    interactable = false;
    // Nothing to fly, or nowhere to fly to: the small card, if there is one, is shown again and no
    // tween starts.
    if (!_root->active() || !_target) {
        GiveBack();
        _phase = Phase::Hidden;
        return;
    }
    CardRoot* target = _target;
    // The target's position is asked for again on every frame, while the scale and rotation are
    // those Show recorded. The lambda holds its own pointer, so it doesn't depend on _target.
    FlyBack({[target] { return target->WorldPosition(); }, _targetScale, _targetRotation}, duration, false, deckCard,
            fadeToTarget);
}

// Needs only an active root, not a target. A target that is still held gets shown again when the
// flight ends.
void ZoomFlight::HideTo(const ZoomDestination& dest, double duration, bool fadeOut) {
    interactable = false;
    if (!_root->active()) {
        GiveBack();
        _phase = Phase::Hidden;
        return;
    }
    // Into the buyer's area the card shrinks away to nothing.
    FlyBack({dest.worldPosition, {0, 0}, dest.rotation}, duration, fadeOut, false, false);
}

// Shared by all ways of hiding. The tweens run for `duration`; after landing, the ticker keeps the
// root on its destination until the tilt has settled, then switches it off and brings the small
// card back.
void ZoomFlight::FlyBack(const ZoomDestination& dest, double duration, bool fadeOut, bool deckCard,
                         bool fadeToTarget) {
    KillMotion();
    _float.Stop();
    EnableTilter();
    _dragging = false;
    _scale = _tweens->Property(_root, "scale", dest.scale, duration);
    _scale->SetEase(Ease::OutSine);
    // The destination's rotation is in world terms and the tween works on the local one, so the
    // parent's is taken off: 30 degrees under a parent at 10 means 20. For a duration of 1 the
    // turn takes 0.7, and a deck card's delay of 0.3 makes it end at 1.
    _rotate = Turn(dest.rotation - _root->ParentRotation, duration * kHideTurn);
    // A deck card starts turning late, so that its turn ends with the flight.
    if (deckCard) _rotate->SetDelay(duration * (1 - kHideTurn));
    // The move aims at where the destination is now; while settling, the card follows it.
    const QPointF startWorld = _root->WorldPosition();
    // Tweens a fraction from 0 to 1 instead of a position, since a position tween would fix its
    // end point at the start.
    auto progress = std::make_shared<double>(0);
    auto where = dest.worldPosition;
    _move = _tweens->To([progress] { return TweenValue(*progress); },
                        [this, progress, startWorld, where](const TweenValue& v) {
                            *progress = v.v[0];
                            // With an eased fraction of 0.25, a start at x 0 and a destination at
                            // 100 the card is at 25; if the destination has scrolled to 200 by
                            // then, it is at 50.
                            const QPointF to = where();
                            _root->SetWorldPosition(startWorld + (to - startWorld) * *progress);
                        },
                        1.0, duration);
    _move->SetEase(Ease::OutSine);
    SetOff(_move);
    _phase = Phase::Hiding;
    Track([this, where, duration, fadeOut, deckCard, fadeToTarget](double) {
        if (_phase == Phase::Hiding) {
            // A finished or killed move lets the code go on within the same frame. The block below
            // runs once, because the phase changes.
            if (_move && _move->IsActive()) return;
            _phase = Phase::Pinned;
            if (fadeToTarget && _target) _fade = _tweens->Property(_root, "opacity", _target->opacity(), kFade);
            if (deckCard) {
                // The small card shows again at once under the copy, which fades away while the
                // two turn together and the tilt settles.
                if (_target) _target->setActive(true);
                _fade = _tweens->Property(_root, "opacity", 0.0, kFade);
            }
        }
        // A deck card stays in this branch until it is hidden and never reaches the steps below,
        // which would swap the cards only at the end.
        if (deckCard) {
            const bool fading = _fade && _fade->IsActive();
            if (!_tilter.IsStable() || fading) {
                _root->SetWorldPosition(where());
                // The small card copies the root's turn, so both lean alike while one fades over
                // the other.
                if (_target) _target->SetWorldRotation(_root->WorldRotation());
                return;
            }
            // Removes what is left of the copied lean. The target was already shown on landing, so
            // it is only let go here, without GiveBack.
            if (_target) _target->setRotation({});
            _root->setActive(false);
            _target = nullptr;
            _phase = Phase::Hidden;
            StopTracking();
            return;
        }
        // Follows a destination that may still be moving until the tilt is at rest.
        if (_phase == Phase::Pinned) {
            if (!_tilter.IsStable()) {
                _root->SetWorldPosition(where());
                return;
            }
            if (fadeOut) {
                _phase = Phase::FadingOut;
                // This fade takes the flight's full `duration` again, not kFade, so hiding with
                // fadeOut lasts about twice as long plus the settling time.
                _fade = _tweens->Property(_root, "opacity", 0.0, duration);
                return;
            }
        }
        // Without fadeOut the phase is still Pinned here, and the swap follows in the same frame.
        if (_phase == Phase::FadingOut && _fade && _fade->IsActive()) return;
        _root->setActive(false);
        GiveBack();
        _phase = Phase::Hidden;
        StopTracking();
    });
}

void ZoomFlight::HandOverToTarget() {
    if (!_target) return;
    // The small card's own parent stays; its local size and place are worked back from the world.
    const QPointF world = _root->WorldScale();
    // A world scale of 2 under a parent scale of 0.5 needs a local scale of 4. With a parent scale
    // of 0 no local scale could match, so the old one stays.
    const double parent = _target->ParentScale;
    if (parent != 0) _target->setScale(world / parent);
    _target->SetWorldPosition(_root->WorldPosition());
}

// Refused while the card isn't interactable or is still being shown. The callers change their look
// and notify the slots only on true.
bool ZoomFlight::BeginDrag() {
    if (!interactable || Showing()) return false;
    _dragging = true;
    // Only the scale tween is replaced; Drag sets the position directly.
    if (_scale) _scale->Kill();
    _scale = _tweens->Property(_root, "scale", _dragScale, kDragLift);
    _scale->SetEase(Ease::OutSine);
    _float.Stop();
    EnableTilter();
    // An empty frame function still keeps the tilter stepping, so the card leans as it is dragged.
    Track([](double) {});
    return true;
}

bool ZoomFlight::Drag(QPointF world) {
    if (!interactable || !_dragging) return false;
    _root->SetWorldPosition(world);
    return true;
}

// Clears `interactable` too, so it returns true once per drag, and no new drag can start until
// SetAffordable allows it again.
bool ZoomFlight::EndDrag() {
    if (!interactable || !_dragging) return false;
    interactable = false;
    _dragging = false;
    return true;
}

// --- AdvancementInfoCard -----------------------------------------------------------------------

AdvancementInfoCard::AdvancementInfoCard(const CardViewServices& services, MarketSlots& marketSlots, QObject* parent,
                                         const CardFlightServices* flight)
    : AdvancementCardUI(services, false, parent),
      _services(&services),
      _slots(&marketSlots),
      _root(new CardRoot(this)),
      _glow(new GlowImage(services.tweens, this)),
      _costGlow(new GlowImage(services.tweens, this)),
      _flight(*services.tweens, *_root, flight) {
    // Starts switched off, so a Hide before the first Show finds nothing to fly.
    _root->setActive(false);
    _glow->FadeTo(0, 0);
}

void AdvancementInfoCard::Init(kt::AdvancementRef adv, GameState& gameState, Player& player) {
    AdvancementCardUI::Init(adv, gameState, player);
    ArtLargeThenZoomed(Visuals());
}

void AdvancementInfoCard::InitForDeckBrowser(kt::AdvancementRef adv, const AdvancementIndex& index,
                                             QObject* scrollMask) {
    AdvancementCardUI::InitForDeckBrowser(adv, index, scrollMask);
    ArtLargeThenZoomed(Visuals());
}

// The callers pass opposite values, 1 and 0 or 0 and 1, to cross-fade the plain back and the clan
// sleeve. Running fades are killed first, or two tweens would write the same property.
void AdvancementInfoCard::FadeCard(double cardBack, double sleeve) {
    if (_backFade) _backFade->Kill();
    if (_sleeveFade) _sleeveFade->Kill();
    _backFade = _services->tweens->Property(this, "cardBackOpacity", cardBack, kFade);
    _sleeveFade = _services->tweens->Property(this, "sleeveOpacity", sleeve, kFade);
}

// In the harvest phase an affordable card lights its own glow, otherwise the glow of its cost; the
// other one goes dark. An affordable card outside harvest thus gets _glow 0 and _costGlow 1, and
// can't be dragged.
void AdvancementInfoCard::SetAffordable(bool affordable, bool tint, bool isHarvestPhase, int viewingClanId,
                                        bool isLocalSpectator) {
    const double lit = affordable ? 1 : 0;
    _glow->FadeTo(isHarvestPhase ? lit : 0, kFade);
    _costGlow->FadeTo(isHarvestPhase ? 0 : lit, kFade);
    if (!isHarvestPhase)
        if (const kt::Advancement* a = Advancement()) _costGlow->Init(a->ID);
    // Without tint the old sleeve image stays, so that it can still be seen fading out.
    if (tint) {
        _sleeveImage = _services->Clans().GetPlayerSpriteData(viewingClanId).CardSleeveSprite;
        emit zoomChanged();
    }
    FadeCard(tint ? 0 : 1, tint ? 1 : 0);
    _flight.interactable = affordable && isHarvestPhase && !isLocalSpectator;
}

void AdvancementInfoCard::Show(AdvancementCardUI* targetCard, CardRoot& targetRoot,
                               std::optional<double> expandedScale, double duration, bool enableFade,
                               int playerClanIdx) {
    // With no target card, or one without an Advancement, the glow keeps its last seed and
    // colours; the flight needs only the root.
    _targetCard = targetCard;
    if (targetCard && targetCard->Advancement()) {
        const KTPlayerSpriteData& c = _services->Clans().GetPlayerSpriteData(playerClanIdx);
        _glow->Init(targetCard->Advancement()->ID, c.GlowBaseColour, c.GlowMiddleColour, c.GlowOuterColour, 0);
    }
    _flight.Show(targetRoot, expandedScale, duration);
    if (enableFade) FadeCard(1, 0);
}

// Fades and art change only on a visible card, but the flight is told in any case, so that a small
// card it still holds is given back.
void AdvancementInfoCard::Hide(double duration, bool enableFade) {
    if (_root->active() && enableFade) FadeCard(0, 1);
    if (_root->active())
        if (CardVisuals* art = Visuals()) art->SetState(CardVisuals::CardVisualState::Large, false, true);
    _flight.Hide(duration);
}

void AdvancementInfoCard::HideToPlayer(double duration, bool enableFade, const ZoomDestination& newDest) {
    if (_root->active() && enableFade) FadeCard(0, 1);
    if (_root->active())
        if (CardVisuals* art = Visuals()) art->SetState(CardVisuals::CardVisualState::Large, false, true);
    // The true asks for a fade after landing, once the tilt is at rest.
    _flight.HideTo(newDest, duration, true);
}

// The order matters: the small card takes over place and size while the flight still knows it, and
// is shown before the root goes. The pointer is copied first because Forget clears it.
void AdvancementInfoCard::OnPurchased() {
    if (!_flight.Target()) return;
    CardRoot* target = _flight.Target();
    _flight.HandOverToTarget();
    // The purchase animation starts from the small card, now where the zoomed one was.
    target->setActive(true);
    _flight.Forget();
    _root->setActive(false);
}

void AdvancementInfoCard::OnBeginDrag(const MarketPointerEvent&) {
    // The flight decides first; a refused drag changes no look and sends nothing to the slots.
    if (!_flight.BeginDrag()) return;
    SetCardZoomed(false, false);
    _slots->DelegateAdvancementDragStart.Invoke(Advancement());
}

// The event's localPos is taken as a world position as it is, so the root's origin lands on the
// pointer.
void AdvancementInfoCard::OnDrag(const MarketPointerEvent& e) { _flight.Drag(e.localPos); }

void AdvancementInfoCard::OnEndDrag(const MarketPointerEvent& e) {
    // False when no drag is running, so the slots hear one end for each drag that began.
    if (!_flight.EndDrag()) return;
    SetCardZoomed(true, false);
    _slots->DelegateAdvancementDragEnd.Invoke(this, e);
}

// --- TarnInfoCard ------------------------------------------------------------------------------

TarnInfoCard::TarnInfoCard(const CardViewServices& services, MarketSlots& marketSlots, QObject* parent,
                           const CardFlightServices* flight)
    : TarnCardUI(services, parent),
      _services(&services),
      _slots(&marketSlots),
      _root(new CardRoot(this)),
      _flight(*services.tweens, *_root, flight) {
    _root->setActive(false);
}

void TarnInfoCard::Init(kt::TarnCardRef card, GameState& gameState, int clanIdx) {
    TarnCardUI::Init(card, gameState, clanIdx);
    ArtLargeThenZoomed(Visuals());
}

void TarnInfoCard::InitForDeckBrowser(kt::TarnCardRef card, const TarnCardIndex& index, QObject* scrollMask) {
    TarnCardUI::InitForDeckBrowser(card, index, scrollMask);
    ArtLargeThenZoomed(Visuals());
}

// Fades are killed even when the change is instant, or a running one would overwrite the values
// set here.
void TarnInfoCard::FadeFrame(double frame, double purchasable, double seconds) {
    if (_frameFade) _frameFade->Kill();
    if (_purchasableFade) _purchasableFade->Kill();
    if (seconds <= 0) {
        setFrameOpacity(frame);
        setPurchasableOpacity(purchasable);
        return;
    }
    _frameFade = _services->tweens->Property(this, "frameOpacity", frame, seconds);
    _purchasableFade = _services->tweens->Property(this, "purchasableOpacity", purchasable, seconds);
}

// With tint, a level 2 card and `instant`, the clan's level 2 frame is stored, then frameOpacity
// goes to 0 and purchasableOpacity to 1 at once. Without tint the stored frame stays for its
// fade-out.
void TarnInfoCard::Tint(bool tint, int viewingClanId, bool instant) {
    if (tint) {
        const KTPlayerSpriteData& c = _services->Clans().GetPlayerSpriteData(viewingClanId);
        _purchasableFrame = level() == 1 ? c.TarnFrameLevel1Sprite : c.TarnFrameLevel2Sprite;
        emit zoomChanged();
    }
    FadeFrame(tint ? 0 : 1, tint ? 1 : 0, instant ? 0 : kFade);
}

void TarnInfoCard::SetAffordable(bool affordable, bool tint, bool isHarvestPhase, int viewingClanId,
                                 bool isLocalSpectator, bool instant) {
    Tint(tint, viewingClanId, instant);
    _flight.interactable = affordable && isHarvestPhase && !isLocalSpectator;
    // A copy for the QML taken at this moment; the end of a drag clears only the flight's flag.
    _purchaseEnabled = _flight.interactable;
    emit zoomChanged();
}

// Changes the tint as SetAffordable does, but leaves the card impossible to drag.
void TarnInfoCard::SetUsable(bool, bool tint, int viewingClanId, bool instant) {
    Tint(tint, viewingClanId, instant);
    _flight.interactable = false;
}

void TarnInfoCard::Show(TarnCardUI*, CardRoot& targetRoot, std::optional<double> expandedScale, double duration,
                        bool fadeFrame, int) {
    _flight.Show(targetRoot, expandedScale, duration);
    if (fadeFrame) FadeFrame(1, 0, kFade);
}

void TarnInfoCard::Hide(double duration, bool wasPurchased, bool fadeFrame) {
    if (!_root->active()) {
        // With the root off this starts no flight; it only gives back a small card still held.
        _flight.Hide(duration);
        return;
    }
    if (fadeFrame) FadeFrame(0, 1, kFade);
    // After a purchase there is no flight back: the root stays visible where it is and the small
    // card isn't switched on.
    if (wasPurchased) {
        _flight.Forget();
        return;
    }
    if (CardVisuals* art = Visuals()) art->SetState(CardVisuals::CardVisualState::Large, false, true);
    // Landed, it takes the small card's opacity before the two are swapped.
    _flight.Hide(duration, true);
}

void TarnInfoCard::HideToPlayer(double duration, const ZoomDestination& newDest, bool fadeFrame) {
    if (_root->active() && fadeFrame) FadeFrame(0, 1, kFade);
    if (_root->active())
        if (CardVisuals* art = Visuals()) art->SetState(CardVisuals::CardVisualState::Large, false, true);
    // No fade is asked for: the card has shrunk to nothing by the time it lands.
    _flight.HideTo(newDest, duration, false);
}

// Has to run before a Hide with wasPurchased, which forgets the target; without a target the
// hand-over does nothing.
void TarnInfoCard::OnPurchased() { _flight.HandOverToTarget(); }

void TarnInfoCard::OnBeginDrag(const MarketPointerEvent&) {
    if (!_flight.BeginDrag()) return;
    // The art drops to the large look for the drag, and OnEndDrag takes it back to the zoomed one
    // before the slots hear of the drop.
    if (CardVisuals* art = Visuals()) art->SetState(CardVisuals::CardVisualState::Large, false, true);
    _slots->DelegateTarnDragStart.Invoke(Tarn());
}

void TarnInfoCard::OnDrag(const MarketPointerEvent& e) { _flight.Drag(e.localPos); }

void TarnInfoCard::OnEndDrag(const MarketPointerEvent& e) {
    if (!_flight.EndDrag()) return;
    if (CardVisuals* art = Visuals()) art->SetState(CardVisuals::CardVisualState::Zoomed, false, true);
    _slots->DelegateTarnDragEnd.Invoke(this, e);
}

}  // namespace kt
