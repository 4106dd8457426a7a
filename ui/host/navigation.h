#pragma once
// Explicit navigation between controls, and the helpers that follow it.
//
// A control (any item that takes the input focus) names its neighbours with the attached
// properties of `Nav` in QML: `Nav.left: prevButton; Nav.right: nextButton`. The gamepad moves
// the focus along these links; the helpers below skip controls that cannot take it.
//
// A control is usable when it is enabled (interactable) and visible (active); hidden or
// disabled ancestors make it unusable too.

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqml.h>

#include <functional>
#include <string>

#include "engine/routine.h"
#include "engine/scheduler.h"

namespace kt {

class FrameDriver;
class ObjectRoutines;

class Navigation : public QObject {
    Q_OBJECT
    QML_ATTACHED(Navigation)
    Q_PROPERTY(QQuickItem* left READ left WRITE setLeft NOTIFY linksChanged)
    Q_PROPERTY(QQuickItem* right READ right WRITE setRight NOTIFY linksChanged)
    Q_PROPERTY(QQuickItem* up READ up WRITE setUp NOTIFY linksChanged)
    Q_PROPERTY(QQuickItem* down READ down WRITE setDown NOTIFY linksChanged)
public:
    explicit Navigation(QObject* parent = nullptr) : QObject(parent) {}
    static Navigation* qmlAttachedProperties(QObject* object) { return new Navigation(object); }
    // The links of `item`; null when it has none (and `create` is false).
    static Navigation* Of(QQuickItem* item, bool create = false);

    QQuickItem* left() const { return _left; }
    QQuickItem* right() const { return _right; }
    QQuickItem* up() const { return _up; }
    QQuickItem* down() const { return _down; }
    void setLeft(QQuickItem* i) { _left = i; emit linksChanged(); }
    void setRight(QQuickItem* i) { _right = i; emit linksChanged(); }
    void setUp(QQuickItem* i) { _up = i; emit linksChanged(); }
    void setDown(QQuickItem* i) { _down = i; emit linksChanged(); }

signals:
    void linksChanged();

private:
    QPointer<QQuickItem> _left, _right, _up, _down;
};

// Makes `Nav` known to QML as KessaTarn.Engine's attached type (once per process).
void RegisterNavigationType();

enum class NavDirection { Left, Right, Up, Down };

// Links `items` in a row: each one's left and right neighbours are the items beside it.
void LinkRow(const QList<QQuickItem*>& items, bool wrap = false);
// The neighbour `item` names in `direction`, or null.
QQuickItem* Neighbour(QQuickItem* item, NavDirection direction);
// The usable control among `candidates` that lies nearest to `from` in `direction` on screen
// (its centre within 45° of the direction; nearer along the direction wins, sideways distance
// counts double), or null. For controls that name no neighbours.
QQuickItem* AutomaticNeighbour(QQuickItem* from, NavDirection direction,
                               const QList<QQuickItem*>& candidates);

struct SelectableExtensions {
    static bool IsUsable(const QQuickItem* item);
    // Follows the left (right) links from `selectable`, skipping unusable controls; the first
    // usable one, or null when the links run out or come back round to a control already seen.
    static QQuickItem* FindNextInteractiveSelectableOnLeft(QQuickItem* selectable);
    static QQuickItem* FindNextInteractiveSelectableOnRight(QQuickItem* selectable);
    // One side first (left when `leftFirst`), then the other.
    static QQuickItem* FindNextInteractiveSelectableHorizontal(QQuickItem* selectable,
                                                               bool leftFirst);
    // Any direction, for gamepad moves.
    static QQuickItem* FindNextInteractive(QQuickItem* selectable, NavDirection direction);
    // Gives `selectable` the input focus at the end of this frame, unless it was destroyed or
    // deactivated before then; logs "Selecting deferred selectable <name>".
    static void SelectDeferred(FrameDriver& frames, QQuickItem* selectable);
};

namespace SceneObjectExtensions {
// Runs `signal` to its end on `target`, then calls `onComplete` once. The routine belongs to the
// target: destroyed or deactivated first, it stops and `onComplete` is never called.
RoutineJobPtr WaitFor(ObjectRoutines& routines, QObject* target, Routine signal,
                      std::function<void()> onComplete);
}  // namespace SceneObjectExtensions

struct AnvilExtensions {
    // Six upper-case hex digits RRGGBB: each channel × 255, rounded, clamped to 0..255.
    static std::string ToHtmlStringRGB(double r, double g, double b);
    static std::string ToHtmlStringRGB(const QColor& color);
};

}  // namespace kt
