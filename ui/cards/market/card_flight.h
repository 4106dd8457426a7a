#pragma once
// What a card in flight asks of the board around it, and the flight of a purchase animation card.
//
// The zoomed cards whoosh when they fly out and back, and every card flight must look smooth, so
// while a card flies the board raises the frame rate (phones save battery by drawing few frames
// while nothing moves). Neither is the cards' business: the board fills `CardFlightServices` with
// its sound and frame-rate services; left empty the cards fly silently at the display's rate.

#include <QPointF>
#include <QVector3D>
#include <functional>

#include "audio/kt_sfx_event.h"
#include "ui/host/tween.h"

namespace kt {

class CardRoot;
class FrameRateService;
class IAudioService;

struct CardFlightServices {
    // Plays a sound event (the card-zoom sound as a zoomed card sets off).
    std::function<void(KTSFXEvent)> playSound;
    // Keeps the frame rate high while `tween` runs.
    std::function<void(const TweenPtr&)> requestSmoothFrames;

    void Play(KTSFXEvent e) const {
        if (playSound) playSound(e);
    }
    // Returns the tween, for use where a tween is built.
    const TweenPtr& Smooth(const TweenPtr& tween) const {
        if (requestSmoothFrames && tween) requestSmoothFrames(tween);
        return tween;
    }
};

// The board's filling: sounds through `audio`, flights registered with `fps` at priority High.
// Either may be null (silent / the display's rate).
CardFlightServices MakeCardFlightServices(IAudioService* audio, FrameRateService* fps);

// Where a card flies: its world position, asked every frame so the card follows a destination
// that moves meanwhile (a player area sliding in, a market row scrolling), the local scale it
// ends at and its world rotation (Euler degrees).
struct ZoomDestination {
    std::function<QPointF()> worldPosition;
    QPointF scale;
    QVector3D rotation;
};

// The flight of a purchase animation card: from where its root stands to a destination, moving,
// growing or shrinking and turning together over one duration, with OutSine easing.
//
// `landed` runs exactly once: with true when the card arrives, with false when the flight ends
// early (another flight replaces it, Stop, or the card is destroyed mid-air), so a purchase
// animation waiting on it never hangs. A callback told false must not touch the card.
class AnimCardFlight {
public:
    using Landed = std::function<void(bool landed)>;
    AnimCardFlight(TweenRunner& tweens, CardRoot& root, const CardFlightServices* services)
        : _tweens(&tweens), _root(&root), _services(services) {}
    ~AnimCardFlight() { Stop(); }
    AnimCardFlight(const AnimCardFlight&) = delete;
    AnimCardFlight& operator=(const AnimCardFlight&) = delete;

    // A duration of 0 (or less) lands at once.
    void FlyTo(const ZoomDestination& dest, double duration, Landed landed);
    // Ends a running flight where the card is; its callback hears false.
    void Stop();
    bool Flying() const { return _landed != nullptr; }

private:
    void Finish(bool arrived);
    TweenRunner* _tweens;
    CardRoot* _root;
    const CardFlightServices* _services;
    TweenPtr _move, _scale, _turn;
    Landed _landed;
};

}  // namespace kt
