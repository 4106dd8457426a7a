#pragma once
// The look-ahead search of levels 21 to 32: it lists the seat's candidate moves, prunes the
// purchases by their quick scores, plays every remaining candidate forward on a copy of the game
// (the full rules, headless, every other seat at Easy) to the end of the seat's phase, scores the
// outcome and queues the best path up to its first stop action. The next request plans afresh.
//
// Everything the search needs beyond the game state is in its own context, never in process-wide
// state: the generator of its tie-breaks (seeded from the game, so a seed gives the same moves
// on every run), the counter that numbers its copies, and the clock and time slice after which
// planning in the real game gives a frame back. One context serves a request and every copy
// nested in it.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "controller/actions.h"
#include "controller/persistent_game_state.h"
#include "engine/routine.h"
#include "foundation/anvil_random.h"
#include "config/game_config.h"
#include "rules/ability_heuristics.h"
#include "rules/card_refs.h"
#include "rules/currency.h"

namespace kt {

class GameController;
class GameState;
class Player;
class LookaheadContext;

// The time source of the search's time slice, in milliseconds.
class SearchClock {
public:
    virtual ~SearchClock() = default;
    virtual int64_t NowMs() = 0;
};

// The steady clock of the process (the default).
class SteadySearchClock final : public SearchClock {
public:
    int64_t NowMs() override;
    static SteadySearchClock& Instance();
};

// A clock that moves only when told (tests, benchmarks); each reading may advance it by a step.
class FakeSearchClock final : public SearchClock {
public:
    explicit FakeSearchClock(int64_t stepPerReadMs = 0) : _step(stepPerReadMs) {}
    int64_t NowMs() override { return _now += _step; }
    void Advance(int64_t ms) { _now += ms; }
    int64_t Reads() const { return _step ? _now / _step : 0; }

private:
    int64_t _now = 0;
    int64_t _step;
};

// How the search runs: none of it changes what the search decides.
struct SearchSettings {
    SearchClock* Clock = nullptr;  // null: the steady clock
    // After this much planning in the real game the search gives a frame back.
    int32_t TimeSliceMs = 32;
    // Simulations are stepped through the caller's runner one nested routine at a time instead
    // of being unrolled at once (the soak runner's slow mode).
    bool YieldFutures = false;
};

// One simulated candidate.
struct TestState {
    int32_t actionIdx = 0;
    std::shared_ptr<PersistentGameState> testState;  // the copy's configuration and log
    float result = 0.0f;
    bool isFertileSoilPurchase = false;
    // The entries of the log that belong to the planned phase: a planting copy plays on through
    // the seat's harvest to be scored, but only its planting is a path to queue.
    std::size_t pathEnd = static_cast<std::size_t>(-1);
};

class LookaheadContext {
public:
    LookaheadContext(uint32_t seed, SearchSettings settings);
    // The context of one planning request of the real game: its tie-breaks are seeded from the
    // game's seed, the turn and the length of its log.
    static std::unique_ptr<LookaheadContext> ForRequest(const GameState& gameState,
                                                        const GameController& gameController,
                                                        int32_t playerIdx,
                                                        const SearchSettings& settings);

    AnvilRandom& TieBreak() { return _tieBreak; }
    const SearchSettings& Settings() const { return _settings; }
    // Copies made so far under this context.
    int64_t Copies() const { return _copies; }
    // Counts a copy and returns its RealityIndex: 1, 2, 3, ... (never the real game's 0, also
    // when the count passes the range of an index).
    int32_t NewRealityIndex();
    // Frames given back so far.
    int64_t FramesYielded() const { return _frames; }
    // Counts an answer given past the copy budget inside the copy numbered `realityIndex`;
    // false once that copy has been answered so often that its game no longer moves on.
    bool AnswerPastBudget(int32_t realityIndex);

    // The time-slice mark and its test (the real game only: a copy never gives a frame back).
    void Mark();
    bool ShouldYield(const GameState& planningState);
    void CountYield() { ++_frames; }

    // The save version of the real game, which its copies play by (older logs keep old rules).
    int32_t SaveVersion = PersistentGameState::CurrentSaveVersion;

private:
    int64_t Now();
    AnvilRandom _tieBreak;
    SearchSettings _settings;
    int64_t _copies = 0;
    int64_t _mark = 0;
    int64_t _frames = 0;
    int32_t _pastBudgetCopy = 0;
    int32_t _pastBudgetAnswers = 0;
};

// Thrown inside a copy whose seat is asked for moves without end: the play-out scores the copy
// as it stands.
struct StalledCopy : std::runtime_error {
    StalledCopy() : std::runtime_error("a look-ahead copy stopped moving on") {}
};

struct Lookahead {
    using EnqueueFunc = std::function<void(ActionPtr)>;
    // Copies one planning request may make before the seats of its copies stop planning.
    static constexpr int64_t kCopyBudget = 2048;
    // Answers past the budget one copy may ask for before it is given up (a phase takes a few).
    static constexpr int32_t kAnswersPastBudget = 256;

    static Routine DetermineAndEnqueueAIBestTurn(LookaheadContext& ctx, int32_t playerIdx,
                                                 Player& player,
                                                 std::vector<AdvancementRef> affordableAdvs,
                                                 GameState& gameState, EnqueueFunc EnqueueAction);

    // The best test: the highest result; of equal ones the last, unless that one buys "Fertile
    // Soil", when another of the equal ones is drawn with the tie-break generator.
    static const TestState& Best(const std::vector<TestState>& tests, AnvilRandom& tieBreak);
    // The index of the best-scored action: of equal best ones, one drawn with the tie-break
    // generator but never the last (the only one when it stands alone).
    static std::size_t Best(const std::vector<float>& scores, AnvilRandom& tieBreak);
    static bool ShouldStopEnqueuingAfter(const IGameAction* action, GameState& gs);

    // What one play-out starts from: the seat, the action that begins it (none: the copy's own
    // planners begin), the copy's future type (none: as cloned), a player-wide modifier given
    // to the seat first, and the text of the log lines.
    struct PlayOutSpec {
        int32_t PlayerIdx = 0;
        ActionPtr First;
        std::optional<eFutureType> Future;
        std::optional<Currency> SeatModifier;
        std::string Label;
    };
    // Plays a copy of the state to the end of the seat's phase (every other seat at Easy) and
    // scores it for the seat by the state heuristic, with the final victory points counted.
    // A planting copy plays on through the seat's harvest (planned as the seat plans it) before
    // it is scored: what a planting is worth shows only in what its harvest makes of it, and a
    // push that spoils the field leaves the same harvest listing (the pass alone) as a pass
    // beside a field too poor to buy anything.
    static Routine PlayOut(LookaheadContext& ctx, GameState& gameState, PlayOutSpec spec,
                           PriorityWeights w, TestState& out);
    // Keeps, of the candidates `ofKind` picks (in their sorted order, `scores` parallel), the
    // five best that score at least half the best; of ones that all score 0 or less only the
    // best. Other candidates stay.
    static void PrunePurchases(std::vector<ActionPtr>& candidates, std::vector<float>& scores,
                               AnvilRandom& tieBreak,
                               const std::function<bool(const ActionPtr&)>& ofKind);

    // A copy of the state for a simulation, with its own generators: neither the game's nor a
    // seat's generator of the real state is ever drawn from by the copy.
    static std::shared_ptr<GameState> IsolatedCopy(const GameState& gameState,
                                                   LookaheadContext& ctx);
};

}  // namespace kt
