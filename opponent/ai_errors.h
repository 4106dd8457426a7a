#pragma once
// The errors the computer opponent raises out of its routines. Nothing in the opponent catches
// them: they reach the game loop's caller.
//
// A case the opponent has no play for (an unsupported difficulty, "AI set to ..."; a card whose
// exchange or penalty it does not know; a choice that needs the look-ahead planner) raises the
// shared NotImplementedError.

#include <stdexcept>

#include "rules/contracts/null_ui_delegate.h"

namespace kt {

// The list of candidate moves was empty ("No actions").
class NoActionsError : public std::logic_error {
public:
    NoActionsError() : std::logic_error("No actions") {}
};

}  // namespace kt
