#pragma once

// The pieces of an action's text form ("ClassName:seat/field/..."), which the log, the replay
// checks and the saves compare: one spelling for every action's ToString.

#include <cstdint>
#include <string>

#include "controller/actions.h"

namespace kt::action_text {

inline std::string Head(const IGameAction& a) { return std::string(a.ClassName()) + ":" + std::to_string(a.PlayerIdx); }

inline std::string Id(int32_t v) { return std::to_string(v); }

}  // namespace kt::action_text
