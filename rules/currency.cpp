/*
 * Turns a Currency into a hash, three text forms and JSON, and reads JSON back. The hash and JSON
 * walk Counters() by index, while the text forms walk tables of member pointers, so a display
 * order can change without changing hashes. Zero counters are left out of the text forms but
 * written to JSON.
 */
#include "rules/currency.h"

#include <nlohmann/json.hpp>

#include "foundation/symbols.h"

namespace kt {

namespace {

// One row of a display table. The member pointer lets a single loop read any counter; the icon is
// held by address, so its text is read when a form is built.
struct CounterText {
    int32_t Currency::*counter;
    const char* tag;            // debug-form tag
    const std::string* icon;    // icon of the symbol table
};

// Order of the debug and rich forms.
const std::array<CounterText, 12>& DebugOrder() {
    static const std::array<CounterText, 12> order{{
        {&Currency::Decay, "D:", &Symbols::Decay},
        {&Currency::Growth, "\xC3\x90:", &Symbols::Growth},
        {&Currency::Mana, "M:", &Symbols::Mana},
        {&Currency::TurnVP, "\xC9\x85:", &Symbols::TurnVP},
        {&Currency::CurseToken, "\xC9\x85:", &Symbols::CurseToken},
        {&Currency::FinalVP, "V:", &Symbols::FinalVP},
        {&Currency::NegativeVP, "V:", &Symbols::NegativeVP},
        {&Currency::AnimalSpirit, "A:", &Symbols::AnimalSpirit},
        {&Currency::ForestSpirit, "F:", &Symbols::ForestSpirit},
        {&Currency::SkySpirit, "S:", &Symbols::SkySpirit},
        {&Currency::WildSpirit, "W:", &Symbols::WildSpirit},
        {&Currency::Guardian, "G:", &Symbols::Guardian},
    }};
    return order;
}

// Order of the description form: the spirits run forest, sky, animal, wild.
const std::array<CounterText, 12>& DescriptionOrder() {
    static const std::array<CounterText, 12> order = [] {
        // Works on a copy, so the debug order stays as it is. Indexes 7 to 9 rely on the places of
        // the three spirits in DebugOrder().
        auto o = DebugOrder();
        std::swap(o[7], o[8]);  // forest, animal, sky
        std::swap(o[8], o[9]);  // forest, sky, animal
        return o;
    }();
    return order;
}

// Entry i names Counters()[i]. Both JSON directions pair them by index, so reordering one alone
// would put values under the wrong keys.
constexpr std::array<const char*, 12> kJsonNames{
    "Decay",        "Growth",    "Mana",       "TurnVP",   "FinalVP",    "AnimalSpirit",
    "ForestSpirit", "SkySpirit", "WildSpirit", "Guardian", "NegativeVP", "CurseToken"};

}  // namespace

size_t Currency::GetHashCode() const {
    MurmurHash3_int h;
    h.Reset(0);
    CalculateHash(h);
    return h.Digest();
}

void Currency::CalculateHash(MurmurHash3_int& hasher) const {
    std::array<uint32_t, kCounterCount> words;
    const auto c = Counters();
    // The cast keeps the bit pattern of negatives: -1 is hashed as 0xFFFFFFFF.
    for (int i = 0; i < kCounterCount; ++i) words[i] = static_cast<uint32_t>(c[i]);
    hasher.Add(std::span<const uint32_t>(words));
}

std::string Currency::ToString() const {
    std::string s;
    for (const auto& t : DebugOrder()) {
        const int32_t v = this->*t.counter;
        if (v == 0) continue;
        s += t.tag;
        s += std::to_string(v);
        s += ' ';
    }
    return s;
}

std::string Currency::ToRichString() const {
    std::string s;
    for (const auto& t : DebugOrder()) {
        const int32_t v = this->*t.counter;
        if (v == 0) continue;
        s += *t.icon;
        s += ':';
        s += std::to_string(v);
        s += ' ';
    }
    return s;
}

std::string Currency::ToRichDescriptionString(
    const std::function<std::string(std::string_view key)>& zeroText) const {
    std::string s;
    for (const auto& t : DescriptionOrder()) {
        const int32_t v = this->*t.counter;
        if (v == 0) continue;
        s += std::to_string(v);
        s += Symbols::NBSP;
        s += *t.icon;
        s += ", ";
    }
    // Each entry ends in a comma and a blank, so the last comma is the trailing separator, even if
    // an icon contained one. No comma means every counter was zero.
    const size_t comma = s.rfind(',');
    if (comma == std::string::npos) return zeroText ? zeroText("zero_currency") : std::string();
    s.resize(comma);
    return s;
}

void to_json(nlohmann::json& j, const Currency& c) {
    j = nlohmann::json::object();
    const auto v = c.Counters();
    for (int i = 0; i < Currency::kCounterCount; ++i) j[kJsonNames[i]] = v[i];
    j["NonWildSpirit"] = c.NonWildSpirit();
    j["NetFinalVP"] = c.NetFinalVP();
    j["NetTurnVP"] = c.NetTurnVP();
}

void from_json(const nlohmann::json& j, Currency& c) {
    if (!j.is_object()) throw nlohmann::json::type_error::create(302, "a currency must be an object", &j);
    // Values reach c only after the loop: a throw leaves c untouched, and a missing key yields 0,
    // not c's old value.
    std::array<int32_t, Currency::kCounterCount> v{};
    for (int i = 0; i < Currency::kCounterCount; ++i) {
        auto it = j.find(kJsonNames[i]);
        if (it == j.end()) continue;
        // Null and floats such as 3.0 are refused too.
        if (!it->is_number_integer())
            throw nlohmann::json::type_error::create(
                302, std::string("currency counter ") + kJsonNames[i] + " must be an integer", &j);
        v[i] = it->get<int32_t>();
    }
    c = Currency::FromCounters(v);
}

}  // namespace kt
