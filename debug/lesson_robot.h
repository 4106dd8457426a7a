#pragma once
// The lesson robot: plays one lesson headless on its real tutorial game, as a new player would,
// through the recording overlay. It presses every message that waits for a press, makes the move
// each action message asks for (and first tries the moves the lesson must refuse then), ends
// seat 0's phases where the lesson leaves them free, and lets the computer seats play. At the end
// it checks the messages shown, the analytics checkpoints, the completion preferences and where
// the lesson left the game.

#include <cstdint>
#include <string>
#include <vector>

#include "controller/game_runner.h"
#include "foundation/player_prefs.h"
#include "setup/game_setup.h"
#include "tutorial/lesson_moves.h"

namespace kt {

struct LessonRun {
    TutorialType Lesson = TutorialType::NONE;
    bool Phone = false;
    std::vector<int32_t> Messages;
    std::vector<int32_t> Checkpoints;
    std::vector<std::string> Failures;  // empty: the lesson passed every check
    int32_t Frames = 0;
    int32_t RefusalsChecked = 0;
    bool Ok() const { return Failures.empty(); }
};

// The checkpoints and completion keys a lesson must show (its messages: ExpectedLessonMessages).
std::vector<int32_t> ExpectedLessonCheckpoints(TutorialType lesson);
std::vector<std::string> ExpectedCompletionKeys(TutorialType lesson);

// Plays the lesson to its end (at most `maxFrames` frames of 1/30 s); the completion
// preferences are written to `prefs`.
LessonRun RunLesson(const CardCatalogues& catalogues, TutorialType lesson, bool phone,
                    IPlayerPrefs& prefs, int32_t maxFrames = 200000);

}  // namespace kt
