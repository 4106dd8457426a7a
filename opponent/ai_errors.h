#pragma once
// The errors the computer opponent raises out of its routines. Nothing in the opponent catches
// them: they reach the game loop's caller.
//
// A case the opponent has no play for (an unsupported difficulty, "AI set to ..."; a card whose
// exchange or penalty it does not know; a choice that needs the look-ahead planner) raises the
// shared NotImplementedError (a contract error: the caller asked for a play that is not built).

#include <stdexcept>

#include "engine/errors.h"

namespace kt {

// The list of candidate moves was empty ("No actions").
class NoActionsError : public ContractErrorOf<std::logic_error> {
public:
    NoActionsError() : KindedError("No actions") {}
};

}  // namespace kt
