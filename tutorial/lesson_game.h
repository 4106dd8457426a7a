#pragma once
// The game a lesson plays on: the same for the title's chooser, the change between two lessons
// and the lesson robot.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "config/game_config.h"
#include "controller/game_runner.h"

namespace kt {

// Every tutorial deals the same cards.
inline constexpr int32_t kTutorialSeed = -1877137619;  // 0x901D272D

// The sets a lesson plays with (their leaders and amulets on): Briarmoor for the leaders and the
// eclipsable cards, Skyloom for the amulets, none for the rest.
Expansions TutorialSets(TutorialType type);

// The game of a lesson: seat 0 the player (named `humanName`), seats 1 to 3 computers named by
// `aiName(seat)`, all at the easiest strength; the sets (and their leaders and amulets) the
// lesson teaches. std::out_of_range naming "tutorialType" for NONE or a value outside 1 to 9.
std::shared_ptr<GameConfig> TutorialGameConfig(TutorialType type, const std::string& humanName,
                                               const std::function<std::string(int)>& aiName);

}  // namespace kt
