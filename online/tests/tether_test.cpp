// The net service and the room against the real room server on a free loopback port. Each peer
// is a headless client whose I/O advances only when the routine scheduler ticks a frame.

#include <tuple>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <regex>
#include <thread>

#include "controller/action_kinds.h"
#include "controller/testing/own_kind_module.h"
#include "engine/log.h"
#include "server/testing/test_server.h"
#include "online/tests/online_test_support.h"
#include "online/room_rematch.h"
#include "online/tether_net_service.h"

namespace kt {
namespace {

using roomserver::testing::TestServer;

struct Peer : IConnectionDelegate, IKTRoomDelegate {
    Peer(RoutineScheduler& scheduler, uint16_t port, std::string id, NetworkingSettings networking = {},
         const ActionKindList* kinds = nullptr)
        : runner(scheduler), net(NetServiceSettings{"127.0.0.1", port, networking, kinds}), id(std::move(id)) {
        runner.Initialize();
        net.Initialize(runner);
        net.AddDelegate(this);
    }
    ~Peer() override {
        if (room) room->RemoveDelegate(this);
        net.RemoveDelegate(this);
    }

    void Connect(const std::string& version = "1.0") { net.Connect(id, id + "-name", version); }

    void RoomJoined(TetherRoom& r) override {
        if (room) room->RemoveDelegate(this);
        room = &r;
        room->AddDelegate(this);
        ++joins;
    }
    void RoomJoinError(int32_t error, const std::string& text) override { joinErrors.emplace_back(error, text); }
    void NetLog(int32_t error, NotificationPriority) override { netLogs.push_back(error); }
    void OnStatusChanged(OnlineStatus s) override { statuses.push_back(s); }
    void OnRoomListUpdated() override { ++listUpdates; }
    void OnGameStarted(const GameStartEvent& e) override { starts.push_back(e.seed); }
    void OnRematchRequest(const std::string& memberId) override { votes.push_back(memberId); }

    RoutineRunner runner;
    TetherNetService net;
    std::string id;
    TetherRoom* room = nullptr;
    int joins = 0, listUpdates = 0;
    std::vector<std::pair<int32_t, std::string>> joinErrors;
    std::vector<int32_t> netLogs;
    std::vector<OnlineStatus> statuses;
    std::vector<int32_t> starts;
    std::vector<std::string> votes;
};

class TetherTest : public ::testing::Test {
protected:
    std::unique_ptr<Peer> MakePeer(const std::string& id, NetworkingSettings networking = {},
                                   const ActionKindList* kinds = nullptr) {
        return std::make_unique<Peer>(scheduler, server.Port(), id, networking, kinds);
    }

    // Ticks frames until the condition holds (false after the limit).
    bool Frames(const std::function<bool()>& until) { return test::TickUntil(scheduler, until); }
    // Ticks frames for a while, for checks that something does not happen.
    void Settle(int ms = 150) {
        test::TickFor(scheduler, ms);
    }

    std::unique_ptr<Peer> Online(const std::string& id, NetworkingSettings networking = {},
                                 const ActionKindList* kinds = nullptr) {
        auto p = MakePeer(id, networking, kinds);
        p->Connect();
        EXPECT_TRUE(Frames([&] { return p->net.GetStatus() == OnlineStatus::Online && p->net.InLobby(); }));
        return p;
    }
    void Join(Peer& p, const std::function<void()>& op) {
        const int before = p.joins;
        op();
        ASSERT_TRUE(Frames([&] { return p.joins > before; })) << p.id << " did not join";
    }
    // a makes room "R", b joins it; both see each other.
    void Pair(Peer& a, Peer& b) {
        Join(a, [&] { a.net.CreateOrJoinPublicRoom("R"); });
        Join(b, [&] { b.net.JoinPrivateRoom("R"); });
        ASSERT_TRUE(Frames([&] { return a.room->CurrentState().Members.size() == 2; }));
    }

    // Players a and b in room "R", and s watching it; a sees all three.
    std::tuple<std::unique_ptr<Peer>, std::unique_ptr<Peer>, std::unique_ptr<Peer>> PlayersAndSpectator() {
        auto a = Online("a");
        auto b = Online("b");
        auto s = Online("s");
        Pair(*a, *b);
        s->net.SetLocalMemberType(NetMemberType::Spectator);
        Join(*s, [&] { s->net.JoinPrivateRoom("R"); });
        EXPECT_TRUE(Frames([&] { return a->room->CurrentState().Members.size() == 3; }));
        return {std::move(a), std::move(b), std::move(s)};
    }

    TestServer server;
    RoutineScheduler scheduler;
};

TEST_F(TetherTest, EachRoomKindIsMadeWithItsOptions) {
    struct Kind {
        const char* what;
        std::function<void(TetherNetService&)> op;
        const char* name;  // a pattern
        bool visible;
        int32_t maxPlayers;
        int32_t ttl;  // after the join: the leader's lobby time-to-live replaces a soak room's 3000
    };
    const std::vector<Kind> kinds = {
        {"private, new key", [](TetherNetService& n) { n.CreateAndJoinPrivateRoom(); }, "[1-9][0-9]{9}", false, 4, 300000},
        {"private, named", [](TetherNetService& n) { n.CreateOrJoinPrivateRoom("key1"); }, "key1", false, 4, 300000},
        {"public, create", [](TetherNetService& n) { n.CreateAndJoinPublicRoom("pub1"); }, "pub1", true, 5, 300000},
        {"public, join or create", [](TetherNetService& n) { n.CreateOrJoinPublicRoom("pub2"); }, "pub2", true, 5, 300000},
        {"soak, create", [](TetherNetService& n) { n.CreateAndJoinSoakRoom(3); }, "SOAK3", false, 4, 300000},
        {"soak, join or create", [](TetherNetService& n) { n.CreateOrJoinSoakRoom(4); }, "SOAK4", false, 4, 300000},
        {"random join, none open", [](TetherNetService& n) { n.JoinPublicRoom(); }, "-?[0-9]+", true, 5, 300000},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.what);
        auto p = Online(std::string("maker-") + k.what);
        Join(*p, [&] { k.op(p->net); });
        TetherRoom& room = *p->room;
        EXPECT_TRUE(std::regex_match(room.Service().name, std::regex(k.name))) << room.Service().name;
        EXPECT_EQ(room.Service().visible, k.visible);
        EXPECT_EQ(room.IsPrivate(), !k.visible);
        EXPECT_EQ(room.CurrentState().Type, k.visible ? RoomType::Public : RoomType::Private);
        EXPECT_EQ(room.Service().maxPlayers, k.maxPlayers);
        EXPECT_EQ(room.Service().ttlMs, k.ttl);
        EXPECT_TRUE(room.IsLocalLeader());
        EXPECT_EQ(room.Service().lobbyProps, (std::vector<std::string>{"started", "spectatorcount"}));
        p->net.LeaveRoom();
        ASSERT_TRUE(Frames([&] { return p->net.InLobby(); }));
    }
}

TEST_F(TetherTest, JoiningWithoutAConnectionFailsWith420) {
    auto p = MakePeer("offline");
    p->net.JoinPublicRoom();
    p->net.JoinPrivateRoom("R");
    p->net.CreateOrJoinPublicRoom("R");
    EXPECT_EQ(p->joinErrors.size(), 3u);
    for (const auto& [code, text] : p->joinErrors) {
        EXPECT_EQ(code, 420);
        EXPECT_EQ(text, "No connection");
    }
}

// A random join finds the public rooms others made (and no hidden one), and only makes a public
// room of its own when none is open.
TEST_F(TetherTest, RandomJoinFindsAnOpenPublicRoom) {
    auto hidden = Online("hidden-maker");
    Join(*hidden, [&] { hidden->net.CreateOrJoinPrivateRoom("secret"); });
    auto maker = Online("maker");
    Join(*maker, [&] { maker->net.CreateAndJoinPublicRoom("Open"); });
    auto seeker = Online("seeker");
    Join(*seeker, [&] { seeker->net.JoinPublicRoom(); });
    EXPECT_EQ(seeker->room->Service().name, "Open");
    ASSERT_TRUE(Frames([&] { return maker->room->CurrentState().Members.size() == 2; }));
}

TEST_F(TetherTest, VersionsAndLobbyListing) {
    auto a = Online("a");
    auto old = MakePeer("old");
    old->Connect("0.9");
    ASSERT_TRUE(Frames([&] { return old->net.InLobby(); }));
    auto watcher = Online("watcher");
    Join(*a, [&] { a->net.CreateAndJoinPublicRoom("Listed"); });
    ASSERT_TRUE(Frames([&] {
        const auto& list = watcher->net.RoomList();
        return list.size() == 1 && list[0].Name == "Listed";
    }));
    EXPECT_FALSE(IsStarted(watcher->net.RoomList()[0]));
    Settle();
    EXPECT_TRUE(old->net.RoomList().empty()) << "another version never sees the room";
    a->room->StartGame(GameStartEvent{}, {"a"});
    ASSERT_TRUE(Frames([&] { return IsStarted(watcher->net.RoomList().at(0)); }));
    EXPECT_EQ(watcher->net.RoomList()[0].MaxPlayers, 5);
    EXPECT_EQ(watcher->net.RoomList()[0].PlayerCount, 1);

    old->net.JoinPrivateRoom("Listed");
    ASSERT_TRUE(Frames([&] { return !old->joinErrors.empty(); }));
    EXPECT_EQ(old->joinErrors[0].first, 32758);
}

TEST_F(TetherTest, SameUserIdTwiceInTheRoomIs32750) {
    auto a = Online("a");
    auto twin = Online("a");
    Join(*a, [&] { a->net.CreateOrJoinPrivateRoom("R"); });
    twin->net.JoinPrivateRoom("R");
    ASSERT_TRUE(Frames([&] { return !twin->joinErrors.empty(); }));
    EXPECT_EQ(twin->joinErrors[0].first, 32750);
}

TEST_F(TetherTest, ActionsChatAndUnknownEventsReachTheRightQueues) {
    auto a = Online("a");
    auto b = Online("b");
    Pair(*a, *b);
    a->room->StartGame(test::SeededStart(77), {"a", "b"});
    ASSERT_TRUE(Frames([&] { return a->starts.size() == 1 && b->starts.size() == 1; }));
    EXPECT_EQ(b->starts[0], 77);

    PlantingPassAction pass(1);
    pass.UID = 0;
    b->room->SendAction(pass);
    ASSERT_TRUE(Frames([&] { return a->room->CurrentState().Messages.size() == 1; }));
    for (Peer* p : {a.get(), b.get()}) {
        ASSERT_TRUE(Frames([&] { return p->room->CurrentState().Messages.size() == 1; }));
        const GameEvent& e = p->room->CurrentState().Messages.front();
        EXPECT_EQ(e.senderId, "b");
        EXPECT_EQ(e.eventData->ClassName(), "PlantingPassAction");
        EXPECT_EQ(e.eventData->PlayerIdx, 1);
        EXPECT_EQ(e.eventData->UID, 0);
    }

    ScopedLogCapture log;
    PlantingPassAction forged(0);  // a's seat
    b->room->SendAction(forged);
    ASSERT_TRUE(Frames([&] { return !b->netLogs.empty(); }));
    EXPECT_EQ(b->netLogs[0], -3) << "the server refuses an action for another's seat";

    NetChat chat("hello", 1, 1);
    b->room->SendChat("game_chat", chat);
    b->room->Send("mystery", Json("?"));
    Json evil = Json::object();
    // Shaped like an action's tag, so the server relays it; no reader builds the class it names.
    evil["eventData"] = Json{{"$type", "Game.CoreLogic.Process, KessaTarn"}, {"UID", 1}, {"PlayerIdx", 1}};
    evil["senderId"] = "b";
    b->room->Send("game_action", evil);
    // Names are matched whole: one that only begins like the action's is another event.
    PlantingPassAction lookalike(1);
    lookalike.UID = 1;
    b->room->Send("game_actions", protocol::GameEventPayload(lookalike, "b"));
    ASSERT_TRUE(Frames([&] { return log.Count(LogLevel::Warning, "Dropped the room event") == 2; }));
    ASSERT_TRUE(Frames([&] { return log.Count(LogLevel::Info, "Unknown event: game_actions") == 2; }));
    EXPECT_EQ(log.Count(LogLevel::Info, "Unknown event: mystery"), 2);
    for (Peer* p : {a.get(), b.get()}) {
        ASSERT_EQ(p->room->CurrentState().ChatMessages.size(), 1u);
        EXPECT_EQ(p->room->CurrentState().ChatMessages[0].senderId, "b");
        EXPECT_EQ(p->room->CurrentState().Messages.size(), 1u) << "no forged, unknown or unreadable action";
    }
}

// An action of a kind only a set's own module registers: a room whose net service was given the
// table of that module reads it; one given none (the base set's table) drops the event.
TEST_F(TetherTest, ARoomReadsASetsOwnActionKindOnlyWhenItsModuleIsPassedIn) {
    const SetModule* const modules[] = {&BaseSetModule(), &kt::testing::OwnKindModule()};
    const ActionKindList kinds = BuildActionKinds(modules);
    auto a = Online("a");
    auto b = Online("b", {}, &kinds);
    Pair(*a, *b);
    a->room->StartGame(test::SeededStart(5), {"a", "b"});
    ASSERT_TRUE(Frames([&] { return a->starts.size() == 1 && b->starts.size() == 1; }));

    ScopedLogCapture log;
    kt::testing::OwnKindAction own(0);
    own.UID = 0;
    a->room->SendAction(own);
    ASSERT_TRUE(Frames([&] { return b->room->CurrentState().Messages.size() == 1; }));
    const GameEvent& e = b->room->CurrentState().Messages.front();
    ASSERT_NE(dynamic_cast<const kt::testing::OwnKindAction*>(e.eventData.get()), nullptr);
    EXPECT_EQ(e.eventData->UID, 0);
    EXPECT_EQ(e.senderId, "a");
    // The sender's own echo reaches a room that knows only the base set's kinds.
    ASSERT_TRUE(Frames([&] { return log.Count(LogLevel::Warning, "names no known action class") == 1; }));
    EXPECT_TRUE(a->room->CurrentState().Messages.empty());
}

TEST_F(TetherTest, DroppedPeerRejoinsAsTheSameMemberAndGetsTheCacheAgain) {
    auto a = Online("a");
    auto b = Online("b");
    Pair(*a, *b);
    a->room->StartGame(GameStartEvent{}, {"a", "b"});
    ASSERT_TRUE(Frames([&] { return b->starts.size() == 1; }));
    PlantingPassAction pass(1);
    pass.UID = 0;
    b->room->SendAction(pass);
    ASSERT_TRUE(Frames([&] { return a->room->CurrentState().Messages.size() == 1; }));
    const int32_t actor = b->room->LocalActor();

    b->net.DropConnection();
    ASSERT_TRUE(Frames([&] { return !a->room->IsPlayerActive("b"); }));
    EXPECT_EQ(a->room->CurrentState().Members.size(), 1u);
    EXPECT_EQ(b->net.GetStatus(), OnlineStatus::Offline);

    TetherRoom* before = b->room;
    b->net.Reconnect();
    ASSERT_TRUE(Frames([&] { return b->room != before; }));
    EXPECT_EQ(b->room->LocalActor(), actor);
    ASSERT_TRUE(Frames([&] { return b->room->CurrentState().Messages.size() == 1; }))
        << "the cached action comes again";
    ASSERT_TRUE(Frames([&] { return a->room->IsPlayerActive("b") && a->room->CurrentState().Members.size() == 2; }));
}

TEST_F(TetherTest, RejoinAfterTheTimeToLiveFails) {
    NetworkingSettings shortLived;
    shortLived.NetPlayerTTL = 100;
    auto a = Online("a", shortLived);
    auto b = Online("b", shortLived);
    Pair(*a, *b);
    a->room->StartGame(GameStartEvent{}, {"a", "b"});
    ASSERT_TRUE(Frames([&] { return b->room->Service().ttlMs == 100; }));
    b->net.DropConnection();
    ASSERT_TRUE(Frames([&] { return a->room->Players().size() == 1; })) << "the place expires";
    b->net.Reconnect();
    ASSERT_TRUE(Frames([&] { return !b->joinErrors.empty(); }));
    EXPECT_EQ(b->joinErrors[0].first, 32758) << "the one answer of a room without the member";
}

TEST_F(TetherTest, LeaderHandsOverAndKeepsTheLobbyTimeToLive) {
    auto a = Online("a");
    auto b = Online("b");
    Join(*a, [&] { a->net.CreateOrJoinPublicRoom("R"); });
    EXPECT_EQ(a->room->Service().ttlMs, 300000);
    Join(*b, [&] { b->net.JoinPrivateRoom("R"); });
    ASSERT_TRUE(Frames([&] { return b->room->Service().ttlMs == 0; })) << "two players: no place is held";
    EXPECT_FALSE(b->room->IsLocalLeader());

    a->net.LeaveRoom();
    ASSERT_TRUE(Frames([&] { return b->room->IsLocalLeader(); }));
    ASSERT_TRUE(Frames([&] { return b->room->Service().ttlMs == 300000; })) << "one player again";
    b->room->BlockSpectators();
    EXPECT_FALSE(b->room->IsOpen());
}

TEST_F(TetherTest, ADroppedLeaderThatRejoinsNeverLeadsBesideTheNewLeader) {
    auto a = Online("a");
    auto b = Online("b");
    Pair(*a, *b);
    a->room->StartGame(GameStartEvent{}, {"a", "b"});
    ASSERT_TRUE(Frames([&] { return b->starts.size() == 1 && b->room->Service().ttlMs > 0; })) << "places are held";
    ASSERT_TRUE(a->room->IsLocalLeader());
    TetherRoom* const first = a->room;
    // Checked every frame: a peer leads when any room object it holds says so.
    int mostLeaders = 0;
    auto count = [&] {
        const int n = int(first->IsLocalLeader() || a->room->IsLocalLeader()) + int(b->room->IsLocalLeader());
        mostLeaders = std::max(mostLeaders, n);
        return n;
    };

    a->net.DropConnection();
    ASSERT_TRUE(Frames([&] { return count() == 1 && b->room->IsLocalLeader(); })) << "the room hands over";
    EXPECT_FALSE(first->IsLocalLeader()) << "off the link, a leads nothing";
    a->net.Reconnect();
    ASSERT_TRUE(Frames([&] {
        count();
        return a->room != first && a->net.InRoom() && b->room->IsPlayerActive("a") &&
               b->room->CurrentState().Members.size() == 2;
    }));
    test::TickUntil(scheduler, [&] { return count() > 1; }, 150);
    EXPECT_EQ(mostLeaders, 1) << "never two leaders, not for one frame";
    EXPECT_TRUE(b->room->IsLocalLeader());
    EXPECT_FALSE(a->room->IsLocalLeader());
    EXPECT_FALSE(first->IsLocalLeader()) << "the room object the rejoin replaced";
}

TEST_F(TetherTest, SpectatorHoldsEventsUntilReady) {
    auto a = Online("a");
    auto s = Online("s");
    Join(*a, [&] { a->net.CreateOrJoinPublicRoom("R"); });
    a->room->StartGame(test::SeededStart(5), {"a"});
    PlantingPassAction pass(0);
    pass.UID = 0;
    a->room->SendAction(pass);
    s->net.SetLocalMemberType(NetMemberType::Spectator);
    Join(*s, [&] { s->net.JoinPrivateRoom("R"); });
    ASSERT_TRUE(Frames([&] { return s->room->SpectatorMessageQueue.size() == 2; }));
    EXPECT_TRUE(s->starts.empty());
    EXPECT_TRUE(s->room->CurrentState().Messages.empty());
    ASSERT_TRUE(Frames([&] { return a->room->Service().props.value("spectatorcount", 0) == 1; }))
        << "the leader counts the spectator";
    EXPECT_EQ(a->room->Service().maxPlayers, 5) << "and leaves the player limit as it is";

    s->room->SpectatorReady = true;
    while (!s->room->SpectatorMessageQueue.empty()) {
        s->room->ProcessMessage(s->room->SpectatorMessageQueue.front());
        s->room->SpectatorMessageQueue.pop_front();
    }
    EXPECT_EQ(s->starts, std::vector<int32_t>{5});
    EXPECT_EQ(s->room->CurrentState().Messages.size(), 1u);
}

TEST_F(TetherTest, RematchVotesCountOncePerMember) {
    auto a = Online("a");
    auto b = Online("b");
    Pair(*a, *b);
    a->room->SendRematchVote();
    a->room->SendRematchVote();
    ASSERT_TRUE(Frames([&] { return b->votes.size() == 1; }));
    b->room->SendRematchVote();
    ASSERT_TRUE(Frames([&] { return a->votes.size() == 2 && b->votes.size() == 2; }));
    EXPECT_TRUE(a->room->RematchVotes().empty()) << "every member voted: the votes start again";
}

TEST_F(TetherTest, RematchNeedsEveryPresentPlayerOnly) {
    // b and s stay in the room; the votes are handed to a's room directly.
    auto trio = PlayersAndSpectator();
    if (HasFatalFailure()) return;
    auto& a = std::get<0>(trio);
    auto vote = [&](const std::string& sender) {
        NetMessage m;
        m.Event = std::string(protocol::kRematchVote);
        m.Payload = sender;
        m.SenderId = sender;
        a->room->ProcessMessage(m);
    };
    vote("a");
    vote("b");
    EXPECT_TRUE(a->room->RematchVotes().empty()) << "both players voted; the silent spectator blocks nothing";

    vote("gone");  // members who left before a saw their votes
    vote("left");
    vote("a");
    vote("a");
    EXPECT_EQ(a->room->RematchVotes(), (std::vector<std::string>{"gone", "left", "a"}))
        << "b has not voted: the round goes on, and a repeat counts once";
    vote("b");
    EXPECT_TRUE(a->room->RematchVotes().empty());
    EXPECT_EQ(a->votes.size(), 6u);
}

TEST_F(TetherTest, ARematchIsThePlayersToDecide) {
    auto trio = PlayersAndSpectator();
    if (HasFatalFailure()) return;
    auto& a = std::get<0>(trio);
    auto& b = std::get<1>(trio);
    auto& s = std::get<2>(trio);
    s->room->SendRematchVote();
    ASSERT_TRUE(Frames([&] { return a->votes.size() == 1; }));
    EXPECT_FALSE(a->room->HasRematchVoteSucceeded()) << "a spectator's vote counts for no player";
    a->room->SendRematchVote();
    b->room->SendRematchVote();
    ASSERT_TRUE(Frames([&] { return a->votes.size() == 3; }));
    EXPECT_TRUE(a->room->RematchVotes().empty()) << "both players voted; the spectator never had to";
}

// The results' rematch: both players' votes bring both back to the set-up, the leader's room no
// longer started and counting the restart, nobody ready, each member in the role its seat gave
// it (a player whose place in the list is late stays a player); a member left alone goes back
// too, and a room gone or a game started without it leads to the title.
TEST_F(TetherTest, TheRematchBringsThePlayersBackToTheSetUpInTheirRoles) {
    auto a = Online("a");
    auto b = Online("b");
    Pair(*a, *b);
    a->room->StartGame(test::SeededStart(5), {"a", "b"});
    a->net.SetSelfReady(true);
    b->net.SetSelfReady(true);
    ASSERT_TRUE(Frames([&] { return b->starts.size() == 1 && a->room->IsStarted(); }));
    PlantingPassAction left(0);
    left.UID = 0;
    a->room->SendAction(left);
    ASSERT_TRUE(Frames([&] { return !b->room->CurrentState().Messages.empty(); }));

    RoomRematch ra(a->net, true), rb(b->net, true);
    EXPECT_EQ(ra.Current(), RoomRematch::Step::Voting);
    ra.Vote();
    ra.Vote();
    EXPECT_EQ(ra.Current(), RoomRematch::Step::Waiting);
    Settle();
    EXPECT_EQ(ra.Current(), RoomRematch::Step::Waiting) << "b has not voted";
    rb.Vote();
    ASSERT_TRUE(Frames([&] { return ra.Current() == RoomRematch::Step::ToRoom && rb.Current() == RoomRematch::Step::ToRoom; }));
    ra.ReturnToRoom();
    rb.ReturnToRoom();
    EXPECT_TRUE(b->room->CurrentState().Messages.empty()) << "the finished game's leftovers go";
    ASSERT_TRUE(Frames([&] {
        const auto& members = a->room->CurrentState().Members;
        return !b->room->IsStarted() && b->room->RestartCount() == 1 && members.size() == 2 &&
               std::none_of(members.begin(), members.end(), [](const KTNetRoomMember& m) { return m.Ready || m.IsSpectator(); });
    }));

    // Alone in the room, the wait ends there; a start without this member, or the room left, ends
    // at the title.
    {
        RoomRematch waiting(a->net, true);
        waiting.Vote();
        b->net.LeaveRoom();
        ASSERT_TRUE(Frames([&] { return waiting.Current() == RoomRematch::Step::ToRoom; }));
    }
    {
        RoomRematch started(a->net, true);
        a->room->StartGame(test::SeededStart(6), {"a"});
        ASSERT_TRUE(Frames([&] { return started.Current() == RoomRematch::Step::ToTitle; }));
    }
    RoomRematch gone(a->net, true);
    a->net.LeaveRoom();
    ASSERT_TRUE(Frames([&] { return gone.Current() == RoomRematch::Step::ToTitle; }));
    RoomRematch none(a->net, true);
    EXPECT_EQ(none.Current(), RoomRematch::Step::ToTitle) << "no room: nothing to vote in";
}

TEST(RoomStateTest, MembersAreKeyedByIdAndActorNumber) {
    RoomState state;
    auto member = [](std::string id, int32_t order, NetMemberType type = NetMemberType::Player) {
        KTNetRoomMember m;
        m.Id = std::move(id);
        m.RoomOrder = order;
        m.Type = type;
        return m;
    };
    state.MemberJoined(member("b", 2));
    state.MemberJoined(member("a", 1));
    state.MemberJoined(member("a", 1));
    state.MemberJoined(member("s", 3, NetMemberType::Spectator));
    state.MemberJoined(member("b", 4));  // a rejoin under a new number is listed twice
    ASSERT_EQ(state.Members.size(), 4u);
    EXPECT_EQ(state.Members[0].Id, "a");
    EXPECT_EQ(state.PlayerCount(), 3);
    const auto left = state.MemberLeft("b");
    ASSERT_TRUE(left);
    EXPECT_EQ(left->RoomOrder, 2);
    EXPECT_EQ(state.Members.size(), 2u) << "both entries of b go";
    EXPECT_FALSE(state.MemberLeft("nobody"));
    EXPECT_EQ(NetworkingSettings{}.NetPlayerTTLWithGrace(), 70000);
}

TEST(ProtocolTest, EnvelopesParseOrAreRefused) {
    struct Case {
        std::string text;
        bool ok;
    };
    const std::vector<Case> cases = {
        {R"({"event":"rematch_vote","payload":"u1"})", true},
        {R"({ "event" : "game_action" , "payload" : {"eventData":{}} })", true},
        {R"({"payload":1,"event":"x"})", true},
        {R"({"event":7,"payload":1})", false},
        {R"({"payload":1})", false},
        {R"(["event","x"])", false},
        {"not json", false},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(protocol::ParseEnvelope(c.text, error).has_value(), c.ok) << c.text;
        EXPECT_EQ(error.empty(), c.ok) << c.text;
    }
    EXPECT_EQ(protocol::MakeEnvelope("e", Json(3)), R"({"event":"e","payload":3})");
}

// A client that sends faster than the server's published rate holds the rest back and sends it
// as the budget refills, so nothing is refused; and a member's change of properties merges into
// what the other peers hold of it.
TEST(TetherPacing, FramesPastThePublishedRateWaitInsteadOfBeingRefusedAndPropertyChangesMerge) {
    roomserver::ServerSettings settings = roomserver::testing::QuietSettings();
    // The client keeps a tenth of the rate and the burst in hand: with these, the server may
    // read a frame 100 ms later than the ones after it (a busy machine) and still take it.
    settings.messagesPerSecond = 20;
    settings.messageBurst = 20;
    TestServer server(settings);
    RoutineScheduler scheduler;
    auto frames = [&](const std::function<bool()>& until) { return test::TickUntil(scheduler, until); };
    Peer a(scheduler, server.Port(), "a"), b(scheduler, server.Port(), "b");
    for (Peer* p : {&a, &b}) {
        p->Connect();
        ASSERT_TRUE(frames([&] { return p->net.InLobby(); }));
    }
    a.net.CreateOrJoinPublicRoom("R");
    ASSERT_TRUE(frames([&] { return a.room != nullptr; }));
    b.net.JoinPrivateRoom("R");
    ASSERT_TRUE(frames([&] { return b.room != nullptr && a.room->CurrentState().Members.size() == 2; }));

    ScopedLogCapture log;
    constexpr int kSent = 60;
    for (int i = 0; i < kSent; ++i) a.room->Send("note", Json(i));
    EXPECT_GT(a.net.PacedFrames(), 0u) << "past the burst, frames wait";
    ASSERT_TRUE(frames([&] { return log.Count(LogLevel::Info, "Unknown event: note") == 2 * kSent; }));
    EXPECT_EQ(std::count(a.netLogs.begin(), a.netLogs.end(), NetErrors::RateLimited), 0);

    a.net.SetSelfReady(true);
    a.net.SetLocalMemberType(NetMemberType::Player);
    ASSERT_TRUE(frames([&] {
        for (const ServicePlayer& p : b.room->Players())
            if (p.userId == "a") return p.props.contains("Ready") && p.props.contains("Spectator");
        return false;
    })) << "both changes are held, the first not replaced by the second";
}

// The member's properties set in the lobby (ready, spectator) wait for the next join: the room
// object left behind is no room to send them to, and the server would refuse them.
TEST_F(TetherTest, PropertiesSetAfterLeavingARoomGoWithTheNextJoin) {
    auto a = Online("props-a");
    auto b = Online("props-b");
    Join(*a, [&] { a->net.CreateOrJoinPublicRoom("P"); });
    a->net.LeaveRoom();
    ASSERT_TRUE(Frames([&] { return a->net.InLobby(); }));
    a->net.SetSelfReady(true);
    a->net.SetLocalMemberType(NetMemberType::Spectator);
    Settle();
    EXPECT_TRUE(a->netLogs.empty()) << "nothing refused";
    Join(*b, [&] { b->net.CreateOrJoinPublicRoom("Q"); });
    Join(*a, [&] { a->net.JoinPrivateRoom("Q"); });
    ASSERT_TRUE(Frames([&] {
        const auto& members = b->room->CurrentState().Members;
        return std::any_of(members.begin(), members.end(), [](const KTNetRoomMember& m) {
            return m.Id == "props-a" && m.Ready && m.Type == NetMemberType::Spectator;
        });
    }));
}

// The room's changes as the server reports them: the change alone, merged over what the room
// holds (an older own change skipped while a newer one is in flight), or an older server's whole
// room; members of the wrong type are passed over.
TEST(TetherRoomChanges, TheChangeAloneIsMergedAndTheWholeRoomStillRead) {
    TetherNetService net;
    TetherRoom room;
    ServiceRoom start;
    start.name = "R";
    start.maxPlayers = 4;
    start.props = Json{{"keep", 1}, {"drop", 2}};
    start.master = 1;
    room.Init(start, {}, 2, net);  // not the master: it changes nothing itself
    room.OnRoomChangeMerged(Json{{"props", {{"drop", nullptr}, {"new", "x"}}}, {"open", false}, {"maxPlayers", 3},
                                 {"lobbyProps", {"new"}}},
                            1);
    EXPECT_EQ(room.Service().props, (Json{{"keep", 1}, {"new", "x"}}));
    EXPECT_FALSE(room.Service().open);
    EXPECT_EQ(room.Service().maxPlayers, 3);
    EXPECT_EQ(room.Service().lobbyProps, std::vector<std::string>{"new"});
    EXPECT_EQ(room.Service().master, 1) << "the master comes with its own report";
    room.OnRoomChangeMerged(Json{{"open", "yes"}, {"maxPlayers", 1e12}, {"props", "none"}, {"ttl", 5000}}, 1);
    EXPECT_FALSE(room.Service().open);
    EXPECT_EQ(room.Service().maxPlayers, 3);
    EXPECT_EQ(room.Service().ttlMs, 5000);
    EXPECT_EQ(room.Service().props, (Json{{"keep", 1}, {"new", "x"}}));
    ServiceRoom whole = start;
    whole.props = Json{{"whole", true}};
    room.OnRoomChanged(whole, 1);
    EXPECT_EQ(room.Service().props, (Json{{"whole", true}}));
    EXPECT_EQ(room.Service().maxPlayers, 4);
    room.Dispose();
}

// A room change is applied at once where it is made; one the server refuses (here from a member
// who is not the leader) is put right from the room the refusal brings.
TEST_F(TetherTest, ARefusedOwnRoomChangeIsPutRight) {
    auto a = Online("refuse-a");
    auto b = Online("refuse-b");
    Join(*a, [&] { a->net.CreateOrJoinPublicRoom("F"); });
    Join(*b, [&] { b->net.JoinPrivateRoom("F"); });
    ASSERT_TRUE(Frames([&] { return a->room->CurrentState().Members.size() == 2; }));
    ASSERT_FALSE(b->room->IsPrivate());
    b->room->SetPrivate(true);
    EXPECT_TRUE(b->room->IsPrivate()) << "applied at once";
    ASSERT_TRUE(Frames([&] { return !b->room->IsPrivate(); })) << "the refusal puts it right";
    EXPECT_FALSE(a->room->IsPrivate());
    // A change of the leader's still goes through after it.
    a->room->SetPrivate(true);
    ASSERT_TRUE(Frames([&] { return b->room->IsPrivate(); }));
}

// A link closed on request is gone at once, so an entry made straight after (while the close is
// still on its way) connects anew: the late close neither fails nor drops the new link, and a
// join sent from the new lobby is answered.
TEST_F(TetherTest, ALinkClosedOnRequestIsGoneAtOnceAndItsLateCloseSparesTheNextLink) {
    auto host = Online("host");
    Join(*host, [&] { host->net.CreateAndJoinPrivateRoom(); });
    const std::string key = host->net.CurrentRoom()->Service().name;
    auto p = Online("p");
    const std::size_t logsBefore = p->netLogs.size();
    p->net.Disconnect();
    EXPECT_EQ(p->net.GetStatus(), OnlineStatus::Offline);
    EXPECT_FALSE(p->net.InLobby());
    p->Connect();
    ASSERT_TRUE(Frames([&] { return p->net.GetStatus() == OnlineStatus::Online && p->net.InLobby(); }));
    Join(*p, [&] { p->net.JoinPrivateRoom(key); });
    Settle();
    EXPECT_EQ(p->net.GetStatus(), OnlineStatus::Online);
    EXPECT_TRUE(p->net.InRoom());
    EXPECT_EQ(p->netLogs.size(), logsBefore) << "the asked-for close is no failure";
}

// Ready set while the join is still on its way is not lost: it goes once the member is in.
TEST_F(TetherTest, APropertySetWhileTheJoinIsOnItsWayReachesTheRoom) {
    auto a = Online("a");
    auto b = Online("b");
    Join(*a, [&] { a->net.CreateOrJoinPublicRoom("R"); });
    Join(*b, [&] {
        b->net.JoinPrivateRoom("R");
        b->net.SetSelfReady(true);
    });
    auto bReady = [&] {
        const auto& members = a->room->CurrentState().Members;
        return std::any_of(members.begin(), members.end(), [](const KTNetRoomMember& m) { return m.Id == "b" && m.Ready; });
    };
    EXPECT_TRUE(Frames(bReady));
}

}  // namespace
}  // namespace kt
