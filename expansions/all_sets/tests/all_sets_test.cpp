// The build's list of sets: the base set first, every set's abilities in one registry, no
// expansion module adding action kinds the controller's saved-game reader would not know, and a
// set's module as the one place that says what the set is.

#include "expansions/all_sets/all_sets.h"

#include <gtest/gtest.h>

#include "controller/action_kinds.h"
#include "controller/decision_actions.h"
#include "rules/tarn_ability.h"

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

TEST(AllSets, EverySetHasItsOwnFlagBundleAndNameAndTheExpansionsMergeInOrder) {
    const std::vector<const CardSetDescriptor*> sets = CardSetsOf(SetModules());
    for (std::size_t i = 0; i < sets.size(); ++i) {
        EXPECT_EQ(sets[i]->IsBase(), i == 0) << sets[i]->Name;
        for (std::size_t j = 0; j < i; ++j) {
            EXPECT_NE(sets[i]->Flag, sets[j]->Flag) << sets[i]->Name;
            EXPECT_STRNE(sets[i]->BundleName, sets[j]->BundleName);
            EXPECT_STRNE(sets[i]->Name, sets[j]->Name);
            if (j > 0) {
                EXPECT_LT(sets[j]->MergeOrder, sets[i]->MergeOrder) << sets[i]->Name;
            }
        }
    }
}

// A fourth set, written as a set's folder would write it: its module alone says what the set is
// and adds. Handed to the builders with the build's sets, it is found by its names and bundle,
// its abilities and its answer kind are registered, and nothing else was edited for it.
class LanternAbility final : public TarnCardAbilityBehaviour {};

class LanternAnswer final : public Decision<LanternAnswer, false> {
public:
    static constexpr std::string_view kClassName = "DecisionLanternAction";
    LanternAnswer(int32_t playerIdx, ePCard sourcePcardType, int32_t sourcePcardId)
        : Decision(playerIdx, sourcePcardType, sourcePcardId) {}
};

const SetModule& LanternSetModule() {
    static constexpr SetModule module{
        "Lantern",
        {.Flag = static_cast<Expansions>(8),
         .Name = "lantern",
         .BundleName = "lantern",
         .RepositoryAsset = "LanternRepository",
         .MergeOrder = 4},
        [](ActionKindList& kinds) {
            kinds.Add(DecisionKind<LanternAnswer>(0, ePCard::Advancement, 0));
        },
        [](AbilityRegistry& registry) { registry.Register<LanternAbility>("LanternAbility"); }};
    return module;
}

TEST(AllSets, AFourthSetIsItsModuleAndOneLineInTheList) {
    std::vector<const SetModule*> modules(SetModules().begin(), SetModules().end());
    modules.push_back(&LanternSetModule());

    const std::vector<const CardSetDescriptor*> sets = CardSetsOf(modules);
    const CardSetDescriptor* lantern = FindCardSetByName(sets, "lantern");
    ASSERT_NE(lantern, nullptr);
    EXPECT_EQ(FindCardSetByBundle(sets, "lantern"), lantern);
    EXPECT_EQ(ExpansionBundleNames(sets).back(), "lantern");

    EXPECT_TRUE(SetModuleAbilities(modules).IsRegistered("LanternAbility"));
    EXPECT_FALSE(SetModuleAbilities().IsRegistered("LanternAbility"));

    const ActionKindList kinds = BuildActionKinds(modules);
    ASSERT_NE(kinds.FindAction(LanternAnswer::kClassName), nullptr);
    EXPECT_EQ(kinds.Actions().size(), ActionKinds().Actions().size() + 1);
    EXPECT_EQ(ActionKinds().FindAction(LanternAnswer::kClassName), nullptr);
    // A module registering a kind another already has is refused.
    const SetModule* const twice[] = {&BaseSetModule(), &BaseSetModule()};
    EXPECT_THROW(BuildActionKinds(twice), std::logic_error);
}

}  // namespace
}  // namespace kt
