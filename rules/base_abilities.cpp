/*
 * Turns a card's yield, the field size or the card's free slots into the base set's fixed bonuses,
 * costs and scores. Each yield method returns only a change, built from Currency::Zero with one
 * counter set, not the card's new total. The heuristic methods scale a simple estimate by the
 * weights passed in. Nothing is stored between calls, so results depend on the arguments and, for
 * the two Decay abilities, on where the ability stands in its card's list. The registration
 * function at the end binds every class to its name and must list a new ability before it can be
 * found by that name.
 */
#include "rules/base_abilities.h"

#include <algorithm>
#include <stdexcept>
#include <type_traits>
#include <typeinfo>

#include "rules/ability_registry.h"
#include "rules/base_advancement_abilities.h"
#include "rules/base_tarn_abilities.h"
#include "rules/card.h"
#include "rules/rules_extensions.h"

namespace kt {

namespace {

float FreeSlots(const Card& cc) { return static_cast<float>(MiscExtensions::Count(cc.FreeSlots)); }

// The deck card an ongoing ability's context must be.
const Card& AsDeckCard(const IPhysicalCard& context, const char* ability) {
    // Card is final: comparing the exact type answers as a cast would, without the walk.
    static_assert(std::is_final_v<Card>);
    // The static_cast runs only after the exact type has matched. If Card stopped being final, an
    // object of a derived class would fail this comparison, which is why the assertion above must
    // stay.
    const auto* card =
        typeid(context) == typeid(Card) ? static_cast<const Card*>(&context) : nullptr;
    // `ability` serves only to name the caller in the message; it has no part in the check.
    if (!card)
        throw std::invalid_argument(std::string(ability) + ": the context is a " +
                                    std::string(ToString(context.Type())) + ", not a deck card");
    return *card;
}

// True when this ability object already stands earlier in the card's ability list.
bool RepeatedOnCard(const AdvancementAbilityBehaviour* self, const IPhysicalCard& context,
                    int32_t ablIdx, const char* ability) {
    // The context is checked before the index, so a context other than a deck card throws even for
    // the first ability on the list.
    const auto& list = AsDeckCard(context, ability).AllAbilities();
    // The search stops at ablIdx, so the first copy never finds itself. With the same object at
    // positions 0 and 2, index 0 gives false and index 2 gives true, and only the first copy acts.
    // Objects are compared by address, which relies on all copies of an ability sharing one
    // object.
    for (std::size_t i = 0; i < list.size() && static_cast<int32_t>(i) < ablIdx; ++i)
        if (list[i] == self) return true;
    return false;
}

// The integer division drops an odd card: 5 field cards give 2 TurnVP, and a single card gives 0.
Currency HalfTheField(const CardRefList& field) {
    return Currency::Zero.With(&Currency::TurnVP, static_cast<int32_t>(field.size() / 2));
}

// One card is taken off the count for the ability's own card, so 1 field card gives 0 Mana and 4
// give 3.
Currency OtherFieldCards(const CardRefList& field) {
    return Currency::Zero.With(&Currency::Mana, static_cast<int32_t>(field.size()) - 1);
}

}  // namespace

Currency Aurora::WhenInField(Currency, const CardRefList& field, Player&, GameState&,
                             const IPhysicalCard&, int32_t, const Advancement&, Exclusions) const {
    return HalfTheField(field);
}

// Uses the same helper as WhenInField, so an unchanged field earns the same amount in both phases.
Currency Aurora::OnHarvest(Currency, const CardRefList& field, Player&, GameState&,
                           const IPhysicalCard&, int32_t, const Advancement&, Exclusions) const {
    return HalfTheField(field);
}

// A cost of 3 becomes 1, while a cost of 1 stops at 0 instead of turning into a gain.
int32_t EarthchantChorus::GetAlteredCost(int32_t cost) const { return std::max(0, cost - 2); }

// Counts the 2 mana discount once per free slot: 3 free slots at a MANA weight of 1.5 score 9.
float EarthchantChorus::CalculateFlagsHeuristic(Player&, GameState&, AdvancementRef,
                                                const Card& cc, Currency, float, float, float MANA,
                                                float) const {
    return (2.0f * FreeSlots(cc)) * MANA;
}

// The result is -1 whatever the field yields; no lower limit on the player's mana is applied here.
Currency Grassland::PostDeterminingModifier(Currency) const {
    return Currency::Zero.With(&Currency::Mana, -1);
}

float Grassland::CalculateFlagsHeuristic(Player&, GameState&, AdvancementRef, const Card&, Currency,
                                         float, float GROWTH, float, float) const {
    return GROWTH * 0.5f;
}

Currency Dawnsinger::GetYieldModifier(Currency cardYield, Player&, GameState&,
                                      const IPhysicalCard&, int32_t, const Advancement&) const {
    return Currency::Zero.With(&Currency::Mana, cardYield.Guardian);
}

// Scores the room left for Guardian symbols, not those already present, so a card with no free
// slot scores 0.
float Dawnsinger::CalculateFlagsHeuristic(Player&, GameState&, AdvancementRef, const Card& cc,
                                          Currency, float, float, float MANA, float) const {
    return FreeSlots(cc) * MANA;
}

Currency FeralChieftain::GetYieldModifier(Currency cardYield, Player&, GameState&,
                                          const IPhysicalCard&, int32_t,
                                          const Advancement&) const {
    return Currency::Zero.With(&Currency::TurnVP, cardYield.Guardian);
}

float FeralChieftain::CalculateFlagsHeuristic(Player&, GameState&, AdvancementRef, const Card& cc,
                                              Currency, float VP, float, float, float) const {
    return FreeSlots(cc) * VP;
}

Currency Grovetender::GetYieldModifier(Currency cardYield, Player&, GameState&,
                                       const IPhysicalCard&, int32_t, const Advancement&) const {
    return Currency::Zero.With(&Currency::Growth, cardYield.Guardian);
}

// Each free slot counts for half: 2 free slots at a GROWTH weight of 3 score 3.
float Grovetender::CalculateFlagsHeuristic(Player&, GameState&, AdvancementRef, const Card& cc,
                                           Currency, float, float GROWTH, float, float) const {
    return (FreeSlots(cc) * 0.5f) * GROWTH;
}

Currency WoodlandWarden::GetYieldModifier(Currency cardYield, Player&, GameState&,
                                          const IPhysicalCard&, int32_t,
                                          const Advancement&) const {
    return Currency::Zero.With(&Currency::TurnVP, 2 * cardYield.Guardian);
}

// The factor 2 matches the doubled yield above: 2 free slots at a VP weight of 1.5 score 6.
float WoodlandWarden::CalculateFlagsHeuristic(Player&, GameState&, AdvancementRef, const Card& cc,
                                              Currency, float VP, float, float, float) const {
    return (FreeSlots(cc) * VP) * 2.0f;
}

// Decay 3 gives a change of -3. Without the repeat check, two copies that both saw Decay 3 would
// return -6 together and push the total below zero.
Currency LifebringerSeed::GetYieldModifier(Currency cardYield, Player&, GameState&,
                                           const IPhysicalCard& context, int32_t ablIdx,
                                           const Advancement&) const {
    if (RepeatedOnCard(this, context, ablIdx, "LifebringerSeed")) return Currency::Zero;
    return Currency::Zero.With(&Currency::Decay, -cardYield.Decay);
}

Currency Seedling::GetYieldModifier(Currency cardYield, Player&, GameState&,
                                    const IPhysicalCard& context, int32_t ablIdx,
                                    const Advancement&) const {
    if (RepeatedOnCard(this, context, ablIdx, "Seedling")) return Currency::Zero;
    // Decay 3 gives 1 - 3 = -2, leaving 1. Decay 1 or 0 gives a change of 0, so the ability never
    // adds Decay.
    return Currency::Zero.With(&Currency::Decay, std::min(cardYield.Decay, 1) - cardYield.Decay);
}

Currency MagicSeed::WhenInField(Currency, const CardRefList& field, Player&, GameState&,
                                const IPhysicalCard&, int32_t, const Advancement&,
                                Exclusions) const {
    return OtherFieldCards(field);
}

Currency MagicSeed::OnHarvest(Currency, const CardRefList& field, Player&, GameState&,
                              const IPhysicalCard&, int32_t, const Advancement&, Exclusions) const {
    return OtherFieldCards(field);
}

// Decay adds to the sum like any other symbol: 1 Decay, 2 Growth and 1 Guardian give 4 FinalVP.
Currency GaiasChosen::GetYieldModifier(Currency y, Player&, GameState&) const {
    return Currency::Zero.With(&Currency::FinalVP, y.Decay + y.Growth + y.Mana + y.AnimalSpirit +
                                                       y.ForestSpirit + y.SkySpirit +
                                                       y.WildSpirit + y.Guardian);
}

void RegisterBaseSetAbilities(AbilityRegistry& r) {
    r.Register<Aurora>("Aurora");
    r.Register<EarthchantChorus>("EarthchantChorus");
    r.Register<Grassland>("Grassland");
    r.Register<Dawnsinger>("Dawnsinger");
    r.Register<FeralChieftain>("FeralChieftain");
    r.Register<Grovetender>("Grovetender");
    r.Register<WoodlandWarden>("WoodlandWarden");
    r.Register<LifebringerSeed>("LifebringerSeed");
    r.Register<Seedling>("Seedling");
    r.Register<MagicSeed>("MagicSeed");
    r.Register<GaiasChosen>("GaiasChosen");
    // The Tarn classes below have empty bodies and differ only in the Currency member given to
    // their template, so a wrong pairing of class and name here would silently change which
    // resource a card yields.
    r.Register<TarnCards::AncientLiferoots>("AncientLiferoots");
    r.Register<TarnCards::AzureLake>("AzureLake");
    r.Register<TarnCards::CascadingFalls>("CascadingFalls");
    r.Register<TarnCards::PoolOfLight>("PoolOfLight");
    r.Register<TarnCards::RadiantPinnacle>("RadiantPinnacle");
    r.Register<TarnCards::TalonthornDen>("TalonthornDen");
    // These two calls add the abilities that are not plain yields, so one call to this function
    // covers the whole base set.
    RegisterBaseSetAdvancementAbilities(r);
    RegisterBaseSetTarnAbilities(r);
}

}  // namespace kt
