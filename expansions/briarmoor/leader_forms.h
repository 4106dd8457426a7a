#pragma once
// The Briarmoor leaders' forms: the rules of each leader side, reached through the side's
// inline ability. A form holds no game data; the side in play decides which form acts.

#include <vector>

#include "rules/advancement_ability.h"
#include "rules/card_refs.h"

namespace kt {

class AbilityRegistry;

namespace Briarmoor::Leaders {

// The forms' defaults: the side's usable flag, and a computer estimate of 0.
class BriarmoorLeader : public LeaderBehaviour {
protected:
    // The owner's own turn, in the harvest phase.
    static bool OwnHarvestTurn(const Player& player, const GameState& gameState);
};

// Harvest start: +2 box VP tokens.
class AshaeStarter : public BriarmoorLeader {
public:
    static constexpr int32_t kBoxTokens = 2;
    Routine WhenHarvested(AbilityCall, Card& card, int32_t oldCount) const override;
    float CalculateFlagsHeuristic(Player& player, GameState& gameState, AdvancementRef context,
                                  const Card& cc, Currency res, float VP, float GROWTH,
                                  float MANA, float SPIRIT) const override;
};

// Harvest start: a box VP token for each Decay printed on the field's cards.
class AshaeUpgraded : public BriarmoorLeader {
public:
    Routine WhenHarvested(AbilityCall, Card& card, int32_t oldCount) const override;
    float CalculateFlagsHeuristic(Player& player, GameState& gameState, AdvancementRef context,
                                  const Card& cc, Currency res, float VP, float GROWTH,
                                  float MANA, float SPIRIT) const override;
};

// One chosen card gets a Guardian for the turn; with a Canopy Explorer in the field a human
// owner is offered to use her when the harvest starts.
class CyrillaStarter : public BriarmoorLeader {
public:
    Routine WhenHarvested(AbilityCall, Card& card, int32_t oldCount) const override;
    Routine Invoke(AbilityCall, Advancement& me, IPhysicalCard& context) const override;
    bool IsUsable(Player& player, GameState& gameState, IPhysicalCardRef context) const override;
    float CalculateFlagsHeuristic(Player& player, GameState& gameState, AdvancementRef context,
                                  const Card& cc, Currency res, float VP, float GROWTH,
                                  float MANA, float SPIRIT) const override;
    static const Currency GuardianModifier;
};

// A field card gets a Guardian and an Advancement's ability from the owner's or a neighbour's
// field for the turn.
class CyrillaUpgraded : public CyrillaStarter {
public:
    Routine Invoke(AbilityCall, Advancement& me, IPhysicalCard& context) const override;
    bool IsUsable(Player& player, GameState& gameState, IPhysicalCardRef context) const override;
    bool IsWorthConsidering(Player& player, GameState& gameState, Currency res,
                            IPhysicalCardRef context, bool mayPurchaseAdvancements) const override;
    float CalculateFlagsHeuristic(Player& player, GameState& gameState, AdvancementRef context,
                                  const Card& cc, Currency res, float VP, float GROWTH,
                                  float MANA, float SPIRIT) const override;
    // An active Advancement carrying ability text.
    static bool Sourceable(const Advancement& advancement);
    static std::vector<CardRef> Targets(Player& player, GameState& gameState, int32_t leaderCard);
    static std::vector<CardRef> Sources(Player& player, GameState& gameState, int32_t leaderCard);
};

// +1 Mana or +1 wild spirit for the turn, in the owner's planting or harvest.
class DioneStarter : public BriarmoorLeader {
public:
    Routine Invoke(AbilityCall, Advancement& me, IPhysicalCard& context) const override;
    bool IsUsable(Player& player, GameState& gameState, IPhysicalCardRef context) const override;
    float CalculateFlagsHeuristic(Player& player, GameState& gameState, AdvancementRef context,
                                  const Card& cc, Currency res, float VP, float GROWTH,
                                  float MANA, float SPIRIT) const override;
};

// The neighbours' cards on deck join the owner's field for the turn.
class DioneUpgraded : public BriarmoorLeader {
public:
    Routine Invoke(AbilityCall, Advancement& me, IPhysicalCard& context) const override;
    bool IsUsable(Player& player, GameState& gameState, IPhysicalCardRef context) const override;
    bool IsWorthConsidering(Player& player, GameState& gameState, Currency res,
                            IPhysicalCardRef context, bool mayPurchaseAdvancements) const override;
    float CalculateFlagsHeuristic(Player& player, GameState& gameState, AdvancementRef context,
                                  const Card& cc, Currency res, float VP, float GROWTH,
                                  float MANA, float SPIRIT) const override;
    static std::vector<CardRef> Candidates(const Player& player, GameState& gameState);
};

// The card on deck is discarded and the next one turned up; the spoilage does not grow.
class GinGanStarter : public BriarmoorLeader {
public:
    Routine Invoke(AbilityCall, Advancement& me, IPhysicalCard& context) const override;
    bool IsUsable(Player& player, GameState& gameState, IPhysicalCardRef context) const override;
    bool IsWorthConsidering(Player& player, GameState& gameState, Currency res,
                            IPhysicalCardRef context, bool mayPurchaseAdvancements) const override;
    float CalculateFlagsHeuristic(Player& player, GameState& gameState, AdvancementRef context,
                                  const Card& cc, Currency res, float VP, float GROWTH,
                                  float MANA, float SPIRIT) const override;
};

// Each neighbour may discard the card on deck; a box VP token for each who does.
class GinGanUpgraded : public BriarmoorLeader {
public:
    Routine Invoke(AbilityCall, Advancement& me, IPhysicalCard& context) const override;
    bool IsUsable(Player& player, GameState& gameState, IPhysicalCardRef context) const override;
    bool IsWorthConsidering(Player& player, GameState& gameState, Currency res,
                            IPhysicalCardRef context, bool mayPurchaseAdvancements) const override;
    float CalculateFlagsHeuristic(Player& player, GameState& gameState, AdvancementRef context,
                                  const Card& cc, Currency res, float VP, float GROWTH,
                                  float MANA, float SPIRIT) const override;
};

// A temporary copy of another field card for the turn.
class GuilduinUpgraded : public BriarmoorLeader {
public:
    Routine Invoke(AbilityCall, Advancement& me, IPhysicalCard& context) const override;
    bool IsUsable(Player& player, GameState& gameState, IPhysicalCardRef context) const override;
    float CalculateFlagsHeuristic(Player& player, GameState& gameState, AdvancementRef context,
                                  const Card& cc, Currency res, float VP, float GROWTH,
                                  float MANA, float SPIRIT) const override;
};

// Up to three level 2 or 3 Advancements leave the market, which refills.
class HemperoUpgraded : public BriarmoorLeader {
public:
    static constexpr int32_t kDiscardCount = 3;
    Routine Invoke(AbilityCall, Advancement& me, IPhysicalCard& context) const override;
    bool IsUsable(Player& player, GameState& gameState, IPhysicalCardRef context) const override;
    bool IsWorthConsidering(Player& player, GameState& gameState, Currency res,
                            IPhysicalCardRef context, bool mayPurchaseAdvancements) const override;
    float CalculateFlagsHeuristic(Player& player, GameState& gameState, AdvancementRef context,
                                  const Card& cc, Currency res, float VP, float GROWTH,
                                  float MANA, float SPIRIT) const override;
    static std::vector<AdvancementRef> Candidates(GameState& gameState);
};

// A Fertile Soil for 2 Mana less.
class NepetoStarter : public BriarmoorLeader {
public:
    static constexpr int32_t NepetoDiscount = 2;
    Routine Invoke(AbilityCall, Advancement& me, IPhysicalCard& context) const override;
    bool IsUsable(Player& player, GameState& gameState, IPhysicalCardRef context) const override;
    float CalculateFlagsHeuristic(Player& player, GameState& gameState, AdvancementRef context,
                                  const Card& cc, Currency res, float VP, float GROWTH,
                                  float MANA, float SPIRIT) const override;
    // One Fertile Soil per slot kind (upper, middle, lower) that some field card has free.
    static std::vector<AdvancementRef> FertileSoilOffer(Player& player, GameState& gameState);

protected:
    virtual std::vector<AdvancementRef> Offer(Player& player, GameState& gameState) const {
        return FertileSoilOffer(player, gameState);
    }
};

// As the start side; after exactly two purchases also a fitting market Advancement.
class NepetoUpgraded : public NepetoStarter {
public:
    bool IsUsable(Player& player, GameState& gameState, IPhysicalCardRef context) const override;
    float CalculateFlagsHeuristic(Player& player, GameState& gameState, AdvancementRef context,
                                  const Card& cc, Currency res, float VP, float GROWTH,
                                  float MANA, float SPIRIT) const override;
    static bool TwoPurchasesMade(const Player& player);
    static std::vector<AdvancementRef> FittingMarket(Player& player, GameState& gameState);

protected:
    std::vector<AdvancementRef> Offer(Player& player, GameState& gameState) const override;
};

}  // namespace Briarmoor::Leaders

void RegisterBriarmoorLeaderForms(AbilityRegistry& registry);

}  // namespace kt
