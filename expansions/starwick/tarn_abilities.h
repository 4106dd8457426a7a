#pragma once
// The Starwick set's Tarn cards, one class per design in catalogue order. Like every ability they
// hold no game data: everything they read or change is in the GameState they are given.

#include "rules/tarn_ability.h"

namespace kt {

class AbilityRegistry;
class Card;

namespace Starwick::TarnCards {

// One use while spoiled: a chosen field card (or the card on deck) gets Growth that cancels the
// Decay its bought Advancements bring; then the Tarn card leaves its owner.
class AetherTree : public TarnCardAbilityBehaviour {
public:
    Routine Invoke(AbilityCall, TarnCard& me) const override;
    bool IsUsable(Player& player, GameState& gameState) const override;

    // The Growth the card would get: nothing for a card without such Decay.
    static Currency GrowthOf(CardRef card, Player& player, GameState& gameState);
    // The field cards with a Growth to get, in field order, then the card on deck.
    static std::vector<CardRef> Eligible(Player& player, GameState& gameState);
};

// When bought, the owner may turn a spent mana token back to active.
class Amberwood : public TarnCardAbilityBehaviour {
public:
    Routine WhenBought(AbilityCall, TarnCard& me) const override;
};
class DirewolfBurrow : public Amberwood {};

// When bought: +1 TurnVP for each owned Tarn card, this one included.
class EarthCradle : public TarnCardAbilityBehaviour {
public:
    Routine WhenBought(AbilityCall, TarnCard& me) const override;
};

// When bought: +2 Mana for the turn.
class FaunaHollow : public TarnCardAbilityBehaviour {
public:
    Routine WhenBought(AbilityCall, TarnCard& me) const override;
};

// Mana equal to the largest Guardian any one field card yields at harvest.
class ManadewMeadow : public OngoingTarnCardAbilityBehaviour {
public:
    Currency GetYieldModifier(GameState& gameState, int32_t playerIdx,
                              const TarnCard& me) const override;
};

// Once per turn in the harvest: 2 Mana become 1 TurnVP.
class Roost : public TarnCardAbilityBehaviour {
public:
    static const Currency RoostCost;
    Routine Invoke(AbilityCall, TarnCard& me) const override;
    bool IsUsable(Player& player, GameState& gameState) const override;
};

class ShimmercliffRookery : public Amberwood {};

// When bought, the owner also takes the next level-1 Tarn card of the market's pile, unpaid; its
// own purchase ability does not run.
class SunwellTemple : public TarnCardAbilityBehaviour {
public:
    Routine WhenBought(AbilityCall, TarnCard& me) const override;
};

// +1 TurnVP in every phase.
class Starwick : public OngoingTarnCardAbilityBehaviour {
public:
    Currency GetYieldModifier(GameState& gameState, int32_t playerIdx,
                              const TarnCard& me) const override;
};

// When bought, the owner looks at the top three cards of the deck and may discard any of them;
// the deck keeps its order.
class WoodSpriteHoard : public TarnCardAbilityBehaviour {
public:
    Routine WhenBought(AbilityCall, TarnCard& me) const override;
};

}  // namespace Starwick::TarnCards

void RegisterStarwickTarnAbilities(AbilityRegistry& registry);

}  // namespace kt
