#pragma once
// The store of every achievement's state, independent of the card game. Definitions come from
// the "achievements" bundle as templates; each template gives one live copy (the current state)
// and one last-viewed copy. Progress is one JSON text in the player preferences, merged with
// what the platform's own achievement service reports, and every earning is stored at once and
// reported to the platform.
//
// A stored text that cannot be read is set aside under "<key>_damaged" (logged as an error) and
// every achievement keeps its fresh state; the next save writes a sound text under the key, and
// the damaged one stays for study.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/routine.h"
#include "foundation/player_prefs.h"

namespace kt {

class AchievementService;

// The stored state of one achievement.
class AchievementData {
public:
    virtual ~AchievementData() = default;
    std::string achievementID;
    bool IsComplete = false;

    virtual void Reset() { IsComplete = false; }
    // Takes the other's id; completion is OR-ed, so a stored completion is never lost.
    virtual void Merge(const AchievementData& other);
    virtual std::unique_ptr<AchievementData> Clone() const {
        return std::make_unique<AchievementData>(*this);
    }
};

class CountableAchievementData final : public AchievementData {
public:
    static constexpr const char* kTypeName =
        "TamberGames.SocialServices.Achievements.CountableAchievementData, TamberGames.SocialServices";
    int32_t currentCount = 0;

    void Reset() override;
    // The base merge, then the larger count (a plain record counts as 0).
    void Merge(const AchievementData& other) override;
    std::unique_ptr<AchievementData> Clone() const override {
        return std::make_unique<CountableAchievementData>(*this);
    }
};

// Reads one stored record: countable when the object names the countable type, plain otherwise.
// std::invalid_argument for an object without the members of a record.
std::unique_ptr<AchievementData> AchievementDataFromJson(const nlohmann::json& j);

// One achievement as the platform reports it.
struct PlatformAchievement {
    std::string Id;
    bool Completed = false;
};

// An achievement's definition and its state record. Templates are copied; every copy owns a
// record of its own.
class Achievement {
public:
    Achievement();
    Achievement(const Achievement& other);
    Achievement& operator=(const Achievement&) = delete;
    virtual ~Achievement() = default;

    bool includeInUnlockCount = true;
    bool syncToPlatforms = true;
    std::string Icon;
    std::string androidAchievementId;
    std::string iosAchievementId;
    std::unique_ptr<AchievementData> Data;

    const std::string& achievementID() const { return Data->achievementID; }

    virtual void OnAchievementsLoaded(AchievementService&) {}
    // Sets IsComplete when the platform reports the achievement completed; never clears it.
    virtual void Merge(const PlatformAchievement& platformAchievement);
    virtual std::unique_ptr<Achievement> Clone() const = 0;
    // Reads the template's own fields (the flags and platform ids here); a subclass adds its own.
    virtual void Configure(const nlohmann::json& definition);

    void Reset() { Data->Reset(); }
    void Merge(const Achievement& other) { Data->Merge(*other.Data); }
};

// Gives an achievement class its copy.
template <class Derived, class Base>
class ClonedAs : public Base {
public:
    using Base::Base;
    std::unique_ptr<Achievement> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

// The platform back end.
class IAchievementServiceProvider {
public:
    virtual ~IAchievementServiceProvider() = default;
    virtual void AwardAchievement(Achievement& achievement) = 0;
    virtual void RevokeAchievement(Achievement& achievement) = 0;
    virtual void OpenExternalAchievementsDialog() = 0;
    // Merges the platform's state into the live copy, then ends.
    virtual Routine MergeCloudProgress(Achievement& currentState) = 0;
    // Separates the stored data of different platform users; none without a signed-in user.
    virtual std::optional<std::string> GetProviderID() = 0;
};

class NullAchievementServiceProvider final : public IAchievementServiceProvider {
public:
    void AwardAchievement(Achievement&) override {}
    void RevokeAchievement(Achievement&) override {}
    void OpenExternalAchievementsDialog() override {}
    Routine MergeCloudProgress(Achievement&) override { co_return; }
    std::optional<std::string> GetProviderID() override { return std::nullopt; }
};

// The templates of the bundle, in the order the service lists them; each template's id is set.
struct AchievementRepo {
    std::vector<std::unique_ptr<Achievement>> achievements;
};

struct AchievementStateData {
    std::unique_ptr<Achievement> currentState;
    std::unique_ptr<Achievement> lastViewedState;
    AchievementData& currentStateData() const { return *currentState->Data; }
    AchievementData& lastViewedStateData() const { return *lastViewedState->Data; }
};

class AchievementService {
public:
    static constexpr const char* kNamePrefix = "achievement_name_";
    static constexpr const char* kDescriptionPrefix = "achievement_info_";
    static constexpr const char* kDataKey = "achievement_data";
    // The module whose type names older stored texts carry.
    static constexpr const char* kLegacyModule = "KessaTarn.Game";

    using LoadAchievementRepoDelegate =
        std::function<Routine(std::function<void(AchievementRepo)> onLoaded)>;
    struct Config {
        IAchievementServiceProvider* Provider = nullptr;  // not owned; null: the null provider
        LoadAchievementRepoDelegate LoadAchievementRepo;
        std::function<void(const Achievement&)> PostAnalytics;  // may be empty
    };
    using TextLookup = std::function<std::string(const std::string& key)>;

    // `prefs` must outlive the service; `localise` may be empty (keys are shown as they are).
    AchievementService(Config config, IPlayerPrefs& prefs, TextLookup localise = {});
    virtual ~AchievementService();
    AchievementService(const AchievementService&) = delete;
    AchievementService& operator=(const AchievementService&) = delete;

    // Loads the repository, the stored progress and the platform's progress; the service is
    // ready when it ends. Runs once.
    virtual Routine LoadRoutine();
    bool IsReady() const { return _ready; }

    AchievementStateData* GetAchievement(const std::string& id);
    const std::vector<AchievementStateData>& GetAchievements() const { return _achievements; }

    std::string GetLocalisedName(const std::string& id) const;
    virtual std::string GetLocalisedDescription(const std::string& id) const;

    // Stores and reports an achievement whose IsComplete the caller has just set.
    virtual void AchievementEarned(Achievement& achievement);
    virtual void ResetAllAchievements();
    void OpenExternalAchievementsDialog() { _provider->OpenExternalAchievementsDialog(); }
    // The user changed: the stored texts are dropped; memory keeps its state for the next save.
    void OnUserChanged() { ClearAchievementCache(); }
    // Saves a last time (the end of the run).
    void Dispose();

    std::string UserAchievementDataKey();
    void SaveAchievements();
    void ClearAchievementCache();
    // Rewrites type names of older stored texts to the current ones.
    static std::string MigrateNamespaces(const std::string& text);
    // The stored form of the current state.
    std::string StoredText() const;

    IPlayerPrefs& Prefs() const { return _prefs; }
    IAchievementServiceProvider& Provider() const { return *_provider; }

    std::function<void()> UnsubscribeFromOnUserChanged;

protected:
    virtual void OnAchievementLoaded(AchievementStateData& state);

private:
    void FillFromRepo(AchievementRepo repo);
    void MigrateAchievementDataKey();
    void LoadAchievements();
    void MergeStored(const nlohmann::json& root);

    Config _config;
    IAchievementServiceProvider* _provider;
    IPlayerPrefs& _prefs;
    TextLookup _localise;
    bool _loaded = false;  // the data exists (saving is allowed)
    bool _ready = false;
    bool _loadStarted = false;
    std::vector<AchievementStateData> _achievements;
};

}  // namespace kt
