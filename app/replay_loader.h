#pragma once
// The developer's replay loader, opened by "/loadfile=PATH": it shows the saved game's players
// and action list, lets the log be cut at any action and the computers' strengths changed, and
// starts the game scene with the edited game (play: the kept log replayed, then on; fast
// forward: restored quietly, announced as "resume"). A save that does not read as a game of
// this build's sets is refused with the reason, and the title opens.

#include <QQuickItem>
#include <QString>
#include <QStringList>

#include <memory>

#include "app/front_end.h"
#include "engine/routine.h"
#include "ui/framework/scene_root.h"

namespace kt {

class PersistentGameState;

class KTLoadGameSceneRoot : public SceneRoot {
    Q_OBJECT
    KT_FRONT_END
    Q_PROPERTY(QString players READ PlayersText NOTIFY changed)
    Q_PROPERTY(QStringList actions READ Actions NOTIFY changed)
    Q_PROPERTY(int actionLogEnd READ ActionLogEndIdx NOTIFY changed)
public:
    static constexpr int kMinDifficulty = 1, kMaxDifficulty = 25;
    using SceneRoot::SceneRoot;

    // Clicking the chosen row again keeps the whole log.
    Q_INVOKABLE void SetActionLogEnd(int idx);
    Q_INVOKABLE void IncrementPlayerDifficulty(int playerIdx);
    Q_INVOKABLE void DecrementPlayerDifficulty(int playerIdx);
    Q_INVOKABLE void OnPlayPressed() { Start(false); }
    Q_INVOKABLE void OnFastForwardPressed() { Start(true); }

    const std::shared_ptr<PersistentGameState>& State() const { return _state; }
    int ActionLogEndIdx() const { return _end; }
    QString PlayersText() const;
    QStringList Actions() const;
    // Why the save was refused; empty when it was read.
    const QString& Problem() const { return _problem; }

signals:
    void changed();

protected:
    Routine GoRoutine() override;

private:
    void Start(bool fast);
    void ChangeDifficulty(int playerIdx, int by);
    std::shared_ptr<PersistentGameState> _state;
    int _end = 0;
    bool _started = false;
    QString _problem;
};

}  // namespace kt
