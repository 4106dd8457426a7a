#pragma once
// The way from the title into a game: the game-mode menu (single player, the tutorials, online
// later) that slides in over the title, and the tutorial chooser with its panel of expansion
// lessons. Single player resumes the cached game when the player wants it (a cached game that
// does not read, or cannot be replayed by this build, is refused with a message and deleted),
// else opens the offline set-up; a chosen lesson starts its game with the tutorials' fixed seed.

#include <QPointer>
#include <QQuickItem>
#include <QString>

#include <cstdint>
#include <memory>
#include <string>

#include "app/front_end.h"
#include "app/title.h"
#include "engine/routine.h"
#include "foundation/async_task.h"
#include "ui/framework/input_context_manager.h"
#include "ui/framework/scene_root.h"

namespace kt {

class GameConfig;
class PersistentGameState;
enum class TutorialType : int32_t;

struct GameParams;
// The game scene's parameter for lesson `type`: its game with the player's and the computers'
// names.
GameParams LessonParams(FrontEnd& app, TutorialType type);

// Why a cached game cannot be resumed, or empty when it can: it must be there, hold a valid log
// and a configuration, and be of this build's save version.
std::string CachedGameProblem(const PersistentGameState* state);

// A sliding panel of the title scene: parked off to the right and see-through until shown.
class SlidingPanelRoot : public SceneRoot, public IInputHandlerScene {
    Q_OBJECT
    KT_FRONT_END
    Q_PROPERTY(bool shown READ IsShown NOTIFY shownChanged)
public:
    static constexpr double kSlideSeconds = 0.3;
    static constexpr double kHiddenX = 850;
    static constexpr double kShownX = -90;
    static constexpr const char* INPUT_ACTION_CANCEL = "UICancel";
    using SceneRoot::SceneRoot;
    ~SlidingPanelRoot() override;

    bool IsShown() const { return _shown; }
    QQuickItem* Panel() const;
    void OnFocusGained() override;
    void OnFocusLost() override;

signals:
    void shownChanged();

protected:
    void PreGo() override;
    Routine GoRoutine() override;
    Routine SlideIn();
    Routine SlideOut();
    virtual void OnCancelPressed() = 0;

private:
    bool _shown = false;
    int _cancelHook = 0;
};

// The two lesson panels share this: the check marks, the pending answer, cancel.
class KTTutorialSelectDialogRoot : public SlidingPanelRoot {
    Q_OBJECT
    Q_PROPERTY(bool basicsDone READ BasicsDone NOTIFY marksChanged)
    Q_PROPERTY(bool spoilingDone READ SpoilingDone NOTIFY marksChanged)
    Q_PROPERTY(bool tarnsDone READ TarnsDone NOTIFY marksChanged)
    Q_PROPERTY(bool winningDone READ WinningDone NOTIFY marksChanged)
    Q_PROPERTY(bool leadersDone READ LeadersDone NOTIFY marksChanged)
    Q_PROPERTY(bool eclipsableDone READ EclipsableDone NOTIFY marksChanged)
    Q_PROPERTY(bool amuletsDone READ AmuletsDone NOTIFY marksChanged)
    Q_PROPERTY(bool expansionsDone READ ExpansionsDone NOTIFY marksChanged)
public:
    using SlidingPanelRoot::SlidingPanelRoot;

    // A new pending answer (replacing the last), the panel shown. Completed with the chosen
    // lesson, or cancelled.
    std::shared_ptr<AsyncTask<TutorialType>> TutorialChoiceTask();
    Q_INVOKABLE void StartBasicsTutorial();
    Q_INVOKABLE void StartSpoilingTutorial();
    Q_INVOKABLE void StartTarnCardsTutorial();
    Q_INVOKABLE void StartWinningTutorial();
    Q_INVOKABLE void StartLeadersTutorial();
    Q_INVOKABLE void StartEclipsableCardsTutorial();
    Q_INVOKABLE void StartAmuletsTutorial();
    Q_INVOKABLE void CancelDialog();
    // The base-game panel's button to the expansion lessons (loaded on first use, then kept).
    Q_INVOKABLE void OpenExpansionTutorialsDialog();
    KTTutorialSelectDialogRoot* ExpansionPanel() const { return _expansions; }

    // Read from the completion keys each time the panel shows.
    void SetCompletedCheckmarks();
    bool BasicsDone() const { return _done[0]; }
    bool SpoilingDone() const { return _done[1]; }
    bool TarnsDone() const { return _done[2]; }
    bool WinningDone() const { return _done[3]; }
    bool LeadersDone() const { return _done[4]; }
    bool EclipsableDone() const { return _done[5]; }
    bool AmuletsDone() const { return _done[6]; }
    bool ExpansionsDone() const { return _done[7]; }

signals:
    void marksChanged();

protected:
    void OnCancelPressed() override { CancelDialog(); }

private:
    void Choose(TutorialType type);
    Routine OpenExpansions();
    std::shared_ptr<AsyncTask<TutorialType>> _result;
    QPointer<KTTutorialSelectDialogRoot> _expansions;
    bool _openingExpansions = false;
    bool _done[8] = {};
};

class KTTutorialSelectExpansionsDialogRoot : public KTTutorialSelectDialogRoot {
    Q_OBJECT
public:
    using KTTutorialSelectDialogRoot::KTTutorialSelectDialogRoot;
};

class KTOnlineLobbySceneRoot;
class KTMultiplayerConfigSceneRoot;

class KTGameModeSelectDialogRoot : public SlidingPanelRoot {
    Q_OBJECT
    Q_PROPERTY(bool busy READ Busy NOTIFY busyChanged)
    // Online play: there is a room server to go to, and the way there is being made.
    Q_PROPERTY(bool onlineAvailable READ OnlineAvailable CONSTANT)
    Q_PROPERTY(bool connecting READ Connecting NOTIFY busyChanged)
public:
    using SlidingPanelRoot::SlidingPanelRoot;

    // Shows the menu, then what `dialogToOpen` asks for (Tutorial: the chooser; Online: the way
    // to the lobby). std::out_of_range naming "dialogToOpen" for a value outside 0 to 3.
    Routine ShowDialog(OpenTitleDialog dialogToOpen);
    Q_INVOKABLE void SingleplayerPressed();
    Q_INVOKABLE void LearnToPlayPressed();
    // Signs in where the platform asks, connects, then opens the lobby, and the joined room's
    // set-up; a way that fails says why and leaves the menu usable again.
    Q_INVOKABLE void MultiplayerPressed();
    bool OnlineAvailable() const;
    bool Connecting() const { return _connecting; }
    KTOnlineLobbySceneRoot* Lobby() const;
    KTMultiplayerConfigSceneRoot* RoomSetup() const;
    // A pending invite (a launch link) is claimed while the title shows and nothing else runs
    // here: the menu opens and goes online into the invite's room (join only: a key no room has
    // is refused on the lobby's notice line).
    void CheckInvite();
    Q_INVOKABLE void ExitDialog();
    // One flow at a time: a second press while a question is open does nothing.
    bool Busy() const { return _busy; }
    KTTutorialSelectDialogRoot* TutorialChooser() const { return _selectTutorialRoot; }

signals:
    void busyChanged();

protected:
    void OnCancelPressed() override { ExitDialog(); }
    Routine GoRoutine() override;

private:
    Routine ShowBody(OpenTitleDialog dialogToOpen);
    Routine InviteWatch();
    Routine InviteRoutine(std::string key);
    Routine SingleplayerRoutine();
    Routine TutorialRoutine();
    // backToRoom: the room still joined after its game, its set-up shown at once over the lobby.
    Routine OnlineRoutine(std::string inviteKey = {}, bool backToRoom = false);
    void BackToRoom();
    Routine ShowMessage(const QString& titleKey, const QString& messageKey);
    void SetBusy(bool busy);
    QPointer<KTTutorialSelectDialogRoot> _selectTutorialRoot;
    QPointer<SlidingPanelRoot> _lobby;
    QPointer<SlidingPanelRoot> _roomSetup;
    bool _connecting = false;
    bool _busy = false;
};

}  // namespace kt
