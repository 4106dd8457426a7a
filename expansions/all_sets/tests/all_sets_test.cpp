// The build's list of sets: the base set first, every set's abilities in one registry, and no
// expansion module adding action kinds the controller's saved-game reader would not know.

#include <gtest/gtest.h>

#include "controller/action_kinds.h"
#include "expansions/all_sets/all_sets.h"

namespace kt {
namespace {

TEST(AllSets, TheBaseSetComesFirstAndEverySetsAbilitiesAreRegistered) {
    ASSERT_GE(SetModules().size(), 2u);
    EXPECT_EQ(SetModules().front(), &BaseSetModule());
    const AbilityRegistry all = SetModuleAbilities();
    for (const std::string& cls : AbilityRegistry::Global().ClassNames())
        EXPECT_TRUE(all.IsRegistered(cls)) << cls;
    for (const char* starwick : {"AetherTree", "WoodSpriteHoard", "CanopyExplorer", "GiantToad"})
        EXPECT_TRUE(all.IsRegistered(starwick)) << starwick;
}

TEST(AllSets, NoExpansionAddsAKindOfItsOwn) {
    for (const SetModule* module : SetModules().subspan(1)) {
        ActionKindList kinds;
        module->RegisterKinds(kinds);
        EXPECT_TRUE(kinds.Actions().empty()) << module->Name;
    }
}

}  // namespace
}  // namespace kt
