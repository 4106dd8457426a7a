/*
 * Passes messages up the item tree, finds sprites by name, fades button overlays and state groups,
 * turns a spinner and strips developer items from release builds. Both fading classes keep their
 * last tween and kill it before starting another, so two tweens do not fight over one opacity.
 * Pointer and selection events reach the overlay through ShowOverlay and FadeTo. The spinner lives
 * on a frame driver hook and must be destroyed before that driver.
 */
#include "ui/framework/widgets.h"

#include <QQuickWindow>

#include <cmath>

#include "engine/log.h"
#include "ui/host/frame_driver.h"
#include "ui/host/navigation.h"
#include "ui/host/tween.h"
#include "foundation/audio_service.h"
#include "ui/framework/selectables.h"

namespace kt {

bool GameMessage::SendMsgUp(QQuickItem* sender, const IGameMessage& message) {
    for (QQuickItem* at = sender ? sender->parentItem() : nullptr; at; at = at->parentItem()) {
        if (auto* self = dynamic_cast<IGameMessageHandler*>(at); self && self->HandleMessage(message))
            return true;
        for (QObject* child : at->children()) {
            if (child == sender || qobject_cast<QQuickItem*>(child)) continue;  // items are not handlers of their parent
            if (auto* h = dynamic_cast<IGameMessageHandler*>(child); h && h->HandleMessage(message))
                return true;
        }
    }
    // The interface is polymorphic, so typeid names the actual message type, not IGameMessage.
    Log::Warning(std::string("Failed to find handler for message: ") + typeid(message).name());
    return false;
}

QString SpriteCollection::GetSprite(const QString& name) const {
    const QString wanted = name.toLower();
    // List order beats a closer match: with "MenuPlayBig" listed before "play", asking for "Play"
    // returns "MenuPlayBig".
    for (const QString& sprite : _sprites)
        if (sprite.toLower().contains(wanted)) return sprite;
    Log::Warning("Cannot find sprite: " + name.toStdString());
    return {};
}

ButtonOverlayController::ButtonOverlayController(TweenRunner& tweens, QQuickItem* button,
                                                 QQuickItem* overlay, QObject* parent)
    : QObject(parent), _tweens(&tweens), _button(button), _overlay(overlay) {
    SetOverlayTransparent();
}

void ButtonOverlayController::SetDisableHighlightWithoutController(bool on,
                                                                   std::function<bool()> connected) {
    _disableWithoutController = on;
    _controllerConnected = std::move(connected);
}

bool ButtonOverlayController::Interactable() const {
    return _button && SelectableExtensions::IsUsable(_button);
}

void ButtonOverlayController::FadeTo(double alpha) {
    if (!_overlay) return;
    if (_fade) _fade->Kill();
    _fade = _tweens->Fade(_overlay, alpha, kFadeSeconds);
}

void ButtonOverlayController::ShowOverlay() {
    // With the option on, a missing callback counts as no pad connected.
    if (_disableWithoutController && !(_controllerConnected && _controllerConnected())) return;
    FadeTo(1);
}

void ButtonOverlayController::HideOverlay() { FadeTo(0); }

void ButtonOverlayController::SetOverlayTransparent() {
    if (_overlay) _overlay->setOpacity(0);
}

void ButtonOverlayController::ResetOverlay() {
    // Killed first, or the running fade would overwrite the zero opacity.
    if (_fade) _fade->Kill();
    _fade.reset();
    SetOverlayTransparent();
}

void ButtonOverlayController::SetNavigationSound(IAudioService* audio, int32_t soundEvent) {
    _audio = audio;
    _navigationSound = soundEvent;
}

void ButtonOverlayController::NavigationMove(NavDirection direction) {
    if (!_button || !_audio) return;
    auto* better = qobject_cast<BetterButton*>(_button.data());
    QQuickItem* next = better ? better->FindSelectableOn(direction) : Neighbour(_button, direction);
    if (next && next != _button) _audio->TriggerEventValue(_navigationSound, 0.0f, nullptr);
}

void ButtonOverlayController::PointerEnter() {
    if (!Interactable()) return;
    _sprite = _hoverSprite;
    ShowOverlay();
}

void ButtonOverlayController::PointerExit() {
    // Focus alone keeps the highlight lit, so the pointer leaving must not put it out.
    if (!_button || !_button->hasActiveFocus()) FadeTo(0);
}

void ButtonOverlayController::PointerDown() {
    _pressBegan = true;
    if (!Interactable()) return;
    // Starts from zero so the click picture fades in anew instead of inheriting the hover
    // picture's opacity.
    SetOverlayTransparent();
    _sprite = QStringLiteral("click");
    ShowOverlay();
}

void ButtonOverlayController::PointerUp() {
    if (_pressBegan) FadeTo(0);
    _pressBegan = false;
    // A button that still has focus gets its hover picture back; that fade replaces the one to
    // zero just started.
    if (Interactable() && _button->hasActiveFocus()) PointerEnter();
}

void ButtonOverlayController::Selected() {
    if (!Interactable()) return;
    _sprite = _hoverSprite;
    ShowOverlay();
    emit buttonSelected(_button);
}

void ButtonOverlayController::Deselected() {
    // Fades before the check: a button disabled while selected still loses its highlight, though
    // no signal follows.
    FadeTo(0);
    if (Interactable()) emit buttonDeselected(_button);
}

UIStateObject::UIStateObject(TweenRunner& tweens, QObject* parent) : QObject(parent), _tweens(&tweens) {}

void UIStateObject::SetState(State state) {
    for (auto it = _groups.begin(); it != _groups.end(); ++it) {
        if (!it.value()) continue;
        // operator[] adds an empty entry on a group's first fade, hence the test before Kill.
        if (auto& fade = _fades[it.key()]) fade->Kill();
        _fades[it.key()] = _tweens->Fade(it.value(), it.key() == static_cast<int>(state) ? 1.0 : 0.0, kFadeSeconds);
        _fades[it.key()]->SetEase(Ease::OutSine);
    }
}

UISpinner::UISpinner(FrameDriver& frames, QQuickItem* item, double degreesPerSecond, QObject* parent)
    : QObject(parent), _frames(&frames), _item(item), _speed(degreesPerSecond) {
    _hook = frames.AddHook(FrameDriver::Phase::Update, [this] {
        if (!_spin || !_item) return;
        const double step = _speed * _frames->time().unscaledDeltaTime();
        // At -600 degrees per second a 0.02 s frame turns -12; fmod keeps the sign, so -354
        // becomes -366 and then -6.
        _item->setRotation(std::fmod(_item->rotation() + step, 360.0));
    });
}

// The hook captures this, so it must not outlive the spinner.
UISpinner::~UISpinner() { _frames->RemoveHook(_hook); }

DeveloperOnly::DeveloperOnly(QQuickItem* parent) : QQuickItem(parent) {}

void DeveloperOnly::componentComplete() {
    QQuickItem::componentComplete();
    if constexpr (!IsDeveloperBuild()) {
        setVisible(false);
        setEnabled(false);
        // Deletion waits until control returns to the event loop; hiding and disabling the item
        // first covers the children until then.
        for (QQuickItem* child : childItems()) child->deleteLater();
    }
}

}  // namespace kt
