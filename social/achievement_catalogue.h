#pragma once
// The achievement definitions of the "achievements" bundle: the asset "AchievementRepo.json"
// lists one template per achievement, in the order the service lists them:
//   {"achievements": [{"id": "clan_battle", "class": "KTClanBattleAchievement",
//                      "syncToPlatforms": true, "androidAchievementId": "...", ...}, ...]}
// Fields a class does not read are ignored; fields a definition leaves out keep the class's
// defaults.

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "foundation/asset_bundle_service.h"
#include "social/achievement_service.h"

namespace kt {

inline constexpr const char* kAchievementsBundle = "achievements";
inline constexpr const char* kAchievementTextsAsset = "texts_en.json";
inline constexpr const char* kAchievementRepoAsset = "AchievementRepo.json";

// std::invalid_argument naming the definition for a class no achievement has, a missing or
// repeated id, or a list that is not there.
AchievementRepo ReadAchievementRepo(const nlohmann::json& asset);

// The service's repository loader: reads the asset through the bundle service (which must
// outlive the loader). A missing or damaged asset is logged and delivers nothing, so the service
// does not become ready.
AchievementService::LoadAchievementRepoDelegate BundleAchievementRepoLoader(AssetBundleService& bundles);
// The same from a bundle folder read at once (the developer tools and tests).
AchievementService::LoadAchievementRepoDelegate FolderAchievementRepoLoader(std::string folder);

}  // namespace kt
