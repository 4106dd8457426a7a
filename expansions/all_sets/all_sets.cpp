/*
 * Gathers the card sets' modules into one fixed list and fills ability registries from such lists.
 */
#include "expansions/all_sets/all_sets.h"

#include "expansions/briarmoor/briarmoor_module.h"
#include "expansions/skyloom/skyloom_module.h"
#include "expansions/starwick/starwick_module.h"

namespace kt {

SetModuleList SetModules() {
    // Static so the array outlives the call, should the returned list merely view it.
    static const SetModule* const modules[] = {&BaseSetModule(), &StarwickSetModule(),
                                                 &BriarmoorSetModule(), &SkyloomSetModule()};
    return modules;
}

AbilityRegistry SetModuleAbilities(SetModuleList modules) {
    AbilityRegistry registry;
    registry.RegisterFramework();
    for (const SetModule* module : modules) module->RegisterAbilities(registry);
    return registry;
}

}  // namespace kt
