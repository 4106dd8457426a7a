/*
 * Messages go into an ExceptionService through OnLog, the global Log or HandleException, and by
 * the time Tick has run they have come out as errors, breadcrumbs or viewer calls. Time is a plain
 * number that the tests move by hand, which decides when a repeated error may be reported again.
 * The recording logger flattens what it receives into strings, so one comparison covers name,
 * reason, stack and order.
 */
#include "telemetry/exception_service.h"

#include <gtest/gtest.h>

#include <thread>

namespace kt {
namespace {

struct RecordingLogger : IExceptionLogger {
    std::vector<std::string> errors;  // "name|reason|stack"
    std::vector<std::string> crumbs;  // "title|description|type"
    void LogException(const std::string& n, const std::string& r, const std::string& s) override {
        errors.push_back(n + "|" + r + "|" + s);
    }
    // The description arrives first but the title is stored first, so an entry reads "Log Error|E:
    // same|error".
    void AddBreadcrumb(const std::string& d, const std::string& t, BreadcrumbType type) override {
        crumbs.push_back(t + "|" + d + "|" + BreadcrumbTypeName(type));
    }
};

struct ExceptionServiceTest : ::testing::Test {
    float now = 0;
    std::shared_ptr<RecordingLogger> logger = std::make_shared<RecordingLogger>();
    // The clock lambda reads `now` afresh at each call, so assigning `now` moves the service's
    // time. Declared last because its initialiser needs `logger` to exist already.
    ExceptionService service{{logger}, [this] { return now; }};
};

TEST_F(ExceptionServiceTest, MessagesSplitAtTheFirstColon) {
    struct Case {
        const char* message;
        const char* expected;
    };
    // Without a colon the name falls back to "Exception" and the text is trimmed. The closing bar
    // is there because the stack is empty.
    for (Case c : {Case{"NullReferenceException: object missing", "NullReferenceException|object missing|"},
                   Case{"  no colon here  ", "Exception|no colon here|"},
                   Case{"A: b: c", "A|b: c|"}}) {
        logger->errors.clear();
        service.OnLog(c.message, "", LogType::Error);
        service.Tick();
        ASSERT_EQ(logger->errors.size(), 1u) << c.message;
        EXPECT_EQ(logger->errors[0], c.expected);
        now += 10;  // let the record age out
        service.OnLog("other: e", "", LogType::Error);
        service.Tick();
    }
}

TEST_F(ExceptionServiceTest, RepeatsAreSuppressedOnlyAfterBeingHandedOn) {
    for (int i = 0; i < 5; ++i) service.OnLog("E: same", "st", LogType::Error);
    service.Tick();
    // None of the five had been handed on when they were logged, so they all get through.
    EXPECT_EQ(logger->errors.size(), 5u);

    now = 0.5f;
    logger->crumbs.clear();
    service.OnLog("E: same", "st", LogType::Error);
    service.Tick();
    EXPECT_EQ(logger->errors.size(), 5u);
    EXPECT_EQ(logger->crumbs, (std::vector<std::string>{"Log Error|E: same|error"}));

    // Still suppressed 10 s later while nothing else was handed on...
    now = 10;
    service.OnLog("E: same", "st", LogType::Error);
    service.Tick();
    EXPECT_EQ(logger->errors.size(), 5u);
    // ...until another error's drain prunes the old record.
    service.OnLog("E: different", "st", LogType::Error);
    service.Tick();
    service.OnLog("E: same", "st", LogType::Error);
    service.Tick();
    // Five from the first drain, one different error, and the repeat that is let through again.
    EXPECT_EQ(logger->errors.size(), 7u);

    // Same message, other stack trace: a different error.
    service.OnLog("E: same", "other stack", LogType::Exception);
    service.Tick();
    EXPECT_EQ(logger->errors.size(), 8u);
}

TEST_F(ExceptionServiceTest, WarningsAndLogsOnlyLeaveBreadcrumbs) {
    service.Initialize();
    Log::Warning("careful");
    Log::Info("hello");
    service.DirectorOnOnSceneChanged("KTTitleScene");
    service.Tick();
    EXPECT_TRUE(logger->errors.empty());
    EXPECT_EQ(logger->crumbs, (std::vector<std::string>{"Log Warning|careful|log", "Log|hello|log",
                                                         "Scene Changed|KTTitleScene|navigation"}));
    EXPECT_THROW(service.OnLog("x", "", static_cast<LogType>(9)), std::invalid_argument);
}

TEST_F(ExceptionServiceTest, ViewersSeeErrorsWithoutLoggersAndFromOtherThreads) {
    ExceptionService bare({}, [this] { return now; });
    bare.Initialize();
    std::vector<std::string> seen;
    ExceptionService::ExceptionViewer viewer{this, 1, [&](const auto& e) { seen.push_back(e.Reason); }};
    bare.RegisterCallback(viewer);
    bare.RegisterCallback(viewer);  // equal viewer: no second entry
    std::thread t([] { Log::Error("Worker: failed"); });
    // Joining before the next call fixes the order: "failed" is queued ahead of "boom".
    t.join();
    bare.HandleException(std::make_exception_ptr(std::runtime_error("boom")));
    bare.Tick();
    EXPECT_EQ(seen, (std::vector<std::string>{"failed", "boom"}));
    // Viewers are equal by owner and number, not by callback, so this one with an empty lambda
    // removes the registered one. The throw on the second removal shows that registering twice
    // left a single entry.
    bare.DeregisterCallback(ExceptionService::ExceptionViewer{this, 1, [](const auto&) {}});
    EXPECT_THROW(bare.DeregisterCallback(viewer), std::logic_error);
}

TEST_F(ExceptionServiceTest, AThrowingViewerEndsTheDrainAndTheRestFollowsNextFrame) {
    int calls = 0;
    service.RegisterCallback({this, 2, [&](const auto&) {
                                  if (++calls == 1) throw std::runtime_error("viewer broke");
                              }});
    service.OnLog("A: 1", "", LogType::Error);
    service.OnLog("B: 2", "", LogType::Error);
    EXPECT_THROW(service.Tick(), std::runtime_error);
    // "A: 1" left the queue before its viewer threw and is not delivered again, so only "B: 2"
    // waits.
    EXPECT_EQ(service.PendingCount(), 1u);
    service.Tick();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(logger->errors.size(), 2u);
}

}  // namespace
}  // namespace kt
