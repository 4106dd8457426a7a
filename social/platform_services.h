/*
 * Separates the game's achievement, account and leaderboard code from the platform by small
 * interfaces, each with a platform-backed class and, for accounts and leaderboards, a null one.
 * The platform's LocalUser is the state they share: MobileGamesService starts the sign-in, and the
 * achievement provider and leaderboard read the result from the same object whenever they are
 * used. The platform-backed classes hold plain references to the platform, which must therefore
 * outlive them.
 */
#pragma once
// The platform side of the social features: the achievement provider that mirrors achievements
// to the platform's own service, sign-in, and the leaderboard. Everything reaches the platform
// through IPlatformSocial (the engine's social interface and the game-services plugin), so the
// classes here are tested over a fake; without a platform the null classes make every feature a
// quiet no-op.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/player_prefs.h"
#include "foundation/user_service.h"
#include "social/achievement_service.h"

namespace kt {

// What the platform offers. Answers arrive through the callbacks, on the main thread, at once or
// in a later frame.
class IPlatformSocial {
public:
    // The defaults describe a player who is signed out and offline, so a fresh user passes no
    // sign-in check.
    struct LocalUser {
        bool Authenticated = false;
        bool Offline = true;
        std::string Id;
        std::string UserName;
        bool Underage = false;
    };
    virtual ~IPlatformSocial() = default;
    virtual const LocalUser& GetLocalUser() const = 0;
    virtual void Authenticate(std::function<void(bool success)> done) = 0;
    // The percent runs from 0 to 100 and is not a fraction.
    virtual void ReportProgress(const std::string& achievementId, double percent,
                                std::function<void(bool success)> done) = 0;
    virtual void LoadAchievements(std::function<void(std::vector<PlatformAchievement>)> done) = 0;
    virtual void ShowAchievementsUI() = 0;
    virtual void ShowLeaderboardUI() = 0;
    // The player's all-time public score on the board; none when the query failed.
    virtual void LoadPlayerScore(const std::string& leaderboardId,
                                 std::function<void(std::optional<int64_t> score)> done) = 0;
    // Takes the new total for the board, not the points to add.
    virtual void ReportScore(int64_t score, const std::string& leaderboardId,
                             std::function<void(bool success)> done) = 0;
    virtual void Activate() = 0;
};

// Holds the sign-in checks, the percentage and the list cache common to platforms; a subclass
// supplies the mapping from an achievement to the platform's ID.
class AnvilSocialAchievementServiceProvider : public IAchievementServiceProvider {
public:
    // `clock` gives the engine time in seconds; the platform's list is reused for 60 seconds.
    AnvilSocialAchievementServiceProvider(IPlatformSocial& platform, std::function<double()> clock)
        : _platform(platform), _clock(std::move(clock)) {}

    // An award is progress of 1 of 1, which is reported as 100 percent. It goes through the
    // virtual method, so overriding that changes awards too.
    void AwardAchievement(Achievement& a) override { UpdateAchievementProgress(a, 1, 1); }
    void OpenExternalAchievementsDialog() override;
    Routine MergeCloudProgress(Achievement& currentState) override;
    std::optional<std::string> GetProviderID() override;
    // An empty result means the achievement is unknown to the platform, and its progress is then
    // not reported.
    virtual std::string GetPlatformID(const Achievement& a) const = 0;
    virtual void UpdateAchievementProgress(Achievement& a, double current, double maximum);

protected:
    // Asks the platform on each call and stores nothing, so a sign-in or sign-out takes effect at
    // the next request.
    bool Authenticated() const { return _platform.GetLocalUser().Authenticated; }
    IPlatformSocial& _platform;

private:
    std::function<double()> _clock;
    // Empty until the first answer. A loaded list without entries is a value too and is reused
    // like any other, so a player with no achievements does not cause a request per sync.
    std::optional<std::vector<PlatformAchievement>> _achievementsCache;
    // Starts far in the past, so that by age alone the first sync would load the list.
    double _cacheTime = -1e300;
};

class MobileGamesAchievementServiceProvider final : public AnvilSocialAchievementServiceProvider {
public:
    using AnvilSocialAchievementServiceProvider::AnvilSocialAchievementServiceProvider;
    std::string GetPlatformID(const Achievement& a) const override { return a.androidAchievementId; }
    void RevokeAchievement(Achievement&) override;
};

// Names under which the sign-in result is kept in the preferences. Changing a default leaves
// values saved under the old name unread.
struct PrefsKeys {
    std::string UserId = "UserID";
    std::string UserLogin = "UserLogin";
    std::string UserEmail = "UserEmail";
    std::string UserValidated = "UserValidated";
};

// Reports no user and no connection, and its sign-in routines finish after a frame without
// changing anything.
class NullPlatformService final : public IPlatformService {
public:
    Routine AuthenticationRoutine() override;
    std::optional<std::string> GetUserId() override { return std::nullopt; }
    std::string GetAuthToken() override { return {}; }
    bool IsOnline() override { return false; }
    bool IsAuthenticated() override { return false; }
    bool CanAuthenticatePostLaunch() override { return false; }
    bool RequiresAuthenticateForOnlineServices() override { return false; }
    // True although nobody is signed in: no separate sign-in is required for online services, so
    // code that waits for one is not held up.
    bool IsAuthenticatedForOnlineServices() override { return true; }
    Routine AuthenticationRoutineForOnlineServices() override;
    bool IsCommunicationRestricted() override { return false; }
};

class MobileGamesService final : public IPlatformService {
public:
    struct Config {
        // May be left empty; it is tested before the call.
        std::function<void()> OnLogin;
        // The qualified type is needed because the member has the same name as its type.
        kt::PrefsKeys PrefsKeys;
    };
    MobileGamesService(IPlatformSocial& platform, IPlayerPrefs& prefs, Config config)
        : _platform(platform), _prefs(prefs), _config(std::move(config)) {}
    // The sign-in routine does not activate the platform itself, so the owner of the service has
    // to call this.
    void Initialize() { _platform.Activate(); }

    Routine AuthenticationRoutine() override;
    // Holds a value even before sign-in, when it is whatever ID the platform's user carries, an
    // empty one by default. Use IsAuthenticated to learn whether somebody is signed in.
    std::optional<std::string> GetUserId() override { return _platform.GetLocalUser().Id; }
    std::string GetAuthToken() override { return {}; }
    // Read from the connection flag alone, independently of the sign-in.
    bool IsOnline() override { return !_platform.GetLocalUser().Offline; }
    bool IsAuthenticated() override { return _platform.GetLocalUser().Authenticated; }
    bool CanAuthenticatePostLaunch() override { return true; }
    bool RequiresAuthenticateForOnlineServices() override { return false; }
    bool IsAuthenticatedForOnlineServices() override { return true; }
    Routine AuthenticationRoutineForOnlineServices() override;
    bool IsCommunicationRestricted() override { return false; }

private:
    IPlatformSocial& _platform;
    IPlayerPrefs& _prefs;
    Config _config;
};

class ILeaderboardDataProvider {
public:
    virtual ~ILeaderboardDataProvider() = default;
    virtual void OpenExternalLeaderboard() = 0;
};
class ILeaderboardTransmitter {
public:
    virtual ~ILeaderboardTransmitter() = default;
    // The score is an amount to add to the player's total. The callback may be empty; otherwise it
    // receives whether the new total was posted.
    virtual void IncrementCumulativeScore(int32_t score, const std::string& leaderboardId,
                                          std::function<void(bool)> onComplete) = 0;
};

// Opening does nothing, and adding a score reports failure through the callback, so callers need
// no special case for a missing leaderboard.
class NullLeaderboardService final : public ILeaderboardDataProvider, public ILeaderboardTransmitter {
public:
    void OpenExternalLeaderboard() override {}
    void IncrementCumulativeScore(int32_t score, const std::string& leaderboardId,
                                  std::function<void(bool)> onComplete) override;
};

class MobileGamesLeaderboardService final : public ILeaderboardDataProvider, public ILeaderboardTransmitter {
public:
    explicit MobileGamesLeaderboardService(IPlatformSocial& platform) : _platform(platform) {}
    void OpenExternalLeaderboard() override;
    void IncrementCumulativeScore(int32_t score, const std::string& leaderboardId,
                                  std::function<void(bool)> onComplete) override;
    // Sends a finished total as it is, without reading or adding the old one. It is 64 bits wide
    // because totals outgrow the 32-bit score of a single call.
    void PostScore(int64_t score, const std::string& leaderboardId, std::function<void(bool)> onComplete);

private:
    IPlatformSocial& _platform;
};

}  // namespace kt
