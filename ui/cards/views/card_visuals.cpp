/*
 * Builds layered card art from templates, pools it and animates it. The manager looks up a
 * template, reuses an inactive art object of that name or makes one, and binds a design to its
 * layers. SetState then compares the layer lists of the old and new state, cross-fades or switches
 * each layer, and moves the whole to the new state's pose. The active flag is what the pool and
 * the art share: inactive art is free for the next caller. The float animator at the end works
 * alone, giving an object endless small movements.
 */
#include "ui/cards/views/card_visuals.h"

#include <cmath>
#include <limits>

#include "engine/log.h"

namespace kt {

void CardAnim::Play() {
    if (_playing) return;
    if (_timedStop) _timedStop->Kill();
    _timedStop.reset();
    _playing = true;
    emit changed();
}

// With a time, _playing stays true until a dummy tween of that length completes, so Stop(0.5)
// announces the stop half a second later. A new Stop drops the earlier wait.
void CardAnim::Stop(double smoothStopTime) {
    if (_timedStop) _timedStop->Kill();
    _timedStop.reset();
    if (smoothStopTime <= 0 || !_tweens) {
        _playing = false;
        emit changed();
        return;
    }
    // The animation settles into its first pose over the time, then stands still.
    _timedStop = _tweens->To([] { return TweenValue(0.0); }, [](const TweenValue&) {}, 1.0, smoothStopTime);
    _timedStop->OnComplete([this] {
        _playing = false;
        emit changed();
    });
}

void CardAnim::SetVisible(bool visible) {
    _visible = visible;
    if (visible) Play();
    else {
        if (_timedStop) _timedStop->Kill();
        _timedStop.reset();
        _playing = false;
    }
    emit changed();
}

CardArtLayer::CardArtLayer(const CardArtLayerConfig& config, TweenRunner* tweens, QObject* parent)
    : QObject(parent), name(config.name), hasGroup(config.hasGroup), imagePattern(config.image) {
    if (config.animated) anim = new CardAnim(tweens, this);
}

// The template is kept by address and must outlive the art. Layers keep the template's order.
CardVisuals::CardVisuals(const CardArtTemplate& templ, TweenRunner* tweens, QObject* parent)
    : QObject(parent), _template(&templ), _tweens(tweens) {
    for (const auto& l : templ.layers) _layers.push_back(new CardArtLayer(l, tweens, this));
}

void CardVisuals::Bind(const QString& designName) {
    _design = designName;
    // The pattern is copied before the replacement, so reused art can be bound again: "a/{design}"
    // with design "x" gives "a/x".
    for (auto* l : _layers) l->setSource(QString(l->imagePattern).replace(QLatin1String("{design}"), designName));
    emit rootChanged();
}

CardArtLayer* CardVisuals::Layer(const QString& name) const {
    for (auto* l : _layers)
        if (l->name == name) return l;
    return nullptr;
}

// Judged by the first layer listed for the Small state: no such entry, no layer of that name, no
// source or no bound design all count as blank.
bool CardVisuals::Blank() const {
    auto it = _template->stateObjects.find(static_cast<int>(CardVisualState::Small));
    if (it == _template->stateObjects.end() || it->second.empty()) return true;
    const auto* layer = Layer(it->second.front().target);
    return !layer || layer->source().isEmpty() || _design.isEmpty();
}

void CardVisuals::StopAllTweens() {
    for (auto* l : _layers)
        for (TweenPtr* t : {&l->fade, &l->move, &l->scaleTween}) {
            if (*t) (*t)->Kill();
            t->reset();
        }
    for (TweenPtr* t : {&_rootMove, &_rootScale}) {
        if (*t) (*t)->Kill();
        t->reset();
    }
}

// Tweens are stopped before the early return, so they end even if the art was already inactive.
void CardVisuals::SetActive(bool active) {
    if (!active) StopAllTweens();
    if (_active == active) return;
    _active = active;
    emit activeChanged();
}

// Asking for the current state does nothing, even with instant set while its tweens still run.
void CardVisuals::SetState(CardVisualState state, bool instant, bool playSounds) {
    if (state == _currentState) return;
    const CardVisualState old = _currentState;
    _currentState = state;
    const auto newIt = _template->stateObjects.find(static_cast<int>(state));
    const auto oldIt = _template->stateObjects.find(static_cast<int>(old));
    if (newIt == _template->stateObjects.end() || oldIt == _template->stateObjects.end()) {
        Log::Error("Art template " + _template->name.toStdString() + " has no look for a state");
        return;
    }
    const double fadeTime =
        old == CardVisualState::Zoomed && state == CardVisualState::Small ? kZoomedToSmallFadeTime : kFadeTime;
    auto entryFor = [](const std::vector<CardArtStateEntry>& list, const QString& name) -> const CardArtStateEntry* {
        for (const auto& e : list)
            if (e.target == name) return &e;
        return nullptr;
    };
    for (auto* layer : _layers) {
        const auto* newEntry = entryFor(newIt->second, layer->name);
        const auto* oldEntry = entryFor(oldIt->second, layer->name);
        const bool enabled = newEntry != nullptr;
        if (CardAnim* anim = layer->anim) {
            anim->PlaySounds = playSounds;
            // A layer without a group has no fade and is switched at once.
            if (instant || !layer->hasGroup) {
                anim->SetVisible(enabled);
                layer->setActive(enabled);
                if (layer->fade) layer->fade->Kill();
                if (layer->hasGroup) layer->setOpacity(1);
            } else {
                // A leaving layer must stay active to be seen fading; its animation settles over
                // the same time.
                layer->setActive(true);
                if (enabled) anim->SetVisible(true);
                else anim->Stop(fadeTime);
                QPointer<CardArtLayer> guard(layer);
                DoFade(*layer, newEntry, oldEntry, enabled, fadeTime, [this, guard, enabled, state] {
                    // Another SetState may have brought the layer back meanwhile, so it is hidden
                    // only if the state is still the one this fade was for.
                    if (guard && !enabled && _currentState == state) {
                        guard->anim->SetVisible(false);
                        guard->setActive(false);
                    }
                });
            }
        } else if (instant || !layer->hasGroup) {
            layer->setActive(enabled);
            if (layer->fade) layer->fade->Kill();
            if (layer->hasGroup) layer->setOpacity(1);
        } else {
            // Only an arriving layer is activated now; a leaving one stays active until its fade
            // completes.
            if (enabled) layer->setActive(true);
            QPointer<CardArtLayer> guard(layer);
            DoFade(*layer, newEntry, oldEntry, enabled, fadeTime, [guard, enabled] {
                if (guard) guard->setActive(enabled);
            });
        }
        if (enabled && newEntry->variablePosition) {
            if (instant || !_tweens) {
                layer->setPosition(newEntry->position);
                layer->setScale(newEntry->scale);
            } else {
                layer->move = _tweens->Property(layer, "position", newEntry->position, kMoveTime)->SetEase(Ease::OutSine);
                layer->scaleTween = _tweens->Property(layer, "scale", newEntry->scale, kMoveTime)->SetEase(Ease::OutSine);
            }
        }
    }
    // The old root tweens would otherwise pull against the new pose.
    for (TweenPtr* t : {&_rootMove, &_rootScale}) {
        if (*t) (*t)->Kill();
        t->reset();
    }
    const bool large = state == CardVisualState::Large || state == CardVisualState::Zoomed;
    const QPointF pos = large ? _template->largePosition : _template->smallPosition;
    const double scale = large ? _template->largeScale : _template->smallScale;
    if (instant || !_tweens) {
        setPosition(pos);
        setScale(scale);
    } else {
        _rootMove = _tweens->Property(this, "position", pos, kMoveTime)->SetEase(Ease::OutSine);
        _rootScale = _tweens->Property(this, "scale", scale, kMoveTime)->SetEase(Ease::OutSine);
    }
}

// delay and duration are shares of fadeTime: with fadeTime 0.4, delay 1 and duration 0 mean a wait
// of 0.4 and then a jump. Among leaving layers, an animated foreground stays until the fade is
// over and then goes, a static one goes at once, and the rest fade throughout.
void CardVisuals::DoFade(CardArtLayer& layer, const CardArtStateEntry* newEntry, const CardArtStateEntry* oldEntry,
                         bool enabled, double fadeTime, std::function<void()> onComplete) {
    double delay = 0, duration = 0;
    if (enabled) {
        if (newEntry->isAnimatedFG) delay = 0, duration = 0;
        else if (newEntry->isStaticFG) {
            // Hidden until the cross-fade is over, then there at once.
            delay = 1, duration = 0;
            layer.setOpacity(0);
        }
        else {
            duration = 1;
            // Only a fully opaque layer starts from 0; one caught mid-fade at 0.3 goes on from 0.3
            // without a jump.
            if (layer.opacity() >= 1) layer.setOpacity(0);
        }
    } else if (!oldEntry) duration = 1;
    else if (oldEntry->isAnimatedFG) delay = 1;
    else if (oldEntry->isStaticFG) duration = 0;
    else duration = 1;
    // A fade still running on the layer stops without its completion step.
    if (layer.fade) layer.fade->Kill();
    layer.fade = _tweens->Property(&layer, "opacity", enabled ? 1.0 : 0.0, duration * fadeTime);
    layer.fade->SetDelay(delay * fadeTime)->OnComplete(std::move(onComplete));
}

CardVisuals* CardVisualsManager::CreateVisuals(const QString& templateName, const QString& design, QObject* container) {
    const CardArtTemplate* templ = _looks->FindTemplate(templateName);
    if (!templ) {
        Log::Error("No card art template named " + templateName.toStdString());
        return nullptr;
    }
    // One container shows one art of this manager at a time. What is retired here becomes free and
    // may be picked again below.
    if (container)
        for (QObject* child : container->children())
            if (auto* art = qobject_cast<CardVisuals*>(child); art && art->Owner == this) art->SetActive(false);
    auto& list = _loadedVisuals[templateName];
    // Weak handles: an art object destroyed with its scene is dropped, never handed out.
    std::erase_if(list, [](const QPointer<CardVisuals>& v) { return v.isNull(); });
    for (const auto& v : list) {
        if (v->active()) continue;
        // The state and pose stay as the last user left them; the caller sets the state it needs.
        v->StopAllTweens();
        v->setParent(container);
        v->SetActive(true);
        v->Bind(design);
        return v.data();
    }
    auto* art = new CardVisuals(*templ, _tweens, container);
    art->Owner = this;
    art->Bind(design);
    list.emplace_back(art);
    ++_created;
    return art;
}

// The art is not deleted: it keeps its parent and its place in the list, ready for CreateVisuals.
// If the parent is destroyed first, the weak handle goes null.
void CardVisualsManager::Free(CardVisuals* freedInstance) {
    if (!freedInstance) {
        Log::Error("Freeing card art that does not exist");
        return;
    }
    freedInstance->SetActive(false);
}

// Counts living art, active or free. Dead handles are skipped because the list is only cleared of
// them in CreateVisuals.
int CardVisualsManager::Count(const QString& templateName) const {
    auto it = _loadedVisuals.find(templateName);
    if (it == _loadedVisuals.end()) return 0;
    int n = 0;
    for (const auto& v : it->second) n += v.isNull() ? 0 : 1;
    return n;
}

CardFloatAnimator::CardFloatAnimator(TweenRunner* tweens, uint32_t seed, QObject* parent)
    : QObject(parent), _tweens(tweens), _rng(seed) {
    _uniform = [this](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(_rng); };
}

// Picks a target on the other side of zero from the last. With range 1 to 3, last target 2 and a
// draw of 1.5, the result is -1.5. That is 3.5 away; were the minimum distance 4, the target would
// become -4, beyond the range.
double CardFloatAnimator::GetTargetPos(double minRange, double maxRange, double lastTarget, double minMovementDelta,
                                       const Uniform& uniform) {
    double last = lastTarget;
    // There is no side to leave at zero, so a random one is chosen.
    if (std::abs(last) <= std::numeric_limits<float>::epsilon()) last = uniform(-1, 1);
    const double r = uniform(minRange, maxRange);
    const double sign = last < 0 ? -1 : 1;
    double next = -r * sign;
    if (std::abs(next - last) < minMovementDelta) next = (next < 0 ? -1 : 1) * minMovementDelta;
    return next;
}

// The present pose becomes the origin, and with targets at zero the next steps are measured from
// it.
void CardFloatAnimator::Reset() {
    _originPos = _pos;
    _originRot = _rot;
    _targetPos = _targetRot = {};
    if (_ticker) _ticker->Kill();
    _ticker.reset();
}

void CardFloatAnimator::Play(bool activeInHierarchy) {
    Reset();
    if (!activeInHierarchy || !_tweens) return;
    // A ticker that runs for ever: the float routine looks at each axis once per frame.
    _ticker = _tweens->To([] { return TweenValue(0.0); }, [](const TweenValue&) {}, 1.0, 1.0);
    _ticker->SetLoops(-1)->SetLink(this)->OnUpdate([this] { Frame(); });
}

// Position and rotation have one tween per axis, and each is renewed on its own when it ends, so
// the axes can fall out of step.
void CardFloatAnimator::Frame() {
    for (int axis = 0; axis < 3; ++axis) {
        if (!_posTweens[axis] || !_posTweens[axis]->IsPlaying()) Step(false, axis);
        if (!_rotTweens[axis] || !_rotTweens[axis]->IsPlaying()) Step(true, axis);
    }
}

void CardFloatAnimator::Step(bool rotation, int axis) {
    const QVector3D& lo = rotation ? MinRotation : MinMovement;
    const QVector3D& hi = rotation ? MaxRotation : MaxMovement;
    QVector3D& current = rotation ? _rot : _pos;
    QVector3D& target = rotation ? _targetRot : _targetPos;
    const QVector3D& origin = rotation ? _originRot : _originPos;
    constexpr double eps = std::numeric_limits<float>::epsilon();
    // A range with no positive bound switches the axis off and holds it at its origin.
    if (lo[axis] <= eps && hi[axis] <= eps) {
        current[axis] = origin[axis];
        emit changed();
        return;
    }
    const double next = GetTargetPos(lo[axis], hi[axis], target[axis], rotation ? MinRotationDelta : MinMovementDelta, _uniform);
    const double start = current[axis];
    // Targets are offsets, so the tween moves by their difference: from origin 10, last target 2
    // and value 12, a next target of -1.5 gives a change of -3.5 and an end at 8.5.
    const double change = next - target[axis];
    auto get = [this, rotation, axis] { return TweenValue((rotation ? _rot : _pos)[axis]); };
    auto set = [this, rotation, axis](const TweenValue& v) {
        (rotation ? _rot : _pos)[axis] = static_cast<float>(v.v[0]);
        emit changed();
    };
    auto tween = _tweens->To(get, set, start + change, rotation ? RotationSpeed : MovementSpeed);
    tween->SetSpeedBased()->SetEase(Ease::InOutSine)->SetLink(this);
    (rotation ? _rotTweens : _posTweens)[axis] = tween;
    target[axis] = static_cast<float>(next);
}

}  // namespace kt
