#pragma once
// Every card set this build holds, for the programs and tests that load card data. The list
// lives here, above every set's folder, so that the controller below knows no particular set:
// it sees only BaseSetModule() (controller/set_module.h), whose decision kinds already cover the
// answers of every set's cards.

#include <span>

#include "controller/set_module.h"
#include "rules/ability_registry.h"

namespace kt {

// The modules of this build, the base set first.
SetModuleList SetModules();

// A registry of the framework's bases and the abilities of every module of the list, for loading
// the card data of those sets (built once per catalogue, immutable afterwards).
AbilityRegistry SetModuleAbilities(SetModuleList modules = SetModules());

}  // namespace kt
