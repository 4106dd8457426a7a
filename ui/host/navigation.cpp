/*
 * Finds the control a focus move should land on, either by following the links items hold in their
 * attached Navigation object or by comparing positions on screen. Neighbour reads a single link,
 * and FindNextInteractive repeats that step until it meets a usable item. SelectDeferred postpones
 * the focus change itself to the end of the frame. Two small helpers sit beside these: one starts
 * a routine owned by an object, the other formats colours as hex text.
 */
#include "ui/host/navigation.h"

#include <QColor>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <set>

#include "engine/log.h"
#include "ui/host/frame_driver.h"
#include "ui/host/object_routines.h"
#include "foundation/scene_object_ext.h"

namespace kt {

void RegisterNavigationType() {
    // Of calls this on every lookup, so the once flag keeps the type from being registered again.
    static std::once_flag once;
    std::call_once(once, [] {
        qmlRegisterUncreatableType<Navigation>("KessaTarn.Engine", 1, 0, "Nav",
                                               QStringLiteral("Nav is an attached property"));
    });
}

Navigation* Navigation::Of(QQuickItem* item, bool create) {
    if (!item) return nullptr;
    RegisterNavigationType();  // links set from C++ before any QML was loaded
    return qobject_cast<Navigation*>(qmlAttachedPropertiesObject<Navigation>(item, create));
}

// Both links of each item are overwritten, so without wrap the outer ends are cleared to null. For
// A, B, C with wrap, A's left becomes C and C's right becomes A; a single wrapped item links to
// itself.
void LinkRow(const QList<QQuickItem*>& items, bool wrap) {
    const int n = static_cast<int>(items.size());
    for (int i = 0; i < n; ++i) {
        auto* nav = Navigation::Of(items[i], true);
        nav->setLeft(i > 0 ? items[i - 1] : (wrap ? items[n - 1] : nullptr));
        nav->setRight(i + 1 < n ? items[i + 1] : (wrap ? items[0] : nullptr));
    }
}

QQuickItem* Neighbour(QQuickItem* item, NavDirection direction) {
    const Navigation* nav = Navigation::Of(item);
    if (!nav) return nullptr;
    switch (direction) {
        case NavDirection::Left: return nav->left();
        case NavDirection::Right: return nav->right();
        case NavDirection::Up: return nav->up();
        case NavDirection::Down: return nav->down();
    }
    return nullptr;
}

QQuickItem* AutomaticNeighbour(QQuickItem* from, NavDirection direction,
                               const QList<QQuickItem*>& candidates) {
    if (!from) return nullptr;
    // Centres are compared in scene coordinates because the items may have different parents.
    auto centre = [](QQuickItem* i) { return i->mapToScene(QPointF(i->width() / 2, i->height() / 2)); };
    const QPointF origin = centre(from);
    QQuickItem* best = nullptr;
    double bestScore = 0;
    for (QQuickItem* c : candidates) {
        if (c == from || !SelectableExtensions::IsUsable(c)) continue;
        const QPointF d = centre(c) - origin;
        double along = 0, across = 0;
        switch (direction) {
            case NavDirection::Left: along = -d.x(); across = d.y(); break;
            case NavDirection::Right: along = d.x(); across = d.y(); break;
            case NavDirection::Up: along = -d.y(); across = d.x(); break;
            case NavDirection::Down: along = d.y(); across = d.x(); break;
        }
        // Drops items behind or level with the origin, and those more than 45° off the direction.
        if (along <= 0 || std::fabs(across) > along) continue;
        // Lower is better. Moving right, an offset of (30, 10) scores 30 + 2 × 10 = 50 and loses
        // to (45, 0), which scores 45. On a tie the earlier candidate stays.
        const double score = along + 2 * std::fabs(across);
        if (!best || score < bestScore) {
            best = c;
            bestScore = score;
        }
    }
    return best;
}

bool SelectableExtensions::IsUsable(const QQuickItem* item) {
    return item && item->isEnabled() && item->isVisible();
}

QQuickItem* SelectableExtensions::FindNextInteractive(QQuickItem* selectable,
                                                      NavDirection direction) {
    // The start counts as seen, so a wrapped row whose other items are all unusable gives null,
    // not the start itself.
    std::set<QQuickItem*> seen{selectable};
    for (QQuickItem* next = Neighbour(selectable, direction); next;
         next = Neighbour(next, direction)) {
        if (!seen.insert(next).second) return nullptr;  // the links loop through unusable ones
        if (IsUsable(next)) return next;
    }
    return nullptr;
}

QQuickItem* SelectableExtensions::FindNextInteractiveSelectableOnLeft(QQuickItem* selectable) {
    return FindNextInteractive(selectable, NavDirection::Left);
}

QQuickItem* SelectableExtensions::FindNextInteractiveSelectableOnRight(QQuickItem* selectable) {
    return FindNextInteractive(selectable, NavDirection::Right);
}

QQuickItem* SelectableExtensions::FindNextInteractiveSelectableHorizontal(QQuickItem* selectable,
                                                                          bool leftFirst) {
    const NavDirection first = leftFirst ? NavDirection::Left : NavDirection::Right;
    const NavDirection second = leftFirst ? NavDirection::Right : NavDirection::Left;
    if (QQuickItem* found = FindNextInteractive(selectable, first)) return found;
    return FindNextInteractive(selectable, second);
}

void SelectableExtensions::SelectDeferred(FrameDriver& frames, QQuickItem* selectable) {
    // The item may be destroyed before the end of the frame; the QPointer then reads null, where a
    // raw pointer would dangle.
    QPointer<QQuickItem> target(selectable);
    frames.RunAtEndOfFrame([target] {
        if (!target || !target->isVisible()) return;
        Log::Info("Selecting deferred selectable " + target->objectName().toStdString());
        target->forceActiveFocus(Qt::OtherFocusReason);
    });
}

RoutineJobPtr SceneObjectExtensions::WaitFor(ObjectRoutines& routines, QObject* target,
                                             Routine signal, std::function<void()> onComplete) {
    return routines.Start(target, WaitForRoutine(std::move(signal), std::move(onComplete)), "WaitFor");
}

std::string AnvilExtensions::ToHtmlStringRGB(double r, double g, double b) {
    auto channel = [](double c) {
        const double v = std::round(c * 255.0);
        // NaN and infinities become 0 before the cast, since converting them to int is undefined.
        // For example, 0.5 gives 127.5, rounds to 128 and prints as 80.
        return static_cast<int>(std::clamp(std::isfinite(v) ? v : 0.0, 0.0, 255.0));
    };
    // Six digits and the terminating null; the clamp above keeps each channel to two digits.
    char text[7];
    std::snprintf(text, sizeof text, "%02X%02X%02X", channel(r), channel(g), channel(b));
    return text;
}

std::string AnvilExtensions::ToHtmlStringRGB(const QColor& color) {
    return ToHtmlStringRGB(color.redF(), color.greenF(), color.blueF());
}

}  // namespace kt
