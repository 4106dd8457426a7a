/*
 * Checks how a clarification's placeholders are filled in and which text the info panel shows.
 * Both functions under test get their texts through a FindText callback, so small maps stand in
 * for the text files here.
 */
#include <gtest/gtest.h>

#include <map>

#include "collection/clarification.h"

namespace kt {
namespace {

// The map is moved into the lambda, so the returned finder owns its texts and can outlive this
// call.
FindText Texts(std::map<std::string, std::string> texts) {
    return [texts = std::move(texts)](std::string_view key) -> std::optional<std::string> {
        // This map has the default comparison, which takes no string_view, so the key is copied
        // into a string.
        auto it = texts.find(std::string(key));
        if (it == texts.end()) return std::nullopt;
        return it->second;
    };
}

TEST(ClarificationTest, PlaceholdersAreReplacedRowByRow) {
    const FindText find = Texts({
        {"card_clarification_HarvestAbilityBlurb", "In the harvest."},
        {"card_clarification_WhenBoughtAbilityBlurb", "Once, when bought; the {{pool-def}}."},
        {"card_clarification_TurnVPPoolDefinition", "pool is this turn's tokens"},
        {"card_clarification_AmuletDiscardAbilityBlurb", "back to {{harvest-blurb}}"},
    });
    struct Case {
        std::string text, fixed;
    };
    // The replacements run once through a fixed list of rows. The text for whenbought-blurb brings
    // in pool-def, whose row is still to come, so it is filled too. A known placeholder without a
    // text turns into its key between asterisks, while an unknown one is left as it stands.
    const std::vector<Case> cases{
        {"A {{harvest-blurb}} B {{harvest-blurb}}", "A In the harvest. B In the harvest."},
        {"{{whenbought-blurb}}", "Once, when bought; the pool is this turn's tokens."},  // nested, completed by the last row
        {"{{amuletdiscard-blurb}}", "back to {{harvest-blurb}}"},  // an earlier row is not searched again
        {"{{unknown-blurb}} stays", "{{unknown-blurb}} stays"},
        {"{{discard-blurb}}", "*card_clarification_DiscardAbilityBlurb*"},  // a missing blurb
        {"plain", "plain"},
    };
    for (const Case& c : cases) EXPECT_EQ(FixClarification(c.text, find), c.fixed) << c.text;
}

TEST(ClarificationTest, LeftAltShowsTheLoreWhenThereIsOne) {
    const FindText find = Texts({{"card_clarification_Kirath", "Kirath {{harvest-blurb}}"},
                                 {"card_clarification_HarvestAbilityBlurb", "harvests"},
                                 {"leader_lore_Kirath", "The old one."}});
    struct Case {
        std::string clar, lore;
        bool alt;
        std::optional<std::string> shown;
        bool isLore;
    };
    // Without alt the clarification is shown even if there is lore. With alt the lore comes first
    // and the clarification is the fallback, its placeholders filled in as usual.
    const std::vector<Case> cases{
        {"card_clarification_Kirath", "leader_lore_Kirath", false, "Kirath harvests", false},
        {"card_clarification_Kirath", "leader_lore_Kirath", true, "The old one.", true},
        {"card_clarification_Kirath", "leader_lore_Other", true, "Kirath harvests", false},  // no lore: the clarification
        {"card_clarification_None", "leader_lore_Other", true, std::nullopt, false},         // neither: no panel
        {"card_clarification_None", "leader_lore_Kirath", true, "The old one.", true},
        {"card_clarification_Kirath", "", true, "Kirath harvests", false},                   // a Tarn card has no lore
    };
    for (const Case& c : cases) {
        const std::optional<InfoText> t = ChooseInfoText(c.clar, c.lore, c.alt, find);
        // After this check either both sides hold a text or neither does, so the lines after the
        // continue may read both.
        ASSERT_EQ(t.has_value(), c.shown.has_value()) << c.clar << c.lore << c.alt;
        if (!t) continue;
        EXPECT_EQ(t->Text, *c.shown);
        EXPECT_EQ(t->Lore, c.isLore);
    }
}

}  // namespace
}  // namespace kt
