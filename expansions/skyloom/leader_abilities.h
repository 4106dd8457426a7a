#pragma once
// The Skyloom set's leader forms: the two bases other forms build on, then one class per side
// that has rules of its own. The start sides of Kirath, Morlok, Silverwing and Xanos act through
// their printed yield alone and carry the plain LeaderBehaviour.

#include "rules/advancement_ability.h"

namespace kt {

class AbilityRegistry;

namespace Skyloom::Leaders {

// A form that changes its card's yield on deck, in the field and at harvest.
class OngoingLeaderBehaviour : public LeaderBehaviour {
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
    virtual Currency GetYieldModifier(Currency cardYield, Player& player, GameState& gameState,
                                      const IPhysicalCard* context, int32_t ablIdx,
                                      const Advancement* source) const;
};

// A form that turns the leader over whenever its card is discarded from the field.
class CompulsoryDegradeLeaderBehaviour : public LeaderBehaviour {
public:
    Routine WhenDiscarding(AbilityCall, Card& card, Advancement& context) const override;
};

// Mana for every field place short of seven.
class Yaquei : public OngoingLeaderBehaviour {
public:
    Currency GetYieldModifier(Currency cardYield, Player& player, GameState& gameState,
                              const IPhysicalCard* context, int32_t ablIdx,
                              const Advancement* source) const override;
};

// Final VP for the animal and wild spirits the owner's Tarn cards cost.
class GlorusUpgraded : public OngoingLeaderBehaviour {
public:
    Currency AtEndOfGame(Currency cardYield, Player& player, GameState& gameState,
                         const IPhysicalCard& context, const Advancement& source) const override;
    Currency GetYieldModifier(Currency cardYield, Player& player, GameState& gameState,
                              const IPhysicalCard* context, int32_t ablIdx,
                              const Advancement* source) const override;
};

// 2 TurnVP for each Tarn card bought this turn.
class SilverwingUpgraded : public OngoingLeaderBehaviour {
public:
    float CalculateFlagsHeuristic(Player& player, GameState& gameState, AdvancementRef context,
                                  const Card& cc, Currency res, float VP, float GROWTH,
                                  float MANA, float SPIRIT) const override;
    Currency GetYieldModifier(Currency cardYield, Player& player, GameState& gameState,
                              const IPhysicalCard* context, int32_t ablIdx,
                              const Advancement* source) const override;
    static int32_t TarnPurchasesThisTurn(const Player& player);
};

class XanosUpgraded : public CompulsoryDegradeLeaderBehaviour {
public:
    float CalculateFlagsHeuristic(Player& player, GameState& gameState, AdvancementRef context,
                                  const Card& cc, Currency res, float VP, float GROWTH,
                                  float MANA, float SPIRIT) const override;
};

// Spoiled, outside the harvest: the card on deck goes to the discard pile and a new one comes.
class Algeni : public LeaderBehaviour {
public:
    Routine Invoke(AbilityCall, Advancement& me, IPhysicalCard& context) const override;
    bool IsUsable(Player& player, GameState& gameState, IPhysicalCardRef context) const override;
    float CalculateFlagsHeuristic(Player& player, GameState& gameState, AdvancementRef context,
                                  const Card& cc, Currency res, float VP, float GROWTH,
                                  float MANA, float SPIRIT) const override;
};

// Played: a box VP token for each blank field card.
class AlgeniUpgraded : public LeaderBehaviour {
public:
    Routine WhenPlayed(AbilityCall, IPhysicalCard& context) const override;
    float CalculateFlagsHeuristic(Player& player, GameState& gameState, AdvancementRef context,
                                  const Card& cc, Currency res, float VP, float GROWTH,
                                  float MANA, float SPIRIT) const override;
};

// Harvest: a market card (or a Fertile Soil) into the leader's workshop.
class Barkarb : public LeaderBehaviour {
public:
    Routine Invoke(AbilityCall, Advancement& me, IPhysicalCard& context) const override;
    bool IsUsable(Player& player, GameState& gameState, IPhysicalCardRef context) const override;
    bool IsWorthConsidering(Player& player, GameState& gameState, Currency res,
                            IPhysicalCardRef context, bool mayPurchaseAdvancements) const override;
    float CalculateFlagsHeuristic(Player& player, GameState& gameState, AdvancementRef context,
                                  const Card& cc, Currency res, float VP, float GROWTH,
                                  float MANA, float SPIRIT) const override;
    static std::vector<IPhysicalCardRef> Candidates(GameState& gameState);
};

// Harvest: workshop Advancements are sleeved onto a field card.
class BarkarbUpgraded : public LeaderBehaviour {
public:
    Routine Invoke(AbilityCall, Advancement& me, IPhysicalCard& context) const override;
    bool IsUsable(Player& player, GameState& gameState, IPhysicalCardRef context) const override;
    float CalculateFlagsHeuristic(Player& player, GameState& gameState, AdvancementRef context,
                                  const Card& cc, Currency res, float VP, float GROWTH,
                                  float MANA, float SPIRIT) const override;
};

// Harvest: a forest spirit or a sky spirit.
class Glorus : public LeaderBehaviour {
public:
    Routine Invoke(AbilityCall, Advancement& me, IPhysicalCard& context) const override;
    bool IsUsable(Player& player, GameState& gameState, IPhysicalCardRef context) const override;
    float CalculateFlagsHeuristic(Player& player, GameState& gameState, AdvancementRef context,
                                  const Card& cc, Currency res, float VP, float GROWTH,
                                  float MANA, float SPIRIT) const override;
};

// Brought on deck while spoiled: 3 TurnVP; once a turn the amulet turns Active and the field is
// reset to a new planting phase.
class KirathUpgraded : public LeaderBehaviour {
public:
    Routine WhenBroughtOnDeck(AbilityCall, IPhysicalCard& context, Card& card) const override;
};

// Harvest: a Mana on the leader's card for each blank field card.
class MorlokUpgraded : public LeaderBehaviour {
public:
    Routine Invoke(AbilityCall, Advancement& me, IPhysicalCard& context) const override;
    bool IsUsable(Player& player, GameState& gameState, IPhysicalCardRef context) const override;
    bool IsWorthConsidering(Player& player, GameState& gameState, Currency res,
                            IPhysicalCardRef context, bool mayPurchaseAdvancements) const override;
    float CalculateFlagsHeuristic(Player& player, GameState& gameState, AdvancementRef context,
                                  const Card& cc, Currency res, float VP, float GROWTH,
                                  float MANA, float SPIRIT) const override;
};

// Harvest begins: Mana for the places short of seven, and cards from the deck fill the field
// up to nine.
class YaqueiUpgraded : public LeaderBehaviour {
public:
    Routine WhenHarvested(AbilityCall, Card& card, int32_t oldCount) const override;
    float CalculateFlagsHeuristic(Player& player, GameState& gameState, AdvancementRef context,
                                  const Card& cc, Currency res, float VP, float GROWTH,
                                  float MANA, float SPIRIT) const override;
};

}  // namespace Skyloom::Leaders

void RegisterSkyloomLeaderAbilities(AbilityRegistry& registry);

}  // namespace kt
