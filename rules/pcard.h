#pragma once
// The kinds of physical card, and the null card's id. Actions, decisions and logs name a card by
// its kind and id.

#include <cstdint>
#include <string_view>

namespace kt {

enum class ePCard : int32_t {
    Advancement = 0,  // leaders included
    TarnCard = 1,
    Card = 2,
    Amulet = 3,
};

// The id of the null card: a declined choice names it.
inline constexpr int32_t kNullCardId = -595;

constexpr std::string_view ToString(ePCard kind) {
    switch (kind) {
        case ePCard::Advancement: return "Advancement";
        case ePCard::TarnCard: return "TarnCard";
        case ePCard::Card: return "Card";
        case ePCard::Amulet: return "Amulet";
    }
    return "Unknown";
}

}  // namespace kt
