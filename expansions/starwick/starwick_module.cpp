// The Starwick set's module: its Tarn cards' and Advancements' abilities, registered in this one
// place. Its cards' answers are decision kinds the base module already lists, so it adds none.

#include "expansions/starwick/starwick_module.h"

#include "expansions/starwick/advancement_abilities.h"
#include "expansions/starwick/tarn_abilities.h"

namespace kt {

namespace {

void RegisterStarwickKinds(ActionKindList&) {}

void RegisterStarwickAbilities(AbilityRegistry& registry) {
    RegisterStarwickTarnAbilities(registry);
    RegisterStarwickAdvancementAbilities(registry);
}

}  // namespace

const SetModule& StarwickSetModule() {
    // Starwick has neither leaders nor amulets of its own: both are always merged.
    static constexpr SetModule module{"Starwick",
                                      {.Flag = Expansions::Starwick,
                                       .Name = "starwick",
                                       .BundleName = "starwick",
                                       .RepositoryAsset = "StarwickRepository",
                                       .MergeOrder = 1,
                                       .DisplayKey = "expansion_name_Starwick",
                                       .Colours = {0xeef2f8, 0xa8b4c8, 0x4a566e}},
                                      &RegisterStarwickKinds,
                                      &RegisterStarwickAbilities};
    return module;
}

}  // namespace kt
