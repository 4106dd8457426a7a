/*
 * Places a text panel beside the pointer and runs its show and hide as routines on the host, so
 * nothing can be shown before Setup has supplied one. A show sets the texts, gives the layout
 * frames to settle, holds the labels to the widest allowed and only then fades in. Hiding waits
 * until that sequence has finished, through the shared `_showing` flag, and both directions share
 * one fade handle, killing the old fade before starting the next. The phone form reuses this
 * sequence and replaces the placement and fade steps.
 */
#include "ui/cards/widgets/tooltip.h"

#include <QFontMetricsF>
#include <QQuickWindow>

#include <algorithm>

#include "ui/host/host.h"

namespace kt {

QPointF PlaceTooltip(QPointF pointer, QSizeF panel, QSizeF screen) {
    double x = pointer.x() + 10;
    double y = pointer.y() - 3;
    // Worked example: pointer (700, 590), panel 200x100, screen 800x600. The start (710, 587) is
    // lifted to y 500, then flipped to x 490 and y 501.5. That overruns the bottom again, so the
    // second check brings y back to 500.
    if (y + panel.height() > screen.height()) y = screen.height() - panel.height();
    if (x + panel.width() > screen.width()) {
        x = pointer.x() - 10 - panel.width();
        y += 1.5;
        if (y + panel.height() > screen.height()) y = screen.height() - panel.height();
    }
    return {std::max(0.0, x), std::max(0.0, y)};
}

UITooltip::UITooltip(QQuickItem* parent) : QQuickItem(parent) {}

UITooltip::~UITooltip() {
    // The hook's lambda holds a bare `this`, so it must not outlive the item.
    if (_host && _frameHook) _host->frames().RemoveHook(_frameHook);
}

void UITooltip::Setup(QuickHost& host, std::function<QPointF()> pointerPosition) {
    // A repeated Setup has to unhook from the old host before `_host` is overwritten, or PerFrame
    // would also run from the earlier hook.
    if (_host && _frameHook) _host->frames().RemoveHook(_frameHook);
    _host = &host;
    _pointer = std::move(pointerPosition);
    setOpacity(0);
    setVisible(false);
    _frameHook = host.frames().AddHook(FrameDriver::Phase::Update, [this] {
        if (isVisible()) PerFrame();
    });
}

void UITooltip::SetMaxWidth(double w) {
    // A width already held in `_labelWidth` stays as it is; the new limit counts from the next
    // FitLabels.
    _maxWidth = w;
    emit labelWidthChanged();
}

QQuickItem* UITooltip::Panel() const {
    auto* panel = findChild<QQuickItem*>(QStringLiteral("panel"));
    return panel ? panel : const_cast<UITooltip*>(this);
}

QRectF UITooltip::PanelSceneRect() const {
    return mapRectToScene(QRectF(0, 0, width(), height()));
}

QSizeF UITooltip::ScreenSize() const {
    if (parentItem()) return parentItem()->size();
    if (window()) return window()->size();
    return {};
}

void UITooltip::Show(const QString& title, const QString& description) {
    if (!_host) return;
    _pendingTitle = title;
    _pendingDescription = description;
    // A fade-out still running would hide the panel under the new show.
    if (_fade) _fade->Kill();
    setVisible(true);
    // Drops a HideRoutine still waiting on `_showing`, which would otherwise hide the panel once
    // the new show finished.
    _host->routines().StopAll(this);
    _host->routines().Start(this, ShowRoutine(), "tooltip show");
}

void UITooltip::Hide() {
    if (!_host || !isVisible()) return;
    OnHide();
}

void UITooltip::OnHide() { _host->routines().Start(this, HideRoutine(), "tooltip hide"); }

void UITooltip::SetTexts(const QString& title, const QString& description) {
    _title = title;
    _description = description;
    if (auto* t = findChild<QQuickItem*>(QStringLiteral("titleLabel"))) t->setVisible(!title.isEmpty());
    if (auto* d = findChild<QQuickItem*>(QStringLiteral("descriptionLabel"))) d->setVisible(!description.isEmpty());
    emit textsChanged();
}

double UITooltip::Measure(const char* label, const QString& text) const {
    if (_measure) return _measure(QString::fromLatin1(label), text);
    auto* item = findChild<QQuickItem*>(QString::fromLatin1(label));
    if (!item) return 0;
    // The natural width of the unwrapped text, whatever width the label holds now.
    const QFontMetricsF metrics(item->property("font").value<QFont>());
    double widest = 0;
    // Line breaks in the text remain breaks on screen, so the widest single line counts, not the
    // sum.
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

bool UITooltip::FitLabels() {
    const bool tooWide =
        Measure("titleLabel", _title) > _maxWidth || Measure("descriptionLabel", _description) > _maxWidth;
    // With a limit of 250, widths of 180 and 320 hold both labels to 250, while exactly 250 still
    // fits. -1 leaves them at their natural width.
    _labelWidth = tooWide ? _maxWidth : -1;
    emit labelWidthChanged();
    polish();
    return tooWide;
}

Routine UITooltip::ShowRoutine() {
    _showing = true;
    SetTexts(_pendingTitle, _pendingDescription);
    co_await NextFrame{};
    if (LayoutBeforeFit()) {
        // The phone panel settles its layout a frame before it measures, and takes one more
        // frame when the labels had to be held.
        polish();
        co_await NextFrame{};
        if (FitLabels()) co_await NextFrame{};
    } else {
        FitLabels();
        co_await NextFrame{};
    }
    // Waits for the fade to start, not to end: FadeInTooltip returns after one frame, so a Hide
    // can then cut the fade short.
    co_await FadeInTooltip();
    _showing = false;
}

Routine UITooltip::FadeInTooltip() {
    if (_fade) _fade->Kill();
    _fade = _host->tweens().Fade(this, 1.0, kFadeSeconds);
    _fade->SetEase(Ease::OutSine);
    PerFrame();
    co_await NextFrame{};
}

Routine UITooltip::HideRoutine() {
    while (_showing) co_await NextFrame{};
    if (_fade) _fade->Kill();
    // The item stays visible until the fade completes, so the frame hook keeps it following the
    // pointer meanwhile.
    _fade = _host->tweens().Fade(this, 0.0, kFadeSeconds);
    QPointer<UITooltip> self(this);
    _fade->OnComplete([self] {
        if (self) self->setVisible(false);
    });
}

void UITooltip::PerFrame() {
    if (!parentItem()) return;
    // The parent is the screen the panel is kept on; the pointer is in scene coordinates.
    const QPointF origin = parentItem()->mapToScene(QPointF());
    // PlaceTooltip works from a screen corner at (0, 0), so the parent's origin is taken off here
    // and added back below.
    const QPointF pointer = (_pointer ? _pointer() : QPointF()) - origin;
    setPosition(parentItem()->mapFromScene(origin + PlaceTooltip(pointer, size(), ScreenSize())));
}

// --- phone ---------------------------------------------------------------------------------------

UITooltipMobile::UITooltipMobile(QQuickItem* parent) : UITooltip(parent) { _maxWidth = kPhoneMaxWidth; }

void UITooltipMobile::Setup(QuickHost& host, std::function<QPointF()> pointerPosition) {
    _backgroundOpacity = 0;
    emit backgroundOpacityChanged();
    SetMaxWidth(kPhoneMaxWidth);
    UITooltip::Setup(host, std::move(pointerPosition));
}

QRectF UITooltipMobile::PanelSceneRect() const {
    QQuickItem* panel = Panel();
    return panel->mapRectToScene(QRectF(0, 0, panel->width(), panel->height()));
}

void UITooltipMobile::DismissTooltip() {
    if (_slots) _slots->CheckedDelegateHideAdvancementTooltip();
}

void UITooltipMobile::FadeBackground(double to) {
    // Only one fade may write `_backgroundOpacity` at a time; the new one reads its current value
    // through the getter.
    if (_backgroundFade) _backgroundFade->Kill();
    QPointer<UITooltipMobile> self(this);
    _backgroundFade = _host->tweens().To(
        [self] { return TweenValue(self ? self->_backgroundOpacity : 0.0); },
        [self](const TweenValue& v) {
            if (!self) return;
            self->_backgroundOpacity = v.v[0];
            emit self->backgroundOpacityChanged();
        },
        TweenValue(to), kFadeSeconds);
    _backgroundFade->SetLink(this)->SetEase(Ease::OutSine);
}

Routine UITooltipMobile::FadeInTooltip() {
    FadeBackground(1.0);
    // The panel sits in the middle of the full-screen item, whatever the pointer does.
    if (QQuickItem* panel = Panel(); panel != this)
        panel->setPosition({(width() - panel->width()) / 2, (height() - panel->height()) / 2});
    if (_fade) _fade->Kill();
    _fade = _host->tweens().Fade(this, 1.0, kFadeSeconds);
    _fade->SetEase(Ease::OutSine);
    co_await NextFrame{};
}

void UITooltipMobile::OnHide() {
    FadeBackground(0.0);
    UITooltip::OnHide();
}

}  // namespace kt
