/*
 * Carries out what the board's card dialogs have in common. Setup stores the services once; after
 * that a show raises the open flag, fades the backdrop and buttons in and flies the card to a
 * place worked out from the dialog's size, and a close takes this back. Pointer input on the card
 * becomes either a drag for the zoomed card or a click that dismisses the dialog. The routines run
 * across frames, during which the dialog may be destroyed, so they hold it through a QPointer and
 * test that after each wait.
 */
#include "ui/board/zoom/zoom_dialog.h"  // first: rules before Qt

#include <QtQml/qqml.h>

#include <algorithm>

#include <QPointer>

#include "foundation/audio_service.h"
#include "ui/board/zoom/field_card_dialogs.h"
#include "ui/board/zoom/market_zoom_dialogs.h"
#include "ui/host/tween.h"
#include "ui/board/zoom/zoom_run.h"

namespace kt {

ZoomDialogRoot::ZoomDialogRoot(QQuickItem* parent) : CancelableInGameDialogRoot(parent) {
    // Loaded hidden: the layouts bind their visibility to `open`.
    setVisible(true);
}

ZoomDialogRoot::~ZoomDialogRoot() {
    // What this dialog started must not run on after it.
    if (_services && _services->routines)
        for (const RoutineJobPtr& job : _jobs) _services->routines->Stop(job);
    // The fades write to this object's properties, so they have to end before it does.
    StopFades();
}

bool ZoomDialogRoot::StartRoutine(Routine routine, const char* name) {
    if (!_services || !_services->routines) return false;
    // Handles of finished routines are dropped at each start, so a dialog kept for a whole game
    // does not pile them up.
    std::erase_if(_jobs, [](const RoutineJobPtr& j) { return !j || !j->Running(); });
    _jobs.push_back(_services->routines->Start(std::move(routine), name));
    return true;
}

void ZoomDialogRoot::itemChange(ItemChange change, const ItemChangeData& value) {
    if (change == ItemParentHasChanged) {
        // Cut first, or the dialog would go on following an item it no longer lies on. For the
        // first parent both connections are empty and disconnect does nothing.
        disconnect(_parentWidth);
        disconnect(_parentHeight);
        if (QQuickItem* p = value.item) {
            auto fit = [this, p] {
                setPosition({0, 0});
                setSize(p->size());
            };
            _parentWidth = connect(p, &QQuickItem::widthChanged, this, fit);
            _parentHeight = connect(p, &QQuickItem::heightChanged, this, fit);
            // The connections report later changes only, so the present size is taken here.
            fit();
        }
    }
    CancelableInGameDialogRoot::itemChange(change, value);
}

void ZoomDialogRoot::Setup(const ZoomServices& services) {
    if (_services) return;
    _services = &services;
}

void ZoomDialogRoot::setBackdropOpacity(double o) {
    // An equal value sends no signal, so bound layouts are not evaluated again for nothing.
    if (_backdrop == o) return;
    _backdrop = o;
    emit fadeChanged();
}

void ZoomDialogRoot::setButtonsOpacity(double o) {
    if (_buttons == o) return;
    _buttons = o;
    emit fadeChanged();
}

double ZoomDialogRoot::ZoomedScale() const {
    const double w = width() > 0 ? width() : 1920, h = height() > 0 ? height() : 1080;
    // Room under the card for a button row; upright, also for the key to its symbols.
    return std::min((h > w ? 0.6 : 0.66) * h / kCardHeight, 0.8 * w / kCardWidth);
}

QPointF ZoomDialogRoot::ZoomedCentre() const {
    const double w = width() > 0 ? width() : 1920, h = height() > 0 ? height() : 1080;
    // A little above the middle, to leave the room below: at 1920 x 1080 the centre is (960, 486),
    // and a card 713 high ends near 842.
    return {w / 2, h * (h > w ? 0.44 : 0.45)};
}

QRectF ZoomDialogRoot::CardRect() const {
    const QSizeF size(kCardWidth * ZoomedScale(), kCardHeight * ZoomedScale());
    return {ZoomedCentre() - QPointF(size.width() / 2, size.height() / 2), size};
}

void ZoomDialogRoot::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    CancelableInGameDialogRoot::geometryChange(newGeometry, oldGeometry);
    // The rectangle is in the dialog's own coordinates, so moving the dialog without resizing it
    // does not change it.
    if (newGeometry.size() != oldGeometry.size()) emit cardRectChanged();
}

void ZoomDialogRoot::PlaceZoomedRoot(CardRoot& root, QPointF centre, double scale) {
    root.ParentOrigin = centre;
    root.ParentScale = scale;
    root.setPosition(root.position());  // tell the view
}

void ZoomDialogRoot::cardPointer(int phase, QPointF position) {
    IMarketPointerTarget* target = ZoomedTarget();
    const MarketPointerEvent e{position, mapToScene(position)};
    switch (phase) {
        case 0:
            _pressed = true;
            _dragging = false;
            _downAt = position;
            if (target) target->OnPointerDown(e);
            return;
        case 1: {
            // A move without a press, such as a hover, is no drag.
            if (!_pressed) return;
            const QPointF d = position - _downAt;
            // Compares squares, so 100 stands for 10 px: a move by (6, 8) is still a click, one by
            // (7, 8) starts a drag. Once begun, a drag stays one even if the pointer comes back.
            if (!_dragging && target && QPointF::dotProduct(d, d) > 100) {
                _dragging = true;
                // The drag begins where the press was and the current position follows at once as
                // a drag step, so the first 10 px are not lost.
                target->OnBeginDrag({_downAt, mapToScene(_downAt)});
            }
            if (_dragging && target) target->OnDrag(e);
            return;
        }
        case 2: {
            if (!_pressed) return;
            const bool dragged = _dragging;
            // Cleared before the handlers run, since a click may dismiss the dialog and the next
            // press must start afresh.
            _pressed = _dragging = false;
            if (dragged && target) target->OnEndDrag(e);
            else OnPointerClick();
            return;
        }
        default: return;
    }
}

void ZoomDialogRoot::SetOpen(bool open) {
    if (_open == open) return;
    _open = open;
    emit openChanged();
}

TweenPtr ZoomDialogRoot::FadeBackdrop(double to, double seconds) {
    // The running fade goes first, or two tweens would write the same property.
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

void ZoomDialogRoot::FocusGained() {
    CancelableInGameDialogRoot::FocusGained();
    InstallDragHandlers(true);
}

void ZoomDialogRoot::FocusLost() {
    CancelableInGameDialogRoot::FocusLost();
    InstallDragHandlers(false);
}

Routine ZoomDialogRoot::HideAfterShow() {
    const QPointer<ZoomDialogRoot> self(this);
    // The wait is bounded: after kFlightWaitFrames frames the hide is tried even if the transition
    // has not ended.
    for (int i = 0; i < zoom::kFlightWaitFrames && self && IsTransitioning(); ++i) co_await NextFrame{};
    if (!self || !IsOpen()) co_return;
    Routine hide = Hide();
    co_await hide;
}

Routine ZoomDialogRoot::WaitForFlight(ZoomFlight& flight, bool hidden) {
    const QPointer<ZoomDialogRoot> self(this);
    ZoomFlight* f = &flight;
    // A show counts as over in any phase that is not showing, while a hide has to reach Hidden
    // itself.
    Routine wait = zoom::WaitUntil([self] { return !self.isNull(); }, [f, hidden] {
        return hidden ? f->CurrentPhase() == ZoomFlight::Phase::Hidden : !f->Showing();
    });
    co_await wait;
}

bool ZoomDialogRoot::SetupCardZoom(const ZoomServices& services) {
    if (IsSetUp() || !services.cards.tweens || !services.marketSlots) return false;
    // Named with its class to get past the virtual call, which would lead back into an override
    // that uses this helper.
    ZoomDialogRoot::Setup(services);
    return true;
}

void ZoomDialogRoot::OpenCardZoom(double seconds, bool buttons) {
    SetOpen(true);
    // Without a focus stack the dialog hears its card's drags while it is open.
    if (!Focus()) InstallDragHandlers(true);
    FadeBackdrop(1, seconds);
    if (buttons) FadeButtons(1, seconds);
}

// `complete` is read again in each frame, so it must live as long as the dialog. `self` is tested
// before it, so a flag inside a destroyed dialog is not read.
Routine ZoomDialogRoot::ShowUntil(const bool& complete) {
    const QPointer<ZoomDialogRoot> self(this);
    Routine show = Show();
    co_await show;
    while (self && !complete) co_await NextFrame{};
}

void ZoomDialogRoot::CloseCardZoom() {
    // With a focus stack FocusLost takes the handlers off instead.
    if (!Focus()) InstallDragHandlers(false);
    SetOpen(false);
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

const QStringList& ZoomDialogRoot::ExplainedIcons() {
    static const QStringList kIcons = {
        QStringLiteral("mana"),   QStringLiteral("manatoken"), QStringLiteral("turnvp"),   QStringLiteral("finalvp"),
        QStringLiteral("negativevp"), QStringLiteral("forest"), QStringLiteral("sky"),     QStringLiteral("animal"),
        QStringLiteral("wild"),   QStringLiteral("wildcost"),  QStringLiteral("growth"),   QStringLiteral("decay"),
        QStringLiteral("guardian"), QStringLiteral("eclipse"), QStringLiteral("curse")};
    return kIcons;
}

// Names that repeat or have no explanation are skipped: mana, sky, mana gives two entries, the
// first with the text of "ui_icon_help_mana". An unchanged list sends no signal.
void ZoomDialogRoot::ShowSymbols(const QStringList& iconNames) {
    QVariantList symbols;
    QStringList seen;
    for (const QString& name : iconNames) {
        if (seen.contains(name) || !ExplainedIcons().contains(name)) continue;
        seen.push_back(name);
        symbols.push_back(QVariantMap{{QStringLiteral("icon"), QStringLiteral("icon/") + name},
                                      {QStringLiteral("text"), Text(QStringLiteral("ui_icon_help_") + name)}});
    }
    if (symbols == _symbols) return;
    _symbols = std::move(symbols);
    emit symbolsChanged();
}

void RegisterZoomTypes() {
    // The initialiser of a static local runs once, so later calls register nothing. The first call
    // has to come before a layout that imports these types is loaded.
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
