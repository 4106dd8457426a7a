/*
 * Exercises the twelve-counter Currency value and the Transaction built on it: counter-wise
 * arithmetic, derived sums, partial order, hash, text and JSON forms, and the payment worked out
 * from a cost and a holding. Values are mainly built by chaining With, which names the counter by
 * member pointer, so a case states just the counters that matter and leaves the others at zero.
 * The payment cases run as a table through CalculateSpiritTokenTransaction, whose result is either
 * a valid Transaction carrying the payment or one equal to Transaction::Invalid.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "rules/currency.h"
#include "foundation/symbols.h"
#include "rules/transaction.h"

namespace kt {
namespace {

using C = Currency;

TEST(Currency, ArithmeticIsCounterByCounterAndUnclamped) {
    const C a = C{}.With(&C::Decay, 2).With(&C::Mana, 3).With(&C::CurseToken, -1);
    const C b = C{}.With(&C::Decay, 5).With(&C::Growth, 1).With(&C::CurseToken, 4);
    const C sum = a + b;
    EXPECT_EQ(sum.Decay, 7);
    EXPECT_EQ(sum.Growth, 1);
    EXPECT_EQ(sum.Mana, 3);
    EXPECT_EQ(sum.CurseToken, 3);
    // Results may go below zero: Decay is 2 - 5 = -3, and CurseToken, already negative, is -1 - 4
    // = -5.
    const C diff = a - b;
    EXPECT_EQ(diff.Decay, -3);
    EXPECT_EQ(diff.Growth, -1);
    EXPECT_EQ(diff.CurseToken, -5);
    EXPECT_EQ(-a + a, C::Zero);
    EXPECT_EQ((-a).Mana, -3);
    // Opposite counters cancel, 2 + -2 = 0, so a zero sum does not show that a value equals Zero.
    EXPECT_EQ(C{}.With(&C::Decay, 2).With(&C::Growth, -2).HorizontalSum(), 0);
    // Every one of the twelve counters takes part.
    C all;
    for (auto p : {&C::Decay, &C::Growth, &C::Mana, &C::TurnVP, &C::FinalVP, &C::AnimalSpirit,
                   &C::ForestSpirit, &C::SkySpirit, &C::WildSpirit, &C::Guardian, &C::NegativeVP,
                   &C::CurseToken})
        all.*p = 1;
    EXPECT_EQ(all.HorizontalSum(), 12);
    EXPECT_EQ((all + all).HorizontalSum(), 24);
    EXPECT_EQ(all - all, C::Zero);
}

TEST(Currency, DerivedSums) {
    C c = C{}.With(&C::AnimalSpirit, 1).With(&C::ForestSpirit, 2).With(&C::SkySpirit, 3);
    c.WildSpirit = 9;
    c.FinalVP = 4;
    c.NegativeVP = -6;
    c.TurnVP = 2;
    c.CurseToken = -1;
    // The 9 wild spirits stay out: 1 + 2 + 3 = 6. The net values add counters that are stored as
    // negative numbers, 4 + -6 = -2 and 2 + -1 = 1, so a penalty must never be subtracted a second
    // time.
    EXPECT_EQ(c.NonWildSpirit(), 6);
    EXPECT_EQ(c.NetFinalVP(), -2);
    EXPECT_EQ(c.NetTurnVP(), 1);
}

TEST(Currency, PartialOrderAndEquality) {
    const C mana3 = C::Zero.With(&C::Mana, 3);
    const C growth1 = C::Zero.With(&C::Growth, 1);
    // Each side is larger in one counter, so neither <= nor >= holds. Code that sorts currencies
    // or negates one comparison to get the other would go wrong here.
    EXPECT_FALSE(mana3 <= growth1);
    EXPECT_FALSE(mana3 >= growth1);
    EXPECT_TRUE(mana3 >= C::Zero);
    EXPECT_TRUE(C::Zero <= mana3);
    EXPECT_TRUE(mana3 >= mana3 && mana3 <= mana3);
    const C curse = C::Zero.With(&C::CurseToken, 1);
    EXPECT_NE(curse, C::Zero);
    EXPECT_FALSE(curse.Equals(C::Zero));
    EXPECT_NE(curse.GetHashCode(), C::Zero.GetHashCode());
    // Equal values built separately must hash alike, or a hashed container would not find them.
    EXPECT_EQ(std::hash<C>{}(mana3), std::hash<C>{}(C::Zero.With(&C::Mana, 3)));
}

TEST(Currency, HashFeedsTwelveWordsInDeclarationOrder) {
    const C a = C::Zero.With(&C::Decay, -1).With(&C::CurseToken, 7);
    // Both hashers start from one seed, so their digests can differ just by the words fed to them.
    MurmurHash3_int h1, h2;
    h1.Reset(1234);
    h2.Reset(1234);
    a.CalculateHash(h1);
    // Decay goes in first and CurseToken last; -1 enters as its 32-bit two's complement. The ten
    // zero counters are fed as well, which is why the count is 12 and not 2.
    const uint32_t expected[12] = {0xFFFFFFFFu, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7};
    for (uint32_t w : expected) h2.Add(w);
    EXPECT_EQ(h1.Count(), 12u);
    EXPECT_EQ(h1.Digest(), h2.Digest());
    // A different twelfth word changes the hash.
    MurmurHash3_int h3;
    h3.Reset(1234);
    C::Zero.With(&C::Decay, -1).CalculateHash(h3);
    EXPECT_NE(h3.Digest(), h1.Value());
}

TEST(Currency, TextForms) {
    EXPECT_EQ(C::Zero.ToString(), "");
    EXPECT_EQ(C::Zero.ToRichString(), "");
    // The description form never shows zero as blank: it asks the given lookup for the text of one
    // key.
    EXPECT_EQ(C::Zero.ToRichDescriptionString(
                  [](std::string_view key) { return "<" + std::string(key) + ">"; }),
              "<zero_currency>");
    // The trailing space belongs to the format and follows the last entry too; zero counters are
    // skipped.
    EXPECT_EQ(C::Zero.With(&C::Decay, -1).ToString(), "D:-1 ");
    EXPECT_EQ(C::Zero.With(&C::Decay, 2).With(&C::Mana, 3).ToString(), "D:2 M:3 ");
    // Order: curse tokens follow turn VP, negative VP follows final VP; Ð and Ʌ tags.
    C c;
    c.Growth = 1;
    c.TurnVP = 2;
    c.CurseToken = -1;
    c.FinalVP = 3;
    c.NegativeVP = -2;
    c.Guardian = 1;
    c.AnimalSpirit = 4;
    // The escapes are the UTF-8 bytes of the two tags. Turn VP and curse tokens share one tag,
    // final and negative VP share V, so position and sign alone tell them apart.
    EXPECT_EQ(c.ToString(), "\xC3\x90:1 \xC9\x85:2 \xC9\x85:-1 V:3 V:-2 A:4 G:1 ");
    EXPECT_EQ(C::Zero.With(&C::SkySpirit, 2).With(&C::WildSpirit, 1).ToRichString(),
              Symbols::SkySpirit + ":2 " + Symbols::WildSpirit + ":1 ");

    const C manaForest = C::Zero.With(&C::Mana, 3).With(&C::ForestSpirit, 1);
    // The lookup may be null here because a non-zero currency is described with symbols alone.
    EXPECT_EQ(manaForest.ToRichDescriptionString(nullptr),
              "3" + Symbols::NBSP + Symbols::Mana + ", 1" + Symbols::NBSP + Symbols::ForestSpirit);
    // Description order of spirits: forest, sky, animal, wild.
    const C spirits = C::Zero.With(&C::AnimalSpirit, 1).With(&C::SkySpirit, 2).With(&C::WildSpirit, 3)
                          .With(&C::ForestSpirit, 4);
    EXPECT_EQ(Symbols::ToAscii(spirits.ToRichDescriptionString(nullptr)), "4 [F], 2 [S], 1 [A], 3 [W]");
    // The same value in the short form runs animal, forest, sky, wild, so the two orders must not
    // be merged.
    EXPECT_EQ(Symbols::ToAscii(spirits.ToRichString()), "[A]:1 [F]:4 [S]:2 [W]:3 ");

    // An object with a GetText method serves as the lookup just as a callable does.
    struct Loc {
        std::string GetText(const std::string& key) const { return key == "zero_currency" ? "nothing" : "?"; }
    };
    EXPECT_EQ(C::Zero.ToRichDescriptionString(Loc{}), "nothing");
}

TEST(Currency, JsonRoundTripWithDerivedValues) {
    C c = C::Zero.With(&C::Mana, 3).With(&C::NegativeVP, -2).With(&C::FinalVP, 5);
    nlohmann::json j = c;
    EXPECT_EQ(j["Mana"], 3);
    EXPECT_EQ(j["NetFinalVP"], 3);
    // Fifteen entries for twelve counters: zero counters are written too, with derived values such
    // as NetFinalVP, 5 + -2 = 3, beside them.
    EXPECT_EQ(j.size(), 15u);
    j["NetFinalVP"] = 999;  // derived values are not read
    EXPECT_EQ(j.get<C>(), c);
    // A counter of the wrong type and a value that is no object both end in the JSON library's own
    // exception type.
    EXPECT_THROW(nlohmann::json({{"Mana", "three"}}).get<C>(), nlohmann::json::exception);
    EXPECT_THROW(nlohmann::json::array().get<C>(), nlohmann::json::exception);
}

TEST(Transaction, SumSkipsInvalidAndTextForm) {
    const Transaction pay(C::Zero.With(&C::Mana, 3), Transaction::ePCardType::Advancement);
    EXPECT_EQ(CurrencyExtensions::Sum({pay, Transaction::Invalid}), C::Zero.With(&C::Mana, 3));
    EXPECT_EQ(CurrencyExtensions::Sum({}), C::Zero);
    EXPECT_EQ(pay.ToString(), "Advancement-Valid-M:3 ");
    EXPECT_EQ(Transaction::Invalid.ToString(), "Advancement-Invalid-");
    const Transaction negative(C::Zero.With(&C::Mana, -2), Transaction::ePCardType::TarnCard);
    // Validity is a flag of its own and does not depend on the sign of the amount.
    EXPECT_TRUE(negative.Valid());
    nlohmann::json j = negative;
    EXPECT_EQ(j.get<Transaction>(), negative);
    EXPECT_EQ(nlohmann::json(Transaction::Invalid).get<Transaction>(), Transaction::Invalid);
}

// One row of the payment table. The payment is read for valid rows alone, so refused rows leave it
// empty.
struct PaymentCase {
    const char* name;
    C cost, res;
    bool valid;
    C payment;
};

TEST(Transaction, SpiritTokenPayment) {
    auto cur = [](int mana, int animal, int forest, int sky, int wild) {
        C c;
        c.Mana = mana;
        c.AnimalSpirit = animal;
        c.ForestSpirit = forest;
        c.SkySpirit = sky;
        c.WildSpirit = wild;
        return c;
    };
    // In a cost, WildSpirit counts spirits of any kind; in a holding, it counts tokens that can
    // stand in for any kind. First row: one animal pays the named animal, the spare animal and the
    // sky pay the two of any kind, and the wild token is kept. Second row: two forest are due, one
    // is held, so one wild fills the gap.
    const PaymentCase cases[] = {
        {"spare animal then sky", cur(2, 1, 0, 0, 2), cur(3, 2, 0, 1, 1), true, cur(2, 2, 0, 1, 0)},
        {"wild covers forest", cur(0, 0, 2, 0, 0), cur(0, 0, 1, 0, 2), true, cur(0, 0, 1, 0, 1)},
        {"any with nothing", cur(0, 0, 0, 0, 1), cur(0, 0, 0, 0, 0), false, {}},
        {"any 2 animal+wild", cur(0, 0, 0, 0, 2), cur(0, 1, 0, 0, 1), true, cur(0, 1, 0, 0, 1)},
        {"mana short", cur(4, 0, 0, 0, 0), cur(3, 0, 0, 0, 0), false, {}},
        {"plain cost", cur(3, 0, 0, 0, 0).With(&C::Decay, 1), cur(5, 1, 1, 1, 1), true,
         cur(3, 0, 0, 0, 0).With(&C::Decay, 1)},
        {"animal first", cur(0, 0, 0, 0, 2), cur(0, 3, 2, 2, 0), true, cur(0, 2, 0, 0, 0)},
        {"2 animal short, 2 wild", cur(0, 2, 0, 0, 0), cur(0, 0, 0, 0, 2), true, cur(0, 0, 0, 0, 2)},
        {"2 animal short, 1 wild", cur(0, 2, 0, 0, 0), cur(0, 0, 0, 0, 1), false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Transaction t = Transaction::CalculateSpiritTokenTransaction(
            Transaction::ePCardType::TarnCard, c.cost, c.res);
        if (!c.valid) {
            EXPECT_EQ(t, Transaction::Invalid);
            continue;
        }
        // A failed ASSERT leaves the whole test, so the rows after it would not run.
        ASSERT_TRUE(t.Valid());
        EXPECT_EQ(t.PCardType(), Transaction::ePCardType::TarnCard);
        EXPECT_EQ(t.GetCurrency(), c.payment) << t.GetCurrency().ToString();
    }
}

}  // namespace
}  // namespace kt
