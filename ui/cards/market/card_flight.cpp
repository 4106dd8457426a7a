#include "ui/cards/views/rules_model.h"  // first: see there
#include "ui/cards/market/card_flight.h"

#include <memory>

#include "foundation/audio_service.h"
#include "ui/cards/market/market_cards.h"
#include "ui/host/frame_rate_service.h"

namespace kt {

CardFlightServices MakeCardFlightServices(IAudioService* audio, FrameRateService* fps) {
    CardFlightServices s;
    if (audio)
        s.playSound = [audio](KTSFXEvent e) { audio->TriggerEventValue(static_cast<int32_t>(e), 0, nullptr); };
    if (fps) s.requestSmoothFrames = [fps](const TweenPtr& t) { fps->PushTween(t, FrameRatePriority::High); };
    return s;
}

void AnimCardFlight::FlyTo(const ZoomDestination& dest, double duration, Landed landed) {
    Stop();
    _landed = landed ? std::move(landed) : [](bool) {};
    const QPointF start = _root->WorldPosition();
    auto where = dest.worldPosition ? dest.worldPosition : [start] { return start; };
    const QVector3D turn = dest.rotation - _root->ParentRotation;
    if (duration <= 0) {
        _root->SetWorldPosition(where());
        _root->setScale(dest.scale);
        _root->setRotation(turn);
        Finish(true);
        return;
    }
    // The move aims at where the destination is on every frame, so a moving one is still met.
    auto progress = std::make_shared<double>(0);
    _move = _tweens->To([progress] { return TweenValue(*progress); },
                        [this, progress, start, where](const TweenValue& v) {
                            *progress = v.v[0];
                            _root->SetWorldPosition(start + (where() - start) * *progress);
                        },
                        1.0, duration);
    _move->SetEase(Ease::OutSine);
    _scale = _tweens->Property(_root, "scale", dest.scale, duration);
    _scale->SetEase(Ease::OutSine);
    auto rotate = _tweens->Property(_root, "rotation", turn, duration);
    rotate->SetEase(Ease::OutSine);
    rotate->SetShortestRotation(true);
    _turn = rotate;
    _move->OnComplete([this] { Finish(true); });
    // Killed from outside (the runner cleared, the root gone): the wait still ends.
    _move->OnKill([this] {
        if (_landed) Finish(false);
    });
    if (_services) _services->Smooth(_move);
}

void AnimCardFlight::Stop() {
    if (_landed) Finish(false);
}

void AnimCardFlight::Finish(bool arrived) {
    Landed landed = std::move(_landed);
    _landed = nullptr;
    // Arrived: scale and turn end with the move, whatever order the runner stepped them in.
    for (TweenPtr* t : {&_scale, &_turn, &_move}) {
        if (*t) arrived ? (*t)->Complete() : (*t)->Kill();
        t->reset();
    }
    if (landed) landed(arrived);
}

}  // namespace kt
