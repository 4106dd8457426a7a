#pragma once
// Routines owned by scene objects.
//
// A routine started on an object belongs to it: it is stopped where it waits when the object is
// destroyed, and, for an item, when the item is deactivated (it or an ancestor becomes hidden or
// disabled). It is never resumed afterwards, so a routine may touch its owner freely. Starting a
// routine on an item that is not active starts nothing (logged) and gives no job, as the item
// could never run it.

#include <QObject>

#include <map>
#include <string>
#include <vector>

#include "engine/routine.h"
#include "engine/scheduler.h"

class QQuickItem;

namespace kt {

class ObjectRoutines : public QObject {
    Q_OBJECT
public:
    // `scheduler` (not owned) must outlive this.
    explicit ObjectRoutines(RoutineScheduler& scheduler, QObject* parent = nullptr);
    ~ObjectRoutines() override;

    // Visible and enabled, for items; alive for other objects.
    static bool IsActive(const QObject* owner);

    // Starts `routine` on `owner` (at once up to its first wait). Null when `owner` is null or an
    // inactive item.
    RoutineJobPtr Start(QObject* owner, Routine routine, std::string name = {});
    void StopAll(QObject* owner);
    // The owner's jobs that still run.
    std::size_t RunningCount(QObject* owner) const;

    RoutineScheduler& Scheduler() const { return *_scheduler; }

private:
    struct Owned {
        std::vector<RoutineJobPtr> jobs;
        std::vector<QMetaObject::Connection> connections;
    };
    void Forget(QObject* owner);
    void Watch(QObject* owner, Owned& owned);

    RoutineScheduler* _scheduler;
    std::map<QObject*, Owned> _owned;
};

}  // namespace kt
