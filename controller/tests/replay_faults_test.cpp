// Loading damaged or hand-edited saves: the replay stops where it no longer plays the stored
// game, says where, and keeps the part that matched; and the pass rules that live play and
// replay share.

#include <gtest/gtest.h>

#include <functional>

#include "controller/tests/controller_test_support.h"
#include "engine/log.h"
#include "rules/events/game_events.h"
#include "rules/player.h"

namespace kt::test {
namespace {

using Values = Json;  // the log's entries, as saved

Values& EntriesOf(Json& save) { return save["ActionLog"]["_actions"]["$values"]; }

std::shared_ptr<PersistentGameState> FromJson(Json save) {
    save["ActionLog"]["Size"] = EntriesOf(save).size();
    return SaveGameUtils::PostProcess(PersistentGameState::FromJsonText(save.dump(), "edited"));
}

bool ChangesState(const Values& v, std::size_t i) {
    return i > 0 && v[i]["ResultingHash"] != 0 && v[i - 1]["ResultingHash"] != 0 &&
           v[i]["ResultingHash"] != v[i - 1]["ResultingHash"];
}

// The first entry from `from` on whose action has the class and that changed the state.
std::size_t FindEntry(const Values& v, std::size_t from, const std::string& type) {
    for (std::size_t i = from; i < v.size(); ++i)
        if (v[i]["Action"]["$type"].get<std::string>().find(type) != std::string::npos &&
            ChangesState(v, i))
            return i;
    ADD_FAILURE() << "the game holds no " << type;
    return from;
}

TEST(DamagedSave, LoadStopsAtTheFirstDivergenceAndKeepsTheMatchingPart) {
    RandomMoveStandIn ai(5);
    Game g = PlayWholeGame(3, 77, ai);
    const Json saved = g.Persistent->ToJson();
    const std::size_t size = EntriesOf(const_cast<Json&>(saved)).size();
    const std::size_t mid = size / 2;
    struct Case {
        const char* name;
        std::function<void(Json&)> damage;
        bool diverges;     // false: the damage may leave the same game (a refused repeat)
        int32_t at = -1;   // the entry it must diverge at, when known
    };
    const Values& v = const_cast<Json&>(saved)["ActionLog"]["_actions"]["$values"];
    const std::size_t purchase = FindEntry(v, mid, "PurchaseAdvancementAction");
    const std::size_t decision = FindEntry(v, 1, "Decision");
    const Case cases[] = {
        {"dropped entry", [&](Json& j) { EntriesOf(j).erase(purchase); }, true},
        {"duplicated entry",
         [&](Json& j) { EntriesOf(j).insert(EntriesOf(j).begin() + purchase, v[purchase]); }, false},
        {"reversed log",
         [&](Json& j) {
             Values r = Values::array();
             for (std::size_t i = size; i-- > 0;) r.push_back(v[i]);
             EntriesOf(j) = r;
         },
         true, 0},
        {"changed seed", [](Json& j) { j["Config"]["Seed"] = j["Config"]["Seed"].get<int>() + 1; }, true},
        {"card id out of range",
         [&](Json& j) { EntriesOf(j)[purchase]["Action"]["AdvancementID"] = 99999; }, true,
         static_cast<int32_t>(purchase)},
        {"changed stored hash",
         [&](Json& j) {
             EntriesOf(j)[purchase]["ResultingHash"] = v[purchase]["ResultingHash"].get<uint32_t>() ^ 0x5A5Au;
         },
         true, static_cast<int32_t>(purchase)},
        {"missing answer", [&](Json& j) { EntriesOf(j).erase(decision); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Json damaged = saved;
        c.damage(damaged);
        // Sealed again as a save of its own: its size and settings are what it holds, so it is
        // its replay that must find the damage.
        damaged["ActionLog"]["Size"] = EntriesOf(damaged).size();
        PersistentGameState::Seal(damaged);
        const std::shared_ptr<PersistentGameState> loaded = FromJson(damaged);
        const int32_t loadedSize = loaded->ActionLog->Size();
        GameControllerRunner::Services services;
        services.ComputerOpponent = &ai;
        GameControllerRunner runner(BaseRepo(), services);
        runner.ReloadGame(loaded);

        // What was read stays whole; the running game is the part that matched.
        EXPECT_EQ(loaded->ActionLog->Size(), loadedSize);
        const auto& d = runner.Divergence();
        ASSERT_EQ(d.has_value(), c.diverges || d.has_value());
        const GameActionLog& log = *runner.PersistentState()->ActionLog;
        if (d) {
            if (c.at >= 0) {
                EXPECT_EQ(d->EntryIndex, c.at) << d->Text();
            }
            EXPECT_LE(d->KeptEntries, d->EntryIndex);
            EXPECT_NE(d->Text().find("diverged at entry " + std::to_string(d->EntryIndex)),
                      std::string::npos);
            ASSERT_EQ(log.Size(), d->KeptEntries);
            EXPECT_EQ(log.Position(), d->KeptEntries);
            for (int32_t i = 0; i < log.Size(); ++i) {
                const uint32_t stored = loaded->ActionLog->Entries()[static_cast<std::size_t>(i)]->ResultingHash;
                if (stored != 0) {
                    EXPECT_EQ(log.Entries()[static_cast<std::size_t>(i)]->ResultingHash, stored) << i;
                }
            }
        } else {
            EXPECT_EQ(runner.DesyncCount(), 0);
        }
        // Whatever was kept plays on to an end.
        RunRoutineImmediate(runner.GameRoutine());
        EXPECT_TRUE(runner.GameOver());
    }
}

// A listener of the game (the achievement listener's kind) that counts what it sees: it joins
// the bus and the controller's handler chain, as the real one does.
struct CountingListener final : IGameActionHandler, IGameEventHandler {
    CountingListener(GameState& s, GameController& c) : state(&s), controller(&c) {
        GameEventController::AddHandler(this);
        c.AddActionHandler(this);
    }
    bool CanQueueAction(const IGameAction&) override { return true; }
    bool ProcessAction(IGameAction&, GameActionProcessor&) override {
        ++actions;
        return false;
    }
    Routine ProcessGameEvent(GameEventPtr) override {
        ++events;
        co_return;
    }
    GameState* state;
    GameController* controller;
    int32_t actions = 0, events = 0;
};

// A diverged load is rebuilt from the part that matched: only the kept controller has the
// listener, and the bus holds it once (a listener of the dropped controller would see the game
// twice, through a controller that is gone).
TEST(DamagedSave, TheListenerJoinsOnlyTheControllerKeptAfterADivergence) {
    RandomMoveStandIn ai(5);
    Game g = PlayWholeGame(2, 41, ai);
    Json damaged = g.Persistent->ToJson();
    Values& v = EntriesOf(damaged);
    const std::size_t purchase = FindEntry(v, v.size() / 2, "PurchaseAdvancementAction");
    v[purchase]["ResultingHash"] = v[purchase]["ResultingHash"].get<uint32_t>() ^ 0x5A5Au;
    PersistentGameState::Seal(damaged);  // it is the replay that must find the change

    std::vector<std::unique_ptr<CountingListener>> listeners;
    GameControllerRunner::Services services;
    services.ComputerOpponent = &ai;
    services.CreateListener = [&](GameState& s, GameController& c) {
        listeners.push_back(std::make_unique<CountingListener>(s, c));
    };
    GameControllerRunner runner(BaseRepo(), services);
    runner.ReloadGame(FromJson(damaged));
    ASSERT_TRUE(runner.Divergence().has_value());
    ASSERT_EQ(listeners.size(), 1u);
    EXPECT_EQ(listeners[0]->controller, runner.Controller());
    EXPECT_EQ(listeners[0]->state, runner.State().get());
    EXPECT_EQ(runner.Context().Events.HandlerCount(), 1u);

    RunRoutineImmediate(runner.GameRoutine());
    EXPECT_TRUE(runner.GameOver());
    EXPECT_GT(listeners[0]->actions, 0);
    EXPECT_GT(listeners[0]->events, 0);
}

// A save of a debug session that loaded a save and played on, written before a pass out of turn
// became a no-op: its replay once asked the computer for a discard answer without end.
TEST(DamagedSave, ASaveWhoseReplayAskedForAnswersWithoutEndStopsAtItsDivergence) {
    const auto file = SourceDir() / "controller/fuzz/replay_seeds/reloaded_debug_session.kt";
    RandomMoveStandIn ai(3);
    GameControllerRunner::Services services;
    services.ComputerOpponent = &ai;
    GameControllerRunner runner(BaseRepo(), services);
    runner.ReloadGame(SaveGameUtils::ReadSaveFile(file));
    ASSERT_TRUE(runner.Divergence().has_value());
    // The save was written with an older base catalogue as well, so its stored hashes part at
    // once; what matters is that the load ends and says where. (The table above holds a save
    // whose answer is missing, the case that once asked without end.)
    EXPECT_LE(runner.Divergence()->EntryIndex, 35) << runner.Divergence()->Text();
    EXPECT_EQ(runner.PersistentState()->ActionLog->Size(), runner.Divergence()->KeptEntries);
}

// A pass ends a phase only when it is that phase's pass by the turn seat; any other pass is a
// no-op, so that a game resumed from its log is in the phase the live game was in.
TEST(PassRules, OnlyTheTurnSeatsOwnPassEndsItsPhase) {
    struct Case {
        const char* name;
        std::vector<std::pair<char, int32_t>> passes;  // 'P' planting or 'H' harvest, seat
        Turn::ePhase phase;
    };
    const Case cases[] = {
        {"no pass", {}, Turn::ePhase::Planting},
        {"harvest pass in planting", {{'H', 0}}, Turn::ePhase::Planting},
        {"another seat's planting pass", {{'P', 1}}, Turn::ePhase::Planting},
        {"own planting pass", {{'P', 0}}, Turn::ePhase::Harvest},
        {"planting pass in harvest", {{'P', 0}, {'P', 0}}, Turn::ePhase::Harvest},
        {"another seat's harvest pass", {{'P', 0}, {'H', 1}}, Turn::ePhase::Harvest},
        {"another seat's passes, then its own", {{'P', 2}, {'P', 0}, {'H', 2}}, Turn::ePhase::Harvest},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto config = AIConfig(3, 31, false, {ePlayerType::Human, ePlayerType::Human, ePlayerType::Human});
        auto log = std::make_shared<GameActionLog>();
        for (const auto& [kind, seat] : c.passes) {
            if (kind == 'P')
                log->Enqueue(std::make_shared<PlantingPassAction>(seat));
            else
                log->Enqueue(std::make_shared<HarvestPassAction>(seat));
        }
        Game g = NewGame(std::make_shared<PersistentGameState>(config, log), nullptr);
        Preload(*g.Controller);
        EXPECT_EQ(g.State->Turn.PlayerIdx, 0);
        EXPECT_EQ(g.State->Turn.Phase, c.phase);
        EXPECT_TRUE(g.Controller->Desyncs().empty());
    }
}

// A computer seat whose answers the phase cannot use: a harvest pass in its planting phase, or
// nothing queued at all. Either way the loop would ask it again for ever.
class IdleSeat final : public IComputerOpponent {
public:
    explicit IdleSeat(bool passWrongPhase) : _pass(passWrongPhase) {}
    int Asked = 0;
    Routine EnqueueAIMove(int32_t seat, GameState&, GameController& c, IUIDelegate&) override {
        ++Asked;
        if (Asked > 1000) throw std::logic_error("asked without end");
        if (_pass) c.EnqueueAction(std::make_shared<HarvestPassAction>(seat));
        co_return;
    }
    Routine ChooseLeader(const std::vector<LeaderRef>&, int32_t, GameState&, GameController&) override { co_return; }
    Routine ChooseAmulet(const std::vector<AmuletRef>&, int32_t, GameState&, GameController&) override { co_return; }
    Routine MakeMultiRetainDecision(int32_t, GameState&, GameController&) override { co_return; }
    Routine MakeDiscardCardDecision(int32_t, Player&, IPhysicalCard&, GameState&, GameController&) override { co_return; }
    Routine MakeDiscardCardsDecision(const std::vector<CardRef>&, Player&, IPhysicalCard&, GameState&,
                                     GameController&, bool) override { co_return; }
    Routine MakeResourceModCardsDecision(const std::vector<CardRef>&, Player&, Currency, IPhysicalCard&,
                                         GameState&, GameController&) override { co_return; }
    Routine MakeSunstoneAerieDecision(Player&, IPhysicalCard&, GameState&, GameController&) override { co_return; }
    Routine MakeVariablyResourceModCardsDecision(const std::vector<CardRef>&, Player&,
                                                 const std::function<Currency(CardRef)>&, IPhysicalCard&,
                                                 GameState&, GameController&) override { co_return; }
    Routine MakeFlipManaTokenDecision(Player&, IPhysicalCard&, GameState&, GameController&) override { co_return; }

private:
    bool _pass;
};

// Such a seat has its phase ended for it after a bounded number of idle moves, with its own pass
// in the log (so the replay plays the same), and the stall is a logged error, as is each pass
// the phase ignored.
TEST(PassRules, AComputerSeatWhoseMovesChangeNothingHasItsPhaseEndedAndLogged) {
    for (bool passWrongPhase : {true, false}) {
        SCOPED_TRACE(passWrongPhase ? "harvest passes in the planting phase" : "no move at all");
        IdleSeat ai(passWrongPhase);
        Game g = NewGame(AIConfig(2, 31), &ai);
        Preload(*g.Controller);
        ScopedLogCapture logged;
        RunRoutineImmediate(g.Controller->RunPlantingPhase(0, g.Controller->ActionLog()));
        EXPECT_GE(ai.Asked, 32);
        EXPECT_LE(ai.Asked, 128);
        const auto& entries = g.Persistent->ActionLog->Entries();
        ASSERT_FALSE(entries.empty());
        const auto* last = dynamic_cast<const PlantingPassAction*>(entries.back()->Action.get());
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(last->PlayerIdx, 0);
        EXPECT_EQ(entries.size(), passWrongPhase ? static_cast<std::size_t>(ai.Asked) + 1 : 1u);
        EXPECT_EQ(logged.Count(LogLevel::Error, "changed nothing"), 1);
        EXPECT_EQ(logged.Count(LogLevel::Error, "ends nothing"), passWrongPhase ? ai.Asked : 0);

        // The saved log replays into the harvest without asking the seat.
        auto saved = SaveGameUtils::PostProcess(
            PersistentGameState::FromJsonText(g.Persistent->ToJsonText(), "test"));
        IdleSeat again(passWrongPhase);
        Game replay = NewGame(saved, &again);
        Preload(*replay.Controller);
        EXPECT_EQ(again.Asked, 0);
        EXPECT_TRUE(replay.Controller->Desyncs().empty());
        EXPECT_EQ(replay.State->Turn.Phase, Turn::ePhase::Harvest);
        EXPECT_EQ(replay.State->Turn.PlayerIdx, 0);
    }
}

}  // namespace
}  // namespace kt::test
