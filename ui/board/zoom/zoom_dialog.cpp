#include "ui/board/zoom/zoom_dialog.h"  // first: rules before Qt

#include <QtQml/qqml.h>

#include "foundation/audio_service.h"
#include "ui/board/zoom/field_card_dialogs.h"
#include "ui/board/zoom/market_zoom_dialogs.h"
#include "ui/host/tween.h"

namespace kt {

ZoomDialogRoot::ZoomDialogRoot(QQuickItem* parent) : CancelableInGameDialogRoot(parent) {
    // Loaded hidden: the layouts bind their visibility to `open`.
    setVisible(true);
}

ZoomDialogRoot::~ZoomDialogRoot() { StopFades(); }

void ZoomDialogRoot::Setup(const ZoomServices& services) {
    if (_services) return;
    _services = &services;
}

void ZoomDialogRoot::setBackdropOpacity(double o) {
    if (_backdrop == o) return;
    _backdrop = o;
    emit fadeChanged();
}

void ZoomDialogRoot::setButtonsOpacity(double o) {
    if (_buttons == o) return;
    _buttons = o;
    emit fadeChanged();
}

void ZoomDialogRoot::SetOpen(bool open) {
    if (_open == open) return;
    _open = open;
    emit openChanged();
}

TweenPtr ZoomDialogRoot::FadeBackdrop(double to, double seconds) {
    if (_backdropFade) _backdropFade->Kill(false);
    _backdropFade.reset();
    if (!_services || !_services->cards.tweens || seconds <= 0) {
        setBackdropOpacity(to);
        return nullptr;
    }
    _backdropFade = _services->cards.tweens->Property(this, "backdropOpacity", to, seconds);
    return _backdropFade;
}

TweenPtr ZoomDialogRoot::FadeButtons(double to, double seconds) {
    if (_buttonsFade) _buttonsFade->Kill(false);
    _buttonsFade.reset();
    if (!_services || !_services->cards.tweens || seconds <= 0) {
        setButtonsOpacity(to);
        return nullptr;
    }
    _buttonsFade = _services->cards.tweens->Property(this, "buttonsOpacity", to, seconds);
    return _buttonsFade;
}

void ZoomDialogRoot::StopFades() {
    if (_backdropFade) _backdropFade->Kill(false);
    if (_buttonsFade) _buttonsFade->Kill(false);
    _backdropFade.reset();
    _buttonsFade.reset();
}

void ZoomDialogRoot::PlaySound(KTSFXEvent e) const {
    if (_services && _services->audio) _services->audio->TriggerEventValue(static_cast<int32_t>(e), 0, nullptr);
}

void ZoomDialogRoot::PublishUX(std::string_view message) const {
    if (_services && _services->publishUX) _services->publishUX(message);
}

QString ZoomDialogRoot::Text(const QString& key) const {
    if (_services && _services->localise) return _services->localise(key);
    return _context ? _context->Text(key) : key;
}

void RegisterZoomTypes() {
    static const bool registered = [] {
        constexpr const char* uri = "KessaTarn.Zoom";
        qmlRegisterType<KTAdvancementInfoDialogRoot>(uri, 1, 0, "KTAdvancementInfoDialogRoot");
        qmlRegisterType<KTTarnInfoDialogRoot>(uri, 1, 0, "KTTarnInfoDialogRoot");
        qmlRegisterType<KTFieldCardInfoDialogRoot>(uri, 1, 0, "KTFieldCardInfoDialogRoot");
        qmlRegisterType<KTWorkshopDialogRoot>(uri, 1, 0, "KTWorkshopDialogRoot");
        return true;
    }();
    (void)registered;
}

}  // namespace kt
