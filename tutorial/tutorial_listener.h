#pragma once
// The bridge between a tutorial game and its lesson: the listener sees every action of the game
// before any other handler and every event of the game's bus, turns each into a tutorial record
// (tutorial_actions.h) and hands it to the lesson's controller, which stores it for the script,
// holds it or refuses it. It also answers the game's question whether an action may be queued.

#include <memory>

#include "controller/action_handler.h"
#include "foundation/game_event_bus.h"
#include "tutorial/tutorial_actions.h"

namespace kt {

class TutorialController;

class TutorialEventListener final : public IGameActionHandler, public IGameEventHandler {
public:
    explicit TutorialEventListener(TutorialController& controller) : _controller(controller) {}

    // The record of a game action of one of the fourteen kinds the tutorial follows, else null.
    // Each class test takes derived classes too and a later test wins: a leader upgrade (a
    // purchase) is only an upgrade, a vertical invocation only a vertical one.
    static TutorialActionPtr ConvertAction(const IGameAction* action);
    // The same over the seven events the tutorial follows.
    static TutorialActionPtr ConvertEvent(const IGameEvent* gameEvent);

    // Refused while a blocker of the lesson refuses the action's record (or, for an action
    // without a record, refuses "none").
    bool CanQueueAction(const IGameAction& action) override;
    // True when the lesson swallows the action; a held planting pass leaves its wait in
    // `processor`. An action without a record goes on untouched.
    bool ProcessAction(IGameAction& action, GameActionProcessor& processor) override;
    // A converted event makes the bus wait one frame for the lesson; any other costs nothing.
    Routine ProcessGameEvent(GameEventPtr gameEvent) override;

private:
    TutorialController& _controller;
};

}  // namespace kt
