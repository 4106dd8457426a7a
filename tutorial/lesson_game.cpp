#include "tutorial/lesson_game.h"

namespace kt {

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

}  // namespace kt
