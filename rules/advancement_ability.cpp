/*
 * Supplies the neutral answers an ability gives when its class does not override a hook, so a
 * concrete ability writes only the moments it cares about. The ongoing bases funnel their separate
 * yield hooks into one GetYieldModifier, which is the method their subclasses replace.
 * LeaderBehaviour adds a scoring formula that turns a total yield and a summed heuristic into a
 * single number.
 */
#include "rules/advancement_ability.h"

namespace kt {

bool AdvancementAbilityBehaviour::IsWhenPlayedAbility() const {
    // The marker must be the very first text: a leading space or other markup before it makes this
    // false.
    return !Description.empty() && std::string_view(Description).starts_with(kWhenPlayedMarker);
}

std::string AdvancementAbilityBehaviour::LocalisedDescription(const TextLookup& localisation) const {
    // Without a lookup the key itself is returned. DescriptionKey is virtual, so vertical
    // abilities get their own prefix here too.
    return localisation ? localisation(DescriptionKey()) : DescriptionKey();
}

Routine AdvancementAbilityBehaviour::WhenBroughtOnDeck(AbilityCall, IPhysicalCard&, Card&) const {
    // co_return is what makes this empty body a coroutine that yields a valid Routine. Reference
    // parameters are not copied into a coroutine frame, so an override that suspends needs its
    // card and context to stay alive until it finishes.
    co_return;
}

Currency AdvancementAbilityBehaviour::WhenOnDeck(Currency, Player&, GameState&,
                                                 const IPhysicalCard&, int32_t,
                                                 const Advancement&) const {
    // Zero means no change, because the caller adds the result: returning a cardYield of 3 would
    // count it as 6. HooksOf clears this hook's bit for classes that keep the default, so a
    // non-zero value put here would be missed wherever HasHook is consulted.
    return Currency::Zero;
}

Routine AdvancementAbilityBehaviour::WhenPlayed(AbilityCall, IPhysicalCard&) const {
    co_return;
}

Currency AdvancementAbilityBehaviour::WhenInField(Currency, const CardRefList&, Player&,
                                                  GameState&, const IPhysicalCard&, int32_t,
                                                  const Advancement&, Exclusions) const {
    return Currency::Zero;
}

Routine AdvancementAbilityBehaviour::WhenHarvested(AbilityCall, Card&, int32_t) const {
    co_return;
}

Routine AdvancementAbilityBehaviour::OnCommitToSpoiling(AbilityCall, IPhysicalCard&, Card&) const {
    co_return;
}

Currency AdvancementAbilityBehaviour::OnHarvest(Currency, const CardRefList&, Player&, GameState&,
                                                const IPhysicalCard&, int32_t, const Advancement&,
                                                Exclusions) const {
    return Currency::Zero;
}

Currency AdvancementAbilityBehaviour::PostDeterminingModifier(Currency) const {
    // Again an amount to add, not the new total, even though the whole field yield is passed in.
    return Currency::Zero;
}

Routine AdvancementAbilityBehaviour::WhenDiscarding(AbilityCall, Card&, Advancement&) const {
    co_return;
}

bool AdvancementAbilityBehaviour::ShouldDiscard(Player&, const Card&) const { return true; }

Currency AdvancementAbilityBehaviour::AtEndOfGame(Currency, Player&, GameState&,
                                                  const IPhysicalCard&, const Advancement&) const {
    return Currency::Zero;
}

Routine AdvancementAbilityBehaviour::Invoke(AbilityCall, Advancement&, IPhysicalCard&) const {
    co_return;
}

bool AdvancementAbilityBehaviour::IsUsable(Player&, GameState&, IPhysicalCardRef) const {
    return CanEverBeManuallyInvoked;
}

// Unlike the yield hooks this returns the full cost, not a difference: 4 stays 4, and returning
// zero would make the sleeving free.
int32_t AdvancementAbilityBehaviour::GetAlteredCost(int32_t cost) const { return cost; }

Currency AdvancementAbilityBehaviour::GetOnSpoilBonusModifier(Currency) const {
    // No eHook bit covers this hook, so HasHook cannot tell whether a class overrides it.
    return Currency::Zero;
}

Routine AdvancementAbilityBehaviour::WhenBought(AbilityCall, Advancement&, IPhysicalCardRef) const {
    co_return;
}

void AdvancementAbilityBehaviour::WhenLatentCardAdded(Player&, CardRef) const {}

bool AdvancementAbilityBehaviour::IsWorthConsidering(Player& player, GameState& gameState,
                                                     Currency, IPhysicalCardRef context,
                                                     bool) const {
    // The call is virtual, so a class that narrows IsUsable narrows this as well. The resources
    // and the purchase flag play no part unless a class overrides this method.
    return IsUsable(player, gameState, context);
}

float AdvancementAbilityBehaviour::CalculateFlagsHeuristic(Player&, GameState&, AdvancementRef,
                                                           const Card&, Currency, float, float,
                                                           float, float) const {
    return 0.0f;
}

// --- ongoing bases ---------------------------------------------------------------------------

Currency OngoingInlineAbilityBehaviour::WhenOnDeck(Currency cardYield, Player& player,
                                                   GameState& gameState,
                                                   const IPhysicalCard& context, int32_t ablIdx,
                                                   const Advancement& source) const {
    // A subclass that overrides only GetYieldModifier still has the deck, field and harvest bits
    // set, since HooksOf sees these three overrides in its base. Its mask is 1 + 2 + 4 = 7, with
    // the end-of-game bit clear.
    return GetYieldModifier(cardYield, player, gameState, context, ablIdx, source);
}

Currency OngoingInlineAbilityBehaviour::WhenInField(Currency cardYield, const CardRefList&,
                                                    Player& player, GameState& gameState,
                                                    const IPhysicalCard& context, int32_t ablIdx,
                                                    const Advancement& source, Exclusions) const {
    // The field list and the exclusions are dropped here, so an ability that depends on other
    // cards in the field must override WhenInField itself.
    return GetYieldModifier(cardYield, player, gameState, context, ablIdx, source);
}

Currency OngoingInlineAbilityBehaviour::OnHarvest(Currency cardYield, const CardRefList&,
                                                  Player& player, GameState& gameState,
                                                  const IPhysicalCard& context, int32_t ablIdx,
                                                  const Advancement& source, Exclusions) const {
    return GetYieldModifier(cardYield, player, gameState, context, ablIdx, source);
}

Currency OngoingInlineAbilityBehaviour::GetYieldModifier(Currency, Player&, GameState&,
                                                         const IPhysicalCard&, int32_t,
                                                         const Advancement&) const {
    return Currency::Zero;
}

Currency OngoingVerticalAbilityBehaviour::WhenOnDeck(Currency cardYield, Player& player,
                                                     GameState& gameState, const IPhysicalCard&,
                                                     int32_t, const Advancement&) const {
    // The vertical modifier gets no card, index or source, so an ability that needs them has to
    // override the individual hooks.
    return GetYieldModifier(cardYield, player, gameState);
}

Currency OngoingVerticalAbilityBehaviour::WhenInField(Currency cardYield, const CardRefList&,
                                                      Player& player, GameState& gameState,
                                                      const IPhysicalCard&, int32_t,
                                                      const Advancement&, Exclusions) const {
    return GetYieldModifier(cardYield, player, gameState);
}

Currency OngoingVerticalAbilityBehaviour::OnHarvest(Currency cardYield, const CardRefList&,
                                                    Player& player, GameState& gameState,
                                                    const IPhysicalCard&, int32_t,
                                                    const Advancement&, Exclusions) const {
    return GetYieldModifier(cardYield, player, gameState);
}

Currency OngoingVerticalAbilityBehaviour::AtEndOfGame(Currency cardYield, Player& player,
                                                      GameState& gameState, const IPhysicalCard&,
                                                      const Advancement&) const {
    // The same modifier is asked once more at the end of the game, which the inline base does not
    // do. This adds bit 16, making the mask 23.
    return GetYieldModifier(cardYield, player, gameState);
}

Currency OngoingVerticalAbilityBehaviour::GetYieldModifier(Currency, Player&, GameState&) const {
    return Currency::Zero;
}

float LeaderBehaviour::CardHeuristicFromTotals(const Currency& R, float H, float VP, float GROWTH,
                                               float MANA, float SPIRIT) {
    // Wild and non-wild spirit are pooled, and the sum is used twice below.
    const float S = static_cast<float>(R.NonWildSpirit() + R.WildSpirit);
    // The growth term starts from a full GROWTH and moves with net decay: 0 gives the whole
    // weight, 20 gives nothing, and more turns it negative. With TurnVP 2, Decay 1, Growth 3 and
    // all weights 1, this is 0.1 + 1.1 = 1.2.
    float a = static_cast<float>(R.TurnVP) / 20.0f * VP +
              (1.0f - static_cast<float>(R.Decay - R.Growth) / 20.0f) * GROWTH;
    // Each spirit also counts as 0.6 mana. Continuing with Mana 4 and S 5, (4 + 3) / 20 adds 0.35,
    // giving 1.55.
    a = a + (static_cast<float>(R.Mana) + 0.6f * S) / 20.0f * MANA;
    a = S / 20.0f * SPIRIT + a;
    // The spirit term brought the example to 1.8, and an H of 2 adds 0.1 for a result of 1.9. H is
    // scaled by 20 like the rest but takes none of the four weights.
    return a + H / 20.0f;
}

}  // namespace kt
