#pragma once
// The value in which the rules count resource symbols: card yields, modifiers, costs, holdings,
// payments and victory points. Twelve signed 32-bit counters in a binding order (the state hash
// and every positional copy keep it); plain unclamped arithmetic, a partial order, derived sums
// and three text forms.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "foundation/murmur3.h"

namespace kt {

class Transaction;

// A plain value (no virtual table): the evaluations add and copy it for every card they read.
struct Currency final {
    // Names one kind of token for the views of single tokens.
    enum class eCurrencyType : int32_t {
        Decay = 0,
        Growth = 1,
        Mana = 2,
        VP = 3,
        AnimalSpirit = 4,
        ForestSpirit = 5,
        SkySpirit = 6,
        WildSpirit = 7,
        Guardian = 8,
        CurseToken = 9,
    };

    static constexpr int kCounterCount = 12;

    int32_t Decay = 0;
    int32_t Growth = 0;
    int32_t Mana = 0;
    int32_t TurnVP = 0;
    int32_t FinalVP = 0;
    int32_t AnimalSpirit = 0;
    int32_t ForestSpirit = 0;
    int32_t SkySpirit = 0;
    int32_t WildSpirit = 0;
    int32_t Guardian = 0;
    int32_t NegativeVP = 0;
    int32_t CurseToken = 0;

    constexpr Currency() = default;
    constexpr Currency(const Currency&) = default;
    Currency& operator=(const Currency&) = default;
    ~Currency() = default;

    // The all-zero currency: default of every currency field, result of a missing modifier.
    static const Currency Zero;

    // The counters in declaration order (the order of the hash and of positional copies).
    constexpr std::array<int32_t, kCounterCount> Counters() const {
        return {Decay,        Growth,       Mana,      TurnVP,     FinalVP,    AnimalSpirit,
                ForestSpirit, SkySpirit,    WildSpirit, Guardian,  NegativeVP, CurseToken};
    }
    static constexpr Currency FromCounters(const std::array<int32_t, kCounterCount>& c) {
        Currency r;
        r.Decay = c[0];
        r.Growth = c[1];
        r.Mana = c[2];
        r.TurnVP = c[3];
        r.FinalVP = c[4];
        r.AnimalSpirit = c[5];
        r.ForestSpirit = c[6];
        r.SkySpirit = c[7];
        r.WildSpirit = c[8];
        r.Guardian = c[9];
        r.NegativeVP = c[10];
        r.CurseToken = c[11];
        return r;
    }

    // Chainable setter for building values: Currency{}.With(&Currency::Mana, 3).
    constexpr Currency With(int32_t Currency::*counter, int32_t value) const {
        Currency c(*this);
        c.*counter = value;
        return c;
    }

    constexpr int32_t NonWildSpirit() const { return AnimalSpirit + ForestSpirit + SkySpirit; }
    constexpr int32_t NetFinalVP() const { return FinalVP + NegativeVP; }
    constexpr int32_t NetTurnVP() const { return TurnVP + CurseToken; }
    constexpr int32_t HorizontalSum() const {
        int32_t s = 0;
        for (int32_t v : Counters()) s = Wrap(static_cast<int64_t>(s) + v);
        return s;
    }

    friend constexpr Currency operator+(const Currency& a, const Currency& b) {
        return Zip(a, b, [](int32_t x, int32_t y) { return Wrap(static_cast<int64_t>(x) + y); });
    }
    friend constexpr Currency operator-(const Currency& a, const Currency& b) {
        return Zip(a, b, [](int32_t x, int32_t y) { return Wrap(static_cast<int64_t>(x) - y); });
    }
    friend constexpr Currency operator-(const Currency& a) { return Currency{} - a; }
    Currency& operator+=(const Currency& b) { return *this = *this + b; }
    Currency& operator-=(const Currency& b) { return *this = *this - b; }

    friend constexpr bool operator==(const Currency& a, const Currency& b) = default;
    // Partial order: every counter >= (resp. <=) the other's. There is no < or >.
    friend constexpr bool operator>=(const Currency& a, const Currency& b) {
        const auto x = a.Counters(), y = b.Counters();
        for (int i = 0; i < kCounterCount; ++i)
            if (x[i] < y[i]) return false;
        return true;
    }
    friend constexpr bool operator<=(const Currency& a, const Currency& b) { return b >= a; }

    bool Equals(const Currency& b) const { return *this == b; }
    size_t GetHashCode() const;

    // Feeds the twelve counters' bit patterns, in declaration order, and nothing else.
    void CalculateHash(MurmurHash3_int& hasher) const;

    // Debug form: "D:2 M:3 " (tag, value, blank per non-zero counter); Zero gives "".
    std::string ToString() const;
    // Icon form for debug views: icon, ":", value, blank per non-zero counter.
    std::string ToRichString() const;
    // Icon form for dialog texts: "3<nbsp><mana>, 1<nbsp><forest>"; for Zero, the text that
    // `zeroText` gives for the key "zero_currency".
    std::string ToRichDescriptionString(
        const std::function<std::string(std::string_view key)>& zeroText) const;
    // The same, given any localisation service offering GetText(key).
    template <class Localisation>
        requires requires(const Localisation& l) { l.GetText("zero_currency"); }
    std::string ToRichDescriptionString(const Localisation& localisation) const {
        return ToRichDescriptionString(
            [&](std::string_view key) { return std::string(localisation.GetText(std::string(key))); });
    }

private:
    static constexpr int32_t Wrap(int64_t v) {
        return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v)));
    }
    // Counter by counter, written out: the evaluations add currencies for every card they read,
    // and the straight line compiles to a few vector instructions.
    template <class F>
    static constexpr Currency Zip(const Currency& a, const Currency& b, F f) {
        Currency r;
        r.Decay = f(a.Decay, b.Decay);
        r.Growth = f(a.Growth, b.Growth);
        r.Mana = f(a.Mana, b.Mana);
        r.TurnVP = f(a.TurnVP, b.TurnVP);
        r.FinalVP = f(a.FinalVP, b.FinalVP);
        r.AnimalSpirit = f(a.AnimalSpirit, b.AnimalSpirit);
        r.ForestSpirit = f(a.ForestSpirit, b.ForestSpirit);
        r.SkySpirit = f(a.SkySpirit, b.SkySpirit);
        r.WildSpirit = f(a.WildSpirit, b.WildSpirit);
        r.Guardian = f(a.Guardian, b.Guardian);
        r.NegativeVP = f(a.NegativeVP, b.NegativeVP);
        r.CurseToken = f(a.CurseToken, b.CurseToken);
        return r;
    }
};

inline constexpr Currency Currency::Zero{};

// JSON: the twelve counters by name, then NonWildSpirit, NetFinalVP and NetTurnVP (ignored on
// reading). Missing counters read as 0; a counter that is not an integer is an error.
void to_json(nlohmann::json& j, const Currency& c);
void from_json(const nlohmann::json& j, Currency& c);

}  // namespace kt

template <>
struct std::hash<kt::Currency> {
    size_t operator()(const kt::Currency& c) const noexcept { return c.GetHashCode(); }
};
