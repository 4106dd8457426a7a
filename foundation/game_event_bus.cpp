/*
 * Keeps the handler list and passes each event along it, using a count of clearings to stop
 * dispatches that were waiting when the list was cleared.
 */
#include "foundation/game_event_bus.h"

#include <stdexcept>

namespace kt {

void GameEventBus::AddHandler(IGameEventHandler* eventHandler) {
    if (eventHandler == nullptr)
        throw std::invalid_argument("GameEventController.AddHandler: the handler is null");
    _handlers.push_back(eventHandler);
}

void GameEventBus::RemoveHandlers() {
    _handlers.clear();
    ++_clearings;
}

Routine GameEventBus::TriggerEvent(GameEventPtr gameEvent) {
    if (_handlers.empty()) co_return;
    const std::vector<IGameEventHandler*> handlers = _handlers;
    const uint64_t clearings = _clearings;
    for (IGameEventHandler* handler : handlers) {
        // Comparing counts also catches a list that was cleared and refilled during the wait.
        if (_clearings != clearings) co_return;
        co_await handler->ProcessGameEvent(gameEvent);
    }
}

}  // namespace kt
