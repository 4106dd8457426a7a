#include <gtest/gtest.h>

#include "foundation/localisation.h"

namespace kt {
namespace {

LanguageData English(const char* texts) {
    LanguageData d;
    d.Language = TBSystemLanguage::English;
    d.TextAsset = texts;
    d.Init(false);
    return d;
}

TEST(LocalisationText, LookupRules) {
    const auto d = English(R"({"two_lines": "ab\\ncd", "plain": "Hello", "mana": "Gain {{mana}}"})");
    EXPECT_EQ(LocalisationText::Resolve(&d, "plain", false), "Hello");
    EXPECT_EQ(LocalisationText::Resolve(&d, "two_lines", false), "ab\ncd");
    EXPECT_EQ(LocalisationText::Resolve(&d, "missing", false), "*missing*");
    EXPECT_EQ(LocalisationText::Resolve(&d, "missing", true), "[*missing*]");
    EXPECT_EQ(LocalisationText::Resolve(&d, "plain", true), "[Hello]");
    EXPECT_EQ(LocalisationText::Resolve(nullptr, "plain", false), "*plain*");
    // Icon tokens are the derived service's business; the base leaves them as they are.
    EXPECT_EQ(LocalisationText::Resolve(&d, "mana", false), "Gain {{mana}}");
}

TEST(LocalisationText, NumberedParametersInOrder) {
    using LocalisationText::ApplyParams;
    EXPECT_EQ(ApplyParams("{0} of {1}", {{"{0}", 3}, {"{1}", "x"}}), "3 of x");
    EXPECT_EQ(ApplyParams("{0} and {0}", {{"{0}", 2.5}}), "2.5 and 2.5");
    // A later parameter also replaces text that an earlier one put in.
    EXPECT_EQ(ApplyParams("{0}", {{"{0}", "{1}!"}, {"{1}", "y"}}), "y!");
    EXPECT_EQ(ApplyParams("{1}{0}", {{"{1}", "{0}"}, {"{0}", "z"}}), "zz");
    EXPECT_EQ(ApplyParams("no tokens", {{"{0}", 1}}), "no tokens");
    EXPECT_EQ(ApplyParams("{0}", {}), "{0}");
    EXPECT_EQ(ApplyParams("{n} cards", {{SharedConsts::wildcard_number, ""}}), " cards");
    EXPECT_EQ(LocalisationText::ReplaceAll("aaa", "aa", "a"), "aa");  // no rescanning
}

TEST(LocalisationLanguages, CodesAndMapping) {
    using LanguageExtensions::IsoCode;
    EXPECT_EQ(IsoCode(TBSystemLanguage::English), "en");
    EXPECT_EQ(IsoCode(TBSystemLanguage::Spanish), "es-ES");
    EXPECT_EQ(IsoCode(TBSystemLanguage::Chinese), "zhtw");
    EXPECT_EQ(IsoCode(TBSystemLanguage::SimplifiedChinese), "zhcn");
    EXPECT_EQ(IsoCode(TBSystemLanguage::Japanese), "jp");
    EXPECT_EQ(IsoCode(static_cast<TBSystemLanguage>(99)), "en");
    EXPECT_THROW(IsoCode(TBSystemLanguage::Unknown), UnknownLanguageError);
    EXPECT_THROW(IsoCode(TBSystemLanguage::Noof), UnknownLanguageError);

    EXPECT_EQ(ToTbSystemLanguage(6), TBSystemLanguage::Chinese);
    EXPECT_EQ(ToTbSystemLanguage(kPlatformChineseTraditional), TBSystemLanguage::Chinese);
    EXPECT_EQ(ToTbSystemLanguage(kPlatformChineseSimplified), TBSystemLanguage::SimplifiedChinese);
    EXPECT_EQ(ToTbSystemLanguage(14), TBSystemLanguage::French);
    EXPECT_EQ(ToTbSystemLanguage(kPlatformUnknown), TBSystemLanguage::Unknown);
    EXPECT_EQ(ToTbSystemLanguage(-1), TBSystemLanguage::Unknown);

    const std::vector<TBSystemLanguage> onlyEnglish{TBSystemLanguage::English};
    EXPECT_EQ(GetDefaultLanguage(kPlatformChineseTraditional, onlyEnglish), TBSystemLanguage::English);
    EXPECT_EQ(GetDefaultLanguage(14, onlyEnglish), TBSystemLanguage::English);
    EXPECT_EQ(GetDefaultLanguage(14, {TBSystemLanguage::French}), TBSystemLanguage::French);
    EXPECT_EQ(GetDefaultLanguage(kPlatformChineseSimplified, {TBSystemLanguage::Chinese}),
              TBSystemLanguage::Chinese);
    EXPECT_EQ(GetDefaultLanguage(6, {TBSystemLanguage::SimplifiedChinese}),
              TBSystemLanguage::SimplifiedChinese);
}

TEST(LocalisationLanguages, PlatformLanguageFromTheLocale) {
    const char* saved = std::getenv("LC_ALL");
    const std::string savedValue = saved ? saved : "";
    struct Case {
        const char* locale;
        int32_t code;
    };
    for (const Case& c : {Case{"fr_FR.UTF-8", 14}, Case{"en_GB.UTF-8", 10}, Case{"zh_TW", 41},
                          Case{"zh_CN.UTF-8", 40}, Case{"C", 10}, Case{"ja_JP", 22}}) {
        ::setenv("LC_ALL", c.locale, 1);
        EXPECT_EQ(PlatformSystemLanguage(), c.code) << c.locale;
    }
    if (saved) {
        ::setenv("LC_ALL", savedValue.c_str(), 1);
    } else {
        ::unsetenv("LC_ALL");
    }
}

TEST(LocalisationData, AssetFormAndMaterials) {
    std::string textAsset;
    const auto d = LanguageData::FromAsset(nlohmann::json::parse(R"({
        "language": "English", "textAsset": "en.json",
        "fontStyles": [{"fontType": 1, "font": "Body", "materials": {"Normal": "BodyN", "Pressed": "BodyP"}}]
    })"), &textAsset);
    EXPECT_EQ(d.Language, TBSystemLanguage::English);
    EXPECT_EQ(textAsset, "en.json");
    const auto& style = d.fontStyles.at(1);
    EXPECT_EQ(style.font, "Body");
    EXPECT_EQ(style.GetStateMaterial(SelectionState::Pressed), "BodyP");
    EXPECT_EQ(style.GetStateMaterial(SelectionState::Disabled), "BodyN");
    EXPECT_EQ(style.GetStateMaterial(2), "BodyP");
    EXPECT_EQ(style.GetStateMaterial(7), "BodyN");
    EXPECT_EQ(style.GetMaterial(), "BodyN");

    for (const char* bad : {R"([])", R"({"language": "Klingon"})",
                            R"({"language": "English", "fontStyles": [{"font": "x"}]})",
                            R"({"language": "English", "fontStyles": [{"fontType": 0, "materials": {"Hover": "m"}}]})"}) {
        EXPECT_THROW(LanguageData::FromAsset(nlohmann::json::parse(bad), nullptr),
                     std::invalid_argument) << bad;
    }
}

TEST(LocalisationData, InitParsesOnceUnlessForced) {
    LanguageData d;
    d.TextAsset = R"({"k": "one"})";
    d.Init(false);
    d.TextAsset = R"({"k": "two"})";
    d.Init(false);
    EXPECT_EQ(*d.GetText("k"), "one");
    d.Init(true);
    EXPECT_EQ(*d.GetText("k"), "two");
    d.TextAsset = R"({"k": 5})";
    EXPECT_THROW(d.Init(true), std::invalid_argument);
    EXPECT_EQ(*d.GetText("k"), "two");  // a bad file leaves the texts as they were
    d.TextAsset = "{";
    EXPECT_THROW(d.Init(true), nlohmann::json::parse_error);
}

}  // namespace
}  // namespace kt
