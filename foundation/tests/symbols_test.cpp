#include "foundation/symbols.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace kt {
namespace {

char32_t DecodeOne(const std::string& s) {
    const auto b = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    if (s.size() == 2) return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
    if (s.size() == 3) return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
    return 0;
}

// The glyph of each entry is the UTF-8 of its code point, and no two entries share a character,
// a token, a spelling or an ASCII form: a renumbering that lets two icons meet fails here.
TEST(SymbolsTable, EveryIconHasItsOwnCharacterTokenAndAsciiForm) {
    std::set<char32_t> points;
    std::set<std::string_view> tokens, ascii;
    for (const auto& icon : Symbols::Table()) {
        EXPECT_EQ(DecodeOne(*icon.glyph), icon.codePoint) << icon.name;
        EXPECT_TRUE(points.insert(icon.codePoint).second) << icon.name;
        EXPECT_TRUE(ascii.insert(icon.ascii).second) << icon.name;
        for (auto t : {icon.token, icon.alias})
            if (!t.empty()) {
                EXPECT_TRUE(tokens.insert(t).second) << t;
            }
    }
    EXPECT_EQ(Symbols::Table().size(), 21u);
    EXPECT_EQ(Symbols::Mana, "\xEE\x80\x80");           // U+E000: the fonts' numbering
    EXPECT_EQ(Symbols::CurseToken, "\xEE\x80\x8E");     // U+E00E
    EXPECT_EQ(Symbols::PushButton, "\xEE\x84\x80");     // U+E100
}

TEST(SymbolsTable, FixReadsTheTableSpellingReplaceTokensBothSpellings) {
    const struct {
        std::string in, fixed, replaced;
    } cases[] = {
        {"", "", ""},
        {"{{vp}} {{turnvp}}", "{{vp}} " + Symbols::TurnVP, Symbols::TurnVP + " " + Symbols::TurnVP},
        {"{{wild_cost}}{{wildcost}}", "{{wild_cost}}" + Symbols::WildSpiritCost,
         Symbols::WildSpiritCost + Symbols::WildSpiritCost},
        {"{{final_vp}}, {{negative_vp}}", "{{final_vp}}, {{negative_vp}}", Symbols::FinalVP + ", " + Symbols::NegativeVP},
        {"{{{mana}}", "{" + Symbols::Mana, "{" + Symbols::Mana},
        {"{{Mana}} {{nope}} {{mana", "{{Mana}} {{nope}} {{mana", "{{Mana}} {{nope}} {{mana"},
        {"{{manatoken}}{{eclipse}}{{push}}", Symbols::ManaToken + Symbols::Eclipse + Symbols::PushButton,
         Symbols::ManaToken + Symbols::Eclipse + Symbols::PushButton},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Symbols::Fix(c.in), c.fixed) << c.in;
        EXPECT_EQ(Symbols::ReplaceTokens(c.in), c.replaced) << c.in;
    }
}

TEST(SymbolsTable, AsciiFormsOfBuiltTexts) {
    EXPECT_EQ(Symbols::ToAscii("3" + Symbols::NBSP + Symbols::Mana + ", " + Symbols::WildSpiritCost + Symbols::PassButton),
              "3 [M], [*][Pass]");
    EXPECT_EQ(Symbols::ToAscii("plain \xC3\xA9"), "plain \xC3\xA9");  // other characters pass through
    EXPECT_EQ(Symbols::AsciiOf(Symbols::Eclipse), "[E]");
    EXPECT_EQ(Symbols::AsciiOf("x"), "");
}

// Every token the shipped texts and card data carry becomes an icon: a renamed or renumbered
// icon that a text still spells the old way fails here, naming the file.
TEST(SymbolsTable, EveryTokenOfTheBundledTextsConverts) {
    const std::filesystem::path bundles = std::filesystem::path(KT_SOURCE_DIR) / "assets" / "bundles";
    const std::regex token(R"(\{\{([A-Za-z_]+)\}\})");
    int seen = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(bundles)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string s = text.str();
        for (std::sregex_iterator m(s.begin(), s.end(), token), end; m != end; ++m, ++seen)
            EXPECT_FALSE(Symbols::ForToken((*m)[1].str()).empty()) << entry.path() << ": " << (*m)[0];
        EXPECT_EQ(std::regex_search(Symbols::ReplaceTokens(s), token), false) << entry.path();
    }
    EXPECT_GT(seen, 50);
}

}  // namespace
}  // namespace kt
