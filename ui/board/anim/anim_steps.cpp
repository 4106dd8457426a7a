/*
 * Lends out pooled card copies, lays them over widgets and flies them with tweens that routines
 * can wait on. Start() builds up to three tweens through Leg(), which also registers each with the
 * copy so that KillTweens() reaches them; Fly() waits on the move alone. Places come as functions
 * asked again each frame, with guarded pointers for widgets that may go meanwhile. A HiddenWidget
 * takes the real card out of sight while its copy flies.
 */
#include "ui/board/anim/anim_steps.h"

#include <QVariant>

#include <algorithm>
#include <cmath>

#include "foundation/audio_service.h"
#include "ui/board/hud/hud_widgets.h"
#include "ui/host/frame_rate_service.h"
#include "ui/host/time.h"

namespace kt {

AnimCopy* CopyPool::Take(const QString& kind, const Make& make) {
    AnimCopy* copy = nullptr;
    for (AnimCopy* c : _all)
        if (c->kind() == kind && !c->InUse()) {
            copy = c;
            break;
        }
    if (!copy) {
        copy = make();
        copy->setParent(_owner);
        _all.push_back(copy);
    }
    // A newly made copy missed any earlier ShowKind() call, so it takes its kind's state from the
    // list.
    copy->SetPoolShown(std::find(_hiddenKinds.begin(), _hiddenKinds.end(), kind) == _hiddenKinds.end());
    copy->Root()->setOpacity(1);
    // The last flight may have set a field card's size; empty means the layer's card size again.
    copy->SetBaseSize({});
    copy->SetInUse(true);
    return copy;
}

void CopyPool::Return(AnimCopy* copy) {
    // Null, or a copy made by another pool, is left alone.
    if (!copy || !Made(copy)) return;
    copy->KillTweens();
    copy->SetInUse(false);
}

void CopyPool::ShowKind(const QString& kind, bool shown) {
    std::erase(_hiddenKinds, kind);
    if (!shown) _hiddenKinds.push_back(kind);
    for (AnimCopy* c : _all)
        if (c->kind() == kind) c->SetPoolShown(shown);
}

std::vector<AnimCopy*> CopyPool::InUse() const {
    std::vector<AnimCopy*> out;
    for (AnimCopy* c : _all)
        if (c->InUse()) out.push_back(c);
    return out;
}

bool CopyPool::Made(AnimCopy* copy) const { return std::find(_all.begin(), _all.end(), copy) != _all.end(); }

QPointF AnimSteps::ScaleFor(const AnimCopy& copy, QSizeF size) const {
    const QSizeF card = copy.BaseSize().isEmpty() ? _cardSize() : copy.BaseSize();
    // A card of 100 by 140 drawn at 50 by 70 gives 0.5 on both axes. A zero side gives 1 instead
    // of a division by zero.
    return {card.width() > 0 ? size.width() / card.width() : 1, card.height() > 0 ? size.height() / card.height() : 1};
}

double AnimSteps::WidthOf(const AnimCopy& copy) const {
    const QSizeF card = copy.BaseSize().isEmpty() ? _cardSize() : copy.BaseSize();
    return card.width() * copy.Root()->scale().x();
}

void AnimSteps::SetOnSourceCard(AnimCopy& copy, const AnimPlace& place) const {
    CardRoot* root = copy.Root();
    root->SetWorldPosition(place.centre);
    root->SetWorldRotation({0, 0, static_cast<float>(place.angle)});
    root->setScale(ScaleFor(copy, place.size));
}

std::optional<AnimPlace> AnimSteps::RootPlace(const QObject* widget, QSizeF cardSize) {
    if (!widget) return std::nullopt;
    auto* root = qobject_cast<CardRoot*>(widget->property("root").value<QObject*>());
    if (!root) return std::nullopt;
    const QPointF s = root->WorldScale();
    return AnimPlace{root->WorldPosition(), QSizeF(cardSize.width() * s.x(), cardSize.height() * s.y()),
                     root->WorldRotation().z()};
}

PlaceFn AnimSteps::PlaceOf(const IAnimBoard& board, const QObject* widget) const {
    QPointer<const QObject> w(widget);
    auto size = _cardSize;
    // The board is held by reference and must outlive this function; the widget may go first. The
    // size is asked again on each call, so a resized layer is followed.
    return [&board, w, size]() -> std::optional<AnimPlace> {
        if (!w) return std::nullopt;
        if (auto place = RootPlace(w.data(), size())) return place;
        return board.PlaceOf(w.data());
    };
}

PlaceFn AnimSteps::ButtonOf(const IAnimBoard& board, int seat) const {
    QPointer<const QObject> button(board.GetPlayerButton(seat));
    return [&board, button]() -> std::optional<AnimPlace> {
        if (!button) return std::nullopt;
        return board.PlaceOf(button.data());
    };
}

namespace {

QPointF Lerp(QPointF a, QPointF b, double t) { return a + (b - a) * t; }

// The shorter way from `from` to `to`, in degrees.
double ShortestTurn(double from, double to) {
    // From 350 to 10 the remainder is -340, which becomes 20: the turn goes on through 360 instead
    // of back.
    double d = std::fmod(to - from, 360.0);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

// A tween of a progress from 0 to 1 that `render` turns into the copy's values.
TweenPtr Leg(const AnimServices& s, AnimCopy& copy, const FlightLeg& leg, std::function<void(double)> render) {
    // The getter and setter given to the tween share this value, which lives as long as the tween
    // holds them.
    auto progress = std::make_shared<double>(0);
    auto tween = s.cards.tweens->To([progress] { return TweenValue(*progress); },
                                    [progress, render = std::move(render)](const TweenValue& v) {
                                        *progress = v.v[0];
                                        render(*progress);
                                    },
                                    1.0, leg.duration);
    tween->SetEase(leg.ease);
    if (leg.delay > 0) tween->SetDelay(leg.delay);
    tween->SetLink(copy.Root());
    if (leg.fastScaled && s.fastMode) UIUtils::EnableFastMode(tween, *s.fastMode);
    copy.AddTween(tween);
    return tween;
}

}  // namespace

TweenPtr AnimSteps::Start(AnimCopy& copy, const Flight& flight) {
    if (!_services || !_services->cards.tweens) return nullptr;
    const AnimServices& s = *_services;
    CardRoot* root = copy.Root();
    QPointer<CardRoot> alive(root);
    TweenPtr move;
    if (flight.to) {
        // World position is read before any tween runs; each frame mixes this fixed start with the
        // target's latest place.
        const QPointF start = root->WorldPosition();
        auto to = flight.to;
        // Seeded with the target's place now, or the copy's own start, so a target never drawn
        // leaves the copy where it is.
        auto last = std::make_shared<QPointF>(to().value_or(start));
        move = Leg(s, copy, flight.move, [alive, start, to, last](double t) {
            if (!alive) return;
            if (auto now = to()) *last = *now;
            alive->SetWorldPosition(Lerp(start, *last, t));
        });
        if (s.fps) s.fps->PushTween(move, FrameRatePriority::High);
    }
    if (flight.scale) {
        const QPointF from = root->scale(), to = *flight.scale;
        Leg(s, copy, flight.grow, [alive, from, to](double t) {
            if (alive) alive->setScale(Lerp(from, to, t));
        });
    }
    if (flight.angle) {
        const double from = root->WorldRotation().z();
        const double turn = ShortestTurn(from, *flight.angle);
        Leg(s, copy, flight.turn, [alive, from, turn](double t) {
            if (alive) alive->SetWorldRotation({0, 0, static_cast<float>(from + turn * t)});
        });
    }
    // Nothing steps the tweens in a headless run: the copy lands at once.
    if (RunningHeadless())
        for (const TweenPtr& t : copy.Tweens()) t->Complete();
    return move;
}

namespace {
struct TweenWait {
    TweenPtr tween;
    bool keepWaiting() const { return tween && tween->IsActive(); }
};
struct ClockWait {
    const Time* time;
    double end;
    // The small margin keeps rounding in the sum from costing one more frame.
    bool keepWaiting() const { return time->time() < end - 1e-9; }
};
}  // namespace

Routine AnimSteps::Fly(AnimCopy* copy, Flight flight) {
    if (!copy) co_return;
    // Without a move the wait ends at once, even while a growth or turn still runs.
    TweenWait wait{Start(*copy, flight)};
    co_await wait;
}

Routine AnimSteps::Wait(double seconds) const {
    const Time* time = _services ? _services->time : nullptr;
    if (!time || seconds <= 0 || RunningHeadless()) co_return;
    ClockWait wait{time, time->time() + seconds};
    co_await wait;
}

void AnimSteps::Play(KTSFXEvent e) const {
    if (_services && _services->audio) _services->audio->TriggerEventValue(static_cast<int32_t>(e), 0, nullptr);
}

void AnimSteps::PlayGroup(const std::string& group) const {
    if (_services && _services->audio && !group.empty()) _services->audio->PlaySoundGroup(group, 0, nullptr);
}

HiddenWidget::HiddenWidget(QObject* widget) : _widget(widget) {}

void HiddenWidget::Hide() {
    // A second Hide() must not run, or it would save the opacity 0 as the value to restore.
    if (!_widget || _hidden) return;
    _hidden = true;
    // Market cards have a card root and are switched off whole. Others are made transparent
    // through cardOpacity, whose old value is kept for Show(). A widget with neither stays as it
    // is.
    if (auto* root = qobject_cast<CardRoot*>(_widget->property("root").value<QObject*>())) {
        root->setActive(false);
        return;
    }
    const QVariant o = _widget->property("cardOpacity");
    if (o.isValid()) {
        _opacity = o.toDouble();
        _widget->setProperty("cardOpacity", 0.0);
    }
}

void HiddenWidget::Show() {
    // A Show() without a Hide() before it does nothing, so routines can call it on paths that
    // never hid the card.
    if (!_widget || !_hidden) return;
    _hidden = false;
    if (auto* root = qobject_cast<CardRoot*>(_widget->property("root").value<QObject*>())) {
        root->setActive(true);
        return;
    }
    if (_widget->property("cardOpacity").isValid()) _widget->setProperty("cardOpacity", _opacity);
}

}  // namespace kt
