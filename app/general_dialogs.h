#pragma once
// The game's own dialogs over the framework's: the glass yes/no, notice and message dialogs
// that unfold with KTGameDialogAnimator, the wood ones that keep the framework's slide, the two
// text-input dialogs, the rules manual, the credits, the console's controller-layout dialog and
// the warning before a purchase that cannot be undone.

#include <QPointer>
#include <QVariantList>
#include <QQuickItem>
#include <QSizeF>

#include <memory>

#include "app/front_end.h"
#include "ui/delegate/board_menus.h"
#include "engine/routine.h"
#include "ui/framework/dialogs/dialog_root.h"
#include "ui/framework/dialogs/dialog_service.h"

namespace kt {

class QuickHost;
class TweenRunner;

// The unfolding of a glass dialog: the body turns in from a quarter turn and a small square,
// then grows to its open size; closing runs the same backwards. Works on three items of the
// dialog's scene: the backdrop, the body's fade and the body.
class KTGameDialogAnimator {
public:
    static constexpr double kInDuration = 0.4;
    static constexpr double kOutDuration = 0.3;
    static constexpr double kSubMenuDuration = 0.3;

    // The sizes are the body's "openSize" and "closedSize" when its layout declares them.
    KTGameDialogAnimator(TweenRunner& tweens, const FrontEnd* frontEnd, QQuickItem* fade, QQuickItem* dialogFade,
                         QQuickItem* body);

    QSizeF closedSize{92, 94};
    QSizeF openSize{512, 376};
    double closedRot = 90;
    double openRot = 0;

    Routine TransitionIn();
    Routine TransitionOut();
    Routine TransitionInFromSubMenu();
    Routine TransitionOutToSubMenu();

private:
    void ReadSizes();
    void KillTweens(bool backdrop);
    void Size(QSizeF size);
    std::shared_ptr<class ValueTween> SizeTo(QSizeF size, double duration);
    std::shared_ptr<class ValueTween> RotateTo(double degrees, double duration);

    TweenRunner* _tweens;
    const FrontEnd* _frontEnd;
    QPointer<QQuickItem> _fade, _dialogFade, _body;
};

class KTChoiceDialogRoot : public ChoiceDialogRoot {
    Q_OBJECT
    KT_FRONT_END
public:
    using ChoiceDialogRoot::ChoiceDialogRoot;
    KTGameDialogAnimator* Animator();

protected:
    Routine TransitionIn() override;
    Routine TransitionOut() override;

private:
    std::unique_ptr<KTGameDialogAnimator> _animator;
};

class KTOKDialogRoot : public OKDialogRoot {
    Q_OBJECT
    KT_FRONT_END
public:
    using OKDialogRoot::OKDialogRoot;
    KTGameDialogAnimator* Animator();

protected:
    Routine TransitionIn() override;
    Routine TransitionOut() override;

private:
    std::unique_ptr<KTGameDialogAnimator> _animator;
};

class KTMsgDialogRoot : public MsgDialogRoot {
    Q_OBJECT
    KT_FRONT_END
public:
    using MsgDialogRoot::MsgDialogRoot;
    KTGameDialogAnimator* Animator();

protected:
    Routine TransitionIn() override;
    Routine TransitionOut() override;

private:
    std::unique_ptr<KTGameDialogAnimator> _animator;
};

// The wood dialogs of the title and online screens keep the framework's slide.
class KTWoodChoiceDialogRoot : public ChoiceDialogRoot {
    Q_OBJECT
public:
    using ChoiceDialogRoot::ChoiceDialogRoot;
};

class KTWoodOKDialogRoot : public OKDialogRoot {
    Q_OBJECT
public:
    using OKDialogRoot::OKDialogRoot;
};

// Asks a yes/no question of the title and online screens on a wood dialog added for it and
// removed after; `answer` ends true for yes (false for no, or when the dialog cannot be made).
Routine AskWoodQuestion(FrontEnd* app, QString title, QString message, std::shared_ptr<bool> answer);

// ---- text input -------------------------------------------------------------------------------

// The characters the game's fonts cannot show (symbols, dingbats, emoji and the variation
// selectors that turn a character into one) are refused by both dialogs; the plain one, used
// for room names, also refuses spaces and slashes.
bool IsRefusedInputCharacter(QChar c, bool roomName);

class KTInputDialogRoot : public InputDialogRoot {
    Q_OBJECT
    KT_FRONT_END
    Q_PROPERTY(bool profanityFilter MEMBER ProfanityFilter)
public:
    using InputDialogRoot::InputDialogRoot;
    ~KTInputDialogRoot() override;
    // Set by the opener before each run: public room names are censored.
    bool ProfanityFilter = false;

    QChar ValidateInput(const QString& text, int charIndex, QChar addedChar) override;
    void Cancel() override;
    Q_INVOKABLE void OnClosePressed();
    Q_INVOKABLE void OnConfirmPressed();

protected:
    void componentComplete() override;
    // The cancel action (Backspace, bound to it as well, stays the text field's while it has the
    // focus: the input system does not count it).
    void FocusGained() override;
    void FocusLost() override;
    Routine TransitionIn() override;
    Routine TransitionOut() override;
    Routine OnSubmitRoutine(QString text) override;
    virtual bool RoomNameRules() const { return true; }
    bool _cancelled = false;

private:
    int _cancelHookId = 0;
    QPointer<QuickHost> _hookHost;
};

class KTGlassInputDialogRoot : public KTInputDialogRoot {
    Q_OBJECT
public:
    using KTInputDialogRoot::KTInputDialogRoot;
    KTGameDialogAnimator* Animator();

protected:
    Routine TransitionIn() override;
    Routine TransitionOut() override;
    bool RoomNameRules() const override { return false; }

private:
    std::unique_ptr<KTGameDialogAnimator> _animator;
};

// ---- manual, credits, controller layout, purchase warning -----------------------------------

class KTManualDialogTitleRoot : public TitleOverlayDialog {
    Q_OBJECT
    KT_FRONT_END
public:
    static const std::vector<QString>& ChapterKeys();
    static constexpr double kFadeSeconds = 0.3;
    using TitleOverlayDialog::TitleOverlayDialog;

    Q_INVOKABLE void Open();
    Q_INVOKABLE void Close();
    // True from an Open or Close until its fade has ended: requests meanwhile are dropped.
    bool Busy() const { return _transitioning; }
    // On screen, or on its way in or out.
    bool IsOpen() const { return _transitioning || (_body && _body->isVisible()); }
    const QString& OriginalText() const { return _originalText; }
    QString ShownText() const;

protected:
    void componentComplete() override;
    void PreGo() override;
    Routine ShowRoutine() override;
    Routine HideRoutine() override;
    void OnCancelPressed() override { Close(); }

private:
    QPointer<QQuickItem> _fadeBG, _body, _text;
    QString _originalText;
    bool _transitioning = false;
};

// The board's manual: toggled by the manual key and button, and opened from the pause menu.
class KTManualDialogGameRoot : public KTManualDialogTitleRoot, public IBoardManual {
    Q_OBJECT
public:
    using KTManualDialogTitleRoot::KTManualDialogTitleRoot;
    QString INPUT_ACTION_CANCEL() const override { return QStringLiteral("UIGameDialogCancel"); }
    void OpenManual() override { Open(); }
    void CloseManual() override { Close(); }
    bool ManualOpen() const override { return IsOpen(); }
};

// A title page over the menu whose body fades in and out: the credits, the achievements and
// the scores. Open fills it again first (Refresh), then shows it; Close and the cancel key hide
// it.
class KTFadingTitleDialog : public TitleOverlayDialog {
    Q_OBJECT
    KT_FRONT_END
public:
    using TitleOverlayDialog::TitleOverlayDialog;
    Q_INVOKABLE void Open();
    Q_INVOKABLE void Close();
    virtual void Refresh() {}

protected:
    void componentComplete() override;
    Routine ShowRoutine() override;
    Routine HideRoutine() override;
    void OnCancelPressed() override { Close(); }

private:
    QPointer<QQuickItem> _body;
};

class KTCreditsDialogRoot : public KTFadingTitleDialog {
    Q_OBJECT
public:
    using KTFadingTitleDialog::KTFadingTitleDialog;
};

// The title's achievements: every achievement of the player's bundle, earned or not, read again
// each time it opens.
class KTAchievementsDialogRoot : public KTFadingTitleDialog {
    Q_OBJECT
    Q_PROPERTY(QVariantList rows READ Rows NOTIFY rowsChanged)
    Q_PROPERTY(int earnedCount READ EarnedCount NOTIFY rowsChanged)
public:
    using KTFadingTitleDialog::KTFadingTitleDialog;
    // Each row: "name", "info" and "earned".
    const QVariantList& Rows() const { return _rows; }
    int EarnedCount() const { return _earned; }
    void Refresh() override;

signals:
    void rowsChanged();

private:
    QVariantList _rows;
    int _earned = 0;
};

// The title's leaderboards. With no online leaderboard set up (this build binds none) it shows
// the best scores of the games finished on this machine, and says so; read again each time it
// opens.
class KTLeaderboardsDialogRoot : public KTFadingTitleDialog {
    Q_OBJECT
    Q_PROPERTY(QVariantList rows READ Rows NOTIFY rowsChanged)
    Q_PROPERTY(QString note READ Note NOTIFY rowsChanged)
public:
    using KTFadingTitleDialog::KTFadingTitleDialog;
    // Best first; each row: "rank", "name", "score" and "detail" (the place and the rounds).
    const QVariantList& Rows() const { return _rows; }
    // Where the scores come from, or that there are none yet.
    const QString& Note() const { return _note; }
    void Refresh() override;

signals:
    void rowsChanged();

private:
    QVariantList _rows;
    QString _note;
};

// Loaded only on the console; every operation is a no-op and it stays closed.
class KTDetachablePadLayoutDialogRoot : public SceneRoot {
    Q_OBJECT
public:
    enum class DialogState { OPENING = 0, OPEN = 1, CLOSING = 2, CLOSED = 3 };
    static constexpr double CONTROLLER_STATE_DELAY_TIMER = 3.0;
    using SceneRoot::SceneRoot;
    bool isClosed() const { return state == DialogState::CLOSED; }
    bool isOpen() const { return state == DialogState::OPEN; }
    bool isClosing() const { return state == DialogState::CLOSING; }
    bool isOpening() const { return state == DialogState::OPENING; }
    void ShowDialog() {}
    void CloseDialog() {}
    void CheckControllerConnection() {}
    Routine ShowRoutine() { co_return; }
    Routine CloseDialogRoutine() { co_return; }
    DialogState state = DialogState::CLOSED;
};

// Before a card whose when-bought ability cannot be undone is bought: yes buys, no does not;
// its toggle switches the warning off for later purchases, whichever answer was given.
class KTWhenBoughtWarningDialogRoot : public KTChoiceDialogRoot {
    Q_OBJECT
public:
    using KTChoiceDialogRoot::KTChoiceDialogRoot;
    Routine RunWarning(std::shared_ptr<AsyncTask<bool>> result, const QString& cardName);
    QQuickItem* DismissToggle() const { return _dismiss; }

protected:
    void componentComplete() override;
    Routine TransitionOut() override;

private:
    QPointer<QQuickItem> _dismiss;
};

}  // namespace kt
