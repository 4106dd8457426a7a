/*
 * Places each letter of a label along a curve and publishes the result as a list of glyph maps.
 * Setters and item changes do no layout themselves: they go through UpdateText, which either marks
 * the label at once or starts a countdown. LateUpdate, run by the frame driver's hook, consumes
 * that mark and calls Bend, so several changes in one frame share one layout. With no driver,
 * UpdateText runs LateUpdate directly.
 */
#include "ui/framework/banner.h"

#include <QFontMetricsF>
#include <QVariantMap>

#include <cmath>

#include "ui/host/frame_driver.h"
#include "ui/host/tween.h"

namespace kt {

AnimationCurve UIBanner::DefaultCurve() {
    // These keys fit the parabola 4t(1 - t): value 0 and slope 4 at t = 0, a flat top of 1 at 0.5,
    // slope -4 at 1.
    return AnimationCurve({{0, 0, 0, 4}, {0.5, 1, 0, 0}, {1, 0, -4, 0}});
}

UIBanner::UIBanner(QQuickItem* parent) : QQuickItem(parent) {}

// The hook's lambda holds a bare `this`, so it must leave the driver before the banner goes.
UIBanner::~UIBanner() { SetFrames(nullptr); }

void UIBanner::SetFrames(FrameDriver* frames) {
    if (_frames) _frames->RemoveHook(_hook);
    _frames = frames;
    _hook = frames ? frames->AddHook(FrameDriver::Phase::Update, [this] { LateUpdate(); }) : 0;
}

void UIBanner::SetText(const QString& text) {
    _text = text.isNull() ? QString() : text;
    emit textChanged();
    UpdateText(true);
}

void UIBanner::SetFont(const QFont& font) {
    _font = font;
    emit textChanged();
    UpdateText(false);
}

void UIBanner::SetCurveScale(double scale) {
    _curveScale = scale;
    emit textChanged();
    UpdateText(true);
}

void UIBanner::UpdateText(bool sameFrame) {
    // Hidden, or with no frames to wait on: marked now, bent in the next late update.
    if (sameFrame || !_frames || !isVisible()) {
        // Dropping a pending countdown keeps one request from bending the label a second time
        // later.
        _settleFrames = 0;
        _textUpdated = true;
        if (!_frames) LateUpdate();
        return;
    }
    // The first late update takes this to 1, the second to 0 and bends. A new request restarts the
    // count, so a width that changes every frame is laid out only once it rests.
    _settleFrames = 2;  // the label's font and layout settle first
}

void UIBanner::LateUpdate() {
    if (_settleFrames > 0 && --_settleFrames == 0) _textUpdated = true;
    if (!_textUpdated) return;
    // Cleared before Bend, so a change made by a glyphsChanged handler leaves its own mark.
    _textUpdated = false;
    Bend();
}

void UIBanner::Bend() {
    const QFontMetricsF metrics(_font);
    const QList<uint> characters = _text.toUcs4();
    std::vector<double> lefts, widths, centres;
    // Each letter starts where the laid-out text up to it ends: that keeps the font's kerning
    // and never adds up rounded widths of single letters, either of which spaced the letters
    // unevenly ("C hoose").
    QString prefix;
    double total = 0;
    for (uint c : characters) {
        prefix += QString::fromUcs4(reinterpret_cast<const char32_t*>(&c), 1);
        const double end = metrics.horizontalAdvance(prefix);
        lefts.push_back(total);
        widths.push_back(end - total);
        total = end;
    }
    // Prefix ends of 10, 18 and 30 in a banner 50 wide give an offset of 10 and centres 15, 24 and
    // 34. Text wider than the banner gets offset 0.
    const double labelWidth = std::max(width(), total);
    const double offset = (labelWidth - total) / 2;  // centred in the banner
    for (std::size_t i = 0; i < lefts.size(); ++i) centres.push_back(offset + lefts[i] + widths[i] / 2);
    const bool bent = std::isfinite(_curveScale) && _curveScale != 0;
    const auto placed = bent ? UIUtils::CurveText(centres, labelWidth, _curve, _curveScale)
                             : UIUtils::CurveText(centres, labelWidth, AnimationCurve::Constant(0), 0);
    QVariantList glyphs;
    for (std::size_t i = 0; i < placed.size(); ++i) {
        glyphs.push_back(QVariantMap{{"text", QString::fromUcs4(reinterpret_cast<const char32_t*>(&characters[i]), 1)},
                                     {"x", placed[i].x - widths[i] / 2},
                                     {"y", placed[i].y},
                                     {"width", widths[i]},
                                     {"rotation", placed[i].rotation}});
    }
    _glyphs = glyphs;
    // Counts curved layouts only; a flat one still emits glyphsChanged.
    if (bent) ++_bends;
    emit glyphsChanged();
}

std::shared_ptr<ValueTween> UIBanner::FadeIn(TweenRunner& tweens, double duration) {
    return tweens.Fade(this, 1.0, duration);
}

std::shared_ptr<ValueTween> UIBanner::FadeOut(TweenRunner& tweens, double duration) {
    return tweens.Fade(this, 0.0, duration);
}

void UIBanner::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // Height plays no part in the layout, so only a new width asks for one.
    if (newGeometry.width() != oldGeometry.width()) UpdateText(false);
}

void UIBanner::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickItem::itemChange(change, value);
    if (change == ItemParentHasChanged) UpdateText(true);
    if (change == ItemVisibleHasChanged && value.boolValue) UpdateText(false);
}

}  // namespace kt
