// The store: loading from the definitions and the preferences, the stored form, merging with
// the platform, earning, reset and the cache.
#include <gtest/gtest.h>

#include "controller/tests/controller_test_support.h"
#include "engine/log.h"
#include "social/achievement_catalogue.h"
#include "social/kt_achievement.h"
#include "social/tests/social_test_support.h"

namespace kt::test {
namespace {

// A missing name or info text fails with the achievement's id as the message, which points
// straight at the definition to complete. Nothing was stored beforehand, so no achievement may
// start out complete.
TEST(AchievementBundle, EveryDefinitionLoadsWithItsTexts) {
    MemoryPrefs prefs;
    auto service = LoadedService(prefs);
    ASSERT_TRUE(service->IsReady());
    // The same count of 39 is expected again for the stored entries, the platform merges and the
    // revocations below, so adding or removing a definition means changing all of those.
    EXPECT_EQ(service->GetAchievements().size(), 39u);
    const auto texts = nlohmann::json::parse(std::ifstream(SourceDir() / "assets/bundles/achievements/texts_en.json"));
    for (const auto& s : service->GetAchievements()) {
        const std::string& id = s.currentStateData().achievementID;
        EXPECT_TRUE(texts.contains("achievement_name_" + id)) << id;
        EXPECT_TRUE(texts.contains("achievement_info_" + id)) << id;
        EXPECT_FALSE(s.currentStateData().IsComplete);
    }
}

// Three refusals are covered: no "achievements" list at all, a class name that is not registered,
// and the same id used twice.
TEST(AchievementBundle, BadDefinitionsAreRefusedByName) {
    EXPECT_THROW(ReadAchievementRepo(nlohmann::json::object()), std::invalid_argument);
    EXPECT_THROW(ReadAchievementRepo({{"achievements", {{{"id", "x"}, {"class", "NoSuchClass"}}}}}),
                 std::invalid_argument);
    EXPECT_THROW(ReadAchievementRepo({{"achievements",
                                       {{{"id", "x"}, {"class", "KTCleansedAchievement"}},
                                        {{"id", "x"}, {"class", "KTCleansedAchievement"}}}}}),
                 std::invalid_argument);
    // A missing bundle leaves the service not ready rather than crashing it.
    MemoryPrefs prefs;
    // Built directly instead of through LoadedService, so that the loader can point at a folder
    // that does not exist.
    KTAchievementService service({nullptr, FolderAchievementRepoLoader("/nonexistent"), {}}, prefs);
    // The failed load must end inside the routine: an exception escaping here would fail the test
    // before IsReady is asked.
    RunRoutineImmediate(service.LoadRoutine());
    EXPECT_FALSE(service.IsReady());
}

// The prefs object outlives both services and plays the part of the disk, so whatever the second
// service knows of the first has passed through the stored text.
TEST(AchievementStore, ProgressSurvivesARestart) {
    MemoryPrefs prefs;
    {
        auto service = LoadedService(prefs);
        service->GetAchievement("cleansed")->currentStateData().IsComplete = true;
        service->AchievementEarned(*service->GetAchievement("cleansed")->currentState);
        // Changed after the earn with no save requested, so the 3 read back below depends on
        // Dispose storing the state.
        Countable(*service, "tarn_growth").currentCount = 3;
        service->Dispose();
    }
    // One write comes from the earn and one from Dispose; the lower bound leaves room for further
    // saves.
    EXPECT_GE(prefs.Saves, 2);
    auto again = LoadedService(prefs);
    EXPECT_TRUE(again->GetAchievement("cleansed")->currentStateData().IsComplete);
    EXPECT_EQ(Countable(*again, "tarn_growth").currentCount, 3);
    EXPECT_FALSE(again->GetAchievement("clan_battle")->currentStateData().IsComplete);
}

TEST(AchievementStore, StoredFormNamesOnlyTheCountableType) {
    MemoryPrefs prefs;
    auto service = LoadedService(prefs);
    service->SaveAchievements();
    const auto root = nlohmann::json::parse(*prefs.GetString("achievement_data"));
    // Fatal, because root is const and indexing a const nlohmann array past its end is undefined
    // behaviour.
    ASSERT_EQ(root["_achievements"].size(), 39u);
    // Entries are found by position, which follows the order of the definitions. Reordering the
    // bundle moves indexes 2 and 8, and the checks below then look at other achievements.
    const auto& plain = root["_achievements"][2]["currentStateData"];  // cleansed
    EXPECT_FALSE(plain.contains("$type"));
    EXPECT_EQ(plain["achievementID"], "cleansed");
    const auto& counted = root["_achievements"][8]["currentStateData"];  // give_a_hoot
    EXPECT_EQ(counted["$type"], CountableAchievementData::kTypeName);
    // A count of zero is written out and not left off, so a countable entry has its number from
    // the first save.
    EXPECT_EQ(counted["currentCount"], 0);
}

// A damaged text is kept aside, the achievements start fresh, and the next save is sound.
TEST(AchievementStore, DamagedStoredValueIsSetAsideWithDefaults) {
    // The damage moves inward from case to case: broken syntax, a number in place of the list, an
    // id that is not a string, a completion that is not a boolean, and a count that is not a
    // number. The last is assembled from pieces so that it carries the current type name and gets
    // as far as the count.
    const std::vector<std::string> damaged = {
        "{not json",
        R"({"_achievements": 3})",
        R"({"_achievements": [{"currentStateData": {"achievementID": 5}}]})",
        R"({"_achievements": [{"currentStateData": {"achievementID": "cleansed", "IsComplete": "yes"}}]})",
        R"({"_achievements": [{"currentStateData": {"$type": ")" + std::string(CountableAchievementData::kTypeName) +
            R"(", "achievementID": "tarn_growth", "currentCount": "many"}}]})",
    };
    for (const std::string& text : damaged) {
        SCOPED_TRACE(text);
        MemoryPrefs prefs;
        prefs.SetString("achievement_data", text);
        // Capturing has to start before LoadedService, since the error is logged during the load.
        LogCapture log;
        auto service = LoadedService(prefs);
        EXPECT_TRUE(service->IsReady());
        EXPECT_TRUE(log.Has(LogLevel::Error, "achievement_data_damaged"));
        // The whole text must match, so the copy set aside is the original and not a re-serialised
        // or trimmed form.
        EXPECT_EQ(prefs.GetString("achievement_data_damaged"), text);
        for (const auto& s : service->GetAchievements()) EXPECT_FALSE(s.currentStateData().IsComplete);
        service->SaveAchievements();
        EXPECT_TRUE(nlohmann::json::accept(*prefs.GetString("achievement_data")));
    }
}

TEST(AchievementStore, MergeRules) {
    CountableAchievementData live;
    CountableAchievementData stored;
    stored.achievementID = "x";
    stored.currentCount = 3;
    // Only the stored side was given an id, yet its count comes over: the merge does not demand
    // matching ids.
    live.Merge(stored);
    EXPECT_EQ(live.currentCount, 3);
    AchievementData plain;
    plain.IsComplete = true;
    // Plain data has no count to offer, so its completion is taken while the 3 stays; treating the
    // absence as zero would wipe the player's progress.
    live.Merge(plain);
    EXPECT_EQ(live.currentCount, 3);
    EXPECT_TRUE(live.IsComplete);
    AchievementData notDone;
    live.Merge(notDone);
    EXPECT_TRUE(live.IsComplete);  // a completion is never taken back
}

// Reading back 2 shows that the entry was recognised as countable under its older type name; read
// as plain data it would have lost the count.
TEST(AchievementStore, OldTypeNamesReadAsCurrent) {
    const std::string old = R"({"_achievements": [{"currentStateData": {"$type": "Shared.Scripts.Achievements.CountableAchievementData, KessaTarn.Game", "achievementID": "tarn_growth", "IsComplete": false, "currentCount": 2}}]})";
    MemoryPrefs prefs;
    prefs.SetString("achievement_data", old);
    auto service = LoadedService(prefs);
    EXPECT_EQ(Countable(*service, "tarn_growth").currentCount, 2);
    // A text without any old type name comes back unchanged.
    EXPECT_EQ(AchievementService::MigrateNamespaces("{\"a\": 1}"), "{\"a\": 1}");
}

// The unknown entry stands before a valid one, so the test also shows that dropping it does not
// cost the entries that follow.
TEST(AchievementStore, StoredEntriesOfUnknownIdsAreDropped) {
    MemoryPrefs prefs;
    prefs.SetString("achievement_data",
                    R"({"_achievements": [{"currentStateData": {"achievementID": "gone", "IsComplete": true}},
                                          {"currentStateData": {"achievementID": "cleansed", "IsComplete": true}}]})");
    auto service = LoadedService(prefs);
    EXPECT_TRUE(service->GetAchievement("cleansed")->currentStateData().IsComplete);
    // The prefs still hold the planted text until this save; only the rewritten form can show that
    // the unknown id is gone.
    service->SaveAchievements();
    EXPECT_EQ(prefs.GetString("achievement_data")->find("\"gone\""), std::string::npos);
}

// The platform user's key, the move of the plain key to it, and the platform's progress.
TEST(AchievementStore, ProviderKeysMigrationAndCloudMerge) {
    {
        MemoryPrefs prefs;
        prefs.SetString("achievement_data", R"({"_achievements": []})");
        // The provider's "P" is put in front of the plain key, which gives "Pachievement_data".
        FakeProvider provider("P");
        auto service = LoadedService(prefs, &provider);
        EXPECT_TRUE(prefs.HasKey("Pachievement_data"));
        EXPECT_FALSE(prefs.HasKey("achievement_data"));
        // The move is saved as part of loading, without waiting for an achievement to be earned.
        EXPECT_GE(prefs.Saves, 1);
    }
    {
        MemoryPrefs prefs;
        prefs.SetString("achievement_data", R"({"_achievements": []})");
        // With both keys present the user's own key wins and the plain one is left where it is.
        // Moving it here would replace the completed entry with an empty list.
        prefs.SetString("Pachievement_data",
                        R"({"_achievements": [{"currentStateData": {"achievementID": "cleansed", "IsComplete": true}}]})");
        FakeProvider provider("P");
        auto service = LoadedService(prefs, &provider);
        EXPECT_TRUE(prefs.HasKey("achievement_data"));
        EXPECT_TRUE(service->GetAchievement("cleansed")->currentStateData().IsComplete);
    }
    {
        MemoryPrefs prefs;
        FakeProvider provider("P");
        // Set before the service is created, because the merge with the platform runs during the
        // load.
        provider.CompletedOnPlatform = {"clan_battle"};
        auto service = LoadedService(prefs, &provider);
        EXPECT_EQ(provider.Merges, 39);  // every achievement that syncs, one after another
        EXPECT_TRUE(service->GetAchievement("clan_battle")->currentStateData().IsComplete);
        // A completed achievement is reported again at every start.
        EXPECT_EQ(provider.Awarded, std::vector<std::string>{"clan_battle"});
    }
}

TEST(AchievementStore, ResetKeepsCountsAndEmptiesHistories) {
    MemoryPrefs prefs;
    FakeProvider provider("P");
    auto service = LoadedService(prefs, &provider);
    service->GetAchievement("cleansed")->currentStateData().IsComplete = true;
    Countable(*service, "tarn_growth").currentCount = 2;
    // Gives a history some content before the reset, so that it does not start out absent like the
    // others.
    prefs.SetString("lots_history", "QQ==,");
    service->ResetAllAchievements();
    EXPECT_FALSE(service->GetAchievement("cleansed")->currentStateData().IsComplete);
    EXPECT_EQ(Countable(*service, "tarn_growth").currentCount, 2);
    // Revocation covers each achievement, not just the one completed above.
    EXPECT_EQ(provider.Revoked, 39);
    // An absent key yields an empty optional, which equals no string, so the reset must leave each
    // history key in place and not delete it.
    for (const char* key : KTAchievementService::kHistoryKeys) EXPECT_EQ(prefs.GetString(key), "") << key;
}

TEST(AchievementStore, ClearCacheDropsBothKeysUntilTheNextEarn) {
    MemoryPrefs prefs;
    FakeProvider provider("P");
    auto service = LoadedService(prefs, &provider);
    // Planted by hand: with a provider present the service saves under the prefixed key, and both
    // keys must exist for the clearing to prove anything.
    prefs.SetString("achievement_data", "{}");
    service->SaveAchievements();
    service->OnUserChanged();
    EXPECT_FALSE(prefs.HasKey("achievement_data"));
    EXPECT_FALSE(prefs.HasKey("Pachievement_data"));
    // Clearing does not switch saving off: the next earn writes the user's key again.
    service->AchievementEarned(*service->GetAchievement("cleansed")->currentState);
    EXPECT_TRUE(prefs.HasKey("Pachievement_data"));
}

TEST(AchievementStore, DescriptionsFillTheTarget) {
    MemoryPrefs prefs;
    auto service = LoadedService(prefs, nullptr, [](const std::string& key) { return key + " {n}/{n}"; });
    EXPECT_EQ(service->GetLocalisedDescription("tarn_growth"), "achievement_info_tarn_growth 4/4");
    // An achievement without a count has no target to fill in, so the placeholders stay as they
    // are. An unknown id behaves the same way and does not throw.
    EXPECT_EQ(service->GetLocalisedDescription("cleansed"), "achievement_info_cleansed {n}/{n}");
    EXPECT_EQ(service->GetLocalisedDescription("unknown"), "achievement_info_unknown {n}/{n}");
}

}  // namespace
}  // namespace kt::test
