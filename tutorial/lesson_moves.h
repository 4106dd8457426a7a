#pragma once
// What the player does for each of the lessons' action messages (the ones that wait for a move,
// not for a press on the message): the lesson robot makes the move as an action, the program's
// lesson walk by pressing the board.

#include <cstdint>
#include <vector>

#include "controller/game_runner.h"

#include "tutorial/lesson_cards.h"

namespace kt {

enum class LessonMove {
    None,
    Pass,               // end the phase: stop planting, or end the harvest
    Push,               // push the next card onto the field
    PushTwiceThenPass,  // two pushes, then stop planting
    Buy,                // buy `Card` onto a field card (one carrying `Host` when it is named)
    BuyTarn,            // buy the Tarn card `Card`
    ToField,            // show the field
    ToDiscard,          // show the discard pile
    UpgradeLeader,      // open the leader's upgrade and upgrade it
    OpenAmulet,
    CloseAmulet,
    Evoke,
};

struct LessonAsk {
    LessonMove Move = LessonMove::None;
    const char* Card = nullptr;
    const char* Host = nullptr;
};

inline LessonAsk LessonMoveFor(int32_t msg) {
    using namespace lesson_cards;
    switch (msg) {
        case 28: case 42: case 60: case 63: case 68: case 69: case 79: case 80: case 103: return {LessonMove::Pass};
        case 50: case 53: case 56: return {LessonMove::Push};
        case 128: return {LessonMove::PushTwiceThenPass};
        case 35: return {LessonMove::Buy, kFirstPurchase};
        case 66: return {LessonMove::Buy, kTargetedPurchase, kTargetedPurchaseHost};
        case 78: return {LessonMove::Buy, kSecondPurchase};
        case 117: return {LessonMove::Buy, kEclipsingPurchase, kEclipsedHost};
        case 87: return {LessonMove::BuyTarn, kFirstTarn};
        case 90: case 305: return {LessonMove::ToField};
        case 300: return {LessonMove::ToDiscard};
        case 111: return {LessonMove::UpgradeLeader};
        case 124: case 129: return {LessonMove::OpenAmulet};
        case 127: case 135: return {LessonMove::CloseAmulet};
        case 137: return {LessonMove::Evoke};
        default: return {};
    }
}

// The messages the lesson shows, in their order, in the desktop or the phone layout.
std::vector<int32_t> ExpectedLessonMessages(TutorialType lesson, bool phone);

}  // namespace kt
