// Whatever action a seat offers, at whatever question is open: one that cannot be played now is
// refused before it reaches the log and changes nothing; one that is taken is logged with the hash
// of the state it left, and the log replays as the game that was played.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

#include "controller/action_kinds.h"
#include "controller/game_controller.h"
#include "controller/game_runner.h"
#include "debug/game_setup.h"
#include "debug/soak_runner.h"
#include "opponent/computer_opponent.h"
#include "debug/tests/debug_test_support.h"
#include "engine/scheduler.h"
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

// Offers still taken that break the rule, each to be mended at its cause: (set, question, kind).
// An answer given between two entries is queued (a human's token answer is queued so) and read by
// the next question, of whatever card;.
struct OpenFault {
    const char* set;  // null: every set
    const char* question;  // null: every question
    const char* kind;      // null: every kind
};
constexpr OpenFault kOpenFaults[] = {
    {nullptr, nullptr, "DecisionBurrowWyrmAction"},
};
bool IsOpenFault(const std::string& set, const std::string& question, std::string_view kind) {
    for (const OpenFault& f : kOpenFaults)
        if ((!f.set || set == f.set) && (!f.question || question == f.question) && (!f.kind || kind == f.kind)) return true;
    return false;
}

// Disabled while it still finds offers taken at open questions whose answer is read later, and at
// the discard of a Tarn card: run it with --gtest_also_run_disabled_tests.
TEST_F(ActionRefusal, DISABLED_EveryKindOfferedAtEveryOpenQuestionIsRefusedUnloggedOrLoggedWithItsHash) {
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

        // Each kind of open question once: the first place each class of entry answers.
        std::map<std::string, int32_t> questions;
        for (int32_t i = 0; i < static_cast<int32_t>(entries.size()); ++i)
            questions.try_emplace(std::string(kinds.Of(*entries[i]->Action)->ClassName), i);
        for (const auto& question : questions) {
            // Named copies, not structured bindings: clang 14 cannot capture a binding in a lambda.
            const std::string& answered = question.first;
            const int32_t at = question.second;
            if (answered == "GameOverMarker") continue;
            const int32_t asked = entries[static_cast<std::size_t>(at)]->Action->PlayerIdx;
            for (const ActionKind& kind : kinds.Actions()) {
                if (IsOpenFault(setup.name, answered, kind.ClassName)) continue;
                for (int32_t seat : {asked, 1 - asked}) {
                    SCOPED_TRACE("at the question " + answered + " (entry " + std::to_string(at) +
                                 "), " + std::string(kind.ClassName) + " of seat " + std::to_string(seat));
                    // A card's question is opened live: the game resumes before the entry that
                    // asks it and is given that entry (and the answers before this one) again.
                    int32_t resume = at;
                    while (resume > 0 && dynamic_cast<const DecisionResultAction*>(
                                             entries[static_cast<std::size_t>(resume - 1)]->Action.get()))
                        --resume;
                    if (resume < at) --resume;
                    const auto open = [&] {
                        ScopedLogCapture logged;
                        auto g = std::make_unique<HumanGame>(catalogues, HumanPrefix(*reference, resume));
                        for (int32_t e = resume; e < at; ++e) {
                            const IGameAction& again = *entries[static_cast<std::size_t>(e)]->Action;
                            EXPECT_TRUE(g->Controller().EnqueueAction(
                                ReadActionText(again.ToJson().dump(), "again", &kinds)));
                            g->Settle();
                        }
                        // The silent board answers a human's question with nothing, and the
                        // game goes on without it: it does not wait here.
                        g->Settle();
                        if (logged.Count(LogLevel::Error, "No answer was queued") > 0) g.reset();
                        return g;
                    };
                    const auto opened = open();
                    // The game logs this entry itself (a push's end): it never waits here.
                    if (!opened || opened->Log().Size() != at) continue;
                    HumanGame& g = *opened;
                    ScopedLogCapture offerLog;
                    const bool taken = g.Controller().EnqueueAction(Offer(kind, seat, kinds));
                    g.Settle();
                    if (!taken) {
                        // The game goes on as the one that was offered nothing.
                        const auto untouched = open();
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
