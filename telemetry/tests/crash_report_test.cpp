// The crash-report payload exactly as the local server receives it, the report cache across
// runs, the user data's consent, and keys kept out of reports.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>
#include <regex>

#include "engine/log.h"
#include "foundation/storage.h"
#include "telemetry/crash_report.h"
#include "telemetry/exception_service.h"
#include "telemetry/tests/test_http_server.h"
#include "telemetry/web_request.h"

namespace kt::test {
namespace {

using OJson = nlohmann::ordered_json;
// Expected as the payload's apiKey and searched for in the events and in the cache file, where it
// must not appear.
constexpr const char* kKey = "fedcba9876543210fedcba9876543210";

ReportFactory::App TestApp() { return {"proj-1", "1.2.3", 42, "abc123", "Production"}; }
ReportFactory::Device TestDevice() { return {"PC", "Linux 6.1"}; }
// A constant clock keeps breadcrumb timestamps fixed, which the exact payload comparison needs.
std::string FixedTime() { return "2024-01-01T00:00:00+00:00"; }

// Compares the serialized text, so key order counts as well as values. The report is created
// without being given a key; Write takes the key as an argument. The context Kessa.Board is the
// frame's full name Kessa.Board.Refresh without its last part, while the frame itself keeps only
// Refresh as its method.
TEST(ReportFactory, ThePayloadIsExact) {
    ReportFactory factory(TestApp(), TestDevice(), "https://notifier.example", FixedTime, {});
    // The factory writes the user it is given as it stands. Deciding whether real user data may be
    // used is tested further down, on the reporter.
    factory.SetUser({"", "", "Not Collected"});
    factory.AddBreadcrumb("hello", "Log", BreadcrumbType::log);
    const OJson report = factory.Create("NullReferenceException", "Object reference not set",
                                        "Kessa.Board.Refresh () (at Assets/Board.cs:42)");
    EXPECT_EQ(factory.Write(report, "KEY"),
              R"({"apiKey":"KEY","notifier":{"name":"Custom-REST","version":"0.0.2","url":"https://notifier.example"},)"
              R"("events":[{"payloadVersion":"4","unhandled":false,"exceptions":[{"errorClass":"NullReferenceException",)"
              R"("message":"Object reference not set","stacktrace":[{"file":"Assets/Board.cs","lineNumber":42,"method":"Refresh"}]}],)"
              R"("breadcrumbs":[{"timestamp":"2024-01-01T00:00:00+00:00","name":"Log","type":"log","metaData":{"msg":"hello"}}],)"
              R"("user":{"id":"","name":"","email":"Not Collected"},)"
              R"("app":{"id":"proj-1","version":"1.2.3","versionCode":42,"bundleVersion":null,"buildUUID":"abc123","releaseStage":"Production"},)"
              R"("device":{"manufacturer":"","model":"PC","modelNumber":"","osName":"Linux 6.1","osVersion":""},)"
              R"("context":"Kessa.Board"}]})");
}

// The bare name Exception says nothing about the error, so a non-empty reason takes its place as
// the class and the name moves to the message: Exception with boom becomes class boom, message
// Exception. With an empty reason nothing is swapped, since the class would end up blank. Later
// tests rely on this when they read an error's text from errorClass.
TEST(ReportFactory, AnErrorWithoutAClassNameCarriesItsTextAsTheClass) {
    struct Case {
        const char* name;
        const char* reason;
        const char* errorClass;
        const char* message;
    };
    ReportFactory factory(TestApp(), TestDevice(), "", FixedTime, {});
    for (const Case c : {Case{"Exception", "boom", "boom", "Exception"},
                         Case{"Exception", "", "Exception", ""},
                         Case{"IOException", "disk full", "IOException", "disk full"}}) {
        SCOPED_TRACE(c.errorClass);
        const OJson e = factory.Create(c.name, c.reason, "")["events"][0]["exceptions"][0];
        EXPECT_EQ(e["errorClass"], c.errorClass);
        EXPECT_EQ(e["message"], c.message);
    }
}

TEST(ReportFactory, StackLinesAndTheirFallbacks) {
    struct Case {
        const char* line;
        StackTraceElement frame;
    };
    for (const Case& c : {
             Case{"Kessa.Board.Refresh (System.Int32 x) (at /src/Board.cs:42)", {"/src/Board.cs", 42, "Refresh"}},
             Case{"Kessa.Board.Refresh () [0x00012] in <filename unknown>:0", {"unknown file", 0, "Refresh"}},
             Case{"Kessa.Board.Refresh () [0x00012] in /src/B.cs:7", {"/src/B.cs", 7, "Refresh"}},
             Case{"Kessa.Board.Refresh ()", {"unknown file", 0, "Refresh"}},
             Case{"Refresh (int)", {"unknown file", 0, "Refresh"}},
             Case{"Kessa.A.B () (at x.cs:99999999999999999999)", {"unknown file", 0, "B"}},
         }) {
        SCOPED_TRACE(c.line);
        const auto frames = ReportFactory::ParseStackTrace(c.line);
        ASSERT_EQ(frames.size(), 1u);
        // The row with the oversized number is checked only for its line number and method; the
        // file given for it in the table is not compared.
        if (std::string(c.line).find("99999") != std::string::npos) {
            EXPECT_EQ(frames[0].lineNumber, 0);  // a number beyond 32 bits is no line number
            EXPECT_EQ(frames[0].method, "B");
        } else {
            EXPECT_EQ(frames[0], c.frame);
        }
    }
    // The trailing newline adds no fourth frame. The first frame has no class in its name, so the
    // context comes from the next one that has: Kessa.Board.Draw gives Kessa.Board. If no frame
    // names a class, or there is no trace, the context is <unknown>.
    const std::string trace = "Refresh ()\nKessa.Board.Draw () (at b.cs:1)\nKessa.Game.Run () (at g.cs:2)\n";
    EXPECT_EQ(ReportFactory::ParseStackTrace(trace).size(), 3u);
    EXPECT_EQ(ReportFactory::ErrorContext(trace), "Kessa.Board");
    EXPECT_EQ(ReportFactory::ErrorContext("Refresh ()"), "<unknown>");
    EXPECT_EQ(ReportFactory::ErrorContext(""), "<unknown>");
    // A pathological line costs little and yields a bounded number of frames.
    EXPECT_LE(ReportFactory::ParseStackTrace(std::string(100000, '(') + ")").size(), 256u);
}

// The frame reader gives what the pattern of the report format gives, line by line.
TEST(ReportFactory, StackLinesReadAsTheFormatsPatternReadsThem) {
    const std::regex pattern(R"((\S+)\s*\(.*?\)\s*(?:(?:\[.*\]\s*in\s|\(at\s*\s*)(.*):(\d+))?)",
                             std::regex::ECMAScript | std::regex::icase);
    // One line can give several frames or none. The row starting x (y) gives three, for x, z and
    // more, of which only z has a location, f:1. The row ( ) )( gives none, because no name is
    // followed by a complete pair of parentheses.
    for (const std::string line : {
             "A.B.C (int a, string b) (at Assets/X.cs:12)",
             "A.B.C(int)(at x.cs:3)",
             "A.B.C () [0x0001] in /p/q.cs:9 trailing",
             "A.B.C () [0x1] [0x2] IN /p:q.cs:9:10",
             "A.B.C ()   (AT   spaced.cs:4)",
             "A.B.C () (at nofile)",
             "x (y) z (w) (at f:1) more (v)",
             "noparens here",
             "( ) )(",
             "((a) b",
             "A.B.C () [0x0] in :5",
             "\tA.B () [x] in f.cs:1",
         }) {
        SCOPED_TRACE(line);
        std::vector<StackTraceElement> expected;
        for (std::sregex_iterator it(line.begin(), line.end(), pattern), end; it != end; ++it) {
            const std::string g1 = (*it)[1], g2 = (*it)[2], g3 = (*it)[3];
            const auto dot = g1.rfind('.');
            expected.push_back({g2.empty() || g2 == "<filename unknown>" ? "unknown file" : g2,
                                g3.empty() ? 0 : std::stoi(g3),
                                dot == std::string::npos ? g1 : g1.substr(dot + 1)});
        }
        EXPECT_EQ(ReportFactory::ParseStackTrace(line), expected);
    }
}

// Of messages 0 to 29 the newest 25 stay, so the list runs from 5 to 29. Redaction is checked on
// both ways in: text added as a breadcrumb and the reason passed to Create.
TEST(ReportFactory, KeepsTheLast25BreadcrumbsOldestFirstWithSecretsRedacted) {
    ReportFactory factory(TestApp(), TestDevice(), "", FixedTime, {"s3cr3t"});
    for (int i = 0; i < 30; ++i)
        factory.AddBreadcrumb("msg " + std::to_string(i) + " s3cr3t", "Log", BreadcrumbType::log);
    const OJson crumbs = factory.Create("E", "r s3cr3t", "")["events"][0]["breadcrumbs"];
    ASSERT_EQ(crumbs.size(), 25u);
    EXPECT_EQ(crumbs[0]["metaData"]["msg"], "msg 5 [redacted]");
    EXPECT_EQ(crumbs[24]["metaData"]["msg"], "msg 29 [redacted]");
    EXPECT_EQ(factory.Create("E", "r s3cr3t", "")["events"][0]["exceptions"][0]["message"], "r [redacted]");
}

TEST(CrashReportCache, FramesAndDamagedFrames) {
    using V = std::vector<std::string>;
    // Each report sits between a 0x02 and a 0x03 byte. The literals are split after the escape
    // because a and b are hex digits: written together, \x02a would be the single character 0x2a.
    EXPECT_EQ(CrashReportRESTIssueReporter::SplitCache("\x02" "a\x03\x02" "b\x03"), (V{"a", "b"}));
    // A new start byte before the end byte abandons the unfinished frame, so a report cut short
    // costs only itself and the next one is still read.
    EXPECT_EQ(CrashReportRESTIssueReporter::SplitCache("\x02" "a\x02" "b\x03"), (V{"b"}));
    // Bytes outside a frame are ignored, and so is an end byte with no start before it.
    EXPECT_EQ(CrashReportRESTIssueReporter::SplitCache("x\x02" "a\x03y\x03"), (V{"a"}));
    EXPECT_EQ(CrashReportRESTIssueReporter::SplitCache("\x02" "a"), V{});
    EXPECT_EQ(CrashReportRESTIssueReporter::Receipt("abc"), "193485963");
}

// Gives each test its own folder, named after the running test, and removes it afterwards.
// Clearing it at the start as well keeps a cache left by an interrupted run from being loaded as
// queued reports.
struct TempStorage {
    std::filesystem::path Path;
    std::unique_ptr<LocalStorage> Storage;
    TempStorage() {
        Path = std::filesystem::temp_directory_path() /
               ("kt_crash_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(Path);
        std::filesystem::create_directories(Path);
        Storage = std::make_unique<LocalStorage>(Path);
    }
    ~TempStorage() {
        std::error_code ec;
        // Uses the overload with an error code, because an exception leaving a destructor would
        // end the whole test program.
        std::filesystem::remove_all(Path, ec);
    }
    // A file that cannot be loaded reads as an empty string, so a missing cache shows up as zero
    // frames.
    std::string Bytes(const std::string& name) {
        auto b = Storage->LoadByteArray(name);
        return b ? std::string(b->begin(), b->end()) : std::string();
    }
};

// Stands for one run of the application: construction loads the cache through Initialize, and
// destruction is the exit. Several runs can share one storage and server to test what carries
// over. The reporter is declared last and so destroyed first, while the web handler and User it
// works with still exist.
struct ReporterRun {
    ReporterRun(TestHttpServer& server, IStorage& storage, CrashReportUser user = {}, bool userData = false,
                std::size_t maxQueued = 32) {
        CrashReportRESTIssueReporter::Options options;
        options.MaxQueuedReports = maxQueued;
        options.Uri = server.Uri("/notify");
        // A second secret beside the API key, so tests can check that other services' keys are
        // kept out of reports as well.
        options.Secrets = {"metrics-key-123"};
        reporter = std::make_unique<CrashReportRESTIssueReporter>(
            CrashReportConfig{kKey, userData}, options, TestApp(), TestDevice(),
            CrashReportRESTIssueReporter::Services{web, storage, [this] { return User; }, FixedTime});
        // The user callback reads this member when it is called, so User has to be set before
        // Initialize and a test can change it later. The callback holds the address of this
        // object, which therefore must stay where it is.
        User = std::move(user);
        reporter->Initialize();
    }
    // The expected number counts all requests since the server started, not those of this run: a
    // second run that sends one report after two earlier ones passes 3.
    void SendAll(TestHttpServer& server, std::size_t expected) {
        EXPECT_TRUE(PumpUntil([&] {
            reporter->Tick();
            // Tick and Poll both run in each round, and the wait ends only when the requests have
            // arrived, their answers are handled and the queue is empty. A refused report leaves
            // the queue too, so a return does not mean that everything was accepted.
            web.Poll();
        }, [&] { return server.Count() >= expected && web.InFlightCount() == 0 && reporter->QueuedCount() == 0; }));
    }
    CrashReportUser User;
    HttpClientWebRequestHandler web;
    std::unique_ptr<CrashReportRESTIssueReporter> reporter;
};

TEST(CrashReportRESTIssueReporter, CapturedErrorsArePostedAndOnlyFailedOnesComeBackNextRun) {
    TempStorage storage;
    // Reports of the class IOException are refused.
    TestHttpServer server([](const TestHttpServer::Request& r, int) {
        // The choice depends on the report's content and not on the request number, so the same
        // report is refused again in the second run.
        return r.body.find(R"("errorClass":"IOException")") != std::string::npos ? TestHttpServer::Reply{500, "no"} : TestHttpServer::Reply{};
    });
    {
        ReporterRun run(server, *storage.Storage);
        float now = 0;
        // The fixture owns the reporter through a unique_ptr, so this shared_ptr gets a deleter
        // that does nothing; a normal one would delete the reporter twice. The service is declared
        // after the run and is gone before it.
        ExceptionService service({std::shared_ptr<IExceptionLogger>(run.reporter.get(), [](auto*) {})},
                                 [&] { return now; });
        service.Initialize();
        // Puts both keys into an ordinary log line before the errors, the way they could reach a
        // breadcrumb.
        Log::Info("opened with key " + std::string(kKey) + " and metrics-key-123");
        // Text before the colon becomes the class and the rest the message. The next line has no
        // class, so its whole text serves as the class.
        Log::Error("IOException: disk full");
        Log::Error("plain failure");
        // SendAll ticks only the reporter and the web handler, so the service needs its own tick
        // first.
        service.Tick();
        run.SendAll(server, 2);
        const auto got = server.Received();
        ASSERT_EQ(got.size(), 2u);
        EXPECT_EQ(got[0].target, "/notify");
        const OJson first = OJson::parse(got[0].body);
        EXPECT_EQ(first["apiKey"], kKey);
        EXPECT_EQ(first["events"][0]["exceptions"][0]["errorClass"], "IOException");
        EXPECT_EQ(first["events"][0]["exceptions"][0]["message"], "disk full");
        EXPECT_EQ(OJson::parse(got[1].body)["events"][0]["exceptions"][0]["errorClass"], "plain failure");
        // The key reaches the service only as the payload's key: never in a breadcrumb, never in
        // the cache on disk.
        for (const auto& r : got) {
            const OJson report = OJson::parse(r.body);
            // Only the events part is searched for the API key, since the payload's apiKey field
            // has to contain it. The other key must be absent from the whole body, and so must the
            // server's port number, which would give the endpoint away.
            EXPECT_EQ(report["events"].dump().find(kKey), std::string::npos);
            EXPECT_EQ(r.body.find("metrics-key-123"), std::string::npos);
            EXPECT_EQ(r.body.find(std::to_string(server.Port())), std::string::npos);
        }
        run.reporter->FlushCache();
        EXPECT_EQ(storage.Bytes("bugreports").find(kKey), std::string::npos);
        // Both reports are still framed in the file although one was delivered, so the number of
        // frames during a run is not the number of undelivered reports. The next run queues just
        // one.
        EXPECT_EQ(CrashReportRESTIssueReporter::SplitCache(storage.Bytes("bugreports")).size(), 2u);
    }
    {
        ReporterRun run(server, *storage.Storage);
        EXPECT_EQ(run.reporter->QueuedCount(), 1u);
        run.SendAll(server, 3);
        EXPECT_EQ(OJson::parse(server.Received()[2].body)["events"][0]["exceptions"][0]["message"], "disk full");
    }
}

// A local storage whose writes of the report cache wait at a gate (unless made on the test's own
// thread, which is noted and not held, so that the fault fails the test instead of hanging it),
// and which counts them.
struct GatedStorage : LocalStorage {
    using LocalStorage::LocalStorage;
    // Files other than the report cache go straight to the real save. A cache write is counted
    // once it has passed the gate, so a write still held there does not show in the count.
    bool SaveArray(const ByteArray& data, const std::string& fileName) override {
        if (fileName == CrashReportRESTIssueReporter::REPORTS_FILE_NAME) {
            if (std::this_thread::get_id() == caller) {
                onCaller = true;
            } else {
                while (!open) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            ++writes;
        }
        return LocalStorage::SaveArray(data, fileName);
    }
    using LocalStorage::SaveArray;
    // Taken when the storage is constructed, so it has to be constructed on the thread that will
    // report the errors.
    const std::thread::id caller = std::this_thread::get_id();
    // Atomic because the test's thread and the writing thread both use them.
    std::atomic<bool> open{false}, onCaller{false};
    std::atomic<int> writes{0};
};

// The frame that reports errors never waits for the cache file: the reports of a burst are one
// write or two on the reporter's own thread, and a reporter that goes leaves its last report on
// disk.
TEST(CrashReportRESTIssueReporter, TheCacheIsWrittenOffTheCallersThread) {
    TempStorage folder;
    GatedStorage storage(folder.Path);
    TestHttpServer server;
    {
        ReporterRun run(server, storage);
        for (int i = 0; i < 5; ++i) run.reporter->ReportInternalError("burst " + std::to_string(i));
        EXPECT_FALSE(storage.onCaller) << "the cache was written on the reporting thread";
        // All five reports are in the memory cache while the gate still keeps them from the disk.
        EXPECT_EQ(run.reporter->CachedCount(), 5u);
        // The gate must open before FlushCache, because a write held there cannot finish and the
        // flush needs it on disk.
        storage.open = true;
        run.reporter->FlushCache();
        EXPECT_GE(storage.writes, 1);
        // One write may already be waiting at the gate with an early state, perhaps just the first
        // report. Everything added meanwhile goes out together in a second write.
        EXPECT_LE(storage.writes, 2) << "the burst's newest cache replaces the ones not yet written";
        EXPECT_EQ(CrashReportRESTIssueReporter::SplitCache(folder.Bytes("bugreports")).size(), 5u);
        // No flush follows, so only the reporter's destruction at the end of this block can put
        // this report on disk.
        run.reporter->ReportInternalError("last");
    }
    ReporterRun next(server, storage);
    // Nothing was posted in the first run, so the five burst reports and the last one all come
    // back.
    EXPECT_EQ(next.reporter->QueuedCount(), 6u) << "the reporter wrote its last report before it went";
}

TEST(CrashReportRESTIssueReporter, AnUnreadableCachedReportIsSkipped) {
    TempStorage storage;
    // Four pieces: text that is not JSON, valid JSON that is not a report, a minimal report with
    // an empty key, and a frame without its end. Only the third is queued. The first two each log
    // a line, which makes the count of 2; the last is already dropped when the file is split into
    // frames.
    const std::string cache = "\x02{not json\x03\x02[1]\x03\x02{\"apiKey\":\"\",\"events\":[{}]}\x03\x02unterminated";
    storage.Storage->SaveArray(ByteArray(cache.begin(), cache.end()), "bugreports");
    TestHttpServer server;
    // Capture starts before the run is built, since loading the cache and its log lines happen
    // during construction.
    ScopedLogCapture log;
    ReporterRun run(server, *storage.Storage);
    EXPECT_EQ(run.reporter->QueuedCount(), 1u);
    EXPECT_EQ(log.Count(LogLevel::Info, "Exception caching and enqueueing report:"), 2);
    run.SendAll(server, 1);
    // The cached report has an empty apiKey and the posted one has the real key, so the key is put
    // in on the way out.
    EXPECT_EQ(OJson::parse(server.Received()[0].body)["apiKey"], kKey);
}

TEST(CrashReportRESTIssueReporter, UserDataOnlyWithConsentAndAppliedToQueuedReports) {
    TestHttpServer server;
    NullStorage storage;
    // Consent is off by default here, although real user data is available through the callback
    // from the start.
    ReporterRun run(server, storage, {"user-77", "Morwen", "morwen@example.org"});
    run.reporter->ReportInternalError("first");
    run.SendAll(server, 1);
    const OJson withheld = OJson::parse(server.Received()[0].body)["events"][0]["user"];
    EXPECT_EQ(withheld, (OJson{{"id", ""}, {"name", ""}, {"email", "Not Collected"}}));
    // Searches the whole body, so user data that leaked into a breadcrumb or message would be
    // found as well as data in the user field.
    for (const char* s : {"user-77", "Morwen", "morwen@example.org"})
        EXPECT_EQ(server.Received()[0].body.find(s), std::string::npos) << s;

    run.reporter->ReportInternalError("second");  // queued while consent is off
    // The user block is not frozen when an error is reported: turning consent on also fills in the
    // report that is already waiting.
    run.reporter->SetUserDataEnabled(true);
    run.SendAll(server, 2);
    EXPECT_EQ(OJson::parse(server.Received()[1].body)["events"][0]["user"],
              (OJson{{"id", "user-77"}, {"name", "Morwen"}, {"email", "morwen@example.org"}}));
    // A sign-in with consent on is applied at once; an empty id sends nothing of the user.
    run.User = {"", "Nobody", "n@example.org"};
    run.reporter->OnUserLogin();
    run.reporter->ReportInternalError("third");
    run.SendAll(server, 3);
    // With an empty id the email is withheld too, even though consent is on and an address is set.
    EXPECT_EQ(OJson::parse(server.Received()[2].body)["events"][0]["user"]["email"], "Not Collected");
}

// An error logged every frame against an endpoint that hangs: one post is in flight, the queue
// holds its bound and counts what it dropped, and the newest reports go once the endpoint answers.
TEST(CrashReportRESTIssueReporter, AHangingEndpointHoldsOnePostAndABoundedQueue) {
    // Declared before the server so that it outlives it, because the responder reads it on every
    // pass of its wait.
    std::atomic<bool> release{false};
    TestHttpServer server([&](const auto&, int) {
        while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return TestHttpServer::Reply{};
    });
    NullStorage storage;
    ScopedLogCapture log;
    ReporterRun run(server, storage, {}, false, 4);
    run.reporter->ReportInternalError("error 0");
    run.reporter->Tick();
    // Polls without ticking until the first report has reached the server, so the single post is
    // known to be occupied before the burst begins.
    ASSERT_TRUE(PumpUntil([&] { run.web.Poll(); }, [&] { return server.Count() == 1; }));
    for (int i = 1; i < 50; ++i) {
        run.reporter->ReportInternalError("error " + std::to_string(i));
        // Ticking after every error gives the reporter 49 chances to start a second post, which it
        // must not take.
        run.reporter->Tick();
        run.web.Poll();
    }
    EXPECT_TRUE(run.reporter->PostInFlight());
    EXPECT_EQ(server.Count(), 1u);
    EXPECT_EQ(run.web.InFlightCount(), 1u);
    EXPECT_EQ(run.reporter->QueuedCount(), 4u);
    // The report in flight is not part of the queue. Of errors 1 to 49 the queue keeps 4, so 45
    // are dropped: 1 to 45, the oldest. Error 0 and the remaining 46 to 49 make the five requests
    // expected below.
    EXPECT_EQ(run.reporter->DroppedCount(), 45u);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Issue report queue full"), 1);  // once, not every frame
    release = true;
    run.SendAll(server, 5);
    std::vector<std::string> messages;
    for (const auto& r : server.Received())
        messages.push_back(OJson::parse(r.body)["events"][0]["exceptions"][0]["errorClass"]);
    EXPECT_EQ(messages, (std::vector<std::string>{"error 0", "error 46", "error 47", "error 48", "error 49"}));
}

// Windows players do not use REST for issue reports. In the editor reporting is off, and the
// release stage is Editor whatever stage was configured; on a player the configured stage is
// passed through.
TEST(IssueReportingSettings, RestOnLinuxAndConsoleOnly) {
    EXPECT_TRUE(IssueReportingSettings::UseRESTAPI(RuntimePlatform::LinuxPlayer));
    EXPECT_TRUE(IssueReportingSettings::UseRESTAPI(RuntimePlatform::Switch));
    EXPECT_FALSE(IssueReportingSettings::UseRESTAPI(RuntimePlatform::WindowsPlayer));
    EXPECT_FALSE(IssueReportingSettings::Enabled(RuntimePlatform::LinuxEditor));
    EXPECT_EQ(IssueReportingSettings::ReleaseStage(RuntimePlatform::LinuxEditor, "Dev"), "Editor");
    EXPECT_EQ(IssueReportingSettings::ReleaseStage(RuntimePlatform::LinuxPlayer, "Staging"), "Staging");
}

}  // namespace
}  // namespace kt::test
