// The look-ahead search: candidates, pruning, simulation on copies, choice and replay of the
// winning path.

#include "opponent/lookahead.h"

#include <algorithm>
#include <limits>
#include <string>

#include "controller/game_controller.h"
#include "opponent/decision_helpers.h"
#include "engine/log.h"
#include "opponent/ai.h"
#include "opponent/candidates.h"
#include "opponent/computer_opponent.h"
#include "opponent/heuristics.h"
#include "opponent/priority_curves.h"
#include "rules/advancement.h"
#include "rules/card_data.h"
#include "rules/game_state.h"
#include "rules/player.h"
#include "rules/rules_extensions.h"
#include "rules/tarn_card.h"
#include "rules/contracts/null_ui_delegate.h"

namespace kt {

// ---- clocks and context ------------------------------------------------------------------------

int64_t SteadySearchClock::NowMs() {
    // The epoch of a steady clock is arbitrary, so a reading means something only as a difference
    // from another one, which is how the time slice uses it.
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

SteadySearchClock& SteadySearchClock::Instance() {
    // Built on first use and kept until the program ends, so contexts can hold its address without
    // owning it.
    static SteadySearchClock clock;
    return clock;
}

// The mask clears the top bit so the seed fits a non-negative int32_t: 0xffffffff becomes
// 2147483647.
LookaheadContext::LookaheadContext(uint32_t seed, SearchSettings settings)
    : _tieBreak(static_cast<int32_t>(seed & 0x7fffffffu)), _settings(settings) {
    // Replaces the null clock in the context's own copy of the settings. It must precede the first
    // reading on the next line, which dereferences the pointer.
    if (!_settings.Clock) _settings.Clock = &SteadySearchClock::Instance();
    _mark = Now();
}

using opponent_detail::Is;

namespace {
// Folds one value into the running hash. The result depends on the order of the calls, so
// reordering them in ForRequest would change the tie-breaks of every game; unsigned overflow
// simply wraps.
uint32_t Mix(uint32_t h, uint32_t v) {
    h ^= v + 0x9e3779b9u + (h << 6) + (h >> 2);
    return h;
}
}  // namespace

std::unique_ptr<LookaheadContext> LookaheadContext::ForRequest(const GameState& gameState,
                                                               const GameController& gameController,
                                                               int32_t playerIdx,
                                                               const SearchSettings& settings) {
    uint32_t seed = static_cast<uint32_t>(gameState.Config->Seed);
    seed = Mix(seed, static_cast<uint32_t>(gameState.Turn.Num));
    // Only the length of the log goes in, not its content. It separates several requests of one
    // seat within the same turn, which would otherwise share a seed.
    seed = Mix(seed, static_cast<uint32_t>(gameController.ActionLog().Size()));
    seed = Mix(seed, static_cast<uint32_t>(playerIdx));
    auto ctx = std::make_unique<LookaheadContext>(seed, settings);
    // Set before any copy is made, because PlayOut hands this version to each copy's persistent
    // state.
    ctx->SaveVersion = gameController.SaveVersion();
    return ctx;
}

// The 64-bit count goes on growing while the index wraps within 1 to 2147483647: copy 2147483647
// gets that number, and copy 2147483648 gets (2147483647 % 2147483647) + 1 = 1. Zero stays
// reserved for the real game.
int32_t LookaheadContext::NewRealityIndex() {
    ++_copies;
    constexpr int64_t kSpan = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>((_copies - 1) % kSpan + 1);
}

// Remembers one copy at a time: an answer for another index starts the count again. With a limit
// of 256, the 256th answer in a row for a copy still returns true and the 257th returns false.
bool LookaheadContext::AnswerPastBudget(int32_t realityIndex) {
    if (realityIndex != _pastBudgetCopy) {
        _pastBudgetCopy = realityIndex;
        _pastBudgetAnswers = 0;
    }
    return ++_pastBudgetAnswers <= Lookahead::kAnswersPastBudget;
}

int64_t LookaheadContext::Now() { return _settings.Clock->NowMs(); }

void LookaheadContext::Mark() { _mark = Now(); }

// A true result also starts the next slice, so the caller must really give the frame back. With a
// slice of 32 ms, 31 ms elapsed gives false and 32 gives true. For a copy the clock is not even
// read, which matters with a clock that advances on each reading.
bool LookaheadContext::ShouldYield(const GameState& planningState) {
    if (planningState.RealityIndex != 0) return false;
    const int64_t now = Now();
    if (now - _mark < _settings.TimeSliceMs) return false;
    _mark = now;
    return true;
}

// ---- choice ----------------------------------------------------------------------------------

const TestState& Lookahead::Best(const std::vector<TestState>& tests, AnvilRandom& tieBreak) {
    // The scan below takes index 0 as its first best, so an empty list has to be refused here. The
    // returned reference points into `tests`, which must outlive it.
    if (tests.empty()) throw std::invalid_argument("Best: no tests");
    // Holds the indices of all results equal to the best so far, in ascending order. Results 3, 5,
    // 5, 2 take it from {0} to {1} to {1, 2}, so its back is the last of the equal best.
    std::vector<std::size_t> ties{0};
    for (std::size_t i = 1; i < tests.size(); ++i) {
        const float best = tests[ties.front()].result;
        if (tests[i].result > best) {
            ties.assign(1, i);
        } else if (tests[i].result == best) {
            ties.push_back(i);
        }
    }
    const TestState& last = tests[ties.back()];
    // The generator is drawn from only when the last of several equal results is a Fertile Soil
    // purchase; every other outcome leaves its sequence untouched.
    if (!last.isFertileSoilPurchase || ties.size() == 1) return last;
    // Of equal outcomes another purchase is preferred to the market's cheapest card.
    return tests[ties[static_cast<std::size_t>(
        tieBreak.Range(0, static_cast<int32_t>(ties.size()) - 1))]];
}

// Works like the overload above but returns a position in `scores`, which the caller must map back
// to its own list.
std::size_t Lookahead::Best(const std::vector<float>& scores, AnvilRandom& tieBreak) {
    if (scores.empty()) throw std::invalid_argument("Best: no actions");
    std::vector<std::size_t> ties{0};
    for (std::size_t i = 1; i < scores.size(); ++i) {
        const float best = scores[ties.front()];
        if (scores[i] > best) {
            ties.assign(1, i);
        } else if (scores[i] == best) {
            ties.push_back(i);
        }
    }
    // A lone best score consumes no random number, so later tie-breaks do not shift.
    if (ties.size() == 1) return ties.front();
    return ties[static_cast<std::size_t>(tieBreak.Range(0, static_cast<int32_t>(ties.size()) - 1))];
}

// `gs` is the state being planned, not the copy that produced the path; the id test below relies
// on that. A null action never stops the queue.
bool Lookahead::ShouldStopEnqueuingAfter(const IGameAction* action, GameState& gs) {
    if (!action) return false;
    if (dynamic_cast<const HarvestPassAction*>(action)) return true;
    const auto* invoke = dynamic_cast<const InvokeAdvancementAction*>(action);
    if (!invoke) return false;
    // An Advancement that exists only in the simulation so far: the real game must catch up
    // before the path can go on.
    if (invoke->AdvancementID >= gs.GetAdvancementIndex().GetNextId()) return true;
    // Reached only for ids the planning state has already handed out, so the lookup must stay
    // behind the id test above.
    const Advancement& adv = gs.GetAdvancementIndex().Get(invoke->AdvancementID);
    return adv.IsLeader() && adv.Upgraded() && adv.Data().Name == "GinGan";
}

// ---- copies --------------------------------------------------------------------------------

std::shared_ptr<GameState> Lookahead::IsolatedCopy(const GameState& gameState,
                                                   LookaheadContext& ctx) {
    // The shared pointer takes ownership of the clone, which then lives as long as the play-out
    // that uses it.
    std::shared_ptr<GameState> copy(gameState.Clone());
    for (std::size_t i = 0; i < copy->Players.size(); ++i) {
        // Seats hold their generators by pointer, so each existing one is cloned and replaced; a
        // draw through a shared one would advance the real seat's sequence.
        const auto& real = gameState.Players[i].Rand;
        if (real) copy->Players[i].Rand = std::make_shared<AnvilRandom>(real->Clone());
    }
    // The nonzero index is what marks the state as a copy for the time slice, the pruning and the
    // copy budget.
    copy->RealityIndex = ctx.NewRealityIndex();
    return copy;
}

namespace {

bool Logging(const GameState& gs) {
    return gs.Config->ForceAIDebugLogs || gs.Config->LoggingEnabled();
}

std::string Texts(const std::vector<ActionPtr>& actions, const char* sep) {
    std::string s;
    for (const ActionPtr& a : actions) {
        if (!s.empty()) s += sep;
        s += a->ToString();
    }
    return s;
}

// Takes the first `pathEnd` entries of the play-out's log. A log of 7 entries with pathEnd 4 gives
// 4 actions; the default, the largest size_t, gives the whole log.
std::vector<ActionPtr> PathOf(const TestState& t) {
    std::vector<ActionPtr> path;
    for (const auto& e : t.testState->ActionLog->Entries()) {
        if (path.size() >= t.pathEnd) break;
        path.push_back(e->Action);
    }
    return path;
}

bool HoldsDecision(const std::vector<ActionPtr>& path) {
    return std::any_of(path.begin(), path.end(), Is<DecisionResultAction>);
}

// Picks the future type the candidate's copy is played with; the first matching test wins. A
// configured type of Present is replaced by Random at the end, so no candidate is simulated with
// Present.
eFutureType FutureOf(const IGameAction& a, const GameState& gs) {
    if (dynamic_cast<const PlantingPhaseAction*>(&a)) return eFutureType::Random;
    if (dynamic_cast<const PurchaseAdvancementAction*>(&a)) return eFutureType::Advancements;
    if (dynamic_cast<const PurchaseTarnCardAction*>(&a)) return eFutureType::TarnCards;
    if (const auto* t = dynamic_cast<const InvokeTarnCardAction*>(&a)) {
        const TarnCard& tarn = gs.GetTarnCardIndex().Get(t->TCardID);
        if (MiscExtensions::HasFlagged(tarn.Data().InvocationTags, eAbilityBenefits::Mana))
            return eFutureType::Advancements;
    }
    const eFutureType own = gs.Config->FutureType;
    return own != eFutureType::Present ? own : eFutureType::Random;
}

// Drops purchases of one kind past the five best and below half the best score; of purchases
// that all score 0 or less only the best one stays.
template <class Kind>
void PruneKind(std::vector<ActionPtr>& candidates, std::vector<float>& scores,
               AnvilRandom& tieBreak) {
    Lookahead::PrunePurchases(candidates, scores, tieBreak, Is<Kind>);
}

}  // namespace

// Needs `candidates` sorted by score, highest first, because the first one of the kind is taken as
// the best. Both vectors are rebuilt together so they stay parallel, and the order of what remains
// is kept.
void Lookahead::PrunePurchases(std::vector<ActionPtr>& candidates, std::vector<float>& scores,
                               AnvilRandom& tieBreak,
                               const std::function<bool(const ActionPtr&)>& ofKind) {
    // Positions in `candidates`, not the actions themselves; being ascending, they also run from
    // the best score to the worst.
    std::vector<std::size_t> kind;
    for (std::size_t i = 0; i < candidates.size(); ++i)
        if (ofKind(candidates[i])) kind.push_back(i);
    if (kind.empty()) return;
    std::vector<bool> drop(candidates.size(), false);
    // Written as "not greater than 0", so a score that is not a number would count as non-positive
    // too. This case is separate because half of a negative best is larger than the best: -4 would
    // give a minimum of -2 and drop every purchase.
    const bool allNonPositive = std::all_of(kind.begin(), kind.end(),
                                            [&](std::size_t i) { return !(scores[i] > 0.0f); });
    if (allNonPositive) {
        std::vector<float> ks;
        for (std::size_t i : kind) ks.push_back(scores[i]);
        // Best returns a position in `ks`, and `kind` turns it back into a candidate index. With
        // kind {1, 4, 6} and scores -1, -3, -5 it returns 0, so candidate 1 stays.
        const std::size_t keep = kind[Lookahead::Best(ks, tieBreak)];
        for (std::size_t i : kind) drop[i] = i != keep;
    } else {
        // Scores 10, 8, 5, 4.9 give a minimum of 5: the 5 stays because the test is strict, and
        // 4.9 goes. A sixth purchase is dropped whatever its score.
        const float minimum = scores[kind.front()] * 0.5f;
        for (std::size_t k = kind.size(); k-- > 0;) {
            const std::size_t i = kind[k];
            if (k >= 5 || scores[i] < minimum) drop[i] = true;
        }
    }
    std::vector<ActionPtr> keptActions;
    std::vector<float> keptScores;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        if (drop[i]) continue;
        keptActions.push_back(candidates[i]);
        keptScores.push_back(scores[i]);
    }
    candidates = std::move(keptActions);
    scores = std::move(keptScores);
}

namespace {

// The phase's pass: the move ends when the search has nothing it can play.
ActionPtr PassFor(int32_t playerIdx, const GameState& gs) {
    // Every phase other than Planting gets the harvest pass.
    if (gs.Turn.Phase == Turn::ePhase::Planting) return std::make_shared<PlantingPassAction>(playerIdx);
    return std::make_shared<HarvestPassAction>(playerIdx);
}

}  // namespace

// A coroutine that may be suspended: `spec` and `w` are taken by value and live in its frame,
// while the context, the state and `out` are references the caller must keep alive until it
// finishes.
Routine Lookahead::PlayOut(LookaheadContext& ctx, GameState& gameState, PlayOutSpec spec,
                           PriorityWeights w, TestState& out) {
    const int32_t playerIdx = spec.PlayerIdx;
    const Player& player = gameState.Players.at(static_cast<std::size_t>(playerIdx));
    const bool logging = Logging(gameState);
    const bool planting = gameState.Turn.Phase == Turn::ePhase::Planting;
    const Turn::ePhase stop = planting ? Turn::ePhase::Harvest : Turn::ePhase::Discard;
    std::shared_ptr<GameState> copy = IsolatedCopy(gameState, ctx);
    Player& seat = copy->Players.at(static_cast<std::size_t>(playerIdx));
    // Applied before the board is readied and any action runs, so the whole play-out and its score
    // reflect the modifier.
    if (spec.SeatModifier) seat.AddCardResourceModifier(CardRef::Null, *spec.SeatModifier);
    GameConfig& config = *copy->Config;
    // The planning seat plays the copy at its planning level (an Easy seat weighing a card's
    // choice plays it as Novice); the others are Easy stand-ins.
    const AIDifficulty planning = AIConfigurator::PlanningLevel(player.Config->Difficulty);
    // Every seat becomes an AI seat, including one a person plays in the real game, so the copy
    // can run without outside input.
    for (std::size_t s = 0; s < config.Players.size(); ++s) {
        config.Players[s]->Type = ePlayerType::AI;
        config.Players[s]->Difficulty =
            static_cast<int32_t>(s) == playerIdx ? planning : AIDifficulty::Easy;
    }
    config.ChangeSoakConfig(
        std::make_shared<SoakConfig>(false, gameState.Config->SavingEnabled(), false));
    config.GameType = eGameType::Local;
    if (spec.Future) config.FutureType = *spec.Future;
    // The copy starts with a fresh log holding at most the first action. PathOf can therefore read
    // the path from entry 0 without skipping the real game's history.
    auto log = std::make_shared<GameActionLog>();
    if (spec.First) log->Enqueue(spec.First);
    auto persistent = std::make_shared<PersistentGameState>(copy->Config, log);
    persistent->SaveVersion = ctx.SaveVersion;
    // Shares this context, so searches nested in the copy use the same copy counter, generator and
    // clock. It is declared before the controller that points to it and so is destroyed after it.
    ComputerOpponent searchOpponent(ctx.Settings(), &ctx);
    GameController controller(copy, persistent, nullptr, nullptr, nullptr);
    controller.SetComputerOpponent(&searchOpponent);
    controller.InitialSetupRun = true;
    RunRoutineImmediate(controller.ReadyGameBoard(NullUIDelegate::staticInstance(), {}));
    ctx.Mark();
    const std::string who = std::to_string(gameState.RealityIndex);
    if (logging)
        Log::Debug(who + ": Starting new GC with " + spec.Label + " at " +
                   std::to_string(copy->Turn.RoundNum) + ": " + copy->Turn.ToString());
    // `out` shares ownership of the persistent state, which keeps the log readable after the
    // controller is gone. The action index is only a placeholder that the caller fills in.
    out = TestState{0, persistent, 0.0f, false};
    bool stalled = false;
    // Runs the copy up to the given phase, at once or step by step. A StalledCopy thrown by the
    // planner of this copy ends the run here and the copy is still scored; other exceptions pass
    // on to the caller.
    const auto runTo = [&](Turn::ePhase phase) -> Routine {
        controller.StopAtPhase = phase;
        try {
            if (ctx.Settings().YieldFutures)
                co_await controller.RunGame();
            else
                RunRoutineImmediate(controller.RunGame());
        } catch (const StalledCopy&) {
            stalled = true;
            if (logging) Log::Debug(who + ": GC stalled, scored as it stands");
        }
    };
    co_await runTo(stop);
    if (planting) {
        // Recorded before the harvest run adds its own entries: if planting leaves 3 entries and
        // harvest brings the log to 6, the path to queue is still the first 3.
        out.pathEnd = persistent->ActionLog->Entries().size();
        // The seat's own harvest follows at once unless the game has ended on the way.
        if (!stalled && !controller.GameOver && copy->Turn.Phase == Turn::ePhase::Harvest &&
            copy->Turn.PlayerIdx == playerIdx)
            co_await runTo(Turn::ePhase::Discard);
    }
    // Tests the state being planned, not the copy, so only play-outs started directly from the
    // real game can give a frame back.
    if (ctx.ShouldYield(gameState)) {
        ctx.CountYield();
        co_await NextFrame{};
    }
    if (logging) Log::Debug(who + ": GC concluded {" + Texts(PathOf(out), "; ") + "}");
    // A game still running gets final points added for every player, as if it ended now. This must
    // come before the heuristic, which reads the whole copy; a finished game is left as it is.
    if (!controller.GameOver)
        for (Player& p : copy->Players) p.VPTokens += p.EvaluateFinalVP();
    out.result = Heuristics::Heuristic(seat, *copy, playerIdx, w);
    // Looked up in the copy's index. The flag matters only to Best, when several results are
    // equal.
    if (const auto* p = dynamic_cast<const PurchaseAdvancementAction*>(spec.First.get()))
        out.isFertileSoilPurchase =
            copy->GetAdvancementIndex().Get(p->AdvancementID).Data().Name == "Fertile Soil";
    controller.Free();
}

// Lists and prunes the moves, awaits one play-out per remaining candidate, then queues the winning
// path. The copies' controllers get an opponent that shares this context, so this routine can run
// again inside a copy; the budget tests below bound that nesting.
Routine Lookahead::DetermineAndEnqueueAIBestTurn(LookaheadContext& ctx, int32_t playerIdx,
                                                 Player& player,
                                                 std::vector<AdvancementRef> affordableAdvs,
                                                 GameState& gameState, EnqueueFunc EnqueueAction) {
    if (gameState.Preloading) co_return;
    const bool logging = Logging(gameState);
    const std::string who = std::to_string(gameState.RealityIndex);
    // A copy whose seat is asked again and again without its game moving on (an answer its
    // phase does not take, listed again) would hold the request for ever once the budget is
    // spent: it is given up and scored as it stands.
    if (gameState.RealityIndex >= 1 && ctx.Copies() >= kCopyBudget &&
        !ctx.AnswerPastBudget(gameState.RealityIndex))
        throw StalledCopy();
    std::vector<ActionPtr> candidates =
        Candidates::AssessActionsSmart(playerIdx, player, affordableAdvs, gameState);
    if (candidates.empty()) {
        // Nothing to play is a fault of the listing, not of the game: end the move.
        Log::Error(who + ": No actions");
        EnqueueAction(PassFor(playerIdx, gameState));
        co_return;
    }
    // A forced move is queued without a simulation and so uses none of the copy budget.
    if (candidates.size() == 1) {
        EnqueueAction(candidates.front());
        co_return;
    }
    // The null pointer argument only carries the type to count and is never dereferenced.
    const auto count = [&]<class T>(T*) {
        return std::count_if(candidates.begin(), candidates.end(), Is<T>);
    };
    // In the real game, up to five purchases of each kind are all simulated, in listing order.
    // That order matters because Best prefers the last of equal results. A copy always sorts and
    // prunes, to limit the nested searches.
    if (count(static_cast<PurchaseAdvancementAction*>(nullptr)) > 5 ||
        count(static_cast<PurchaseTarnCardAction*>(nullptr)) > 5 || gameState.RealityIndex >= 1) {
        std::vector<float> scores =
            Heuristics::EvaluateActions(candidates, playerIdx, player, gameState);
        // Must come before the pruning, which takes the first purchase of each kind as its best.
        Heuristics::SortByScore(candidates, scores);
        if (logging) {
            std::string line = who + ": ";
            for (std::size_t i = 0; i < candidates.size(); ++i)
                line += (i ? "\n" : "") + candidates[i]->ToString() + ": " + std::to_string(scores[i]);
            Log::Debug(line);
        }
        // The two kinds are pruned separately, each against its own best score, so up to five of
        // each can remain.
        PruneKind<PurchaseAdvancementAction>(candidates, scores, ctx.TieBreak());
        PruneKind<PurchaseTarnCardAction>(candidates, scores, ctx.TieBreak());
    }
    if (logging) Log::Debug(who + ": " + Texts(candidates, "\n"));
    if (candidates.empty()) {
        Log::Error(who + ": All actions evaluated < 0 and now they're gone");
        EnqueueAction(PassFor(playerIdx, gameState));
        co_return;
    }
    if (candidates.size() == 1) {
        EnqueueAction(candidates.front());
        co_return;
    }

    // In a planting phase a copy lists every invocation again after each one, so the copies of
    // one request grow with every ordering of the seat's Tarn cards and pushes: a seat holding
    // many of them would think for seconds, or far longer. Past the budget, a copy's seat ends
    // its phase instead of planning it; the search of a request that stays below the budget
    // is unchanged.
    if (gameState.RealityIndex >= 1 && ctx.Copies() >= kCopyBudget) {
        if (gameState.Turn.Phase == Turn::ePhase::Planting) {
            // A planting pass does not always end a copy's planting, and a seat that keeps
            // passing is asked again without end: play on as the quick opponent does, whose
            // moves always carry the game forward.
            AI::EnqueueRandomAction(playerIdx, player, affordableAdvs, gameState, EnqueueAction);
            co_return;
        }
        EnqueueAction(PassFor(playerIdx, gameState));
        co_return;
    }

    // Taken once from the planning state and used for every candidate, so the results can be
    // compared with each other.
    const PriorityWeights w = AIConfigurator::Weights(player.Config->Difficulty, gameState);
    std::vector<TestState> tests;
    tests.reserve(candidates.size());
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        PlayOutSpec spec;
        spec.PlayerIdx = playerIdx;
        spec.First = candidates[i];
        spec.Future = FutureOf(*candidates[i], gameState);
        spec.Label = candidates[i]->ToString();
        TestState test;
        co_await PlayOut(ctx, gameState, spec, w, test);
        // PlayOut overwrites the whole TestState, so the index has to be set after it returns.
        test.actionIdx = static_cast<int32_t>(i);
        tests.push_back(std::move(test));
    }

    const TestState& best = Best(tests, ctx.TieBreak());
    std::vector<ActionPtr> path = PathOf(best);
    if (logging) Log::Debug(who + ": Executing action path {" + Texts(path, "; ") + "}");

    // The index still fits because `candidates` is not changed after the play-outs.
    const ActionPtr& chosen = candidates[static_cast<std::size_t>(best.actionIdx)];
    // Only a real harvest move can be extended: a planting move, a pass or a path that contains
    // the answer to a decision is queued as it was simulated.
    if (Is<HarvestPhaseAction>(chosen) && !Is<HarvestPassAction>(chosen) && !HoldsDecision(path)) {
        // After a purchase of one kind, the best purchase of the other kind (or the pass) may
        // follow in the same request: the second path is appended after the first one's pass.
        const bool chosenIsTarn = Is<PurchaseTarnCardAction>(chosen);
        std::vector<TestState> rest;
        for (const TestState& t : tests) {
            const ActionPtr& a = candidates[static_cast<std::size_t>(t.actionIdx)];
            if (!Is<HarvestPhaseAction>(a)) continue;
            // After a Tarn card purchase the other Tarn purchases are left out; otherwise the
            // Advancement purchases are. The pass belongs to neither kind and stays eligible.
            const bool sameKind = chosenIsTarn ? Is<PurchaseTarnCardAction>(a)
                                               : Is<PurchaseAdvancementAction>(a);
            if (sameKind) continue;
            rest.push_back(t);
        }
        if (!rest.empty()) {
            // This path was simulated from the same starting state as the first, not from the
            // state the first purchase leaves behind.
            const std::vector<ActionPtr> second = PathOf(Best(rest, ctx.TieBreak()));
            // Since each path was simulated alone, two that both evoke an amulet may count on the
            // same one, so they are not joined.
            const bool bothEvoke = std::any_of(path.begin(), path.end(), Is<EvokeAmuletAction>) &&
                                   std::any_of(second.begin(), second.end(), Is<EvokeAmuletAction>);
            const auto lastPass = std::find_if(path.rbegin(), path.rend(),
                                               [](const ActionPtr& a) { return IsPassAction(a.get()); });
            if (!HoldsDecision(second) && !bothEvoke && lastPass != path.rend()) {
                // The base of the next reverse iterator is the forward position of the pass
                // itself, so the pass and all that follows go. {A, B, pass} joined with {C, pass}
                // becomes {A, B, C, pass}.
                path.erase(std::next(lastPass).base(), path.end());
                path.insert(path.end(), second.begin(), second.end());
                if (logging) Log::Debug(who + ": Extended action path {" + Texts(path, "; ") + "}");
            }
        }
    }

    std::size_t at = 0;
    // A path that opens with the harvest pass queues it here, because the loop below stops in
    // front of any harvest pass. For {A, B, C, pass} the loop queues A, B and C and leaves the
    // pass to a later request.
    if (!path.empty() && Is<HarvestPassAction>(path.front())) EnqueueAction(path[at++]);
    while (at < path.size() && !Is<HarvestPassAction>(path[at])) {
        const ActionPtr& action = path[at++];
        EnqueueAction(action);
        // Tested after queueing, so the stop action itself is still played and only what follows
        // it is left out.
        if (ShouldStopEnqueuingAfter(action.get(), gameState)) break;
    }
}

}  // namespace kt
