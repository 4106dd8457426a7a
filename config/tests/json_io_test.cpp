// The saved-game text reader: a UTF-8 byte-order mark before the JSON is skipped, wherever else it
// stands it is text that is not JSON.

#include <gtest/gtest.h>

#include <string>

#include "config/json_io.h"

namespace kt {
namespace {

TEST(SaveText, AByteOrderMarkBeforeTheJsonIsSkippedAndNowhereElse) {
    const std::string bom = "\xEF\xBB\xBF";
    const std::string json = R"({"$type":"Game.CoreLogic.GameConfig, KessaTarn","Seed":4})";
    EXPECT_EQ(ParseSaveText(bom + json, "bom.kt"), ParseSaveText(json, "plain.kt"));
    struct Case {
        std::string text;
        const char* why;
    };
    for (const Case& c : {Case{bom, "only the mark"}, Case{" " + bom + json, "the mark after a blank"},
                          Case{"\xEF\xBB" + json, "a cut mark"}}) {
        SCOPED_TRACE(c.why);
        try {
            ParseSaveText(c.text, "bad.kt");
            ADD_FAILURE() << "read";
        } catch (const SaveFormatError& e) {
            EXPECT_NE(e.Problem().find("not valid JSON"), std::string::npos) << e.what();
            EXPECT_EQ(e.Source(), "bad.kt");
        }
    }
}

}  // namespace
}  // namespace kt
