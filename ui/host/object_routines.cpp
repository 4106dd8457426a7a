/*
 * Ties running routines to the objects that own them, through a map from owner to its jobs and
 * signal connections. Start creates the entry and Watch connects the owner's signals; these later
 * lead to StopAll when an item turns inactive, or to Forget when the owner is destroyed. The
 * scheduler runs the jobs, while this class decides when to stop them.
 */
#include "ui/host/object_routines.h"

#include <QQuickItem>

#include <algorithm>

#include "engine/log.h"

namespace kt {

ObjectRoutines::ObjectRoutines(RoutineScheduler& scheduler, QObject* parent)
    : QObject(parent), _scheduler(&scheduler) {}

ObjectRoutines::~ObjectRoutines() {
    for (auto& [owner, owned] : _owned) {
        for (auto& c : owned.connections) disconnect(c);
    }
}

bool ObjectRoutines::IsActive(const QObject* owner) {
    if (!owner) return false;
    if (const auto* item = qobject_cast<const QQuickItem*>(owner)) {
        return item->isVisible() && item->isEnabled();
    }
    return true;
}

RoutineJobPtr ObjectRoutines::Start(QObject* owner, Routine routine, std::string name) {
    if (!owner) {
        Log::Error("Cannot start routine " + name + ": it has no owner");
        return nullptr;
    }
    if (!IsActive(owner)) {
        Log::Warning("Cannot start routine " + name + " on the inactive object " +
                     owner->objectName().toStdString());
        return nullptr;
    }
    auto& owned = _owned[owner];
    // Connections outlive StopAll, so an owner is watched once however many routines it starts.
    if (owned.connections.empty()) Watch(owner, owned);
    // Finished jobs are pruned only here, which is why RunningCount has to filter them out.
    std::erase_if(owned.jobs, [](const RoutineJobPtr& j) { return !j->Running(); });
    if (name.empty()) name = owner->objectName().toStdString();
    auto job = _scheduler->Start(std::move(routine), std::move(name));
    // The routine may have deactivated or destroyed its owner before its first wait.
    auto it = _owned.find(owner);
    if (job->Running()) {
        // The entry is looked up again because Forget may have erased it, leaving `owned`
        // dangling. It is tested before IsActive, which must not touch a destroyed owner.
        if (it != _owned.end() && IsActive(owner)) {
            it->second.jobs.push_back(job);
        } else {
            _scheduler->Stop(job);
        }
    }
    return job;
}

void ObjectRoutines::Watch(QObject* owner, Owned& owned) {
    owned.connections.push_back(
        connect(owner, &QObject::destroyed, this, [this, owner] { Forget(owner); }));
    if (auto* item = qobject_cast<QQuickItem*>(owner)) {
        auto check = [this, item] {
            if (!IsActive(item)) StopAll(item);
        };
        owned.connections.push_back(connect(item, &QQuickItem::visibleChanged, this, check));
        owned.connections.push_back(connect(item, &QQuickItem::enabledChanged, this, check));
    }
}

void ObjectRoutines::StopAll(QObject* owner) {
    auto it = _owned.find(owner);
    if (it == _owned.end()) return;
    // The list is emptied before any job stops, so a nested call finds nothing left to stop and
    // cannot disturb the loop.
    auto jobs = std::move(it->second.jobs);
    it->second.jobs.clear();
    for (auto& j : jobs) _scheduler->Stop(j);
}

// Runs while the owner is being destroyed, so the pointer serves only as a map key.
void ObjectRoutines::Forget(QObject* owner) {
    auto it = _owned.find(owner);
    if (it == _owned.end()) return;
    auto owned = std::move(it->second);
    _owned.erase(it);
    for (auto& c : owned.connections) disconnect(c);
    for (auto& j : owned.jobs) _scheduler->Stop(j);
}

std::size_t ObjectRoutines::RunningCount(QObject* owner) const {
    auto it = _owned.find(owner);
    if (it == _owned.end()) return 0;
    return static_cast<std::size_t>(std::count_if(it->second.jobs.begin(), it->second.jobs.end(),
                                                  [](const RoutineJobPtr& j) { return j->Running(); }));
}

}  // namespace kt
