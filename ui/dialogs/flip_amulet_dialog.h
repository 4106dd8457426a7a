#pragma once
// The yes/no question whether to flip the seat's amulet to its active side, with the amulet shown
// twice: on its used side and on its active side. Yes flips, no keeps; there is no cancel. The
// pictures are the dialog's own: the amulet itself changes only through the decision action.
// Without an amulet (none named, or one not in the game) only the texts and the keys show.

#include "ui/dialogs/typed_answer.h"  // first: rules before Qt

namespace kt {

class KTFlipAmuletDialogRoot : public DecisionDialogRoot {
    Q_OBJECT
    Q_PROPERTY(QObject* usedAmulet READ usedObject CONSTANT)
    Q_PROPERTY(QObject* activeAmulet READ activeObject CONSTANT)
    Q_PROPERTY(bool amuletsShown READ AmuletsShown NOTIFY textsChanged)
    Q_PROPERTY(double amuletsOpacity READ amuletsOpacity WRITE setAmuletsOpacity NOTIFY amuletsFadeChanged)
    Q_PROPERTY(QString titleText READ titleText NOTIFY textsChanged)
    Q_PROPERTY(QString messageText READ messageText NOTIFY textsChanged)
    Q_PROPERTY(QString yesText READ yesText CONSTANT)
    Q_PROPERTY(QString noText READ noText CONSTANT)
public:
    static constexpr double kAmuletsFade = 0.2;

    KTFlipAmuletDialogRoot(const DecisionDialogServices& services, QQuickItem* parent);

    // `title` and `message` are already localised. Refused ("cancelled" at once, logged) for a
    // seat not in the game.
    void Open(int playerIdx, const QString& title, const QString& message, int32_t amuletId, GameState& gameState,
              TypedAnswerCallback<bool> callback = {});
    Q_INVOKABLE void ChooseYes() { Answer(true); }
    Q_INVOKABLE void ChooseNo() { Answer(false); }
    // Not cancellable: the cancel action does nothing.
    void OnCancelPressed() override {}

    AmuletUI* UsedAmulet() const { return _used; }
    AmuletUI* ActiveAmuletView() const { return _active; }
    bool AmuletsShown() const { return _amuletsShown; }
    double amuletsOpacity() const { return _amuletsOpacity; }
    void setAmuletsOpacity(double o) {
        _amuletsOpacity = o;
        emit amuletsFadeChanged();
    }
    QObject* usedObject() const { return _used; }
    QObject* activeObject() const { return _active; }
    QString titleText() const { return _title; }
    QString messageText() const { return _message; }
    QString yesText() const { return Text(QStringLiteral("ui_common_yes")); }
    QString noText() const { return Text(QStringLiteral("ui_common_no")); }

signals:
    void textsChanged();
    void amuletsFadeChanged();

protected:
    Routine ShowRoutine() override;
    Routine HideRoutine() override;

private:
    void Answer(bool flip);
    void FadeAmulets(double to);

    AmuletUI* _used;
    AmuletUI* _active;
    TypedAnswer<bool> _typed;
    TweenPtr _amuletsFade;
    QString _title, _message;
    bool _amuletsShown = false;
    double _amuletsOpacity = 0;
};

}  // namespace kt
