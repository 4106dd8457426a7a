// The game of a room's start event: the same on every peer, seat by seat as the event lists
// them, and refused with its reason when the event cannot make a game.

#include <gtest/gtest.h>

#include "online/online_game_config.h"
#include "online/protocol.h"

namespace kt {
namespace {

// The event as another peer receives it: through its payload.
GameStartEvent Received(const GameStartEvent& sent) {
    // Only the event name and the payload are carried over, so a field that the writer or the
    // reader drops falls back to its default and shows up as a difference between the peers.
    NetMessage m;
    m.Event = protocol::kGameStarted;
    m.Payload = protocol::StartEventPayload(sent);
    return protocol::ReadStartEvent(m);
}

// Builds the game twice, once from the event in memory as the leader has it and once from the
// event after its trip through the payload, then checks the peer's copy field by field.
TEST(OnlineGameConfig, EveryPeerSeatsTheSameGameFromTheStartEvent) {
    GameStartEvent start;
    start.seed = 424242;
    start.turnTimeLimit = 45;
    start.expansions = static_cast<int32_t>(Expansions::Skyloom);
    // The three lists run in parallel by seat index. An empty id marks a computer's seat: seat 1
    // has no id and no name, and its level is Hard.
    start.seats = {"ann-id", "", "bob-id"};
    start.names = {"Ann", "", "Bob"};
    start.levels = {0, static_cast<int32_t>(AIDifficulty::Hard), 0};
    const auto leader = OnlineGameConfig(start);
    const auto peer = OnlineGameConfig(Received(start));
    // Comparing the whole dump covers every field that ToJson writes, including those not checked
    // one by one below.
    EXPECT_EQ(leader->ToJson().dump(), peer->ToJson().dump());

    EXPECT_EQ(peer->GameType, eGameType::Network);
    EXPECT_EQ(peer->GameID, "net-424242");
    EXPECT_EQ(peer->NetTurnTimeLimit, 45);
    ASSERT_EQ(peer->Players.size(), 3u);
    struct Seat {
        ePlayerType type;
        // A computer's seat has no id at all, which is not the same as the empty string the event
        // carries for it.
        std::optional<std::string> id;
        // A computer without a name is numbered by its seat counted from one, so index 1 becomes
        // "Computer 2".
        std::string name;
        AIDifficulty level;
    };
    const Seat seats[] = {{ePlayerType::Human, "ann-id", "Ann", AIDifficulty::Easy},
                          {ePlayerType::AI, std::nullopt, "Computer 2", AIDifficulty::Hard},
                          {ePlayerType::Human, "bob-id", "Bob", AIDifficulty::Easy}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const GamePlayerConfig& p = *peer->Players[static_cast<std::size_t>(i)];
        EXPECT_EQ(p.Type, seats[i].type);
        EXPECT_EQ(p.OnlineID, seats[i].id);
        EXPECT_EQ(p.PlayerName, seats[i].name);
        EXPECT_EQ(p.ClanIdx, i);
        // The level is compared for computers only; the Easy in the human rows just fills the
        // field.
        if (p.Type == ePlayerType::AI) {
            EXPECT_EQ(p.Difficulty, seats[i].level);
        }
    }
    // Without names the ids name the seats; an older leader's event has neither list.
    start.names.clear();
    // With both lists empty, seat 0 takes its id "ann-id" as its name, and seat 1, Hard a moment
    // ago, falls back to Easy.
    start.levels.clear();
    const auto plain = OnlineGameConfig(Received(start));
    EXPECT_EQ(plain->Players[0]->PlayerName, "ann-id");
    EXPECT_EQ(plain->Players[1]->Difficulty, AIDifficulty::Easy);
}

// Each case spoils one thing in an event that is otherwise fit for a game, so the refusal can only
// come from that change.
TEST(OnlineGameConfig, AStartThatCannotMakeAGameIsRefusedWithItsReason) {
    struct Case {
        const char* name;
        std::function<void(GameStartEvent&)> spoil;
        const char* reason;
    };
    const Case cases[] = {
        {"no seat", [](GameStartEvent& e) { e.seats.clear(); }, "0 seats"},
        {"five seats", [](GameStartEvent& e) { e.seats = {"a", "b", "c", "d", "e"}; }, "5 seats"},
        {"no such scale", [](GameStartEvent& e) { e.vpScalar = 9; }, "scale"},
        {"no such set", [](GameStartEvent& e) { e.expansions = 64; }, "sets"},
        {"a turn limit past the room's", [](GameStartEvent& e) { e.turnTimeLimit = 500; }, "turn limit"},
        {"a negative turn limit", [](GameStartEvent& e) { e.turnTimeLimit = -1; }, "turn limit"},
        {"no such computer level", [](GameStartEvent& e) { e.levels = {0, 99}; }, "level"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameStartEvent e;
        // One human and one computer. The computer in seat 1 is what the level case needs: its
        // list {0, 99} puts the bad level on that seat.
        e.seats = {"a", ""};
        c.spoil(e);
        try {
            OnlineGameConfig(e);
            // Reached only when nothing was thrown. It records the failure without leaving the
            // test, so the remaining cases still run.
            ADD_FAILURE() << "taken";
        } catch (const OnlineStartRefused& refused) {
            EXPECT_NE(std::string(refused.what()).find(c.reason), std::string::npos) << refused.what();
        }
    }
    // A malformed list in the payload is refused when it is read.
    NetMessage m;
    m.Event = protocol::kGameStarted;
    for (const char* payload : {R"({"seats": ["a"], "names": "a"})", R"({"seats": ["a"], "levels": [1.5]})",
                                R"({"seats": ["a"], "names": [1]})"}) {
        m.Payload = Json::parse(payload);
        // Any exception type will do here, unlike above, since these payloads fail while being
        // read, before a game is built: a string in place of a list, a fractional level, and a
        // number as a name.
        EXPECT_ANY_THROW(protocol::ReadStartEvent(m)) << payload;
    }
}

}  // namespace
}  // namespace kt
