#include "rules/game_context.h"

namespace kt {

GameContext& GameContext::Current() {
    if (GameContext* bound = ThreadBinding<GameContext>::Bound()) return *bound;
    thread_local GameContext own;
    return own;
}

}  // namespace kt
