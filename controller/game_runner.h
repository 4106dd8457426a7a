#pragma once
// The game runner turns a configuration or a stored game into a running game: it assembles the
// card catalogue of the enabled sets, builds the start state, creates the controller, replays the
// stored log without a screen, mounts the board and hands over to the game loop.
//
// This is the runner without scenes: the board is whatever IUIDelegate it is given (the silent
// one by default), the game loop is started on a RoutineScheduler when one is given, and
// otherwise left for the caller to run (GameRoutine). A stored hash that the replay finds
// different is reported as a desync (Desyncs, DesyncCount, OnDesync), not only logged.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controller/action_kinds.h"
#include "controller/game_controller.h"
#include "controller/net_service.h"
#include "controller/persistent_game_state.h"
#include "controller/save_game_utils.h"
#include "controller/set_module.h"
#include "engine/routine.h"
#include "engine/scheduler.h"
#include "rules/card_data.h"
#include "rules/contracts/opponent_seam.h"

namespace kt {

class IUIDelegate;

enum class TutorialType : int32_t {
    NONE = 0,
    BASICS = 1,
    ADVANCEMENTS1 = 2,
    SPOILING = 3,
    ADVANCEMENTS2 = 4,
    TARNS = 5,
    WINNING = 6,
    BRMR_LEADERS = 7,
    BRMR_ECLIPSABLE_CARDS = 8,
    SKLM_AMULETS = 9,
};

// The catalogue asset of a tutorial ("BasicsTutorialGameRepository", ...); std::out_of_range
// naming "tutorialType" for NONE or a value outside 1 to 9.
std::string TutorialRepositoryName(TutorialType type);

class GameControllerRunner {
public:
    // Loads one catalogue of a set: (bundle, asset) such as ("starwick", "StarwickRepository"),
    // or ("cards", "BasicsTutorialGameRepository"). Null when it is not there (an error for a
    // set the game needs).
    using CatalogueLoader = std::function<std::shared_ptr<const BasicComponentRepository>(
        const std::string& bundle, const std::string& asset)>;
    // Made once per runner, for the first controller that is kept, once its stored log has been
    // replayed (the achievement listener's place: it adds itself to the controller's handlers
    // and the game-event bus). A controller whose replay diverged is rebuilt and never gets one.
    using ListenerFactory = std::function<void(GameState&, GameController&)>;

    struct Services {
        SaveGameUtils* SaveGame = nullptr;
        KTConnectionStatusMonitor* Reconnector = nullptr;
        IComputerOpponent* ComputerOpponent = nullptr;
        IUIDelegate* UIDelegate = nullptr;  // null: the silent delegate
        RoutineScheduler* Scheduler = nullptr;  // null: the caller runs GameRoutine
        CatalogueLoader LoadCatalogue;
        ListenerFactory CreateListener;
        // The card sets a game may enable, the base set's module first; empty: the base set
        // alone. The modules must outlive the runner. Their action kinds are the ones its
        // controllers play (Kinds()).
        SetModuleList Sets;
        // While it answers true the game stands still: its routines are not resumed (the board's
        // pause menu of a local game). Null: never.
        std::function<bool()> Hold = nullptr;
    };

    // repo: the base set's catalogue.
    GameControllerRunner(std::shared_ptr<const ComponentRepository> repo, Services services);
    virtual ~GameControllerRunner();
    GameControllerRunner(const GameControllerRunner&) = delete;
    GameControllerRunner& operator=(const GameControllerRunner&) = delete;

    // A new game from a configuration (the current save version, empty log).
    Routine RunController(std::shared_ptr<GameConfig> config, TutorialType tutorialType,
                          std::string chatHistory, KTTetherNetService* online);
    // Builds the game of a persistent state, replays its log headless and mounts the board; then
    // starts the game loop on the scheduler (when there is one).
    Routine Run(std::shared_ptr<PersistentGameState> state, TutorialType tutorialType,
                std::string chatHistory, KTTetherNetService* online);
    // Reads a save and plays it on headless; load errors reach the caller and leave the running
    // game as it was.
    void LoadGame(const std::string& stateToLoad, const std::string& dataPath);
    virtual void ReloadGame(const std::string& stateToLoad, const std::string& dataPath);
    // The same from a state already read (the cached game, a soak reload). A runner with a
    // board mounts the reloaded game on it before the loop goes on (started on the scheduler;
    // without one the board is mounted at once and the caller runs GameRoutine).
    void ReloadGame(std::shared_ptr<PersistentGameState> state);
    // The same for a save a player chose to load: one that does not replay as the game that was
    // saved is refused (ReplayDivergedError) and the running game stays as it was, as a save
    // given at start is refused.
    void ReloadGameRefusingDivergence(std::shared_ptr<PersistentGameState> state);

    // Shows a stored game: rebuilds it and replays its log on the runner's UI delegate one step
    // at a time on the scheduler (the replay's first step mounts the board), checking the stored
    // hashes; then the board takes the input and the game plays on from where the log ends. A
    // game saved while a card's question was open is shown up to the entry that asked it, which
    // is then played live with the answers after it, so that the same question is asked again
    // (as a reload does). A replay that stops matching the stored game stops there
    // (Divergence()) and does not play on. Needs a scheduler (std::logic_error without one); an incomplete state is refused
    // (std::invalid_argument) and leaves the running game as it was.
    void Playback(std::shared_ptr<PersistentGameState> state);

    // Replays the controller's log headless through the silent delegate, checking hashes.
    static void PreloadGame(GameController& controller);
    // Runs a routine to its end at once.
    static void UnrollIterator(Routine iter);

    // The base catalogue merged with the enabled sets' (in the sets' merge order).
    std::shared_ptr<const ComponentRepository> AddExpansions(
        std::shared_ptr<const ComponentRepository> repo, const PersistentGameState& state) const;

    // The running game's loop, for a caller without a scheduler; runs RunGame to its end.
    // Every routine the runner hands out binds the runner's game context while it runs.
    Routine GameRoutine();

    GameController* Controller() const { return _controller.get(); }
    const std::shared_ptr<GameState>& State() const { return _gameState; }
    const std::shared_ptr<PersistentGameState>& PersistentState() const { return _persistentState; }
    GameContext& Context() const { return *_context; }
    // The action kinds of the runner's set modules (immutable; lives as long as the runner).
    const ActionKindList& Kinds() const { return _kinds; }
    bool GameOver() const { return _controller && _controller->GameOver; }
    TutorialType SelectedTutorialType() const { return _tutorialType; }

    // Every hash mismatch found by this runner's replays, over all its controllers.
    const std::vector<HashMismatch>& Desyncs() const { return _desyncs; }
    int32_t DesyncCount() const { return static_cast<int32_t>(_desyncs.size()); }
    std::function<void(const HashMismatch&)> OnDesync;
    // Where the last build's replay stopped playing the stored game, if it did; the running
    // game is then the part before it.
    const std::optional<ReplayDivergence>& Divergence() const { return _divergence; }
    // A state of the same configuration holding copies of the first `entries` log entries.
    static std::shared_ptr<PersistentGameState> KeptPart(const PersistentGameState& state,
                                                         int32_t entries);

private:
    // keepMatchingPart: a replay that diverges rebuilds the game from the entries that matched
    // (else the ReplayDivergedError reaches the caller, nothing changed).
    void Build(std::shared_ptr<PersistentGameState> state, TutorialType tutorialType,
               bool keepMatchingPart = true);
    void Reload(std::shared_ptr<PersistentGameState> state, bool keepMatchingPart);
    // A game built from a state, not yet replayed nor running.
    struct Prepared {
        std::shared_ptr<const ComponentRepository> catalogue;
        std::shared_ptr<GameState> gameState;
        std::unique_ptr<GameController> controller;
    };
    Prepared Prepare(const std::shared_ptr<PersistentGameState>& state, TutorialType tutorialType);
    // The prepared game replaces the running one.
    void Adopt(Prepared prepared, std::shared_ptr<PersistentGameState> state, TutorialType tutorialType);
    // The entry of a stored log where a card's question was left open (see OpenEntry), found by
    // a headless replay; -1 when there is none or the replay does not match the log.
    int32_t OpenEntryOf(const PersistentGameState& state);
    Routine PlaybackBody(std::vector<ActionPtr> live);
    void StartGameLoop();
    Routine MountAndPlay();
    Routine RunControllerBody(std::shared_ptr<GameConfig> config, TutorialType tutorialType,
                              std::string chatHistory, KTTetherNetService* online);
    Routine RunBody(std::shared_ptr<PersistentGameState> state, TutorialType tutorialType,
                    std::string chatHistory, KTTetherNetService* online);
    Routine GameRoutineBody();

    std::shared_ptr<const ComponentRepository> _repo;
    Services _services;
    // Runs `routine` with this runner's context bound for each stretch of it (see
    // ResumeInScope), so another game's routines interleaved on the thread see their own.
    Routine Bound(Routine routine) const;

    std::vector<const CardSetDescriptor*> _sets;  // the base set first
    ActionKindList _kinds;
    // The context of this runner's game, handed to every state it builds (a reload keeps the
    // listeners and the save record). Bound to the thread only while the runner works on its
    // game: in its calls and in each resumption of the routines it hands out.
    std::shared_ptr<GameContext> _context = std::make_shared<GameContext>();
    KTTetherNetService* _online = nullptr;
    TutorialType _tutorialType = TutorialType::NONE;
    std::shared_ptr<PersistentGameState> _persistentState;
    std::shared_ptr<const ComponentRepository> _catalogue;
    std::shared_ptr<GameState> _gameState;
    std::unique_ptr<GameController> _controller;
    RoutineJobPtr _gameJob;
    bool _listenerCreated = false;
    std::vector<HashMismatch> _desyncs;
    std::optional<ReplayDivergence> _divergence;
};

}  // namespace kt
