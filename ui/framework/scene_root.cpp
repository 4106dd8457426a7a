/*
 * Runs a root's start as one routine and keeps the flags that decide what the director's later
 * calls do. Tick and NotifyUnloading have no effect until SceneInit has come to its end, and
 * unloading stops the ticks again. The free functions at the end map root classes to type and
 * scene names.
 */
#include "ui/framework/scene_root.h"

#include <algorithm>

namespace kt {

SceneRoot::SceneRoot(QQuickItem* parent) : QQuickItem(parent) {}

SceneRoot::~SceneRoot() = default;

Routine SceneRoot::SceneInit() {
    // The root can be destroyed while the routine is suspended, so this pointer is tested after
    // each wait before a member is touched.
    QPointer<SceneRoot> self(this);
    while (std::any_of(_asyncServices.begin(), _asyncServices.end(),
                       [](IAsyncService* s) { return s && !s->Ready().Triggered(); })) {
        co_await NextFrame{};
        if (!self) co_return;
    }
    PreGo();
    co_await GoRoutine();
    if (!self) co_return;
    Go();
    // Set after Go, so no RunUpdate comes before it; the next flag releases those waiting on
    // Ready.
    _running = true;
    _initialised = true;
    emit runningChanged();
}

Routine SceneRoot::SceneInitT(QVariant parameter) {
    _parameter = std::move(parameter);
    emit parameterChanged();
    co_await SceneInit();
}

Routine SceneRoot::GoRoutine() { co_await NextFrame{}; }

void SceneRoot::SetTransitioning(bool value) {
    if (_isTransitioning == value) return;
    _isTransitioning = value;
    emit transitioningChanged();
}

void SceneRoot::LoadTransitionInBegin() {
    _isLoadTransitioningIn = true;
    emit loadTransitionChanged();
}

void SceneRoot::LoadTransitionInComplete() {
    // The hook still sees the flag set.
    OnLoadTransitionInComplete();
    _isLoadTransitioningIn = false;
    emit loadTransitionChanged();
}

void SceneRoot::Tick() {
    if (_running) RunUpdate();
}

void SceneRoot::NotifyUnloading() {
    if (!_initialised || _unloaded) return;
    _unloaded = true;
    // Cleared before Unload, so a Tick from within it does nothing.
    _running = false;
    Unload();
    emit runningChanged();
}

QString RootTypeName(const QMetaObject& type) {
    QString name = QString::fromLatin1(type.className());
    const auto colon = name.lastIndexOf(QLatin1Char(':'));
    return colon < 0 ? name : name.mid(colon + 1);
}

// The clamp gives an empty name for fewer than four characters; a negative count would make left
// return the whole string.
QString SceneNameOf(const QString& rootTypeName) { return rootTypeName.left(std::max<qsizetype>(0, rootTypeName.size() - 4)); }

bool IsRootOfType(const QObject* object, const QString& rootTypeName) {
    if (!object) return false;
    // Starts at the object's own class and climbs to QObject. Names are compared without
    // namespaces, so equal class names in two namespaces match.
    for (auto* m = object->metaObject(); m; m = m->superClass()) {
        if (RootTypeName(*m) == rootTypeName) return true;
    }
    return false;
}

}  // namespace kt
