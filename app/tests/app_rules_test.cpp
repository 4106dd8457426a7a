// The front end's rules that need no screen: refused input characters, the game's switches,
// the scene tables, the deployment settings file and the saved game named on the command line.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/boot.h"
#include "app/general_dialogs.h"
#include "app/kessa_tarn_settings.h"
#include "app/localisation_keys.h"
#include "app/scene_provider.h"
#include "engine/errors.h"
#include "foundation/player_prefs.h"

namespace kt {
namespace {

// Pins the edges of the refused ranges by testing the characters on both sides: 0x25FF passes and
// 0x2600 does not, 0x27BF is refused and 0x27C0 passes. Space and slash are refused in room names
// only.
TEST(InputCharacters, RefusedTable) {
    struct Case {
        char16_t c;
        bool roomName, refused;
    };
    // 0xD83D and 0xDE00 are the two halves of a UTF-16 surrogate pair. The check sees one QChar at
    // a time, so each half has to be refused by itself.
    const Case cases[] = {
        {u'a', true, false},   {u' ', true, true},    {u' ', false, false}, {u'/', true, true},
        {u'/', false, false},  {0x2600, false, true}, {0x26FF, true, true}, {0x2700, false, true},
        {0x27BF, false, true}, {0x27C0, false, false}, {0x2B00, false, true}, {0x2BFF, true, true},
        {0x25FF, false, false}, {0xD83D, false, true}, {0xDE00, true, true}, {0xFE0E, false, true},
        {0xFE0F, true, true},  {0xFE0D, false, false}, {0x00E9, true, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsRefusedInputCharacter(QChar(c.c), c.roomName), c.refused)
            << std::hex << int(c.c) << " room " << c.roomName;
}

TEST(GameSwitches, FreshDefaultsAndStoredAtOnce) {
    // A new store without values, so the getters below return their defaults.
    LocalStoragePlayerPrefs prefs(nullptr);
    KessaTarnGlobalSettings s(prefs);
    EXPECT_TRUE(s.UsableCardPromptsEnabled());
    EXPECT_TRUE(s.PurchasableCardsPromptEnabled());
    EXPECT_TRUE(s.PurchasableCardsPromptFertileSoil());
    EXPECT_TRUE(s.CannotUndoPurchaseWarningPromptEnabled());
    EXPECT_TRUE(s.EnableChatFilter());
    EXPECT_FALSE(s.AutomaticPlayerSwitching());
    s.SetCannotUndoPurchaseWarningPromptEnabled(false);
    // Asks with a default of true, so false can only come from a value that the setter has really
    // stored.
    EXPECT_FALSE(prefs.GetBool("kt_enable_when_bought_ability_warning_prompt", true));
}

// The same number goes in three times and gives three different texts, so the environments cannot
// be mistaken for one another; only Staging shows the 57 as it is.
TEST(GameSwitches, OnlineVersionPerEnvironment) {
    EXPECT_EQ(KessaTarnGlobalSettings::OnlineVersion(BuildEnvironment::Dev, 57), "20");
    EXPECT_EQ(KessaTarnGlobalSettings::OnlineVersion(BuildEnvironment::Staging, 57), "S57");
    EXPECT_EQ(KessaTarnGlobalSettings::OnlineVersion(BuildEnvironment::Production, 57), "343");
}

TEST(SceneTables, PlatformsAndVariants) {
    // Returns the root type that the provider puts in place of the requested one.
    auto scene = [](const SceneProvider& p, const char* root) {
        return p.GetSceneOverride(root, LayoutOrientation::Horizontal).toStdString();
    };
    const auto desktop = KessaTarnSceneProvider::GetProviderForPlatform(RuntimePlatform::LinuxPlayer, false, false);
    EXPECT_EQ(scene(desktop, "InputDialogRoot"), "KTInputDialogRoot");
    EXPECT_EQ(scene(desktop, "KTTitleSceneRoot"), "KTTitleSceneRoot");
    const auto debug = KessaTarnSceneProvider::GetProviderForPlatform(RuntimePlatform::WindowsPlayer, true, false);
    EXPECT_EQ(scene(debug, "KTGameSceneRoot"), "SampleSceneRoot");
    // The debug flag is set on purpose here: on a phone the mobile table wins, and the game scene
    // is not replaced by the sample.
    const auto phone = KessaTarnSceneProvider::GetProviderForPlatform(RuntimePlatform::Android, true, false);
    EXPECT_EQ(scene(phone, "KTTitleSceneRoot"), "KTTitleSceneMobileRoot");
    EXPECT_EQ(scene(phone, "KTGameSceneRoot"), "KTGameSceneMobileRoot");  // the debug flag has no effect
    // Not each type has a phone variant: the input dialog maps to the same root as on the desktop.
    EXPECT_EQ(scene(phone, "InputDialogRoot"), "KTInputDialogRoot");
    EXPECT_THROW(KessaTarnSceneProvider::GetProviderForPlatform(RuntimePlatform::LinuxEditor, false, false),
                 std::out_of_range);
}

TEST(KeyList, FixedOrderAndSize) {
    const auto& keys = LocalisationKeys();
    // ASSERT and not EXPECT, because front() and back() below must not run on an empty list.
    // Adding or removing a key means changing this count.
    ASSERT_EQ(keys.size(), 394u);
    EXPECT_EQ(keys.front(), "amulet_trigger_evoke");
    EXPECT_EQ(keys.back(), "zero_currency");
}

// Covers both sides of the parser: what is left out keeps its default, while anything wrong in the
// text is an error and not ignored.
TEST(DeploymentSettingsFile, EmptyByDefaultAndStrict) {
    const DeploymentSettings none;
    EXPECT_FALSE(none.Telemetry.MetricsConfigured());
    EXPECT_FALSE(none.Telemetry.CrashReportConfigured());
    EXPECT_TRUE(none.SupportEmail.empty());
    const auto s = DeploymentSettings::FromJsonText(
        R"({"analyticsUri": "https://a.example/v1", "analyticsKey": "k", "supportEmail": "help@example.org",
            "desktopStoreAppId": 1234})", "test");
    EXPECT_TRUE(s.Telemetry.MetricsConfigured());
    EXPECT_EQ(s.SupportEmail, "help@example.org");
    EXPECT_EQ(s.DesktopStoreAppID, 1234u);
    EXPECT_EQ(none.RoomServer, "ws://127.0.0.1:9300") << "a local room server unless told";
    EXPECT_EQ(DeploymentSettings::FromJsonText(R"({"roomServer": "ws://rooms.example:9400"})", "test").RoomServer,
              "ws://rooms.example:9400");
    EXPECT_EQ(DeploymentSettings::FromJsonText(R"({"roomServer": "wss://rooms.example:443"})", "test").RoomServer,
              "wss://rooms.example:443") << "a room server over TLS";
    // In order: no JSON, a top level that is no object, a value of the wrong type, a misspelt key,
    // a negative id, a scheme other than ws or wss, and port 0.
    for (const char* bad : {"not json", "[1]", R"({"analyticsKey": 5})", R"({"analyticsKee": "x"})",
                            R"({"desktopStoreAppId": -1})", R"({"roomServer": "https://rooms.example:1"})",
                            R"({"roomServer": "ws://rooms.example:0"})"}) {
        EXPECT_THROW(DeploymentSettings::FromJsonText(bad, "test"), DataError) << bad;
    }
    // A file that was named but cannot be read is an error too; it does not fall back to the
    // defaults.
    EXPECT_THROW(DeploymentSettings::FromFile("/nonexistent/settings.json"), DataError);
}

class LoadFileRoute : public ::testing::Test {
protected:
    // The process id in the name keeps test runs going on at the same time out of each other's
    // files.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("kt_app_route_" + std::to_string(::getpid()));
    void SetUp() override { std::filesystem::create_directories(dir); }
    // Runs after a failed test as well, so no files are left behind.
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string Write(const char* name, const std::string& text) {
        // The stream is a temporary and closes at the end of this statement, so the text is on
        // disk before the path is handed out.
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    }
};

TEST_F(LoadFileRoute, ChecksTheFileBeforeUse) {
    const std::string good = Write("good.kt", "GOOD");
    const std::string bad = Write("bad.kt", "BAD");
    // Stands in for the real check of a saved game: it refuses by throwing, and the message of the
    // exception is expected again in the refusal.
    auto check = [](const std::string& text) {
        if (text != "GOOD") throw BadDataError("not a saved game");
    };
    // The first "/loadfile=" names the game; the second is ignored.
    auto r = ChooseBootRoute({"/noaudio", "/loadfile=" + good, "/loadfile=" + bad}, true, check);
    EXPECT_EQ(r.rootType, "KTLoadGameSceneRoot");
    EXPECT_EQ(r.saveText, "GOOD");
    EXPECT_TRUE(r.refusal.isEmpty());

    struct Case {
        std::string arg;
        const char* reason;
    };
    // One case for each stage: content that fails the check, a missing file, a directory, and an
    // empty name.
    const Case refused[] = {{"/loadfile=" + bad, "not a saved game"},
                            {"/loadfile=" + (dir / "missing.kt").string(), "does not exist"},
                            {"/loadfile=" + dir.string(), "not a file"},
                            {"/loadfile=", "no file was named"}};
    for (const Case& c : refused) {
        r = ChooseBootRoute({c.arg}, true, check);
        EXPECT_EQ(r.rootType, "KTTitleSceneRoot") << c.arg;
        EXPECT_TRUE(r.refusal.contains(c.reason)) << r.refusal.toStdString();
        // A refused file must not leave its text in the route, or the title scene would start with
        // a game nobody accepted.
        EXPECT_TRUE(r.saveText.isEmpty());
    }
    // Not a desktop player: the argument is not the player's.
    r = ChooseBootRoute({"/loadfile=" + good}, false, check);
    EXPECT_EQ(r.rootType, "KTTitleSceneRoot");
    // No refusal either: the argument is ignored here, so there is nothing to tell the player.
    EXPECT_TRUE(r.refusal.isEmpty());
}

TEST(BootErrorTexts, DevelopersSeeTheErrorWithWrapPointsPlayersTheApology) {
    const ExceptionService::LoggedException e("IOException: cannot open C:\\games/kt/save.kt", {}, 0);
    const QString text = BootSceneRoot::TechnicalText(e);
    EXPECT_TRUE(text.startsWith(QString::fromStdString(e.Name) + "\n"));
    // A zero-width space (U+200B) follows each slash and backslash, so a long path can wrap there
    // while looking unchanged.
    EXPECT_TRUE(text.contains(QString::fromUtf16(u"C:\\\u200Bgames/\u200Bkt/\u200Bsave.kt")))
        << text.toStdString();
    const ExceptionService::LoggedException unc("IOException: UNC paths should be of the form \\\\server\\share.", {}, 0);
    // A message about UNC paths gets a plain sentence at its end, naming the shared folder as the
    // cause.
    EXPECT_TRUE(BootSceneRoot::TechnicalText(unc).endsWith("Unable to run from the shared folder."));
    // Receives the language the text is really in, which may differ from the one asked for:
    // Chinese resolves to SimplifiedChinese, and Polish falls back to English.
    TBSystemLanguage actual{};
    EXPECT_TRUE(BootSceneRoot::ErrorMessage(TBSystemLanguage::Chinese, &actual).startsWith(QString::fromUtf8("很抱歉")));
    EXPECT_EQ(actual, TBSystemLanguage::SimplifiedChinese);
    EXPECT_TRUE(BootSceneRoot::ErrorMessage(TBSystemLanguage::Polish, &actual).contains("We apologise."));
    EXPECT_EQ(actual, TBSystemLanguage::English);
}

}  // namespace
}  // namespace kt
