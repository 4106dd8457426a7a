#pragma once
// The game-event bus: notices about the course of one game (and a few views opening and closing)
// for the listeners that follow the game without taking part in it, the tutorial and the
// achievement listener. Raisers and listeners never see each other: a raiser builds an event and
// hands it to the game's bus (TriggerEvent); the dispatch passes it to every registered handler
// in registration order and runs each handler's routine to its end before it asks the next one.
// A raiser either awaits the dispatch or starts it detached and goes on at once.
//
// Each game has its own bus (its context owns it; see rules/game_context.h): a listener registers
// with the bus of the game it follows, and clearing one game's bus leaves every other game's
// alone. A bus is used by the thread that runs its game.
//
// Events are immutable once made and shared through GameEventPtr. The events themselves are
// declared with the views that show them (rules/events/game_events.h).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/routine.h"

namespace kt {

// The marker of every event of the bus.
class IGameEvent {
public:
    virtual ~IGameEvent() = default;

protected:
    IGameEvent() = default;
    IGameEvent(const IGameEvent&) = default;
    IGameEvent& operator=(const IGameEvent&) = default;
};

using GameEventPtr = std::shared_ptr<const IGameEvent>;

// A listener of the bus. The handler tests the event's concrete class itself and lets its routine
// end at once for the events it does not handle. Its routine may run for several frames; a
// handler may be running routines for two events at once (a detached dispatch can overlap an
// awaited one) and must tolerate it.
class IGameEventHandler {
public:
    virtual ~IGameEventHandler() = default;
    virtual Routine ProcessGameEvent(GameEventPtr gameEvent) = 0;
};

// One game's list of handlers in registration order; the same handler may stand in it more
// than once.
class GameEventBus {
public:
    GameEventBus() = default;
    GameEventBus(const GameEventBus&) = delete;
    GameEventBus& operator=(const GameEventBus&) = delete;

    // Appends the handler (not owned; it must stay alive while registered). A handler already in
    // the list is added again. A null handler is refused with std::invalid_argument.
    void AddHandler(IGameEventHandler* eventHandler);
    // Clears the list (there is no removal of one handler).
    void RemoveHandlers();
    std::size_t HandlerCount() const { return _handlers.size(); }
    // Makes the dispatch routine; nothing is looked at until its first step. At the first step
    // the dispatch takes a copy of the handler list (a handler added later does not get this
    // event) and then, for each handler in turn, asks for its routine and runs it to its end.
    // With no handler the routine ends at its first step without waiting. If the list is cleared
    // while the dispatch waits on a handler, the dispatch ends when that handler's routine ends:
    // the handlers after it were unregistered and may be gone. A stopped dispatch calls no
    // further handler. The bus must outlive the dispatch.
    Routine TriggerEvent(GameEventPtr gameEvent);

private:
    std::vector<IGameEventHandler*> _handlers;
    // Counts the clearings, so a running dispatch can tell that its copy names handlers that
    // were unregistered under it.
    uint64_t _clearings = 0;
};

}  // namespace kt
