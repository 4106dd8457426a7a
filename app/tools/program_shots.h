#pragma once
// Pictures and start-up figures of the game program, taken in its own window: each frame it looks
// where the program stands and presses on towards the screen to picture as a player would reach
// it (the title's Play, Single player, the set-up's seats and Start, a cached game resumed), then
// saves the window's picture and quits the application. Measuring, it prints the first frame's
// and the title's times and the memory in use at the title instead.
//
// The screens (ProgramShots::Screens lists them): boot error title manual credits input glassinput
// choice quit settings gamemode tutorials setup setupfull expansions game game4 midgame and the
// settings pages settings-audio settings-game settings-graphics settings-social settings-support
//   choice: the glass yes/no dialog, as the set-up asks before leaving, its yes painted as danger;
//   quit: the title's wood question before leaving, as Back asks it; game: a player and a
//   computer; game4: four seats of every kind, every set, leaders and amulets, and the memory in
//   use once the board shows it; midgame: a four-seat game of every set resumed half-way from the
//   cached game, with the memory in use.

#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include <memory>
#include <vector>

#include "online/tether_net_service.h"

class QQuickItem;

namespace kt {

class GameProgram;

class ProgramShots : public QObject {
    Q_OBJECT
public:
    struct Options {
        QString shot;     // the screen to picture; empty: none
        QString folder;   // where its picture goes
        QString size;     // the window's size as given, for the picture's name
        bool measure = false;
    };
    static const std::vector<QString>& Screens();
    // The screen is reached over a room server.
    static bool IsOnline(const QString& screen);

    // Watches the program's frames from now on; sinceStart was started with the process.
    ProgramShots(GameProgram& program, Options options, const QElapsedTimer& sinceStart, QObject* parent = nullptr);

    // 0 once the picture is saved or the figures printed; 1 when the screen never came or the
    // picture could not be saved.
    int ExitCode() const { return _exitCode; }

private:
    void Frame();
    void Quit(int exitCode);
    void SavePicture();
    QQuickItem* Find(const char* name) const;
    // The screens reached through the game-mode menu; the cached game resumed half-way; the
    // title and what opens over it.
    void PlayedFrame(double t);
    void MidGameFrame(double t);
    void OnlineFrame(double t);
    void TitleFrame(double t, bool titleUp);

    GameProgram& _program;
    Options _options;
    const QElapsedTimer& _sinceStart;
    int _exitCode = 0;
    bool _quit = false;
    qint64 _firstFrameMs = -1, _titleMs = -1;
    double _since = -1;  // when the screen to picture was reached
    bool _started = false;
    // On the way to a screen past the title.
    bool _singlePlayer = false, _seated = false;
    double _reachedAt = -1;
    // On the way to the resumed mid-game.
    int _stage = 0;
    double _asked = -1, _mountedAt = -1, _stage13At = -1;
    // Other members of the online screens' rooms.
    std::vector<std::unique_ptr<TetherNetService>> _helpers;
};

}  // namespace kt
