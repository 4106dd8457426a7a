#pragma once

#include <cstdint>

namespace kt {

// The text styles the language data and the font stylers are keyed by; the counters use the
// number styles.
enum class KTFontType : int32_t {
    Standard = 0, CardTitle = 1, CardNumber_White = 2, CardNumber_Black = 3, CardDescription = 4,
    HUDInfo = 5, CommonsCardCounts = 6, PlayerGlowLabel = 7, ResultsPositionLabel = 8, HUDInfo_White = 9,
};

}  // namespace kt
