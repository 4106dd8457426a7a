/*
 * Slides dialogs over the current screen and routes the player's input to them, using one set of
 * panel geometry helpers. Opening pushes the root on the focus stack and closing pops it; the
 * focus callbacks switch the button menu, the cancel hook and the news carousel's navigation on or
 * off to match. Child items and menus are looked up in componentComplete, so a menu exists only if
 * the context was set before that. Tweens work on offsets from the centre with y up, while the
 * items themselves keep Qt's top-left coordinates.
 */
#include "ui/framework/dialogs/dialog_root.h"

#include <QFont>

#include <algorithm>

#include "engine/log.h"
#include "ui/host/clock_wait.h"
#include "ui/host/host.h"
#include "ui/host/scene_registry.h"
#include "ui/framework/button_menu.h"
#include "ui/framework/selectables.h"
#include "ui/kit/text/rich_text.h"

namespace kt {

// ---- geometry ----------------------------------------------------------------------------------

QPointF PanelOffset(const QQuickItem* panel) {
    // In a parent 600 high, a panel 200 high is centred at y = 200. At y = 180 the result is -(180
    // - 200) = 20, that is, 20 above the middle. A null panel or one without a parent gives (0,
    // 0).
    const QQuickItem* parent = panel ? panel->parentItem() : nullptr;
    if (!parent) return {};
    return {panel->x() - (parent->width() - panel->width()) / 2,
            -(panel->y() - (parent->height() - panel->height()) / 2)};
}

void SetPanelOffset(QQuickItem* panel, QPointF offset) {
    QQuickItem* parent = panel ? panel->parentItem() : nullptr;
    if (!parent) return;
    // Inverse of PanelOffset at the current sizes: with the heights 600 and 200, an offset of 255
    // gives y = 200 - 255 = -55. The offset is not stored, so a later resize of either item
    // changes what PanelOffset reads back.
    panel->setPosition({(parent->width() - panel->width()) / 2 + offset.x(),
                        (parent->height() - panel->height()) / 2 - offset.y()});
}

// A negative margin means that the panel sticks out on that side. The panel must not be null; a
// missing parent counts as having no size.
RectOffset DialogSizeClamp::Margins(const QQuickItem* panel) {
    const QQuickItem* parent = panel->parentItem();
    RectOffset m;
    m.Left = panel->x();
    m.Top = panel->y();
    m.Right = (parent ? parent->width() : 0) - panel->x() - panel->width();
    m.Bottom = (parent ? parent->height() : 0) - panel->y() - panel->height();
    return m;
}

QPointF DialogSizeClamp::ClampSize(QQuickItem* panel, QPointF targetPos) const {
    if (!panel || !panel->parentItem()) return targetPos;
    const QPointF p0 = PanelOffset(panel);
    // The panel is really moved to the target, because Margins reads the live geometry; p0 keeps
    // the place to return to.
    SetPanelOffset(panel, targetPos);
    const RectOffset m = Margins(panel);
    QPointF result = p0;
    if (m.Top < minOffset.Top || m.Bottom < minOffset.Bottom || m.Left < minOffset.Left ||
        m.Right < minOffset.Right) {
        const QQuickItem* parent = panel->parentItem();
        const double left = std::max(m.Left, minOffset.Left), right = std::max(m.Right, minOffset.Right);
        const double top = std::max(m.Top, minOffset.Top), bottom = std::max(m.Bottom, minOffset.Bottom);
        // Across, with a parent 800 wide, minimums of 20 and a 300 wide panel moved to x = 600:
        // left stays 600, right is -100 and is raised to 20, so the width becomes 800 - 600 - 20 =
        // 180 and the offset 600 - 310 = 290.
        panel->setPosition({left, top});
        // Margins that together exceed the parent would give a negative size, hence the floor of
        // 0.
        panel->setSize({std::max(0.0, parent->width() - left - right),
                        std::max(0.0, parent->height() - top - bottom)});
        result = PanelOffset(panel);
    }
    // Applied with the new size, so the panel's centre returns to where it was, though its edges
    // may not.
    SetPanelOffset(panel, p0);
    return result;
}

// ---- common ------------------------------------------------------------------------------------

Routine DialogRootBase::WaitSeconds(double seconds) {
    // Without a context there is no host clock to wait on.
    if (!_context) return EmptyRoutine();
    return ::kt::WaitSeconds(_context->host->time(), seconds);
}

std::unique_ptr<ButtonMenu> MakeDialogMenu(QuickHost& host, QQuickItem* root) {
    QQuickItem* buttons = FindItem(root, QStringLiteral("buttons"));
    if (!buttons) return nullptr;
    auto menu = std::make_unique<ButtonMenu>(host.frames(), root);
    // Only direct children are looked at, in child order; a button nested in another item does not
    // join the menu.
    for (QQuickItem* child : buttons->childItems()) {
        if (qobject_cast<BetterButton*>(child)) menu->AddSelectableItem(child);
    }
    return menu;
}

// ---- DialogRoot --------------------------------------------------------------------------------

DialogRoot::DialogRoot(QQuickItem* parent) : DialogRootBase(parent) {}

// A dialog destroyed while it holds the focus leaves the focus stack by itself (its entries are
// weak), and the screen below regains the focus.
DialogRoot::~DialogRoot() = default;

void DialogRoot::componentComplete() {
    DialogRootBase::componentComplete();
    _title = FindItem(this, QStringLiteral("title"));
    _message = FindItem(this, QStringLiteral("message"));
    _fade = FindItem(this, QStringLiteral("fade"));
    _dialogFade = FindItem(this, QStringLiteral("dialogFade"));
    _dialogTransform = FindItem(this, QStringLiteral("panel"));
    if (_context) _buttonMenu = MakeDialogMenu(*_context->host, this);
    // Last, so that an override of OnCreated already finds the parts and the menu in place.
    OnCreated();
}

void DialogRoot::OnCreated() { SetShown(false); }

void DialogRoot::SetShown(bool shown) {
    // Done even when the flag does not change, so children are brought into line on each call;
    // only the signal is limited to real changes.
    for (QQuickItem* child : childItems()) child->setVisible(shown);
    if (_shown == shown) return;
    _shown = shown;
    emit shownChanged();
}

void DialogRoot::SetCompleted(bool completed) {
    if (_isCompleted == completed) return;
    _isCompleted = completed;
    emit completedChanged();
}

void DialogRoot::SetText(QQuickItem* label, const QString& text) {
    if (label) label->setProperty("text", text);
}

void DialogRoot::SetIconText(QQuickItem* label, const QString& text) {
    if (!label) return;
    // The icons are private-use characters, or tokens in double braces not replaced yet.
    const bool icons = text.contains(QStringLiteral("{{")) ||
                       std::any_of(text.begin(), text.end(), [](QChar c) { return c.category() == QChar::Other_PrivateUse; });
    if (!icons) return SetText(label, text);
    RichTextOptions options;
    // QFont gives -1 when its size was set in points; the options then keep their own base size.
    const int px = label->property("font").value<QFont>().pixelSize();
    if (px > 0) options.basePixelSize = px;
    SetText(label, ToStyledText(text, options));
}

// The completed flag is not cleared here. A dialog that was completed before needs Reset first, or
// it slides in and straight out again.
Routine DialogRoot::RunDialogRoutine(QString title, QString message) {
    SetText(_title, title);
    if (_title) _title->setVisible(!title.isEmpty());
    SetText(_message, message);
    co_await RunShown(true);
}

// Focus is given back before the slide out, so the screen below can react while the panel is still
// leaving. A CloseDialog during the slide in is not lost: the flag is read once TransitionIn has
// ended.
Routine DialogRoot::RunShown(bool notify) {
    SetShown(true);
    if (Focus()) Focus()->PushContextScene(this);
    if (notify && _context) _context->notifications.DialogOpenedEvent();
    co_await TransitionIn();
    while (!_isCompleted) co_await NextFrame{};
    if (notify && _context) _context->notifications.DialogClosedEvent();
    if (Focus()) Focus()->PopContextScene(this);
    co_await TransitionOut();
    SetShown(false);
}

Routine DialogRoot::TransitionIn() {
    if (_fade) _fade->setOpacity(0);
    if (_dialogFade) _dialogFade->setOpacity(0);
    if (_dialogTransform) SetPanelOffset(_dialogTransform, _outPos);
    // Sizes have to settle before the slide, since each step turns an offset into a position using
    // the panel's current size.
    ApplyLayoutForTransitionIn();
    if (!_context) co_return;
    TweenRunner& tweens = _context->host->tweens();
    if (_fade) tweens.Fade(_fade, 1, kFadeSeconds);
    if (_dialogFade) tweens.Fade(_dialogFade, 1, kFadeSeconds);
    if (!_dialogTransform) co_return;
    // The lambdas hold a weak pointer: a step that runs after the panel is destroyed reads a zero
    // offset and writes nothing.
    QPointer<QQuickItem> panel = _dialogTransform;
    const QPointF to = _inPos;
    auto move = tweens.To([panel] { return TweenValue::FromPoint(panel ? PanelOffset(panel) : QPointF()); },
                          [panel](const TweenValue& v) { if (panel) SetPanelOffset(panel, v.ToPoint()); },
                          TweenValue::FromPoint(to), kSlideInSeconds);
    move->SetEase(Ease::OutBack)->SetLink(panel);
    // Only the slide (0.5 s) is awaited; the fades (0.3 s) are started and left to run.
    co_await move;
}

Routine DialogRoot::TransitionOut() {
    if (!_context) co_return;
    TweenRunner& tweens = _context->host->tweens();
    if (_fade) tweens.Fade(_fade, 0, kFadeSeconds);
    if (_dialogFade) tweens.Fade(_dialogFade, 0, kFadeSeconds);
    if (_dialogTransform) {
        QPointer<QQuickItem> panel = _dialogTransform;
        tweens.To([panel] { return TweenValue::FromPoint(panel ? PanelOffset(panel) : QPointF()); },
                  [panel](const TweenValue& v) { if (panel) SetPanelOffset(panel, v.ToPoint()); },
                  TweenValue::FromPoint(_outPos), kSlideOutSeconds)
            ->SetEase(Ease::InSine)
            ->SetLink(panel);
    }
    // The fade (0.3 s) outlasts the slide (0.2 s), so waiting for it keeps RunShown from hiding
    // the contents halfway through the fade.
    co_await WaitSeconds(kFadeSeconds);
}

void DialogRoot::FocusGained() {
    if (_buttonMenu) _buttonMenu->SetActive(true, true);
}

void DialogRoot::FocusLost() {
    if (_buttonMenu) _buttonMenu->SetActive(false, true);
}

// ---- InputHandlerDialogRoot ----------------------------------------------------------------------

InputHandlerDialogRoot::InputHandlerDialogRoot(QQuickItem* parent) : DialogRootBase(parent) {}

Routine InputHandlerDialogRoot::Show() {
    // A second call during a transition returns before it touches the focus stack, so it adds no
    // extra push.
    if (IsTransitioning() || IsLoadTransitioningIn()) co_return;
    if (Focus()) Focus()->PushContextScene(this);
    SetTransitioning(true);
    co_await ShowRoutine();
    SetTransitioning(false);
}

Routine InputHandlerDialogRoot::Hide() {
    if (IsTransitioning()) co_return;
    if (Focus()) Focus()->PopContextScene(this);
    SetTransitioning(true);
    co_await HideRoutine();
    SetTransitioning(false);
}

// Both defaults finish at once, which leaves Show and Hide as plain focus changes.
Routine InputHandlerDialogRoot::ShowRoutine() { co_return; }
Routine InputHandlerDialogRoot::HideRoutine() { co_return; }

// Qt reports the effective visibility here, so hiding an ancestor ends the transition state as
// well.
void InputHandlerDialogRoot::itemChange(ItemChange change, const ItemChangeData& value) {
    // A dialog hidden in the middle of a transition (its scene unloaded, its owner hiding it)
    // must be showable again.
    if (change == ItemVisibleHasChanged && !value.boolValue) SetTransitioning(false);
    DialogRootBase::itemChange(change, value);
}

// ---- CancelableDialogRoot ------------------------------------------------------------------------

CancelableDialogRoot::CancelableDialogRoot(QQuickItem* parent) : InputHandlerDialogRoot(parent) {}

CancelableDialogRoot::~CancelableDialogRoot() {
    // The hook captures `this` and must not outlive it. FocusLost normally removes it; this covers
    // a dialog destroyed while it holds the focus.
    if (_cancelHook && _context && _context->host) _context->host->frames().RemoveHook(_cancelHook);
}

void CancelableDialogRoot::componentComplete() {
    InputHandlerDialogRoot::componentComplete();
    if (_context) _buttonMenu = MakeDialogMenu(*_context->host, this);
}

void CancelableDialogRoot::FocusGained() {
    if (_buttonMenu) _buttonMenu->SetActive(true, true);
    if (!_context) return;
    QuickHost& host = *_context->host;
    // One hook at most, so one release gives one cancel. The action name is asked for on each
    // frame through the virtual method, which lets a derived class listen to another action.
    if (!_cancelHook) {
        // Read after the frame's input is latched; the action fires on the button's release.
        _cancelHook = host.frames().AddHook(FrameDriver::Phase::Update, [this, &host] {
            if (host.input().GetButtonUp(INPUT_ACTION_CANCEL())) CancelActionInputHandler();
        });
    }
    _padConnection = connect(&host.input(), &InputSystem::controllerInputActive, this,
                             [this] { OnGamepadInputActivatedHandler(); });
}

void CancelableDialogRoot::FocusLost() {
    if (_buttonMenu) _buttonMenu->SetActive(false, true);
    if (_cancelHook && _context) _context->host->frames().RemoveHook(_cancelHook);
    // Zero means no hook; the next FocusGained registers again only if it finds this.
    _cancelHook = 0;
    disconnect(_padConnection);
}

void CancelableDialogRoot::CancelActionInputHandler() {
    if (isVisible()) OnCancelPressed();
}

void CancelableDialogRoot::OnGamepadInputActivatedHandler() {
    if (_buttonMenu) _buttonMenu->SelectLastOrDefaultButton();
}

void CancelableDialogRoot::SelectDefaultButton() {
    if (_buttonMenu) _buttonMenu->SelectLastOrDefaultButton();
}

// ---- TitleOverlayDialog --------------------------------------------------------------------------

void TitleOverlayDialog::PreGo() {
    CancelableDialogRoot::PreGo();
    QQuickItem* root = _context && _context->host ? _context->host->container() : nullptr;
    QQuickItem* item = root ? FindItem(root, QString::fromLatin1(EXPANSION_NEWS_WIDGET_TAG)) : nullptr;
    // The interface pointer cannot tell when the widget is destroyed, so the item is also kept in
    // a QPointer, which NewsWidget() checks first. Both are null when no such item is on screen.
    _newsWidget = dynamic_cast<INewsNavigation*>(item);
    _newsObject = item;
}

void TitleOverlayDialog::FocusGained() {
    CancelableDialogRoot::FocusGained();
    if (auto* news = NewsWidget()) news->EnableButtonNavigation(false);
}

void TitleOverlayDialog::FocusLost() {
    CancelableDialogRoot::FocusLost();
    if (auto* news = NewsWidget()) news->EnableButtonNavigation(true);
}

}  // namespace kt
