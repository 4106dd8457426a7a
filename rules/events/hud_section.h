#pragma once
// The three sections of a player HUD's card area, top to bottom: one type for the HUD, the
// section-switch event and the lessons that wait for it.

#include <cstdint>

namespace kt {

enum class ViewedHUDSection : int32_t { FIELD = 0, TARNS = 1, DISCARD = 2 };

}  // namespace kt
