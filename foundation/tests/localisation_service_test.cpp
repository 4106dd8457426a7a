#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/scheduler.h"
#include "foundation/clock.h"
#include "foundation/localisation_service.h"
#include "foundation/player_prefs.h"
#include "foundation/tests/temp_folder.h"

namespace kt {
namespace {

enum class TestFont { Body = 0, Title = 1 };

// As the game's own service does: English and French here, and icon tokens turned into symbols.
class TestLocalisation : public LocalisationService<TestFont> {
public:
    using LocalisationService::LocalisationService;
    using LocalisationServiceBase::GetText;
    std::vector<TBSystemLanguage> GetSupportedLanguages() const override {
        return {TBSystemLanguage::English, TBSystemLanguage::French};
    }
    std::string GetText(const std::string& key) override {
        return LocalisationText::ReplaceAll(LocalisationServiceBase::GetText(key), "{{mana}}", "<M>");
    }
};

struct Label : ITextLabel {
    std::string text;
    void SetText(const std::string& t) override { text = t; }
    const std::string& GetText() const override { return text; }
};

struct Listener : ILanguageChangedListener {
    int calls = 0;
    void OnLanguageChanged() override { ++calls; }
};

void Write(const std::filesystem::path& p, const std::string& text) {
    std::filesystem::create_directories(p.parent_path());
    testing::WriteBytes(p, ByteArray(text.begin(), text.end()));
}

class LocalisationServiceTest : public ::testing::Test {
protected:
    testing::TempFolder root;
    FakeClock clock;
    RoutineScheduler scheduler;
    RoutineRunner runner{scheduler, &clock};
    NullStorage storage;
    LocalStoragePlayerPrefs prefs{&storage};
    std::unique_ptr<AssetBundleService> bundles;
    std::unique_ptr<TestLocalisation> loc;

    void SetUp() override {
        runner.Initialize();
        const auto locale = root.Path() / "locale";
        Write(locale / "bundle.json", R"({"bundle": "locale", "format": 1})");
        Write(locale / "en.language.json",
              R"({"language": "English", "textAsset": "en.json",
                  "fontStyles": [{"fontType": 1, "font": "Serif", "materials": {"Normal": "Gold"}}]})");
        Write(locale / "en.json", R"({"greet": "Hello\\nthere", "of": "{0} of {1}",
                                      "gain": "Gain {0} {{mana}}", "name_player_x": "Player {n}",
                                      "cards": "{n} cards"})");
        Write(locale / "fr.language.json", R"({"language": "French", "textAsset": "fr.json"})");
        Write(locale / "fr.json", R"({"greet": "Bonjour"})");
    }

    void Start(std::filesystem::path bundleRoot = {}) {
        bundles = std::make_unique<AssetBundleService>(
            runner, std::vector<std::string>{"locale"}, std::vector<std::string>{},
            AssetBundleService::Settings{bundleRoot.empty() ? root.Path() : bundleRoot,
                                         RuntimePlatform::LinuxPlayer});
        loc = std::make_unique<TestLocalisation>(runner, *bundles, prefs);
        loc->Initialize();  // before the bundles: it waits for them all the same
        bundles->Initialize();
        for (int i = 0; i < 10 && !loc->Ready().Triggered(); ++i) scheduler.Tick();
        ASSERT_TRUE(loc->Ready().Triggered());
    }
};

TEST_F(LocalisationServiceTest, TextRules) {
    Start();
    EXPECT_EQ(loc->CurrentLanguage(), TBSystemLanguage::English);
    EXPECT_EQ(loc->GetText("greet"), "Hello\nthere");
    EXPECT_EQ(loc->GetText("nope"), "*nope*");
    EXPECT_TRUE(loc->TextExistsForKey("greet"));
    EXPECT_FALSE(loc->TextExistsForKey("nope"));
    EXPECT_EQ(loc->GetText("of", {{"{0}", 3}, {"{1}", "x"}}), "3 of x");
    // Icon tokens are replaced by the most derived service before the parameters go in, so a
    // parameter's own "{{mana}}" stays as written.
    EXPECT_EQ(loc->GetText("gain", {{"{0}", "{{mana}}"}}), "Gain {{mana}} <M>");
    EXPECT_EQ(prefs.GetInt("current_language"), 10);
    ASSERT_NE(loc->FontStyle(TestFont::Title), nullptr);
    EXPECT_EQ(loc->FontStyle(TestFont::Title)->GetMaterial(), "Gold");
    EXPECT_EQ(loc->FontStyle(TestFont::Body), nullptr);
}

TEST_F(LocalisationServiceTest, TestBrackets) {
    bundles = std::make_unique<AssetBundleService>(
        runner, std::vector<std::string>{"locale"}, std::vector<std::string>{},
        AssetBundleService::Settings{root.Path(), RuntimePlatform::LinuxPlayer});
    TestLocalisation bracketed(runner, *bundles, prefs, {true});
    bundles->Initialize();
    bracketed.Initialize();
    for (int i = 0; i < 10; ++i) scheduler.Tick();
    EXPECT_EQ(bracketed.GetText("nope"), "[*nope*]");
    EXPECT_EQ(bracketed.GetText("greet"), "[Hello\nthere]");
}

TEST_F(LocalisationServiceTest, StoredLanguageAndChangesBroadcast) {
    prefs.SetInt("current_language", static_cast<int32_t>(TBSystemLanguage::French));
    Start();
    EXPECT_EQ(loc->CurrentLanguage(), TBSystemLanguage::French);
    EXPECT_EQ(loc->GetText("greet"), "Bonjour");
    EXPECT_EQ(loc->GetText("of"), "*of*");

    Listener a, b;
    loc->LanguageChangedListeners = [&] { return std::vector<ILanguageChangedListener*>{&a, &b}; };
    loc->SetLanguage(TBSystemLanguage::English);
    EXPECT_EQ(loc->GetText("greet"), "Hello\nthere");
    EXPECT_EQ(a.calls + b.calls, 2);
    EXPECT_EQ(prefs.GetInt("current_language"), 10);

    // A language without data keeps the current one.
    ScopedLogCapture log;
    loc->SetLanguage(TBSystemLanguage::German);
    EXPECT_EQ(log.Count(LogLevel::Error, "Unable to load language asset for: de.language.json"), 1);
    EXPECT_EQ(loc->CurrentLanguage(), TBSystemLanguage::English);
    EXPECT_EQ(a.calls, 1);
}

TEST_F(LocalisationServiceTest, InvalidOrMissingStoredLanguageFallsBackToEnglish) {
    struct Case {
        int32_t stored;
        const char* why;
    };
    for (Case c : {Case{99, "not a language"}, Case{40, "Unknown"}, Case{15, "not supported"}}) {
        prefs.SetInt("current_language", c.stored);
        ScopedLogCapture log;
        Start();
        EXPECT_EQ(loc->CurrentLanguage(), TBSystemLanguage::English) << c.why;
        EXPECT_EQ(loc->GetText("greet"), "Hello\nthere") << c.why;
        EXPECT_EQ(log.Count(LogLevel::Warning, "is not supported; using the default"), 1) << c.why;
    }
    // French is chosen but its data is gone.
    std::filesystem::remove(root.Path() / "locale" / "fr.json");
    prefs.SetInt("current_language", static_cast<int32_t>(TBSystemLanguage::French));
    ScopedLogCapture log;
    Start();
    EXPECT_EQ(log.Count(LogLevel::Error, "Unable to load language text asset for: fr.language.json"), 1);
    EXPECT_EQ(loc->CurrentLanguage(), TBSystemLanguage::English);
}

TEST_F(LocalisationServiceTest, ShippedEnglishTexts) {
    Start(DefaultStreamingAssetsRoot());
    EXPECT_EQ(loc->GetText("name_player_x"), "Player {n}");
    EXPECT_EQ(loc->GetText(SharedConsts::name_you), "You");
}

TEST_F(LocalisationServiceTest, TextLocaliserFillsTheNumber) {
    Start();
    Label label;
    TextLocaliser localiser(loc.get(), &label);
    int updates = 0;
    localiser.onTextUpdated = [&] { ++updates; };
    localiser.SetKey("cards");
    EXPECT_EQ(label.text, " cards");
    localiser.numberWildCardReplacement = "3";
    localiser.OnLanguageChanged();
    EXPECT_EQ(localiser.GetCurrentText(), "3 cards");
    EXPECT_EQ(updates, 2);
    EXPECT_TRUE(localiser.InitRun());
    localiser.SetFixedText("fixed");
    EXPECT_EQ(label.text, "fixed");
}

}  // namespace
}  // namespace kt
