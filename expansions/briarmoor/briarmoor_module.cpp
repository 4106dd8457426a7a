// The Briarmoor set's module: its Tarn cards', Advancements' and leaders' abilities, registered
// in this one place. Its cards' answers are decision kinds the base module already lists, so it
// adds none.

#include "expansions/briarmoor/briarmoor_module.h"

#include "expansions/briarmoor/advancement_abilities.h"
#include "expansions/briarmoor/leader_forms.h"
#include "expansions/briarmoor/tarn_abilities.h"

namespace kt {

namespace {

void RegisterBriarmoorKinds(ActionKindList&) {}

void RegisterBriarmoorAbilities(AbilityRegistry& registry) {
    RegisterBriarmoorTarnAbilities(registry);
    RegisterBriarmoorAdvancementAbilities(registry);
    RegisterBriarmoorLeaderForms(registry);
}

}  // namespace

const SetModule& BriarmoorSetModule() {
    static constexpr SetModule module{"Briarmoor",
                                      {.Flag = Expansions::Briarmoor,
                                       .Name = "briarmoor",
                                       .BundleName = "briarmoor",
                                       .RepositoryAsset = "BriarmoorRepository",
                                       .MergeOrder = 2,
                                       .LeadersFollowSwitch = true,
                                       .DisplayKey = "expansion_name_Briarmoor",
                                       .Colours = {0xf0b8b0, 0xb05a5e, 0x521e2a}},
                                      &RegisterBriarmoorKinds,
                                      &RegisterBriarmoorAbilities};
    return module;
}

}  // namespace kt
