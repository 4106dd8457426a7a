#pragma once
// A game played by a script on the board in a window, as a person would play it: seat 0 is a
// human whose every question is answered by taps on its dialog (the first offered choices, or the
// ones it prefers by name, then accept; a yes/no question of the program's dialog service: yes)
// and whose turns push, use its field cards, Tarn cards and amulet, buy, and pass through the
// board's own keys and gestures, against computer seats. Each kind of dialog is pictured the first
// time it opens (over the board), and when the game is over its action log is replayed headless
// and must reach the same state hash; the decision kinds it was asked are listed, and those it
// was told to expect must be among them.
//
// The taps are real mouse events on the window, at the centre of the item on screen, so a
// dialog that draws a key but does not take its press, or a layout that hides it, stops the game
// (a game that stops adding actions for StallSeconds fails).

// The rules headers first: they name members "slots", which Qt's keywords would take.
#include "setup/game_setup.h"
#include "rules/save_versions.h"
#include "controller/legality.h"
#include "ui/delegate/ui_delegate.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QRectF>
#include <QSize>
#include <QString>

#include <chrono>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/framework/input_context_manager.h"
#include "ui/framework/ui_utils.h"
#include "ui/host/qml_warnings.h"

namespace kt {

class DialogService;
class PlayerHUD;
class QuickHost;

struct ScriptedGameOptions {
    DrawnGame Game;
    QSize WindowSize{1920, 1080};
    double TimeScale = 20;
    bool FastMode = true;
    // Pushes the human makes at most in each planting phase before passing (while it is safe).
    int32_t PushesPerTurn = 4;
    // Pictures of each dialog kind's first opening go here (none: no pictures).
    QString Screenshots;
    double StallSeconds = 120;
    // Rounds to play (0: to the end of the game).
    int32_t Rounds = 0;
    // What the human chooses when offered, by name, before anything else: its leader and amulet
    // at the start, and the cards it buys (Advancements and Tarn cards), in order of preference.
    std::vector<std::string> Prefer;
    // The human wants the question of a conflicting Advancement's place: it buys an Advancement
    // with vertical abilities onto a field card that has one already, when it can.
    bool SeekPriority = false;
    // After each purchase the undo key is checked; one undo in three is taken unless this is off
    // (a game whose seed and preferences are chosen to reach certain questions keeps its path).
    bool TakeUndos = true;
    // The decision kinds (their ToString names) that must have been answered through their
    // dialogs by the game's end, else the game fails; "all" stands for every kind a human seat
    // against computer seats can be asked (all but the hot seat's pass-to screen).
    std::vector<std::string> Expect;
    // The save version the game is played at: a seed chosen for the questions that the computer
    // seats' play leads to keeps them when the computer's play changes in a later version.
    int32_t SaveVersion = save_versions::kCurrent;
    bool Help = false;
};

// The options of kt-scripted-game; SetupError for a bad value.
ScriptedGameOptions ParseScriptedGameArgs(const std::vector<std::string>& args);
std::string ScriptedGameUsage();

// One answered question: the dialog, how it was answered, and when.
struct AnsweredDialog {
    std::string Kind;    // the decision kind (ToString of PromptFamily)
    std::string Dialog;  // the dialog's root type
    std::string Use;     // the title key the dialog showed
    int32_t Round = 0;
    int32_t Turn = 0;
};

class ScriptedGame : public QObject {
    Q_OBJECT
public:
    struct Board {
        QuickHost* host = nullptr;
        IBoardSceneLoader* loader = nullptr;
        QQuickItem* canvas = nullptr;
        QQuickItem* dialogs = nullptr;
        const CardViewServices* cards = nullptr;
        // The program's dialog service: the cards' yes/no questions. None: they answer "cancelled".
        DialogService* choices = nullptr;
    };
    ScriptedGame(const Board& board, const CardCatalogues& catalogues, ScriptedGameOptions options,
                 std::ostream& out, QObject* parent = nullptr);
    ~ScriptedGame() override;

    void Start();
    void Abort(const std::string& reason);
    bool Done() const { return _done; }
    // The game ended, its log replayed to the same hash, and no step failed.
    bool Passed() const { return _done && _failure.empty(); }
    const std::vector<AnsweredDialog>& Answered() const { return _answered; }
    UIDelegate* Delegate() const { return _delegate.get(); }

signals:
    void finished();

private:
    void Frame();
    // One tap on whatever the human is asked now; false when nothing asks.
    bool AnswerDialog();
    // The dialog service's yes/no question, answered yes once it has settled.
    bool AnswerChoice();
    void Answered(const std::string& kind, const std::string& type, const std::string& use, const std::string& how,
                  QObject* root);
    // The shown entry to pick first in a list: one the human prefers by name, else the first.
    QQuickItem* PreferredEntry(const std::vector<QQuickItem*>& entries) const;
    // The kinds answered, each with where it was first met, and the expected ones not met.
    std::string KindsReport(std::vector<std::string>& missing) const;
    bool PlayTurn();
    void Tap(QQuickItem* item);
    // The human's purchases of its harvest, by mouse: one Advancement dragged onto a field card,
    // one Tarn card bought through its zoom. True while one is under way.
    bool Buy();
    bool UseACard();
    // An owned Tarn card it may use now, pressed once a turn (its zoom's use key then uses it),
    // and its amulet, pressed once a turn while it may be evoked.
    bool UseATarnCard();
    void NewTurnOfUses(const GameState& gs);
    PlayerHUD* HumanHUD() const;
    bool ShowSection(int section);
    bool UseTheAmulet();
    // The answer to an open card zoom: its use key, else its purchase key, else it is closed.
    bool AnswerZoom();
    // What the player reads in an open zoom: every text whole (nothing ended in "…" or clipped
    // away) and at 12 pixels or more on the screen; else the game fails, naming the text.
    bool ZoomIsReadable(QQuickItem* zoom, const std::string& which);
    // Once a round the human looks at one of its field cards: a press on a card it cannot use
    // now opens its zoom, which must read whole and close on Escape.
    bool LookAtAFieldCard();
    bool CloseFieldCardZoom();
    bool StartAdvancementDrag(GameState& gs, Player& player);
    bool OpenTarnToBuy(GameState& gs, Player& player);
    void StepDrag();
    // ---- what a player sees, checked as the game goes --------------------------------------
    // Once a harvest: an Advancement dragged onto a field card the rules refuse it (its slot
    // taken, its price above the mana left); true while the drag is under way.
    bool StartRefusedDrag(GameState& gs, Player& player);
    // After a refused drop: the board says why, in the words of the rule the controller names.
    void CheckRefusalShown(PurchaseFault expected);
    // Every turn and phase: the viewed seat's banner names the seat acting.
    void CheckBanner();
    // When a computer seat's turn ends: the newest rows of the board's game log are that turn's
    // moves of the seat, by its name, as many as it made.
    void CheckLogAfterComputerTurn();
    // A lifted card: the topmost thing drawn under the pointer, at least its size in the market,
    // and every field card it may go onto lit while it is held.
    void CheckLift(QPointF pointer);
    // After each purchase of the human's: the undo key shown exactly when the rules allow an
    // undo; one undo in three taken (by click, then by key, in turn), and the card flies back
    // into its market. True while it is under way (the human does nothing else meanwhile).
    bool WatchUndo();
    // Once a game, in the human's first harvest: each market opened by its toggle, drawn whole,
    // on screen and above the rest of the board, pictured, then closed.
    bool LookAtMarkets();
    // The visible item that draws `widget`, outermost (`outer`) or innermost, and its rectangle
    // in the window.
    QQuickItem* DrawingItem(const QObject* widget, bool outer) const;
    std::optional<QRectF> DrawnRect(const QObject* widget) const;
    bool UndoFlightShown() const;
    void FailCheck(const std::string& what);
    // Where a board widget is drawn, in window coordinates; none when it is off screen.
    std::optional<QPointF> WindowPlace(const QObject* widget) const;
    void Shoot(const QString& name);
    void Finish(const std::string& failure);
    // `cut`: the game was stopped before its end.
    void CheckReplay(bool cut);
    double Now() const;

    Board _board;
    const CardCatalogues& _catalogues;
    ScriptedGameOptions _options;
    std::ostream& _out;
    FastMode _fastMode;
    std::unique_ptr<InputContextManager> _contexts;
    std::unique_ptr<UIDelegate> _delegate;
    std::unique_ptr<GameControllerRunner> _runner;
    RoutineJobPtr _job;
    int _hook = 0;
    bool _started = false;
    bool _done = false;
    std::string _failure;
    // A layout that logs a warning while the game is shown fails it.
    QmlWarnings _qmlWarnings;
    std::vector<AnsweredDialog> _answered;
    std::vector<std::string> _pictured;
    // Frames to wait before the next tap (the board's answer to the last one).
    int32_t _cooldown = 0;
    // The open dialog the script is answering, and how far it has got.
    QPointer<QObject> _answering;
    QPointer<QObject> _answeredRoot;
    // An answered dialog still open long after: answered again by its exit key.
    QPointer<QObject> _retried;
    int32_t _settleFrames = 0;
    int32_t _answeredFrames = 0;
    int32_t _tapped = 0;
    // The human's pushes in the current turn.
    int32_t _pushTurn = -1;
    int32_t _pushes = 0;
    int32_t _actionsSeen = -1;
    struct Drag {
        bool active = false;
        int32_t stage = 0;
        QPointF at;
        CardRef target;
        int32_t advancement = 0;
        // A drop the rules refuse, staged to see the board say why (None: a purchase).
        PurchaseFault refused = PurchaseFault::None;
    } _drag;
    int32_t _refusalTurn = -1;
    // The banner awaited for the current turn and phase, and the frames left for it to show.
    int32_t _bannerTurn = -1;
    int32_t _bannerPhase = -1;
    int32_t _bannerFrames = 0;
    bool _bannerSeen = true;
    // The computer seat whose turn is under way and where its entries begin in the log.
    int32_t _logTurn = -1;
    int32_t _logSeat = -1;
    int32_t _logFrom = 0;
    struct Seen {
        int32_t refusals = 0, banners = 0, computerTurns = 0;
    } _seen;
    int32_t _buyTurn = -1;
    bool _triedAdvancement = false, _triedTarn = false;
    int32_t _useTurn = -1;
    std::vector<std::string> _boughtNames;
    std::vector<int32_t> _used, _usedTarns;
    int32_t _amuletTurn = -1;
    // The round whose field card the human looked at, and the frames its zoom has waited to close.
    int32_t _lookedRound = -1;
    int32_t _closingFrames = -1;
    int32_t _zoomsRead = 0;
    int32_t _tabTaps = 0;
    int32_t _seatTaps = 0;
    struct Purchases {
        int32_t advancementDrags = 0, tarnsByZoom = 0, uses = 0, tarnUses = 0, amuletUses = 0;
    } _purchases;
    struct LiftSeen {
        QSizeF marketSize;  // the card's size in the row before it lifted
        int32_t checks = 0, litTargets = 0;
        bool pictured = false;
    } _lift;
    struct UndoWatchState {
        int32_t seenActions = -1;
        int32_t stage = 0;  // 0 watching the log, 1 the key after a purchase, 2 an undo under way
        int32_t frames = 0, flewAt = 0;
        int32_t logSize = 0;
        std::optional<AdvancementRef> advancement;
        std::optional<TarnCardRef> tarn;
        std::string what;
        bool flew = false;
        int32_t purchases = 0, shown = 0, undone = 0, byKey = 0, flights = 0;
    } _undo;
    int32_t _marketLook = 0;  // 0 not yet, then the steps of the look, -1 done
    int32_t _marketFrames = 0;
    double _lastAction = 0;
    std::chrono::steady_clock::time_point _startTime;
};

// kt-scripted-game: parses the options, opens the window, plays the game, prints what was
// answered and the replay's verdict. 0 when the game passed.
int RunScriptedGameProgram(int argc, char** argv, const std::vector<std::string>& args,
                           const std::string& sourceDir, const std::string& defaultBundles);

}  // namespace kt
