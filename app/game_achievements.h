#pragma once
// What one game's achievements are followed with: the achievement listeners its runner makes for
// its controller. Kept apart from the game scene, whose board headers and the achievements' game
// events name one type each.

#include "controller/game_runner.h"  // first: the rules headers before Qt's

#include <memory>

namespace kt {

class KTAchievementListeners;
class KTAchievementService;

class GameAchievements {
public:
    explicit GameAchievements(KTAchievementService& service);
    ~GameAchievements();
    GameAchievements(const GameAchievements&) = delete;
    GameAchievements& operator=(const GameAchievements&) = delete;
    // The runner's listener factory; the listeners it makes live as long as this object.
    GameControllerRunner::ListenerFactory Listener();
    // Achievements earned in the games this object followed.
    int32_t EarnedCount() const;
    // The games followed so far (the runner's kept controllers).
    std::size_t Followed() const;
    // The listeners of `game` join its event bus again after the bus was cleared.
    void ListenAgain(GameState& game);
    // Whether `service` has read its achievements (a service that has not tracks nothing).
    static bool Tracks(const KTAchievementService* service);

private:
    std::unique_ptr<KTAchievementListeners> _listeners;
};

}  // namespace kt
