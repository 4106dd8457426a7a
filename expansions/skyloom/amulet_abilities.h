#pragma once
// The Skyloom set's amulets: the classes of the sides that have rules of their own. The other
// Used sides are the plain AmuletUsedAbilityBehaviour.

#include "rules/amulet_ability.h"
#include "rules/card_refs.h"

namespace kt {

class AbilityRegistry;
class Advancement;
class Card;
class GameController;
class IGameAction;

namespace Skyloom::Amulets {

// +2 Mana.
class MoonStoneActiveBehaviour : public AmuletActiveAbilityBehaviour {
public:
    Routine Evoke(AbilityCall, Amulet& context) const override;
    float Heuristic(Player& player, GameState& gameState, float VP, float GROWTH, float MANA,
                    float SPIRIT) const override;
    bool IsWorthConsidering(Player& player, GameState& gameState, Currency res) const override;
};

// +1 sky spirit.
class SunBlessingActiveBehaviour : public AmuletActiveAbilityBehaviour {
public:
    Routine Evoke(AbilityCall, Amulet& context) const override;
    float Heuristic(Player& player, GameState& gameState, float VP, float GROWTH, float MANA,
                    float SPIRIT) const override;
    bool IsWorthConsidering(Player& player, GameState& gameState, Currency res) const override;
};

// Spoiled, outside the harvest: +1 Growth, which may save the turn.
class RootwoodCharmActiveBehaviour : public AmuletActiveAbilityBehaviour {
public:
    Routine Evoke(AbilityCall, Amulet& context) const override;
    bool IsUsable(Player& player, GameState& gameState) const override;
    float Heuristic(Player& player, GameState& gameState, float VP, float GROWTH, float MANA,
                    float SPIRIT) const override;
};

// Harvest, once a turn: +1 Mana; on an odd draw of the game's generator it turns over.
class TwilightShardActiveBehaviour : public AmuletActiveAbilityBehaviour {
public:
    Routine Evoke(AbilityCall, Amulet& context) const override;
    bool IsUsable(Player& player, GameState& gameState) const override;
    float Heuristic(Player& player, GameState& gameState, float VP, float GROWTH, float MANA,
                    float SPIRIT) const override;
    bool IsWorthConsidering(Player& player, GameState& gameState, Currency res) const override;
};

// Harvest: an inactive field Advancement is switched on without its decay.
class DarksoulEmberActiveBehaviour : public AmuletActiveAbilityBehaviour {
public:
    Routine Evoke(AbilityCall, Amulet& context) const override;
    bool IsUsable(Player& player, GameState& gameState) const override;
    float Heuristic(Player& player, GameState& gameState, float VP, float GROWTH, float MANA,
                    float SPIRIT) const override;
    bool IsWorthConsidering(Player& player, GameState& gameState, Currency res) const override;
    static std::vector<AdvancementRef> Candidates(const Player& player, const GameState& gameState);
};

// While Used, every planting phase starts with the card on deck pushed into the field.
class DarksoulEmberUsedBehaviour : public AmuletUsedAbilityBehaviour {
public:
    Routine OnBeginPlanting(AbilityCall, Amulet& context) const override;
    float Heuristic(Player& player, GameState& gameState, float VP, float GROWTH, float MANA,
                    float SPIRIT) const override;
};

// Harvest: a field card goes to the bottom of the deck, its yield kept for the turn; offered
// when the owner spoils.
class DeepriverCrystalActiveBehaviour : public AmuletActiveAbilityBehaviour {
public:
    Routine OnCommitToSpoiling(AbilityCall, Amulet& context) const override;
    Routine Evoke(AbilityCall, Amulet& context) const override;
    bool IsUsable(Player& player, GameState& gameState) const override;
    float Heuristic(Player& player, GameState& gameState, float VP, float GROWTH, float MANA,
                    float SPIRIT) const override;
    bool IsWorthConsidering(Player& player, GameState& gameState, Currency res) const override;
};

// Harvest: one more card from the bottom of the deck into the field.
class SummonerStoneActiveBehaviour : public AmuletActiveAbilityBehaviour {
public:
    Routine Evoke(AbilityCall, Amulet& context) const override;
    bool IsUsable(Player& player, GameState& gameState) const override;
    float Heuristic(Player& player, GameState& gameState, float VP, float GROWTH, float MANA,
                    float SPIRIT) const override;
    bool IsWorthConsidering(Player& player, GameState& gameState, Currency res) const override;
    static Currency CalculateTotalCardResources(Player& player, GameState& gameState);
};

// +1 Mana, or 2 Guardians on a card with a guardian ability.
class WildfireEmberActiveBehaviour : public AmuletActiveAbilityBehaviour {
public:
    Routine Evoke(AbilityCall, Amulet& context) const override;
    float Heuristic(Player& player, GameState& gameState, float VP, float GROWTH, float MANA,
                    float SPIRIT) const override;
    bool IsWorthConsidering(Player& player, GameState& gameState, Currency res) const override;
    static float CardGuardianFlagsHeuristic(const Advancement& advancement, const Currency& res,
                                            float VP, float GROWTH, float MANA, float SPIRIT);
    // The guardian score of the owner's whole collection.
    static float GuardianScore(Player& player, GameState& gameState, float VP, float GROWTH,
                               float MANA, float SPIRIT);
    static std::vector<CardRef> Candidates(Player& player, GameState& gameState,
                                           const Amulet& amulet);
};

// After a harvest with 3 Mana or more to spare: pay 3 Mana to turn back to Active.
class WildfireEmberUsedBehaviour : public AmuletUsedAbilityBehaviour {
public:
    static constexpr int32_t kBuyBack = 3;
    Routine OnEndHarvestPhase(AbilityCall, Amulet& context) const override;
    float Heuristic(Player& player, GameState& gameState, float VP, float GROWTH, float MANA,
                    float SPIRIT) const override;
};

}  // namespace Skyloom::Amulets

namespace Skyloom {
// Plays, at once, the answer the amulet's evoked choice left next in the log and, unless it
// declined, the amulet's turning over after it. A prompt that evokes an amulet inside another
// routine applies the whole evocation this way, live and on replay alike.
Routine PlayAmuletAnswer(GameController& gameController, int32_t amuletId);
// Whether an entry is `seat`'s turning over of the amulet `amuletId` (what a remote prompt's
// peer waits for after the amulet's answer).
bool IsAmuletTurnOf(const IGameAction& action, int32_t seat, int32_t amuletId);
}  // namespace Skyloom

void RegisterSkyloomAmuletAbilities(AbilityRegistry& registry);

}  // namespace kt
