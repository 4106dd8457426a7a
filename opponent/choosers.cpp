/*
 * Answers the computer's choices from plain tables: most card choosers first drop the entries that
 * fail a threshold, then rank the rest by a small array of integer keys and take the front one.
 * Ranked, Where and By carry that pattern, and each chooser adds only its filter and its keys.
 * Choices that need several cards return id lists, either ranked or in the offered order. The
 * currency choosers compare amounts directly instead, and ExchangeOrDecline wraps Exchange so that
 * its exception becomes a declined exchange.
 */
#include "opponent/choosers.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/log.h"
#include "opponent/ai_errors.h"
#include "rules/rules_extensions.h"

namespace kt {

namespace {

// The entries ranked by `before` (a strict weak order), stable.
template <class T, class Less>
std::vector<T> Ranked(std::span<const T> entries, Less before) {
    // Sorts a copy, since the span is a read-only view of the caller's table. The result owns its
    // entries and stays valid after that table is gone.
    std::vector<T> out(entries.begin(), entries.end());
    std::stable_sort(out.begin(), out.end(), before);
    return out;
}

template <class T, class Keep>
std::vector<T> Where(std::span<const T> entries, Keep keep) {
    // Keeps the relative order of the entries, which the stable sort afterwards relies on to
    // settle ties by the offered order.
    std::vector<T> out;
    for (const T& e : entries)
        if (keep(e)) out.push_back(e);
    return out;
}

// Orders by a key array compared lexicographically; a descending key is negated.
template <class Key>
auto By(Key key) {
    // The first differing element decides: {-2, 1, 0} sorts before {-1, 0, 0}, whatever follows
    // the first key.
    return [key](const auto& a, const auto& b) { return key(a) < key(b); };
}

bool Holds(eAbilityBenefits flags, eAbilityBenefits flag) {
    return MiscExtensions::HasFlagged(flags, flag);
}

constexpr eAbilityBenefits kAllSpirits = eAbilityBenefits::AnimalSpirit |
                                         eAbilityBenefits::ForestSpirit |
                                         eAbilityBenefits::SkySpirit | eAbilityBenefits::WildSpirit;

}  // namespace

bool CardChoosers::DiscardsOne(const Currency& yield) {
    return NetDecay(yield) >= 1 && yield.TurnVP <= 0;
}

int32_t CardChoosers::DiscardOneOfSeveral(Entries cards, bool deckOrDiscardHoldsCards) {
    if (!deckOrDiscardHoldsCards) return kNullCardId;
    // Cards with balanced or positive growth are removed before ranking, so having to pick the
    // worst card never costs a useful one.
    const auto candidates =
        Where(cards, [](const CardChoiceEntry& e) { return NetDecay(e.Yield) > 0; });
    if (candidates.empty()) return kNullCardId;
    const auto ranked =
        Ranked(std::span<const CardChoiceEntry>(candidates), By([](const CardChoiceEntry& e) {
                   // With two cards at net decay 2, one yielding 1 TurnVP and the other none, the
                   // keys begin {-2, 1} and {-2, 0}, so the second is discarded.
                   return std::array{-NetDecay(e.Yield), e.Yield.TurnVP, e.Yield.Mana};
               }));
    return ranked.front().CardID;
}

int32_t CardChoosers::KeepInPlay(Entries cards) {
    const auto candidates = Where(cards, [](const CardChoiceEntry& e) {
        // Either condition is enough: Growth 4 with Decay 2 is only net 2, but qualifies if the
        // card also yields 4 TurnVP.
        return NetGrowth(e.Yield) >= 3 || e.Yield.TurnVP >= 4;
    });
    if (candidates.empty()) return kNullCardId;
    const auto ranked = Ranked(
        std::span<const CardChoiceEntry>(candidates), By([](const CardChoiceEntry& e) {
            // Decay counts only in the filter above; among qualifying cards Growth is compared
            // gross.
            return std::array{-e.Yield.TurnVP, -e.Yield.Growth, -(e.Yield.Mana + Spirits(e.Yield))};
        }));
    return ranked.front().CardID;
}

std::vector<int32_t> CardChoosers::CardsToDeck(Entries cards) {
    std::vector<int32_t> ids;
    for (const CardChoiceEntry& e : cards)
        if (NetDecay(e.Yield) <= 0) ids.push_back(e.CardID);
    return ids;
}

std::vector<int32_t> CardChoosers::TemporaryCopies(Entries cards, int32_t maximum) {
    std::vector<int32_t> ids;
    if (maximum < static_cast<int32_t>(cards.size())) {
        const auto ranked =
            Ranked(cards, By([](const CardChoiceEntry& e) {
                       return std::array{-e.Yield.TurnVP, Spirits(e.Yield), e.Yield.Mana};
                   }));
        // A negative maximum becomes 0 before the cast, which would otherwise turn it into a huge
        // count. The branch condition keeps the count below the number of cards, so the index
        // stays in range.
        const auto take = static_cast<std::size_t>(std::max(maximum, 0));
        for (std::size_t i = 0; i < take; ++i) ids.push_back(ranked[i].CardID);
    } else {
        // With room for every card there is nothing to rank; the offered order is kept and only
        // worthless yields are dropped.
        for (const CardChoiceEntry& e : cards) {
            const bool worthless =
                e.Yield == Currency::Zero || e.Yield.Mana < 0 || e.Yield.NetTurnVP() < 0;
            if (!worthless) ids.push_back(e.CardID);
        }
    }
    if (ids.empty()) ids.push_back(kNullCardId);
    return ids;
}

std::vector<int32_t> CardChoosers::FieldOrder(Entries cards) {
    const auto ranked = Ranked(cards, By([](const CardChoiceEntry& e) {
                                   // Retain orders -1, 2 and 0 become keys 99, 2 and 0, so the
                                   // card without an order goes last.
                                   return std::array{e.RetainOrder < 0 ? 99 : e.RetainOrder,
                                                     e.Yield.TurnVP, NetGrowth(e.Yield)};
                               }));
    std::vector<int32_t> ids;
    ids.reserve(ranked.size());
    for (const CardChoiceEntry& e : ranked) ids.push_back(e.CardID);
    return ids;
}

int32_t CardChoosers::ModifierTarget(Entries cards) {
    if (cards.empty()) return kNullCardId;
    const auto ranked =
        Ranked(cards, By([](const CardChoiceEntry& e) {
                   // Ascending order puts 0 first, so holders of the flag lead and the Guardian
                   // yield only separates cards within each group.
                   return std::array{Holds(e.Benefits, eAbilityBenefits::Guardian) ? 0 : 1,
                                     e.Yield.Guardian};
               }));
    return ranked.front().CardID;
}

CardModifierEntry CardChoosers::VariableModifierTarget(std::span<const CardModifierEntry> cards) {
    // The early return also protects front(), which is undefined on an empty vector.
    if (cards.empty()) return {kNullCardId, Currency::Zero};
    return Ranked(cards, By([](const CardModifierEntry& e) {
                      return std::array{e.Modifier.Decay, -e.Modifier.Mana};
                  }))
        .front();
}

int32_t CardChoosers::AbilityToGrant(std::span<const GrantableAbilityEntry> abilities) {
    if (abilities.empty()) return kNullCardId;
    const auto lacks = [](const GrantableAbilityEntry& e, eAbilityBenefits flag) {
        return Holds(e.Benefits, flag) ? 0 : 1;
    };
    // The key captures the helper by reference, which is sound because the sort finishes within
    // this statement. The id is copied out before the temporary vector is destroyed.
    return Ranked(abilities, By([&](const GrantableAbilityEntry& e) {
                      return std::array{lacks(e, eAbilityBenefits::Guardian),
                                        lacks(e, eAbilityBenefits::TurnVP), lacks(e, kAllSpirits),
                                        lacks(e, eAbilityBenefits::Mana)};
                  }))
        .front()
        .AdvancementID;
}

std::optional<Currency> CurrencyChoosers::SpiritSwap(const Currency& available) {
    // With Animal 0, Forest 2 and Sky 1 the loop stops at Forest and returns -1 Forest, +1 wild.
    // Only one spirit is swapped per call.
    for (int32_t Currency::*spirit :
         {&Currency::AnimalSpirit, &Currency::ForestSpirit, &Currency::SkySpirit}) {
        if (available.*spirit >= 1)
            return Currency::Zero.With(spirit, -1).With(&Currency::WildSpirit, 1);
    }
    return std::nullopt;
}

Currency CurrencyChoosers::Exchange(const Currency& output, eAbilityBenefits outputCurrencies,
                                    const Currency& penalty, const std::string& sourceText) {
    if (!Holds(outputCurrencies, eAbilityBenefits::FinalVP) &&
        !Holds(outputCurrencies, eAbilityBenefits::TurnVP)) {
        throw NotImplementedError(
            "MakeCurrencyExchangeDecision encountered unknown output types from " + sourceText +
            ": " + ToString(outputCurrencies));
    }
    // Checked before the penalty, so an exchange that yields no points is declined quietly even
    // when its penalty is of an unknown kind.
    if (output.FinalVP == 0 && output.TurnVP == 0) return Currency::Zero;
    if (penalty.FinalVP == 0 && penalty.Mana == 0) {
        throw NotImplementedError(
            "MakeCurrencyExchangeDecision encountered an unknown penalty from " + sourceText +
            ": " + penalty.ToString());
    }
    // The comparison is strict: 2 FinalVP against a penalty of 2 is declined unless TurnVP exceeds
    // 2. With a penalty in Mana alone the FinalVP side is 0, so any positive points are accepted.
    const bool accept = output.FinalVP > penalty.FinalVP || output.TurnVP > penalty.FinalVP;
    return accept ? output : Currency::Zero;
}

Currency CurrencyChoosers::ExchangeOrDecline(const Currency& output,
                                            eAbilityBenefits outputCurrencies,
                                            const Currency& penalty, const std::string& sourceText) {
    // Only NotImplementedError turns into a decline; any other exception still reaches the caller.
    try {
        return Exchange(output, outputCurrencies, penalty, sourceText);
    } catch (const NotImplementedError& e) {
        Log::Warning(std::string(e.what()) + "; the exchange is declined");
        return Currency::Zero;
    }
}

std::string ToString(eAbilityBenefits flags) {
    static constexpr std::pair<int32_t, const char*> kNames[] = {
        {1, "Decay"},         {2, "Growth"},        {4, "Mana"},          {8, "TurnVP"},
        {16, "FinalVP"},      {32, "AnimalSpirit"}, {64, "ForestSpirit"}, {128, "SkySpirit"},
        {256, "WildSpirit"},  {512, "Guardian"},    {1024, "ManaToken"},  {2048, "Cards"},
        {4096, "NegativeVP"}, {8192, "CurseToken"},
    };
    const auto bits = static_cast<int32_t>(flags);
    if (bits == 0) return "None";
    // A single unnamed bit makes the whole value print as a number, so no flag is silently lost
    // from the text. A value of 24 has named bits only and gives "TurnVP, FinalVP".
    if ((bits & ~kAllAbilityBenefits) != 0) return std::to_string(bits);
    std::string text;
    for (const auto& [bit, name] : kNames) {
        if ((bits & bit) == 0) continue;
        if (!text.empty()) text += ", ";
        text += name;
    }
    return text;
}

}  // namespace kt
