#pragma once
// The reads of the game that several achievements share, and the table that makes an
// achievement object from the class name its bundle definition gives.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "controller/actions.h"
#include "rules/card.h"
#include "rules/game_state.h"
#include "social/kt_achievement.h"

namespace kt::achievement_rules {

// Deck, discard pile, field and the card on deck, resolved.
std::vector<Card*> DeckCards(GameState& state, const Player& player);
// What the card yields at harvest: its printed resources plus its harvest bonuses.
Currency HarvestYield(GameState& state, Player& player, const Card& card);
// The Advancements the card carries, in order.
std::vector<const Advancement*> Advancements(const GameState& state, const Card& card);
const Advancement& AdvancementOf(const GameState& state, int32_t id);

// +1 for a purchase of an Advancement the test accepts (a leader upgrade included), -1 for the
// undo of one, 0 otherwise.
int32_t AdvancementPurchaseDelta(const GameState& state, const IGameAction& action,
                                 const std::function<bool(const Advancement&)>& counts);

}  // namespace kt::achievement_rules

namespace kt {

namespace achievement_rules {

template <class E>
const E* AsEvent(const IGameEvent& e) {
    return dynamic_cast<const E*>(&e);
}
template <class A>
const A* As(const IGameAction& a) {
    return dynamic_cast<const A*>(&a);
}

// Whether the action (or event) is of one of the kinds.
template <class... A>
bool IsAnyOf(const IGameAction& a) {
    return ((dynamic_cast<const A*>(&a) != nullptr) || ...);
}
template <class... E>
bool IsAnyEventOf(const IGameEvent& e) {
    return ((dynamic_cast<const E*>(&e) != nullptr) || ...);
}

// Reacts to actions only.
class ActionAchievement : public KTAchievement {
public:
    bool ReactsToEvent(const IGameEvent&) const override { return false; }

protected:
    bool OnEventTriggeredImpl(const AchievementGameContext&, const IGameEvent&) override { return false; }
};
// Reacts to bus events only.
class EventAchievement : public KTAchievement {
public:
    bool ReactsToAction(const IGameAction&) const override { return false; }

protected:
    bool OnActionTriggeredImpl(const AchievementGameContext&, const IGameAction&) override { return false; }
};

// Earned on a planting pass of a player who has not spoiled and holds at least the template's
// `_requiredManaAmount` Mana.
class ManaAtPlantingPass : public ActionAchievement {
public:
    int32_t _requiredManaAmount;
    explicit ManaAtPlantingPass(int32_t required) : _requiredManaAmount(required) {}
    void Configure(const nlohmann::json& d) override;
    bool ReactsToAction(const IGameAction& a) const override { return IsAnyOf<PlantingPassAction>(a); }

protected:
    bool OnActionTriggeredImpl(const AchievementGameContext& ctx, const IGameAction& a) override;
};

}  // namespace achievement_rules

using AchievementMaker = std::function<std::unique_ptr<KTAchievement>()>;
using AchievementClassTable = std::map<std::string, AchievementMaker, std::less<>>;

void AddBaseSetAchievementClasses(AchievementClassTable& table);
void AddExpansionAchievementClasses(AchievementClassTable& table);
// Every class the bundle may name.
const AchievementClassTable& AchievementClasses();

template <class T>
void AddAchievementClass(AchievementClassTable& table, const std::string& name) {
    table.emplace(name, [] { return std::make_unique<T>(); });
}

}  // namespace kt
