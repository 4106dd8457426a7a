// Whole games of computer seats played headless, their replays, resumed cached games, and two
// peers in one room.

#include <gtest/gtest.h>

#include <filesystem>

#include "controller/player_prefs_save_adapter.h"
#include "controller/testing/in_memory_room.h"
#include "controller/tests/controller_test_support.h"
#include "engine/scheduler.h"
#include "foundation/player_prefs.h"
#include "rules/player.h"
#include "rules/scoring.h"

namespace kt::test {
namespace {

std::shared_ptr<PersistentGameState> RoundTrip(const PersistentGameState& s) {
    return SaveGameUtils::PostProcess(PersistentGameState::FromJsonText(s.ToJsonText(), "test"));
}

class SeatCount : public ::testing::TestWithParam<int> {};

TEST_P(SeatCount, PlaysToTheEndAndReplaysEveryHash) {
    const int seats = GetParam();
    RandomMoveStandIn ai(11u + static_cast<uint64_t>(seats));
    Game g = PlayWholeGame(seats, 4242 + seats, ai);
    const GameActionLog& log = *g.Persistent->ActionLog;
    ASSERT_TRUE(g.Controller->GameOver);
    ASSERT_GT(log.Size(), 20);
    EXPECT_NE(dynamic_cast<GameOverMarker*>(log.Entries().back()->Action.get()), nullptr);
    EXPECT_TRUE(log.IsEmpty() || dynamic_cast<GameOverMarker*>(log.Peek().get()));
    int32_t tokens = 0;
    for (const Player& p : g.State->Players) tokens += p.VPTokens;
    EXPECT_GE(tokens, g.Persistent->Config->VPTokenCount);

    // The results read the final state after the game: it is still alive.
    GameState* final = g.Controller->GetFinalState();
    ASSERT_NE(final, nullptr);
    EXPECT_FALSE(final->IsFreed());
    EXPECT_EQ(Scoring::CalcResults(*final).size(), static_cast<std::size_t>(seats));

    // Every entry but the unplayed game-over marker carries a hash; a replay of the saved text
    // reproduces each of them and finds no desync.
    const std::vector<uint32_t> stored = Hashes(log);
    Game replay = NewGame(RoundTrip(*g.Persistent), &ai);
    Preload(*replay.Controller);
    EXPECT_TRUE(replay.Controller->Desyncs().empty());
    EXPECT_EQ(Hashes(*replay.Persistent->ActionLog), stored);
    EXPECT_EQ(replay.Persistent->ActionLog->Position(), log.Size() - 1);

    // The replayed game goes straight to the end, with the same scores.
    RunRoutineImmediate(replay.Controller->RunGame());
    EXPECT_TRUE(replay.Controller->GameOver);
    EXPECT_EQ(replay.Persistent->ActionLog->Size(), log.Size());
    for (int i = 0; i < seats; ++i)
        EXPECT_EQ(replay.State->Players[i].BlueVPTokens(), g.State->Players[i].BlueVPTokens());
    EXPECT_EQ(replay.State->GetHash(), g.State->GetHash());
}

INSTANTIATE_TEST_SUITE_P(Seats, SeatCount, ::testing::Values(2, 3, 4));

TEST(GameReplay, AChangedStoredHashIsReportedAsADesync) {
    RandomMoveStandIn ai(5);
    Game g = PlayWholeGame(3, 77, ai);
    auto saved = RoundTrip(*g.Persistent);
    const int32_t tampered = saved->ActionLog->Size() / 2;
    auto& entry = saved->ActionLog->Entries()[static_cast<std::size_t>(tampered)];
    ASSERT_NE(entry->ResultingHash, 0u);
    entry->ResultingHash ^= 0x5A5A5A5Au;

    GameControllerRunner::Services services;
    services.ComputerOpponent = &ai;
    GameControllerRunner runner(BaseRepo(), services);
    int reported = 0;
    runner.OnDesync = [&](const HashMismatch&) { ++reported; };
    runner.ReloadGame(saved);
    ASSERT_EQ(runner.DesyncCount(), 1);
    EXPECT_EQ(reported, 1);
    EXPECT_EQ(runner.Desyncs()[0].EntryIndex, tampered);
    // The stored value is kept, not overwritten by the replay.
    EXPECT_EQ(saved->ActionLog->Entries()[static_cast<std::size_t>(tampered)]->ResultingHash,
              entry->ResultingHash);
}

// The stored preferences, keeping every cached game written.
class RecordingPrefs final : public ISaveGamePrefs {
public:
    RecordingPrefs() : _prefs(nullptr), _inner(&_prefs) {}
    bool HasKey(const std::string& key) const override { return _inner.HasKey(key); }
    std::string GetString(const std::string& key) const override { return _inner.GetString(key); }
    void SetString(const std::string& key, const std::string& value) override {
        if (key == SaveGameUtils::CachedSaveKey) Cached.push_back(value);
        _inner.SetString(key, value);
    }
    void DeleteKey(const std::string& key) override { _inner.DeleteKey(key); }
    void Save() override {}
    std::vector<std::string> Cached;

private:
    LocalStoragePlayerPrefs _prefs;
    PlayerPrefsSaveAdapter _inner;
};

struct TempDir {
    std::filesystem::path Path;
    TempDir() {
        Path = std::filesystem::temp_directory_path() /
               ("kt_ctrl_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(Path);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(Path, ec);
    }
};

TEST(CachedGame, ResumedAtARandomPlantingPassEndsLikeTheWholeGame) {
    TempDir dir;
    auto prefs = std::make_shared<RecordingPrefs>();
    SaveGameUtils saves(dir.Path.string(), prefs);
    RandomMoveStandIn ai(21);
    Game whole = PlayWholeGame(4, 9001, ai, &saves);
    ASSERT_TRUE(whole.Controller->GameOver);
    // One cached game per planting pass of the local game; cleared at the end.
    int passes = 0;
    for (const auto& e : whole.Persistent->ActionLog->Entries())
        if (dynamic_cast<PlantingPassAction*>(e->Action.get())) ++passes;
    ASSERT_EQ(static_cast<int>(prefs->Cached.size()), passes);
    EXPECT_FALSE(saves.HaveCachedGame());

    for (std::size_t pick : {prefs->Cached.size() / 3, prefs->Cached.size() - 1, std::size_t{0}}) {
        auto cached = SaveGameUtils::PostProcess(
            PersistentGameState::FromJsonText(prefs->Cached[pick], "cached_save"));
        GameControllerRunner::Services services;
        services.ComputerOpponent = &ai;
        GameControllerRunner runner(BaseRepo(), services);
        RunRoutineImmediate(runner.Run(cached, TutorialType::NONE, "", nullptr));
        EXPECT_EQ(runner.DesyncCount(), 0);
        RunRoutineImmediate(runner.GameRoutine());
        ASSERT_TRUE(runner.GameOver()) << pick;
        EXPECT_EQ(runner.State()->GetHash(), whole.State->GetHash()) << pick;
        EXPECT_EQ(Hashes(*runner.PersistentState()->ActionLog),
                  Hashes(*whole.Persistent->ActionLog))
            << pick;
    }
}

// A network soak game whose first two seats are the peers "A" and "B"; the others are computer
// seats.
std::shared_ptr<GameConfig> NetworkConfig(int seats, int32_t seed) {
    auto c = AIConfig(seats, seed);
    c->GameType = eGameType::Network;
    c->Players[0]->OnlineID = "A";
    c->Players[1]->OnlineID = "B";
    return c;
}

// Two peers of a network soak game, each running its seat's computer player, exchange every
// action through one room.
TEST(NetworkGame, TwoPeersEndWithIdenticalLogsAndHashes) {
    InMemoryRoomHub hub;
    InMemoryRoom& roomA = hub.Join("A");
    InMemoryRoom& roomB = hub.Join("B");
    InMemoryNetService netA(&roomA), netB(&roomB);
    RandomMoveStandIn aiA(3), aiB(3);
    Game a = NewGame(NetworkConfig(2, 31337), &aiA, nullptr, &netA);
    Game b = NewGame(NetworkConfig(2, 31337), &aiB, nullptr, &netB);
    ASSERT_TRUE(a.Controller->IsLocalAI(0));
    ASSERT_FALSE(a.Controller->IsLocalAI(1));
    ASSERT_TRUE(b.Controller->IsLocalAI(1));
    ASSERT_TRUE(b.Controller->IsRemotePlayer(0));
    Preload(*a.Controller);
    Preload(*b.Controller);

    RoutineScheduler sa, sb;
    auto ja = sa.Start(a.Controller->RunGame(), "A");
    auto jb = sb.Start(b.Controller->RunGame(), "B");
    for (int frame = 0; frame < 200000 && (ja->Running() || jb->Running()); ++frame) {
        sa.Tick();
        sb.Tick();
    }
    auto dump = [](Game& g) {
        auto& l = *g.Persistent->ActionLog;
        std::string s = "size " + std::to_string(l.Size()) + " pos " + std::to_string(l.Position()) +
                        " turn " + g.State->Turn.ToString() + " last: ";
        int buys = 0;
        for (auto& e : l.Entries()) if (dynamic_cast<HarvestPhaseAction*>(e->Action.get()) && !IsPassAction(e->Action.get())) ++buys;
        s += std::to_string(buys) + " vp " + std::to_string(g.State->Players[0].VPTokens) + " " + std::to_string(g.State->Players[1].VPTokens) + " count " + std::to_string(g.Persistent->Config->VPTokenCount);
        return s;
    };
    ASSERT_FALSE(ja->Running()) << dump(a) << "\n" << dump(b);
    ASSERT_FALSE(jb->Running());
    ASSERT_TRUE(a.Controller->GameOver);
    ASSERT_TRUE(b.Controller->GameOver);
    EXPECT_GT(roomA.SentCount(), 0);
    EXPECT_GT(roomB.SentCount(), 0);
    EXPECT_EQ(a.Persistent->ActionLog->ToJson(), b.Persistent->ActionLog->ToJson());
    EXPECT_EQ(a.State->GetHash(), b.State->GetHash());
}

// The leader leaves while its last moves for the computer seat still wait in the other peer's
// queue: that peer leads from then on and plays the computer seat and the departed seat, after
// those moves, to the end.
TEST(NetworkGame, ALeaderLeavingWithItsMovesStillQueuedHandsOverWithoutASplit) {
    InMemoryRoomHub hub;
    InMemoryRoom& roomA = hub.Join("A");
    InMemoryRoom& roomB = hub.Join("B");
    InMemoryNetService netA(&roomA), netB(&roomB);
    RandomMoveStandIn aiA(5), aiB(11);  // B's player would choose apart from A's here
    // Seat 2: the computer seat the leader plays.
    Game a = NewGame(NetworkConfig(3, 4711), &aiA, nullptr, &netA);
    Game b = NewGame(NetworkConfig(3, 4711), &aiB, nullptr, &netB);
    Preload(*a.Controller);
    Preload(*b.Controller);
    RoutineScheduler sa, sb;
    auto ja = sa.Start(a.Controller->RunGame(), "A");
    auto jb = sb.Start(b.Controller->RunGame(), "B");
    // A purchase: where B's computer player, playing the seat at once, would choose apart.
    auto queuedForSeat2 = [&] {
        for (const GameEvent& ev : roomB.CurrentState().Messages)
            if (ev.senderId == "A" && ev.eventData && ev.eventData->PlayerIdx == 2 &&
                dynamic_cast<const PurchaseAdvancementAction*>(ev.eventData.get()))
                return true;
        return false;
    };
    int frame = 0;
    for (; frame < 200000 && ja->Running(); ++frame) {
        sa.Tick();
        // B waits at the computer seat's turn, all of its log played, A's next move unread.
        if (a.Persistent->ActionLog->Size() > 30 && b.State->Turn.PlayerIdx == 2 &&
            b.Persistent->ActionLog->IsEmpty() && queuedForSeat2())
            break;
        sb.Tick();
    }
    ASSERT_TRUE(ja->Running()) << "the leader must leave mid-game";
    sa.Stop(ja);
    hub.Leave("A");
    ASSERT_TRUE(roomB.IsLocalLeader());
    const auto leadersLog = a.Persistent->ActionLog->Entries();
    for (; frame < 400000 && jb->Running(); ++frame) sb.Tick();
    ASSERT_FALSE(jb->Running());
    ASSERT_TRUE(b.Controller->GameOver);
    for (const auto& p : b.Controller->NetProblems()) ADD_FAILURE() << p.UID << " " << p.Text;
    const auto& entries = b.Persistent->ActionLog->Entries();
    ASSERT_GT(entries.size(), leadersLog.size());
    for (std::size_t i = 0; i < leadersLog.size(); ++i)
        ASSERT_EQ(entries[i]->Action->ToJson(), leadersLog[i]->Action->ToJson()) << "entry " << i;
}

}  // namespace
}  // namespace kt::test
