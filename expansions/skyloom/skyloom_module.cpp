// The Skyloom set's module: its Tarn cards', Advancements', leaders' and amulets' abilities,
// registered in this one place. Its answers are decision kinds the base module already lists.

#include "expansions/skyloom/skyloom_module.h"

#include "expansions/skyloom/advancement_abilities.h"
#include "expansions/skyloom/amulet_abilities.h"
#include "expansions/skyloom/leader_abilities.h"
#include "expansions/skyloom/tarn_abilities.h"

namespace kt {

namespace {

void RegisterSkyloomKinds(ActionKindList&) {}

void RegisterSkyloomAbilities(AbilityRegistry& registry) {
    RegisterSkyloomTarnAbilities(registry);
    RegisterSkyloomAdvancementAbilities(registry);
    RegisterSkyloomLeaderAbilities(registry);
    RegisterSkyloomAmuletAbilities(registry);
}

}  // namespace

const SetModule& SkyloomSetModule() {
    // Tutorial games never merge Skyloom.
    static constexpr SetModule module{"Skyloom",
                                      {.Flag = Expansions::Skyloom,
                                       .Name = "skyloom",
                                       .BundleName = "skyloom",
                                       .RepositoryAsset = "SkyloomRepository",
                                       .MergeOrder = 3,
                                       .LeadersFollowSwitch = true,
                                       .AmuletsFollowSwitch = true,
                                       .InTutorials = false,
                                       .DisplayKey = "expansion_name_Skyloom",
                                       .Colours = {0xd8faf2, 0x7ac4c0, 0x2a5e66}},
                                      &RegisterSkyloomKinds,
                                      &RegisterSkyloomAbilities};
    return module;
}

}  // namespace kt
