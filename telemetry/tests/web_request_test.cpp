// Posting through the HTTP client against a local server: what arrives, and how each kind of
// answer (or none) reaches the callbacks and the log.

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <thread>

#include "engine/log.h"
#include "engine/scheduler.h"
#include "foundation/routine_runner.h"
#include "telemetry/tests/test_http_server.h"
#include "telemetry/web_request.h"

namespace kt::test {
namespace {

// A code of -1 means that the failure callback never ran; 0 is a real result, reported when no
// usable answer came.
struct Outcome {
    bool success = false;
    bool failure = false;
    int64_t code = -1;
    std::string message;
    bool Done() const { return success || failure; }
};

// Posts and then polls until one of the callbacks has run. They write into the local `out` by
// reference and are called from inside Poll, on this thread, so the fields need no lock.
Outcome PostAndWait(HttpClientWebRequestHandler& web, const std::string& uri, std::string body,
                    const WebRequestHeaders& headers = {}) {
    Outcome out;
    web.Post(uri, std::move(body), headers, [&] { out.success = true; },
             [&](int64_t code, const std::string& message) {
                 out.failure = true;
                 out.code = code;
                 out.message = message;
             });
    EXPECT_FALSE(out.Done()) << "the real handler reports in a later poll, never inside Post";
    EXPECT_TRUE(PumpUntil([&] { web.Poll(); }, [&] { return out.Done(); }));
    return out;
}

TEST(HttpClientWebRequest, PostsTheBytesAndHeadersUnchanged) {
    TestHttpServer server;
    HttpClientWebRequestHandler web;
    // The explicit length keeps the zero byte: built from the bare literal, the string would stop
    // after 8 bytes. The 11 bytes are six ASCII characters, two bytes above 0x7F, the zero, the
    // "z" and the literal's own terminator. They arrive whole because the handler gives libcurl
    // the body's size instead of letting it look for a terminator.
    const std::string body = std::string("a=1&b=\xC3\xA9\0z", 11);
    Outcome out = PostAndWait(web, server.Uri("/upload"), body,
                              {{"Content-Type", "application/x-www-form-urlencoded"}, {"X-One", "1"}});
    EXPECT_TRUE(out.success);
    const auto got = server.Received();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].method, "POST");
    EXPECT_EQ(got[0].target, "/upload");
    EXPECT_EQ(got[0].body, body);
    EXPECT_EQ(got[0].Header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(got[0].Header("X-One"), "1");
    // Header returns an empty string for a field that is absent, so this holds when no Expect
    // header was sent.
    EXPECT_EQ(got[0].Header("Expect"), "");
}

// Finish compares the status with 200 exactly, so other 2xx codes take the failure path too. The
// handler does not ask libcurl to follow redirects, so a 302 is reported as it stands. A 204 has
// no body, which leaves its message empty.
TEST(HttpClientWebRequest, OnlyStatus200IsSuccess) {
    struct Case {
        int status;
        bool success;
    };
    for (const Case c : {Case{200, true}, Case{201, false}, Case{204, false}, Case{302, false},
                         Case{404, false}, Case{500, false}}) {
        SCOPED_TRACE(c.status);
        TestHttpServer server([&](const auto&, int) {
            return TestHttpServer::Reply{c.status, c.status == 204 ? "" : "why " + std::to_string(c.status)};
        });
        HttpClientWebRequestHandler web;
        ScopedLogCapture log;
        Outcome out = PostAndWait(web, server.Uri(), "x");
        EXPECT_EQ(out.success, c.success);
        if (!c.success) {
            EXPECT_EQ(out.code, c.status);
            EXPECT_EQ(out.message, c.status == 204 ? "" : "why " + std::to_string(c.status));
            EXPECT_EQ(log.Count(LogLevel::Warning, "HTTP error " + std::to_string(c.status) + ": "), 1);
        }
    }
}

// With no status received, the transfer's error result is reported as code 0, and the message is
// libcurl's general text for that error, passed through Redact. Port and path are searched for
// separately, so that a partial mention of the address would fail the test as well.
TEST(HttpClientWebRequest, NoAnswerIsCodeZeroAndTheLogNamesNoEndpoint) {
    struct Case {
        const char* name;
        TestHttpServer::Mode mode;
    };
    for (const Case c : {Case{"closed", TestHttpServer::Mode::CloseWithoutAnswer},
                         Case{"not http", TestHttpServer::Mode::Garbage}}) {
        SCOPED_TRACE(c.name);
        TestHttpServer server([&](const auto&, int) { return TestHttpServer::Reply{200, "", c.mode}; });
        HttpClientWebRequestHandler web;
        ScopedLogCapture log;
        Outcome out = PostAndWait(web, server.Uri("/secret-path"), "x");
        EXPECT_TRUE(out.failure);
        EXPECT_EQ(out.code, 0);
        EXPECT_FALSE(out.message.empty());
        for (const auto& line : log.Lines()) {
            EXPECT_EQ(line.text.find(std::to_string(server.Port())), std::string::npos) << line.text;
            EXPECT_EQ(line.text.find("secret-path"), std::string::npos) << line.text;
        }
    }
    // Nothing listens on the port any more.
    unsigned short port;
    {
        // The server's destructor joins its thread and closes the listening socket at the end of
        // this block; only the port number is kept.
        TestHttpServer gone;
        port = gone.Port();
    }
    HttpClientWebRequestHandler web;
    Outcome out = PostAndWait(web, "http://127.0.0.1:" + std::to_string(port) + "/", "x");
    EXPECT_EQ(out.code, 0);
    EXPECT_EQ(out.message.find(std::to_string(port)), std::string::npos);
}

// The limit applies before the redaction. The first 1024 bytes are kept, then the 8-byte secret
// becomes the 10-byte "[redacted]", which gives the 1026 bytes named in the log line. The secret
// must be registered before the answer is reported, since Finish redacts with the list as it is
// then.
TEST(HttpClientWebRequest, AHugeErrorBodyIsCutAndSecretsAreRedacted) {
    const std::string echoed = "key=0123abcd " + std::string(200000, 'z');
    TestHttpServer server([&](const auto&, int) { return TestHttpServer::Reply{500, echoed}; });
    HttpClientWebRequestHandler::Options options;
    options.MaxResponseBytes = 1024;
    HttpClientWebRequestHandler web(options);
    web.AddSecret("0123abcd");
    ScopedLogCapture log;
    Outcome out = PostAndWait(web, server.Uri(), "x");
    EXPECT_EQ(out.code, 500);
    EXPECT_LT(out.message.size(), 1024u + 16u);  // the cut body, with the longer redaction mark
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(out.message.rfind("key=[redacted] zz", 0), 0u);
    EXPECT_EQ(log.Count(LogLevel::Warning, "0123abcd"), 0);
    // The log line holds the start of the body and its length, not the whole kilobyte.
    EXPECT_EQ(log.Count(LogLevel::Warning, "(1026 bytes)"), 1);
    for (const auto& line : log.Lines()) EXPECT_LT(line.text.size(), 300u) << line.text;
}

TEST(HttpClientWebRequest, AnAnswerCutShortIsAFailureWithoutASuccessCode) {
    struct Case {
        int status;
        int64_t code;
    };
    // CutBody announces 1000 bytes more than it sends, so libcurl reports an error although a
    // status has arrived. Finish turns a status from 200 to 299 into 0 in that case and keeps
    // others: 200 gives 0, 500 stays 500.
    for (const Case c : {Case{200, 0}, Case{500, 500}}) {
        SCOPED_TRACE(c.status);
        TestHttpServer server([&](const auto&, int) {
            return TestHttpServer::Reply{c.status, "partial", TestHttpServer::Mode::CutBody};
        });
        HttpClientWebRequestHandler web;
        ScopedLogCapture log;
        Outcome out = PostAndWait(web, server.Uri(), "x");
        EXPECT_FALSE(out.success);
        EXPECT_TRUE(out.failure);
        EXPECT_EQ(out.code, c.code);
    }
}

// The transfers run on the handler's own thread: a post reaches the server with no poll at all,
// so a slow handshake or name lookup never costs a frame; the poll only reports.
TEST(HttpClientWebRequest, TransfersMoveOnWithoutTheFramesPolling) {
    TestHttpServer server;
    HttpClientWebRequestHandler web;
    Outcome out;
    web.Post(server.Uri(), "x", {}, [&] { out.success = true; }, nullptr);
    // The step is empty on purpose: the request must reach the server without a Poll.
    EXPECT_TRUE(PumpUntil([] {}, [&] { return server.Count() == 1; }));
    // Even if the answer is already in, the callback waits in the ended list until Poll takes it
    // out.
    EXPECT_FALSE(out.Done());
    EXPECT_TRUE(PumpUntil([&] { web.Poll(); }, [&] { return out.Done(); }));
    EXPECT_TRUE(out.success);
}

// Against an endpoint that never answers, posts wait in a bounded queue: the oldest waiting
// posts fail (code 0) and are counted, the newest are sent once the endpoint answers again.
TEST(HttpClientWebRequest, AHangingEndpointHoldsABoundedQueueOldestDropped) {
    // Atomic because the server's thread reads it while the test sets it. It is declared before
    // the server, so it outlives that thread.
    std::atomic<bool> release{false};
    TestHttpServer server([&](const auto&, int) {
        while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return TestHttpServer::Reply{};
    });
    HttpClientWebRequestHandler::Options options;
    options.MaxInFlight = 1;
    options.MaxWaiting = 3;
    HttpClientWebRequestHandler web(options);
    // Sized up front, since the callbacks index into it later.
    std::vector<Outcome> outs(9);
    auto post = [&](int i) {
        // `i` is copied because the callbacks run after `post` has returned; `outs` outlives them
        // and can be held by reference.
        web.Post(server.Uri(), std::to_string(i), {}, [&, i] { outs[static_cast<std::size_t>(i)].success = true; },
                 [&, i](int64_t code, const std::string& message) {
                     outs[static_cast<std::size_t>(i)].failure = true;
                     outs[static_cast<std::size_t>(i)].code = code;
                     outs[static_cast<std::size_t>(i)].message = message;
                 });
    };
    post(0);
    // Post 0 must hold the only slot before the others are queued. Were it still waiting, it would
    // be the oldest and the first to be dropped.
    ASSERT_TRUE(PumpUntil([&] { web.Poll(); }, [&] { return server.Count() == 1; }));
    ScopedLogCapture log;
    // Posts 1 to 3 fill the queue, then 4 pushes out 1, 5 pushes out 2, and so on until 8 pushes
    // out 5. That makes five drops and leaves 6, 7 and 8 waiting.
    for (int i = 1; i < 9; ++i) post(i);
    // One poll is enough: Post itself moves a dropped transfer to the ended list, so nothing here
    // depends on the transfer thread.
    web.Poll();
    EXPECT_EQ(web.DroppedCount(), 5u);
    EXPECT_EQ(web.WaitingCount(), 3u);
    for (int i = 1; i <= 5; ++i) {
        EXPECT_TRUE(outs[static_cast<std::size_t>(i)].failure) << i;
        EXPECT_EQ(outs[static_cast<std::size_t>(i)].code, 0) << i;
    }
    release = true;
    // The count falls only inside Poll, which then runs the callbacks before it returns, so at
    // zero the outcomes are complete.
    ASSERT_TRUE(PumpUntil([&] { web.Poll(); }, [&] { return web.InFlightCount() == 0; }));
    std::vector<std::string> bodies;
    for (const auto& r : server.Received()) bodies.push_back(r.body);
    // With one slot and a first-in, first-out queue the order of arrival is fixed.
    EXPECT_EQ(bodies, (std::vector<std::string>{"0", "6", "7", "8"}));
    for (int i : {0, 6, 7, 8}) EXPECT_TRUE(outs[static_cast<std::size_t>(i)].success) << i;
}

TEST(HttpClientWebRequest, AbsentCallbacksStillSendAndLogAndPollingRunsOnTheRunner) {
    TestHttpServer server([](const auto&, int) { return TestHttpServer::Reply{503, "busy"}; });
    RoutineScheduler scheduler;
    RoutineRunner runner(scheduler);
    runner.Initialize();
    // Declared after the runner so that it is destroyed first: its destructor stops the polling
    // job on that runner.
    HttpClientWebRequestHandler web;
    web.Start(runner);
    ScopedLogCapture log;
    web.Post(server.Uri(), "x", {}, nullptr, nullptr);
    // Ticking the scheduler resumes the polling routine, which polls once a frame. With no
    // callbacks given, the warning is the only sign that the post has ended; it is written before
    // the failure callback is tested for null.
    EXPECT_TRUE(PumpUntil([&] { scheduler.Tick(); },
                          [&] { return log.Count(LogLevel::Warning, "HTTP error 503: busy") == 1; }));
    EXPECT_EQ(server.Count(), 1u);
    EXPECT_EQ(web.InFlightCount(), 0u);
}

// Success is reported before Post returns and the address is never used, so callers must be ready
// for a callback while they are still inside Post.
TEST(NullWebRequest, SucceedsInsidePost) {
    NullWebRequestHandler web;
    bool success = false, failure = false;
    web.Post("http://127.0.0.1:1/", "x", {}, [&] { success = true; }, [&](int64_t, const std::string&) { failure = true; });
    EXPECT_TRUE(success);
    EXPECT_FALSE(failure);
    web.Post("", "", {}, nullptr, nullptr);  // absent callbacks are simply not called
}

TEST(WebRequestSettings, DesktopPlayersPostOverHttpOthersPostNothing) {
    struct Case {
        RuntimePlatform platform;
        bool enabled, http, anvil;
    };
    // Enabled means that either of the other two holds. Switch is the case to watch: it counts as
    // enabled, yet the factory looks only at UseHttpClient and hands it the null handler, which
    // reports success without sending.
    for (const Case c : {Case{RuntimePlatform::LinuxPlayer, true, true, false},
                         Case{RuntimePlatform::WindowsPlayer, true, true, false},
                         Case{RuntimePlatform::OSXPlayer, true, true, false},
                         Case{RuntimePlatform::Switch, true, false, true},
                         Case{RuntimePlatform::LinuxEditor, false, false, false},
                         Case{RuntimePlatform::Android, false, false, false}}) {
        SCOPED_TRACE(static_cast<int>(c.platform));
        EXPECT_EQ(WebRequestSettings::Enabled(c.platform), c.enabled);
        EXPECT_EQ(WebRequestSettings::UseHttpClient(c.platform), c.http);
        EXPECT_EQ(WebRequestSettings::UseAnvil(c.platform), c.anvil);
        auto handler = MakeWebRequestHandler(c.platform);
        EXPECT_EQ(dynamic_cast<HttpClientWebRequestHandler*>(handler.get()) != nullptr, c.http);
    }
}

}  // namespace
}  // namespace kt::test
