/*
 * Builds the game configuration a lesson is played on and lists the message numbers it shows. The
 * card sets are looked up from the lesson type first, so a type that is no lesson throws before a
 * seat is made. The message lists are joined from inclusive ranges, and some lessons run on into
 * the next lesson's list.
 */
#include "tutorial/lesson_game.h"
#include "tutorial/lesson_moves.h"

namespace kt {

namespace {

void Range(std::vector<int32_t>& v, int32_t a, int32_t b) {
    for (int32_t i = a; i <= b; ++i) v.push_back(i);
}

// 300 to 305 belong between 68 and 69, so the order is not ascending and must not be sorted.
std::vector<int32_t> Advancements2Messages() {
    std::vector<int32_t> v;
    Range(v, 61, 68);
    Range(v, 300, 305);
    Range(v, 69, 79);
    return v;
}

}  // namespace

Expansions TutorialSets(TutorialType type) {
    (void)TutorialRepositoryName(type);  // refuses what is not a lesson
    if (type == TutorialType::BRMR_LEADERS || type == TutorialType::BRMR_ECLIPSABLE_CARDS)
        return Expansions::Briarmoor;
    if (type == TutorialType::SKLM_AMULETS) return Expansions::Skyloom;
    return Expansions::None;
}

std::shared_ptr<GameConfig> TutorialGameConfig(TutorialType type, const std::string& humanName,
                                               const std::function<std::string(int)>& aiName) {
    const Expansions sets = TutorialSets(type);
    PlayerConfigs seats;
    seats.push_back(std::make_shared<GamePlayerConfig>(0, ePlayerType::Human, humanName, AIDifficulty::Easy, false));
    for (int seat = 1; seat < 4; ++seat)
        seats.push_back(std::make_shared<GamePlayerConfig>(seat, ePlayerType::AI, aiName(seat), AIDifficulty::Easy, false));
    return std::make_shared<GameConfig>(seats, eGameType::Tutorial, kTutorialSeed, eVPScalar::Standard,
                                        GameConfig::CurrentGameConfigVersion, sets, sets, sets, nullptr);
}

std::vector<int32_t> ExpectedLessonMessages(TutorialType lesson, bool phone) {
    std::vector<int32_t> v;
    switch (lesson) {
        case TutorialType::BASICS:
            if (phone) {
                Range(v, 1, 8);
                v.push_back(306);
                Range(v, 9, 14);
                v.push_back(307);
                Range(v, 15, 20);
            } else {
                Range(v, 1, 20);
            }
            // Basics runs on through the first Advancements list: 1 to 42 on the desktop, 44
            // numbers on the phone, where 306 follows 8 and 307 follows 14.
            [[fallthrough]];
        case TutorialType::ADVANCEMENTS1: Range(v, 21, 42); break;
        case TutorialType::SPOILING: Range(v, 43, 60); [[fallthrough]];
        case TutorialType::ADVANCEMENTS2: for (int32_t m : Advancements2Messages()) v.push_back(m); break;
        // Tarns gives 80 to 91, then 103, then 92 to 102; Winning on its own starts at 92.
        case TutorialType::TARNS: Range(v, 80, 91); v.push_back(103); [[fallthrough]];
        case TutorialType::WINNING: Range(v, 92, 102); break;
        case TutorialType::BRMR_LEADERS: v = {104, 105, 106, 107, 108, 112, 63, 111, 109, 110}; break;
        case TutorialType::BRMR_ECLIPSABLE_CARDS: v = {113, 114, 118, 63, 117, 115, 116, 120}; break;
        case TutorialType::SKLM_AMULETS: Range(v, 121, 139); break;
        case TutorialType::NONE: break;
    }
    return v;
}

}  // namespace kt
