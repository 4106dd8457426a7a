#pragma once
// What the decision tests share: a handler that refuses every action on demand, and the text an
// action is compared by.

#include <string>

#include "config/json_io.h"
#include "controller/game_controller.h"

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
