#pragma once
// A set's module: the one place that registers what the set adds to the game, its action and
// decision kinds (controller/action_kinds.h) and its card abilities (rules/ability_registry.h).
// The base set's module (controller/base_set_module.cpp) is the model: an expansion set's
// module lives beside its abilities (expansions/<set>/<set>_module.cpp), has the same two
// functions, and is added to the list of the build's sets (expansions/all_sets/all_sets.h).
// The controller itself reads only the base module's kinds.

#include "rules/ability_registry.h"
#include <string_view>

namespace kt {

class ActionKindList;

struct SetModule {
    std::string_view Name;
    // Adds the set's action, decision and chat kinds, in the order its saves list them.
    void (*RegisterKinds)(ActionKindList& kinds);
    // Adds the set's ability classes.
    void (*RegisterAbilities)(AbilityRegistry& registry);
};

const SetModule& BaseSetModule();

}  // namespace kt
