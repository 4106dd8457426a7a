/*
 * Turns achievement, sign-in and score requests into calls on the platform interface and brings
 * the answers back. Achievement reports and syncing, both platform views and score posting first
 * check the platform's signed-in user and stop with a warning when there is none. Routines that
 * need an answer wait frame by frame until a callback fills a shared slot, while plain methods
 * hand over a callback and return at once. Syncing keeps the platform's achievement list for a
 * while, so a run over many achievements need not ask for each one.
 */
#include "social/platform_services.h"

#include <algorithm>
#include <memory>

#include "engine/log.h"

namespace kt {

void AnvilSocialAchievementServiceProvider::UpdateAchievementProgress(Achievement& a, double current,
                                                                      double maximum) {
    if (!Authenticated()) {
        Log::Warning("User not authenticated when trying to unlock achievement");
        return;
    }
    const std::string id = GetPlatformID(a);
    // Without a platform ID there is nothing to report against, so the progress stays local.
    if (id.empty()) {
        Log::Warning("achievement id of " + id + " is invalid for " + a.achievementID());
        return;
    }
    // The platform takes a percentage: 3 of 12 gives 25, and an award, passed as 1 of 1, gives
    // 100. The maximum must be non-zero for a finite result.
    const double progress = current / maximum * 100.0;
    // Captures copies, since the answer may come after this call's locals are gone.
    _platform.ReportProgress(id, progress, [id, progress](bool success) {
        Log::Info("Unlocked achievement " + id + " @ " + std::to_string(progress) + "% : " +
                  (success ? "True" : "False"));
    });
}

void AnvilSocialAchievementServiceProvider::OpenExternalAchievementsDialog() {
    if (!Authenticated()) {
        Log::Warning("User not authenticated when trying to display achievements");
        return;
    }
    Log::Info("Open External Achievements...");
    _platform.ShowAchievementsUI();
}

std::optional<std::string> AnvilSocialAchievementServiceProvider::GetProviderID() {
    if (Authenticated()) return _platform.GetLocalUser().Id;
    Log::Warning("User not authenticated when trying to read/write achievement cache");
    return std::nullopt;
}

Routine AnvilSocialAchievementServiceProvider::MergeCloudProgress(Achievement& currentState) {
    if (!Authenticated()) {
        Log::Warning("User not authenticated when trying to sync");
        co_return;
    }
    // With a list stored at second 100, a call at 159 reuses it and one at 160 loads it again.
    if (!_achievementsCache || _clock() - _cacheTime >= 60.0) {
        // The answer may come after this routine is gone; it writes through a shared slot.
        auto arrived = std::make_shared<std::optional<std::vector<PlatformAchievement>>>();
        _platform.LoadAchievements([arrived](std::vector<PlatformAchievement> list) { *arrived = std::move(list); });
        while (!*arrived) co_await NextFrame{};
        _achievementsCache = std::move(**arrived);
        // The age counts from the arrival of the list, not from the request, so a slow answer is
        // still kept for the full time.
        _cacheTime = _clock();
    }
    const std::string id = GetPlatformID(currentState);
    const auto it = std::find_if(_achievementsCache->begin(), _achievementsCache->end(),
                                 [&](const PlatformAchievement& p) { return p.Id == id; });
    // An achievement the platform does not list keeps its local state.
    if (it != _achievementsCache->end())
        currentState.Merge(*it);
    else
        Log::Info("Could not sync " + currentState.achievementID());
}

void MobileGamesAchievementServiceProvider::RevokeAchievement(Achievement&) {
    Log::Warning("Unable to revoke achievements on Android");
}

Routine NullPlatformService::AuthenticationRoutine() { co_await NextFrame{}; }
Routine NullPlatformService::AuthenticationRoutineForOnlineServices() { co_await NextFrame{}; }

Routine MobileGamesService::AuthenticationRoutine() {
    Log::Info("Authenticating user...");
    // The optional tells "no answer yet" from a refused sign-in: the loop waits while it is empty,
    // and the bool inside is read only afterwards.
    auto answer = std::make_shared<std::optional<bool>>();
    _platform.Authenticate([answer](bool success) { *answer = success; });
    while (!*answer) co_await NextFrame{};
    if (**answer) {
        const IPlatformSocial::LocalUser& user = _platform.GetLocalUser();
        Log::Info("Authentication succeeded");
        Log::Info("Username: " + user.UserName + "\nUser ID: " + user.Id +
                  "\nIsUnderage: " + (user.Underage ? "True" : "False"));
        _prefs.SetString(_config.PrefsKeys.UserLogin, user.UserName);
        _prefs.SetString(_config.PrefsKeys.UserId, user.Id);
        _prefs.SetBool(_config.PrefsKeys.UserValidated, true);
    } else {
        Log::Info("Authentication failed");
        // Only the flag changes here; a name and ID stored by an earlier sign-in stay.
        _prefs.SetBool(_config.PrefsKeys.UserValidated, false);
    }
    // Saving comes before OnLogin, so the hook runs with the new values already written. It runs
    // after a failed sign-in too.
    _prefs.Save();
    if (_config.OnLogin) _config.OnLogin();
}

Routine MobileGamesService::AuthenticationRoutineForOnlineServices() { co_await NextFrame{}; }

void NullLeaderboardService::IncrementCumulativeScore(int32_t, const std::string&,
                                                      std::function<void(bool)> onComplete) {
    Log::Info("no leaderboard to push to");
    // Reports failure at once, so a caller that waits for the callback can go on.
    if (onComplete) onComplete(false);
}

void MobileGamesLeaderboardService::OpenExternalLeaderboard() {
    if (!_platform.GetLocalUser().Authenticated) {
        Log::Warning("User not authenticated when trying to display leaderboard");
        return;
    }
    Log::Info("Open External Leaderboard...");
    _platform.ShowLeaderboardUI();
}

void MobileGamesLeaderboardService::IncrementCumulativeScore(int32_t score, const std::string& leaderboardId,
                                                             std::function<void(bool)> onComplete) {
    // The platform takes totals, so the old score is read first: 1200 on the board and a score of
    // 35 post 1235. A failed query posts nothing, as a bare 35 would pass for the total. The
    // callback uses this service, which must still exist when the answer comes.
    _platform.LoadPlayerScore(leaderboardId, [this, score, leaderboardId, onComplete](std::optional<int64_t> current) {
        if (current)
            PostScore(*current + score, leaderboardId, onComplete);
        else if (onComplete)
            onComplete(false);
    });
}

void MobileGamesLeaderboardService::PostScore(int64_t score, const std::string& leaderboardId,
                                              std::function<void(bool)> onComplete) {
    // Checked here as well as by the platform calls before it, because this method can be called
    // directly and the user may have signed out while the old score was loading.
    if (!_platform.GetLocalUser().Authenticated) {
        Log::Warning("User not authenticated when trying to post leaderboard score");
        if (onComplete) onComplete(false);
        return;
    }
    Log::Info("Posting new score: " + std::to_string(score));
    _platform.ReportScore(score, leaderboardId, [onComplete](bool success) {
        Log::Info(std::string("Posted score ") + (success ? "True" : "False"));
        if (onComplete) onComplete(success);
    });
}

}  // namespace kt
