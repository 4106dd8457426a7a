// The clans' looks, the icon table and the glow.
#include <nlohmann/json.hpp>

#include <fstream>

#include "engine/log.h"
#include "ui/cards/tests/cards_fixture.h"

namespace kt::test {
namespace {

TEST(CardLooks, IconLookUpIsExactButIgnoresCase) {
    const KTSpriteCollection& s = Looks().sprites;
    ScopedLogCapture log;
    // "WildCost" comes first among the currency icons: a search by substring would take it for "Wild".
    EXPECT_EQ(s.GetHarvestYieldIcon("Wild"), "icon/wild");
    EXPECT_EQ(s.GetCurrencyIcon("WildCost"), "icon/wildcost");
    // Comparing the two results would also pass if both look-ups missed, so the zero warning count
    // on the next line is what shows that an icon was found.
    EXPECT_EQ(s.GetHarvestYieldIcon("mana"), s.GetHarvestYieldIcon("Mana"));
    // Has to stay ahead of the two misses below, since a failed look-up logs a warning.
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    EXPECT_EQ(s.GetCurrencyIcon("Wild"), "");  // not a currency icon: only "WildCost" is
    // "Man" is the start of "Mana", so a match by prefix would wrongly return an icon here.
    EXPECT_EQ(s.GetHarvestYieldIcon("Man"), "");
    EXPECT_EQ(log.Count(LogLevel::Warning, "Cannot find sprite: Man"), 1);
}

TEST(CardLooks, TarnFramesAndClans) {
    const CardLooks& l = Looks();
    EXPECT_NE(l.sprites.GetTarnFrame(1), l.sprites.GetTarnFrame(2));
    // Level 1 has a frame of its own; the other levels tried, 0 and 3 included, share the frame of
    // level 2.
    for (int level : {0, 2, 3}) EXPECT_EQ(l.sprites.GetTarnFrame(level), l.sprites.GetTarnFrame(2));
    ASSERT_GE(l.clans.Count(), 4);
    ScopedLogCapture log;
    // A clan index outside the table draws in clan 0's look, with an error, rather than failing.
    EXPECT_EQ(l.clans.GetPlayerSpriteData(99).Name, l.clans.GetPlayerSpriteData(0).Name);
    EXPECT_EQ(l.clans.GetPlayerSpriteData(-1).Name, l.clans.GetPlayerSpriteData(0).Name);
    // Four look-ups were made but only 99 and -1 are outside the table, so index 0 must add no
    // error.
    EXPECT_EQ(log.Count(LogLevel::Error, "clan index"), 2);
}

TEST(CardLooks, DamagedFilesGiveAClearErrorAndNoLooks) {
    std::ifstream in(SourceDir() / "assets/ui/card_looks.json");
    // parse throws on unreadable input, so a missing or broken looks file fails the test here
    // instead of letting the cases below pass for the wrong reason.
    const nlohmann::json good = nlohmann::json::parse(in);
    struct Case {
        const char* what;
        std::function<void(nlohmann::json&)> damage;
        const char* error;
    } cases[] = {
        {"no clans", [](nlohmann::json& j) { j["clans"] = nlohmann::json::array(); }, "clans"},
        {"bad colour", [](nlohmann::json& j) { j["clans"][1]["GlowBaseColour"] = "not a colour"; }, "bad colour"},
        {"missing slot tab", [](nlohmann::json& j) { j["sprites"]["cardSlotSprites"].erase("Middle"); }, "sprites"},
        {"unknown slot guide", [](nlohmann::json& j) { j["deckCard"]["slotGuides"][0]["slot"] = "Side"; }, "unknown slot"},
        {"state without look", [](nlohmann::json& j) { j["artTemplates"]["AdvancementVisuals"]["states"].erase("Zoomed"); }, "AdvancementVisuals"},
        {"unknown layer", [](nlohmann::json& j) { j["artTemplates"]["LeaderVisuals"]["states"]["Small"][0]["target"] = "x"; }, "unknown layer"},
        {"not an object", [](nlohmann::json& j) { j = 7; }, ""},
    };
    for (const auto& c : cases) {
        // damage edits in place, so each case starts from a fresh copy; otherwise faults would
        // pile up and the error could come from an earlier case.
        nlohmann::json j = good;
        c.damage(j);
        std::string error;
        EXPECT_FALSE(CardLooks::FromJson(j, &error)) << c.what;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
    }
    ScopedLogCapture log;
    std::string error;
    const CardLooks none = CardLooks::Load(SourceDir() / "no/such/looks.json", &error);
    EXPECT_NE(error.find("cannot be read"), std::string::npos);
    EXPECT_EQ(none.clans.Count(), 0);
    // With no clans even index 0 is outside the table, so the usual fall-back to clan 0 has no
    // entry to use.
    EXPECT_EQ(none.clans.GetPlayerSpriteData(0).Name, "");  // an empty look, not a crash
}

class GlowTest : public CardViewsTest {};

TEST_F(GlowTest, SecondInitKeepsItsCopyAndColoursFadeWhenAsked) {
    GlowImage glow(&tweens);
    EXPECT_TRUE(glow.FirstInit());
    // The last argument is the fade time in seconds; with 0 the colours are in place without a
    // Step.
    glow.Init(4, Qt::red, Qt::green, Qt::blue, 0);
    EXPECT_EQ(glow.seed(), 4);
    EXPECT_EQ(glow.baseColour(), QColor(Qt::red));
    glow.Init(9, Qt::white, Qt::white, Qt::white, 0.2);
    EXPECT_EQ(glow.MaterialCopies(), 1);
    // The seed changes at once, while the colours take the 0.2 s fade.
    EXPECT_EQ(glow.seed(), 9);
    Step(0.1);
    // Red has no green and white has it in full, so green rises from 0 to 1; halfway, at 0.1 of
    // 0.2 s, the wide bounds leave room for easing.
    EXPECT_GT(glow.baseColour().greenF(), 0.05);
    EXPECT_LT(glow.baseColour().greenF(), 0.95);
    // Brings the total to 0.21 s, just past the end of the fade, so rounding cannot leave it
    // unfinished.
    Step(0.11);
    EXPECT_EQ(glow.baseColour(), QColor(Qt::white));
    EXPECT_EQ(glow.outerColour(), QColor(Qt::white));
}

}  // namespace
}  // namespace kt::test
