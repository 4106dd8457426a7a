// The choosers' ranking rules on hand-made tables: candidates, order, tie-breaks, and the
// declined answers for empty or unqualified offers.

#include "engine/log.h"
#include "opponent/choosers.h"

#include <gtest/gtest.h>

#include <vector>

#include "opponent/ai_errors.h"

namespace kt {
namespace {

// A currency from counter/value pairs.
Currency C(std::initializer_list<std::pair<int32_t Currency::*, int32_t>> counters) {
    // With returns the changed currency and leaves its object alone, so the result has to be
    // assigned back. Counters that are not named keep their default value.
    Currency c;
    for (const auto& [counter, value] : counters) c = c.With(counter, value);
    return c;
}

// A retainOrder of -1 marks a card without a kept position. Only the field order test sets it.
CardChoiceEntry E(int32_t id, Currency yield, eAbilityBenefits benefits = eAbilityBenefits::None,
                  int32_t retainOrder = -1) {
    return {id, yield, benefits, retainOrder};
}

using V = std::vector<int32_t>;

TEST(CardChoosers, DiscardOneNeedsNetDecayAndNoTurnVP) {
    struct Case {
        Currency yield;
        bool discards;
    } cases[] = {
        {C({{&Currency::Decay, 2}, {&Currency::Growth, 1}}), true},
        {C({{&Currency::Decay, 2}, {&Currency::Growth, 1}, {&Currency::TurnVP, 1}}), false},
        {C({{&Currency::Decay, 1}, {&Currency::Growth, 1}}), false},
        {C({{&Currency::Decay, 1}, {&Currency::TurnVP, -1}}), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CardChoosers::DiscardsOne(c.yield), c.discards) << c.yield.ToString();
}

TEST(CardChoosers, DiscardOfSeveralRanksByDecayThenTurnVPThenMana) {
    // Card 1 falls behind with 1 Decay against 2. Card 2 is held back by its TurnVP, and of the
    // remaining three, cards 4 and 5 have less Mana than card 3.
    const std::vector<CardChoiceEntry> cards = {
        E(1, C({{&Currency::Decay, 1}})),
        E(2, C({{&Currency::Decay, 2}, {&Currency::TurnVP, 1}})),
        E(3, C({{&Currency::Decay, 2}, {&Currency::Mana, 2}})),
        E(4, C({{&Currency::Decay, 2}, {&Currency::Mana, 1}})),
        E(5, C({{&Currency::Decay, 2}, {&Currency::Mana, 1}})),
    };
    EXPECT_EQ(CardChoosers::DiscardOneOfSeveral(cards, true), 4);  // 5 ties with 4, offered later
    // Empty deck and discard pile: keep everything, however bad the cards.
    EXPECT_EQ(CardChoosers::DiscardOneOfSeveral(cards, false), kNullCardId);
    // Net Decay is -1 for card 7 and 0 for card 8, so neither qualifies even though a discard is
    // allowed.
    const std::vector<CardChoiceEntry> good = {
        E(7, C({{&Currency::Growth, 1}})),
        E(8, C({{&Currency::Decay, 1}, {&Currency::Growth, 1}}))};
    EXPECT_EQ(CardChoosers::DiscardOneOfSeveral(good, true), kNullCardId);
    EXPECT_EQ(CardChoosers::DiscardOneOfSeveral({}, true), kNullCardId);
}

TEST(CardChoosers, KeepInPlayThresholdsAndOrder) {
    // Two separate thresholds are pinned from here on: 3 Growth is enough alone, 2 Growth with 3
    // TurnVP is not, and 4 TurnVP is enough even with 5 Decay.
    EXPECT_EQ(CardChoosers::KeepInPlay(std::vector{E(1, C({{&Currency::Growth, 3}}))}), 1);
    EXPECT_EQ(CardChoosers::KeepInPlay(
                  std::vector{E(1, C({{&Currency::Growth, 2}, {&Currency::TurnVP, 3}}))}),
              kNullCardId);
    EXPECT_EQ(CardChoosers::KeepInPlay(
                  std::vector{E(1, C({{&Currency::TurnVP, 4}, {&Currency::Decay, 5}}))}),
              1);
    EXPECT_EQ(CardChoosers::KeepInPlay({}), kNullCardId);
    const std::vector<CardChoiceEntry> cards = {
        E(1, C({{&Currency::Growth, 3}})),
        E(2, C({{&Currency::Growth, 4}})),
        E(3, C({{&Currency::Growth, 4}, {&Currency::WildSpirit, 1}})),
        E(4, C({{&Currency::Growth, 3}, {&Currency::TurnVP, 1}})),
    };
    // Card 4 wins with its 1 TurnVP although cards 2 and 3 have more Growth.
    EXPECT_EQ(CardChoosers::KeepInPlay(cards), 4);                      // TurnVP first
    // Without card 4 nobody has TurnVP. Cards 2 and 3 tie at 4 Growth, and the wild spirit of card
    // 3 decides.
    EXPECT_EQ(CardChoosers::KeepInPlay(std::span(cards).first(3)), 3);  // then Growth, Mana+spirits
}

TEST(CardChoosers, CardsToDeckKeepOfferedOrderAndMayBeEmpty) {
    const std::vector<CardChoiceEntry> cards = {
        E(5, C({{&Currency::Decay, 1}})),
        E(3, C({{&Currency::Decay, 1}, {&Currency::Growth, 1}})),
        E(9, C({{&Currency::Mana, 2}})),
    };
    // Card 5 has a net Decay of 1 and is left out. Card 3 breaks even at 0 and is still taken, so
    // the bar is net Decay above zero.
    EXPECT_EQ(CardChoosers::CardsToDeck(cards), (V{3, 9}));
    // Declining is an empty list here, whereas the temporary copies below answer with a list that
    // holds the null id.
    EXPECT_EQ(CardChoosers::CardsToDeck(std::span(cards).first(1)), V{});
}

TEST(CardChoosers, TemporaryCopies) {
    // More offered than allowed: by TurnVP descending, then fewer spirits, then less Mana.
    const std::vector<CardChoiceEntry> three = {
        E(1, C({{&Currency::TurnVP, 1}, {&Currency::SkySpirit, 1}})),
        E(2, C({{&Currency::TurnVP, 1}})),
        E(3, C({{&Currency::TurnVP, 2}})),
    };
    // Card 3 leads with 2 TurnVP. Cards 1 and 2 tie at 1, and card 2 takes the second place
    // because it has no spirit.
    EXPECT_EQ(CardChoosers::TemporaryCopies(three, 2), (V{3, 2}));
    EXPECT_EQ(CardChoosers::TemporaryCopies(three, 0), V{kNullCardId});
    // All fit: drop worthless ones (zero yield, negative Mana, negative net TurnVP).
    const std::vector<CardChoiceEntry> two = {E(4, Currency::Zero),
                                              E(5, C({{&Currency::Growth, 1}}))};
    EXPECT_EQ(CardChoosers::TemporaryCopies(two, 3), V{5});
    // Each card fails for its own reason: 4 yields nothing, 6 has negative Mana despite 3 TurnVP,
    // and 7 nets 1 - 2 = -1 TurnVP once its curse tokens are counted.
    const std::vector<CardChoiceEntry> bad = {
        E(4, Currency::Zero), E(6, C({{&Currency::Mana, -1}, {&Currency::TurnVP, 3}})),
        E(7, C({{&Currency::TurnVP, 1}, {&Currency::CurseToken, -2}}))};
    EXPECT_EQ(CardChoosers::TemporaryCopies(bad, 3), V{kNullCardId});
    EXPECT_EQ(CardChoosers::TemporaryCopies({}, 1), V{kNullCardId});
}

TEST(CardChoosers, FieldOrder) {
    const std::vector<CardChoiceEntry> cards = {
        E(1, Currency::Zero, eAbilityBenefits::None, 2),
        E(2, C({{&Currency::TurnVP, 2}})),
        E(3, Currency::Zero, eAbilityBenefits::None, 0),
        E(4, C({{&Currency::TurnVP, 1}, {&Currency::Growth, 2}})),
        E(5, C({{&Currency::TurnVP, 1}, {&Currency::Decay, 1}})),
    };
    // Cards with a kept position come first in that order, 3 at 0 and 1 at 2. The others follow by
    // rising TurnVP, and at 1 TurnVP card 5 with its Decay goes before card 4 with its Growth.
    EXPECT_EQ(CardChoosers::FieldOrder(cards), (V{3, 1, 5, 4, 2}));
    EXPECT_EQ(CardChoosers::FieldOrder({}), V{});
}

TEST(CardChoosers, ModifierTargetPrefersGuardianBenefitThenLeastGuardian) {
    const std::vector<CardChoiceEntry> cards = {
        E(1, C({{&Currency::Guardian, 1}})),
        E(2, C({{&Currency::Guardian, 2}}), eAbilityBenefits::Guardian | eAbilityBenefits::Mana),
        E(3, C({{&Currency::Guardian, 0}})),
    };
    // Card 2 has the most Guardian and would come last by count, so its win shows that the benefit
    // flag is looked at first, also when it is combined with another flag.
    EXPECT_EQ(CardChoosers::ModifierTarget(cards), 2);
    const std::vector<CardChoiceEntry> plain = {cards[0], cards[2]};
    // With no Guardian benefit on offer, the count decides: 0 on card 3 beats 1 on card 1.
    EXPECT_EQ(CardChoosers::ModifierTarget(plain), 3);
    EXPECT_EQ(CardChoosers::ModifierTarget({}), kNullCardId);
}

TEST(CardChoosers, VariableModifierTarget) {
    const std::vector<CardModifierEntry> cards = {
        {1, C({{&Currency::Decay, -2}})},
        {2, C({{&Currency::Decay, -1}, {&Currency::Mana, 1}})},
        {3, C({{&Currency::Decay, -2}, {&Currency::Mana, 1}})},
    };
    // Cards 1 and 3 both remove 2 Decay, and the extra Mana of card 3 breaks the tie. Card 2 has
    // the same Mana but removes only 1.
    const auto chosen = CardChoosers::VariableModifierTarget(cards);
    EXPECT_EQ(chosen.CardID, 3);
    EXPECT_EQ(chosen.Modifier, cards[2].Modifier);
    const auto none = CardChoosers::VariableModifierTarget({});
    // The empty offer yields a complete declined entry, null id and zero modifier, which a caller
    // can queue without a special case.
    EXPECT_EQ(none.CardID, kNullCardId);
    EXPECT_EQ(none.Modifier, Currency::Zero);
}

TEST(CardChoosers, AbilityToGrantKeys) {
    using B = eAbilityBenefits;
    const auto three = B::AnimalSpirit | B::ForestSpirit | B::SkySpirit;
    // All four spirit flags together make up the spirit key. The cases below use this set and the
    // one without wild to show the difference.
    const auto all = three | B::WildSpirit;
    struct Case {
        std::vector<GrantableAbilityEntry> abilities;
        int32_t granted;
    } cases[] = {
        {{}, kNullCardId},
        {{{1, B::Mana}, {2, B::Guardian}}, 2},
        {{{1, B::Mana | all}, {2, B::TurnVP}}, 2},
        // Three spirits without wild do not count as holding the spirit key.
        {{{1, three}, {2, B::Mana}}, 2},
        {{{1, B::Mana}, {2, all}}, 2},
        {{{1, B::Decay}, {2, B::Decay}}, 1},
    };
    // The cases fix the order of the keys: Guardian beats Mana, TurnVP beats Mana with all
    // spirits, and all spirits beat Mana alone. Two equal abilities give the one offered first.
    for (const Case& c : cases) EXPECT_EQ(CardChoosers::AbilityToGrant(c.abilities), c.granted);
}

TEST(CurrencyChoosers, SpiritSwapTakesFirstAvailableNonWildSpirit) {
    const auto swap = [](Currency available) { return CurrencyChoosers::SpiritSwap(available); };
    const Currency animalToWild = C({{&Currency::AnimalSpirit, -1}, {&Currency::WildSpirit, 1}});
    EXPECT_EQ(swap(C({{&Currency::AnimalSpirit, 2}, {&Currency::SkySpirit, 1}})), animalToWild);
    // A counter of 0 is not available, so the search moves on from animal to forest. The next case
    // does the same with a negative counter.
    EXPECT_EQ(swap(C({{&Currency::AnimalSpirit, 0}, {&Currency::ForestSpirit, 1}})),
              C({{&Currency::ForestSpirit, -1}, {&Currency::WildSpirit, 1}}));
    EXPECT_EQ(swap(C({{&Currency::AnimalSpirit, -1}, {&Currency::SkySpirit, 3}})),
              C({{&Currency::SkySpirit, -1}, {&Currency::WildSpirit, 1}}));
    // Wild spirits cannot be swapped for themselves, so the answer is no value at all, not a zero
    // currency.
    EXPECT_FALSE(swap(C({{&Currency::WildSpirit, 4}})).has_value());
}

TEST(CurrencyChoosers, ExchangeAcceptsOnlyGainsAboveThePenalty) {
    using B = eAbilityBenefits;
    const Currency finalVP1 = C({{&Currency::FinalVP, 1}});
    struct Case {
        Currency output, penalty;
        bool accepted;
    } cases[] = {
        {C({{&Currency::FinalVP, 2}}), finalVP1, true},
        {finalVP1, finalVP1, false},
        {C({{&Currency::TurnVP, 1}}), C({{&Currency::Mana, 3}}), true},
        {C({{&Currency::TurnVP, 2}}), finalVP1, true},
        {C({{&Currency::Mana, 2}}), Currency::Zero, false},  // no VP: the penalty is not read
    };
    for (const Case& c : cases) {
        const Currency answer =
            CurrencyChoosers::Exchange(c.output, B::FinalVP | B::TurnVP, c.penalty, "card");
        // The answer is the whole output or zero. The penalty is weighed but not subtracted from
        // what is returned.
        EXPECT_EQ(answer, c.accepted ? c.output : Currency::Zero) << c.output.ToString();
    }
}

TEST(CurrencyChoosers, ExchangeRejectsUnknownOutputsAndPenalties) {
    using B = eAbilityBenefits;
    try {
        CurrencyChoosers::Exchange(C({{&Currency::FinalVP, 1}}), B::Mana | B::Growth,
                                   Currency::Zero, "Talon Gorge");
        // FAIL returns from the test and throws nothing under the default settings, so the handler
        // below cannot mistake a missing exception for the expected one.
        FAIL();
    } catch (const NotImplementedError& e) {
        EXPECT_STREQ(e.what(),
                     "MakeCurrencyExchangeDecision encountered unknown output types from Talon "
                     "Gorge: Growth, Mana");
    }
    try {
        CurrencyChoosers::Exchange(C({{&Currency::FinalVP, 1}}), B::FinalVP,
                                   C({{&Currency::Decay, 1}}), "Seed Sowers");
        FAIL();
    } catch (const NotImplementedError& e) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. The text after the card's name, which describes the penalty, is left open.
        EXPECT_EQ(
            std::string(e.what()).rfind(
                "MakeCurrencyExchangeDecision encountered an unknown penalty from Seed Sowers: ",
                0),
            0u);
    }
    // The computer's answer to either declines, with a warning that names the card.
    ScopedLogCapture log;
    EXPECT_EQ(CurrencyChoosers::ExchangeOrDecline(C({{&Currency::FinalVP, 1}}), B::FinalVP,
                                                  C({{&Currency::Decay, 1}}), "Seed Sowers"),
              Currency::Zero);
    EXPECT_EQ(CurrencyChoosers::ExchangeOrDecline(C({{&Currency::FinalVP, 1}}), B::Mana,
                                                  Currency::Zero, "Talon Gorge"),
              Currency::Zero);
    // One warning for each declined call: the strict function throws, and this variant turns that
    // into a zero answer and a log entry.
    EXPECT_EQ(log.Count(LogLevel::Warning, "unknown penalty from Seed Sowers"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "unknown output types from Talon Gorge"), 1);
    // With known types the declining variant follows the same rule as Exchange: 2 FinalVP against
    // a penalty of 1 is accepted in full.
    EXPECT_EQ(CurrencyChoosers::ExchangeOrDecline(C({{&Currency::FinalVP, 2}}), B::FinalVP,
                                                  C({{&Currency::FinalVP, 1}}), "card"),
              C({{&Currency::FinalVP, 2}}));
}

TEST(CurrencyChoosers, BenefitFlagText) {
    EXPECT_EQ(ToString(eAbilityBenefits::None), "None");
    // The names come out in the order of the text function's own list, not in the order the flags
    // are written here.
    EXPECT_EQ(ToString(eAbilityBenefits::FinalVP | eAbilityBenefits::TurnVP), "TurnVP, FinalVP");
    // A bit without a name is printed as its decimal value, here 1048576, instead of an empty
    // text.
    EXPECT_EQ(ToString(static_cast<eAbilityBenefits>(1 << 20)), std::to_string(1 << 20));
}

}  // namespace
}  // namespace kt
