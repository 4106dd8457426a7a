#pragma once
// The computer's choosers as plain functions of small tables: the decision routines gather, for
// each offered card (or ability, or currency), the values a choice ranks by, and these functions
// rank them and name the answer. They read no game state, draw no random numbers and change
// nothing, so every rule of a choice can be checked on a hand-made table.
//
// Every ranking is a stable sort: entries with equal keys keep the order in which they were
// offered. An empty table gets the declined answer (the null card's id, an empty list or a zero
// modifier), never an index into nothing.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "rules/ability_benefits.h"
#include "rules/currency.h"
#include "rules/pcard.h"

namespace kt {

// One offered card: its id, the yield the choice ranks it by, the union of the benefit flags of
// its Advancements and its retained-sorting order (negative: none).
struct CardChoiceEntry {
    int32_t CardID = kNullCardId;
    Currency Yield;
    eAbilityBenefits Benefits = eAbilityBenefits::None;
    int32_t RetainOrder = -1;
};

// One card with the modifier a card-dependent grant would give it.
struct CardModifierEntry {
    int32_t CardID = kNullCardId;
    Currency Modifier;
};

// One ability that may be granted to another card: the Advancement supplying it and its benefit
// flags.
struct GrantableAbilityEntry {
    int32_t AdvancementID = kNullCardId;
    eAbilityBenefits Benefits = eAbilityBenefits::None;
};

struct CardChoosers {
    using Entries = std::span<const CardChoiceEntry>;

    // Decay minus growth, growth minus decay, and the four spirits together.
    static constexpr int32_t NetDecay(const Currency& y) { return y.Decay - y.Growth; }
    static constexpr int32_t NetGrowth(const Currency& y) { return y.Growth - y.Decay; }
    static constexpr int32_t Spirits(const Currency& y) { return y.NonWildSpirit() + y.WildSpirit; }

    // Discard the one card in question: its net decay is 1 or more and it yields no TurnVP.
    static bool DiscardsOne(const Currency& yield);
    // The card to discard of several (net decay above 0; most net decay, then least TurnVP,
    // then least Mana), or the null card's id. Nothing is discarded when the chooser has no
    // card in its deck or discard pile.
    static int32_t DiscardOneOfSeveral(Entries cards, bool deckOrDiscardHoldsCards);
    // The card to keep in play (also the Deepriver Crystal's target): net growth 3 or more or
    // TurnVP 4 or more; most TurnVP, then most Growth, then most Mana and spirits. The null
    // card's id when none qualifies.
    static int32_t KeepInPlay(Entries cards);
    // The cards to put back into the deck, ranked by their deck yield: net decay 0 or less, in
    // the offered order (possibly none).
    static std::vector<int32_t> CardsToDeck(Entries cards);
    // Up to `maximum` cards to copy temporarily into the field; never empty (the null card's id
    // alone when nothing is taken).
    static std::vector<int32_t> TemporaryCopies(Entries cards, int32_t maximum);
    // The field's order at the end of a turn, by retained-sorting order (none counts as 99),
    // then TurnVP, then net growth, all ascending.
    static std::vector<int32_t> FieldOrder(Entries cards);
    // The card to receive a fixed modifier: cards whose Advancements carry the Guardian benefit
    // first, then the least Guardian yield. The null card's id for an empty offer.
    static int32_t ModifierTarget(Entries cards);
    // The card to receive a card-dependent modifier (least Decay, then most Mana) with its
    // modifier; the null card with a zero modifier for an empty offer.
    static CardModifierEntry VariableModifierTarget(std::span<const CardModifierEntry> cards);
    // The ability to grant: Guardian first, then TurnVP, then all four spirits, then Mana (each
    // key puts the holders first). The null card's id when none is offered.
    static int32_t AbilityToGrant(std::span<const GrantableAbilityEntry> abilities);
};

struct CurrencyChoosers {
    // The spirit swap: -1 of the first of Animal, Forest and Sky spirit still available, +1
    // wild spirit; none when no such spirit is left.
    static std::optional<Currency> SpiritSwap(const Currency& available);
    // The exchange of everything available: the output when it grants victory points that
    // outweigh the penalty, else zero (declined). NotImplementedError for an exchange whose
    // output kinds hold no victory points, or whose penalty is neither FinalVP nor Mana.
    static Currency Exchange(const Currency& output, eAbilityBenefits outputCurrencies,
                             const Currency& penalty, const std::string& sourceText);
    // The computer's answer: Exchange, or, for an exchange it cannot weigh, zero (declined) with
    // a warning naming the card, so that a game never stops at a card's choice.
    static Currency ExchangeOrDecline(const Currency& output, eAbilityBenefits outputCurrencies,
                                      const Currency& penalty, const std::string& sourceText);
};

// Flag names joined with ", " in ascending value ("TurnVP, FinalVP"); "None" for no flag, the
// number when a bit has no name.
std::string ToString(eAbilityBenefits flags);

}  // namespace kt
