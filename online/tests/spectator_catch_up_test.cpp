// A late spectator's catch-up over a room's held events, made by hand as the server relays them.

#include <gtest/gtest.h>

#include <type_traits>

#include "controller/actions.h"
#include "online/protocol.h"
#include "online/spectator_catch_up.h"
#include "online/tether_room.h"

namespace kt {
namespace {

// Builds held room messages by hand and feeds them to CatchUpSpectator without a server or a
// network. Small helpers make a start event, wrap a payload as a message and serialise an action
// under a game's seed. The table test then checks how each held sequence divides between the
// rebuilt game's log, the room's message queue and the dropped count. A second test covers a queue
// with no start and a start that yields no state. The messages' order matters, since the latest
// start decides which game is rebuilt.
GameStartEvent Start(int32_t seed, std::size_t seats = 2) {
    GameStartEvent e;
    e.seed = seed;
    for (std::size_t i = 0; i < seats; ++i) e.seats.push_back(i == 0 ? "a" : "");
    return e;
}

// Every message carries sender "a", even one holding an action for seat 1.
NetMessage Event(std::string_view name, Json payload) {
    NetMessage m;
    m.Event = std::string(name);
    m.Payload = std::move(payload);
    m.SenderId = "a";
    return m;
}

template <class A>
NetMessage Action(int32_t uid, int32_t seed, int32_t seat = 0) {
    // Only the chosen branch is instantiated for A, so GameOverMarker needs no constructor taking
    // a seat; the seat argument is ignored for it.
    auto action = [&] {
        if constexpr (std::is_same_v<A, GameOverMarker>) return A();
        else return A(seat);
    }();
    // The UID must be set before the payload is built below, or the message would not carry it.
    action.UID = uid;
    return Event(protocol::kGameAction, protocol::GameEventPayload(action, "a", seed));
}

// Names come out in log order, so back() is the last action logged.
std::vector<std::string> Kinds(const GameActionLog& log) {
    std::vector<std::string> kinds;
    for (const auto& e : log.Entries()) kinds.emplace_back(e->Action->ClassName());
    return kinds;
}

TEST(SpectatorCatchUp, LogsTheLatestGameToItsLastPlantingPassAndLeavesTheRestToThePump) {
    struct Case {
        const char* what;
        std::vector<NetMessage> held;
        int32_t logged, queued, dropped;
    };
    // Each row ends with logged, queued, dropped. In the first, UIDs 0 and 1 are logged and 2 and
    // 3 queued, giving 2, 2, 0. In the third, three messages precede the seed 7 start, yet dropped
    // is 2. In the last, UID 1 is absent, so 0 is logged while 2 and 3 stay queued.
    const std::vector<Case> cases = {
        {"harvest actions after the last planting pass stay queued",
         {Event(protocol::kGameStarted, protocol::StartEventPayload(Start(7))), Action<PlantingPassAction>(0, 7),
          Action<PlantingPassAction>(1, 7, 1), Action<HarvestPassAction>(2, 7), Action<HarvestPassAction>(3, 7, 1)},
         2, 2, 0},
        {"a game with no planting pass yet logs nothing",
         {Event(protocol::kGameStarted, protocol::StartEventPayload(Start(7))), Action<HarvestPassAction>(0, 7)},
         0, 1, 0},
        {"an earlier game's actions and start are passed over for the latest start",
         {Event(protocol::kGameStarted, protocol::StartEventPayload(Start(3))), Action<PlantingPassAction>(0, 3),
          Action<GameOverMarker>(-1, 3), Event(protocol::kGameStarted, protocol::StartEventPayload(Start(7))),
          Action<PlantingPassAction>(0, 7), Action<HarvestPassAction>(1, 7)},
         1, 1, 2},
        {"a gap ends the log where it is: the pump waits for the missing action",
         {Event(protocol::kGameStarted, protocol::StartEventPayload(Start(7))), Action<PlantingPassAction>(0, 7),
          Action<PlantingPassAction>(2, 7, 1), Action<PlantingPassAction>(3, 7)},
         1, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TetherRoom room;
        room.SpectatorMessageQueue.assign(c.held.begin(), c.held.end());
        // Added to every case and left out of the expected counts: it must land in ChatMessages,
        // not in Messages.
        room.SpectatorMessageQueue.push_back(
            Event(protocol::kGameChat, protocol::ChatEventPayload(NetChat("hello", 0, 0), "a")));
        const SpectatorCatchUp up = CatchUpSpectator(room);
        // A fatal check, because the lines below dereference the state.
        ASSERT_TRUE(up.state) << up.problem;
        EXPECT_EQ(up.start->seed, 7);
        EXPECT_EQ(up.state->Config->Seed, 7);
        EXPECT_EQ(up.state->Config->GameType, eGameType::Network);
        EXPECT_EQ(up.state->Config->Players.size(), 2u);
        EXPECT_EQ(up.logged, c.logged);
        EXPECT_EQ(up.state->ActionLog->Size(), c.logged);
        EXPECT_EQ(up.leftQueued, c.queued);
        EXPECT_EQ(static_cast<int32_t>(room.CurrentState().Messages.size()), c.queued);
        EXPECT_EQ(up.dropped, c.dropped);
        // Logged UIDs must run from 0 without a gap, each equal to its index.
        for (int32_t i = 0; i < up.state->ActionLog->Size(); ++i)
            EXPECT_EQ(up.state->ActionLog->Entries()[i]->Action->UID, i);
        // The second case logs nothing, and back() on an empty vector is undefined.
        if (c.logged > 0) {
            EXPECT_EQ(Kinds(*up.state->ActionLog).back(), "PlantingPassAction");
        }
        EXPECT_TRUE(room.SpectatorReady);
        EXPECT_TRUE(room.SpectatorMessageQueue.empty());
        EXPECT_EQ(room.CurrentState().ChatMessages.size(), 1u) << "the chat passes through the room's handling";
    }
}

TEST(SpectatorCatchUp, WithoutAStartNothingIsTakenAndABadStartSaysWhy) {
    TetherRoom waiting;
    // An action alone, with no start before it, must stay in the queue untouched.
    waiting.SpectatorMessageQueue.push_back(Action<PlantingPassAction>(0, 7));
    const SpectatorCatchUp none = CatchUpSpectator(waiting);
    EXPECT_FALSE(none.start);
    EXPECT_FALSE(none.state);
    EXPECT_FALSE(waiting.SpectatorReady) << "caught up again once the start has come";
    EXPECT_EQ(waiting.SpectatorMessageQueue.size(), 1u);

    TetherRoom refused;
    // Six seats instead of the default two: the start is still returned, but no state is, and the
    // problem text must mention the seats.
    GameStartEvent wide = Start(7, 6);
    refused.SpectatorMessageQueue.push_back(Event(protocol::kGameStarted, protocol::StartEventPayload(wide)));
    const SpectatorCatchUp bad = CatchUpSpectator(refused);
    EXPECT_TRUE(bad.start);
    EXPECT_FALSE(bad.state);
    EXPECT_NE(bad.problem.find("seats"), std::string::npos) << bad.problem;
}

}  // namespace
}  // namespace kt
