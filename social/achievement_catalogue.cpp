/*
 * Turns the JSON definitions into configured achievement objects, choosing the class of each
 * through a name table. Both loaders only differ in how they fetch the asset and end in Deliver,
 * which calls the callback with a completely read repository or logs an error. A caller therefore
 * learns of a failure by its callback not having run when the routine ends.
 */
#include "social/achievement_catalogue.h"

#include <set>
#include <stdexcept>

#include "engine/log.h"
#include "foundation/asset_bundle.h"
#include "social/achievement_rules.h"

namespace kt {

// Built on the first call and shared afterwards. AddAchievementClass uses emplace, so if a name is
// added twice the first entry stays.
const AchievementClassTable& AchievementClasses() {
    static const AchievementClassTable table = [] {
        AchievementClassTable t;
        AddBaseSetAchievementClasses(t);
        AddExpansionAchievementClasses(t);
        return t;
    }();
    return table;
}

AchievementRepo ReadAchievementRepo(const nlohmann::json& asset) {
    if (!asset.is_object() || !asset.contains("achievements") || !asset["achievements"].is_array())
        throw std::invalid_argument("the achievement repository has no \"achievements\" list");
    AchievementRepo repo;
    std::set<std::string> ids;
    for (const nlohmann::json& d : asset["achievements"]) {
        // A missing key reads as empty text. An empty id is refused below, and an empty class
        // fails the table lookup.
        const std::string id = d.value("id", "");
        const std::string cls = d.value("class", "");
        if (id.empty()) throw std::invalid_argument("an achievement definition has no \"id\"");
        if (!ids.insert(id).second) throw std::invalid_argument("achievement \"" + id + "\" is defined twice");
        const auto maker = AchievementClasses().find(cls);
        if (maker == AchievementClasses().end())
            throw std::invalid_argument("achievement \"" + id + "\" names an unknown class \"" + cls + "\"");
        std::unique_ptr<KTAchievement> a = maker->second();
        a->Configure(d);
        // Set after Configure, so the id checked for duplicates above is the one the template ends
        // up with.
        a->Data->achievementID = id;
        repo.achievements.push_back(std::move(a));
    }
    return repo;
}

namespace {
// The try also spans the callback: an exception thrown by onLoaded is logged here and does not
// reach the loading routine.
void Deliver(const std::optional<nlohmann::json>& asset, const std::function<void(AchievementRepo)>& onLoaded) {
    if (!asset) {
        Log::Error(std::string("The achievement definitions \"") + kAchievementRepoAsset + "\" are missing");
        return;
    }
    try {
        onLoaded(ReadAchievementRepo(*asset));
    } catch (const std::exception& e) {
        Log::Error(std::string("The achievement definitions cannot be read: ") + e.what());
    }
}
}  // namespace

AchievementService::LoadAchievementRepoDelegate BundleAchievementRepoLoader(AssetBundleService& bundles) {
    // The coroutine reads its captures from the lambda object, so the delegate must stay alive
    // until the routine ends. onLoaded is taken by value and so lives in the coroutine itself
    // across the waits.
    return [&bundles](std::function<void(AchievementRepo)> onLoaded) -> Routine {
        auto result = bundles.LoadAssetAsync<nlohmann::json>(kAchievementsBundle, kAchievementRepoAsset);
        while (result->keepWaiting()) co_await NextFrame{};
        Deliver(result->Asset, onLoaded);
    };
}

AchievementService::LoadAchievementRepoDelegate FolderAchievementRepoLoader(std::string folder) {
    return [folder = std::move(folder)](std::function<void(AchievementRepo)> onLoaded) -> Routine {
        // Stays empty both when the asset is absent and when reading throws. In the second case
        // two errors are logged, the cause here and the missing asset in Deliver.
        std::optional<nlohmann::json> asset;
        try {
            const auto bytes = AssetBundle::Open(folder)->ReadAsset(kAchievementRepoAsset);
            if (bytes) asset = nlohmann::json::parse(bytes->begin(), bytes->end());
        } catch (const std::exception& e) {
            Log::Error(std::string("The achievements bundle cannot be read: ") + e.what());
        }
        Deliver(asset, onLoaded);
        co_return;
    };
}

}  // namespace kt
