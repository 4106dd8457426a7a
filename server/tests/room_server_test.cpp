// The room server as clients meet it: a real server on a free loopback port, clients speaking
// its frames over WebSocket.

#include <gtest/gtest.h>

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
        clients[0]->Expect("joined");
        for (std::size_t i = 1; i < clients.size(); ++i) {
            clients[i]->SendJson(JoinFrame(name));
            clients[i]->Expect("joined");
            for (std::size_t k = 0; k < i; ++k) clients[k]->Expect("memberJoined");
        }
    }
    WireClient& operator[](std::size_t i) { return *clients[i]; }
    std::vector<std::unique_ptr<WireClient>> clients;
};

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
    EXPECT_TRUE(std::regex_match(hidden, std::regex("[1-9][0-9]{5}"))) << hidden;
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

    // Listings come in bursts; the last one of a quiet moment tells the state.
    auto settled = [&] {
        Json last;
        for (;;) {
            try {
                last = lobby.Next(std::chrono::milliseconds(300));
            } catch (const WireClient::Timeout&) {
                return last;
            }
        }
    };
    Json list = settled()["rooms"];
    ASSERT_EQ(list.size(), 1u) << list.dump();
    EXPECT_EQ(list[0]["name"], "Listed");
    EXPECT_EQ(list[0]["players"], 1);
    EXPECT_EQ(list[0]["maxPlayers"], 5);
    EXPECT_EQ(list[0]["open"], true);
    EXPECT_EQ(list[0]["props"], (Json{{"spectatorcount", 2}, {"started", false}})) << "only listed properties";

    a.SendJson({{"op", "setRoom"}, {"open", false}});
    a.Expect("roomChanged");
    list = settled()["rooms"];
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
        EXPECT_EQ(f["props"], (Json{{"Ready", true}, {"Spectator", 1}}));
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
    auto action = [](int seat, const char* type = "Kessa.PlantingPassAction") {
        return Json{{"eventData", {{"$type", type}, {"UID", 0}, {"PlayerIdx", seat}}}, {"senderId", "x"}};
    };
    room[1].SendJson(EventFrame("game_action", action(1)));
    EXPECT_EQ(room[1].Expect("error")["message"], "the room has no seat table");
    // Only the action's own name is checked as one, matched whole; names that merely look alike
    // are other events, relayed as they are.
    for (const char* lookalike : {"game_actions", "game_move", "xgame_action"}) {
        room[1].SendJson(EventFrame(lookalike, action(0)));
        for (int k : {0, 1}) EXPECT_EQ(Envelope(room[k].Expect("event"))["event"], lookalike);
    }

    room[0].SendJson({{"op", "setRoom"}, {"props", {{"seats", {"a", "b", ""}}}}});
    room[0].Expect("roomChanged");
    room[1].Expect("roomChanged");
    struct Case {
        int sender;
        Json payload;
        bool relayed;
    };
    const std::vector<Case> cases = {
        {1, action(1), true},                                  // own seat
        {1, action(0), false},                                 // another player's seat
        {1, action(2), false},                                 // a computer seat: the master's
        {0, action(2), true},
        {0, action(1), false},                                 // b is still here
        {1, action(-1), false},                                // no seat: the master's
        {1, action(1, "Kessa.GameOverMarker"), false},         // the game's end: the master's
        {0, action(-1, "Kessa.GameOverMarker"), true},
        {1, action(7), false},                                 // no such seat
        {1, Json{{"senderId", "b"}}, false},                   // no action at all
        {1, Json("text"), false},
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
    room[0].SendJson(EventFrame("game_action", action(1)));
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
    again.SendJson({{"op", "join"}, {"room", "R"}, {"rejoin", true}});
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
    again.SendJson({{"op", "join"}, {"room", "R"}, {"rejoin", true}});
    EXPECT_EQ(again.Expect("error")["code"], ErrorCode::NoPlaceHeld);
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
