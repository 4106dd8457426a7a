#pragma once
// The lesson's overlay over the board: a dark veil with a focus box cut out of it, the message box
// with its "continue" prompt, and the end-of-lesson choice. While the veil shows, a press outside
// the focus box is taken by it; a press inside reaches the board unless pass-through is blocked
// (contains() answers for the veil, so the board under it gets what the veil lets through, by
// mouse and by touch alike). The layout is qml/TutorialOverlay.qml; every behaviour is here.

#include <QPointer>
#include <QQuickItem>
#include <QRectF>
#include <QString>
#include <functional>
#include <memory>

#include "engine/routine.h"
#include "foundation/async_task.h"
#include "tutorial/tutorial_ui.h"

namespace kt {

class TutorialOverlay : public QQuickItem {
    Q_OBJECT
    Q_PROPERTY(bool overlayShown READ OverlayShown NOTIFY changed)
    Q_PROPERTY(bool messageShown READ MessageShown NOTIFY changed)
    Q_PROPERTY(QString messageText READ MessageText NOTIFY changed)
    Q_PROPERTY(bool continueShown READ ContinueShown NOTIFY changed)
    Q_PROPERTY(QRectF focusRect READ FocusRect NOTIFY changed)
    Q_PROPERTY(double boxLeft READ BoxLeft NOTIFY layoutChanged)
    Q_PROPERTY(double boxTop READ BoxTop NOTIFY layoutChanged)
    Q_PROPERTY(double boxWidth READ BoxWidth NOTIFY boxWidthChanged)
    Q_PROPERTY(double boxHeight READ BoxHeight NOTIFY layoutChanged)
    Q_PROPERTY(double textHeight READ TextHeight WRITE SetTextHeight NOTIFY layoutChanged)
    Q_PROPERTY(int messageNumber READ MessageNumber NOTIFY changed)
    Q_PROPERTY(bool choiceShown READ ChoiceShown NOTIFY changed)
    Q_PROPERTY(QString choiceText READ ChoiceText NOTIFY changed)
    Q_PROPERTY(QString nextText READ NextText NOTIFY changed)
    Q_PROPERTY(QString titleText READ TitleText NOTIFY changed)
    Q_PROPERTY(bool held READ Held NOTIFY changed)

public:
    static constexpr double kMinBoxHeight = 70;
    static constexpr double kTextPadding = 36;
    // A press in a message's first 0.7 s is forgotten.
    static constexpr double kConfirmDelay = 0.7;

    explicit TutorialOverlay(QQuickItem* parent = nullptr);

    // The frame clock (seconds) the confirmation delay is measured on.
    void SetClock(std::function<double()> now) { _now = std::move(now); }

    bool OverlayShown() const { return _overlayShown; }
    bool MessageShown() const { return _messageShown; }
    QString MessageText() const { return _messageText; }
    bool ContinueShown() const { return _continueShown; }
    QRectF FocusRect() const { return _focus; }
    double BoxLeft() const { return _boxTopLeft.x(); }
    double BoxTop() const { return _boxTopLeft.y(); }
    double BoxWidth() const;
    // The message's height with its padding, never under 70.
    double BoxHeight() const;
    double TextHeight() const { return _textHeight; }
    void SetTextHeight(double h);
    bool ChoiceShown() const { return _choiceShown; }
    QString ChoiceText() const { return _choiceText; }
    QString NextText() const { return _nextText; }
    QString TitleText() const { return _titleText; }
    bool ClicksBlocked() const { return _blockPassThrough; }
    // The box's anchor as the lessons gave it.
    QPointF BoxAnchor() const { return {_boxX, _boxY}; }
    double BoxPivot() const { return _pivotX; }

    void SetOverlayShown(bool on);
    void SetMessageShown(bool on);
    void SetMessage(QString styledText, bool withContinue, int number = -1);
    // The number of the message shown (-1 before the first).
    int MessageNumber() const { return _messageNumber; }
    // x -1 keeps the box's horizontal place (and its pivot).
    void MoveBox(double x, double y, double pivotX);
    void SetFocusRect(QRectF r);
    void SetBlockPassThrough(bool block) { _blockPassThrough = block; }
    // While the program asks the player something in a dialog of its own (the board's pass
    // reminders, the menu's questions), which stands beneath the lesson, the overlay steps
    // aside: nothing of it is drawn and every press reaches the dialog.
    void SetHeld(bool held);
    bool Held() const { return _held; }
    void SetButtonTexts(QString next, QString title);

    // Ends once the player has confirmed the message shown (a press in its first 0.7 s is
    // forgotten).
    Routine RunBlockingRoutine();
    // Shows the end-of-lesson choice; the task ends with the player's pick.
    std::shared_ptr<AsyncTask<PlayerSelection>> EndOfTutorialChoiceTask(QString text);
    void HideChoice();

    // The press on the message box; true when it confirmed the message.
    Q_INVOKABLE bool confirm();
    Q_INVOKABLE void chooseNext();
    Q_INVOKABLE void chooseTitle();

    // The veil takes the press at `p` (item coordinates).
    bool contains(const QPointF& p) const override;

signals:
    void changed();
    void layoutChanged();
    // The box's width follows the overlay's size only, not the text it wraps (which follows it).
    void boxWidthChanged();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void touchEvent(QTouchEvent* e) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void Relayout();
    double Now() const { return _now ? _now() : 0; }

    std::function<double()> _now;
    bool _overlayShown = false, _messageShown = false, _continueShown = false, _choiceShown = false;
    bool _blockPassThrough = false;
    bool _held = false;
    QString _messageText, _choiceText, _nextText, _titleText;
    QRectF _focus;
    double _boxX = 0.5, _boxY = 0.5, _pivotX = 0.5, _textHeight = 0;
    QPointF _boxTopLeft;
    int _messageNumber = -1;
    bool _waiting = false, _confirmed = false;
    double _waitStart = 0;
    std::shared_ptr<AsyncTask<PlayerSelection>> _choice;
};

}  // namespace kt
