#pragma once
// The Briarmoor set's Advancements: the eclipsable ones (a vertical ability with a yield of its
// own that a later Advancement in the same slot may cover) and the others. Like every ability
// they hold no game data: everything they read or change is in the GameState they are given.

#include "rules/advancement_ability.h"

namespace kt {

class AbilityRegistry;
class IGameAction;

namespace Briarmoor::Advancements {

// --- eclipsable ---------------------------------------------------------------------------------

// An eclipsable ability that changes its card's yield on deck, in the field and at harvest.
class OngoingEclipsableVerticalAdvancementAbilityBehaviour
    : public EclipsableVerticalAdvancementAbilityBehaviour {
public:
    Currency WhenOnDeck(Currency cardYield, Player& player, GameState& gameState,
                        const IPhysicalCard& context, int32_t ablIdx,
                        const Advancement& source) const override;
    Currency WhenInField(Currency cardYield, const CardRefList& field, Player& player,
                         GameState& gameState, const IPhysicalCard& context, int32_t ablIdx,
                         const Advancement& source, Exclusions exclusions) const override;
    Currency OnHarvest(Currency cardYield, const CardRefList& field, Player& player,
                       GameState& gameState, const IPhysicalCard& context, int32_t ablIdx,
                       const Advancement& source, Exclusions exclusions) const override;
    virtual Currency GetYieldModifier(Currency cardYield, const CardRefList& field,
                                      Player& player, GameState& gameState,
                                      const IPhysicalCard& context, int32_t ablIdx,
                                      const Advancement& source) const;

protected:
    // Only the first entry of this ability on the card changes the yield (a temporary copy of
    // the same ability would otherwise count it twice).
    bool FirstOccurrence(const IPhysicalCard& context, int32_t ablIdx) const;
    // The entry changes the yield: its first occurrence, and no yield-changing eclipsable
    // ability of the card (a leader's grant can put a second one on it) is working out the
    // card's total yield further out in the evaluation. That one leaves this one out of its
    // total, as this one leaves it out of its own, so neither asks the other back without end;
    // each reads only counters the others never change.
    bool ChangesYieldHere(const IPhysicalCard& context, int32_t ablIdx,
                          const GameState& gameState) const;
    // The card's yield with what its other abilities add at harvest, `excluded` left out.
    static Currency TotalYield(Currency cardYield, const CardRefList& field, Player& player,
                               GameState& gameState, const IPhysicalCard& context,
                               Exclusions excluded);
};

// Doubles the card's TurnVP, and the spoil bonus its other abilities grant.
class StagChampion : public OngoingEclipsableVerticalAdvancementAbilityBehaviour {
public:
    Currency GetOnSpoilBonusModifier(Currency spoilBonus) const override;
    Currency GetYieldModifier(Currency cardYield, const CardRefList& field, Player& player,
                              GameState& gameState, const IPhysicalCard& context, int32_t ablIdx,
                              const Advancement& source) const override;
};

// Clears the card's Decay.
class StormElemental : public OngoingEclipsableVerticalAdvancementAbilityBehaviour {
public:
    Currency GetYieldModifier(Currency cardYield, const CardRefList& field, Player& player,
                              GameState& gameState, const IPhysicalCard& context, int32_t ablIdx,
                              const Advancement& source) const override;
};

// Every spirit the card yields is wild spirit.
class WindWhisperer : public OngoingEclipsableVerticalAdvancementAbilityBehaviour {
public:
    Routine WhenPlayed(AbilityCall, IPhysicalCard& context) const override;
    Routine WhenHarvested(AbilityCall, Card& card, int32_t oldCount) const override;
    Currency GetYieldModifier(Currency cardYield, const CardRefList& field, Player& player,
                              GameState& gameState, const IPhysicalCard& context, int32_t ablIdx,
                              const Advancement& source) const override;
};

// At harvest, draws cards into the field until it holds 8.
class CallOfTheHunt : public EclipsableVerticalAdvancementAbilityBehaviour {
public:
    static constexpr std::size_t kFullField = 8;
    Routine WhenHarvested(AbilityCall, Card& card, int32_t oldCount) const override;
    float CalculateFlagsHeuristic(Player& player, GameState& gameState, AdvancementRef context,
                                  const Card& cc, Currency res, float VP, float GROWTH,
                                  float MANA, float SPIRIT) const override;
};

// On deck, the card cannot make its owner spoil.
class Unicorn : public EclipsableVerticalAdvancementAbilityBehaviour {
public:
    Currency WhenOnDeck(Currency cardYield, Player& player, GameState& gameState,
                        const IPhysicalCard& context, int32_t ablIdx,
                        const Advancement& source) const override;
};

// --- the others ---------------------------------------------------------------------------------

// TurnVP (BeastbrotherHunter) or Mana (WolfRider) for each field card fewer than 7, latent
// cards not counted.
class BeastbrotherHunter : public InlineAdvancementAbilityBehaviour {
public:
    Currency WhenInField(Currency cardYield, const CardRefList& field, Player& player,
                         GameState& gameState, const IPhysicalCard& context, int32_t ablIdx,
                         const Advancement& source, Exclusions exclusions) const override;
    Currency OnHarvest(Currency cardYield, const CardRefList& field, Player& player,
                       GameState& gameState, const IPhysicalCard& context, int32_t ablIdx,
                       const Advancement& source, Exclusions exclusions) const override;
    void WhenLatentCardAdded(Player& player, CardRef context) const override;
    float CalculateFlagsHeuristic(Player& player, GameState& gameState, AdvancementRef context,
                                  const Card& cc, Currency res, float VP, float GROWTH,
                                  float MANA, float SPIRIT) const override;
    Currency GetYieldModifier(const CardRefList& field) const;

protected:
    virtual Currency Per(int32_t n) const { return Currency::Zero.With(&Currency::TurnVP, n); }
};
class WolfRider : public BeastbrotherHunter {
public:
    float CalculateFlagsHeuristic(Player&, GameState&, AdvancementRef, const Card&, Currency,
                                  float, float, float, float) const override {
        return 0.f;
    }

protected:
    Currency Per(int32_t n) const override { return Currency::Zero.With(&Currency::Mana, n); }
};

// In the discard phase the card may go to the bottom of the deck instead.
class BurrowWyrm : public InlineAdvancementAbilityBehaviour {
public:
    Routine WhenDiscarding(AbilityCall, Card& card, Advancement& context) const override;
    float CalculateFlagsHeuristic(Player& player, GameState& gameState, AdvancementRef context,
                                  const Card& cc, Currency res, float VP, float GROWTH,
                                  float MANA, float SPIRIT) const override;
};

// Turned up after the owner spoiled: VP tokens, and once per turn the turn starts over.
class Centaur : public InlineAdvancementAbilityBehaviour {
public:
    Routine WhenBroughtOnDeck(AbilityCall, IPhysicalCard& context, Card& card) const override;
    float CalculateFlagsHeuristic(Player& player, GameState& gameState, AdvancementRef context,
                                  const Card& cc, Currency res, float VP, float GROWTH,
                                  float MANA, float SPIRIT) const override;

protected:
    virtual int32_t Bonus() const { return 2; }
};
class PrimalPower : public Centaur {
protected:
    int32_t Bonus() const override { return 4; }
};

// +6 FinalVP for the one player owning the most printed Decay.
class GaiasOutcast : public OngoingInlineAbilityBehaviour {
public:
    Currency AtEndOfGame(Currency cardYield, Player& player, GameState& gameState,
                         const IPhysicalCard& context, const Advancement& source) const override;
    Currency GetYieldModifier(Currency cardYield, Player& player, GameState& gameState,
                              const IPhysicalCard& context, int32_t ablIdx,
                              const Advancement& source) const override;
};

// One spirit of the kind for each Guardian of the card.
class Nymph : public OngoingInlineAbilityBehaviour {
public:
    float CalculateFlagsHeuristic(Player& player, GameState& gameState, AdvancementRef context,
                                  const Card& cc, Currency res, float VP, float GROWTH,
                                  float MANA, float SPIRIT) const override;
    Currency GetYieldModifier(Currency cardYield, Player& player, GameState& gameState,
                              const IPhysicalCard& context, int32_t ablIdx,
                              const Advancement& source) const override;

protected:
    virtual int32_t Currency::*Spirit() const { return &Currency::ForestSpirit; }
};
class PackLeader : public Nymph {
protected:
    int32_t Currency::*Spirit() const override { return &Currency::AnimalSpirit; }
};
class TotemChief : public Nymph {
protected:
    int32_t Currency::*Spirit() const override { return &Currency::SkySpirit; }
};

// In the harvest, 2 Mana each become TurnVP.
class SeedSowers : public VerticalAdvancementAbilityBehaviour {
public:
    Routine Invoke(AbilityCall, Advancement& me, IPhysicalCard& context) const override;
    bool IsUsable(Player& player, GameState& gameState, IPhysicalCardRef context) const override;
    bool IsWorthConsidering(Player& player, GameState& gameState, Currency res,
                            IPhysicalCardRef context, bool mayPurchaseAdvancements) const override;
    float CalculateFlagsHeuristic(Player& player, GameState& gameState, AdvancementRef context,
                                  const Card& cc, Currency res, float VP, float GROWTH,
                                  float MANA, float SPIRIT) const override;
    // Pays for an exchange answer; an entry of another kind (or none) is no answer and costs
    // nothing.
    static Routine ChargeCost(const IGameAction* answer, Player& player, GameState& gameState,
                              IUIDelegate& uiDelegate);
};

}  // namespace Briarmoor::Advancements

void RegisterBriarmoorAdvancementAbilities(AbilityRegistry& registry);

}  // namespace kt
