#pragma once
// Raises an event of the board's own (a dialog shown or gone) on the game's event bus, detached
// on the board's scheduler: the board goes on at once while the listeners take it. Without a
// scheduler nothing is raised.

#include <functional>
#include <memory>
#include <utility>

#include "engine/scheduler.h"
#include "rules/events/game_events.h"
#include "rules/game_state.h"

namespace kt {

inline void RaiseOnBoard(GameState& gs, RoutineScheduler* routines, GameEventPtr event) {
    if (routines) routines->Start(gs.Context().Events.TriggerEvent(std::move(event)), "board event");
}

inline void RaiseOnBoard(GameState& gs, const std::function<RoutineScheduler*()>& routines, GameEventPtr event) {
    RaiseOnBoard(gs, routines ? routines() : nullptr, std::move(event));
}

}  // namespace kt
