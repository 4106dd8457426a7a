#pragma once
// A set's module: the one place that holds all of a set, what the rules know of it (its
// descriptor: flag, bundle, catalogue, command-line name, merge order, leader and amulet policy;
// rules/card_set.h) and what it adds to the game, its action and decision kinds
// (controller/action_kinds.h) and its card abilities (rules/ability_registry.h).
// The base set's module (controller/base_set_module.cpp) is the model: an expansion set's
// module lives beside its abilities (expansions/<set>/<set>_module.cpp), has the same parts, and
// is added to the list of the build's sets (expansions/all_sets/all_sets.h). A program hands its
// list of modules to whatever needs the sets (the runner's Services::Sets, the tools' card
// catalogues); nothing else names a particular set.

#include <span>
#include <string_view>
#include <vector>

#include "rules/ability_registry.h"
#include "rules/card_set.h"

namespace kt {

class ActionKindList;

struct SetModule {
    std::string_view Name;
    // What the rules know of the set.
    CardSetDescriptor Set;
    // Adds the set's action, decision and chat kinds, in the order its saves list them.
    void (*RegisterKinds)(ActionKindList& kinds);
    // Adds the set's ability classes.
    void (*RegisterAbilities)(AbilityRegistry& registry);
};

using SetModuleList = std::span<const SetModule* const>;

const SetModule& BaseSetModule();

// The descriptors of the modules, in the modules' order.
std::vector<const CardSetDescriptor*> CardSetsOf(SetModuleList modules);

}  // namespace kt
