#pragma once
// A walk through the game program in its own window, pressed as a new player would press it:
// real mouse clicks at the centres of the buttons on screen (the title's Play, the game-mode
// menu, the set-up's seat keys and Start, the HUD's push, pass and end-turn keys, the decision
// dialogs, the results' deck pages), and a check of what each press led to. Each step prints its
// name and outcome; the walk fails on the first step that goes wrong, on a step that does not
// come within its time, on a game that adds no action for StallSeconds and on frames that stop
// coming for as long.
//
// The walks (FrontEndWalk::Walks lists them):
//   play      title -> Play -> Single player -> one player and one computer -> Start -> the game
//             to its end -> the standings and each seat's deck pages -> the title -> Leaderboards,
//             listing the finished game's score -> the set-up again, showing the stored seats
//   restore   the same set-up and Start, the game left at once for the title (the board has
//             no pause menu yet), and the set-up again, showing the stored seats
//   resume    a cached game resumes through Play -> Single player -> yes, and plays on
//   refusals  a damaged cached game, a damaged stored set-up and one with a seat outside 0-3:
//             each refused with its message, the set-up opening with empty seats
//   full      two players (taking turns on the one screen), two computers of different
//             strengths, every set, leaders and amulets; left after Rounds rounds when set
//   lesson    lesson Lesson (1 to 9; tutorial: the same) from the chooser, or started directly
//             where the chooser has no key for it: its game with the lessons' seed, then every
//             message read and pressed and every move it asks made on the board by the mouse, to
//             the end-of-lesson choice, the lesson stored as done and the menus; with
//             Screenshots, a picture of each message
//   lesson-last  the other lessons stored as done, the Winning lesson walked: the learning
//             achievement is earned and the chooser marks every lesson done
//   collection title -> My Collection -> each set's shelves (scrolled, a card flipped, a card's
//             information and a leader's lore) -> the news' pages and browse -> the news closed
//             -> the title; with Screenshots, pictures of each screen on the way
//   collection-bench  the base game's browser opened, timed from the press to
//             its first shelf's frame, then the frames a second while that shelf scrolls
//   replay    the save given by /loadfile is played on the board from the replay loader, step by
//             step, to its end and its results; every stored hash reached
//   settings  title -> Settings -> each page, each preference changed from its default (volumes,
//             the game's prompts, focus pause, window mode, fast mode, particles, performance,
//             consent) and the links opened -> the menu left and opened again, each page showing
//             what was chosen -> asks for the program to be started again (RestartWanted) with
//   settings-kept  which finds every choice stored and shown again, none at its default
//   pause     a game against a computer: the pause menu by its key on the computer's turn, each
//             settings page and the rules manual from it, the game standing still all along
//             (no action added, no play time counted) -> resume, the game goes on -> the menu by
//             the pad's start button, closed by the key -> the board's menu button -> leave, confirmed
//             -> the title's game-mode menu; with
//             Screenshots, pictures of the menu, its pages, the manual and the question
//   online    two programs over one room server (online_walk.cpp): this one, the leader, makes a
//             public room from the lobby; the guest (a second program, walking "online-guest")
//             finds it in its lobby and joins; both chat and each reads the other's line; the
//             leader adds a computer seat, both get ready, the leader starts; the game is played
//             to its end on both, each seat by its own program; the results' rematch brings both
//             back to the room, the guest leaves it and then the leader
//   online-cut  the same up to the game, which the leader's driver cuts off from its server after a
//             few turns: both say they are reconnecting, then that the server is gone, and the
//             notice's OK leads to the title, whose menus still work ("online-cut-guest")

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace kt {

class FrontEnd;
class KTGameSceneRoot;
class TutorialOverlay;
struct LessonAsk;
enum class TutorialType : int32_t;
class PersistentGameState;
class QuickHost;

class KTGameConfigUI;

// Every set on in the set-up's options, with the leaders and amulets each offers.
void TurnOnEverySet(KTGameConfigUI& options);

struct FrontEndWalkOptions {
    std::string Walk;
    double StallSeconds = 120;
    // A step of the menus that has not come after this many seconds fails.
    double StepSeconds = 90;
    int32_t Rounds = 0;  // full: the game is left after this many rounds (0: played to its end)
    // settings: the links the program opened (the driver records them instead of opening them).
    std::function<std::vector<std::string>()> OpenedLinks;
    // replay: what the save holds, to check the replay against.
    int32_t SavedEntries = 0;
    uint32_t SavedLastHash = 0;
    // collection, lesson: where its pictures go (none when empty).
    std::string Screenshots;
    // online-cut: stops the room server the walk's programs meet over (the leader's driver serves it).
    std::function<void()> CutServer;
    // lesson: the lesson walked (1 to 9, as TutorialType numbers them).
    int32_t Lesson = 1;
};

class FrontEndWalk : public QObject {
    Q_OBJECT
public:
    static const std::vector<std::string>& Walks();
    // Walks() for a help text: "play, restore, ... or replay".
    static QString WalkNames();
    // The replay walk's save: a whole two-seat game of computers, played headless, and the
    // state hash it ended on.
    static std::shared_ptr<PersistentGameState> ReplaySave(int32_t seed, uint32_t& finalHash);

    // context: the program's services once the boot has made them (null before).
    FrontEndWalk(QuickHost& host, std::function<FrontEnd*()> context, FrontEndWalkOptions options,
                 std::ostream& out, QObject* parent = nullptr);
    ~FrontEndWalk() override;

    // std::invalid_argument for a walk that is not one of Walks().
    void Start();
    bool Done() const { return _done; }
    bool Passed() const { return _done && _failure.empty(); }
    const std::string& Failure() const { return _failure; }
    // The settings walk passed its first half: the program is to start again and walk on with
    // "settings-kept" over the same data.
    bool RestartWanted() const { return _restartWanted; }
    // online: the game's end as this program saw it, "N actions, hash H" (empty before).
    const std::string& FinalState() const { return _finalState; }

signals:
    void finished();

private:
    enum class Outcome { Waiting, Done, Failed };
    struct Step {
        std::string name;
        std::function<Outcome()> poll;
        bool game = false;  // timed by the stall watch, not StepSeconds
    };

    void Frame();
    void Add(std::string name, std::function<Outcome()> poll, bool game = false);
    Outcome Fail(std::string why);
    void Note(const std::string& what);
    // A long step that moves on (a lesson's next message) starts its deadline again.
    void Progressed() { _stepStart = Seconds(); }
    void Finish(std::string failure);

    // The walks' pieces.
    void AddTitleSteps();
    void AddPlaySteps();
    void AddSinglePlayerSteps(bool expectQuestion, bool answerYes);
    void AddSeatSteps(const std::vector<int>& types, const std::vector<int>& difficulties);
    void AddGameSteps(int32_t seats);
    void AddResultsSteps(int32_t seats);
    // The title's leaderboards opened and closed by clicks, listing the score of the game just played.
    void AddLeaderboardsSteps();
    void AddLeaveSetupSteps();
    void AddStoredSeatsSteps();
    void AddCollectionSteps();
    void AddCollectionBenchSteps();
    // A picture of the window in Screenshots as "NAME-WxH.png" (nothing without one).
    void Picture(const std::string& name);
    // lesson (lesson_walk.cpp): the lesson started, then read and played to its end.
    struct LessonReading;
    TutorialType WalkedLesson() const;
    void AddLessonStartSteps();
    void AddLessonSteps();
    void AddLastLessonSteps();
    Outcome AnswerLessonChoice(TutorialOverlay& overlay, LessonReading& reading);
    bool MakeLessonMove(KTGameSceneRoot& game, const LessonAsk& ask, LessonReading& reading);
    void StepLessonDrag(LessonReading& reading);
    void EndFreePhase(KTGameSceneRoot& game, LessonReading& reading);
    bool AmuletOpen(KTGameSceneRoot& game) const;
    // The lesson's completion preferences are stored as done; false (and the walk failed) if not.
    bool LessonStoredDone(LessonReading& reading);
    void LessonPicture(int message);
    // pause: the game's menu by its key and the pad's button, each page, the game still meanwhile.
    void AddPauseSteps();
    // The game holds still (no action, no counted time, the board paused) for a second and a half.
    void AddStillSteps(std::string what);
    void AddRefusalSteps(const std::string& name, std::function<void(FrontEnd&)> damage, bool cachedGame,
                         const QString& messageKey);
    // A press on the named button of `root` until `reached` holds; pressed again when nothing
    // came of it after a while.
    void AddPress(std::string name, std::function<QQuickItem*()> root, const char* button,
                  std::function<bool()> reached);
    // The same, pressed at `along` of the control's width from its left edge (a slider's value).
    void AddPressAt(std::string name, std::function<QQuickItem*()> root, const char* button, double along,
                    std::function<bool()> reached);
    void AddSettingsSteps(bool afterRestart);
    void AddSettingsPageSteps(const char* entry, const char* page, bool change, bool afterRestart);
    // online, online-guest, online-cut, online-cut-guest.
    void AddOnlineSteps(bool leader, bool cut);
    // Types `text` into the named field of `root` by keys, as a player does, and presses Enter.
    void AddTyping(std::string name, std::function<QQuickItem*()> root, const char* field, std::string text,
                   std::function<bool()> reached);
    // The local player's seat in a room's game (its own online id); -1 in a local game.
    int32_t OwnOnlineSeat(const KTGameSceneRoot& game) const;

    // The game on the board: answers the open dialog or plays the human's turn; false when
    // nothing was to be pressed.
    bool PlayGameFrame(KTGameSceneRoot& game);
    bool AnswerDialog(KTGameSceneRoot& game);
    bool PlayHumanTurn(KTGameSceneRoot& game);
    std::string StallReport(KTGameSceneRoot& game) const;

    QQuickItem* Find(const char* name) const;
    bool Click(QQuickItem* item);
    double Seconds() const;

    QuickHost& _host;
    std::function<FrontEnd*()> _context;
    FrontEndWalkOptions _options;
    std::ostream& _out;
    std::vector<Step> _steps;
    std::size_t _current = 0;
    double _stepStart = 0;
    int _hook = 0;
    bool _started = false, _done = false, _restartWanted = false;
    std::string _failure;
    std::string _finalState;
    std::chrono::steady_clock::time_point _t0;
    double _lastFrame = 0;
    QTimer _watch;
    // The game being played: its progress, for the stall watch and the human's pushes.
    int32_t _actionsSeen = -1;
    double _lastAction = 0;
    int32_t _cooldown = 0;
    int32_t _turnSeen = -1;
    int32_t _pushes = 0;
    QPointer<QObject> _dialog;
    int32_t _dialogFrames = 0;
    bool _dialogPicked = false;
    int32_t _answered = 0;
    // pause: what the game showed when it was paused.
    int32_t _pausedActions = -1;
    float _pausedTime = 0;
    double _pausedAt = 0;
    double _lessonStart = 0;
};

}  // namespace kt
