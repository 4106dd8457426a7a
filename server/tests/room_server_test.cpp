// The room server as clients meet it: a real server on a free loopback port, clients speaking
// its frames over WebSocket.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <regex>
#include <thread>
#include <tuple>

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
    auto settled = [&](const std::function<bool(const Json&)>& shows) {
        for (;;) {
            Json last = lobby.Next();
            if (last.value("op", "") == "lobby" && shows(last["rooms"])) return last;
        }
    };
    Json list = settled([](const Json& rooms) { return rooms.size() == 1 && rooms[0]["props"].size() == 2; })["rooms"];
    ASSERT_EQ(list.size(), 1u) << list.dump();
    EXPECT_EQ(list[0]["name"], "Listed");
    EXPECT_EQ(list[0]["players"], 1);
    EXPECT_EQ(list[0]["maxPlayers"], 5);
    EXPECT_EQ(list[0]["open"], true);
    EXPECT_EQ(list[0]["props"], (Json{{"spectatorcount", 2}, {"started", false}})) << "only listed properties";

    a.SendJson({{"op", "setRoom"}, {"open", false}});
    a.Expect("roomChanged");
    list = settled([](const Json& rooms) { return rooms.size() == 1 && rooms[0]["open"] == false; })["rooms"];
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]["open"], false);
}

TEST(RoomServerTest, RoomAndPlayerProperties) {
    TestServer server;
    RoomOf room(server, {"a", "b"});
    room[0].SendJson({{"op", "setRoom"}, {"props", {{"started", true}, {"resets", 1}}}, {"maxPlayers", 6}});
    for (int i : {0, 1}) {
        Json f = room[i].Expect("roomChanged");
        EXPECT_EQ(f["room"]["props"]["started"], true);
        EXPECT_EQ(f["room"]["maxPlayers"], 6);
        EXPECT_EQ(f["changed"], (Json{{"resets", 1}, {"started", true}}));
    }
    room[0].SendJson({{"op", "setRoom"}, {"props", {{"resets", nullptr}}}});
    for (int i : {0, 1}) EXPECT_FALSE(room[i].Expect("roomChanged")["room"]["props"].contains("resets"));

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
    room[1].SendJson({{"op", "setRoom"}, {"props", {{"started", true}}}});
    EXPECT_EQ(room[1].Expect("error")["code"], ErrorCode::NotAllowed);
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
    EXPECT_EQ(room[1].Expect("error")["message"], "the room has no seat table");
    // Only the action's own name is checked as one, matched whole; names that merely look alike
    // are other events, relayed as they are.
    for (const char* lookalike : {"game_actions", "game_move", "xgame_action"}) {
        room[1].SendJson(EventFrame(lookalike, Action(0, 0)));
        for (int k : {0, 1}) EXPECT_EQ(Envelope(room[k].Expect("event"))["event"], lookalike);
    }

    StartGame(room, {"a", "b", ""});
    struct Case {
        int sender;
        Json payload;
        bool relayed;
    };
    // Relayed actions take the numbers 0, 1, 2, ... in turn; a refused one takes none.
    const std::vector<Case> cases = {
        {1, Action(1, 0), true},                               // own seat
        {1, Action(0, 1), false},                              // another player's seat
        {1, Action(2, 1), false},                              // a computer seat: the master's
        {0, Action(2, 1), true},
        {0, Action(1, 2), false},                              // b is still here
        {1, Action(-1, 2), false},                             // no seat: the master's
        {1, Action(1, 2, "GameOverMarker"), false},            // the game's end: the master's...
        {1, Action(-1, 2, "GameOverMarker"), false},           // ...whatever seat it names
        {1, Action(1, 5), false},                              // a number ahead: a gap for ever
        {1, Action(1, 5, "GameOverMarker"), false},
        {1, Action(1, 1), false},                              // a number already taken
        {1, Action(1, 2, "PlantingPassAction", 8), false},     // another game's
        {1, Action(7, 2), false},                              // no such seat
        {1, Json{{"senderId", "b"}}, false},                   // no action at all
        {1, Json("text"), false},
        {1, Json{{"eventData", {{"$type", "Kessa.PlantingPassAction"}, {"UID", 2}, {"PlayerIdx", 1}}}, {"game", 7}},
         false},                                               // not a tag the client reads
        {1, Action(1, 2), true},
        {0, Action(-1, -1, "GameOverMarker"), true},           // the master's notice of the end
        {0, Action(-1, 3, "GameOverMarker"), true},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        room[c.sender].SendJson(EventFrame("game_action", c.payload));
        if (c.relayed) {
            for (int k : {0, 1}) EXPECT_EQ(room[k].Expect("event")["sender"], c.sender + 1) << "case " << i;
        } else {
            EXPECT_EQ(room[c.sender].Expect("error")["code"], ErrorCode::NotAllowed) << "case " << i;
        }
    }
    // Once b is gone for good, the master plays its seat.
    room[1].SendJson({{"op", "leave"}});
    room[1].Expect("left");
    room[0].Expect("memberLeft");
    room[0].SendJson(EventFrame("game_action", Action(1, 4)));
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
    EXPECT_EQ(room[2].Expect("roomChanged")["room"]["open"], false) << "the new master's change is taken";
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
            Json f = j->Next();
            while (f.value("op", "") == "lobby") f = j->Next();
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
            Json f = room[member].Next();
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
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    WireClient newcomer(server.Port());
    newcomer.SendJson({{"op", "connect"}, {"userId", "n"}, {"version", "1.0"}});
    newcomer.Expect("connected");
    Json lobby = newcomer.Next();
    ASSERT_EQ(lobby["op"], "lobby");
    EXPECT_LE(lobby.dump().size(), 2048u);
    const std::size_t listed = lobby["rooms"].size();
    EXPECT_GT(listed, 0u);
    EXPECT_EQ(lobby.value("more", 0u) + listed, 30u);
    for (const Json& r : lobby["rooms"]) {
        EXPECT_TRUE(r["props"].contains("small"));
        EXPECT_FALSE(r["props"].contains("big")) << "past the room's listed budget";
    }
    newcomer.SendJson(Create("mine"));
    newcomer.Expect("joined");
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
    // The budget of failed joins is spent: even the right key is not looked up now.
    scanner.SendJson(JoinFrame(key));
    EXPECT_EQ(scanner.Expect("error")["code"], ErrorCode::RateLimited);
    WireClient honest(server.Port(), "honest");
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

TEST(RoomServerHostileTest, ARejoinWithTheSecretReplacesASilentOldLinkAtOnce) {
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
