#pragma once
// The game scene: every game, whatever started it (the offline set-up, the cached game, a
// tutorial, the replay loader, later a room), runs under KTGameSceneRoot.
//
// Starting a game: change the root scene through the curtains to "KTGameSceneRoot" with a
// GameParams as the parameter (QVariant::fromValue(GameParams::ForConfig(config))). No
// parameter, or one that is not a GameParams, starts a new local game of the default
// configuration. The root announces the start on the "ktstart" channel, runs the game on the
// board (mounted through the UI delegate, with the dialog service, the host's scheduler and the
// fast-mode switch) and, once the game is over and the curtains are open, hands over. A stored
// game shown step by step (Fast false) whose replay stops matching its stored hashes sends the
// player back to the title with the reason, as a quiet restore that does not replay does.
//
// Game over: the root reads the game's duration, stops the gameplay timer, drops the game's event
// handlers and changes the root scene to "KTResultsScreenRoot" with a ResultsScreenParams as the
// parameter. The results screen owns what follows; it returns to the title by changing to
// "KTTitleSceneRoot" with an OpenTitleDialog (title.h) as the parameter. When no results screen
// is registered the root goes to the title itself and names the winner there.

#include <QPointer>
#include <QQuickItem>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/front_end.h"
#include "engine/routine.h"
#include "ui/framework/scene_root.h"
#include "ui/framework/ui_utils.h"

namespace kt {

class GameConfig;
class GameController;
class GameControllerRunner;
class GameState;
class PersistentGameState;
class UIDelegate;
class GameTable;
class BoardTutorialUI;
class TutorialController;
class TutorialEventListener;
class TutorialOverlay;
class GameAchievements;
enum class TutorialType : int32_t;

// The scene's parameter: what to play.
struct GameParams {
    std::shared_ptr<GameConfig> Config;
    // A saved or cached game to restore; null for a new game.
    std::shared_ptr<PersistentGameState> StateFromFile;
    // With a saved state: true restores it without showing the replay and plays on; false or
    // absent replays it visibly.
    std::optional<bool> Fast;
    TutorialType Tutorial{};  // NONE
    // Chat text carried into the game from a room; empty by default.
    std::string ChatHistory;

    // A new local game of GameConfig::DefaultConfig (made on each call, never shared).
    static GameParams DefaultParams();
    // A new game (the offline set-up; a tutorial start then sets Tutorial).
    static GameParams ForConfig(std::shared_ptr<GameConfig> config);
    // A saved game: Fast is always present; Config is the state's.
    static GameParams ForState(std::shared_ptr<PersistentGameState> state, bool fast);
    // A room's game: the configuration and the chat so far.
    static GameParams ForRoom(std::shared_ptr<GameConfig> config, std::string chatHistory);
};

// What the game scene hands the results screen.
struct ResultsScreenParams {
    std::shared_ptr<GameState> FinalState;
    std::shared_ptr<PersistentGameState> PersistentState;
    double Duration = 0;  // seconds of counted play
    std::string ChatHistory;
    // A stored game shown again step by step: its standing is not a new score.
    bool Replay = false;
};

// The launch method announced with the game start: "create", "room_created", "room_joined",
// "invite_sent", "invite_received", "resume"; empty for a visible replay and for a room's game a
// spectator caught up on (nothing announced).
std::string LaunchMethodOf(const GameParams& params, bool publicRoom, bool localLeader);

}  // namespace kt

Q_DECLARE_METATYPE(kt::GameParams)
Q_DECLARE_METATYPE(kt::ResultsScreenParams)

namespace kt {

class KTGameSceneRoot : public SceneRoot {
    Q_OBJECT
    KT_FRONT_END
    Q_PROPERTY(QString error READ Error NOTIFY errorChanged)
    Q_PROPERTY(bool boardPaused READ BoardPaused NOTIFY boardPausedChanged)
public:
    static constexpr const char* kResultsRoot = "KTResultsScreenRoot";
    static constexpr const char* kTitleRoot = "KTTitleSceneRoot";
    static QString RootName() { return QStringLiteral("KTGameSceneRoot"); }

    explicit KTGameSceneRoot(QQuickItem* parent = nullptr);
    ~KTGameSceneRoot() override;

    // The parameter in force (the default one when none was given), from PreGo on.
    const GameParams& Params() const { return _params; }
    // The running game's runner and board; null before GoRoutine and after the scene unloads.
    GameControllerRunner* Runner() const { return _runner.get(); }
    UIDelegate* Delegate() const { return _delegate.get(); }
    bool IsBoardMounted() const;
    // What follows the game's achievements; null when the player's achievements are not read.
    const GameAchievements* Achievements() const { return _achievementListeners.get(); }
    // What the start announced ("" for a visible replay).
    const std::string& LaunchMethod() const { return _launchMethod; }
    // Set when the game could not start (a save that does not replay, a set that is missing):
    // the player is sent back to the title with this text.
    QString Error() const { return _error; }
    // True once game over was seen and the hand-over started.
    bool HandedOver() const { return _handedOver; }
    // Where the board's canvas goes (the scene's "boardLayer" item).
    QQuickItem* BoardLayer() const;
    // Ends the game at once and gives the table back; the application context does this before
    // it throws the table away.
    void StopGame();

    // The board's menu button: the pause menu opens (as the pause key opens it).
    Q_INVOKABLE void OpenMenu();
    // The pause menu or the manual is open over the board (the menu button hides meanwhile).
    bool BoardPaused() const { return _boardPaused; }
    // A lesson's game whose script runs over the board.
    bool LessonShown() const { return _tutorial != nullptr; }
    // The lesson's blockers and hold go, and its listener leaves the game's bus (on leaving the
    // lesson or the game); the game's achievements go on following it.
    void EndTutorial();

signals:
    void errorChanged();
    void boardPausedChanged();

protected:
    void PreGo() override;
    Routine GoRoutine() override;
    void OnLoadTransitionInComplete() override;
    void RunUpdate() override;
    void Unload() override;

private:
    Routine WaitForGameOver();
    Routine Fail(QString message);

    GameParams _params;
    std::string _launchMethod;
    QString _error;
    bool _handedOver = false;
    bool _boardPaused = false;
    GameTable* _table = nullptr;
    FastMode _fastMode;
    std::unique_ptr<UIDelegate> _delegate;
    // The achievements' listener of the game; it goes after the runner whose game it follows.
    std::unique_ptr<GameAchievements> _achievementListeners;
    std::unique_ptr<GameControllerRunner> _runner;
    // A room's game (its monitor is the front end's online play's).
    bool _online = false;
    // A lesson's game: its overlay on the board, its script and the script's listener.
    QPointer<TutorialOverlay> _tutorialOverlay;
    std::unique_ptr<BoardTutorialUI> _tutorialUI;
    std::unique_ptr<TutorialController> _tutorial;
    std::unique_ptr<TutorialEventListener> _tutorialListener;
    // Makes the lesson's overlay and script over the game (the runner's listener hook).
    void SetUpTutorial(TutorialType type, GameState& gameState, GameController& controller);
    // The lesson leaves its game: to the next lesson, or to the title (its chooser or its root).
    void LeaveTutorial(TutorialType next, bool toChooser);
    Routine ShowNetNotices();
};

}  // namespace kt
