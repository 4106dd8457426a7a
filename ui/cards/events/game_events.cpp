/*
 * Keeps the process-wide handler list and walks it one handler at a time for a raised event. The
 * list may change while a dispatch is suspended in a handler's routine, so TriggerEvent works from
 * its own copy and compares the clearing count to learn that this copy has gone stale. The
 * field-less events are built at their first request and shared from then on.
 */
#include "ui/cards/events/game_events.h"

#include <stdexcept>
#include <vector>

namespace kt {

namespace {

struct HandlerList {
    std::vector<IGameEventHandler*> handlers;
    // Counts the clearings, so a running dispatch can tell that its copy names handlers that
    // were unregistered under it.
    uint64_t clearings = 0;
};

// Made empty on first use, lives for the whole process, only ever cleared.
HandlerList& EventHandlers() {
    static HandlerList list;
    return list;
}

}  // namespace

void GameEventController::AddHandler(IGameEventHandler* eventHandler) {
    if (eventHandler == nullptr) {
        throw std::invalid_argument("GameEventController.AddHandler: the handler is null");
    }
    EventHandlers().handlers.push_back(eventHandler);
}

void GameEventController::RemoveHandlers() {
    HandlerList& list = EventHandlers();
    list.handlers.clear();
    ++list.clearings;
}

std::size_t GameEventController::HandlerCount() {
    return EventHandlers().handlers.size();
}

Routine GameEventController::TriggerEvent(GameEventPtr gameEvent) {
    HandlerList& list = EventHandlers();
    if (list.handlers.empty()) co_return;
    // A handler's routine may add a handler, and push_back can reallocate the shared vector under
    // a loop that walked it directly.
    const std::vector<IGameEventHandler*> handlers = list.handlers;
    const uint64_t clearings = list.clearings;
    for (IGameEventHandler* handler : handlers) {
        // With A, B and C copied and a clearing during A's routine, the count differs here and B
        // is not touched, even if new handlers were added since.
        if (list.clearings != clearings) co_return;
        co_await handler->ProcessGameEvent(gameEvent);
    }
}

const std::shared_ptr<const GameBeginEvent>& GameBeginEvent::staticInstance() {
    // The constructor is private, out of reach for std::make_shared, hence the plain new.
    static const std::shared_ptr<const GameBeginEvent> instance(new GameBeginEvent());
    return instance;
}

const std::shared_ptr<const GameCompleteEvent>& GameCompleteEvent::staticInstance() {
    static const std::shared_ptr<const GameCompleteEvent> instance(new GameCompleteEvent());
    return instance;
}

const std::shared_ptr<const TutorialCompletedEvent>& TutorialCompletedEvent::staticInstance() {
    static const std::shared_ptr<const TutorialCompletedEvent> instance(
        new TutorialCompletedEvent());
    return instance;
}

}  // namespace kt
