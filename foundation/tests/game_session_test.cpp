/*
 * Exercises the life of a game session: it starts, survives short absences, is renewed after long
 * ones, and is saved and read back across restarts. A fake clock moves time by hand, and a
 * temporary folder holds the real session file. Suspend and resume notices come either straight
 * from a test or through the lifecycle service, which passes them to registered handlers. Smaller
 * tests cover the pieces beneath: the saved record, its timestamps, the session id and its hash,
 * and the order of notices.
 */
#include <gtest/gtest.h>

#include "engine/log.h"
#include "foundation/game_session.h"
#include "foundation/pubsub.h"
#include "foundation/tests/temp_folder.h"

namespace kt {
namespace {

using namespace std::chrono;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

class GameSessionTest : public ::testing::Test {
protected:
    TempFolder dir;
    // The folder is declared before the storage because the storage is built from its path.
    LocalStorage storage{dir.Path()};
    FakeClock clock;
    int resumeMessages = 0;
    int regenerated = 0;

    // Builds a service on the fixture's storage and clock; a second call in one test acts as a
    // restart with the same file. The callbacks capture the fixture, so the service must not
    // outlive it.
    std::unique_ptr<GameSessionService> Make() {
        GameSessionService::Config config;
        config.SessionRenewalTimeLimit = 30;
        config.PerformOnSessionResumeAnalytics = [this] { ++resumeMessages; };
        auto s = std::make_unique<GameSessionService>(config, storage, clock);
        // The callback is in place before Initialize, yet later tests still count 0 after
        // start-up: the first session is not reported as a regeneration.
        s->OnSessionRegenerate.push_back([this] { ++regenerated; });
        s->Initialize();
        return s;
    }
    StorageDictionary SessionFile() { return *storage.LoadDictionary("session"); }
};

TEST_F(GameSessionTest, FirstSessionFromNothing) {
    auto s = Make();
    EXPECT_EQ(s->SessionData().SessionCount, 1u);
    EXPECT_EQ(s->SessionId().size(), 36u);
    EXPECT_EQ(s->SessionData()._lastSessionStartTimestamp, kZeroUtcTime);
    EXPECT_EQ(s->SessionData()._sessionStartTimestamp, clock.UtcNow());
    EXPECT_EQ(s->SessionData().DaysSinceLastSession(), 738885);  // 0001-01-01 to 2024-01-01
    const auto file = SessionFile();
    std::vector<std::string> keys;
    // The keys are gathered in file order, which is not alphabetical, so this also fixes the order
    // in which the members are written.
    for (auto it = file.begin(); it != file.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"sessionCount", "sessionStartTimestamp",
                                              "lastSessionStartTimestamp",
                                              "lastUserReviewDialogDisplayTimestamp"}));
    EXPECT_EQ(file["sessionStartTimestamp"], "2024-01-01T00:00:00Z");
    EXPECT_EQ(file["lastSessionStartTimestamp"], "0001-01-01T00:00:00Z");
}

TEST_F(GameSessionTest, LongSuspendStartsANewSessionShortOneDoesNot) {
    auto s = Make();
    const auto firstId = s->SessionId();
    // Suspended at 5 s and resumed at 15 s, the absence is 10 s, under the 30 s limit. The id and
    // count stay, but the resume is still reported.
    clock.Advance(5);
    s->OnSuspend();
    clock.Advance(10);
    s->OnResume();
    EXPECT_EQ(s->SessionId(), firstId);
    EXPECT_EQ(s->SessionData().SessionCount, 1u);
    EXPECT_EQ(regenerated, 0);
    EXPECT_EQ(resumeMessages, 1);

    // The short absence left the suspend time in place: 21 s more makes 31 s since it.
    clock.Advance(21);
    s->OnResume();
    EXPECT_NE(s->SessionId(), firstId);
    EXPECT_EQ(s->SessionData().SessionCount, 2u);
    EXPECT_EQ(regenerated, 1);
    EXPECT_EQ(resumeMessages, 2);
    // Renewal also rewrites the file, so the new count does not wait for the next suspend.
    EXPECT_EQ(SessionFile()["sessionCount"], 2);
}

TEST_F(GameSessionTest, ThirtyOneSecondsAndDoubleNotices) {
    auto s = Make();
    ApplicationLifecycleService lifecycle;
    lifecycle.AddSuspendHandler(s.get());
    lifecycle.AddResumeHandler(s.get());
    const auto firstId = s->SessionId();
    const auto firstStart = s->SessionData()._sessionStartTimestamp;
    s->SessionData().IncrementGamesPlayedThisSession();

    // One trip to the background arrives as two notices, focus and pause, and so does the return.
    // The session must count this as a single absence.
    lifecycle.OnApplicationFocus(false);
    lifecycle.OnApplicationPause(true);
    clock.Advance(31);
    lifecycle.OnApplicationFocus(true);
    lifecycle.OnApplicationPause(false);

    EXPECT_NE(s->SessionId(), firstId);
    EXPECT_EQ(s->SessionData().SessionCount, 2u);
    // On renewal the old start time becomes the last start time and the games counter returns to
    // zero.
    EXPECT_EQ(s->SessionData()._lastSessionStartTimestamp, firstStart);
    EXPECT_EQ(s->SessionData().GamesPlayedThisSession, 0u);
    EXPECT_EQ(regenerated, 1);    // only the first resume renews
    EXPECT_EQ(resumeMessages, 2);  // each resume notice reports
}

TEST_F(GameSessionTest, EachResumePublishesABootMessage) {
    PubSubService pubsub;
    const auto reader = pubsub.RegisterSubscriber();
    // The reader subscribes before anything is published, so it receives the messages of both
    // resumes.
    pubsub.Subscribe(reader, "Boot");
    // The renewal limit keeps its default here, and an absence of 31 s is enough to pass it.
    GameSessionService::Config config;
    config.PerformOnSessionResumeAnalytics = [&pubsub] {
        pubsub.Publish("Boot", std::make_shared<BootMessage>("resume"));
    };
    GameSessionService s(config, storage, clock);
    s.Initialize();
    s.OnSuspend();
    clock.Advance(31);
    s.OnResume();
    s.OnResume();
    int resumes = 0;
    for (const auto& envelope : pubsub.Messages(reader)) {
        const auto* boot = dynamic_cast<const BootMessage*>(envelope->Message.get());
        // ASSERT ends the test on another message type, before the pointer is used.
        ASSERT_NE(boot, nullptr);
        EXPECT_EQ(boot->launch_method, "resume");
        ++resumes;
    }
    // Two messages but a count of 2 sessions, the first plus one renewal: the second resume
    // reported without renewing.
    EXPECT_EQ(resumes, 2);
    EXPECT_EQ(s.SessionData().SessionCount, 2u);
}

TEST_F(GameSessionTest, ResumeWithoutSuspendNeverRenews) {
    auto s = Make();
    const auto id = s->SessionId();
    // Time spent in the foreground does not count. With no suspend time recorded, even 1000 s
    // leads to no renewal.
    clock.Advance(1000);
    s->OnResume();
    EXPECT_EQ(s->SessionId(), id);
    EXPECT_EQ(regenerated, 0);
    EXPECT_EQ(resumeMessages, 1);
}

TEST_F(GameSessionTest, RecordSurvivesARestartWithoutGamesPlayed) {
    {
        // The block ends the first service before the second one reads the same file.
        auto s = Make();
        s->SessionData().IncrementGamesPlayedThisSession();
        s->SessionData().UpdateUserReviewDialogDisplayedTimestamp(clock.UtcNow());
        clock.Advance(0.5);
        s->OnSuspend();
    }
    EXPECT_FALSE(SessionFile().contains("GamesPlayedThisSession"));
    // The second start comes 3 days and 5.5 s after the first, and day counts keep whole days,
    // hence 3 for both checks below.
    clock.Advance(3 * 86400.0 + 5);
    auto s = Make();
    EXPECT_EQ(s->SessionData().SessionCount, 2u);
    EXPECT_EQ(s->SessionData().GamesPlayedThisSession, 0u);
    EXPECT_EQ(s->SessionData().DaysSinceLastSession(), 3);
    EXPECT_EQ(s->SessionData().DaysSinceLastUserReviewDialogDisplay(clock.UtcNow()), 3);
}

TEST_F(GameSessionTest, UnreadableSessionFileIsSetAsideAndStartUpContinues) {
    // Four kinds of bad content: cut-off JSON, a count of the wrong type, a negative count, and a
    // timestamp that cannot be parsed. In the last one the readable count of 3 is dropped as well,
    // and the session starts again at 1.
    for (const char* text : {"{\"sessionCount\":", R"({"sessionCount":"many"})",
                             R"({"sessionCount":-1})",
                             R"({"sessionCount":3,"sessionStartTimestamp":"yesterday"})"}) {
        TempFolder folder;
        LocalStorage st(folder.Path());
        // The text is framed as the storage expects, so what fails is the content and not the
        // wrapping.
        const auto bytes = StorageFraming::EncodeText(text);
        WriteBytes(folder.Path() / "session.bin", bytes);
        ScopedLogCapture log;
        GameSessionService s({}, st, clock);
        s.Initialize();
        EXPECT_EQ(s.SessionData().SessionCount, 1u) << text;
        EXPECT_GE(log.Count(LogLevel::Error, "session file is unreadable"), 1) << text;
        // The damaged bytes are kept unchanged under another name before a fresh file takes the
        // old one's place, so nothing the player had is overwritten.
        EXPECT_EQ(ReadBytes(folder.Path() / "session.damaged1.bin"), bytes) << text;
        EXPECT_EQ((*st.LoadDictionary("session"))["sessionCount"], 1) << text;
    }
}

TEST_F(GameSessionTest, WriteFailureIsReported) {
    auto s = Make();
    std::filesystem::remove(dir.Path() / "session.bin");
    // A directory under the file's name makes the write fail without relying on file permissions.
    std::filesystem::create_directory(dir.Path() / "session.bin");
    ScopedLogCapture log;
    EXPECT_FALSE(s->WriteSessionFile());
    EXPECT_EQ(log.Count(LogLevel::Error, "Failed to write file session"), 1);
}

TEST(GameSessionData, DictionaryRoundTripAndPartialMembers) {
    GameSessionData d;
    d.SessionCount = 7;
    // The quarter second tests the fraction: 250000 microseconds is written as ".25", without
    // trailing zeros.
    d._sessionStartTimestamp = UtcTime(sys_days(2023y / 5 / 6)) + hours(7) + microseconds(250000);
    d._lastSessionStartTimestamp = UtcTime(sys_days(2023y / 5 / 1));
    GameSessionData back;
    back.FromDictionary(d.ToDictionary());
    EXPECT_EQ(back.SessionCount, 7u);
    EXPECT_EQ(back._sessionStartTimestamp, d._sessionStartTimestamp);
    EXPECT_EQ(back.DaysSinceLastSession(), 5);
    EXPECT_EQ(d.ToDictionary()["sessionStartTimestamp"], "2023-05-06T07:00:00.25Z");

    GameSessionData partial = d;
    // Members missing from the dictionary keep their current values.
    partial.FromDictionary({{"sessionCount", 9u}});
    EXPECT_EQ(partial.SessionCount, 9u);
    EXPECT_EQ(partial._sessionStartTimestamp, d._sessionStartTimestamp);
    // The count of 1 is valid and comes first, but the number given as a timestamp throws. The
    // object must therefore be changed only after all members have been read.
    EXPECT_THROW(partial.FromDictionary({{"sessionCount", 1}, {"sessionStartTimestamp", 5}}),
                 StorageTypeError);
    EXPECT_EQ(partial.SessionCount, 9u);  // a bad member changes nothing
}

TEST(Iso8601, ReadsTheCommonForms) {
    const auto base = UtcTime(sys_days(2024y / 2 / 29)) + hours(12);
    EXPECT_EQ(ParseIso8601("2024-02-29T12:00:00Z"), base);
    EXPECT_EQ(ParseIso8601("2024-02-29T12:00:00"), base);
    // The offset is subtracted: 13:30 at +01:30 is 12:00 UTC.
    EXPECT_EQ(ParseIso8601("2024-02-29T13:30:00+01:30"), base);
    // Digits past microseconds are cut off, not rounded: .1234567 becomes 123456, where rounding
    // would give 123457.
    EXPECT_EQ(ParseIso8601("2024-02-29T12:00:00.1234567Z"), base + microseconds(123456));
    EXPECT_EQ(ParseIso8601(FormatIso8601(kZeroUtcTime)), kZeroUtcTime);
    // Rejected in turn: empty text, a day that does not exist, a blank in place of the T, a point
    // without digits, text after the Z, and hour 24.
    for (const char* bad : {"", "2024-02-30T00:00:00Z", "2024-02-29 12:00:00", "2024-02-29T12:00:00.Z",
                            "2024-02-29T12:00:00Zjunk", "2024-02-29T24:00:00Z"}) {
        EXPECT_THROW(ParseIso8601(bad), std::invalid_argument) << bad;
    }
}

TEST(GameSessionIds, HashAndGuid) {
    // The hash starts at 5381 and for each byte multiplies by 33 and adds it: 177670, then
    // 5863208, then 193485963.
    EXPECT_EQ(GameSessionService::Djb2("abc"), 193485963u);
    // Bytes count as unsigned, so 0xff adds 255; as a signed char it would subtract 1.
    EXPECT_EQ(GameSessionService::Djb2("\xff"), 5381u * 33u + 255u);
    FakeClock clock;
    NullStorage null;
    GameSessionService s({}, null, clock);
    // Before Initialize the hash is 0, not the 5381 that hashing an empty id would give.
    EXPECT_EQ(s.SessionIdHash(), 0u);  // no session yet
    s.Initialize();
    EXPECT_EQ(s.SessionIdHash(), GameSessionService::Djb2(s.SessionId()));
    const auto g = GameSessionService::NewGuid();
    ASSERT_EQ(g.size(), 36u);
    for (std::size_t i = 0; i < g.size(); ++i) {
        // The hyphens split the 36 characters into groups of 8, 4, 4, 4 and 12.
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            EXPECT_EQ(g[i], '-');
        } else {
            // The cast is needed because isxdigit is undefined for negative char values. Letters
            // must be lower case.
            EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(g[i])) && !std::isupper(g[i])) << g;
        }
    }
    EXPECT_NE(GameSessionService::NewGuid(), g);
}

TEST(ApplicationLifecycle, NoticesReachHandlersInOrder) {
    // Both recorders append to one string, so the order between handlers can be checked as well as
    // the order of notices.
    struct Recorder : ISuspendHandler, IResumeHandler, IQuitHandler, IApplicationSuspendHandler {
        std::string name;
        std::string* log;
        Recorder(std::string n, std::string* l) : name(std::move(n)), log(l) {}
        void OnSuspend() override { *log += name + "s "; }
        void OnResume() override { *log += name + "r "; }
        void OnQuit() override { *log += name + "q "; }
    };
    std::string log;
    Recorder a("a", &log), b("b", &log);
    ApplicationLifecycleService lifecycle;
    for (Recorder* r : {&a, &b}) {
        lifecycle.AddSuspendHandler(r);
        lifecycle.AddResumeHandler(r);
        lifecycle.AddQuitHandler(r);
    }
    // Losing focus counts as a suspend and ending a pause as a resume. For each notice the
    // handlers run in the order they were added, a before b.
    lifecycle.OnApplicationFocus(false);
    lifecycle.OnApplicationPause(false);
    lifecycle.OnApplicationQuit();
    EXPECT_EQ(log, "as bs ar br aq bq ");

    log.clear();
    ApplicationSuspendHandlerManager manager;
    manager.OnApplicationPause(true);  // no handlers: nothing happens
    // The cast chooses which of the recorder's interfaces the manager receives.
    manager.AddHandler(static_cast<IApplicationSuspendHandler*>(&a));
    manager.AddHandler(static_cast<IApplicationSuspendHandler*>(&b));
    // Lost focus followed by a pause produces one round of suspends here, not two, and the end of
    // the pause one round of resumes.
    manager.OnApplicationFocus(false);
    manager.OnApplicationPause(true);
    manager.OnApplicationPause(false);
    EXPECT_EQ(log, "as bs ar br ");
}

}  // namespace
}  // namespace kt
