/*
 * Holds the display flags of a flying card copy and emits shownChanged only when one really
 * changes.
 */
#include "ui/board/anim/anim_services.h"

namespace kt {

AnimCopy::AnimCopy(QString kind, QObject* card, CardRoot* root, QObject* parent)
    : QObject(parent), _kind(std::move(kind)), _card(card), _root(root) {}

void AnimCopy::SetInUse(bool inUse) {
    if (inUse == _inUse) return;
    _inUse = inUse;
    // A copy hidden during its last use starts the next one visible; both changes share one
    // signal.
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

}  // namespace kt
