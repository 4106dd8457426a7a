#pragma once
// The lessons' completion preferences: integer preferences, 1 once the lesson is finished. The
// lessons write them, the tutorial chooser's check marks and the learning achievement read them,
// all as integers through these functions.

#include <array>
#include <cstdint>
#include <string>

#include "controller/game_runner.h"
#include "foundation/player_prefs.h"

namespace kt {

inline constexpr std::array<const char*, 7> kTutorialCompletionKeys = {
    "tutorial_1_complete",       "tutorial_2_complete",
    "tutorial_3_complete",       "tutorial_4_complete",
    "tutorial_leaders_complete", "tutorial_eclipsable_cards_complete",
    "tutorial_amulets_complete"};

// The key a lesson stores when it is finished: Basics and Advancements 1 share the first,
// Spoiling and Advancements 2 the second. Empty for NONE.
inline std::string TutorialCompletionKey(TutorialType type) {
    switch (type) {
        case TutorialType::BASICS:
        case TutorialType::ADVANCEMENTS1: return kTutorialCompletionKeys[0];
        case TutorialType::SPOILING:
        case TutorialType::ADVANCEMENTS2: return kTutorialCompletionKeys[1];
        case TutorialType::TARNS: return kTutorialCompletionKeys[2];
        case TutorialType::WINNING: return kTutorialCompletionKeys[3];
        case TutorialType::BRMR_LEADERS: return kTutorialCompletionKeys[4];
        case TutorialType::BRMR_ECLIPSABLE_CARDS: return kTutorialCompletionKeys[5];
        case TutorialType::SKLM_AMULETS: return kTutorialCompletionKeys[6];
        case TutorialType::NONE: break;
    }
    return {};
}

inline bool IsTutorialComplete(IPlayerPrefs& prefs, const std::string& key) {
    return prefs.GetInt(key, 0) == 1;
}

inline void MarkTutorialComplete(IPlayerPrefs& prefs, const std::string& key) {
    prefs.SetInt(key, 1);
    prefs.Save();
}

}  // namespace kt
