/*
 * Loads dialog scenes, runs them and unloads them, and hands the player's answer back through a
 * shared AsyncTask. The service awaits the scene, then starts the dialog's own routine as a
 * separate job and waits on that job, which is stopped if the dialog is destroyed. Buttons or
 * submitted text complete the task; destructors and a guard cancel one that is still pending, so
 * the asker is not left waiting. Closing is separate from answering: it sets the completed flag,
 * which the running routine polls on each frame before it slides the dialog out.
 */
#include "ui/framework/dialogs/dialog_service.h"

#include <QValidator>

#include "engine/log.h"
#include "ui/host/host.h"
#include "ui/host/scene_registry.h"
#include "ui/framework/scene_director.h"

namespace kt {

namespace {

// Completes a pending answer as cancelled when the routine that would give it ends without one
// (its owner was destroyed or hidden, or the dialog's scene never loaded).
template <class T>
struct CancelIfPending {
    std::shared_ptr<AsyncTask<T>> task;
    // As a local of a coroutine this runs at a normal end, at an early co_return and when the
    // suspended frame is destroyed. A task that is already complete is left alone, so a given
    // answer stands.
    ~CancelIfPending() {
        if (task && !task->IsComplete()) task->Cancel();
    }
};

// Takes a service dialog away when its run ends, however it ends.
struct DestroyOnExit {
    // Weak, because the dialog may be destroyed during its own run; there is then nothing left to
    // unload.
    QPointer<QQuickItem> root;
    QuickHost* host;
    ~DestroyOnExit() {
        if (root) host->loader().Unload(root);
    }
};

// Runs a dialog's own routine as a job of the host that stops when the dialog is destroyed, so
// nothing resumes inside a dialog that is gone; the caller waits on the job.
RoutineJobPtr StartOn(QuickHost& host, QObject* root, Routine routine, const char* name) {
    RoutineScheduler& scheduler = host.scheduler();
    auto job = scheduler.Start(std::move(routine), name);
    // The handler holds the job weakly, so the connection does not keep a finished job alive. The
    // scheduler is captured by reference and has to outlive the root.
    QObject::connect(root, &QObject::destroyed, [&scheduler, weak = std::weak_ptr<RoutineJob>(job)] {
        if (auto j = weak.lock(); j && j->Running()) scheduler.Stop(j);
    });
    return job;
}

}  // namespace

// ---- ChoiceDialogRoot --------------------------------------------------------------------------

ChoiceDialogRoot::~ChoiceDialogRoot() {
    // Covers a run started directly on the dialog too, where the guard in RunChoiceDialogRoutine
    // is not involved.
    if (_result && !_result->IsComplete()) _result->Cancel();
}

void ChoiceDialogRoot::componentComplete() {
    // The base calls OnCreated from here, so the three items below are still null at that point.
    DialogRoot::componentComplete();
    _yesLabel = FindItem(this, QStringLiteral("yesLabel"));
    _noLabel = FindItem(this, QStringLiteral("noLabel"));
    _cancelBtn = FindItem(this, QStringLiteral("cancelButton"));
}

QString ChoiceDialogRoot::YesText() const { return _yesLabel ? _yesLabel->property("text").toString() : QString(); }
QString ChoiceDialogRoot::NoText() const { return _noLabel ? _noLabel->property("text").toString() : QString(); }

Routine ChoiceDialogRoot::RunDialogRoutine(std::shared_ptr<AsyncTask<bool>> result, QString title,
                                           QString message, std::optional<QString> yesStr,
                                           std::optional<QString> noStr, bool cancellable,
                                           bool yesDestructive) {
    // Stored before anything is shown, since the button handlers act on it.
    _result = std::move(result);
    SetYesDestructive(yesDestructive);
    // Only a missing text takes the default; an empty string passed in is used as it is. The
    // English words serve when there is no context to look up the keys.
    const QString yes = yesStr ? *yesStr : (_context ? _context->Text("ui_common_yes") : QStringLiteral("Yes"));
    const QString no = noStr ? *noStr : (_context ? _context->Text("ui_common_no") : QStringLiteral("No"));
    SetText(_title, title);
    SetIconText(_message, message);
    SetIconText(_yesLabel, yes);
    SetIconText(_noLabel, no);
    if (_cancelBtn) _cancelBtn->setVisible(cancellable);
    co_await RunShown(true);
}

void ChoiceDialogRoot::ApplyLayoutForTransitionIn() {
    // Qt lays out on demand; reading the implicit sizes settles the panel's final size for the
    // new texts before it starts to move.
    if (_dialogFade) (void)_dialogFade->implicitHeight();
}

void ChoiceDialogRoot::ChooseYes() {
    // The answer is set before the dialog leaves: CloseDialog only raises the flag that RunShown
    // polls, so code waiting on the task may go on while the panel is still sliding out.
    if (_result) _result->Complete(true);
    CloseDialog();
}

void ChoiceDialogRoot::ChooseNo() {
    if (_result) _result->Complete(false);
    CloseDialog();
}

void ChoiceDialogRoot::Cancel() {
    // Leaves the task cancelled and without a value, which the asker can tell apart from No, a
    // completed false.
    if (_result) _result->Cancel();
    CloseDialog();
}

// ---- InputDialogRoot ---------------------------------------------------------------------------

namespace {
// Asks the dialog about each character a change adds (typed or pasted), in order.
class PerCharacterValidator final : public QValidator {
public:
    // The dialog is the QObject parent and deletes the validator with itself, so the raw pointer
    // to it stays valid.
    explicit PerCharacterValidator(InputDialogRoot* dialog) : QValidator(dialog), _dialog(dialog) {}
    State validate(QString& input, int& pos) const override {
        QString out;
        // The added characters are taken to be those just before the cursor. Pasting "xy" after
        // the "a" of "ab" gives "axyb" with pos 3: added is 2 and start is 1, so indexes 1 and 2
        // are asked about. A deletion makes added negative, which is clamped to 0, and nothing is
        // asked.
        const int added = static_cast<int>(input.size()) - static_cast<int>(_last.size());
        const int start = std::max(0, pos - std::max(0, added));
        for (int i = 0; i < input.size(); ++i) {
            if (i >= start && i < start + std::max(0, added)) {
                // The dialog sees the text kept so far, so the index it gets does not count
                // dropped characters. A null character drops this one; any other result is
                // inserted in its place.
                const QChar c = _dialog->ValidateInput(out, static_cast<int>(out.size()), input[i]);
                if (c.isNull()) {
                    if (i < pos) --pos;
                    continue;
                }
                out += c;
            } else {
                out += input[i];
            }
        }
        input = out;
        // The filtered text is what the field will hold, so the next change has to be measured
        // against it.
        _last = out;
        // Unwanted characters are removed by editing `input` in place; the change as a whole is
        // not refused.
        return Acceptable;
    }

private:
    InputDialogRoot* _dialog;
    mutable QString _last;
};
}  // namespace

// The default keeps each character. An override can return a null character to drop it or a
// different one to replace it, for example a capital.
QChar InputDialogRoot::ValidateInput(const QString&, int, QChar addedChar) { return addedChar; }

InputDialogRoot::~InputDialogRoot() {
    // The frame hook captures `this`, so it must go when the dialog is destroyed with the focus
    // still held.
    if (_cancelHook && _context && _context->host) _context->host->frames().RemoveHook(_cancelHook);
    if (_result && !_result->IsComplete()) _result->Cancel();
}

void InputDialogRoot::componentComplete() {
    DialogRoot::componentComplete();
    _input = FindItem(this, QStringLiteral("input"));
    if (_input) {
        _validator = new PerCharacterValidator(this);
        _input->setProperty("validator", QVariant::fromValue(_validator.data()));
    }
}

Routine InputDialogRoot::RunDialogRoutine(std::shared_ptr<AsyncTask<QString>> result, QString title,
                                          QString placeholder, QPointF targetPos, int maxLength) {
    co_await RunDialogRoutine(std::move(result), std::move(title), std::move(placeholder), QString(),
                              targetPos, maxLength);
}

// Goes through the same steps as RunShown by itself, but raises no opened or closed notifications.
Routine InputDialogRoot::RunDialogRoutine(std::shared_ptr<AsyncTask<QString>> result, QString title,
                                          QString placeholder, QString previousInput, QPointF targetPos,
                                          int maxLength) {
    // Cleared here, so the same dialog can run again without a call to Reset.
    SetCompleted(false);
    SetText(_title, title);
    SetText(_message, placeholder);
    if (_input) {
        // A limit of 0 means none; Qt's field takes its own largest limit for that.
        _input->setProperty("maximumLength", maxLength > 0 ? maxLength : 32767);
        // Set after the limit: in the other order, a smaller limit left by an earlier run would
        // cut the text.
        _input->setProperty("text", previousInput);
    }
    SetShown(true);
    if (_dialogTransform && _dialogTransform->parentItem()) {
        _dialogTransform->setPosition(_dialogTransform->parentItem()->mapFromItem(this, targetPos));
    }
    // In place before the focus is pushed, because the cancel hook added on gaining it acts on
    // this task.
    _result = std::move(result);
    if (Focus()) Focus()->PushContextScene(this);
    co_await TransitionIn();
    while (!IsCompleted()) co_await NextFrame{};
    if (Focus()) Focus()->PopContextScene(this);
    co_await TransitionOut();
    SetShown(false);
}

void InputDialogRoot::OnSubmit(const QString& text) {
    if (!_context) return;
    _context->host->routines().Start(this, OnSubmitRoutine(text), "InputDialogRoot.OnSubmit");
}

Routine InputDialogRoot::OnSubmitRoutine(QString text) {
    // Once cancel was pressed the answer is settled, and a submit that arrives before the release
    // is ignored.
    if (!_result || _result->Cancelled()) co_return;
    const QString current = _input ? _input->property("text").toString() : QString();
    // The field's own text wins; the argument counts only when the field is empty or missing.
    _result->Complete(current.isEmpty() ? text : current);
    SetCompleted(true);
}

void InputDialogRoot::Cancel() {
    // Settles the answer only. The dialog stays open until the completed flag is set.
    if (_result) _result->Cancel();
}

void InputDialogRoot::FocusGained() {
    // Replaces the base handling without calling it, so gaining focus activates no button menu
    // here. An existing hook is kept, so each press is handled once.
    if (!_context || _cancelHook) return;
    QuickHost& host = *_context->host;
    // The press cancels the pending answer at once; the release closes the dialog.
    _cancelHook = host.frames().AddHook(FrameDriver::Phase::Update, [this, &host] {
        if (host.input().GetButtonDown(INPUT_ACTION_CANCEL)) Cancel();
        if (host.input().GetButtonUp(INPUT_ACTION_CANCEL)) SetCompleted(true);
    });
}

void InputDialogRoot::FocusLost() {
    if (_cancelHook && _context) _context->host->frames().RemoveHook(_cancelHook);
    _cancelHook = 0;
}

// ---- DialogService -----------------------------------------------------------------------------

DialogService::DialogService(SceneDirector& director, QuickHost& host, Scenes scenes)
    : _director(&director), _host(&host), _scenes(std::move(scenes)) {}

bool DialogService::IsDialogOpen() const {
    for (const QQuickItem* d : {static_cast<const QQuickItem*>(_choiceDialog.data()),
                                static_cast<const QQuickItem*>(_okDialog.data()),
                                static_cast<const QQuickItem*>(_msgDialog.data())}) {
        // Visibility alone is not enough, as the root stays visible while its contents are hidden.
        // The cast holds because the list contains dialog roots only.
        if (d && d->isVisible() && static_cast<const DialogRoot*>(d)->Shown()) return true;
    }
    return false;
}

Routine DialogService::RunChoiceDialogRoutine(std::shared_ptr<AsyncTask<bool>> result, QQuickItem* parent,
                                              QString title, QString message, std::optional<QString> yesStr,
                                              std::optional<QString> noStr, bool cancellable,
                                              bool yesDestructive) {
    // Created before the first wait, so a scene that fails to load cancels the answer too.
    CancelIfPending<bool> guard{result};
    auto op = _director->AddNewScene(_scenes.choice);
    co_await *op;
    auto* root = op->RootAs<ChoiceDialogRoot>();
    if (!root) {
        Log::Error("The choice dialog could not be opened: " + op->Error().toStdString());
        co_return;
    }
    DestroyOnExit destroy{root, _host};
    _choiceDialog = root;
    if (parent) {
        // Read before the reparenting: x and y are relative to the parent, and mapping the same
        // scene point into the new one keeps the dialog in place on screen.
        const QPointF scenePos = root->mapToScene(QPointF(0, 0));
        root->setParentItem(parent);
        root->setPosition(parent->mapFromScene(scenePos));
        // One above its owner: a parent with sort order 5 puts the dialog at 6.
        if (auto* sortable = dynamic_cast<ISortable*>(parent)) root->SetSortOrder(sortable->SortOrder() + 1);
    }
    co_await root->Ready();
    auto run = StartOn(*_host, root, root->RunDialogRoutine(result, title, message, yesStr, noStr, cancellable, yesDestructive),
                       "ChoiceDialog.Run");
    co_await *run;
    // Another question may have taken this slot during the wait, so it is cleared only while it
    // still names this dialog.
    if (_choiceDialog == root) _choiceDialog = nullptr;
}

std::shared_ptr<AsyncTaskStatusT<bool>> DialogService::RunChoiceDialog(QQuickItem* owner, QString title,
                                                                       QString message,
                                                                       std::optional<QString> yesStr,
                                                                       std::optional<QString> noStr,
                                                                       bool cancellable, bool yesDestructive) {
    auto task = std::make_shared<AsyncTask<bool>>();
    // The owner is both what the routine runs on and the parent of the dialog. The task is
    // returned at once, before the scene has loaded.
    auto job = _host->routines().Start(
        owner, RunChoiceDialogRoutine(task, owner, title, message, yesStr, noStr, cancellable, yesDestructive),
        "DialogService.RunChoiceDialog");
    // An owner that cannot run routines (gone or hidden) can never show the question.
    if (!job && !task->IsComplete()) task->Cancel();
    return task;
}

// Writes the result into the caller's variable, which must live until the await returns. On
// failure the error is logged and `root` is left null, so callers check it before going on.
template <class T>
Routine DialogService::LoadDialog(const QString& scene, T*& root) {
    auto op = _director->AddNewScene(scene);
    co_await *op;
    root = op->RootAs<T>();
    if (!root) {
        Log::Error("The dialog " + scene.toStdString() + " could not be opened: " + op->Error().toStdString());
        co_return;
    }
    co_await root->Ready();
}

Routine DialogService::RunOKDialog(QString title, QString message) {
    OKDialogRoot* root = nullptr;
    co_await LoadDialog(_scenes.ok, root);
    if (!root) co_return;
    DestroyOnExit destroy{root, _host};
    _okDialog = root;
    auto run = StartOn(*_host, root, root->RunDialogRoutine(title, message), "OKDialog.Run");
    // There is no answer to hand back; the end of this routine tells the caller that the message
    // was closed.
    co_await *run;
    if (_okDialog == root) _okDialog = nullptr;
}

Routine DialogService::RunMsgDialog(QString title, QString message, std::shared_ptr<AsyncTaskStatus> closeTrigger) {
    MsgDialogRoot* root = nullptr;
    co_await LoadDialog(_scenes.msg, root);
    if (!root) co_return;
    DestroyOnExit destroy{root, _host};
    _msgDialog = root;
    // Started but not awaited yet, so the message is on screen while this routine watches the
    // trigger.
    auto run = StartOn(*_host, root, root->RunDialogRoutine(title, message), "MsgDialog.Run");
    while (closeTrigger && closeTrigger->keepWaiting()) co_await NextFrame{};
    // Checked through the weak pointer, since the dialog may have been destroyed during the wait.
    // With no trigger this is reached at once, and the message slides in and then straight out.
    if (destroy.root) root->CloseDialog();
    // Lets the slide out finish before DestroyOnExit unloads the scene.
    co_await *run;
    if (_msgDialog == root) _msgDialog = nullptr;
}

}  // namespace kt
