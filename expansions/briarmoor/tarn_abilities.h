#pragma once
// The Briarmoor set's Tarn cards, one class per design in catalogue order. Like every ability they
// hold no game data: everything they read or change is in the GameState they are given.

#include <vector>

#include "rules/tarn_ability.h"

namespace kt {

class AbilityRegistry;

namespace Briarmoor::TarnCards {

// One use while spoiled, outside the harvest: a chosen card loses its Decay for the turn.
class BrambleSpire : public TarnCardAbilityBehaviour {
public:
    Routine Invoke(AbilityCall, TarnCard& me) const override;
    bool IsUsable(Player& player, GameState& gameState) const override;
    // The modifier that clears the card's Decay (Zero when there is none to clear).
    static Currency DecayClearing(CardRef card, Player& player, GameState& gameState);
    static std::vector<CardRef> Eligible(Player& player, GameState& gameState);
};

// One use in the harvest: a level 2 market Advancement for free, counted as a purchase.
class EaglesCryPeak : public TarnCardAbilityBehaviour {
public:
    Routine Invoke(AbilityCall, TarnCard& me) const override;
    bool IsUsable(Player& player, GameState& gameState) const override;
    bool IsWorthConsidering(Player& player, GameState& gameState, Currency res) const override;
};

// +7 FinalVP for the one seat owning the most printed Decay.
class HauntedHollow : public OngoingTarnCardAbilityBehaviour {
public:
    Currency GetYieldModifier(GameState& gameState, int32_t playerIdx,
                              const TarnCard& me) const override;
};

// One use in the harvest: +1 Mana for the turn.
class NectarColony : public TarnCardAbilityBehaviour {
public:
    Routine Invoke(AbilityCall, TarnCard& me) const override;
    bool IsUsable(Player& player, GameState& gameState) const override;
    bool IsWorthConsidering(Player& player, GameState& gameState, Currency res) const override;
};

// One use outside the discard phase: chosen field cards stay for the next turn.
class PoolOfVisions : public TarnCardAbilityBehaviour {
public:
    Routine Invoke(AbilityCall, TarnCard& me) const override;
    bool IsUsable(Player& player, GameState& gameState) const override;
    bool IsWorthConsidering(Player& player, GameState& gameState, Currency res) const override;
};

// One use in the harvest: one spirit in surplus becomes a wild spirit.
class Stormcaller : public TarnCardAbilityBehaviour {
public:
    Routine Invoke(AbilityCall, TarnCard& me) const override;
    bool IsUsable(Player& player, GameState& gameState) const override;
    bool IsWorthConsidering(Player& player, GameState& gameState, Currency res) const override;
};

// When bought, the owner may give the card's FinalVP up for TurnVP, 2 Mana each.
class TalonGorge : public TarnCardAbilityBehaviour {
public:
    Routine WhenBought(AbilityCall, TarnCard& me) const override;
};

// One use while spoiled, outside the harvest: the card on deck is discarded and the next one
// turned up.
class VerdantPath : public TarnCardAbilityBehaviour {
public:
    Routine Invoke(AbilityCall, TarnCard& me) const override;
    bool IsUsable(Player& player, GameState& gameState) const override;
};

// In the harvest: one Advancement moves from a field card to another.
class WayfarerPortal : public TarnCardAbilityBehaviour {
public:
    Routine Invoke(AbilityCall, TarnCard& me) const override;
    bool IsUsable(Player& player, GameState& gameState) const override;
    bool IsWorthConsidering(Player& player, GameState& gameState, Currency res) const override;
    static std::vector<CardRef> Sources(Player& player, GameState& gameState);
    static std::vector<CardRef> Targets(Player& player, GameState& gameState,
                                        const std::vector<CardRef>& sources);
};

}  // namespace Briarmoor::TarnCards

void RegisterBriarmoorTarnAbilities(AbilityRegistry& registry);

}  // namespace kt
