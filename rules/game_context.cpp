#include "rules/game_context.h"

#include <algorithm>
#include <vector>

namespace kt {
namespace {
// The bound contexts of this thread, innermost last. Scopes that end out of order (two runners
// destroyed in the order they were made) take out their own entry only.
thread_local std::vector<const std::shared_ptr<GameContext>*> t_bound;
}  // namespace

GameContext& GameContext::Current() {
    if (!t_bound.empty() && *t_bound.back()) return **t_bound.back();
    thread_local GameContext own;
    return own;
}

GameContext::Scope::Scope(const std::shared_ptr<GameContext>& context) : _bound(&context) {
    t_bound.push_back(_bound);
}

GameContext::Scope::~Scope() {
    auto it = std::find(t_bound.rbegin(), t_bound.rend(), _bound);
    if (it != t_bound.rend()) t_bound.erase(std::next(it).base());
}

}  // namespace kt
