#pragma once
// The dialog service: yes/no questions, notices with an OK button and messages that wait for
// something, each loaded as a fresh scene, run once and destroyed.
//
//   auto answer = dialogs.RunChoiceDialog(owner, title, message);   // returns at once
//   co_await *answer;                       // waits while the answer is pending
//   answer->Cancelled() / answer->Result()  // read cancelled first
//
// A question whose yes cannot be taken back (leaving, deleting, giving up) paints yes in the
// danger colour and makes no the default; that is the dialog's own default. A caller asking for
// a choice between two plays passes yesDestructive false: both answers look alike.
//
// A choice dialog runs on its owner and is drawn as its child: when the owner goes (destroyed
// or hidden, which stops its routines) the dialog goes with it and the answer is completed as
// cancelled, so nobody waits for an answer that can no longer come.
//
// The standard roots: ChoiceDialogRoot (yes, no, optional cancel), OKDialogRoot, MsgDialogRoot
// (no buttons; closed by its caller) and InputDialogRoot (one line of text).

#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

#include "foundation/async_task.h"
#include "ui/framework/dialogs/dialog_root.h"

namespace kt {

class SceneDirector;

class ChoiceDialogRoot : public DialogRoot {
    Q_OBJECT
    // Which answer does something that cannot be taken back (leaving, deleting, giving up): it is
    // painted in the danger colour and the other answer is the default. Yes, unless a caller
    // whose question is the other way round says so.
    Q_PROPERTY(bool yesDestructive READ YesDestructive WRITE SetYesDestructive NOTIFY yesDestructiveChanged)
public:
    using DialogRoot::DialogRoot;
    ~ChoiceDialogRoot() override;
    bool YesDestructive() const { return _yesDestructive; }
    void SetYesDestructive(bool yes) {
        if (_yesDestructive == yes) return;
        _yesDestructive = yes;
        emit yesDestructiveChanged();
    }
    // Absent yes or no texts use the localised "ui_common_yes" and "ui_common_no"; an empty
    // text stays empty. Every question says whether its yes is destructive: one look never
    // carries over from an earlier question.
    Routine RunDialogRoutine(std::shared_ptr<AsyncTask<bool>> result, QString title, QString message,
                             std::optional<QString> yesStr, std::optional<QString> noStr, bool cancellable,
                             bool yesDestructive);
    Q_INVOKABLE void ChooseYes();
    Q_INVOKABLE void ChooseNo();
    Q_INVOKABLE void Cancel();
    QQuickItem* CancelButton() const { return _cancelBtn; }
    QString YesText() const;
    QString NoText() const;

protected:
    void componentComplete() override;
    void ApplyLayoutForTransitionIn() override;

signals:
    void yesDestructiveChanged();

private:
    QPointer<QQuickItem> _yesLabel, _noLabel, _cancelBtn;
    std::shared_ptr<AsyncTask<bool>> _result;
    bool _yesDestructive = true;
};

class OKDialogRoot : public DialogRoot {
    Q_OBJECT
public:
    using DialogRoot::DialogRoot;
};

class MsgDialogRoot : public DialogRoot {
    Q_OBJECT
public:
    using DialogRoot::DialogRoot;
};

class InputDialogRoot : public DialogRoot {
    Q_OBJECT
public:
    static constexpr const char* INPUT_ACTION_CANCEL = "UICancel";
    using DialogRoot::DialogRoot;
    ~InputDialogRoot() override;

    Routine RunDialogRoutine(std::shared_ptr<AsyncTask<QString>> result, QString title,
                             QString placeholder, QPointF targetPos, int maxLength);
    // `maxLength` 0 or below: no limit. `targetPos` is a position in the dialog root.
    Routine RunDialogRoutine(std::shared_ptr<AsyncTask<QString>> result, QString title,
                             QString placeholder, QString previousInput, QPointF targetPos,
                             int maxLength);
    // The input field's submit.
    Q_INVOKABLE void OnSubmit(const QString& text);
    virtual void Cancel();
    // The character to insert for `addedChar` typed at `charIndex` of `text`; a null character
    // refuses it. The default keeps every character.
    virtual QChar ValidateInput(const QString& text, int charIndex, QChar addedChar);
    QQuickItem* Input() const { return _input; }
    QQuickItem* PanelRectTransform() const { return _dialogTransform; }

protected:
    void componentComplete() override;
    void FocusGained() override;
    void FocusLost() override;
    virtual Routine OnSubmitRoutine(QString text);

private:
    QPointer<QQuickItem> _input;
    std::shared_ptr<AsyncTask<QString>> _result;
    int _cancelHook = 0;
    QPointer<QObject> _validator;
};

class IDialogService {
public:
    virtual ~IDialogService() = default;
    virtual bool IsDialogOpen() const = 0;
    virtual Routine RunChoiceDialogRoutine(std::shared_ptr<AsyncTask<bool>> result, QQuickItem* parent,
                                           QString title, QString message, std::optional<QString> yesStr,
                                           std::optional<QString> noStr, bool cancellable,
                                           bool yesDestructive = true) = 0;
    virtual std::shared_ptr<AsyncTaskStatusT<bool>> RunChoiceDialog(
        QQuickItem* owner, QString title, QString message, std::optional<QString> yesStr = {},
        std::optional<QString> noStr = {}, bool cancellable = false, bool yesDestructive = true) = 0;
    virtual Routine RunOKDialog(QString title, QString message) = 0;
    virtual Routine RunMsgDialog(QString title, QString message, std::shared_ptr<AsyncTaskStatus> closeTrigger) = 0;
};

// The service over three scenes of dialog roots, named by their root types.
class DialogService final : public IDialogService {
public:
    struct Scenes {
        QString choice = QStringLiteral("ChoiceDialogRoot");
        QString ok = QStringLiteral("OKDialogRoot");
        QString msg = QStringLiteral("MsgDialogRoot");
    };
    DialogService(SceneDirector& director, QuickHost& host, Scenes scenes);
    DialogService(SceneDirector& director, QuickHost& host) : DialogService(director, host, Scenes()) {}

    bool IsDialogOpen() const override;
    Routine RunChoiceDialogRoutine(std::shared_ptr<AsyncTask<bool>> result, QQuickItem* parent,
                                   QString title, QString message, std::optional<QString> yesStr,
                                   std::optional<QString> noStr, bool cancellable,
                                   bool yesDestructive = true) override;
    std::shared_ptr<AsyncTaskStatusT<bool>> RunChoiceDialog(QQuickItem* owner, QString title, QString message,
                                                            std::optional<QString> yesStr = {},
                                                            std::optional<QString> noStr = {},
                                                            bool cancellable = false,
                                                            bool yesDestructive = true) override;
    Routine RunOKDialog(QString title, QString message) override;
    Routine RunMsgDialog(QString title, QString message, std::shared_ptr<AsyncTaskStatus> closeTrigger) override;

    ChoiceDialogRoot* CurrentChoiceDialog() const { return _choiceDialog; }
    OKDialogRoot* CurrentOKDialog() const { return _okDialog; }
    MsgDialogRoot* CurrentMsgDialog() const { return _msgDialog; }

private:
    // Adds the dialog's scene and waits for its root to be ready; null when it failed (logged).
    template <class T>
    Routine LoadDialog(const QString& scene, T*& root);
    SceneDirector* _director;
    QuickHost* _host;
    Scenes _scenes;
    QPointer<ChoiceDialogRoot> _choiceDialog;
    QPointer<OKDialogRoot> _okDialog;
    QPointer<MsgDialogRoot> _msgDialog;
};

}  // namespace kt
