#pragma once
// The slot bits of a deck card.

#include <cstdint>
#include <string_view>

namespace kt {

enum class eSlot : int32_t { None = 0, Upper = 1, Middle = 2, Lower = 4, All = 7 };

constexpr eSlot operator|(eSlot a, eSlot b) {
    return static_cast<eSlot>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr eSlot operator&(eSlot a, eSlot b) {
    return static_cast<eSlot>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
constexpr eSlot operator^(eSlot a, eSlot b) {
    return static_cast<eSlot>(static_cast<int32_t>(a) ^ static_cast<int32_t>(b));
}

// "Upper", "Middle", "Lower", "None", "All"; other combinations as their number.
std::string_view SlotName(eSlot slot);

}  // namespace kt
