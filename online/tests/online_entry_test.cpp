// The way into the lobby: against the real room server, a closed port, a server that never
// answers, and a platform sign-in that cannot be made or never ends. Every way ends, in the
// lobby or in a failure that names its message; none waits for ever.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "foundation/user_service.h"
#include "online/online_entry.h"
#include "online/tests/online_test_support.h"
#include "online/tether_net_service.h"
#include "server/testing/test_server.h"

namespace kt {
namespace {

using roomserver::testing::TestServer;

// Stands in for a platform whose flags a case sets before the entry starts. As built it needs a
// sign-in, is not yet authenticated, allows one after launch, is online, and its sign-in succeeds,
// so a case changes only the flag it is about.
class FakePlatform final : public IPlatformService {
public:
    bool needsSignIn = true, authenticated = false, postLaunch = true, online = true;
    bool signInHangs = false, signInWorks = true;
    int signIns = 0;
    Routine AuthenticationRoutine() override { co_return; }
    std::optional<std::string> GetUserId() override { return std::nullopt; }
    std::string GetAuthToken() override { return {}; }
    bool IsOnline() override { return online; }
    bool IsAuthenticated() override { return authenticated; }
    bool CanAuthenticatePostLaunch() override { return postLaunch; }
    bool RequiresAuthenticateForOnlineServices() override { return needsSignIn; }
    bool IsAuthenticatedForOnlineServices() override { return authenticated; }
    // The outcome is left in `authenticated`, not returned or thrown: a refused sign-in ends just
    // like a good one, and the caller has to ask IsAuthenticatedForOnlineServices afterwards.
    // While `signInHangs` is set the routine yields frame after frame and never gets to that
    // point, so whoever waits for it needs a limit of its own.
    Routine AuthenticationRoutineForOnlineServices() override {
        // Counted before the first wait, so a sign-in that hangs still counts as one.
        ++signIns;
        while (signInHangs) co_await NextFrame{};
        // Even a good sign-in takes a frame, so an entry that did not wait for it would still see
        // `authenticated` false.
        co_await NextFrame{};
        authenticated = signInWorks;
    }
    bool IsCommunicationRestricted() override { return false; }
};

// A port that takes connections and never says a word.
class SilentPort {
public:
    // Listens but never calls accept: the kernel completes the handshake from the backlog, so a
    // client's connect succeeds and then no byte comes back. Binding to port 0 lets the system
    // pick a free port, which getsockname then reads back.
    SilentPort() {
        _fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = 0;
        EXPECT_EQ(::bind(_fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
        EXPECT_EQ(::listen(_fd, 8), 0);
        socklen_t len = sizeof a;
        ::getsockname(_fd, reinterpret_cast<sockaddr*>(&a), &len);
        _port = ntohs(a.sin_port);
    }
    ~SilentPort() { ::close(_fd); }
    uint16_t Port() const { return _port; }

private:
    int _fd = -1;
    uint16_t _port = 0;
};

// A port nothing listens on: taken from the system and given back.
uint16_t ClosedPort() {
    // The port number is copied out before the destructor closes the socket, so the caller gets a
    // port whose listener has gone.
    SilentPort p;
    return p.Port();
}

// One client with its own scheduler and fake clock. The member order matters: `entry` holds the
// net service and reads `clock` through its lambda, so both are declared before it and outlive it.
struct Entry {
    RoutineScheduler scheduler;
    RoutineRunner runner{scheduler};
    TetherNetService net;
    double clock = 0;
    OnlineEntry entry;
    RoutineJobPtr job;

    Entry(uint16_t port, IPlatformService* platform)
        : net(NetServiceSettings{"127.0.0.1", port, {}, nullptr}), entry(net, platform, [this] { return clock; }) {
        runner.Initialize();
        net.Initialize(runner);
    }
    // Runs before any member is destroyed, so routines are stopped while the `entry` and `net`
    // they use still exist.
    ~Entry() { scheduler.StopAll(); }
    void Start() { job = scheduler.Start(entry.Enter({"ann", "Ann", "1.0"}), "online entry"); }
    // Ticks (the fake clock a little ahead each frame) until the entry has ended.
    bool Ended(double secondsPerFrame = 0.001) {
        // The condition moves the clock once after each tick. TickUntil sleeps about a millisecond
        // a frame, so at 0.05 a frame 200 frames make 10 fake seconds in well under a second of
        // real sleep, and a long timeout passes quickly. Start must have been called, as `job` is
        // read here.
        return test::TickUntil(scheduler, [&] {
            clock += secondsPerFrame;
            return !job->Running();
        });
    }
};

TEST(OnlineEntry, EachWayEndsInTheLobbyOrInAFailureWithItsMessage) {
    TestServer server;
    SilentPort silent;
    struct Case {
        const char* name;
        std::function<uint16_t()> port;
        // An empty function gives the entry a null platform. A function that does nothing, as in
        // "signed in first", gives it the fake with its defaults, hence one sign-in there and none
        // in "the server answers".
        std::function<void(FakePlatform&)> platform;  // none: no sign-in asked for
        double secondsPerFrame;
        OnlineEntry::Step step;
        const char* message;
        int signIns;
    };
    // The sign-in counts also pin the order of steps: without a network the sign-in is still made
    // once before the entry fails, while a platform that cannot sign in after launch fails with no
    // attempt at all.
    const Case cases[] = {
        {"the server answers", [&] { return server.Port(); }, {}, 0.001, OnlineEntry::Step::Lobby, "", 0},
        {"signed in first", [&] { return server.Port(); }, [](FakePlatform&) {}, 0.001, OnlineEntry::Step::Lobby, "", 1},
        {"nothing listens", [] { return ClosedPort(); }, {}, 0.001, OnlineEntry::Step::Failed,
         "error_no_network_connection", 0},
        {"the server never answers", [&] { return silent.Port(); }, {}, 0.05, OnlineEntry::Step::Failed,
         "error_network_connection_lost", 0},
        {"no sign-in after launch", [&] { return server.Port(); }, [](FakePlatform& p) { p.postLaunch = false; }, 0.001,
         OnlineEntry::Step::Failed, "error_authentication_switch", 0},
        {"a sign-in that never ends", [&] { return server.Port(); }, [](FakePlatform& p) { p.signInHangs = true; },
         0.05, OnlineEntry::Step::Failed, "error_authentication_switch", 1},
        {"a sign-in refused", [&] { return server.Port(); }, [](FakePlatform& p) { p.signInWorks = false; }, 0.001,
         OnlineEntry::Step::Failed, "error_authentication_switch", 1},
        {"signed in without a network", [&] { return server.Port(); }, [](FakePlatform& p) { p.online = false; },
         0.001, OnlineEntry::Step::Failed, "error_no_network_connection", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakePlatform platform;
        if (c.platform) c.platform(platform);
        // Declared after `platform`, so it is destroyed first and never holds a dangling pointer
        // to it.
        Entry e(c.port(), c.platform ? &platform : nullptr);
        e.Start();
        // Fatal, because an entry that is still running has no outcome for the checks below.
        ASSERT_TRUE(e.Ended(c.secondsPerFrame)) << "still waiting";
        EXPECT_EQ(e.entry.CurrentStep(), c.step);
        EXPECT_EQ(e.entry.FailureMessageKey(), c.message);
        EXPECT_EQ(platform.signIns, c.signIns);
        if (c.step == OnlineEntry::Step::Lobby) {
            EXPECT_TRUE(e.net.InLobby());
        } else {
            EXPECT_FALSE(e.entry.FailureTitleKey().empty());
            EXPECT_EQ(e.net.GetStatus(), OnlineStatus::Offline) << "a failure leaves no connection behind";
            e.entry.Reset();
            EXPECT_EQ(e.entry.CurrentStep(), OnlineEntry::Step::Idle);
        }
    }
}

}  // namespace
}  // namespace kt
