// The room server as clients meet it: a real server on a free loopback port, clients speaking
// its frames over WebSocket.

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <regex>
#include <thread>
#include <tuple>

#include "server/testing/test_certificate.h"
#include "server/testing/test_server.h"

namespace kt::roomserver {
namespace {

using testing::EventFrame;
using testing::Envelope;
using testing::TestServer;
using testing::WireClient;

Json Create(const std::string& room, bool visible = true, int maxPlayers = 4, int ttl = 0) {
    return Json{{"op", "create"}, {"room", room}, {"visible", visible}, {"maxPlayers", maxPlayers}, {"ttl", ttl}};
}
Json JoinFrame(const std::string& room) { return Json{{"op", "join"}, {"room", room}}; }

// A room made by `master` and joined by the others, every join report read.
struct RoomOf {
    RoomOf(TestServer& server, std::vector<std::string> users, int ttl = 0, const std::string& name = "R") {
        for (const std::string& u : users) clients.push_back(std::make_unique<WireClient>(server.Port(), u));
        clients[0]->SendJson(Create(name, true, 8, ttl));
        secrets.push_back(clients[0]->Expect("joined").at("secret"));
        for (std::size_t i = 1; i < clients.size(); ++i) {
            clients[i]->SendJson(JoinFrame(name));
            secrets.push_back(clients[i]->Expect("joined").at("secret"));
            for (std::size_t k = 0; k < i; ++k) clients[k]->Expect("memberJoined");
        }
    }
    WireClient& operator[](std::size_t i) { return *clients[i]; }
    std::vector<std::unique_ptr<WireClient>> clients;
    std::vector<std::string> secrets;  // each member's rejoin secret, from its join report
};

Json Rejoin(const std::string& room, const std::string& secret) {
    return Json{{"op", "join"}, {"room", room}, {"rejoin", true}, {"secret", secret}};
}

// The next frame of that op, whatever comes before it.
Json Until(WireClient& c, const std::string& op) {
    for (;;) {
        Json f = c.Next();
        if (f.value("op", "") == op) return f;
    }
}

// The next frame that is not of the lobby listing: one sent out just before the client entered a
// room may still come after its join report.
Json NextNotLobby(WireClient& c) {
    for (;;) {
        Json f = c.Next();
        if (f.value("op", "") != "lobby" && f.value("op", "") != "lobbyChanged") return f;
    }
}

// A lobby client's listing: the first page, then each change applied to it.
struct LobbyView {
    std::map<std::string, Json> rooms;
    std::size_t more = 0;
    // False for a frame that is not of the lobby.
    bool Apply(const Json& f) {
        const std::string op = f.value("op", "");
        if (op == "lobby") rooms.clear();
        else if (op != "lobbyChanged") return false;
        for (const Json& name : f.value("removed", Json::array())) rooms.erase(name.get<std::string>());
        for (const Json& r : f["rooms"]) rooms[r["name"].get<std::string>()] = r;
        more = f.value("more", std::size_t{0});
        return true;
    }
    Json List() const {
        Json list = Json::array();
        for (const auto& [name, r] : rooms) list.push_back(r);
        return list;
    }
};

// An action's type tag, as the client writes it.
std::string Tag(const std::string& cls) { return "Game.CoreLogic." + cls + ", KessaTarn"; }

// The payload of a game action of game `game`, number `uid`.
Json Action(int seat, int uid, const std::string& cls = "PlantingPassAction", int game = 7) {
    return Json{{"eventData", {{"$type", Tag(cls)}, {"UID", uid}, {"PlayerIdx", seat}}}, {"senderId", "x"}, {"game", game}};
}

// The master publishes the seat table and starts game `seed`; every member sees both.
void StartGame(RoomOf& room, const Json& seats, int seed = 7) {
    room[0].SendJson({{"op", "setRoom"}, {"props", {{"seats", seats}}}});
    for (auto& c : room.clients) c->Expect("roomChanged");
    room[0].SendJson(EventFrame("game_started", {{"seed", seed}, {"seats", seats}}));
    for (auto& c : room.clients) c->Expect("event");
}

TEST(RoomServerTest, VersionsNeverMeet) {
    TestServer server;
    WireClient a(server.Port(), "a", "1.0");
    a.SendJson(Create("R"));
    a.Expect("joined");

    WireClient b(server.Port());
    b.SendJson({{"op", "connect"}, {"userId", "b"}, {"version", "2.0"}});
    b.Expect("connected");
    EXPECT_TRUE(b.Next().at("rooms").empty()) << "a room of another version is not listed";
    b.SendJson(JoinFrame("R"));
    Json err = b.Expect("error");
    EXPECT_EQ(err["code"], ErrorCode::RoomNotFound);
    b.SendJson(Json{{"op", "joinRandom"}});
    EXPECT_EQ(b.Expect("error")["code"], ErrorCode::NoRandomRoom);
    b.SendJson(Create("R"));
    Json joined = b.Expect("joined");
    EXPECT_EQ(joined["members"].size(), 1u) << "the same name in another version is another room";
}

TEST(RoomServerTest, ServerNamesRoomsFromItsSecureSource) {
    TestServer server;
    WireClient a(server.Port(), "a");
    a.SendJson(Json{{"op", "create"}, {"visible", false}});
    const std::string hidden = a.Expect("joined")["room"]["name"];
    EXPECT_TRUE(std::regex_match(hidden, std::regex("[1-9][0-9]{9}"))) << hidden;
    a.SendJson({{"op", "leave"}});
    a.Expect("left");
    a.SendJson(Json{{"op", "create"}, {"visible", true}});
    const std::string listed = a.Expect("joined")["room"]["name"];
    EXPECT_TRUE(std::regex_match(listed, std::regex("-?[0-9]+"))) << listed;
}

TEST(RoomServerTest, LobbyListsVisibleRoomsWithTheirListedProperties) {
    TestServer server;
    WireClient lobby(server.Port(), "watcher");
    WireClient a(server.Port(), "a");
    a.SendJson({{"op", "create"}, {"room", "Listed"}, {"visible", true}, {"maxPlayers", 5},
                {"lobbyProps", {"started", "spectatorcount"}}});
    a.Expect("joined");
    a.SendJson({{"op", "setRoom"}, {"props", {{"started", false}, {"spectatorcount", 2}, {"secret", "x"}}}});
    a.Expect("roomChanged");
    WireClient h(server.Port(), "h");
    h.SendJson(Create("Hidden", false));
    h.Expect("joined");

    // Listings come in bursts, at most one every 50 ms: the first one that shows the change
    // tells the state (a quiet moment is no sign that the burst is over on a busy machine).
    LobbyView view;  // the page the watcher's connect read was empty
    auto settled = [&](const std::function<bool(const Json&)>& shows) {
        for (;;) {
            if (view.Apply(lobby.Next()) && shows(view.List())) return view.List();
        }
    };
    Json list = settled([](const Json& rooms) { return rooms.size() == 1 && rooms[0]["props"].size() == 2; });
    ASSERT_EQ(list.size(), 1u) << list.dump();
    EXPECT_EQ(list[0]["name"], "Listed");
    EXPECT_EQ(list[0]["players"], 1);
    EXPECT_EQ(list[0]["maxPlayers"], 5);
    EXPECT_EQ(list[0]["open"], true);
    EXPECT_EQ(list[0]["props"], (Json{{"spectatorcount", 2}, {"started", false}})) << "only listed properties";

    a.SendJson({{"op", "setRoom"}, {"open", false}});
    a.Expect("roomChanged");
    list = settled([](const Json& rooms) { return rooms.size() == 1 && rooms[0]["open"] == false; });
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]["open"], false);
}

TEST(RoomServerTest, RoomAndPlayerProperties) {
    TestServer server;
    RoomOf room(server, {"a", "b"});
    room[0].SendJson({{"op", "setRoom"}, {"props", {{"started", true}, {"resets", 1}}}, {"maxPlayers", 6}});
    for (int i : {0, 1}) {
        // Only the change goes out: each member holds the rest of the room.
        Json f = room[i].Expect("roomChanged");
        EXPECT_EQ(f["changed"], (Json{{"resets", 1}, {"started", true}}));
        EXPECT_EQ(f["set"], (Json{{"maxPlayers", 6}}));
        EXPECT_EQ(f["by"], 1);
        EXPECT_FALSE(f.contains("room"));
    }
    room[0].SendJson({{"op", "setRoom"}, {"props", {{"resets", nullptr}}}});
    for (int i : {0, 1}) EXPECT_EQ(room[i].Expect("roomChanged")["changed"], (Json{{"resets", nullptr}}));

    room[1].SendJson({{"op", "setPlayerProps"}, {"props", {{"Ready", true}, {"Spectator", 1}}}});
    for (int i : {0, 1}) {
        Json f = room[i].Expect("playerProps");
        EXPECT_EQ(f["actor"], 2);
        EXPECT_EQ(f["changed"], (Json{{"Ready", true}, {"Spectator", 1}}));
    }
    // A third member sees both in its join report.
    WireClient c(server.Port(), "c");
    c.SendJson(JoinFrame("R"));
    Json joined = c.Expect("joined");
    EXPECT_EQ(joined["room"]["props"], (Json{{"started", true}}));
    EXPECT_EQ(joined["members"][1]["props"]["Ready"], true);
}

TEST(RoomServerTest, OnlyTheMasterChangesTheRoomOrSendsLeaderEvents) {
    TestServer server;
    RoomOf room(server, {"a", "b"});
    room[1].SendJson({{"op", "setRoom"}, {"props", {{"started", true}}}, {"open", false}});
    Json refused = room[1].Expect("error");
    EXPECT_EQ(refused["code"], ErrorCode::NotAllowed);
    // The refusal brings the room as it stands, so the sender can undo what it applied itself.
    EXPECT_EQ(refused["room"]["props"], Json::object());
    EXPECT_EQ(refused["room"]["open"], true);
    for (const char* name : {"game_started", "gameoptions_sync", "playeroptions_sync"}) {
        room[1].SendJson(EventFrame(name, Json::object()));
        Json err = room[1].Expect("error");
        EXPECT_EQ(err["code"], ErrorCode::NotAllowed) << name;
    }
    // Nothing of the above reached the master: its next frame is the allowed event.
    room[1].SendJson(EventFrame("rematch_vote", "b"));
    Json f = room[0].Expect("event");
    EXPECT_EQ(Envelope(f)["event"], "rematch_vote");
    room[0].SendJson(EventFrame("game_started", {{"seed", 5}}));
    EXPECT_EQ(Envelope(room[1].Expect("event"))["event"], "rematch_vote");
    EXPECT_EQ(Envelope(room[1].Expect("event"))["event"], "game_started");
}

TEST(RoomServerTest, EveryEventIsStampedWithItsRealSender) {
    TestServer server;
    RoomOf room(server, {"a", "b"});
    room[1].SendJson(EventFrame("game_chat", {{"eventData", {{"Message", "hi"}}}, {"senderId", "a"}}, "none"));
    for (int i : {0, 1}) {  // the sender receives its own event too
        Json f = room[i].Expect("event");
        EXPECT_EQ(f["senderId"], "b");
        EXPECT_EQ(f["sender"], 2);
        EXPECT_EQ(Envelope(f)["payload"]["senderId"], "b") << "the forged sender is overwritten";
    }
}

// Seat table: seat 0 is a's, seat 1 is b's, seat 2 a computer's.
TEST(RoomServerTest, GameActionsOnlyForSeatsTheSenderPlays) {
    TestServer server;
    RoomOf room(server, {"a", "b"});
    room[1].SendJson(EventFrame("game_action", Action(1, 0)));
    EXPECT_EQ(room[1].Expect("error")["message"], "no game has started in the room");
    // Only the action's own name is checked as one, matched whole; names that merely look alike
    // are other events, relayed as they are.
    for (const char* lookalike : {"game_actions", "game_move", "xgame_action"}) {
        room[1].SendJson(EventFrame(lookalike, Action(0, 0)));
        for (int k : {0, 1}) EXPECT_EQ(Envelope(room[k].Expect("event"))["event"], lookalike);
    }

    StartGame(room, {"a", "b", ""});
    enum Outcome { Relayed, Refused, RefusedAndTold };
    struct Case {
        int sender;
        Json payload;
        Outcome outcome;
    };
    auto withNumber = [](Json payload, const Json& number) {
        payload["eventData"]["UID"] = number;
        return payload;
    };
    // Relayed actions take the numbers 0, 1, 2, ... in turn; a refused one takes none. What no
    // honest peer sends is told to the whole room, naming its sender; a number already taken
    // (what a member sends again after a rejoin) is refused to the sender alone.
    const std::vector<Case> cases = {
        {1, Action(1, 0), Relayed},                              // own seat
        {1, Action(1, 1), RefusedAndTold},                       // the same again, next number
        {1, Action(0, 1), RefusedAndTold},                       // another player's seat
        {1, Action(2, 1), RefusedAndTold},                       // a computer seat: the master's
        {0, Action(2, 1), Relayed},
        {0, Action(2, 2), RefusedAndTold},                       // a repeat of the master's too
        {0, Action(1, 2), RefusedAndTold},                       // b is still here
        {1, Action(-1, 2), RefusedAndTold},                      // no seat: the master's
        {1, Action(1, 2, "GameOverMarker"), RefusedAndTold},     // the game's end: the master's...
        {1, Action(-1, 2, "GameOverMarker"), RefusedAndTold},    // ...whatever seat it names
        {1, Action(1, 5), RefusedAndTold},                       // a number ahead: a gap for ever
        {0, Action(1, 5, "GameOverMarker"), RefusedAndTold},
        {1, Action(1, 1), Refused},                              // a number already taken
        {1, Action(1, 2, "PlantingPassAction", 8), Refused},     // another game's
        {1, Action(7, 2), RefusedAndTold},                       // no such seat
        // Numbers past what the peers read (32 bits) are refused, not wrapped: 2^64-1 is not -1,
        // 2^32+2 is not 2, 2^63 is not -2^63.
        {0, withNumber(Action(-1, 0, "GameOverMarker"), Json(UINT64_MAX)), Refused},
        {1, withNumber(Action(1, 0), Json(uint64_t{1} << 32 | 2)), Refused},
        {1, withNumber(Action(1, 0), Json(uint64_t{1} << 63)), Refused},
        {1, Action(1, 2, "PlantingPassAction", -1) , Refused},
        {1, Json{{"senderId", "b"}}, Refused},                   // no action at all
        {1, Json("text"), Refused},
        {1, Json{{"eventData", {{"$type", "Kessa.PlantingPassAction"}, {"UID", 2}, {"PlayerIdx", 1}}}, {"game", 7}},
         Refused},                                               // not a tag the client reads
        {1, Action(1, 2, "HarvestPassAction"), Relayed},
        {1, Action(1, 3), Relayed},                              // not a repeat: another came between
        {0, Action(0, 4, "PlantingPushStartMarker"), Relayed},   // a marker may follow itself
        {0, Action(0, 5, "PlantingPushStartMarker"), Relayed},
        {0, Action(-1, -1, "GameOverMarker"), Relayed},          // the master's notice of the end
        {0, Action(-1, 6, "GameOverMarker"), Relayed},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        room[c.sender].SendJson(EventFrame("game_action", c.payload));
        if (c.outcome == Relayed) {
            for (int k : {0, 1}) EXPECT_EQ(room[k].Expect("event")["sender"], c.sender + 1) << "case " << i;
            continue;
        }
        if (c.outcome == RefusedAndTold) {
            for (int k : {0, 1}) {
                const Json told = room[k].Expect("actionRefused");
                EXPECT_EQ(told["actor"], c.sender + 1) << "case " << i;
                EXPECT_EQ(told["userId"], c.sender == 0 ? "a" : "b") << "case " << i;
            }
        }
        EXPECT_EQ(room[c.sender].Expect("error")["code"], ErrorCode::NotAllowed) << "case " << i;
    }
    // Once b is gone for good, the master plays its seat.
    room[1].SendJson({{"op", "leave"}});
    room[1].Expect("left");
    room[0].Expect("memberLeft");
    room[0].SendJson(EventFrame("game_action", Action(1, 7)));
    EXPECT_EQ(room[0].Expect("event")["sender"], 1);
}

TEST(RoomServerTest, LateJoinerGetsTheCacheInOrderBeforeLiveEvents) {
    TestServer server;
    RoomOf room(server, {"a", "b"});
    // One event at a time, each seen by both before the next: the send order is the cache order.
    const std::vector<std::tuple<int, const char*, const char*>> sent = {
        {0, "e1", "room"}, {1, "e2", "global"}, {0, "e3", "none"}, {1, "e4", "room"}};
    for (const auto& [sender, name, cache] : sent) {
        room[sender].SendJson(EventFrame(name, 1, cache));
        for (int i : {0, 1}) EXPECT_EQ(Envelope(room[i].Expect("event"))["event"], name);
    }
    // b leaves: its cached events stay (a departed player's actions are part of the game).
    room[1].SendJson({{"op", "leave"}});
    room[1].Expect("left");
    room[0].Expect("memberLeft");

    WireClient late(server.Port(), "late");
    late.SendJson(JoinFrame("R"));
    late.Expect("joined");
    room[0].SendJson(EventFrame("e5", 5, "room"));
    std::vector<std::string> seen;
    std::vector<std::string> caches;
    for (int i = 0; i < 4; ++i) {
        Json f = late.Expect("event");
        seen.push_back(Envelope(f)["event"]);
        caches.push_back(f["cache"]);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"e1", "e2", "e4", "e5"})) << "uncached e3 is gone";
    EXPECT_EQ(caches, (std::vector<std::string>{"room", "global", "room", "room"}));
}

TEST(RoomServerTest, DroppedMemberRejoinsWithinItsTimeToLiveAsTheSameMember) {
    TestServer server;
    RoomOf room(server, {"a", "b"}, /*ttl=*/5000);
    room[1].SendJson(EventFrame("before", 1));
    room[0].Expect("event");
    room[1].Expect("event");
    room[1].Drop();
    Json left = room[0].Expect("memberLeft");
    EXPECT_EQ(left["actor"], 2);
    EXPECT_EQ(left["inactive"], true);

    WireClient again(server.Port(), "b");
    again.SendJson(Rejoin("R", room.secrets[1]));
    Json joined = again.Expect("joined");
    EXPECT_EQ(joined["actor"], 2);
    EXPECT_EQ(joined["rejoined"], true);
    EXPECT_EQ(Envelope(again.Expect("event"))["event"], "before");
    Json back = room[0].Expect("memberJoined");
    EXPECT_EQ(back["member"]["actor"], 2);
    EXPECT_EQ(back["rejoined"], true);
}

TEST(RoomServerTest, RejoinFailsOnceTheTimeToLiveHasPassed) {
    TestServer server;
    RoomOf room(server, {"a", "b"}, /*ttl=*/150);
    room[1].Drop();
    EXPECT_EQ(room[0].Expect("memberLeft")["inactive"], true);
    EXPECT_EQ(room[0].Expect("memberLeft")["inactive"], false) << "the place expires";
    WireClient again(server.Port(), "b");
    again.SendJson(Rejoin("R", room.secrets[1]));
    EXPECT_EQ(again.Expect("error")["code"], ErrorCode::RoomNotFound) << "the one answer of a missing room";
}

TEST(RoomServerTest, MasterHandsOverWhenItLeavesOrDrops) {
    TestServer server;
    RoomOf room(server, {"a", "b", "c"}, /*ttl=*/5000);
    room[0].SendJson({{"op", "leave"}});
    room[0].Expect("left");
    for (int i : {1, 2}) {
        room[i].Expect("memberLeft");
        EXPECT_EQ(room[i].Expect("masterChanged")["master"], 2);
    }
    room[1].SendJson({{"op", "setRoom"}, {"open", false}});
    EXPECT_EQ(room[2].Expect("roomChanged")["set"]["open"], false) << "the new master's change is taken";
    room[1].Expect("roomChanged");

    room[1].Drop();  // an inactive master hands over too
    room[2].Expect("memberLeft");
    EXPECT_EQ(room[2].Expect("masterChanged")["master"], 3);
}

TEST(RoomServerTest, JoinRefusals) {
    ServerSettings settings = testing::QuietSettings();
    settings.maxRoomsPerConnection = 1;
    TestServer server(settings);
    RoomOf room(server, {"a", "b"});
    struct Case {
        Json request;
        int32_t code;
    };
    WireClient again(server.Port(), "a");
    again.SendJson(JoinFrame("R"));
    EXPECT_EQ(again.Expect("error")["code"], ErrorCode::SameUserInRoom);

    WireClient other(server.Port(), "z");
    const std::vector<Case> cases = {
        {JoinFrame("nowhere"), ErrorCode::RoomNotFound},
        {Create("R"), ErrorCode::RoomExists},
        {Json{{"op", "joinRandom"}, {"maxPlayers", 3}}, ErrorCode::NoRandomRoom},
        {Json{{"op", "leave"}}, ErrorCode::NotAllowed},
        {EventFrame("e", 1), ErrorCode::NotAllowed},
    };
    for (const Case& c : cases) {
        other.SendJson(c.request);
        EXPECT_EQ(other.Expect("error")["code"], c.code) << c.request.dump();
    }
    room[0].SendJson({{"op", "setRoom"}, {"open", false}});
    room[0].Expect("roomChanged");
    other.SendJson(JoinFrame("R"));
    EXPECT_EQ(other.Expect("error")["code"], ErrorCode::RoomClosed);
    room[0].SendJson({{"op", "setRoom"}, {"open", true}, {"maxPlayers", 2}});
    room[0].Expect("roomChanged");
    other.SendJson(JoinFrame("R"));
    EXPECT_EQ(other.Expect("error")["code"], ErrorCode::RoomFull);

    // a made R; while R lives (b is in it) a may make no other room.
    room[0].SendJson({{"op", "leave"}});
    room[0].Expect("left");
    room[0].SendJson(Create("S"));
    EXPECT_EQ(room[0].Expect("error")["code"], ErrorCode::RoomLimitReached);
}

TEST(RoomServerTest, ARandomJoinThatLosesTheRaceForAPlaceTriesTheNextRoom) {
    // Each round: five rooms with one free place each, six random joins sent at once. Joins that
    // pick the same room race for its place; every loser must go on to a room still free, and
    // the one join left over must hear that no room is open (and not wait, nor loop).
    constexpr int kRooms = 5, kRounds = 10;
    for (int round = 0; round < kRounds; ++round) {
        TestServer server;
        std::vector<std::unique_ptr<WireClient>> hosts, joiners;
        for (int r = 0; r < kRooms; ++r) {
            hosts.push_back(std::make_unique<WireClient>(server.Port(), "host" + std::to_string(r)));
            hosts.back()->SendJson(Create("R" + std::to_string(r), true, 2));
            hosts.back()->Expect("joined");
        }
        for (int j = 0; j <= kRooms; ++j)
            joiners.push_back(std::make_unique<WireClient>(server.Port(), "j" + std::to_string(j)));
        for (auto& j : joiners) j->SendJson(Json{{"op", "joinRandom"}, {"maxPlayers", 2}});
        std::map<std::string, int> joinedPerRoom;
        std::vector<int32_t> errors;
        for (auto& j : joiners) {
            const Json f = NextNotLobby(*j);
            if (f.value("op", "") == "joined") joinedPerRoom[f["room"]["name"].get<std::string>()]++;
            else errors.push_back(f.value("code", 0));
        }
        EXPECT_EQ(joinedPerRoom.size(), static_cast<std::size_t>(kRooms)) << "round " << round;
        for (const auto& [name, count] : joinedPerRoom) EXPECT_EQ(count, 1) << name;
        EXPECT_EQ(errors, std::vector<int32_t>{ErrorCode::NoRandomRoom}) << "round " << round;
        if (HasFailure()) break;
    }
}

TEST(RoomServerTest, FloodIsRefusedAndAHugeFrameClosesOnlyItsConnection) {
    ServerSettings settings = testing::QuietSettings();
    settings.messageBurst = 5;
    settings.messagesPerSecond = 0.001;  // no refill within the test
    settings.maxMessageBytes = 1024;
    TestServer server(settings);
    WireClient a(server.Port(), "a");  // the connect used one frame
    for (int i = 0; i < 4; ++i) a.SendJson({{"op", "setPlayerProps"}, {"props", {{"k", i}}}});
    for (int i = 0; i < 4; ++i) EXPECT_EQ(a.Expect("error")["code"], ErrorCode::NotAllowed);  // not in a room
    a.SendJson({{"op", "leave"}});
    EXPECT_EQ(a.Expect("error")["code"], ErrorCode::RateLimited);

    WireClient big(server.Port(), "big");
    big.SendText(std::string(2048, 'x'));
    EXPECT_TRUE(big.ClosedByServer());
    WireClient fresh(server.Port(), "fresh");
    fresh.SendJson(Create("still"));
    EXPECT_EQ(fresh.Expect("joined")["room"]["name"], "still");
}

TEST(RoomServerTest, TenThousandMalformedFramesLeaveTheServerServing) {
    ServerSettings settings = testing::QuietSettings();
    settings.messageBurst = 1 << 20;
    settings.messagesPerSecond = 1e9;
    settings.byteBurst = std::size_t{1} << 30;
    settings.bytesPerSecond = 1e12;
    // The link never says who it is: the deadline for that is not what this test is about, and
    // ten thousand frames under the sanitizers on a busy machine took longer than its default.
    settings.connectDeadlineMs = 3'600'000;
    TestServer server(settings);
    WireClient bad(server.Port());
    const std::vector<std::string> frames = {
        "",
        "not json",
        "[1,2,3]",
        "{\"op\":42}",
        "{\"op\":\"teleport\"}",
        "{\"op\":\"join\"}",
        "{\"op\":\"join\",\"room\":7}",
        "{\"op\":\"create\",\"maxPlayers\":-3}",
        "{\"op\":\"create\",\"ttl\":1e99}",
        "{\"op\":\"setPlayerProps\",\"props\":[]}",
        "{\"op\":\"event\",\"code\":100}",
        "{\"op\":\"connect\",\"userId\":\"" + std::string(200, 'u') + "\"}",
        std::string(5000, '[') + std::string(5000, ']'),
        "{\"op\":\"connect\",\"userId\":\"\\ud800\"",
        "\xff\xfe\xfd",  // not UTF-8: goes out as a binary frame (a text frame would close the link)
    };
    constexpr int kFrames = 10000, kBatch = 500;
    for (int sent = 0; sent < kFrames; sent += kBatch) {
        for (int i = sent; i < sent + kBatch; ++i) {
            const std::string& f = frames[static_cast<std::size_t>(i) % frames.size()];
            bad.SendText(f, f == frames.back() || i % 97 == 0);
        }
        for (int i = sent; i < sent + kBatch; ++i) ASSERT_EQ(bad.Next()["op"], "error") << i;
    }
    EXPECT_EQ(server.Stats().framesRefused, static_cast<uint64_t>(kFrames));

    // The same connection still connects, and so does a new one; events flow.
    bad.SendJson({{"op", "connect"}, {"userId", "bad"}, {"version", "1.0"}});
    bad.Expect("connected");
    bad.SendJson(Create("alive"));
    bad.Expect("joined");
    WireClient good(server.Port(), "good");
    good.SendJson(JoinFrame("alive"));
    good.Expect("joined");
    good.SendJson(EventFrame("hello", 1));
    bad.Expect("memberJoined");
    EXPECT_EQ(Envelope(bad.Expect("event"))["event"], "hello");
}

// Rooms are spread over the I/O threads and their members' connections over others: rooms
// driven side by side each see exactly their own events, every sender's in its send order.
TEST(RoomServerTest, RoomsOnManyThreadsEachRelayOnlyTheirOwnEventsInOrder) {
    ServerSettings settings = testing::QuietSettings();
    settings.threads = 4;
    settings.messageBurst = 1 << 20;
    settings.messagesPerSecond = 1e9;
    TestServer server(settings);
    constexpr int kRooms = 8, kMembers = 3, kEvents = 40;
    std::vector<std::string> failures(kRooms);
    std::vector<std::thread> drivers;
    for (int r = 0; r < kRooms; ++r) {
        drivers.emplace_back([&, r] {
            try {
                const std::string name = "room" + std::to_string(r);
                std::vector<std::string> users;
                for (int k = 0; k < kMembers; ++k) users.push_back(name + "-u" + std::to_string(k));
                RoomOf room(server, users, 0, name);
                for (int n = 0; n < kEvents; ++n)
                    for (int k = 0; k < kMembers; ++k)
                        room[static_cast<std::size_t>(k)].SendJson(EventFrame("e", Json{{"n", n}, {"senderId", "x"}}, "none"));
                for (int k = 0; k < kMembers; ++k) {
                    std::map<std::string, int> nextFrom;
                    for (int i = 0; i < kEvents * kMembers; ++i) {
                        const Json f = room[static_cast<std::size_t>(k)].Expect("event");
                        const std::string sender = f.at("senderId");
                        const int n = Envelope(f).at("payload").at("n");
                        if (Envelope(f)["payload"]["senderId"] != sender || sender.rfind(name + "-", 0) != 0 ||
                            n != nextFrom[sender]++)
                            throw std::runtime_error("out of place: " + f.dump());
                    }
                    if (nextFrom.size() != static_cast<std::size_t>(kMembers)) throw std::runtime_error("senders missing");
                }
            } catch (const std::exception& e) {
                failures[static_cast<std::size_t>(r)] = e.what();
            }
        });
    }
    for (auto& t : drivers) t.join();
    for (int r = 0; r < kRooms; ++r) EXPECT_EQ(failures[static_cast<std::size_t>(r)], "") << "room " << r;
    EXPECT_EQ(server.Stats().eventsRelayed, static_cast<uint64_t>(kRooms * kMembers * kEvents));
}

// ---- hostile clients ----

TEST(RoomServerHostileTest, AnOpCutInsideACharacterIsCutBeforeItAndTheServerServesOn) {
    TestServer server;
    WireClient early(server.Port());
    // 63 ASCII bytes and one two-byte character: the 64-byte cut falls inside the character.
    const std::string op = std::string(63, 'o') + "\xc3\xa9";
    early.SendJson({{"op", op}});
    Json err = early.Expect("error");
    EXPECT_EQ(err["code"], ErrorCode::InvalidRequest);
    EXPECT_EQ(err["request"], std::string(63, 'o'));
    early.SendJson({{"op", "connect"}, {"userId", "early"}, {"version", "1.0"}});
    early.Expect("connected");
    WireClient fresh(server.Port(), "fresh");
    fresh.SendJson(Create("alive"));
    fresh.Expect("joined");
    EXPECT_EQ(server.Stats().handlerFailures, 0u);

    // Every cut keeps whole characters.
    EXPECT_EQ(CutOnCharacter("ab\xc3\xa9", 3), "ab");
    EXPECT_EQ(CutOnCharacter("ab\xe2\x82\xac", 4), "ab");
    EXPECT_EQ(CutOnCharacter("ab\xc3\xa9", 4), "ab\xc3\xa9");
    EXPECT_EQ(CutOnCharacter("abc", 2), "ab");
}

TEST(RoomServerHostileTest, RematchDropsTheFinishedGameFromTheCache) {
    TestServer server;
    RoomOf room(server, {"a", "b"});
    StartGame(room, {"a", "b"}, 1);
    for (int uid = 0; uid < 3; ++uid) {
        room[uid % 2].SendJson(EventFrame("game_action", Action(uid % 2, uid, "PlantingPassAction", 1)));
        for (int k : {0, 1}) room[k].Expect("event");
    }
    room[1].SendJson(EventFrame("rematch_vote", "b"));
    for (int k : {0, 1}) room[k].Expect("event");
    room[0].SendJson(EventFrame("gameoptions_sync", {{"vp", 2}}));
    for (int k : {0, 1}) room[k].Expect("event");
    StartGame(room, {"a", "b"}, 2);
    room[0].SendJson(EventFrame("game_action", Action(0, 0, "PlantingPassAction", 2)));
    for (int k : {0, 1}) room[k].Expect("event");
    EXPECT_EQ(server.Stats().cachedEvents, 3u);

    WireClient late(server.Port(), "late");
    late.SendJson(JoinFrame("R"));
    late.Expect("joined");
    std::vector<std::string> seen;
    for (int i = 0; i < 3; ++i) seen.push_back(Envelope(late.Expect("event"))["event"]);
    EXPECT_EQ(seen, (std::vector<std::string>{"gameoptions_sync", "game_started", "game_action"}));
    EXPECT_THROW(late.Next(std::chrono::milliseconds(200)), WireClient::Timeout) << "nothing of game 1";
}

TEST(RoomServerHostileTest, TheCacheIsBoundedPerRoomAndPerMemberAndSpectatorsCacheNothing) {
    ServerSettings settings = testing::QuietSettings();
    settings.maxCachedBytesPerMember = 8 * 1024;
    settings.maxCachedBytes = 12 * 1024;
    TestServer server(settings);
    RoomOf room(server, {"a", "b", "c"});
    room[2].SendJson({{"op", "setPlayerProps"}, {"props", {{"Spectator", 1}}}});
    for (int k : {0, 1, 2}) room[k].Expect("playerProps");
    const std::string filler(1000, 'f');
    // The spectator's events are relayed but never kept.
    for (int i = 0; i < 20; ++i) {
        room[2].SendJson(EventFrame("chat", filler));
        for (int k : {0, 1, 2}) room[k].Expect("event");
    }
    EXPECT_EQ(server.Stats().cachedEvents, 0u);
    // A member's share fills first, then the room's bound. Every kept frame has one size.
    std::size_t frameBytes = 0;
    auto keepUntilRefused = [&](int member) {
        int kept = 0;
        for (;; ++kept) {
            room[member].SendJson(EventFrame("note", filler));
            Json f = NextNotLobby(room[member]);
            if (f["op"] == "error") return kept;
            frameBytes = f.dump().size();
            for (int k : {0, 1, 2})
                if (k != member) room[k].Expect("event");
        }
    };
    const int keptA = keepUntilRefused(0);
    EXPECT_EQ(keptA, static_cast<int>(8 * 1024 / frameBytes)) << "a's share is 8 KB";
    const int keptB = keepUntilRefused(1);
    EXPECT_EQ(keptB, static_cast<int>((12 * 1024 - keptA * frameBytes) / frameBytes)) << "then the room's 12 KB";
    EXPECT_LE(server.Stats().cachedBytes, 12u * 1024);
    room[0].SendJson(EventFrame("live", 1, "none"));
    for (int k : {0, 1, 2}) EXPECT_EQ(Envelope(room[k].Expect("event"))["event"], "live") << "uncached events flow on";
}

TEST(RoomServerHostileTest, AJoinStreamsACacheLargerThanTheSlowReaderLimit) {
    ServerSettings settings = testing::QuietSettings();
    settings.maxPendingBytes = 16 * 1024;
    TestServer server(settings);
    RoomOf room(server, {"a"});
    const std::string filler(2000, 'f');
    for (int i = 0; i < 100; ++i) {
        room[0].SendJson(EventFrame("note", {{"n", i}, {"f", filler}}));
        room[0].Expect("event");
    }
    WireClient late(server.Port(), "late");
    late.SendJson(JoinFrame("R"));
    late.Expect("joined");
    for (int i = 0; i < 100; ++i) ASSERT_EQ(Envelope(late.Expect("event"))["payload"]["n"], i);
}

TEST(RoomServerHostileTest, ListedPropertiesAndTheLobbyFrameHaveByteBudgets) {
    ServerSettings settings = testing::QuietSettings();
    settings.maxListedPropsBytes = 256;
    settings.maxLobbyBytes = 2048;
    TestServer server(settings);
    std::vector<std::unique_ptr<WireClient>> hosts;
    for (int r = 0; r < 30; ++r) {
        hosts.push_back(std::make_unique<WireClient>(server.Port(), "h" + std::to_string(r)));
        hosts.back()->SendJson({{"op", "create"}, {"room", "L" + std::to_string(r)}, {"lobbyProps", {"small", "big"}}});
        hosts.back()->Expect("joined");
        hosts.back()->SendJson({{"op", "setRoom"}, {"props", {{"small", r}, {"big", std::string(400, 'b')}}}});
        hosts.back()->Expect("roomChanged");
    }
    // The page a newcomer gets, and the changes after it, which show every room's change.
    WireClient newcomer(server.Port());
    newcomer.SendJson({{"op", "connect"}, {"userId", "n"}, {"version", "1.0"}});
    newcomer.Expect("connected");
    Json lobby = newcomer.Next();
    ASSERT_EQ(lobby["op"], "lobby");
    LobbyView view;
    const auto shown = [&] {
        if (view.rooms.size() + view.more != 30) return false;
        for (const auto& [name, r] : view.rooms)
            if (!r["props"].contains("small")) return false;
        return true;
    };
    for (Json f = lobby;; f = newcomer.Next()) {
        EXPECT_LE(f.dump().size(), 2048u) << f.dump();
        ASSERT_TRUE(view.Apply(f)) << f.dump();
        if (shown()) break;
    }
    EXPECT_GT(view.rooms.size(), 0u);
    for (const auto& [name, r] : view.rooms) EXPECT_FALSE(r["props"].contains("big")) << "past the room's listed budget";
    newcomer.SendJson(Create("mine"));
    newcomer.Expect("joined");
}

// With many rooms listed, a change of one goes to the lobby as that room's entry alone, a room
// that goes as its name, and a room change to its members as the change alone, however large
// the rest of the room.
TEST(RoomServerTest, TheLobbyAndTheRoomGoAsTheirChangesAfterTheFirstPage) {
    TestServer server;
    std::vector<std::unique_ptr<WireClient>> hosts;
    for (int r = 0; r < 40; ++r) {
        hosts.push_back(std::make_unique<WireClient>(server.Port(), "h" + std::to_string(r)));
        hosts.back()->SendJson({{"op", "create"}, {"room", "L" + std::to_string(r)}, {"lobbyProps", {"n"}}});
        hosts.back()->Expect("joined");
    }
    WireClient watcher(server.Port());
    watcher.SendJson({{"op", "connect"}, {"userId", "w"}, {"version", "1.0"}});
    watcher.Expect("connected");
    LobbyView view;
    ASSERT_TRUE(view.Apply(watcher.Next()));
    while (view.rooms.size() < 40) ASSERT_TRUE(view.Apply(watcher.Next()));
    // The first host's room fills its properties, then changes one small one.
    hosts[0]->SendJson({{"op", "setRoom"}, {"props", {{"bulk", std::string(8000, 'b')}}}});
    hosts[0]->Expect("roomChanged");
    hosts[0]->SendJson({{"op", "setRoom"}, {"props", {{"n", 1}}}});
    const Json light = hosts[0]->Expect("roomChanged");
    EXPECT_LT(light.dump().size(), 100u) << light.dump();
    Json change;
    do {
        change = watcher.Next();
        ASSERT_TRUE(view.Apply(change)) << change.dump();
    } while (view.rooms["L0"]["props"].value("n", 0) != 1);
    EXPECT_EQ(change["op"], "lobbyChanged");
    ASSERT_EQ(change["rooms"].size(), 1u) << "the one room that changed";
    EXPECT_EQ(change["rooms"][0]["name"], "L0");
    EXPECT_LT(change.dump().size(), 200u);
    // A room goes: its name alone.
    hosts[1]->SendJson({{"op", "leave"}});
    hosts[1]->Expect("left");
    do {
        change = watcher.Next();
        ASSERT_TRUE(view.Apply(change));
    } while (view.rooms.count("L1"));
    EXPECT_EQ(change["removed"], Json::array({"L1"}));
    EXPECT_TRUE(change["rooms"].empty());
    // A newcomer's page is what the watcher holds now.
    WireClient newcomer(server.Port());
    newcomer.SendJson({{"op", "connect"}, {"userId", "n"}, {"version", "1.0"}});
    newcomer.Expect("connected");
    LobbyView fresh;
    while (fresh.rooms.empty() || fresh.rooms != view.rooms) ASSERT_TRUE(fresh.Apply(newcomer.Next()));
    EXPECT_EQ(fresh.rooms.size(), 39u);
}

TEST(RoomServerHostileTest, ConnectionsPerAddressAreCappedAndSilentLinksClosed) {
    ServerSettings settings = testing::QuietSettings();
    settings.maxConnectionsPerAddress = 3;
    settings.connectDeadlineMs = 300;
    TestServer server(settings);
    WireClient a(server.Port(), "a"), b(server.Port(), "b"), c(server.Port(), "c");
    WireClient fourth(server.Port());
    Json refused = fourth.Next();
    EXPECT_EQ(refused["code"], ErrorCode::ServerFull);
    EXPECT_TRUE(fourth.ClosedByServer());
    // A place frees when a link ends; a link that never says who it is gets closed.
    c.Drop();
    const auto connections = [&](std::size_t n) {
        const auto until = std::chrono::steady_clock::now() + testing::kPatience;
        while (server.Stats().connections != n) {
            if (std::chrono::steady_clock::now() > until) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    };
    ASSERT_TRUE(connections(2)) << "the server sees the dropped link go";
    WireClient silent(server.Port());
    Json late = silent.Next();
    EXPECT_EQ(late["code"], ErrorCode::NotAllowed);
    EXPECT_TRUE(silent.ClosedByServer());
    ASSERT_TRUE(connections(2)) << "the silent link's place is free again";
    WireClient d(server.Port(), "d");
    d.SendJson(Create("R"));
    d.Expect("joined");
    a.SendJson(JoinFrame("R"));
    a.Expect("joined");
}

TEST(RoomServerHostileTest, AKeyScanLearnsNothingAndIsThrottled) {
    ServerSettings settings = testing::QuietSettings();
    settings.failedJoinBurst = 3;
    settings.failedJoinsPerSecond = 0.001;
    TestServer server(settings);
    WireClient host(server.Port(), "host");
    host.SendJson(Json{{"op", "create"}, {"visible", false}});
    const std::string key = host.Expect("joined")["room"]["name"];
    WireClient scanner(server.Port(), "scanner");
    // A rejoin of a room that exists but holds no place answers like a room that does not exist.
    scanner.SendJson(Rejoin(key, "00"));
    const Json existing = scanner.Expect("error");
    scanner.SendJson(Rejoin("1000000000", "00"));
    const Json missing = scanner.Expect("error");
    EXPECT_EQ(existing["code"], ErrorCode::RoomNotFound);
    EXPECT_EQ(existing, missing);
    scanner.SendJson(JoinFrame("1000000001"));
    EXPECT_EQ(scanner.Expect("error")["code"], ErrorCode::RoomNotFound);
    // The budget of failed joins is spent: even the right key is not looked up now, and a new
    // connection from the same address does not refill it.
    scanner.SendJson(JoinFrame(key));
    EXPECT_EQ(scanner.Expect("error")["code"], ErrorCode::RateLimited);
    WireClient again(server.Port(), "scanner2");
    again.SendJson(JoinFrame(key));
    EXPECT_EQ(again.Expect("error")["code"], ErrorCode::RateLimited) << "the budget is the address's";
    WireClient honest(server.Port(), "honest", "1.0", testing::From{"127.0.0.2"});
    honest.SendJson(JoinFrame(key));
    honest.Expect("joined");
}

TEST(RoomServerHostileTest, OnlyTheRejoinSecretTakesADroppedMembersPlace) {
    TestServer server;
    RoomOf room(server, {"a", "b"}, /*ttl=*/5000);
    room[1].Drop();
    room[0].Expect("memberLeft");
    WireClient impostor(server.Port(), "b");
    impostor.SendJson(JoinFrame("R"));
    EXPECT_EQ(impostor.Expect("error")["code"], ErrorCode::SameUserInRoom);
    impostor.SendJson(Rejoin("R", std::string(32, '0')));
    EXPECT_EQ(impostor.Expect("error")["code"], ErrorCode::RoomNotFound);
    WireClient real(server.Port(), "b");
    real.SendJson(Rejoin("R", room.secrets[1]));
    EXPECT_EQ(real.Expect("joined")["actor"], 2);
}

TEST(RoomServerHostileTest, ARejoinWithTheSecretReplacesAnOldLinkThatDoesNotAnswer) {
    TestServer server;
    RoomOf room(server, {"a", "b"}, /*ttl=*/300000);
    // b's old link stays open but silent; b comes back on a new one.
    WireClient again(server.Port(), "b");
    again.SendJson(Rejoin("R", room.secrets[1]));
    Json joined = again.Expect("joined");
    EXPECT_EQ(joined["actor"], 2);
    EXPECT_EQ(joined["rejoined"], true);
    EXPECT_EQ(room[1].Expect("error")["code"], ErrorCode::SameUserInRoom);
    EXPECT_TRUE(room[1].ClosedByServer());
    EXPECT_EQ(room[0].Expect("memberJoined")["rejoined"], true);
    again.SendJson(EventFrame("back", 1));
    EXPECT_EQ(room[0].Expect("event")["sender"], 2);
}

TEST(RoomServerHostileTest, PlayerPropertiesHaveAByteBudgetAndOnlyTheChangeIsBroadcast) {
    ServerSettings settings = testing::QuietSettings();
    settings.maxMemberPropsBytes = 1024;
    TestServer server(settings);
    RoomOf room(server, {"a", "b"});
    room[0].SendJson({{"op", "setPlayerProps"}, {"props", {{"bulk", std::string(900, 'x')}}}});
    for (int k : {0, 1}) room[k].Expect("playerProps");
    room[0].SendJson({{"op", "setPlayerProps"}, {"props", {{"Ready", true}}}});
    for (int k : {0, 1}) {
        const Json f = room[k].Expect("playerProps");
        EXPECT_EQ(f["changed"], (Json{{"Ready", true}}));
        EXPECT_LT(f.dump().size(), 100u);
    }
    room[0].SendJson({{"op", "setPlayerProps"}, {"props", {{"more", std::string(200, 'y')}}}});
    EXPECT_EQ(room[0].Expect("error")["code"], ErrorCode::InvalidRequest);
    WireClient c(server.Port(), "c");
    c.SendJson(JoinFrame("R"));
    const Json members = c.Expect("joined")["members"];
    EXPECT_EQ(members[0]["props"]["Ready"], true);
    EXPECT_FALSE(members[0]["props"].contains("more"));
}

TEST(RoomServerHostileTest, SpectatorsNeitherBecomeMasterNorTakeAPlayersPlace) {
    TestServer server;
    WireClient a(server.Port(), "a"), s(server.Port(), "s"), b(server.Port(), "b");
    a.SendJson(Create("R", true, 2));
    a.Expect("joined");
    s.SendJson({{"op", "join"}, {"room", "R"}, {"props", {{"Spectator", 1}}}});
    s.Expect("joined");
    a.Expect("memberJoined");
    b.SendJson(JoinFrame("R"));
    EXPECT_EQ(b.Expect("joined")["members"].size(), 3u) << "the spectator takes no player's place";
    a.Expect("memberJoined");
    s.Expect("memberJoined");
    a.SendJson({{"op", "leave"}});
    a.Expect("left");
    s.Expect("memberLeft");
    EXPECT_EQ(s.Expect("masterChanged")["master"], 3) << "the master passes over the spectator";
    WireClient c(server.Port(), "c");
    c.SendJson({{"op", "join"}, {"room", "R"}, {"props", {{"Spectator", 1}}}});
    c.Expect("joined");
    s.SendJson({{"op", "setPlayerProps"}, {"props", {{"Spectator", 0}}}});
    s.Expect("memberJoined");
    EXPECT_EQ(s.Expect("playerProps")["changed"]["Spectator"], 0);
    b.SendJson({{"op", "leave"}});
    Until(b, "left");
    s.Expect("memberLeft");
    EXPECT_EQ(s.Expect("masterChanged")["master"], 2) << "a spectator turned player may be master";
}

TEST(RoomServerHostileTest, ASecretIsGoodForOneRejoin) {
    TestServer server;
    RoomOf room(server, {"a", "b"}, /*ttl=*/300000);
    room[1].Drop();
    room[0].Expect("memberLeft");
    WireClient back(server.Port(), "b");
    back.SendJson(Rejoin("R", room.secrets[1]));
    const std::string rotated = back.Expect("joined").at("secret");
    EXPECT_NE(rotated, room.secrets[1]) << "the rejoin hands out a new secret";
    room[0].Expect("memberJoined");
    back.Drop();
    room[0].Expect("memberLeft");
    WireClient replay(server.Port(), "b");
    replay.SendJson(Rejoin("R", room.secrets[1]));
    EXPECT_EQ(replay.Expect("error")["code"], ErrorCode::RoomNotFound) << "a captured secret is spent";
    replay.SendJson(Rejoin("R", rotated));
    EXPECT_EQ(replay.Expect("joined")["actor"], 2);
}

TEST(RoomServerHostileTest, ARejoinDoesNotTakeThePlaceOfALinkThatAnswers) {
    ServerSettings settings = testing::QuietSettings();
    settings.rejoinProbeMs = 1500;
    TestServer server(settings);
    RoomOf room(server, {"a", "b"}, /*ttl=*/300000);
    // b reads (and so answers pings) until the rejoin of someone holding its secret is answered,
    // however long a busy machine takes over it.
    std::atomic<bool> answered{false};
    std::thread reader([&] {
        while (!answered) {
            try {
                room[1].Next(std::chrono::milliseconds(100));
            } catch (const WireClient::Timeout&) {
            } catch (const std::exception&) {
                return;
            }
        }
    });
    WireClient thief(server.Port(), "b");
    thief.SendJson(Rejoin("R", room.secrets[1]));
    Json refused;
    try {
        refused = thief.Expect("error");
    } catch (...) {
        answered = true;
        reader.join();
        throw;
    }
    answered = true;
    reader.join();
    EXPECT_EQ(refused["code"], ErrorCode::SameUserInRoom);
    room[1].SendJson(EventFrame("still-mine", 1));
    EXPECT_EQ(room[0].Expect("event")["sender"], 2) << "b's link keeps its place";
}

// Seat table {a, b}: b leaves for good and someone joins under b's user id.
TEST(RoomServerHostileTest, ASeatIsPlayedOnlyByTheMemberWhoHeldItAtTheStart) {
    TestServer server;
    RoomOf room(server, {"a", "b"});
    StartGame(room, {"a", "b"});
    room[1].SendJson({{"op", "leave"}});
    room[1].Expect("left");
    room[0].Expect("memberLeft");
    int next = 0;
    for (const Json& props : {Json{{"Spectator", 1}}, Json::object()}) {
        WireClient impostor(server.Port(), "b");
        impostor.SendJson({{"op", "join"}, {"room", "R"}, {"props", props}});
        const int actor = impostor.Expect("joined")["actor"];
        room[0].Expect("memberJoined");
        impostor.SendJson(EventFrame("game_action", Action(1, next)));
        EXPECT_EQ(room[0].Expect("actionRefused")["actor"], actor) << props.dump();
        EXPECT_EQ(Until(impostor, "error")["code"], ErrorCode::NotAllowed) << props.dump();
        // The seat's player is gone: the master plays it.
        const char* cls = next % 2 ? "HarvestPassAction" : "PlantingPassAction";
        room[0].SendJson(EventFrame("game_action", Action(1, next++, cls)));
        EXPECT_EQ(room[0].Expect("event")["sender"], 1);
        impostor.SendJson({{"op", "leave"}});
        Until(impostor, "left");
        room[0].Expect("memberLeft");
    }
}

// Links that cost without ever doing anything: each is cut, and a fresh client is still served.
TEST(RoomServerHostileTest, LinksThatCostAndNeverGoAreCut) {
    ServerSettings settings = testing::QuietSettings();
    settings.idleOutsideRoomMs = 300;
    settings.silenceLimitMs = 600;
    settings.messageDeadlineMs = 500;
    settings.maxMessageBytes = 1024;
    settings.connectDeadlineMs = 3'600'000;  // not what this is about
    TestServer server(settings);
    struct Attack {
        const char* name;
        std::function<void(WireClient&)> run;  // on a link that has sent "connect"
    };
    const std::vector<Attack> attacks = {
        {"idle in the lobby", [](WireClient&) {}},
        {"silent in a room (answers no ping)",
         [](WireClient& c) {
             c.SendJson(Create(""));
             c.Expect("joined");
             std::this_thread::sleep_for(std::chrono::milliseconds(1500));
         }},
        {"endless empty continuations",
         [](WireClient& c) {
             c.SendRawFrame(0x1, false, "{");
             const std::string empty = [] {
                 std::string frames;
                 for (int i = 0; i < 1000; ++i) frames += std::string("\x00\x80\x11\x22\x33\x44", 6);
                 return frames;
             }();
             for (int i = 0; i < 200 && c.SendRawBytes(empty); ++i) {
             }
         }},
        {"a frame dripped a byte at a time",
         [](WireClient& c) {
             c.SendRawBytes(std::string("\x81\x90\x00\x00\x00\x00", 6));  // 16 bytes to come
             for (int i = 0; i < 16 && c.SendRawBytes("{"); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(200));
         }},
        {"a flood of pings",
         [](WireClient& c) {
             for (int i = 0; i < 2000 && c.SendRawFrame(0x9, true, "p"); ++i) {
             }
         }},
    };
    for (const Attack& attack : attacks) {
        WireClient hostile(server.Port(), "hostile");
        attack.run(hostile);
        EXPECT_TRUE(hostile.ClosedByServer()) << attack.name;
    }
    EXPECT_GE(server.Stats().linksCut, 3u) << "the frames that cost and the idle link";
    WireClient fresh(server.Port(), "fresh");
    fresh.SendJson(Create("alive"));
    fresh.Expect("joined");
}

TEST(RoomServerHostileTest, SilentLinksThatNeverConnectLeaveRoomForNewClients) {
    ServerSettings settings = testing::QuietSettings();
    settings.maxUnconnected = 4;
    settings.connectDeadlineMs = 3'600'000;
    TestServer server(settings);
    namespace asio = boost::asio;
    asio::io_context io;
    std::vector<asio::ip::tcp::socket> silent;
    for (int i = 0; i < 12; ++i) {
        silent.emplace_back(io);
        silent.back().connect(asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), server.Port()));
    }
    WireClient honest(server.Port(), "honest");
    honest.SendJson(Create("R"));
    honest.Expect("joined");
    EXPECT_LE(server.Stats().unconnected, 4u);
    // The oldest silent links went to make room.
    char byte = 0;
    boost::system::error_code ec;
    silent.front().read_some(asio::buffer(&byte, 1), ec);
    EXPECT_TRUE(ec) << "the oldest silent link is closed";
}

TEST(RoomServerHostileTest, AFloodWithinTheFrameRateIsRefusedByItsBytes) {
    ServerSettings settings = testing::QuietSettings();
    settings.byteBurst = 64 * 1024;
    settings.bytesPerSecond = 1;  // no refill within the test
    TestServer server(settings);
    RoomOf room(server, {"a", "b"});
    const std::string chunk(16 * 1024, 'c');
    int relayed = 0;
    for (; relayed < 10; ++relayed) {
        room[0].SendJson(EventFrame("game_chat", chunk, "none"));
        Json f = NextNotLobby(room[0]);
        if (f.value("op", "") == "error") {
            EXPECT_EQ(f["code"], ErrorCode::RateLimited);
            break;
        }
    }
    EXPECT_EQ(relayed, 3) << "64 KB of frames a burst";
}

TEST(RoomServerHostileTest, RoomsWithNoLiveMemberOfferNoPlaceAndGiveUpTheirCaches) {
    ServerSettings settings = testing::QuietSettings();
    settings.maxTotalCachedBytes = 24 * 1024;
    TestServer server(settings);
    {
        RoomOf ghost(server, {"g1", "g2"}, /*ttl=*/600000, "Ghost");
        const std::string filler(9000, 'f');
        for (int i = 0; i < 2; ++i) {
            ghost[i].SendJson(EventFrame("note", filler));
            for (int k : {0, 1}) ghost[k].Expect("event");
        }
        for (auto& c : ghost.clients) c->Drop();
    }
    const auto until = std::chrono::steady_clock::now() + testing::kPatience;
    WireClient seeker(server.Port(), "seeker");
    // Its members' places are held, but no one is there: a random join finds no room. The
    // server learns of the drops only when it reads the links' ends, which a busy machine can
    // hold back past the seeker's first ask: a join made before that is left again, and asked
    // anew until the server has seen both drops.
    for (;;) {
        seeker.SendJson(Json{{"op", "joinRandom"}});
        Json f = NextNotLobby(seeker);
        if (f.value("op", "") == "joined") {
            seeker.SendJson({{"op", "leave"}});
            Until(seeker, "left");
        } else {
            ASSERT_EQ(f.value("op", ""), "error") << f.dump();
            if (f["code"] == ErrorCode::NoRandomRoom) break;
        }
        ASSERT_LT(std::chrono::steady_clock::now(), until);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // A live room's event past the server's budget makes the abandoned room go.
    RoomOf live(server, {"l"}, 0, "Live");
    const std::string filler(9000, 'f');
    for (;;) {
        live[0].SendJson(EventFrame("note", filler));
        Json f = NextNotLobby(live[0]);
        if (f.value("op", "") == "event") break;
        ASSERT_EQ(f.value("op", ""), "error");
        ASSERT_LT(std::chrono::steady_clock::now(), until);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_EQ(server.Stats().rooms, 1u);
    EXPECT_LE(server.Stats().cachedBytes, 24u * 1024);
}

TEST(RoomServerHostileTest, ThePlayerLimitStaysWithinTheRoomsPlaces) {
    TestServer server;
    WireClient a(server.Port(), "a"), s(server.Port(), "s"), b(server.Port(), "b");
    a.SendJson(Create("R", true, 2, 300000));
    a.Expect("joined");
    for (int limit : {3, 0}) {
        a.SendJson({{"op", "setRoom"}, {"maxPlayers", limit}});
        Json refused = a.Expect("error");
        EXPECT_EQ(refused["code"], ErrorCode::InvalidRequest) << limit;
        EXPECT_EQ(refused["room"]["maxPlayers"], 2) << limit;
    }
    s.SendJson({{"op", "join"}, {"room", "R"}, {"props", {{"Spectator", 1}}}});
    const std::string secret = s.Expect("joined")["secret"];
    b.SendJson(JoinFrame("R"));
    b.Expect("joined");
    // The spectator drops and comes back as a player: there is no place for one.
    s.Drop();
    WireClient back(server.Port(), "s");
    back.SendJson({{"op", "join"}, {"room", "R"}, {"rejoin", true}, {"secret", secret}, {"props", {{"Spectator", 0}}}});
    EXPECT_EQ(back.Expect("error")["code"], ErrorCode::RoomFull);
    back.SendJson({{"op", "join"}, {"room", "R"}, {"rejoin", true}, {"secret", secret}});
    EXPECT_EQ(back.Expect("joined")["actor"], 2) << "as a spectator it may come back";
}

// TLS is all or nothing: a certificate without its key, a file that does not read, or a key of
// another certificate stops the server before it listens, with the reason.
TEST(RoomServerTest, TlsNeedsACertificateAndItsKeyThatRead) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("kt_tls_files_" + std::to_string(::getpid()));
    const auto one = testing::MakeThrowawayCertificate(folder / "one");
    const auto other = testing::MakeThrowawayCertificate(folder / "other");
    struct Case {
        std::string certificate, key;
        const char* reason;
    };
    const Case cases[] = {
        {one.certificate, "", "needs both a certificate file and a key file"},
        {"", one.key, "needs both a certificate file and a key file"},
        {(folder / "missing.pem").string(), one.key, "cannot read the TLS certificate"},
        {one.certificate, (folder / "missing.key").string(), "cannot use the TLS key"},
        {one.certificate, other.key, "cannot use the TLS key"},
    };
    for (const Case& c : cases) {
        ServerSettings settings = testing::QuietSettings();
        settings.tlsCertificateFile = c.certificate;
        settings.tlsKeyFile = c.key;
        RoomServer server(settings);
        try {
            server.Listen();
            ADD_FAILURE() << "listened with " << c.certificate << " and " << c.key;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
    ServerSettings settings = testing::QuietSettings();
    settings.tlsCertificateFile = one.certificate;
    settings.tlsKeyFile = one.key;
    RoomServer server(settings);
    EXPECT_GT(server.Listen(), 0);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

TEST(MessageReaderTest, ReadsEveryOpAndRefusesBadMembers) {
    const ReadLimits limits;
    struct Case {
        std::string text;
        bool ok;
    };
    const std::vector<Case> cases = {
        {R"({"op":"connect","userId":"u","nickname":"n","version":"1"})", true},
        {R"({"op":"connect","userId":"","version":"1"})", false},
        {R"({"op":"create"})", true},
        {R"({"op":"create","room":"r","visible":false,"maxPlayers":4,"ttl":300000,"lobbyProps":["started"]})", true},
        {R"({"op":"create","lobbyProps":[1]})", false},
        {R"({"op":"create","ttl":600001})", false},
        {R"({"op":"join","room":"r","rejoin":true})", true},
        {R"({"op":"join","room":"r","rejoin":"yes"})", false},
        {R"({"op":"joinOrCreate","room":"r"})", true},
        {R"({"op":"joinRandom","maxPlayers":4})", true},
        {R"({"op":"leave"})", true},
        {R"({"op":"setRoom","open":false,"props":{"a":1}})", true},
        {R"({"op":"setRoom","props":{"":1}})", false},
        {R"({"op":"setPlayerProps"})", false},
        {R"({"op":"event","code":100,"cache":"global","content":"{}"})", true},
        {R"({"op":"event","code":100,"cache":"forever","content":"{}"})", false},
        {R"({"op":"event","code":100,"content":{}})", false},
        // Numbers past the range are refused, not wrapped into it.
        {R"({"op":"create","maxPlayers":18446744073709551615})", false},
        {R"({"op":"create","ttl":9223372036854775808})", false},
        {R"({"op":"event","code":18446744073709551716,"content":"{}"})", false},
        {R"({"op":"setRoom","props":{"n":18446744073709551615}})", false},
        {R"({"op":"setRoom","props":{"n":-9223372036854775807}})", true},
        // Control characters in any name, id or property text.
        {R"({"op":"connect","userId":"u\u0000x","version":"1"})", false},
        {R"({"op":"connect","userId":"u","nickname":"\u001b[2J","version":"1"})", false},
        {R"({"op":"connect","userId":"u","version":"1\u007f"})", false},
        {R"({"op":"connect","userId":"u","nickname":"n\u0085","version":"1"})", false},
        {R"({"op":"connect","userId":"u","nickname":"Zo\u00e9","version":"1"})", true},
        {R"({"op":"join","room":"r\u0000"})", false},
        {R"({"op":"setRoom","props":{"name":"a\u0000b"}})", false},
        {R"({"op":"setRoom","props":{"k\nk":1}})", false},
        {R"({"op":"setRoom","props":{"deep":{"list":["ok","\u0007"]}}})", false},
        {R"({"op":"create","lobbyProps":["a\tb"]})", false},
        // The member type is what every peer reads alike.
        {R"({"op":"setPlayerProps","props":{"Spectator":1}})", true},
        {R"({"op":"setPlayerProps","props":{"Spectator":null}})", true},
        {R"({"op":"setPlayerProps","props":{"Spectator":4294967297}})", false},
        {R"({"op":"setPlayerProps","props":{"Spectator":"1"}})", false},
    };
    for (const Case& c : cases) {
        const ReadResult r = ReadClientMessage(c.text, limits);
        EXPECT_EQ(r.message.has_value(), c.ok) << c.text << " -> " << r.error;
        if (!c.ok) {
            EXPECT_FALSE(r.error.empty());
        }
    }
    EXPECT_EQ(JsonNestingDepth(R"({"a":"[[[[","b":[{}]})", 8), 3u) << "brackets inside texts do not count";
    EXPECT_FALSE(JsonNestingDepth(std::string(100, '['), 16).has_value());
}

}  // namespace
}  // namespace kt::roomserver
