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
#include <type_traits>

#include "engine/routine.h"
#include "rules/ability_call.h"
#include "rules/currency.h"
#include "rules/rules_fwd.h"

namespace kt {

class IPhysicalCard;
class AbilityRegistry;

class AdvancementAbilityBehaviour {
public:
    enum class eAbilityType : int32_t { Inline = 0, Vertical = 1 };

    // The resource and cost hooks below. A class that leaves one at its default adds nothing
    // through it (or passes the cost unchanged), so the evaluations, which ask every card's
    // abilities many times an action, skip it.
    enum eHook : uint32_t {
        kWhenOnDeckHook = 1u << 0,
        kWhenInFieldHook = 1u << 1,
        kOnHarvestHook = 1u << 2,
        kPostDeterminingHook = 1u << 3,
        kAtEndOfGameHook = 1u << 4,
        kAlteredCostHook = 1u << 5,
        kWhenBroughtOnDeckHook = 1u << 6,
        kAllHooks = (1u << 7) - 1,
    };
    // The hooks class T (or a base between it and this class) replaces, read from the types
    // of its member pointers: a hook T inherits unchanged is a member of this class.
    template <class T>
    static constexpr uint32_t HooksOf();
    // Whether the evaluations must call the hook. The registry marks the objects it makes
    // with their class's hooks; any other object answers true for every hook.
    bool HasHook(eHook hook) const { return (_hooks & hook) != 0; }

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

    // The rules text, looked up by DescriptionKey.
    virtual std::string LocalisedDescription(const TextLookup& localisation) const;
    // The card becomes the player's card on deck. context: the deck card for a vertical
    // ability, the source Advancement otherwise; card: the deck card.
    virtual Routine WhenBroughtOnDeck(AbilityCall, IPhysicalCard& context, Card& card) const;
    // Yield while the card is on deck. context: the deck card.
    virtual Currency WhenOnDeck(Currency cardYield, Player& player, GameState& gameState,
                                const IPhysicalCard& context, int32_t ablIdx,
                                const Advancement& source) const;
    // The card is played into the field.
    virtual Routine WhenPlayed(AbilityCall, IPhysicalCard& context) const;
    // Yield in the field (planting and discard phases, spoilage).
    virtual Currency WhenInField(Currency cardYield, const CardRefList& field, Player& player,
                                 GameState& gameState, const IPhysicalCard& context,
                                 int32_t ablIdx, const Advancement& source,
                                 Exclusions exclusions) const;
    // The harvest phase begins; oldCount is -1 or the field size before the hooks ran.
    virtual Routine WhenHarvested(AbilityCall, Card& card, int32_t oldCount) const;
    // The card on deck of a player who spoiled. context: the source Advancement.
    virtual Routine OnCommitToSpoiling(AbilityCall, IPhysicalCard& context, Card& card) const;
    // Yield in the harvest phase.
    virtual Currency OnHarvest(Currency cardYield, const CardRefList& field, Player& player,
                               GameState& gameState, const IPhysicalCard& context, int32_t ablIdx,
                               const Advancement& source, Exclusions exclusions) const;
    // A change to the player's totalled yield.
    virtual Currency PostDeterminingModifier(Currency fieldYield) const;
    // The discard phase (once per ability object per card). context: the source Advancement.
    virtual Routine WhenDiscarding(AbilityCall, Card& card, Advancement& context) const;
    // False keeps the card in the field.
    virtual bool ShouldDiscard(Player& player, const Card& context) const;
    // End-of-game yield (FinalVP and NegativeVP are used).
    virtual Currency AtEndOfGame(Currency cardYield, Player& player, GameState& gameState,
                                 const IPhysicalCard& context, const Advancement& source) const;
    // The player invokes the ability. me: the Advancement; context: the deck card.
    virtual Routine Invoke(AbilityCall, Advancement& me, IPhysicalCard& context) const;
    // Whether the player may invoke it now. Default: CanEverBeManuallyInvoked.
    virtual bool IsUsable(Player& player, GameState& gameState, IPhysicalCardRef context) const;
    // The mana cost of sleeving an Advancement onto the card.
    virtual int32_t GetAlteredCost(int32_t cost) const;
    // A bonus change while the owner has spoiled.
    virtual Currency GetOnSpoilBonusModifier(Currency spoilBonus) const;
    // After the Advancement was bought and sleeved. context: the player's ref of the card.
    virtual Routine WhenBought(AbilityCall, Advancement& me, IPhysicalCardRef context) const;
    // Another card entered the field in the harvest phase. context: this card's reference.
    virtual void WhenLatentCardAdded(Player& player, CardRef context) const;
    // Whether the computer opponent lists invoking it as a candidate. Default: IsUsable.
    virtual bool IsWorthConsidering(Player& player, GameState& gameState, Currency res,
                                    IPhysicalCardRef context, bool mayPurchaseAdvancements) const;
    // The computer opponent's estimate of the ability's worth beyond its printed resources.
    virtual float CalculateFlagsHeuristic(Player& player, GameState& gameState,
                                          AdvancementRef context, const Card& cc, Currency res,
                                          float VP, float GROWTH, float MANA, float SPIRIT) const;

protected:
    explicit AdvancementAbilityBehaviour(bool vertical = false) : _vertical(vertical) {}

private:
    friend class AbilityRegistry;
    bool _vertical;
    uint32_t _hooks = kAllHooks;
};

template <class T>
constexpr uint32_t AdvancementAbilityBehaviour::HooksOf() {
    using B = AdvancementAbilityBehaviour;
    static_assert(std::is_base_of_v<B, T>);
    uint32_t hooks = 0;
    if (!std::is_same_v<decltype(&T::WhenOnDeck), decltype(&B::WhenOnDeck)>)
        hooks |= kWhenOnDeckHook;
    if (!std::is_same_v<decltype(&T::WhenInField), decltype(&B::WhenInField)>)
        hooks |= kWhenInFieldHook;
    if (!std::is_same_v<decltype(&T::OnHarvest), decltype(&B::OnHarvest)>)
        hooks |= kOnHarvestHook;
    if (!std::is_same_v<decltype(&T::PostDeterminingModifier),
                        decltype(&B::PostDeterminingModifier)>)
        hooks |= kPostDeterminingHook;
    if (!std::is_same_v<decltype(&T::AtEndOfGame), decltype(&B::AtEndOfGame)>)
        hooks |= kAtEndOfGameHook;
    if (!std::is_same_v<decltype(&T::GetAlteredCost), decltype(&B::GetAlteredCost)>)
        hooks |= kAlteredCostHook;
    if (!std::is_same_v<decltype(&T::WhenBroughtOnDeck), decltype(&B::WhenBroughtOnDeck)>)
        hooks |= kWhenBroughtOnDeckHook;
    return hooks;
}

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
