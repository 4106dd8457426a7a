/*
 * Drives a user service through sign-in with fakes for the platform, texts and names, and checks
 * which name and id result. The fake platform writes its account into the same preferences the
 * service reads, so a test picks its case by setting the account or the stored values before the
 * service starts. The fixture then ticks the scheduler until the service is ready. Later changes
 * to the preferences are seen once OnLogin reloads them.
 */
#include <gtest/gtest.h>

#include <regex>

#include "engine/log.h"
#include "engine/scheduler.h"
#include "foundation/global_settings.h"
#include "foundation/localisation_service.h"
#include "foundation/player_prefs.h"
#include "foundation/user_service.h"

namespace kt {
namespace {

// Signs in by writing the account it was given, as the platform services do.
class FakePlatform : public IPlatformService {
public:
    explicit FakePlatform(IPlayerPrefs& prefs) : _prefs(prefs) {}
    std::optional<std::string> account;  // signs in with this id, or fails
    int signIns = 0;

    Routine AuthenticationRoutine() override {
        // Ends the sign-in on a later tick, so the service has to wait for it before it reads the
        // preferences.
        co_await NextFrame{};
        ++signIns;
        // A failed sign-in writes 0 but leaves any stored id and name alone; the test of the
        // unvalidated account depends on that.
        _prefs.SetInt("UserValidated", account ? 1 : 0);
        if (account) {
            _prefs.SetString("UserID", *account);
            _prefs.SetString("UserLogin", "Ｋａｉ　１～￥");
        }
    }
    std::optional<std::string> GetUserId() override { return account; }
    std::string GetAuthToken() override { return "token"; }
    bool IsOnline() override { return true; }
    bool IsAuthenticated() override { return account.has_value(); }
    bool CanAuthenticatePostLaunch() override { return true; }
    bool RequiresAuthenticateForOnlineServices() override { return false; }
    bool IsAuthenticatedForOnlineServices() override { return account.has_value(); }
    Routine AuthenticationRoutineForOnlineServices() override { return AuthenticationRoutine(); }
    bool IsCommunicationRestricted() override { return false; }

private:
    IPlayerPrefs& _prefs;
};

class Texts : public ILocalisationService {
public:
    using ILocalisationService::ILocalisationService;
    bool TextExistsForKey(const std::string&) const override { return true; }
    // Just this one key yields a text with the {n} placeholder; another key comes back in stars,
    // so a wrong lookup shows in the result.
    std::string GetText(const std::string& key) override {
        return key == "name_player_x" ? "Player {n}" : "*" + key + "*";
    }
    std::string GetText(const std::string& key, const std::vector<LocaleParam>&) override {
        return GetText(key);
    }
    void SetLanguage(TBSystemLanguage) override {}
    TBSystemLanguage CurrentLanguage() const override { return TBSystemLanguage::English; }
    std::vector<TBSystemLanguage> GetSupportedLanguages() const override {
        return {TBSystemLanguage::English};
    }
};

class Clans : public INameGenerator {
public:
    std::string GetAIName(ILocalisationService*, int aiIdx) override {
        return "clan_" + std::to_string(aiIdx);
    }
};

bool IsGuestName(const std::string& name) {
    // The first digit is 1 to 9 and at most three follow: guest1 and guest9999 match, guest0 and
    // guest10000 do not.
    static const std::regex guest("guest([1-9][0-9]{0,3})");
    return std::regex_match(name, guest);
}

class UserServiceTest : public ::testing::Test {
protected:
    // Declaration order matters: the runner takes the scheduler, the preferences take the storage
    // and the platform takes the preferences, so each is built before its user and destroyed after
    // it.
    RoutineScheduler scheduler;
    RoutineRunner runner{scheduler};
    NullStorage storage;
    LocalStoragePlayerPrefs prefs{&storage};
    FakePlatform platform{prefs};
    Clans clans;
    Texts texts{runner};

    void SetUp() override { runner.Initialize(); }

    std::unique_ptr<UserService> Start(const PlatformInfo& info) {
        auto s = std::make_unique<UserService>(runner, platform, prefs, "UserLogin", "UserEmail",
                                               "UserID", "UserValidated", &clans, &info);
        s->Initialize();
        // At most ten ticks, so a service that never becomes ready fails the check below instead
        // of hanging the test.
        for (int i = 0; i < 10 && !s->Ready().Triggered(); ++i) scheduler.Tick();
        EXPECT_TRUE(s->Ready().Triggered());
        return s;
    }
};

// The service keeps a pointer to the platform information, so these live at namespace scope and
// outlast it.
const PlatformInfo kDesktop(PlatformOverride::None, RuntimePlatform::LinuxPlayer);
const PlatformInfo kPhone(PlatformOverride::None, RuntimePlatform::Android);

TEST_F(UserServiceTest, DesktopWithNothingStoredIsAGuest) {
    auto s = Start(kDesktop);
    EXPECT_EQ(platform.signIns, 1);
    EXPECT_TRUE(IsGuestName(s->Username())) << s->Username();
    EXPECT_EQ(s->UserId(), "");
    EXPECT_EQ(s->UserEmail(), "");
    EXPECT_FALSE(s->IsLoggedIn());
    EXPECT_EQ(s->GetNetworkingID(), s->Username());
    // Without a user id even the first seat gets the numbered text, not the guest name.
    EXPECT_EQ(s->GetUserName(&texts, UserService::ePlayerType::Human, 0), "Player 1");
    EXPECT_EQ(s->GetUserName(&texts, UserService::ePlayerType::Human, 2), "Player 3");
    EXPECT_EQ(s->GetUserName(&texts, UserService::ePlayerType::AI, 1), "clan_1");
    s->RegenerateUserId();
    EXPECT_TRUE(IsGuestName(s->Username()));
    EXPECT_EQ(s->GetNetworkingID(), s->Username());
}

TEST_F(UserServiceTest, SignedInNameIsFoldedAndUsed) {
    platform.account = "user-42";
    auto s = Start(kPhone);
    EXPECT_EQ(s->Username(), "Kai 1~¥");
    EXPECT_EQ(*prefs.GetString("UserLogin"), "Ｋａｉ　１～￥");  // the stored name is left alone
    EXPECT_TRUE(s->IsLoggedIn());
    EXPECT_EQ(s->GetUserName(&texts, UserService::ePlayerType::Human, 0), "Kai 1~¥");
    EXPECT_EQ(s->GetUserName(&texts, UserService::ePlayerType::Human, 2), "Player 3");
    EXPECT_EQ(s->GetNetworkingID(), "user-42");
}

TEST_F(UserServiceTest, UnvalidatedMobileAccountIsIgnored) {
    prefs.SetString("UserLogin", "Stored");
    prefs.SetString("UserID", "id-1");
    auto s = Start(kPhone);  // the sign-in fails and writes 0
    EXPECT_EQ(prefs.GetInt("UserValidated"), 0);
    EXPECT_TRUE(IsGuestName(s->Username()));
    EXPECT_EQ(s->UserId(), "");
    // On a desktop the stored account is read whatever the flag says.
    auto d = Start(kDesktop);
    EXPECT_EQ(d->Username(), "Stored");
    EXPECT_EQ(d->UserId(), "id-1");
}

TEST_F(UserServiceTest, LoginAndUserChangedEvents) {
    auto s = Start(kPhone);
    std::vector<std::string> seen;
    const int token = s->AddLoginHandler([&](UserService& sender, const LoginEventArgs& e) {
        EXPECT_EQ(&sender, s.get());
        seen.push_back(e.UserId + "/" + e.Username);
    });
    // Set after the start, because the failed sign-in during it has already written 0 to the flag.
    prefs.SetInt("UserValidated", 1);
    prefs.SetString("UserID", "u");
    prefs.SetString("UserLogin", "Ann");
    s->OnLogin();
    EXPECT_EQ(seen, std::vector<std::string>{"u/Ann"});
    s->RemoveLoginHandler(token);
    s->OnLogin();
    EXPECT_EQ(seen.size(), 1u);

    int changed = 0;
    UserService::AddUserChangedHandler([&] { ++changed; });
    s->OnUserChanged();
    // Handlers are kept outside the service, so this also drops the lambda that refers to the
    // local counter before that goes out of scope.
    UserService::ResetUserChangedHandlers();
    s->OnUserChanged();
    EXPECT_EQ(changed, 1);
}

TEST(UserServiceNames, FoldingAndGuests) {
    EXPECT_EQ(UserService::FoldFullWidth("ＡＢＣ　１２３！"), "ABC 123!");
    // These six do not follow one fixed offset, so each needs its own check.
    EXPECT_EQ(UserService::FoldFullWidth("￠￡￢￣￤￥"), "¢£¬¯¦¥");
    EXPECT_EQ(UserService::FoldFullWidth("plain ñame"), "plain ñame");
    // 0xFF cannot start a sequence, and 0xE3 announces three bytes where the text has one left.
    EXPECT_EQ(UserService::FoldFullWidth("bad\xff\xe3"), "bad\xff\xe3");  // malformed bytes kept
    for (int i = 0; i < 200; ++i) EXPECT_TRUE(IsGuestName(UserService::GenerateUserName()));
}

}  // namespace
}  // namespace kt
