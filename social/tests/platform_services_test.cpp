// The platform classes over a fake platform.
#include <gtest/gtest.h>

#include "social/platform_services.h"
#include "social/tests/social_test_support.h"

namespace kt::test {
namespace {

// Each call that takes a callback answers it before returning, so a test can check the outcome on
// the next line. Tests write User, List, Score and AuthenticateOk to choose the answers, and read
// the other fields to see what was asked.
class FakePlatform final : public IPlatformSocial {
public:
    LocalUser User;
    std::vector<PlatformAchievement> List;
    int ListLoads = 0;
    std::vector<std::pair<std::string, double>> Reported;
    // Empty stands for a platform that cannot supply a score, which is different from a score of
    // 0.
    std::optional<int64_t> Score;
    std::vector<int64_t> Posted;
    bool AuthenticateOk = true;
    // Returns the member itself, so a change to platform.User in mid-test is seen by services that
    // were built earlier.
    const LocalUser& GetLocalUser() const override { return User; }
    void Authenticate(std::function<void(bool)> done) override {
        // Overwrites the flag either way, so a failed sign-in also signs out a user who was signed
        // in.
        User.Authenticated = AuthenticateOk;
        done(AuthenticateOk);
    }
    void ReportProgress(const std::string& id, double percent, std::function<void(bool)> done) override {
        Reported.emplace_back(id, percent);
        done(true);
    }
    void LoadAchievements(std::function<void(std::vector<PlatformAchievement>)> done) override {
        ++ListLoads;
        done(List);
    }
    void ShowAchievementsUI() override {}
    void ShowLeaderboardUI() override {}
    void LoadPlayerScore(const std::string&, std::function<void(std::optional<int64_t>)> done) override { done(Score); }
    void ReportScore(int64_t score, const std::string&, std::function<void(bool)> done) override {
        Posted.push_back(score);
        done(true);
    }
    void Activate() override {}
};

// The service's merge with a platform's list: a completion there completes it here, never the
// other way; the list is loaded once a minute; each user's data has its own key.
TEST(PlatformAchievements, MergeWithThePlatformsList) {
    FakePlatform platform;
    platform.User = {true, false, "U1", "Una", false};
    // Opposite cases: cleansed is complete only on the platform, clan_battle only in the stored
    // data below. After the merge both must be complete.
    platform.List = {{"cgx_cleansed", true}, {"cgx_clan", false}};
    double now = 0;
    // The clock is captured by reference, so assigning now later moves the provider's time without
    // waiting.
    MobileGamesAchievementServiceProvider provider(platform, [&now] { return now; });
    MemoryPrefs prefs;
    // The user id comes before the plain key. Stored under achievement_data alone, this completion
    // would not be found while U1 is signed in.
    prefs.SetString("U1achievement_data",
                    R"({"_achievements": [{"currentStateData": {"achievementID": "clan_battle", "IsComplete": true}}]})");
    // Two achievements get platform ids before the load copies the templates.
    auto loader = FolderAchievementRepoLoader(AchievementsBundleDir());
    auto service = std::make_unique<KTAchievementService>(
        AchievementService::Config{&provider,
                                   [loader](std::function<void(AchievementRepo)> done) {
                                       // Wraps the callback rather than the result, because the
                                       // loader hands over its repo through done. The ids are set
                                       // on the way, before the service sees the repo.
                                       return loader([done](AchievementRepo repo) {
                                           for (auto& a : repo.achievements) {
                                               if (a->achievementID() == "cleansed") a->androidAchievementId = "cgx_cleansed";
                                               if (a->achievementID() == "clan_battle") a->androidAchievementId = "cgx_clan";
                                           }
                                           done(std::move(repo));
                                       });
                                   },
                                   {}},
        prefs);
    LogCapture log;
    RunRoutineImmediate(service->LoadRoutine());
    ASSERT_TRUE(service->IsReady());
    EXPECT_TRUE(service->GetAchievement("cleansed")->currentStateData().IsComplete);    // from the platform
    EXPECT_TRUE(service->GetAchievement("clan_battle")->currentStateData().IsComplete); // kept: stored
    EXPECT_EQ(platform.ListLoads, 1);  // every achievement within the minute shares one list
    // The wrapper above gives tarn_growth no platform id, so there is nothing to match it with;
    // this is logged as information and the load goes on.
    EXPECT_TRUE(log.Has(LogLevel::Info, "Could not sync tarn_growth"));
    // Both completed ones are reported again; those without a platform id are not reported.
    EXPECT_EQ(platform.Reported.size(), 2u);
    EXPECT_EQ(platform.Reported[0].second, 100.0);
    // The list was loaded at time 0, so 61 is just past the minute and the next merge has to fetch
    // it again: ListLoads goes from 1 to 2. The merge is called directly, without loading the
    // whole service again.
    now = 61;
    RunRoutineImmediate(provider.MergeCloudProgress(*service->GetAchievement("cleansed")->currentState));
    EXPECT_EQ(platform.ListLoads, 2);

    platform.User.Authenticated = false;  // signed out: the plain key, nothing reported
    EXPECT_EQ(service->UserAchievementDataKey(), "achievement_data");
    provider.AwardAchievement(*service->GetAchievement("cleansed")->currentState);
    // Still the two reports from the load: the award made while signed out added none.
    EXPECT_EQ(platform.Reported.size(), 2u);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "User not authenticated when trying to unlock achievement"));
}

TEST(PlatformServices, SignInAndLeaderboards) {
    FakePlatform platform;
    platform.User = {false, true, "U9", "Nine", false};
    MemoryPrefs prefs;
    int logins = 0;
    // The first callback counts logins, and the second is left empty.
    MobileGamesService signIn(platform, prefs, {[&logins] { ++logins; }, {}});
    RunRoutineImmediate(signIn.AuthenticationRoutine());
    EXPECT_EQ(prefs.GetString("UserID"), "U9");
    EXPECT_EQ(prefs.GetString("UserLogin"), "Nine");
    // The default is the opposite of the expected value, here and in the check after the failed
    // sign-in, so a key that was never written would fail the test.
    EXPECT_TRUE(prefs.GetBool("UserValidated", false));
    platform.AuthenticateOk = false;
    // The first run left the user signed in. Clearing the flag makes the second run start signed
    // out, as the first did.
    platform.User.Authenticated = false;
    RunRoutineImmediate(signIn.AuthenticationRoutine());
    EXPECT_FALSE(prefs.GetBool("UserValidated", true));
    EXPECT_EQ(logins, 2);  // a failed sign-in still tells the user service
    // One save for each run, the failed one included, so the cleared UserValidated is saved as
    // well.
    EXPECT_EQ(prefs.Saves, 2);

    platform.User.Authenticated = true;
    platform.Score = 10;
    MobileGamesLeaderboardService board(platform);
    std::optional<bool> answer;
    board.IncrementCumulativeScore(3, "lb", [&](bool ok) { answer = ok; });
    // The platform holds one score, not a running sum, so the service reads the old one and posts
    // the total: 10 + 3 = 13.
    EXPECT_EQ(platform.Posted, std::vector<int64_t>{13});
    EXPECT_EQ(answer, true);
    platform.Score.reset();
    board.IncrementCumulativeScore(3, "lb", [&](bool ok) { answer = ok; });
    // The answer was true before this call, so false shows that the callback ran again. Without a
    // score to add to, the increment fails instead of counting from 0.
    EXPECT_EQ(answer, false);
    NullLeaderboardService none;
    // Emptied so that the false below can only come from the null service, not from the call
    // before.
    answer.reset();
    none.IncrementCumulativeScore(3, "lb", [&](bool ok) { answer = ok; });
    EXPECT_EQ(answer, false);

    NullPlatformService null;
    EXPECT_FALSE(null.IsAuthenticated());
    // Without a platform there is no sign-in and no user id, yet online services are not barred,
    // so callers must not take one answer for the other.
    EXPECT_TRUE(null.IsAuthenticatedForOnlineServices());
    EXPECT_EQ(null.GetUserId(), std::nullopt);
}

}  // namespace
}  // namespace kt::test
