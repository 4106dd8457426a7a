#include "expansions/all_sets/all_sets.h"

#include "expansions/briarmoor/briarmoor_module.h"
#include "expansions/skyloom/skyloom_module.h"
#include "expansions/starwick/starwick_module.h"

namespace kt {

std::span<const SetModule* const> SetModules() {
    static const SetModule* const modules[] = {&BaseSetModule(), &StarwickSetModule(),
                                                 &BriarmoorSetModule(), &SkyloomSetModule()};
    return modules;
}

AbilityRegistry SetModuleAbilities() {
    AbilityRegistry registry;
    registry.RegisterFramework();
    for (const SetModule* module : SetModules()) module->RegisterAbilities(registry);
    return registry;
}

}  // namespace kt
