/*
 * Forwards the static event calls to the bus of the game bound to this thread, so each of them
 * throws ContractBrokenError when none is bound, and makes the shared field-less events on first
 * use.
 */
#include "rules/events/game_events.h"

#include <stdexcept>
#include <vector>

namespace kt {

void GameEventController::AddHandler(IGameEventHandler* eventHandler) {
    GameContext::Current().Events.AddHandler(eventHandler);
}

void GameEventController::RemoveHandlers() { GameContext::Current().Events.RemoveHandlers(); }

std::size_t GameEventController::HandlerCount() {
    return GameContext::Current().Events.HandlerCount();
}

Routine GameEventController::TriggerEvent(GameEventPtr gameEvent) {
    // The bus is looked up at the call, not when the returned routine is stepped.
    return GameContext::Current().Events.TriggerEvent(std::move(gameEvent));
}

const std::shared_ptr<const GameBeginEvent>& GameBeginEvent::staticInstance() {
    // The constructor is private and out of reach for std::make_shared, hence the plain new.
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
