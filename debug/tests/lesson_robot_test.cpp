// The lessons played by the robot: one lesson of each kind of ending in both layouts (the whole
// run of nine is the kt_lessons_* tests), and every message a lesson shows has a short English
// text.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "debug/lesson_robot.h"
#include "foundation/storage.h"
#include "foundation/testing/source_dir.h"
#include "tutorial/completion.h"
#include "tutorial/tutorial_ui.h"

namespace kt {
namespace {

const CardCatalogues& Catalogues() {
    static const CardCatalogues catalogues(test::SourceDir() / "assets/bundles");
    return catalogues;
}

TEST(LessonRobot, LessonsEndAsTheyShouldInBothLayouts) {
    for (bool phone : {false, true})
        for (TutorialType lesson : {TutorialType::ADVANCEMENTS1, TutorialType::WINNING, TutorialType::BRMR_LEADERS,
                                    TutorialType::SKLM_AMULETS}) {
            NullStorage storage;
            LocalStoragePlayerPrefs prefs(&storage);
            const LessonRun run = RunLesson(Catalogues(), lesson, phone, prefs);
            SCOPED_TRACE(std::to_string(static_cast<int>(lesson)) + (phone ? " phone" : " desktop"));
            for (const std::string& f : run.Failures) ADD_FAILURE() << f;
            EXPECT_EQ(run.Messages, ExpectedLessonMessages(lesson, phone));
            EXPECT_TRUE(IsTutorialComplete(prefs, TutorialCompletionKey(lesson)));
        }
}

TEST(LessonRobot, EveryMessageHasAShortEnglishText) {
    std::ifstream in(test::SourceDir() / "assets/bundles/locale/en.json");
    const nlohmann::json texts = nlohmann::json::parse(in);
    for (bool phone : {false, true})
        for (int l = 1; l <= 9; ++l)
            for (int32_t m : ExpectedLessonMessages(static_cast<TutorialType>(l), phone)) {
                const std::string key = TutorialMessageKey(m);
                ASSERT_TRUE(texts.contains(key)) << key;
                const std::string text = texts[key].get<std::string>();
                EXPECT_FALSE(text.empty()) << key;
                EXPECT_LE(text.size(), 140u) << key << " is long for a message box: " << text;
            }
}

}  // namespace
}  // namespace kt
