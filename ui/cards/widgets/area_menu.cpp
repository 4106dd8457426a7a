/*
 * Switches the board's button menus as a group, runs the help bar's messages as routines, and
 * works out the canvas scale. Menus report their selection by signal to the controller, which
 * later sends focus back to the last one or to the player area. The help bar needs Setup before
 * Show, as the host supplies its tweens, scheduler and clock; each Show stops the routine of the
 * message before it. The scaler remembers the last scale it applied and calls its callback only
 * when a new one differs.
 */
#include "ui/cards/widgets/area_menu.h"

#include <algorithm>
#include <cmath>

#include "audio/kt_sfx_event.h"
#include "foundation/audio_service.h"
#include "ui/cards/widgets/widget_slots.h"
#include "ui/host/host.h"

namespace kt {

namespace {
// isEnabled and isVisible give the effective state, so a button inside a hidden or disabled parent
// is passed over as well, and so is a null entry.
bool Navigable(const QQuickItem* b) { return b && b->isEnabled() && b->isVisible(); }
}  // namespace

QQuickItem* GameAreaButtonMenu::FirstNavigableButton() const {
    const QList<QQuickItem*> buttons = Buttons();
    auto it = std::find_if(buttons.begin(), buttons.end(), Navigable);
    return it == buttons.end() ? nullptr : *it;
}

QQuickItem* GameAreaButtonMenu::LastNavigableSelectable() const {
    const QList<QQuickItem*> buttons = Buttons();
    auto it = std::find_if(buttons.rbegin(), buttons.rend(), Navigable);
    return it == buttons.rend() ? nullptr : *it;
}

void GameAreaMenuController::AddSelectableMenu(ButtonMenu* menu) {
    if (!menu) return;
    connect(menu, &ButtonMenu::menuSelected, this, &GameAreaMenuController::HandleMenuSelected);
    _selectableMenus.emplace_back(menu);
    // A menu added late takes the group's current state at once; before the first ActivateMenus
    // that is inactive.
    menu->SetActive(_menusActive, true);
}

void GameAreaMenuController::AddSelectableMenus(const std::vector<ButtonMenu*>& menus) {
    for (ButtonMenu* m : menus) AddSelectableMenu(m);
}

void GameAreaMenuController::ActivateMenus() {
    for (auto& m : _selectableMenus)
        if (m) m->SetActive(true, false);
    _menusActive = true;
}

void GameAreaMenuController::DeactivateMenus() {
    for (auto& m : _selectableMenus)
        if (m) m->SetActive(false, true);
    _menusActive = false;
}

void GameAreaMenuController::SetButtonMenusInteractive(bool interactive) {
    for (auto& m : _selectableMenus)
        if (m) m->SetButtonsInteractive(interactive);
}

void GameAreaMenuController::SelectDefaultOrLastSelected(const std::function<void()>& playerAreaSelectDefault) {
    // The pointer clears itself when its menu is destroyed, so a vanished menu falls through to
    // the player area.
    if (_lastSelectedMenu && _lastSelectedMenu->CanSelectLastOrDefault()) {
        _lastSelectedMenu->SelectLastOrDefaultButton();
        return;
    }
    if (playerAreaSelectDefault) playerAreaSelectDefault();
}

// --- help bar ------------------------------------------------------------------------------------

HelpBar::HelpBar(QQuickItem* parent) : QQuickItem(parent) {}

void HelpBar::Setup(QuickHost& host, IAudioService* audio) {
    _host = &host;
    _audio = audio;
    setOpacity(0);
    setVisible(false);
}

// Centres the bar on the anchor, going through scene coordinates because the two may have
// different parents. An anchor centred at (200, 50) puts a 100 by 20 bar at (150, 40). Without an
// anchor the bar stays where it is.
void HelpBar::MoveTo(QQuickItem* anchor) {
    if (!anchor || !parentItem()) return;
    const QPointF centre = anchor->mapToScene(QPointF(anchor->width() / 2, anchor->height() / 2));
    setPosition(parentItem()->mapFromScene(centre) - QPointF(width() / 2, height() / 2));
}

void HelpBar::FadeTo(double opacity, double duration) {
    // Two live fades would both write the opacity, so the earlier one ends first.
    if (_fade) _fade->Kill();
    if (duration <= 0) {
        setOpacity(opacity);
        return;
    }
    _fade = _host->tweens().Fade(this, opacity, duration);
}

void HelpBar::Show(const QString& message, QQuickItem* anchor, std::function<void()> onComplete, bool untilClick) {
    if (!_host) return;
    const uint64_t generation = ++_generation;
    _isPlaying = true;
    _keepAlive = untilClick;
    setVisible(true);
    // This signal also covers blocksInput, which follows _keepAlive from here on, while a replaced
    // message keeps its text until ShowRoutine sets the new one.
    emit messageChanged();
    // Must be read before the stop below, which ends the very routine it asks about.
    const bool replacing = _lastRoutine && _lastRoutine->Running();
    if (_lastRoutine) _host->scheduler().Stop(_lastRoutine);
    if (replacing && opacity() > 0) {
        // The old message fades out quickly and the new one comes in its place; the old one's
        // routine is gone with its callback.
        _lastRoutine = _host->routines().Start(
            this, ReplaceRoutine(generation, message, QPointer<QQuickItem>(anchor), std::move(onComplete)), "help bar");
        return;
    }
    MoveTo(anchor);
    _lastRoutine = _host->routines().Start(this, ShowRoutine(message, std::move(onComplete)), "help bar");
}

Routine HelpBar::ReplaceRoutine(uint64_t generation, QString message, QPointer<QQuickItem> anchor,
                                std::function<void()> onComplete) {
    FadeTo(0, kReplaceFadeSeconds);
    co_await WaitSeconds(_host->time(), kReplaceFadeSeconds);
    if (generation != _generation) co_return;
    // The bar moves only once it is transparent, so the old text is never seen to jump. The anchor
    // may have been destroyed during the wait; it is then null and the bar keeps its place.
    MoveTo(anchor);
    co_await ShowRoutine(std::move(message), std::move(onComplete));
}

Routine HelpBar::ShowRoutine(QString message, std::function<void()> onComplete) {
    _isPlaying = true;
    // A copy rather than a live read: Dismiss clears _keepAlive, but the close button stays in the
    // layout until the next message sets this again.
    _closeShown = _keepAlive;
    _message = std::move(message);
    emit messageChanged();
    FadeTo(1, kFadeSeconds);
    // The three seconds start together with the 0.2 s fade-in, so the text stands at full opacity
    // for about 2.8 of them.
    if (!_keepAlive) {
        co_await WaitSeconds(_host->time(), kShowSeconds);
    } else {
        while (_keepAlive) co_await NextFrame{};
    }
    _isPlaying = false;
    FadeTo(0, kFadeSeconds);
    emit messageChanged();
    if (onComplete) onComplete();
    setVisible(false);
}

void HelpBar::Hide(double duration) {
    if (_host) FadeTo(0, duration);
}

void HelpBar::Dismiss() {
    if (_audio) _audio->TriggerEventValue(static_cast<int32_t>(KTSFXEvent::Click), 0, nullptr);
    _keepAlive = false;
    emit messageChanged();
}

// --- canvas scaler -------------------------------------------------------------------------------

CanvasScale ComputeCanvasScale(const CanvasScalerSettings& s, QSizeF screen, QSizeF safeArea, double dpi,
                               bool worldSpace) {
    using Mode = CanvasScalerSettings::ScaleMode;
    if (worldSpace) return {s.dynamicPixelsPerUnit, s.referencePixelsPerUnit};
    switch (s.uiScaleMode) {
        case Mode::ConstantPixelSize: return {s.scaleFactor, s.referencePixelsPerUnit};
        case Mode::ScaleWithScreenSize: {
            const QSizeF size = s.safeArea ? safeArea : screen;
            const double rw = size.width() / s.referenceResolution.width();
            const double rh = size.height() / s.referenceResolution.height();
            double factor = 1;
            switch (s.screenMatchMode) {
                case CanvasScalerSettings::ScreenMatchMode::MatchWidthOrHeight: {
                    const double blend = std::clamp(s.matchWidthOrHeight, 0.0, 1.0);
                    // Blending logarithms treats doubling and halving as equal and opposite:
                    // ratios 2 and 0.5 at blend 0.5 give 1, where a plain average would give 1.25.
                    const double lw = std::log2(rw), lh = std::log2(rh);
                    factor = std::pow(2.0, lw + (lh - lw) * blend);
                    break;
                }
                // For a 1600 by 600 screen and the 800 by 600 reference the ratios are 2 and 1:
                // Expand takes 1, Shrink takes 2.
                case CanvasScalerSettings::ScreenMatchMode::Expand: factor = std::min(rw, rh); break;
                case CanvasScalerSettings::ScreenMatchMode::Shrink: factor = std::max(rw, rh); break;
            }
            return {factor, s.referencePixelsPerUnit};
        }
        case Mode::ConstantPhysicalSize: {
            const double screenDpi = dpi == 0 ? s.fallbackScreenDPI : dpi;
            double unit = 1;
            switch (s.physicalUnit) {
                case CanvasScalerSettings::Unit::Centimeters: unit = 2.54; break;
                case CanvasScalerSettings::Unit::Millimeters: unit = 25.4; break;
                case CanvasScalerSettings::Unit::Inches: unit = 1; break;
                case CanvasScalerSettings::Unit::Points: unit = 72; break;
                case CanvasScalerSettings::Unit::Picas: unit = 6; break;
            }
            // With points at 96 dpi and a sprite DPI of 96 this gives a scale of 96 / 72, about
            // 1.33, and 72 * 100 / 96 = 75 pixels per unit.
            return {screenDpi / unit, unit * s.referencePixelsPerUnit / s.defaultSpriteDPI};
        }
    }
    return {};
}

bool KTCanvasScaler::Update(QSizeF screen, QSizeF safeArea, double dpi, bool worldSpace) {
    const CanvasScale next = ComputeCanvasScale(settings, screen, safeArea, dpi, worldSpace);
    // A degenerate screen (zero size while a window is being made) gives no usable scale.
    if (!std::isfinite(next.scaleFactor) || next.scaleFactor <= 0 || next == _prev) return false;
    _prev = next;
    if (_apply) _apply(next);
    return true;
}

// Resetting _prev as well lets the next Update apply its scale again, even if it equals the one in
// use before.
void KTCanvasScaler::Disable() {
    const CanvasScale rest;
    if (rest == _prev) return;
    _prev = rest;
    if (_apply) _apply(rest);
}

void KTCanvasScaler::Validate() {
    settings.scaleFactor = std::max(0.01, settings.scaleFactor);
    // The sprite DPI is a divisor in ComputeCanvasScale, so it is kept at 1 or more.
    settings.defaultSpriteDPI = std::max(1.0, settings.defaultSpriteDPI);
}

}  // namespace kt
