// The REST analytics back end against a local server: the upload form exactly as it arrives,
// the queue's order, retries and bound, and the user id's consent.

#include <gtest/gtest.h>

#include "foundation/player_prefs.h"
#include "telemetry/analytics.h"
#include "telemetry/tests/telemetry_test_support.h"
#include "telemetry/web_request.h"

namespace kt::test {
namespace {

// The key appears in the form as the client field and is also part of the text under the checksum,
// so changing it changes both expected values in the exact-body test.
constexpr const char* kKey = "0123456789abcdef0123456789abcdef";

// Runs the real REST back end against a local server, with time and frames under the test's
// control. Members are destroyed in reverse order, so analytics goes first, while the web handler,
// prefs, server and runner it was given still exist; keep it declared last.
struct RestFixture {
    explicit RestFixture(TestHttpServer::Responder responder = {}, std::size_t maxCached = 256,
                         bool userIdAllowed = false)
        : server(std::move(responder)) {
        // The device id is stored before the back end is built, so the form carries dev-1 instead
        // of a newly made id that no exact comparison could expect.
        prefs.SetString("device_id", "dev-1");
        web.Start(stepped.Runner);
        analytics = std::make_unique<MetricsRESTAnalytics>(
            MetricsConfig{kKey, userIdAllowed, userIdAllowed},
            MetricsRESTAnalytics::Options{server.Uri("/metrics"), maxCached, 1.0},
            AnalyticsDeviceFacts{"1.2.3", "Ubuntu 22.04 LTS 64 bit", "PC"},
            MetricsRESTAnalytics::Services{web, prefs, stepped.Runner, stepped.Clock,
                                           [] { return std::string("en"); }, [] { return 193485963u; }});
    }
    // Steps frames (with a little real time for the server) until `n` requests arrived.
    bool StepUntilReceived(std::size_t n) {
        // The arrival count alone is not enough: the server counts a request before the client has
        // handled its answer. Waiting for PostInFlight to clear as well means the queue has
        // settled for that post when the test looks at it.
        return PumpUntil([&] { stepped.Step(); }, [&] { return server.Count() >= n && !analytics->PostInFlight(); });
    }

    SteppedRunner stepped;
    TestHttpServer server;
    LocalStoragePlayerPrefs prefs{nullptr};
    HttpClientWebRequestHandler web;
    std::unique_ptr<MetricsRESTAnalytics> analytics;
};

// Compares the whole body as text, so field order, escaping and number format are all fixed.
// 2024-01-01T00:00:00Z is 1704067200000 ms after the Unix epoch; less the 8 hours of the time base
// (28800000 ms) that gives the 1704038400000 seen both in the record and in upload_time.
TEST(MetricsRESTAnalytics, TheUploadFormIsExact) {
    RestFixture f;
    f.analytics->StartSending();
    f.analytics->Initialize();
    ASSERT_TRUE(f.StepUntilReceived(1));
    const auto got = f.server.Received();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].target, "/metrics");
    EXPECT_EQ(got[0].Header("Content-Type"), "application/x-www-form-urlencoded");
    // Logged and posted at 2024-01-01T00:00:00Z: the time base is 08:00 UTC.
    EXPECT_EQ(got[0].body,
              "e=%5B%7B%22event_type%22%3A%22session_start%22%2C%22event_id%22%3A0%2C%22timestamp%22%3A"
              "1704038400000%2C%22user_id%22%3Anull%2C%22device_id%22%3A%22dev-1%22%2C%22device_manufacturer"
              "%22%3A%22%22%2C%22version_name%22%3A%221.2.3%22%2C%22os_name%22%3A%22Ubuntu+22.04+LTS%22%2C%22"
              "os_version%22%3A%22+64+bit%22%2C%22platform%22%3A%22Windows%22%2C%22language%22%3A%22en%22%2C"
              "%22device_model%22%3A%22PC%22%2C%22session_id%22%3A193485963%2C%22user_properties%22%3A%7B%7D"
              "%2C%22event_properties%22%3A%7B%7D%7D%5D"
              "&upload_time=1704038400000&checksum=a06e0eeb8fd8ef52938d3398bbc3b54a"
              "&client=0123456789abcdef0123456789abcdef&v=2");
}

// Initialize queues session_start as event 0, so the two logged events get ids 1 and 2 and arrive
// as the second and third requests, one record to each post.
TEST(MetricsRESTAnalytics, PropertiesKeepTheirOrderAndTypesAndEventIdsCount) {
    RestFixture f;
    f.analytics->Initialize();
    AnalyticsProps props = AnalyticsProps::object();
    // The key z goes in before a on purpose: a container that sorts its keys would pass the value
    // checks but fail the text comparison below.
    props["z"] = 1;
    props["a"] = "t\xC3\xA9xt & more";
    props["none"] = nullptr;
    props["list"] = {-1, 2};
    props["f"] = 1.5;
    AnalyticsProps user = AnalyticsProps::object({{"u", 7}});
    f.analytics->LogEvent("GAME_START", props, user);
    f.analytics->LogEvent("later");  // the last user properties again, no event properties
    f.analytics->StartSending();
    ASSERT_TRUE(f.StepUntilReceived(3));
    const auto got = f.server.Received();
    const auto second = UploadedRecord(got[1]);
    EXPECT_EQ(second["event_id"], 1);
    EXPECT_EQ(second["event_properties"].dump(),
              "{\"z\":1,\"a\":\"t\xC3\xA9xt & more\",\"none\":null,\"list\":[-1,2],\"f\":1.5}");
    EXPECT_EQ(second["user_properties"], user);
    const auto third = UploadedRecord(got[2]);
    EXPECT_EQ(third["event_type"], "later");
    EXPECT_EQ(third["event_id"], 2);
    EXPECT_EQ(third["user_properties"], user);
    EXPECT_TRUE(third["event_properties"].empty());
    // The checksum covers the JSON before escaping, with the upload time.
    for (const auto& r : got) {
        std::map<std::string, std::string> form;
        for (const auto& [k, v] : ParseForm(r.body)) form[k] = v;
        // Recomputes the digest from the received fields. The leading 2 equals the form's v field,
        // and the order version, key, JSON, upload time matters, since any other order gives
        // another digest.
        EXPECT_EQ(form["checksum"], Md5Hex(std::string("2") + kKey + form["e"] + form["upload_time"]));
    }
}

// A failed post leaves its record at the head, and later records wait behind it. Three failures
// and one success make four session_start requests, then b and c follow once each: six requests in
// all.
TEST(MetricsRESTAnalytics, OneInFlightHeadRetriedUntilSuccessThenDrainsInOrder) {
    // The first three posts fail (500, no answer, 500); the rest succeed.
    RestFixture f([](const TestHttpServer::Request&, int index) {
        // The index counts requests from zero, so index 1 is the second post. It covers a
        // connection that closes with no answer, which has to be retried just like an HTTP 500.
        if (index == 1) return TestHttpServer::Reply{200, "", TestHttpServer::Mode::CloseWithoutAnswer};
        return index < 3 ? TestHttpServer::Reply{500, "down"} : TestHttpServer::Reply{};
    });
    f.analytics->Initialize();
    f.analytics->LogEvent("b");
    f.analytics->LogEvent("c");
    // Nothing leaves before the application has booted.
    for (int i = 0; i < 30; ++i) f.stepped.Step();
    EXPECT_EQ(f.server.Count(), 0u);
    f.analytics->StartSending();
    ASSERT_TRUE(f.StepUntilReceived(6));
    EXPECT_TRUE(PumpUntil([&] { f.stepped.Step(); }, [&] { return f.analytics->CachedCount() == 0; }));
    std::vector<std::string> order;
    for (const auto& r : f.server.Received()) order.push_back(UploadedRecord(r)["event_type"]);
    EXPECT_EQ(order, (std::vector<std::string>{"session_start", "session_start", "session_start",
                                               "session_start", "b", "c"}));
    // Checked again after the queue has emptied, to show that no record was posted a second time
    // after its success. Failures are retries, not drops, so the dropped count stays at zero.
    EXPECT_EQ(f.server.Count(), 6u);
    EXPECT_EQ(f.analytics->DroppedCount(), 0u);
}

TEST(MetricsRESTAnalytics, AFailingEndpointHoldsAtMostTheBoundDroppingTheOldest) {
    RestFixture f([](const auto&, int) { return TestHttpServer::Reply{500, "down"}; }, 4);
    f.analytics->Initialize();
    f.analytics->StartSending();
    // Waits for the arrival only, unlike StepUntilReceived, so session_start may or may not still
    // be in flight when the burst is logged. The checks below allow for both cases.
    ASSERT_TRUE(PumpUntil([&] { f.stepped.Step(); }, [&] { return f.server.Count() >= 1; }));
    for (int i = 0; i < 10; ++i) f.analytics->LogEvent("e" + std::to_string(i));
    EXPECT_EQ(f.analytics->CachedCount(), 4u);
    // session_start and e0 to e9 make 11 records; a bound of 4 leaves 7 dropped. If session_start
    // is in flight it stays and e0 to e6 go; otherwise session_start and e0 to e5 go.
    EXPECT_EQ(f.analytics->DroppedCount(), 7u);
    // The newest records are kept (and a record being posted is never dropped under its post).
    f.server.SetResponder([](const auto&, int) { return TestHttpServer::Reply{}; });
    ASSERT_TRUE(PumpUntil([&] { f.stepped.Step(); }, [&] { return f.analytics->CachedCount() == 0; }));
    std::vector<std::string> order;
    for (const auto& r : f.server.Received()) order.push_back(UploadedRecord(r)["event_type"]);
    ASSERT_GE(order.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(order.end() - 3, order.end()),
              (std::vector<std::string>{"e7", "e8", "e9"}));
    // The fourth from the end is the one record that depends on timing: session_start if it was
    // being posted during the burst, e6 if it was not.
    const std::string fourth = order[order.size() - 4];
    EXPECT_TRUE(fourth == "session_start" || fourth == "e6") << fourth;
}

// Initialize is not called, so there is no session_start and the first request is event a.
TEST(MetricsRESTAnalytics, TheUserIdIsSentOnlyWhileAllowed) {
    RestFixture f;
    f.analytics->SetUserId("u-early");  // not allowed: forgotten
    f.analytics->LogEvent("a");
    f.analytics->SetUserIdEnabled(true);
    f.analytics->SetUserId("u-1");
    f.analytics->LogEvent("b");
    f.analytics->SetUserIdEnabled(false);
    f.analytics->LogEvent("c");
    f.analytics->StartSending();
    ASSERT_TRUE(f.StepUntilReceived(3));
    const auto got = f.server.Received();
    EXPECT_TRUE(UploadedRecord(got[0])["user_id"].is_null());
    // The id is fixed in the record when the event is logged. Event b keeps u-1 although the
    // permission has been withdrawn again by the time it is uploaded.
    EXPECT_EQ(UploadedRecord(got[1])["user_id"], "u-1");
    EXPECT_TRUE(UploadedRecord(got[2])["user_id"].is_null());
    for (const auto& r : got) EXPECT_EQ(r.body.find("u-early"), std::string::npos);
}

TEST(MetricsRESTAnalytics, AnUnconfiguredEndpointSendsNothing) {
    SteppedRunner stepped;
    LocalStoragePlayerPrefs prefs(nullptr);
    int posts = 0;
    // Counts posts and reports success at once, so a post that slipped out would show in the
    // counter and could also empty the queue. A local struct cannot use the enclosing function's
    // local variables, hence the pointer member.
    struct CountingWeb final : WebRequestHandler {
        int* posts;
        void Post(const std::string&, std::string, const WebRequestHeaders&, OnPostSuccess s, OnPostFailure) override {
            ++*posts;
            if (s) s();
        }
    } web;
    web.posts = &posts;
    // Either missing half is enough to hold uploads back: first an empty address with a key, then
    // an address with an empty key.
    for (const auto& [uri, key] : {std::pair<std::string, std::string>{"", kKey}, {"http://127.0.0.1:9/", ""}}) {
        MetricsRESTAnalytics a(MetricsConfig{key, false, false}, {uri, 8, 1.0}, {}, {web, prefs, stepped.Runner, stepped.Clock, {}, {}});
        a.Initialize();
        a.StartSending();
        for (int i = 0; i < 30; ++i) stepped.Step();
        // The session_start record is still queued after 30 frames; missing configuration keeps
        // records and does not discard them.
        EXPECT_EQ(a.CachedCount(), 1u);
    }
    EXPECT_EQ(posts, 0);
    // A device id is made once and kept.
    EXPECT_TRUE(prefs.HasKey("device_id"));
}

TEST(AnalyticsWireHelpers, OsSplitTimeBaseDigestAndEscaping) {
    struct Split {
        const char* in;
        const char* name;
        const char* version;
    };
    // The version keeps its leading space, so name and version joined give the input back. Text
    // without a space, as in Haiku, is returned whole as both parts.
    for (const Split s : {Split{"Ubuntu 22.04 LTS 64 bit", "Ubuntu 22.04 LTS", " 64 bit"},
                          Split{"Windows 10 Pro", "Windows 10", " Pro"},
                          Split{"Linux 6.1", "Linux", " 6.1"},
                          Split{"Haiku", "Haiku", "Haiku"},
                          Split{"", "", ""}}) {
        SCOPED_TRACE(s.in);
        EXPECT_EQ(SplitOsDescription(s.in), (std::pair<std::string, std::string>{s.name, s.version}));
    }
    using namespace std::chrono;
    const UtcTime base = sys_days(year(1970) / 1 / 1) + hours(8);
    EXPECT_EQ(EpochTime(base), 0);
    EXPECT_EQ(EpochTime(base - hours(8)), -28800000);
    EXPECT_EQ(EpochTime(base + microseconds(1499)), 1);
    // Milliseconds are rounded, not cut off: 1499 µs gives 1, while 1500 µs gives 2 where
    // truncation would give 1.
    EXPECT_EQ(EpochTime(base + microseconds(1500)), 2);
    EXPECT_EQ(Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Md5Hex("The quick brown fox jumps over the lazy dog"), "9e107d9d372bb6826bd81d3542a419d6");
    // A space becomes a plus sign, so a real plus must become %2B to stay distinct. The tilde is
    // escaped too, and UTF-8 text is escaped byte by byte with upper-case hex digits.
    EXPECT_EQ(FormEscape("aZ09-_.* +&=/\"\xC3\xA9~"), "aZ09-_.*+%2B%26%3D%2F%22%C3%A9%7E");
}

TEST(AnalyticsSettings, RestOnDesktopAndConsoleNothingElsewhere) {
    EXPECT_TRUE(AnalyticsSettings::UseRESTAPI(RuntimePlatform::LinuxPlayer));
    EXPECT_TRUE(AnalyticsSettings::UseRESTAPI(RuntimePlatform::Switch));
    EXPECT_FALSE(AnalyticsSettings::Enabled(RuntimePlatform::LinuxEditor));
    EXPECT_TRUE(AnalyticsSettings::UseEmbeddedSDK(RuntimePlatform::Android));
    // The null back end ignores the switch: the user id still reads as disabled after being
    // enabled.
    NullAnalytics none;
    none.SetUserIdEnabled(true);
    EXPECT_FALSE(none.EnableUserID());
}

}  // namespace
}  // namespace kt::test
