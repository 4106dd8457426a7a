#pragma once
// The benefit flags of card abilities: which kinds of benefit a design's abilities give, for the
// computer opponent and the views. A value is any combination; the rules test single bits.

#include <cstdint>

namespace kt {

enum class eAbilityBenefits : int32_t {
    None = 0,
    Decay = 1,
    Growth = 2,
    Mana = 4,
    TurnVP = 8,
    FinalVP = 16,
    AnimalSpirit = 32,
    ForestSpirit = 64,
    SkySpirit = 128,
    WildSpirit = 256,
    Guardian = 512,
    ManaToken = 1024,
    Cards = 2048,
    NegativeVP = 4096,
    CurseToken = 8192,
};

inline constexpr int32_t kAllAbilityBenefits = 16383;

constexpr eAbilityBenefits operator|(eAbilityBenefits a, eAbilityBenefits b) {
    return static_cast<eAbilityBenefits>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr eAbilityBenefits operator&(eAbilityBenefits a, eAbilityBenefits b) {
    return static_cast<eAbilityBenefits>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}

}  // namespace kt
