/*
 * Names a slot combination by using its bits as an index: Upper | Lower is 1 + 4 = 5, "Upper,
 * Lower".
 */
#include "rules/slots.h"

#include <array>

namespace kt {

std::string_view SlotName(eSlot slot) {
    static constexpr std::array<std::string_view, 8> names{
        "None", "Upper", "Middle", "Upper, Middle", "Lower", "Upper, Lower", "Middle, Lower", "All"};
    const auto v = static_cast<int32_t>(slot);
    if (v < 0 || v > 7) return "Invalid";
    return names[static_cast<std::size_t>(v)];
}

}  // namespace kt
