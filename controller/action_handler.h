#pragma once
// The handler chain through which every action is queued and played. The controller asks every
// handler before an action is queued (any may veto it) and passes each played action to them,
// newest handler first; a handler may leave a routine to run in the processor, and returning
// true keeps the action from the handlers after it. The controller itself is the last handler.

#include "controller/actions.h"
#include "engine/routine.h"

namespace kt {

// One per played action, shared by every handler of the chain for that action. A handler that
// leaves no routine leaves the previous one in place; awaiting a finished routine is free.
struct GameActionProcessor {
    kt::Routine Routine;
};

class IGameActionHandler {
public:
    virtual ~IGameActionHandler() = default;
    // False vetoes the action: it is neither numbered nor sent nor appended.
    virtual bool CanQueueAction(const IGameAction& action) = 0;
    // True: the action is handled and no later handler sees it.
    virtual bool ProcessAction(IGameAction& action, GameActionProcessor& processor) = 0;
};

}  // namespace kt
