#pragma once
// The Skyloom set's Advancements, one class per design.

#include "expansions/starwick/advancement_abilities.h"
#include "rules/advancement_ability.h"

namespace kt {

class AbilityRegistry;

namespace Skyloom::Advancements {

// The card stays in the field through the discard phase while its owner has spoiled.
class ArgentOwl : public EclipsableVerticalAdvancementAbilityBehaviour {
public:
    bool ShouldDiscard(Player& player, const Card& context) const override;
    float CalculateFlagsHeuristic(Player& player, GameState& gameState, AdvancementRef context,
                                  const Card& cc, Currency res, float VP, float GROWTH,
                                  float MANA, float SPIRIT) const override;
};

// A final VP for each level-3 Advancement on all the owner's cards.
class DawnfireDragon : public OngoingVerticalAbilityBehaviour {
public:
    Currency GetYieldModifier(Currency cardYield, Player& player,
                              GameState& gameState) const override;
};

// The card's other abilities see one more Guardian for each active level-1 Advancement on it.
class EntGuard : public EclipsableVerticalAdvancementAbilityBehaviour {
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
    Currency AtEndOfGame(Currency cardYield, Player& player, GameState& gameState,
                         const IPhysicalCard& context, const Advancement& source) const override;
    static Currency GetYieldModifier(const Card& card);
};

// Final VP by the number of blank cards the owner has.
class GaiasKin : public OngoingVerticalAbilityBehaviour {
public:
    Currency GetYieldModifier(Currency cardYield, Player& player,
                              GameState& gameState) const override;
    static int32_t YieldFor(int32_t blankCards);
};

class MagicMushroom : public Starwick::Advancements::GoldenwingGryphon {};

// Harvest, when nothing can be bought: cards of the discard pile go back into the deck.
class Magpie : public InlineAdvancementAbilityBehaviour {
public:
    Routine Invoke(AbilityCall, Advancement& me, IPhysicalCard& context) const override;
    bool IsUsable(Player& player, GameState& gameState, IPhysicalCardRef context) const override;
    bool IsWorthConsidering(Player& player, GameState& gameState, Currency res,
                            IPhysicalCardRef context, bool mayPurchaseAdvancements) const override;
    float CalculateFlagsHeuristic(Player& player, GameState& gameState, AdvancementRef context,
                                  const Card& cc, Currency res, float VP, float GROWTH,
                                  float MANA, float SPIRIT) const override;
};

// Spoiling with the card on deck: twice its Guardians in TurnVP per Moss Troll on it; the card
// goes to the discard pile.
class MossTroll : public InlineAdvancementAbilityBehaviour {
public:
    Routine WhenBroughtOnDeck(AbilityCall, IPhysicalCard& context, Card& card) const override;
    Routine OnCommitToSpoiling(AbilityCall, IPhysicalCard& context, Card& card) const override;
    float CalculateFlagsHeuristic(Player& player, GameState& gameState, AdvancementRef context,
                                  const Card& cc, Currency res, float VP, float GROWTH,
                                  float MANA, float SPIRIT) const override;

    // The bonus the card's Moss Trolls pay now (before any is paid).
    Currency Bonus(Player& player, CardRef cr, const Card& card, GameState& gameState) const;
    Routine DoWildfireEmberCheck(Player& player, int32_t playerIdx, IAbilityHost& host,
                                 GameState& gameState, IUIDelegate& uiDelegate) const;
    Routine ApplyBonus(Player& player, int32_t playerIdx, CardRef cr, const Card& card,
                       GameState& gameState, IUIDelegate& uiDelegate) const;

private:
    Routine Pay(Player& player, const Card& card, IUIDelegate& uiDelegate, IAbilityHost& host,
                GameState& gameState) const;
    bool IsFirstCopy(const IPhysicalCard& context, const Card& card) const;
};

// When bought: a free Advancement (cost 1 to 6) from the market onto a field card.
class NighttarnPathfinder : public InlineAdvancementAbilityBehaviour {
public:
    Routine WhenBought(AbilityCall, Advancement& me, IPhysicalCardRef context) const override;
    static std::vector<AdvancementRef> Candidates(const Player& player, GameState& gameState);
};

// 4 final VP on a card with 3 Guardians or more.
class Pridelord : public OngoingInlineAbilityBehaviour {
public:
    Currency AtEndOfGame(Currency cardYield, Player& player, GameState& gameState,
                         const IPhysicalCard& context, const Advancement& source) const override;
    float CalculateFlagsHeuristic(Player& player, GameState& gameState, AdvancementRef context,
                                  const Card& cc, Currency res, float VP, float GROWTH,
                                  float MANA, float SPIRIT) const override;
    Currency GetYieldModifier(Currency cardYield, Player& player, GameState& gameState,
                              const IPhysicalCard& context, int32_t ablIdx,
                              const Advancement& source) const override;
};

// An animal, a forest and a sky spirit on a card with 3 Guardians or more.
class TarnBearer : public OngoingInlineAbilityBehaviour {
public:
    float CalculateFlagsHeuristic(Player& player, GameState& gameState, AdvancementRef context,
                                  const Card& cc, Currency res, float VP, float GROWTH,
                                  float MANA, float SPIRIT) const override;
    Currency GetYieldModifier(Currency cardYield, Player& player, GameState& gameState,
                              const IPhysicalCard& context, int32_t ablIdx,
                              const Advancement& source) const override;
};

// The computer's score of a yield (shared with the leaders and amulets).
float YieldScore(const Currency& res, const GameState& gameState, float VP, float GROWTH,
                 float MANA, float SPIRIT);

}  // namespace Skyloom::Advancements

void RegisterSkyloomAdvancementAbilities(AbilityRegistry& registry);

}  // namespace kt
