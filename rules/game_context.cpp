#include "rules/game_context.h"

#include "engine/errors.h"

namespace kt {

GameContext& GameContext::Current() {
    if (GameContext* bound = ThreadBinding<GameContext>::Bound()) return *bound;
    // A silent stand-in would let a listener or a counter land in no game at all, or in another
    // game's leftovers: whoever runs a game binds its context while it runs.
    throw ContractBrokenError("GameContext::Current: no game context is bound to this thread");
}

}  // namespace kt
