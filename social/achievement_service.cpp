/*
 * Keeps a live and a last-viewed copy of each achievement and stores both as one JSON text in the
 * preferences. LoadRoutine sets the order: copies from the templates, then the stored text, then
 * the provider's progress, and the ready flag last. Merging a record only adds completion and
 * raises counts, so a source with less progress takes nothing away. Saving is refused until the
 * copies exist, because an empty list would overwrite the stored progress.
 */
#include "social/achievement_service.h"

#include <algorithm>
#include <regex>
#include <stdexcept>

#include "engine/log.h"

namespace kt {

namespace {
// One instance can serve several services because the class holds no state.
NullAchievementServiceProvider& NullProvider() {
    static NullAchievementServiceProvider provider;
    return provider;
}
}  // namespace

// The id is overwritten without a check, so callers must pair records by id first, as MergeStored
// does for the current state.
void AchievementData::Merge(const AchievementData& other) {
    achievementID = other.achievementID;
    IsComplete = IsComplete || other.IsComplete;
}

void CountableAchievementData::Reset() {
    AchievementData::Reset();
    currentCount = 0;
}

void CountableAchievementData::Merge(const AchievementData& other) {
    AchievementData::Merge(other);
    const auto* countable = dynamic_cast<const CountableAchievementData*>(&other);
    // The larger count, not the sum, so merging the same record again changes nothing: 3 merged
    // with a stored 5 gives 5, and a second merge still gives 5.
    currentCount = std::max(currentCount, countable ? countable->currentCount : 0);
}

std::unique_ptr<AchievementData> AchievementDataFromJson(const nlohmann::json& j) {
    if (!j.is_object() || !j.contains("achievementID") || !j["achievementID"].is_string())
        throw std::invalid_argument("an achievement record needs a text \"achievementID\"");
    std::unique_ptr<AchievementData> data;
    // An exact match with the current type name. Older texts must pass through MigrateNamespaces
    // first, or their countable records would be read as plain ones and lose their counts.
    if (j.contains("$type") && j["$type"] == CountableAchievementData::kTypeName) {
        auto countable = std::make_unique<CountableAchievementData>();
        // An absent count stays 0 and an absent IsComplete stays false, but a value of the wrong
        // type throws, which makes LoadAchievements set the whole text aside.
        if (j.contains("currentCount")) {
            if (!j["currentCount"].is_number_integer())
                throw std::invalid_argument("\"currentCount\" is not an integer");
            countable->currentCount = j["currentCount"].get<int32_t>();
        }
        data = std::move(countable);
    } else {
        data = std::make_unique<AchievementData>();
    }
    data->achievementID = j["achievementID"].get<std::string>();
    if (j.contains("IsComplete")) {
        if (!j["IsComplete"].is_boolean()) throw std::invalid_argument("\"IsComplete\" is not a boolean");
        data->IsComplete = j["IsComplete"].get<bool>();
    }
    return data;
}

Achievement::Achievement() : Data(std::make_unique<AchievementData>()) {}

// Written by hand because Data is a unique_ptr. The virtual Clone keeps a countable record
// countable. A field added to the class must be added here too, or copies made from the templates
// will silently have its default.
Achievement::Achievement(const Achievement& other)
    : includeInUnlockCount(other.includeInUnlockCount),
      syncToPlatforms(other.syncToPlatforms),
      Icon(other.Icon),
      androidAchievementId(other.androidAchievementId),
      iosAchievementId(other.iosAchievementId),
      Data(other.Data->Clone()) {}

void Achievement::Merge(const PlatformAchievement& platformAchievement) {
    if (platformAchievement.Completed) Data->IsComplete = true;
}

// Each field's present value is the fallback, so an absent key changes nothing. A key with a value
// of the wrong type throws, which fails the reading of the whole repository.
void Achievement::Configure(const nlohmann::json& d) {
    includeInUnlockCount = d.value("includeInUnlockCount", includeInUnlockCount);
    syncToPlatforms = d.value("syncToPlatforms", syncToPlatforms);
    Icon = d.value("Icon", Icon);
    androidAchievementId = d.value("androidAchievementId", androidAchievementId);
    iosAchievementId = d.value("iosAchievementId", iosAchievementId);
}

// ---- the service ---------------------------------------------------------------------------

AchievementService::AchievementService(Config config, IPlayerPrefs& prefs, TextLookup localise)
    : _config(std::move(config)),
      _provider(_config.Provider ? _config.Provider : &NullProvider()),
      _prefs(prefs),
      _localise(std::move(localise)) {}

AchievementService::~AchievementService() {
    // Ends the subscription so that a later change of user does not call into a destroyed service.
    // Nothing is saved here; that is the task of Dispose.
    if (UnsubscribeFromOnUserChanged) UnsubscribeFromOnUserChanged();
}

Routine AchievementService::LoadRoutine() {
    if (_loadStarted) co_return;
    // Set before the first wait, so a second call made while this one is suspended ends at once.
    // It is not cleared on failure, so a failed load is not tried again.
    _loadStarted = true;
    if (!_config.LoadAchievementRepo) {
        Log::Error("AchievementService: no repository loader; achievements stay unavailable");
        co_return;
    }
    bool delivered = false;
    // The loader reports failure only by not calling back, hence the flag. The callback refers to
    // this coroutine's local variable, so it must run before the loader's routine ends.
    co_await _config.LoadAchievementRepo([this, &delivered](AchievementRepo repo) {
        FillFromRepo(std::move(repo));
        delivered = true;
    });
    if (!delivered) {
        Log::Error("AchievementService: the achievement repository did not load");
        co_return;
    }
    // Stored progress goes in before the provider's, so the provider is handed the state as the
    // player left it.
    LoadAchievements();
    // The loop holds a reference into _achievements across the waits, so the list must not change
    // until it ends. When OnAchievementLoaded runs for one achievement, later ones may still lack
    // the provider's progress and IsReady is still false.
    for (AchievementStateData& state : _achievements) {
        if (state.currentState->syncToPlatforms)
            co_await _provider->MergeCloudProgress(*state.currentState);
        OnAchievementLoaded(state);
    }
    _ready = true;
}

void AchievementService::FillFromRepo(AchievementRepo repo) {
    _achievements.clear();
    for (const auto& templ : repo.achievements) {
        // Null templates are skipped, which lets the rest of the class use currentState without a
        // check.
        if (!templ) continue;
        AchievementStateData state;
        state.currentState = templ->Clone();
        state.lastViewedState = state.currentState->Clone();
        // Only the last-viewed copy is reset. Reset leaves the id in place, which the stored form
        // needs.
        state.lastViewedState->Data->Reset();
        _achievements.push_back(std::move(state));
    }
    _loaded = true;
}

// The id is put straight before the key: with the id "u7" the key is "u7achievement_data", without
// an id just "achievement_data". The provider is asked on each call, so the key follows a change
// of user.
std::string AchievementService::UserAchievementDataKey() {
    const std::optional<std::string> id = _provider->GetProviderID();
    return id ? *id + kDataKey : std::string(kDataKey);
}

// Moves progress stored without a user to the signed-in user. The old key is deleted, so only the
// first user to sign in receives it. If that user already has a text, both texts stay as they are.
void AchievementService::MigrateAchievementDataKey() {
    const std::optional<std::string> id = _provider->GetProviderID();
    if (!id || !_prefs.HasKey(kDataKey)) return;
    const std::string key = *id + kDataKey;
    if (_prefs.HasKey(key)) return;
    _prefs.SetString(key, _prefs.GetString(kDataKey).value_or(""));
    _prefs.DeleteKey(kDataKey);
    _prefs.Save();
}

void AchievementService::LoadAchievements() {
    // Must come before the key is looked up, since the move may be what creates it.
    MigrateAchievementDataKey();
    const std::string key = UserAchievementDataKey();
    if (!_prefs.HasKey(key)) return;
    Log::Info("Loading achievement data.");
    const std::string text = _prefs.GetString(key).value_or("");
    try {
        // Errors of syntax and of structure both end in the catch. MergeStored changes no
        // achievement until everything has been read, so after a failure the copies are still
        // fresh.
        const nlohmann::json root = nlohmann::json::parse(MigrateNamespaces(text));
        MergeStored(root);
    } catch (const std::exception& e) {
        // Keep the text for study and start fresh; the next save writes a sound one.
        const std::string aside = key + "_damaged";
        Log::Error("The stored achievement data cannot be read (" + std::string(e.what()) +
                   "); it is kept under \"" + aside + "\" and the achievements start fresh");
        // An earlier text kept under this name is replaced. Deleting the original key means the
        // next start finds no stored data instead of failing on it again.
        _prefs.SetString(aside, text);
        _prefs.DeleteKey(key);
        _prefs.Save();
    }
}

void AchievementService::MergeStored(const nlohmann::json& root) {
    if (!root.is_object() || !root.contains("_achievements") || !root["_achievements"].is_array())
        throw std::invalid_argument("the root has no \"_achievements\" list");
    // Read everything first: a damaged element must not leave half the data merged.
    struct Stored {
        std::unique_ptr<AchievementData> current, lastViewed;
    };
    std::vector<Stored> stored;
    for (const nlohmann::json& element : root["_achievements"]) {
        if (!element.is_object() || !element.contains("currentStateData"))
            throw std::invalid_argument("an element has no \"currentStateData\"");
        Stored s;
        s.current = AchievementDataFromJson(element["currentStateData"]);
        if (element.contains("lastViewedStateData") && !element["lastViewedStateData"].is_null())
            s.lastViewed = AchievementDataFromJson(element["lastViewedStateData"]);
        stored.push_back(std::move(s));
    }
    // Goes by the defined achievements, so a stored record without a definition is ignored and is
    // gone after the next save. If an id is stored twice, the first record counts.
    for (AchievementStateData& state : _achievements) {
        const std::string& id = state.currentStateData().achievementID;
        const auto it = std::find_if(stored.begin(), stored.end(),
                                     [&](const Stored& s) { return s.current->achievementID == id; });
        if (it == stored.end()) continue;
        state.currentStateData().Merge(*it->current);
        // Without a stored last-viewed record the copy keeps the reset state from FillFromRepo.
        if (it->lastViewed) state.lastViewedStateData().Merge(*it->lastViewed);
    }
}

// Works in two steps. "Shared.Scripts.Achievements.CountableAchievementData, KessaTarn.Game" first
// loses its "Scripts." part, then the second pattern carries the class name over and yields
// exactly CountableAchievementData::kTypeName. Current texts contain neither old prefix and come
// back unchanged, without a regex being built.
std::string AchievementService::MigrateNamespaces(const std::string& text) {
    if (text.find("$type") == std::string::npos) return text;
    std::string out = text;
    if (out.find("Shared.Scripts") != std::string::npos)
        out = std::regex_replace(out, std::regex(R"(Shared\.Scripts\.Achievements)"),
                                 "Shared.Achievements");
    if (out.find("Shared.Achievements") != std::string::npos) {
        std::string module = kLegacyModule;
        // The dots of the old names match any character.
        const std::regex pattern("Shared.Achievements.([^,]+), " +
                                 std::regex_replace(module, std::regex(R"([\\^$*+?()\[\]{}|])"),
                                                    R"(\$&)"));
        out = std::regex_replace(
            out, pattern, "TamberGames.SocialServices.Achievements.$1, TamberGames.SocialServices");
    }
    return out;
}

namespace {
// The stored form written straight out: an earning saves at once, so this runs in the game.
void AppendRecord(std::string& out, const AchievementData& d) {
    // Only countable records get "$type" and "currentCount"; the missing type is what makes
    // AchievementDataFromJson read the others as plain.
    const auto* countable = dynamic_cast<const CountableAchievementData*>(&d);
    out += '{';
    if (countable) {
        out += "\"$type\":\"";
        out += CountableAchievementData::kTypeName;
        out += "\",";
    }
    out += "\"achievementID\":";
    // The id goes through the JSON library for its quotes and escapes; the other parts are fixed
    // text or numbers.
    out += nlohmann::json(d.achievementID).dump();
    out += d.IsComplete ? ",\"IsComplete\":true" : ",\"IsComplete\":false";
    if (countable) out += ",\"currentCount\":" + std::to_string(countable->currentCount);
    out += '}';
}
}  // namespace

// The member names must stay in step with those MergeStored looks for, or the next start would
// treat the text as damaged.
std::string AchievementService::StoredText() const {
    std::string out = "{\"_achievements\":[";
    for (std::size_t i = 0; i < _achievements.size(); ++i) {
        if (i > 0) out += ',';
        out += "{\"currentStateData\":";
        AppendRecord(out, _achievements[i].currentStateData());
        out += ",\"lastViewedStateData\":";
        AppendRecord(out, _achievements[i].lastViewedStateData());
        out += '}';
    }
    out += "]}";
    return out;
}

void AchievementService::SaveAchievements() {
    // Before the repository has loaded the list is empty, and writing it would wipe the player's
    // stored progress.
    if (!_loaded) return;
    _prefs.SetString(UserAchievementDataKey(), StoredText());
    _prefs.Save();
}

void AchievementService::ClearAchievementCache() {
    // The text without a user must go as well, or MigrateAchievementDataKey would hand it to the
    // next user who signs in. When there is no user both keys are the same and the second check
    // finds nothing.
    if (_prefs.HasKey(kDataKey)) {
        _prefs.DeleteKey(kDataKey);
        _prefs.Save();
    }
    const std::string key = UserAchievementDataKey();
    if (_prefs.HasKey(key)) {
        _prefs.DeleteKey(key);
        _prefs.Save();
    }
}

// Null for an unknown id. The pointer leads into the vector, so it holds only while the list is
// not refilled.
AchievementStateData* AchievementService::GetAchievement(const std::string& id) {
    for (AchievementStateData& s : _achievements)
        if (s.currentStateData().achievementID == id) return &s;
    return nullptr;
}

std::string AchievementService::GetLocalisedName(const std::string& id) const {
    const std::string key = kNamePrefix + id;
    return _localise ? _localise(key) : key;
}

std::string AchievementService::GetLocalisedDescription(const std::string& id) const {
    const std::string key = kDescriptionPrefix + id;
    return _localise ? _localise(key) : key;
}

void AchievementService::AchievementEarned(Achievement& achievement) {
    Log::Info("Achievement earned " + GetLocalisedName(achievement.achievementID()) + " - " +
              achievement.achievementID());
    // Stored before it is reported, so the earning is already written when the provider and the
    // analytics are called. There is no check for an earlier earning: a second call reports it
    // again.
    SaveAchievements();
    if (achievement.syncToPlatforms) _provider->AwardAchievement(achievement);
    if (_config.PostAnalytics) _config.PostAnalytics(achievement);
}

void AchievementService::ResetAllAchievements() {
    for (AchievementStateData& s : _achievements) {
        // Clears completion only; counts and the last-viewed copies keep their values. The one
        // save after the loop covers the whole list.
        s.currentStateData().IsComplete = false;
        _provider->RevokeAchievement(*s.currentState);
    }
    SaveAchievements();
}

void AchievementService::OnAchievementLoaded(AchievementStateData& state) {
    state.currentState->OnAchievementsLoaded(*this);
}

void AchievementService::Dispose() {
    Log::Info("Disposing Achievements Service");
    // Leaves the stored text alone if the repository never loaded.
    SaveAchievements();
}

}  // namespace kt
