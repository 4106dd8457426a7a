#pragma once
// What the decision tests need of the controller's queue: a handler that refuses every action
// while set, and an action's text without its place in the log, to compare what was queued.

#include <string>

#include "config/json_io.h"
#include "controller/action_handler.h"

namespace kt::test {

// Refuses every action while set.
class Veto final : public IGameActionHandler {
public:
    bool on = false;
    bool CanQueueAction(const IGameAction&) override { return !on; }
    bool ProcessAction(IGameAction&, GameActionProcessor&) override { return false; }
};

// Every member of the action but its place in the log.
inline std::string Text(const IGameAction& a) {
    Json j = a.ToJson();
    j.erase("UID");
    return DumpSaveText(j);
}

}  // namespace kt::test
