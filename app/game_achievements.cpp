/*
 * Passes each call on to a listeners object built over the achievement service; it adds no state
 * of its own.
 */
#include "app/game_achievements.h"

#include "social/kt_achievement.h"

namespace kt {

GameAchievements::GameAchievements(KTAchievementService& service)
    : _listeners(std::make_unique<KTAchievementListeners>(service)) {}

// Defined where KTAchievementListeners is a complete type, because the unique_ptr needs that to
// delete it.
GameAchievements::~GameAchievements() = default;

GameControllerRunner::ListenerFactory GameAchievements::Listener() { return _listeners->Listener(); }

int32_t GameAchievements::EarnedCount() const { return _listeners->EarnedCount(); }

std::size_t GameAchievements::Followed() const { return _listeners->All().size(); }

void GameAchievements::ListenAgain(GameState& game) { _listeners->ListenAgain(game); }

bool GameAchievements::Tracks(const KTAchievementService* service) { return service && service->IsReady(); }

}  // namespace kt
