#include "foundation/chat_filter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <regex>
#include <set>
#include <string>

namespace kt {
namespace {

using namespace ChatFilter;

std::string Censor(const std::string& text) {
    return CensorText(text, [](std::size_t) { return std::size_t{0}; });  // always "flower"
}

TEST(ChatFilter, Cases) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        // A word in a sentence: one safe word, the rest as typed.
        {"you are a fuck head", "you are a flower head"},
        // Spread with blanks or full stops: one stretch, one safe word.
        {"f u c k you", "flower you"},
        {"f.u.c.k", "flower"},
        {"f . u !! c -- k", "flower"},
        // Look-alikes and repeated letters.
        {"sh1t", "flower"},
        {"5h1t!", "flower!"},
        {"fuuuuuck", "flower"},
        {"ffffuck", "flower"},
        // Case.
        {"FUCK", "flower"},
        {"FuCk off", "flower off"},
        // Non-ASCII case folding (UTF-8): Greek capital alpha, A with grave, capital sharp s.
        {"ΑRSE", "flower"},
        {"ÀRSE", "flower"},
        {"SCHEIẞE", "flowerE"},
        {"bἀd wörds ärë fine", "bἀd wörds ärë fine"},
        // Innocent words that contain a censored stem, in any case.
        {"Scunthorpe", "Scunthorpe"},
        {"a cockatoo in a cockpit", "a cockatoo in a cockpit"},
        {"SEXTANT", "SEXTANT"},
        {"document", "document"},
        {"ArSeNaL", "ArSeNaL"},
        // The exception word is kept, the bare word further on is replaced.
        {"cucumber cum", "cucumber flower"},
        // A word and a shorter one from the same start: one safe word.
        {"fuck", "flower"},
        {"fuc", "flower"},
        {"", ""},
        {"hello there, good game", "hello there, good game"},
        // Lazy letters: the last letter is taken once, later repeats stay.
        {"xxxx", "flowerx"},
        // A later word's match that reaches into an accepted one is left out (no overlap).
        {"fucum", "fuflower"},
        // Invalid UTF-8 is kept byte for byte around the matches.
        {"\xff"
         "fuck\xc3",
         "\xff"
         "flower\xc3"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Censor(c.text), c.expected) << c.text;
        EXPECT_EQ(IsSafe(c.text), std::string(c.text) == c.expected) << c.text;
    }
}

TEST(ChatFilter, SafeWordsArePickedAtRandomPerStretch) {
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) seen.insert(CensorText("fuck"));
    for (const std::string& s : seen) {
        EXPECT_NE(std::find(SafeWords().begin(), SafeWords().end(), s), SafeWords().end()) << s;
    }
    EXPECT_GT(seen.size(), 3u);

    // Picked from the last stretch to the first.
    std::size_t next = 0;
    auto counting = [&next](std::size_t count) {
        EXPECT_EQ(count, 9u);
        return next++;
    };
    EXPECT_EQ(CensorText("shit and piss", counting), "daisy and flower");
}

TEST(ChatFilter, TablesAndPatterns) {
    EXPECT_EQ(CensoredWords().size(), 80u);
    EXPECT_EQ(SafeWords().size(), 9u);
    EXPECT_EQ(ExceptionsOf("cock").size(), 16u);
    EXPECT_TRUE(ExceptionsOf("fuck").empty());
    EXPECT_EQ(CreateRegexPattern("cum", false),
              "[cÇç¢€<\\({©]+?([^a-zA-Z0-9]?| ?)*[uυµv\\#\\*\\$]+?([^a-zA-Z0-9]?| ?)*m");
    EXPECT_EQ(CreateRegexPattern("f ag", true), "[fƒ]+ +[a4@ÁáÀÂàÂâÄäÃãÅåαΔΛλ\\#\\*\\$]+[g69]");
}

}  // namespace
}  // namespace kt

namespace kt {
namespace {

// The linear-time matcher agrees with a backtracking regular-expression engine running the
// word's pattern, on short ASCII texts made of the word's letters, look-alikes and separators.
TEST(ChatFilter, MatcherAgreesWithBacktrackingPatterns) {
    struct WordCase {
        const char* word;
        bool isException;
        const char* alphabet;
    };
    const WordCase words[] = {
        {"fuck", false, "fuckFUCK .-!"},    {"xxx", false, "xX x."},
        {"asshole", false, "as$5hole @#*"}, {"heil", false, "he3il!|[]1#*"},
        {"9/11", false, "9/1 1/"},          {"shit", false, "sh1i!t7 $#"},
        {"cucumber", true, "cumber$# "},    {"f ag", true, "fa g@ #"},
        {"le sb", true, "les b$5 "},        {"pussycat", true, "pusyca$t "},
    };
    std::mt19937 gen(12345);
    for (const WordCase& w : words) {
        std::regex re(ChatFilter::CreateRegexPattern(w.word, w.isException),
                      std::regex::ECMAScript | std::regex::icase);
        const std::string alphabet = w.alphabet;
        std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
        std::uniform_int_distribution<int> length(0, 10);
        for (int round = 0; round < 600; ++round) {
            std::string text;
            for (int i = length(gen); i > 0; --i) text += alphabet[pick(gen)];
            std::vector<std::pair<std::size_t, std::size_t>> expected;
            for (auto it = std::sregex_iterator(text.begin(), text.end(), re);
                 it != std::sregex_iterator(); ++it) {
                const auto pos = static_cast<std::size_t>(it->position());
                expected.emplace_back(pos, pos + static_cast<std::size_t>(it->length()));
            }
            ASSERT_EQ(ChatFilter::MatchesOf(text, w.word, w.isException), expected)
                << w.word << " in \"" << text << "\"";
        }
    }
}

}  // namespace
}  // namespace kt
