#pragma once
// The bases of every dialog, panel and menu that takes the player's input.
//
// Each is the root of a scene of its own, loaded over the current screen by the scene director.
// While shown it holds the input focus (InputContextManager): opening pushes it, closing pops
// it, so the screen underneath gets its input back without knowing what was open.
//
//   DialogRoot              a modal message: title, message, the fade-and-slide transitions and
//                           a run routine that waits until somebody completes the dialog
//   InputHandlerDialogRoot  a panel with Show/Hide routines that take and give back the focus
//                           around overridable show and hide routines; never two at once
//   CancelableDialogRoot    adds a button menu, and answers the cancel action ("UICancel") on
//                           its release while it holds the focus
//   CancelableInGameDialogRoot   the same on "UIGameDialogCancel"
//
// The panel's position is an offset from the middle of its parent, y pointing up, so the
// defaults read as "255 above the middle when hidden, 20 above it when shown".
//
// What the dialogs need of the host (tweens, routines, input, focus, texts) comes in one
// DialogContext, injected as the root's `dialogContext` property when the scene is created.

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QString>

#include <functional>
#include <memory>

#include "engine/routine.h"
#include "ui/framework/input_context_manager.h"
#include "ui/framework/scene_root.h"
#include "ui/framework/ui_utils.h"

namespace kt {

class ButtonMenu;
class QuickHost;
class VirtualCursorModule;

// Raised when a modal dialog opens and closes (the title screen's news carousel turns its own
// navigation off meanwhile). One per host, never process-wide.
class DialogNotifications : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    void DialogOpenedEvent() { emit dialogOpened(); }
    void DialogClosedEvent() { emit dialogClosed(); }
signals:
    void dialogOpened();
    void dialogClosed();
};

// The services of the dialog family.
class DialogContext : public QObject {
    Q_OBJECT
public:
    DialogContext(QuickHost& host, InputContextManager& focus, QObject* parent = nullptr)
        : QObject(parent), host(&host), focus(&focus) {}
    QuickHost* host;
    InputContextManager* focus;
    DialogNotifications notifications;
    // Texts by key in the current language; the key itself when unset.
    std::function<QString(const QString&)> localise;
    QString Text(const QString& key) const { return localise ? localise(key) : key; }
};

// Drawing order among dialogs; higher is drawn above.
class ISortable {
public:
    virtual ~ISortable() = default;
    virtual double SortOrder() const = 0;
    virtual void SetSortOrder(double order) = 0;
};

// Keeps a dialog panel inside minimum margins of its parent.
struct DialogSizeClamp {
    RectOffset minOffset;
    // The panel's margins inside its parent at its current geometry.
    static RectOffset Margins(const QQuickItem* panel);
    // Puts the panel at the offset `targetPos`; when a margin is then below its minimum, the
    // panel is narrowed or shortened so that every margin is at least its minimum (wide enough
    // margins keep their value) and the result is the panel's offset after that; otherwise the
    // result is the offset it had before the call. The panel goes back to that earlier offset
    // either way and keeps its new size.
    QPointF ClampSize(QQuickItem* panel, QPointF targetPos) const;
};

// The panel's offset from the middle of its parent (y up), and setting it.
QPointF PanelOffset(const QQuickItem* panel);
void SetPanelOffset(QQuickItem* panel, QPointF offset);

// The common parts of the dialog roots: the context and the routines started on them.
class DialogRootBase : public SceneRoot {
    Q_OBJECT
    Q_PROPERTY(QObject* dialogContext READ dialogContextObject WRITE setDialogContext)
public:
    explicit DialogRootBase(QQuickItem* parent = nullptr) : SceneRoot(parent) {}
    QObject* dialogContextObject() const { return _context; }
    void setDialogContext(QObject* context) { _context = qobject_cast<DialogContext*>(context); }
    DialogContext* Context() const { return _context; }
    InputContextManager* Focus() const { return _context ? _context->focus : nullptr; }
    // Waits `seconds` of scaled time.
    Routine WaitSeconds(double seconds);

protected:
    QPointer<DialogContext> _context;
};

class DialogRoot : public DialogRootBase, public ISortable, public IInputHandlerScene {
    Q_OBJECT
    Q_PROPERTY(bool completed READ IsCompleted NOTIFY completedChanged)
    Q_PROPERTY(bool shown READ Shown NOTIFY shownChanged)
public:
    static constexpr double kFadeSeconds = 0.3;
    static constexpr double kSlideInSeconds = 0.5;
    static constexpr double kSlideOutSeconds = 0.2;

    explicit DialogRoot(QQuickItem* parent = nullptr);
    ~DialogRoot() override;

    // Shows the dialog, waits until it is completed and hides it again.
    Routine RunDialogRoutine(QString title, QString message);
    Q_INVOKABLE void CloseDialog() { SetCompleted(true); }
    void Reset() { SetCompleted(false); }
    bool IsCompleted() const { return _isCompleted; }
    void SetCompleted(bool completed);
    // Shown or hidden: the root item itself stays visible (its scene's start runs on it), its
    // contents come and go.
    bool Shown() const { return _shown; }
    void SetShown(bool shown);

    double SortOrder() const override { return z(); }
    void SetSortOrder(double order) override { setZ(order); }
    void OnFocusLost() override { FocusLost(); }
    void OnFocusGained() override { FocusGained(); }

    QPointF OutPos() const { return _outPos; }
    QPointF InPos() const { return _inPos; }
    void SetPositions(QPointF outPos, QPointF inPos) { _outPos = outPos, _inPos = inPos; }
    // Scene parts (found by object name when the scene is complete).
    QQuickItem* Panel() const { return _dialogTransform; }
    QQuickItem* TitleLabel() const { return _title; }
    QQuickItem* MessageLabel() const { return _message; }
    QQuickItem* Fade() const { return _fade; }
    QQuickItem* DialogFade() const { return _dialogFade; }
    ButtonMenu* Menu() const { return _buttonMenu.get(); }

signals:
    void completedChanged();
    void shownChanged();

protected:
    void componentComplete() override;
    // The creation hook: the dialog loads hidden.
    virtual void OnCreated();
    virtual Routine TransitionIn();
    virtual void ApplyLayoutForTransitionIn() {}
    virtual Routine TransitionOut();
    virtual void FocusGained();
    virtual void FocusLost();
    // The run after the texts are set (activate, focus, transitions, wait).
    Routine RunShown(bool notify);
    static void SetText(QQuickItem* label, const QString& text);
    // A text with the game's icons (a currency, "2 Mana") drawn with them: each icon becomes an
    // inline image as tall as the label's letters. Other texts are set as they are.
    static void SetIconText(QQuickItem* label, const QString& text);

    QPointer<QQuickItem> _title, _message, _fade, _dialogFade, _dialogTransform;
    std::unique_ptr<ButtonMenu> _buttonMenu;
    QPointF _outPos{0, 255};
    QPointF _inPos{0, 20};
    bool _isCompleted = false;
    bool _shown = true;
};

class InputHandlerDialogRoot : public DialogRootBase, public IInputHandlerScene {
    Q_OBJECT
public:
    explicit InputHandlerDialogRoot(QQuickItem* parent = nullptr);
    // Refused (nothing happens) while a transition runs, or, for Show, while the curtains still
    // open over the root.
    Routine Show();
    Routine Hide();
    void OnFocusLost() override { FocusLost(); }
    void OnFocusGained() override { FocusGained(); }

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    virtual Routine ShowRoutine();
    virtual Routine HideRoutine();
    virtual void FocusGained() {}
    virtual void FocusLost() {}
};

class CancelableDialogRoot : public InputHandlerDialogRoot {
    Q_OBJECT
public:
    explicit CancelableDialogRoot(QQuickItem* parent = nullptr);
    ~CancelableDialogRoot() override;
    virtual QString INPUT_ACTION_CANCEL() const { return QStringLiteral("UICancel"); }
    ButtonMenu* Menu() const { return _buttonMenu.get(); }
    void SelectDefaultButton();
    void CancelActionInputHandler();
    bool HasCancelRegistration() const { return _cancelHook != 0; }

signals:
    void cancelPressed();

protected:
    void componentComplete() override;
    void FocusGained() override;
    void FocusLost() override;
    // Does nothing here; concrete dialogs close themselves.
    virtual void OnCancelPressed() { emit cancelPressed(); }
    virtual void OnGamepadInputActivatedHandler();

    std::unique_ptr<ButtonMenu> _buttonMenu;
    int _cancelHook = 0;
    QMetaObject::Connection _padConnection;
};

class CancelableInGameDialogRoot : public CancelableDialogRoot {
    Q_OBJECT
public:
    using CancelableDialogRoot::CancelableDialogRoot;
    QString INPUT_ACTION_CANCEL() const override { return QStringLiteral("UIGameDialogCancel"); }
};

// The title screen's news carousel as the dialogs over the title screen see it.
class INewsNavigation {
public:
    virtual ~INewsNavigation() = default;
    virtual void EnableButtonNavigation(bool enabled) = 0;
};

// The base of the dialogs opened over the title screen: while one holds the focus, the news
// carousel (the item named "ExpansionNewsWidget" on screen) keeps its gamepad navigation off.
class TitleOverlayDialog : public CancelableDialogRoot {
    Q_OBJECT
public:
    static constexpr const char* EXPANSION_NEWS_WIDGET_TAG = "ExpansionNewsWidget";
    using CancelableDialogRoot::CancelableDialogRoot;
    INewsNavigation* NewsWidget() const { return _newsObject ? _newsWidget : nullptr; }

protected:
    void PreGo() override;
    void FocusGained() override;
    void FocusLost() override;

private:
    INewsNavigation* _newsWidget = nullptr;
    QPointer<QObject> _newsObject;
};

// A bare dialog scene root: four overridable hooks that do nothing by default, for a dialog
// that handles its own showing and focus.
class SceneDialogRoot : public SceneRoot {
    Q_OBJECT
public:
    using SceneRoot::SceneRoot;
    virtual void Show() {}
    virtual void Hide() {}
    virtual void OnFocusLost() {}
    virtual void OnFocusGained() {}
};

// A button menu over the BetterButtons under the item named "buttons" (none when absent).
std::unique_ptr<ButtonMenu> MakeDialogMenu(QuickHost& host, QQuickItem* root);

}  // namespace kt
