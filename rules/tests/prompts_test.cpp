#include <gtest/gtest.h>

#include <map>
#include <string>

#include "rules/prompts/prompts.h"

namespace kt {
namespace {

TextLookup Texts(std::map<std::string, std::string> texts) {
    return [texts = std::move(texts)](std::string_view key) {
        const auto it = texts.find(std::string(key));
        return it == texts.end() ? "*" + std::string(key) + "*" : it->second;
    };
}

// A prompt's text is worded only where it is shown: its key, and each argument in its own form
// (another key, tokens, a text as given) put in for its placeholder, in order.
TEST(PromptText, IsWordedWhereItIsShown) {
    const Currency mana = Currency{}.With(&Currency::Mana, 2);
    const TextLookup texts = Texts({{"msg", "Take {{1}} or {{2}} from {{cardName}}, {{cardName}}?"},
                                    {"card_name_Wyrm", "Burrow Wyrm"},
                                    {"zero_currency", "nothing"},
                                    {"warn", "{cardName} cannot be undone"}});
    const struct {
        const char* name;
        PromptText text;
        TextLookup lookup;
        std::string shown;
    } rows[] = {
        {"every kind of argument, a placeholder twice",
         PromptText::Of("msg").WithTokens("{{1}}", mana).WithTokens("{{2}}", Currency::Zero).WithKey("{{cardName}}", "card_name_Wyrm"),
         texts, "Take " + mana.ToRichDescriptionString(texts) + " or nothing from Burrow Wyrm, Burrow Wyrm?"},
        {"a plain text stays as given", PromptText::Of("warn").WithPlain("{cardName}", "Ada's card"), texts,
         "Ada's card cannot be undone"},
        {"tokens alone", PromptText::OfTokens(mana), texts, mana.ToRichDescriptionString(texts)},
        // A card the question could not name: the title stays empty instead of a missing key.
        {"an empty key", PromptText::Of(""), texts, ""},
        {"an argument of no key", PromptText::Of("msg").WithKey("{{cardName}}", ""), Texts({{"msg", "[{{cardName}}]"}}), "[]"},
        {"no lookup: the keys", PromptText::Of("msg").WithKey("{{1}}", "card_name_Wyrm"), {}, "msg"},
        {"no lookup, a key argument", PromptText::Of("a {{x}}").WithKey("{{x}}", "card_name_Wyrm"), {}, "a card_name_Wyrm"},
    };
    for (const auto& row : rows) EXPECT_EQ(Localise(row.text, row.lookup), row.shown) << row.name;
}

}  // namespace
}  // namespace kt
