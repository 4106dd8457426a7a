/*
 * Runs the social services without a device store or a platform account and lets a test read back
 * what they did. LoadedService builds the achievement service over the caller's preferences and an
 * optional provider, then drives its load to the end. What a test wants found by that load, stored
 * values or platform completions, has to be set before the call. The service does not own the
 * preferences or the provider, so both must outlive it. The log capture is independent of this and
 * hears only what is logged during its own lifetime.
 */
#pragma once
// Stand-ins for the social tests: preferences in memory that count their saves, a provider that
// records what it is told, a log capture, and a service loaded from the shipped bundle.

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "controller/tests/controller_test_support.h"
#include "engine/log.h"
#include "social/achievement_catalogue.h"
#include "social/kt_achievement.h"

namespace kt::test {

// Each key has one container with a field for each type, and a default is used only when the key
// is absent. After SetInt("a", 5), GetString("a", "x") therefore gives the container's stringVal,
// not x.
class MemoryPrefs final : public IPlayerPrefs {
public:
    int Saves = 0;
    bool HasKey(const std::string& key) override { return _p.contains(key); }
    // Writes are visible at once, with or without a save, so a forgotten save shows only in this
    // count.
    bool Save() override {
        ++Saves;
        return true;
    }
    void DeleteKey(const std::string& key) override { _p.erase(key); }
    float GetFloat(const std::string& key) override { return GetFloat(key, 0); }
    float GetFloat(const std::string& key, float d) override { return _p.contains(key) ? _p[key].floatVal : d; }
    int32_t GetInt(const std::string& key) override { return GetInt(key, 0); }
    int32_t GetInt(const std::string& key, int32_t d) override { return _p.contains(key) ? _p[key].intVal : d; }
    std::optional<std::string> GetString(const std::string& key) override { return GetString(key, ""); }
    std::optional<std::string> GetString(const std::string& key, const std::string& d) override {
        return _p.contains(key) ? _p[key].stringVal : std::optional<std::string>(d);
    }
    // Shares intVal with the integers, and only 1 is true: a key set to 2 by SetInt reads as
    // false.
    bool GetBool(const std::string& key, bool d) override { return _p.contains(key) ? _p[key].intVal == 1 : d; }
    void SetFloat(const std::string& key, float v) override { _p[key].floatVal = v; }
    void SetInt(const std::string& key, int32_t v) override { _p[key].intVal = v; }
    void SetString(const std::string& key, const std::string& v) override { _p[key].stringVal = v; }
    void SetBool(const std::string& key, bool v) override { _p[key].intVal = v ? 1 : 0; }

private:
    std::map<std::string, PlayerPrefsContainer> _p;
};

class FakeProvider final : public IAchievementServiceProvider {
public:
    explicit FakeProvider(std::optional<std::string> id) : _id(std::move(id)) {}
    std::vector<std::string> CompletedOnPlatform;
    std::vector<std::string> Awarded;
    int Revoked = 0;
    int Merges = 0;
    void AwardAchievement(Achievement& a) override { Awarded.push_back(a.achievementID()); }
    void RevokeAchievement(Achievement&) override { ++Revoked; }
    void OpenExternalAchievementsDialog() override {}
    Routine MergeCloudProgress(Achievement& a) override {
        ++Merges;
        // Gives up one frame, so the merge is not finished when it is first resumed and the caller
        // has to wait for it. The achievement is held by reference and must live until then.
        co_await NextFrame{};
        if (std::find(CompletedOnPlatform.begin(), CompletedOnPlatform.end(), a.achievementID()) !=
            CompletedOnPlatform.end())
            a.Merge(PlatformAchievement{a.achievementID(), true});
    }
    std::optional<std::string> GetProviderID() override { return _id; }

private:
    std::optional<std::string> _id;
};

class LogCapture {
public:
    LogCapture() {
        // The text is copied because the view need not stay valid after the call. The sink keeps
        // this, so the object must stay where it was made until the destructor removes the sink.
        _token = Log::AddSink([this](LogLevel l, std::string_view m) { Lines.emplace_back(l, std::string(m)); });
    }
    ~LogCapture() { Log::RemoveSink(_token); }
    // Level and text must match on the same line; a warning and a separate line with the text do
    // not count.
    bool Has(LogLevel level, std::string_view part) const {
        return std::any_of(Lines.begin(), Lines.end(), [&](const auto& l) {
            return l.first == level && l.second.find(part) != std::string::npos;
        });
    }
    std::vector<std::pair<LogLevel, std::string>> Lines;

private:
    int _token = 0;
};

inline std::string AchievementsBundleDir() { return (SourceDir() / "assets/bundles/achievements").string(); }

inline std::unique_ptr<KTAchievementService> LoadedService(IPlayerPrefs& prefs,
                                                           IAchievementServiceProvider* provider = nullptr,
                                                           AchievementService::TextLookup localise = {}) {
    auto service = std::make_unique<KTAchievementService>(
        AchievementService::Config{provider, FolderAchievementRepoLoader(AchievementsBundleDir()), {}}, prefs,
        std::move(localise));
    RunRoutineImmediate(service->LoadRoutine());
    return service;
}

inline CountableAchievementData& Countable(AchievementService& s, const std::string& id) {
    // The cast is to a reference, so an achievement that is not countable throws std::bad_cast.
    // The result is the live data, so a test sees later changes through it.
    return dynamic_cast<CountableAchievementData&>(s.GetAchievement(id)->currentStateData());
}

}  // namespace kt::test
