#pragma once
// The Advancement ability framework. Every Advancement design (and every leader side) carries two
// ability objects, an inline one and a vertical one; each hook below is one moment at which the
// rules ask an ability to act, to contribute resources or to give an opinion. Defaults do
// nothing: routines end at once, resource hooks return zero, the cost passes unchanged, the card
// is discarded normally, the heuristic is 0.
//
// Ability objects are shared by every copy of a design in every game state (look-ahead copies
// included) and hold only their authored configuration: a hook must never keep game data here.
// Resource hooks return an amount the caller adds, never a replacement.

#include <cstdint>
#include <string>

#include "engine/routine.h"
#include "rules/currency.h"
#include "rules/rules_fwd.h"

namespace kt {

class IPhysicalCard;

class AdvancementAbilityBehaviour {
public:
    enum class eAbilityType : int32_t { Inline = 0, Vertical = 1 };

    // The design's object name: the suffix of the ability's text keys.
    std::string Name;
    // The registered class this object was made from (set by the ability registry).
    std::string ClassName;
    // Authored: the player can invoke this ability.
    bool CanEverBeManuallyInvoked = false;
    // Authored: the purchase handlers run WhenBought; such a purchase cannot be undone.
    bool HasWhenBoughtFunction = false;
    // Authored rules text in rich-text markup.
    std::string Description;

    virtual ~AdvancementAbilityBehaviour() = default;

    // True for vertical abilities (any subclass of VerticalAdvancementAbilityBehaviour).
    bool IsVertical() const { return _vertical; }

    // True when the authored description starts with the when-played marker.
    bool IsWhenPlayedAbility() const;
    static constexpr std::string_view kWhenPlayedMarker = "<smallcaps>When Played:</smallcaps>";

    // The key of the localised rules text: "card_desc_" + Name ("card_desc_vertical_" for
    // vertical abilities).
    virtual std::string DescriptionKey() const { return "card_desc_" + Name; }

    // 1
    virtual std::string LocalisedDescription(const TextLookup& localisation) const;
    // 2: the card becomes the player's card on deck. context: the deck card for a vertical
    // ability, the source Advancement otherwise; card: the deck card.
    virtual Routine WhenBroughtOnDeck(Player& player, IUIDelegate& uiDelegate, GameState& gameState,
                                      IPhysicalCard& context, Card& card,
                                      IAbilityHost& host) const;
    // 3: yield while the card is on deck. context: the deck card.
    virtual Currency WhenOnDeck(Currency cardYield, Player& player, GameState& gameState,
                                const IPhysicalCard& context, int32_t ablIdx,
                                const Advancement& source) const;
    // 4: the card is played into the field.
    virtual Routine WhenPlayed(Player& player, IUIDelegate& uiDelegate, GameState& gameState,
                               IPhysicalCard& context, IAbilityHost& host) const;
    // 5: yield in the field (planting and discard phases, spoilage).
    virtual Currency WhenInField(Currency cardYield, const CardRefList& field, Player& player,
                                 GameState& gameState, const IPhysicalCard& context,
                                 int32_t ablIdx, const Advancement& source,
                                 Exclusions exclusions) const;
    // 6: the harvest phase begins; oldCount is -1 or the field size before the hooks ran.
    virtual Routine WhenHarvested(Player& player, IUIDelegate& uiDelegate, GameState& gameState,
                                  Card& card, IAbilityHost& host,
                                  int32_t oldCount) const;
    // 7: the card on deck of a player who spoiled. context: the source Advancement.
    virtual Routine OnCommitToSpoiling(Player& player, IPhysicalCard& context, Card& card,
                                       IUIDelegate& uiDelegate, IAbilityHost& host,
                                       GameState& gameState) const;
    // 8: yield in the harvest phase.
    virtual Currency OnHarvest(Currency cardYield, const CardRefList& field, Player& player,
                               GameState& gameState, const IPhysicalCard& context, int32_t ablIdx,
                               const Advancement& source, Exclusions exclusions) const;
    // 9: a change to the player's totalled yield.
    virtual Currency PostDeterminingModifier(Currency fieldYield) const;
    // 10: the discard phase (once per ability object per card). context: the source Advancement.
    virtual Routine WhenDiscarding(Player& player, Card& card, Advancement& context,
                                   IUIDelegate& uiDelegate, IAbilityHost& host,
                                   GameState& gameState) const;
    // 11: false keeps the card in the field.
    virtual bool ShouldDiscard(Player& player, const Card& context) const;
    // 12: end-of-game yield (FinalVP and NegativeVP are used).
    virtual Currency AtEndOfGame(Currency cardYield, Player& player, GameState& gameState,
                                 const IPhysicalCard& context, const Advancement& source) const;
    // 13: the player invokes the ability. me: the Advancement; context: the deck card.
    virtual Routine Invoke(Player& player, IUIDelegate& uiDelegate, GameState& gameState,
                           IAbilityHost& host, Advancement& me,
                           IPhysicalCard& context) const;
    // 14: whether the player may invoke it now. Default: CanEverBeManuallyInvoked.
    virtual bool IsUsable(Player& player, GameState& gameState, IPhysicalCardRef context) const;
    // 15: the mana cost of sleeving an Advancement onto the card.
    virtual int32_t GetAlteredCost(int32_t cost) const;
    // 16: a bonus change while the owner has spoiled.
    virtual Currency GetOnSpoilBonusModifier(Currency spoilBonus) const;
    // 17: after the Advancement was bought and sleeved. context: the player's ref of the card.
    virtual Routine WhenBought(GameState& gameState, int32_t playerIdx, IUIDelegate& uiDelegate,
                               IAbilityHost& host, Advancement& me,
                               IPhysicalCardRef context) const;
    // 18: another card entered the field in the harvest phase. context: this card's reference.
    virtual void WhenLatentCardAdded(Player& player, CardRef context) const;
    // 19: the computer opponent lists invoking it as a candidate. Default: IsUsable.
    virtual bool IsWorthConsidering(Player& player, GameState& gameState, Currency res,
                                    IPhysicalCardRef context, bool mayPurchaseAdvancements) const;
    // 20: the computer opponent's estimate of the ability's worth beyond its printed resources.
    virtual float CalculateFlagsHeuristic(Player& player, GameState& gameState,
                                          AdvancementRef context, const Card& cc, Currency res,
                                          float VP, float GROWTH, float MANA, float SPIRIT) const;

protected:
    explicit AdvancementAbilityBehaviour(bool vertical = false) : _vertical(vertical) {}

private:
    bool _vertical;
};

// The type of every inline ability.
class InlineAdvancementAbilityBehaviour : public AdvancementAbilityBehaviour {};

// A vertical ability spans the whole deck card; a card takes it into its ability list only
// when HasFunctions is set.
class VerticalAdvancementAbilityBehaviour : public AdvancementAbilityBehaviour {
public:
    VerticalAdvancementAbilityBehaviour() : AdvancementAbilityBehaviour(true) {}
    bool HasFunctions = false;
    std::string DescriptionKey() const override { return "card_desc_vertical_" + Name; }
};

// The vertical ability of an eclipsable design: a later Advancement may be sleeved over it in
// the same slot; while it is the card's active vertical ability the card adds Resources.
class EclipsableVerticalAdvancementAbilityBehaviour : public VerticalAdvancementAbilityBehaviour {
public:
    Currency Resources;
};

// An inline ability that changes the card's yield on deck, in the field and at harvest (not at
// the end of the game) by GetYieldModifier.
class OngoingInlineAbilityBehaviour : public InlineAdvancementAbilityBehaviour {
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
                                      const IPhysicalCard& context, int32_t ablIdx,
                                      const Advancement& source) const;
};

// A vertical ability that changes the card's yield on deck, in the field, at harvest and at the
// end of the game by GetYieldModifier.
class OngoingVerticalAbilityBehaviour : public VerticalAdvancementAbilityBehaviour {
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
    virtual Currency GetYieldModifier(Currency cardYield, Player& player,
                                      GameState& gameState) const;
};

// The base of every leader ability. Leaders' rules are written with the hooks above; this base
// adds the computer opponent's scoring of a player's whole card yield.
class LeaderBehaviour : public InlineAdvancementAbilityBehaviour {
public:
    // The total yield of the player's cards as if each were harvested now (deck, field, discard
    // pile, then the card on deck). Defined with the player's piles.
    static Currency CalculateTotalCardResources(Player& player, GameState& gs);
    // The card heuristic from the total yield R and the summed ability heuristic H.
    static float CardHeuristicFromTotals(const Currency& R, float H, float VP, float GROWTH,
                                         float MANA, float SPIRIT);
    // The card heuristic of the player's whole position: its total yield and the summed ability
    // heuristics of its cards and amulet.
    static float CardHeuristic(Player& player, GameState& gameState, float VP, float GROWTH,
                               float MANA, float SPIRIT, bool incLeaders);
};

}  // namespace kt
