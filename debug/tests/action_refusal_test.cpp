// Whatever action a seat offers, at whatever question is open: one that cannot be played now is
// refused before it reaches the log and changes nothing; one that is taken is logged with the hash
// of the state it left, and the log replays as the game that was played.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "controller/action_kinds.h"
#include "controller/game_controller.h"
#include "controller/game_runner.h"
#include "setup/game_setup.h"
#include "debug/soak_runner.h"
#include "debug/tests/debug_test_support.h"
#include "engine/scheduler.h"
#include "opponent/computer_opponent.h"
#include "rules/game_state.h"

namespace kt::test {
namespace {

// A game of human seats (they wait for what is offered) built from a stored log.
struct HumanGame {
    RoutineScheduler Scheduler;
    std::unique_ptr<GameControllerRunner> Runner;

    HumanGame(const CardCatalogues& catalogues, std::shared_ptr<PersistentGameState> state) {
        GameControllerRunner::Services s;
        s.Scheduler = &Scheduler;
        s.LoadCatalogue = catalogues.Loader();
        s.Sets = catalogues.Modules();
        Runner = std::make_unique<GameControllerRunner>(catalogues.Base(), s);
        Scheduler.Start(Runner->Run(std::move(state), TutorialType::NONE, {}, nullptr));
        Settle();
    }
    GameController& Controller() { return *Runner->Controller(); }
    GameActionLog& Log() { return *Runner->PersistentState()->ActionLog; }
    uint32_t Hash() { return Runner->State()->GetHash(); }
    // Frames until everything queued has been played and the game waits for a seat.
    void Settle() {
        for (int i = 0; i < 200; ++i) Scheduler.Tick();
    }
};

// The game with its seats made human and its log cut to the first `entries` entries.
std::shared_ptr<PersistentGameState> HumanPrefix(const PersistentGameState& played, int32_t entries) {
    auto state = GameControllerRunner::KeptPart(played, entries);
    auto config = std::make_shared<GameConfig>(*state->Config);
    PlayerConfigs humans;
    for (const auto& p : config->Players) {
        auto h = std::make_shared<GamePlayerConfig>(*p);
        h->Type = ePlayerType::Human;
        humans.push_back(h);
    }
    config->Players = humans;
    state->Config = config;
    return state;
}

// An action of the kind, as a reader would build it from a record naming only the seat.
ActionPtr Offer(const ActionKind& kind, int32_t seat, const ActionKindList& kinds) {
    Json j = Json::object();
    j["$type"] = std::string(json_tags::kNamespace) + std::string(kind.ClassName) + ", " +
                 std::string(json_tags::kModule);
    j["PlayerIdx"] = seat;
    // An undo holds the purchase it undoes.
    if (kind.ClassName == UndoPurchaseAction::kClassName)
        j["Action"] = PurchaseAdvancementAction(seat, 0, 0, 0).ToJson();
    return ReadActionText(j.dump(), "offer", &kinds);
}

class ActionRefusal : public DataFolderTest {};

TEST_F(ActionRefusal, EveryKindOfferedAtEveryOpenQuestionIsRefusedUnloggedOrLoggedWithItsHash) {
    QuietConsole quiet;
    CardCatalogues catalogues(Bundles());
    const ActionKindList& kinds = catalogues.Kinds();
    struct Setup {
        const char* name;
        Expansions sets;
        int32_t seed;
    };
    const Setup setups[] = {
        {"base", Expansions::None, 4101},
        {"starwick", Expansions::Starwick, 4102},
        {"briarmoor", Expansions::Briarmoor, 4103},
        {"skyloom", Expansions::Skyloom, 4104},
        {"all sets", Expansions::Starwick | Expansions::Briarmoor | Expansions::Skyloom, 4105},
    };
    for (const Setup& setup : setups) {
        SCOPED_TRACE(setup.name);
        DrawnGame drawn;
        drawn.Seats = 2;
        drawn.Seed = setup.seed;
        drawn.Sets = setup.sets;
        drawn.Leaders = drawn.Amulets = setup.sets != Expansions::None;
        GameControllerRunner::Services s;
        s.ComputerOpponent = &ComputerOpponent::Instance();
        s.LoadCatalogue = catalogues.Loader();
        s.Sets = catalogues.Modules();
        GameControllerRunner computer(catalogues.Base(), s);
        RunRoutineImmediate(computer.RunController(
            MakeGameConfig(drawn, 0, std::make_shared<SoakConfig>(false, false, false)),
            TutorialType::NONE, {}, nullptr));
        RunRoutineImmediate(computer.GameRoutine());
        ASSERT_TRUE(computer.GameOver());
        const auto reference = GameControllerRunner::KeptPart(
            *computer.PersistentState(), computer.PersistentState()->ActionLog->Size());
        const auto& entries = reference->ActionLog->Entries();

        // Each class of entry, at the places it stands in the log.
        std::map<std::string, std::vector<int32_t>> questions;
        for (int32_t i = 0; i < static_cast<int32_t>(entries.size()); ++i)
            questions[std::string(kinds.Of(*entries[i]->Action)->ClassName)].push_back(i);
        for (const auto& question : questions) {
            // Named copies, not structured bindings: clang 14 cannot capture a binding in a lambda.
            const std::string& answered = question.first;
            if (answered == "GameOverMarker") continue;
            // A card's question is opened live: the game resumes before the entry that asks it
            // and is given that entry (and the answers before this one) again.
            const auto resumeAt = [&](int32_t at) {
                int32_t resume = at;
                while (resume > 0 &&
                       dynamic_cast<const DecisionResultAction*>(
                           entries[static_cast<std::size_t>(resume - 1)]->Action.get()))
                    --resume;
                return resume < at ? resume - 1 : resume;
            };
            // The game waiting where the entry at `at` stands; null where it does not wait there:
            // the silent board answers a human's question with nothing and the game goes on, the
            // game logs the entry itself (a push's end), or the game with human seats is another
            // game by then (a human's declined answer gives the use back, a computer's does not).
            const auto open = [&](int32_t at) -> std::unique_ptr<HumanGame> {
                const int32_t resume = resumeAt(at);
                ScopedLogCapture logged;
                auto g = std::make_unique<HumanGame>(catalogues, HumanPrefix(*reference, resume));
                if (g->Log().Size() != resume) return nullptr;
                for (int32_t e = resume; e < at; ++e) {
                    const IGameAction& again = *entries[static_cast<std::size_t>(e)]->Action;
                    if (!g->Controller().EnqueueAction(
                            ReadActionText(again.ToJson().dump(), "again", &kinds)))
                        return nullptr;
                    g->Settle();
                }
                g->Settle();
                if (logged.Count(LogLevel::Error, "No answer was queued") > 0 ||
                    g->Log().Size() != at)
                    return nullptr;
                return g;
            };
            // The first place the game waits for this class of entry, among its first few.
            int32_t at = -1;
            for (std::size_t k = 0; k < std::min<std::size_t>(question.second.size(), 8) && at < 0;
                 ++k)
                if (open(question.second[k])) at = question.second[k];
            if (at < 0) continue;
            const int32_t asked = entries[static_cast<std::size_t>(at)]->Action->PlayerIdx;
            for (const ActionKind& kind : kinds.Actions()) {
                for (int32_t seat : {asked, 1 - asked}) {
                    SCOPED_TRACE("at the question " + answered + " (entry " + std::to_string(at) +
                                 "), " + std::string(kind.ClassName) + " of seat " + std::to_string(seat));
                    const auto opened = open(at);
                    ASSERT_TRUE(opened) << "the game no longer waits where it waited before";
                    HumanGame& g = *opened;
                    ScopedLogCapture offerLog;
                    const bool taken = g.Controller().EnqueueAction(Offer(kind, seat, kinds));
                    g.Settle();
                    if (!taken) {
                        // The game goes on as the one that was offered nothing.
                        const auto untouched = open(at);
                        ASSERT_TRUE(untouched);
                        untouched->Settle();
                        EXPECT_EQ(g.Log().ToJson(), untouched->Log().ToJson()) << "refused but logged";
                        EXPECT_EQ(g.Hash(), untouched->Hash()) << "refused but played";
                        continue;
                    }
                    const int32_t unmatched = ReplayStoredGame(catalogues, *g.Runner->PersistentState());
                    if (offerLog.Count(LogLevel::Error, "No answer was queued") > 0) continue;
                    // A marker or an invocation carries no hash: what it changed shows in the
                    // hash of the entry after it.
                    const auto& logged = g.Log().Entries();
                    for (int32_t e = at; e < g.Log().Size(); ++e) {
                        const auto& entry = *logged[static_cast<std::size_t>(e)];
                        if (!IsUnhashable(entry.Action.get())) {
                            EXPECT_NE(entry.ResultingHash, 0u) << "entry " << e << " was logged without its hash";
                        }
                    }
                    EXPECT_EQ(unmatched, 0)
                        << "the log does not replay as it was played";
                }
            }
        }
    }
}

}  // namespace
}  // namespace kt::test
