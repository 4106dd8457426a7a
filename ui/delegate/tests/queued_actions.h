#pragma once
// What the decision tests need of the controller's queue: handlers that refuse every action, or
// every action at the queue only, while set, and an action's text without its place in the log,
// to compare what was queued.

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

// While on, passes the controller's check of each action and refuses it at the queue, which asks
// again: as the queue does when it refuses what the check does not ask (a card's question or a
// reorder awaited, the action not legal between the entries being played).
class RefusedAtTheQueue final : public IGameActionHandler {
public:
    bool on = true;
    bool CanQueueAction(const IGameAction& a) override {
        if (!on) return true;
        const bool again = &a == _checked;
        _checked = again ? nullptr : &a;
        return !again;
    }
    bool ProcessAction(IGameAction&, GameActionProcessor&) override { return false; }

private:
    const IGameAction* _checked = nullptr;
};

// Every member of the action but its place in the log.
inline std::string Text(const IGameAction& a) {
    Json j = a.ToJson();
    j.erase("UID");
    return DumpSaveText(j);
}

}  // namespace kt::test
