/*
 * Pure geometry for the lesson overlay, with no state kept between calls. FocusBoxFor sizes a box
 * around a board part, and KeptOnScreen then fits it to the screen. MessageBoxTopLeft places the
 * message box independently of both.
 */
#include "ui/tutorial/focus_geometry.h"

#include <QSizeF>
#include <algorithm>

namespace kt {

namespace {

// The margin each part's box gets around the part (width, height), and whether it scales with
// the part's scroll view.
struct Margin {
    double w = 0, h = 0;
    bool scaled = false;
};

Margin MarginOf(BoardPosition area) {
    switch (area) {
        case BoardPosition::ADVANCEMENTS:
        case BoardPosition::TARNS: return {0, 0, true};
        case BoardPosition::ADVANCEMENTS_SPECIFIC:
        case BoardPosition::TARNS_SPECIFIC:
        case BoardPosition::PLAYERHUD_FIELD_SPECIFIC: return {50, 40, true};
        case BoardPosition::PLAYERHUD_ALL: return {40, 10};
        // The negative height draws the box 10 inside the field at top and bottom.
        case BoardPosition::PLAYERHUD_FIELD: return {0, -20};
        case BoardPosition::PLAYERHUD_PLAYER_BUTTONS: return {100, 0};
        case BoardPosition::PLAYERHUD_TURN_INFO: return {100, 15};
        case BoardPosition::PLAYERHUD_RESOURCES_PASSIVE:
        case BoardPosition::PLAYERHUD_RESOURCES_ACTIVE:
        case BoardPosition::PLAYERHUD_MANA_TOKEN:
        case BoardPosition::PLAYERHUD_DISCARD_DECAY_COUNTER:
        case BoardPosition::AMULET_DIALOG_EVOKE_BUTTON: return {50, 50};
        case BoardPosition::PLAYERHUD_VP_AMOUNT: return {30, 0};
        case BoardPosition::PLAYERHUD_DECK:
        case BoardPosition::PLAYERHUD_SECTION_BUTTONS:
        case BoardPosition::PLAYERHUD_VP_POOL:
        case BoardPosition::NONE: return {};
    }
    (void)ToString(area);  // std::out_of_range naming "areaToHighlight"
    return {};
}

}  // namespace

QRectF FocusBoxFor(BoardPosition area, const std::optional<QRectF>& target, QPointF scale) {
    // Looked up before the target is tested, so an unknown area throws even when there is no part.
    const Margin m = MarginOf(area);
    if (area == BoardPosition::NONE || !target) return {};
    double w = target->width() + m.w, h = target->height() + m.h;
    if (m.scaled) {
        // The margin is added before scaling and so grows with it: a width of 300 at scale 2 gives
        // (300 + 50) * 2 = 700.
        w *= scale.x();
        h *= scale.y();
    }
    // A negative margin can exceed a small part: a field 15 high would give -5.
    w = std::max(0.0, w);
    h = std::max(0.0, h);
    const QPointF c = target->center();
    return {c.x() - w / 2, c.y() - h / 2, w, h};
}

QRectF KeptOnScreen(const QRectF& box, const QRectF& screen) {
    if (box.isEmpty() || screen.isEmpty()) return box;
    QRectF r = box;
    // std::clamp needs its lower bound not above its upper, so a box too large is cut instead of
    // moved.
    if (r.width() > screen.width()) r = {screen.left(), r.top(), screen.width(), r.height()};
    else r.moveLeft(std::clamp(r.left(), screen.left(), screen.right() - r.width()));
    if (r.height() > screen.height()) r = {r.left(), screen.top(), r.width(), screen.height()};
    else r.moveTop(std::clamp(r.top(), screen.top(), screen.bottom() - r.height()));
    return r;
}

QPointF MessageBoxTopLeft(QSizeF screen, QSizeF box, double x, double y, double pivotX) {
    double left = x * screen.width() - pivotX * box.width();
    // y counts from the bottom: 0.25 on a height of 1080 with a box of 100 gives 810 - 50 = 760.
    double top = (1 - y) * screen.height() - box.height() / 2;
    // The inner max keeps the bounds in order when the box is wider than the screen; it then
    // starts at 0.
    left = std::clamp(left, 0.0, std::max(0.0, screen.width() - box.width()));
    top = std::clamp(top, 0.0, std::max(0.0, screen.height() - box.height()));
    return {left, top};
}

}  // namespace kt
