/*
 * Checks the shipped English texts against the card data, and TextTable's handling of bad files.
 * The first two tests merge the common locale file with the four sets' own files and then walk the
 * sets' JSON directly to find which keys are needed. The last one writes its own small files to a
 * temporary folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include <nlohmann/json.hpp>

#include "collection/clarification.h"
#include "collection/text_table.h"

namespace kt {
namespace {

std::filesystem::path Bundles() { return std::filesystem::path(KT_SOURCE_DIR) / "assets" / "bundles"; }
const std::vector<std::string> kSets{"cards", "starwick", "briarmoor", "skyloom"};

TextTable AllTexts() {
    // The common file comes first, so a set's own text wins where both have the same key.
    std::vector<std::filesystem::path> files{Bundles() / "locale" / "en.json"};
    for (const std::string& s : kSets) files.push_back(Bundles() / s / "texts_en.json");
    std::vector<std::string> problems;
    TextTable t = TextTable::Load(files, &problems);
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
    return t;
}

// A file that is missing or malformed makes parse throw, so a test cannot pass by walking empty
// data.
nlohmann::json Read(const std::filesystem::path& p) {
    std::ifstream in(p);
    return nlohmann::json::parse(in);
}

TEST(CollectionTextsTest, EveryAdvancementAndLeaderHasItsLore) {
    const TextTable texts = AllTexts();
    int designs = 0;
    for (const std::string& set : kSets) {
        const nlohmann::json advancements = Read(Bundles() / set / "advancements.json");
        for (const auto& a : advancements["Advancements"]) {
            ++designs;
            EXPECT_TRUE(texts.Find("leader_lore_" + a["ObjectName"].get<std::string>())) << a["ObjectName"];
        }
        // A set may come without leaders, and then there is nothing more to check for it.
        if (!std::filesystem::exists(Bundles() / set / "leaders.json")) continue;
        const nlohmann::json leaders = Read(Bundles() / set / "leaders.json");
        // Only entries of side 1 are looked up, and an entry without a Side counts as side 1.
        for (const auto& l : leaders["Leaders"])
            if (l.value("Side", 1) == 1) {
                EXPECT_TRUE(texts.Find("leader_lore_" + l["ObjectName"].get<std::string>())) << l["ObjectName"];
            }
    }
    // Guards against a loop that found nothing to check and so passed.
    EXPECT_GT(designs, 70);
}

TEST(CollectionTextsTest, EveryClarificationIsCompletedByTheBlurbs) {
    const TextTable texts = AllTexts();
    // The finder refers to the table, so texts has to live as long as it does.
    const FindText find = texts.Finder();
    // Matches a placeholder that FixClarification left in place, such as {{harvest-blurb}}.
    const std::regex blurb(R"(\{\{[a-z]+-(blurb|note|def)\}\})");
    int checked = 0;
    for (const std::string& set : kSets) {
        const nlohmann::json setTexts = Read(Bundles() / set / "texts_en.json");
        for (const auto& [key, value] : setTexts.items()) {
            // rfind with position 0 can match only at the start, so this skips the keys without
            // the prefix.
            if (key.rfind(kCardClarificationPrefix, 0) != 0) continue;
            // The blurbs come from the merged table, so a set's text may use one that stands in
            // another file.
            const std::string fixed = FixClarification(value.get<std::string>(), find);
            ++checked;
            EXPECT_FALSE(std::regex_search(fixed, blurb)) << key << ": " << fixed;
            EXPECT_EQ(fixed.find("*card_clarification_"), std::string::npos) << key << ": a blurb without text";
        }
    }
    EXPECT_GT(checked, 100);
}

TEST(CollectionTextsTest, ABadFileIsNamedAndSkipped) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "kt-collection-texts";
    std::filesystem::create_directories(dir);
    // The unnamed stream closes at the end of the statement, so the file is complete before Load
    // reads it.
    std::ofstream(dir / "good.json") << R"({"a": "one", "b": "two"})";
    std::ofstream(dir / "bad.json") << R"({"a": 3})";
    std::ofstream(dir / "broken.json") << R"({"a": )";
    std::vector<std::string> problems;
    const TextTable t = TextTable::Load({dir / "good.json", dir / "bad.json", dir / "broken.json", dir / "missing.json"}, &problems);
    // The number that bad.json holds for the same key has not touched the text from good.json.
    EXPECT_EQ(t.Find("a"), "one");
    EXPECT_FALSE(t.Find("c"));
    // One problem for each of the three files that could not be used; good.json adds none.
    EXPECT_EQ(problems.size(), 3u);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace kt
