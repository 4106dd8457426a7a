#pragma once
// The Skyloom set's Tarn cards, one class per design. Like every ability they hold no game data:
// everything they read or change is in the GameState they are given.

#include "rules/tarn_ability.h"

namespace kt {

class AbilityRegistry;
class Card;

namespace Skyloom::TarnCards {

// At the game's end the owner plays one more planting phase; unspoiled, it gains a box VP token
// for each field card.
class BorderwatchBog : public TarnCardAbilityBehaviour {
public:
    Routine WhenGameEnds(AbilityCall, TarnCard& me, Routine plantingPhaseRoutine) const override;
};

// Harvest: 3 Mana for the turn; the card goes back on top of the level-1 pile.
class CrystalCavern : public TarnCardAbilityBehaviour {
public:
    Routine Invoke(AbilityCall, TarnCard& me) const override;
    bool IsUsable(Player& player, GameState& gameState) const override;
    bool IsWorthConsidering(Player& player, GameState& gameState, Currency res) const override;
};

// 2 Mana while the owner's amulet is in use this turn.
class FrostcrownCrest : public OngoingTarnCardAbilityBehaviour {
public:
    Currency GetYieldModifier(GameState& gameState, int32_t playerIdx,
                              const TarnCard& me) const override;
};

// A final VP for every Tarn card the owner holds, itself included.
class GaiasTears : public OngoingTarnCardAbilityBehaviour {
public:
    Currency GetYieldModifier(GameState& gameState, int32_t playerIdx,
                              const TarnCard& me) const override;
};

// When bought: up to 5 spirits become twice as many TurnVP (at most 10); the card then leaves.
class HaloMountain : public TarnCardAbilityBehaviour {
public:
    Routine WhenBought(AbilityCall, TarnCard& me) const override;
    // The change spending `spent` spirits makes.
    static Currency Exchange(const Currency& spent);
};

// Planting: a field card's when-played ability runs again.
class HarpyCanyon : public TarnCardAbilityBehaviour {
public:
    Routine Invoke(AbilityCall, TarnCard& me) const override;
    bool IsUsable(Player& player, GameState& gameState) const override;
    bool IsWorthConsidering(Player& player, GameState& gameState, Currency res) const override;
    static bool HasWhenPlayedAbility(const Card& card);
    static std::vector<CardRef> Eligible(const Player& player, const GameState& gameState);
};

// The owner's animal spirits of the field become wild spirits.
class HeavenlightPortal : public TarnCardAbilityBehaviour {
public:
    Currency PostDeterminingModifier(Currency fieldYield, Player& player,
                                     GameState& gameState) const override;
};

// The owner's forest spirits of the field become wild spirits.
class HowlingPeak : public TarnCardAbilityBehaviour {
public:
    Currency PostDeterminingModifier(Currency fieldYield, Player& player,
                                     GameState& gameState) const override;
};

// Final VP equal to the owner's other final VP (every Tarn card, sleeved leader and the amulet
// left out of the count).
class MedusaGrotto : public OngoingTarnCardAbilityBehaviour {
public:
    Currency GetYieldModifier(GameState& gameState, int32_t playerIdx,
                              const TarnCard& me) const override;
};

// Once the amulet is in use: discard the card on deck or a field card.
class SilverTree : public TarnCardAbilityBehaviour {
public:
    Routine Invoke(AbilityCall, TarnCard& me) const override;
    bool IsUsable(Player& player, GameState& gameState) const override;
};

// When bought: the turn's spare Growth gives twice as many TurnVP (at most 10); the card leaves.
class SkyGarden : public TarnCardAbilityBehaviour {
public:
    Routine WhenBought(AbilityCall, TarnCard& me) const override;
    static Currency Mapping(const Currency& surplus);
};

// The owner's sky spirits of the field become wild spirits.
class SplitRock : public TarnCardAbilityBehaviour {
public:
    Currency PostDeterminingModifier(Currency fieldYield, Player& player,
                                     GameState& gameState) const override;
};

// A wild spirit while the owner's amulet is in use this turn.
class SundialSavanna : public OngoingTarnCardAbilityBehaviour {
public:
    Currency GetYieldModifier(GameState& gameState, int32_t playerIdx,
                              const TarnCard& me) const override;
};

// When bought: six of the owner's pool tokens become box tokens, so the pool grows by six.
class SunweaverCopse : public TarnCardAbilityBehaviour {
public:
    Routine WhenBought(AbilityCall, TarnCard& me) const override;
    static constexpr int32_t kTokens = 6;
};

}  // namespace Skyloom::TarnCards

void RegisterSkyloomTarnAbilities(AbilityRegistry& registry);

}  // namespace kt
