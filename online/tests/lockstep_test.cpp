// The game's room and the connection monitor against the real room server on a free loopback
// port: the seats travel in the start event, the monitor's echo matching, its re-sends after a
// rejoin and after a missing echo, the time-to-live limit, and the bounded queues.

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "online/connection_monitor.h"
#include "engine/log.h"
#include "online/protocol.h"
#include "server/testing/test_certificate.h"
#include "server/testing/test_server.h"
#include "online/tests/online_test_support.h"
#include "online/tether_net_service.h"

namespace kt {
namespace {

using roomserver::testing::TestServer;

// Real time that a test moves by hand.
class HandClock final : public IRealtimeClock {
public:
    double RealtimeSinceStartup() const override { return now; }
    double now = 1.0;
};

struct Peer : IConnectionDelegate, IKTRoomDelegate {
    Peer(RoutineScheduler& scheduler, const IRealtimeClock& clock, uint16_t port, std::string id,
         NetworkingSettings networking)
        : Peer(scheduler, clock, NetServiceSettings{"127.0.0.1", port, networking}, std::move(id)) {}
    Peer(RoutineScheduler& scheduler, const IRealtimeClock& clock, NetServiceSettings settings, std::string id)
        : runner(scheduler, &clock), net(std::move(settings)), id(std::move(id)) {
        runner.Initialize();
        net.Initialize(runner);
        net.AddDelegate(this);
    }
    ~Peer() override {
        monitor.reset();
        net.RemoveDelegate(this);
    }
    void RoomJoined(TetherRoom& r) override {
        if (!room) r.AddDelegate(this);
        room = &r;
        ++joins;
    }
    void OnGameStarted(const GameStartEvent& e) override { starts.push_back(e); }
    void MakeMonitor(ConnectionMonitorSettings settings = {}) {
        monitor = std::make_unique<ConnectionMonitor>(net, notices, runner, settings);
        monitor->KeepRoomDelegate(this);
        monitor->OnExit = [this] { ++exits; };
    }

    RoutineRunner runner;
    TetherNetService net;
    std::string id;
    TetherRoom* room = nullptr;
    int joins = 0, exits = 0;
    std::vector<GameStartEvent> starts;
    NotificationQueue notices;
    std::unique_ptr<ConnectionMonitor> monitor;
};

class LockstepTest : public ::testing::Test {
protected:
    std::unique_ptr<Peer> Online(const std::string& id, bool spectator = false, NetworkingSettings networking = {}) {
        auto p = std::make_unique<Peer>(scheduler, clock, server.Port(), id, networking);
        if (spectator) p->net.SetLocalMemberType(NetMemberType::Spectator);
        p->net.Connect(id, id, "1.0");
        EXPECT_TRUE(Frames([&] { return p->net.InLobby(); }));
        const int before = p->joins;
        p->net.CreateOrJoinSoakRoom(1);
        EXPECT_TRUE(Frames([&] { return p->joins > before; })) << id << " did not join";
        return p;
    }
    bool Frames(const std::function<bool()>& until) { return test::TickUntil(scheduler, until); }
    void Settle(int ms = 100) {
        test::TickFor(scheduler, ms);
    }
    // a leads, b joins, a starts a game of their two seats and b has seen the start.
    std::pair<std::unique_ptr<Peer>, std::unique_ptr<Peer>> StartedPair() {
        auto a = Online("a");
        auto b = Online("b");
        EXPECT_TRUE(Frames([&] { return a->room->CurrentState().PlayerCount() == 2; }));
        a->room->StartGame(test::SeededStart(1), {"a", "b"});
        EXPECT_TRUE(Frames([&] { return b->starts.size() == 1; }));
        return {std::move(a), std::move(b)};
    }
    // Shows every queued notice (headless: at once).
    static std::vector<std::string> Show(Peer& p) {
        std::vector<std::string> shown;
        while (auto n = p.notices.Next()) {
            shown.push_back(n->message);
            if (n->onComplete) n->onComplete();
        }
        return shown;
    }

    TestServer server;
    RoutineScheduler scheduler;
    HandClock clock;
};

TEST_F(LockstepTest, SeatsTravelInTheStartEventAndALateSpectatorReadsTheSame) {
    auto a = Online("a");
    auto b = Online("b");
    ASSERT_TRUE(Frames([&] { return a->room->CurrentState().PlayerCount() == 2; }));
    a->room->StartGame(test::SeededStart(77), {"b", "", "a"});
    ASSERT_TRUE(Frames([&] { return b->starts.size() == 1; }));
    // b leaves before anyone else looks: the seats still name it, as the leader decided.
    b->net.LeaveRoom();
    a->room->UnblockSpectators();
    auto watcher = Online("w", true);
    watcher->room->SpectatorReady = true;
    for (const NetMessage& m : watcher->room->SpectatorMessageQueue) watcher->room->ProcessMessage(m);
    ASSERT_TRUE(Frames([&] { return !watcher->starts.empty() && !a->starts.empty(); }));
    for (Peer* p : {a.get(), b.get(), watcher.get()}) {
        ASSERT_FALSE(p->starts.empty()) << p->id;
        EXPECT_EQ(p->starts[0].seed, 77) << p->id;
        EXPECT_EQ(p->starts[0].seats, (std::vector<std::string>{"b", "", "a"})) << p->id;
    }
}

TEST(StartEvent, SeatListsThatAreNotUserIdsAreRefused) {
    const std::vector<std::pair<const char*, Json>> bad = {
        {"not a list", Json("a,b")},
        {"a number", Json::array({"a", 3})},
        {"too many", Json(std::vector<std::string>(9, "x"))},
        {"a huge id", Json::array({std::string(300, 'x')})},
    };
    for (const auto& [what, seats] : bad) {
        NetMessage m;
        m.Event = protocol::kGameStarted;
        m.Payload = Json{{"seed", 1}, {"seats", seats}};
        EXPECT_THROW(protocol::ReadStartEvent(m), SaveFormatError) << what;
    }
    NetMessage none;
    none.Event = protocol::kGameStarted;
    none.Payload = Json{{"seed", 1}};
    EXPECT_TRUE(protocol::ReadStartEvent(none).seats.empty());
}

TEST_F(LockstepTest, AnEchoCountsOnlyWhenItIsTheWholeOldestAction) {
    auto a = Online("a");
    a->room->StartGame(test::SeededStart(1), {"a", ""});
    a->MakeMonitor();
    // Other peers' actions of the same number, and an own later action, leave the head alone.
    NetMessage other;
    other.Event = protocol::kGameAction;
    other.SenderId = "b";
    PlantingPassAction first(0), second(1);
    first.UID = 0;
    second.UID = 0;
    a->monitor->OnSent(first);
    other.Payload = protocol::GameEventPayload(first, "b");
    a->monitor->OnMessage(other);
    NetMessage mine = other;
    mine.SenderId = "a";
    mine.Payload = protocol::GameEventPayload(second, "a");  // same number, another action
    a->monitor->OnMessage(mine);
    ASSERT_EQ(a->monitor->CachedActions().size(), 1u);
    mine.Payload = protocol::GameEventPayload(first, "a");
    a->monitor->OnMessage(mine);
    EXPECT_TRUE(a->monitor->CachedActions().empty());

    // Through the room: sent, echoed by the server, gone from the cache.
    a->room->SendAction(second);
    EXPECT_EQ(a->monitor->CachedActions().size(), 1u);
    ASSERT_TRUE(Frames([&] { return a->monitor->CachedActions().empty(); }));
}

TEST_F(LockstepTest, AfterACutTheUnechoedActionsAreSentAgainOldestFirstAndComeBack) {
    auto pair = StartedPair();
    std::unique_ptr<Peer>& a = pair.first;
    std::unique_ptr<Peer>& b = pair.second;
    b->MakeMonitor();
    b->net.DropConnection();
    // Sent into the dead link before any frame: lost, but cached. (One seat's passes of two
    // phases in turn: the room refuses the same action twice in a row as a repeat.)
    for (int32_t uid = 0; uid < 3; ++uid) {
        PlantingPassAction planting(1);
        HarvestPassAction harvest(1);
        IGameAction& pass = uid % 2 ? static_cast<IGameAction&>(harvest) : planting;
        pass.UID = uid;
        b->room->SendAction(pass);
    }
    ASSERT_EQ(b->monitor->CachedActions().size(), 3u);
    ASSERT_TRUE(Frames([&] { return b->monitor->Rejoins() == 1; }));
    EXPECT_GE(b->monitor->ReconnectAttempts(), 1);
    EXPECT_EQ(b->monitor->TimeWentOffline, 0);
    // The leader receives all three, in their first order, after the rejoin.
    std::vector<int32_t> uids;
    ASSERT_TRUE(Frames([&] {
        auto& q = a->room->CurrentState().Messages;
        while (!q.empty()) {
            if (q.front().senderId == "b") uids.push_back(q.front().eventData->UID);
            q.pop_front();
        }
        return uids.size() >= 3;
    }));
    EXPECT_EQ(uids, (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(b->monitor->RejoinResends(), 3);
    ASSERT_TRUE(Frames([&] { return b->monitor->CachedActions().empty(); })) << "their echoes came";
    EXPECT_EQ(b->room->CurrentState().Members.size(), 2u) << "the room delegates listen again";
    EXPECT_EQ(b->exits, 0);
}

// A kind no registry of this build reads (a newer set's, say): the room relays it like any other.
class UnlistedAction final : public Record<UnlistedAction, IGameAction> {
public:
    static constexpr std::string_view kClassName = "UnlistedTestAction";
    explicit UnlistedAction(int32_t seat) : Record(seat) {}
};

TEST_F(LockstepTest, AfterACutACachedActionGoesAgainInTheVeryFormItWasSentIn) {
    auto pair = StartedPair();
    std::unique_ptr<Peer>& b = pair.second;
    b->MakeMonitor();
    b->net.DropConnection();
    UnlistedAction unlisted(1);
    unlisted.UID = 0;
    b->room->SendAction(unlisted);
    const Json sent = b->monitor->CachedActions().front().action;
    ASSERT_TRUE(Frames([&] { return b->monitor->Rejoins() == 1; }));
    EXPECT_EQ(b->monitor->RejoinResends(), 1);
    // Its echo, matched against the form sent, empties the cache: it went out again unchanged.
    ASSERT_TRUE(Frames([&] { return b->monitor->CachedActions().empty(); }));
    EXPECT_EQ(sent, unlisted.ToJson());
    EXPECT_EQ(b->exits, 0);
}

// A screen that never takes the notices holds each attempt back a moment only: the member still
// comes back once the server can be reached.
TEST_F(LockstepTest, NoticesNobodyTakesDoNotHoldTheReconnectionBackForGood) {
    auto pair = StartedPair();
    std::unique_ptr<Peer>& b = pair.second;
    ConnectionMonitorSettings settings;
    settings.LongestNoticeWait = 0.05;
    b->MakeMonitor(settings);
    b->net.SetServer("127.0.0.1", 1);
    b->net.DropConnection();
    ASSERT_TRUE(Frames([&] { return b->monitor->ReconnectAttempts() >= 1; }));
    ASSERT_FALSE(b->notices.Pending().empty()) << "the reconnecting notice waits, never taken";
    b->net.SetServer("127.0.0.1", server.Port());
    ASSERT_TRUE(Frames([&] { return b->monitor->Rejoins() == 1; }));
    EXPECT_GE(b->monitor->ReconnectAttempts(), 2);
    EXPECT_EQ(b->monitor->FailedWith(), 0);
}

TEST_F(LockstepTest, PastTheTimeToLivePlusGraceTheMonitorReports32748AndExits) {
    NetworkingSettings shortLived;
    shortLived.NetPlayerTTL = 2000;
    shortLived.NetPlayerTTLGrace = 1000;
    auto a = Online("a", false, shortLived);
    auto b = Online("b", false, shortLived);
    ASSERT_TRUE(Frames([&] { return a->room->CurrentState().PlayerCount() == 2; }));
    a->room->StartGame(test::SeededStart(1), {"a", "b"});
    b->MakeMonitor();
    // The network is gone: every reconnection fails.
    b->net.SetServer("127.0.0.1", 1);
    b->net.DropConnection();
    // A pass waits while notices are showing; once shown, the next attempt follows.
    ASSERT_TRUE(Frames([&] { return b->monitor->ReconnectAttempts() >= 1; }));
    Settle(30);
    EXPECT_EQ(b->monitor->ReconnectAttempts(), 1);
    ASSERT_TRUE(Frames([&] {
        Show(*b);
        return b->monitor->ReconnectAttempts() >= 3;
    }));
    EXPECT_GT(b->monitor->TimeWentOffline, 0);
    EXPECT_EQ(b->monitor->FailedWith(), 0);
    const double firstLoss = b->monitor->TimeWentOffline;
    clock.now += 2.9;  // still inside the 3 s
    const int attempts = b->monitor->ReconnectAttempts();
    ASSERT_TRUE(Frames([&] {
        Show(*b);
        return b->monitor->ReconnectAttempts() > attempts + 2;
    }));
    EXPECT_EQ(b->monitor->FailedWith(), 0);
    EXPECT_EQ(b->monitor->TimeWentOffline, firstLoss) << "measured from the first loss";
    clock.now += 0.2;
    std::vector<std::string> shown;
    ASSERT_TRUE(Frames([&] {
        for (std::string& n : Show(*b)) shown.push_back(std::move(n));
        return b->monitor->FailedWith() != 0 && b->exits > 0;
    }));
    EXPECT_EQ(b->monitor->FailedWith(), NetErrors::TtlExpired);
    EXPECT_EQ(b->exits, 1) << "the notice was acknowledged";
    // No attempt reached a server: the notice says the server is gone, not that b was away.
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), NetErrors::ServerLostNotice);
}

// The server's own refusals have negative codes, whose texts are keyed "n3", not "-3" (a
// refused move over the board showed the raw key).
TEST(NetErrorTextKeys, NegativeCodesAreKeyedWithAnN) {
    struct Case {
        int32_t code;
        const char* key;
    };
    for (const Case& c : {Case{32748, "tether_error_32748"}, Case{0, "tether_error_0"}, Case{-1, "tether_error_n1"},
                          Case{-3, "tether_error_n3"}})
        EXPECT_EQ(NetErrors::TextKey(c.code), c.key) << c.code;
}

TEST_F(LockstepTest, AnActionTheRoomNeverEchoesIsSentAFewTimesThenTheFailureIsReported) {
    auto pair = StartedPair();
    std::unique_ptr<Peer>& b = pair.second;  // a leads
    ConnectionMonitorSettings s;
    s.EchoTimeoutSeconds = 1;
    s.MaxResends = 2;
    b->MakeMonitor(s);
    PlantingPassAction foreign(0);  // a's seat: the server refuses it, so no echo ever comes
    foreign.UID = 3;
    b->room->SendAction(foreign);
    for (int i = 0; i < 2; ++i) {
        clock.now += 1.1;
        ASSERT_TRUE(Frames([&] { return b->monitor->EchoResends() == i + 1; }));
    }
    EXPECT_EQ(b->monitor->FailedWith(), 0);
    clock.now += 1.1;
    ASSERT_TRUE(Frames([&] {
        Show(*b);
        return b->monitor->FailedWith() != 0;
    }));
    EXPECT_EQ(b->monitor->FailedWith(), NetErrors::EchoLost);
    EXPECT_EQ(b->exits, 1);
}

TEST(BoundedQueues, ChatSeatEventsAndNoticesKeepTheNewest) {
    RoomState state;
    for (std::size_t i = 0; i < RoomState::kMaxChatMessages + 10; ++i)
        state.OnChatMessage(GameChatEvent{nullptr, std::to_string(i)});
    ASSERT_EQ(state.ChatMessages.size(), RoomState::kMaxChatMessages);
    EXPECT_EQ(state.ChatMessages.front().senderId, "10");

    NotificationQueue notices;
    for (std::size_t i = 0; i < NotificationQueue::kMaxNotices + 3; ++i) notices.NotifyUser("n" + std::to_string(i));
    EXPECT_EQ(notices.Pending().size(), NotificationQueue::kMaxNotices);
    notices.NotifyUser("only", NotificationPriority::ClearAllOthers);
    ASSERT_EQ(notices.Pending().size(), 1u);
    EXPECT_EQ(notices.Next()->message, "only");
}

TEST_F(LockstepTest, TheSeatEventCacheIsBounded) {
    auto a = Online("a");
    const std::size_t sent = TetherRoom::kMaxPlayerConfigEvents + 6;
    for (std::size_t i = 0; i < sent; ++i) a->room->SendPlayerConfigOptions(Json{{"n", i}}, static_cast<int32_t>(i % 4));
    ASSERT_TRUE(Frames([&] {
        const auto& events = a->room->PlayerConfigEvents();
        return !events.empty() && events.back().second["n"] == sent - 1;
    }));
    const auto& events = a->room->PlayerConfigEvents();
    EXPECT_EQ(events.size(), TetherRoom::kMaxPlayerConfigEvents);
    EXPECT_EQ(events.front().second["n"], sent - TetherRoom::kMaxPlayerConfigEvents);
}

TEST_F(LockstepTest, ASpectatorThatIsNotReadyHoldsABoundedCatchUpAndSaysWhenItDropsIt) {
    struct Dropped final : IKTRoomDelegate {
        void OnSpectatorCatchUpDropped() override { ++count; }
        int count = 0;
    } dropped;
    auto a = Online("a");
    a->room->UnblockSpectators();
    auto watcher = Online("w", true);
    TetherRoom& room = *watcher->room;
    room.AddDelegate(&dropped);
    room.SpectatorHoldLimit = room.SpectatorMessageQueue.size() + 3;
    auto event = [](int i) {
        NetMessage m;
        m.Event = protocol::kRematchVote;
        m.Payload = Json("v" + std::to_string(i));
        return m;
    };
    for (int i = 0; i < 3; ++i) room.OnMessage(event(i));
    EXPECT_EQ(room.SpectatorMessageQueue.size(), room.SpectatorHoldLimit);
    EXPECT_FALSE(room.SpectatorCatchUpDropped());
    for (int i = 3; i < 6; ++i) room.OnMessage(event(i));  // past the bound
    EXPECT_TRUE(room.SpectatorMessageQueue.empty()) << "a part of a game is no game";
    EXPECT_TRUE(room.SpectatorCatchUpDropped());
    EXPECT_EQ(dropped.count, 1);
    EXPECT_TRUE(room.RematchVotes().empty()) << "nothing dropped is played";
    room.RemoveDelegate(&dropped);
}

// Over TLS: the server serves a certificate made for this test, and two clients that trust it
// play a game's actions over wss, each echoed and relayed in order. A client that does not trust
// it, one that reaches the server under a name the certificate does not hold, and one that speaks
// plain WebSocket never get in.
TEST(LockstepOverTls, AGameGoesOverWssAndOnlyAVerifiedLinkGetsIn) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("kt_wss_" + std::to_string(::getpid()));
    const auto cert = roomserver::testing::MakeThrowawayCertificate(folder, "IP:127.0.0.1");
    roomserver::ServerSettings settings = roomserver::testing::QuietSettings();
    settings.tlsCertificateFile = cert.certificate.string();
    settings.tlsKeyFile = cert.key.string();
    TestServer server(settings);
    RoutineScheduler scheduler;
    HandClock clock;
    auto frames = [&](const std::function<bool()>& until) { return test::TickUntil(scheduler, until); };
    auto link = [&](const std::string& host, bool tls, const std::string& trusted) {
        NetServiceSettings s;
        s.host = host;
        s.port = server.Port();
        s.secure = tls;
        s.trustedCertificates = trusted;
        return s;
    };
    auto online = [&](const std::string& id) {
        auto p = std::make_unique<Peer>(scheduler, clock, link("127.0.0.1", true, cert.certificate.string()), id);
        p->net.Connect(id, id, "1.0");
        EXPECT_TRUE(frames([&] { return p->net.InLobby(); })) << id;
        const int before = p->joins;
        p->net.CreateOrJoinSoakRoom(1);
        EXPECT_TRUE(frames([&] { return p->joins > before; })) << id;
        return p;
    };
    auto a = online("a");
    auto b = online("b");
    ASSERT_TRUE(frames([&] { return a->room && a->room->CurrentState().PlayerCount() == 2; }));
    a->room->StartGame(test::SeededStart(5), {"a", "b"});
    ASSERT_TRUE(frames([&] { return b->starts.size() == 1; }));
    a->MakeMonitor();
    b->MakeMonitor();
    constexpr int32_t kActions = 8;
    std::vector<int32_t> seenByA, seenByB;
    for (int32_t uid = 0; uid < kActions; ++uid) {
        const int32_t seat = uid % 2;
        PlantingPassAction planting(seat);
        HarvestPassAction harvest(seat);
        IGameAction& pass = (uid / 2) % 2 ? static_cast<IGameAction&>(harvest) : planting;
        pass.UID = uid;
        (seat == 0 ? a : b)->room->SendAction(pass);
        ASSERT_TRUE(frames([&] {
            for (auto [peer, seen] : {std::pair{a.get(), &seenByA}, std::pair{b.get(), &seenByB}}) {
                auto& q = peer->room->CurrentState().Messages;
                while (!q.empty()) {
                    seen->push_back(q.front().eventData->UID);
                    q.pop_front();
                }
            }
            return seenByA.size() == static_cast<std::size_t>(uid + 1) && seenByB.size() == seenByA.size();
        })) << "action " << uid;
    }
    std::vector<int32_t> all(kActions);
    for (int32_t i = 0; i < kActions; ++i) all[static_cast<std::size_t>(i)] = i;
    EXPECT_EQ(seenByA, all);
    EXPECT_EQ(seenByB, all);
    ASSERT_TRUE(frames([&] { return a->monitor->CachedActions().empty() && b->monitor->CachedActions().empty(); }))
        << "every action's echo came back";

    struct Refused {
        const char* what;
        NetServiceSettings settings;
        const char* reason;
    };
    const Refused refused[] = {
        {"a certificate it does not trust", link("127.0.0.1", true, ""), "the server's certificate did not verify"},
        {"a name the certificate does not hold", link("localhost", true, cert.certificate.string()),
         "the server's certificate did not verify"},
        {"plain WebSocket", link("127.0.0.1", false, ""), "the server refused the WebSocket handshake"},
        {"a trusted file that does not read", link("127.0.0.1", true, (folder / "missing.pem").string()),
         "cannot read the trusted certificates"},
    };
    for (const Refused& r : refused) {
        ScopedLogCapture log;
        Peer outsider(scheduler, clock, r.settings, "outsider");
        outsider.net.Connect("outsider", "outsider", "1.0");
        EXPECT_TRUE(frames([&] { return log.Count(LogLevel::Warning, "OnFailedToConnectToTether") > 0; })) << r.what;
        EXPECT_EQ(log.Count(LogLevel::Warning, r.reason), 1) << r.what;
        EXPECT_FALSE(outsider.net.InLobby()) << r.what;
    }
    a.reset();
    b.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

}  // namespace
}  // namespace kt
