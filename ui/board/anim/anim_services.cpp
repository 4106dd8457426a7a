/*
 * Keeps a flying copy's state. Three flags together decide whether it is drawn, and a list holds
 * the tweens running on its root. Each flag setter leaves early when its value stays the same, so
 * bindings are not woken for nothing.
 */
#include "ui/board/anim/anim_services.h"

#include <algorithm>

namespace kt {

AnimCopy::AnimCopy(QString kind, QObject* card, CardRoot* root, QObject* parent)
    : QObject(parent), _kind(std::move(kind)), _card(card), _root(root) {}

void AnimCopy::SetInUse(bool inUse) {
    if (inUse == _inUse) return;
    _inUse = inUse;
    if (inUse) _visible = true;
    emit shownChanged();
}

void AnimCopy::SetVisible(bool visible) {
    if (visible == _visible) return;
    _visible = visible;
    emit shownChanged();
}

void AnimCopy::SetPoolShown(bool shown) {
    if (shown == _poolShown) return;
    _poolShown = shown;
    emit shownChanged();
}

void AnimCopy::AddTween(TweenPtr tween) {
    // Ended tweens are dropped on each add, so a copy reused for many flights does not gather dead
    // ones.
    std::erase_if(_tweens, [](const TweenPtr& t) { return !t || !t->IsActive(); });
    _tweens.push_back(std::move(tween));
}

void AnimCopy::KillTweens() {
    // Moved out first: a kill's callback may start a new flight on this copy.
    std::vector<TweenPtr> tweens = std::move(_tweens);
    _tweens.clear();
    for (const TweenPtr& t : tweens)
        if (t && t->IsActive()) t->Kill();
}

bool AnimCopy::Moving() const {
    return std::any_of(_tweens.begin(), _tweens.end(), [](const TweenPtr& t) { return t && t->IsActive(); });
}

}  // namespace kt
