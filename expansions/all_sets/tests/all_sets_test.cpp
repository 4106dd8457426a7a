// The build's list of sets: the base set first, every set's abilities in one registry, no
// expansion module adding action kinds the controller's saved-game reader would not know, and a
// set's module as the one place that says what the set is.

#include "expansions/all_sets/all_sets.h"

#include <gtest/gtest.h>

#include "controller/action_kinds.h"
#include "controller/decision_actions.h"
#include "controller/persistent_game_state.h"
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

// The set's answer stands in a saved log like any other: read back with the table of the modules
// the game was played with, and refused, naming where it stands, by a reader given the build's
// sets alone.
TEST(AllSets, AFourthSetsAnswerReadsFromASaveOnlyWithItsModule) {
    std::vector<const SetModule*> modules(SetModules().begin(), SetModules().end());
    modules.push_back(&LanternSetModule());
    const ActionKindList withLantern = BuildActionKinds(modules);
    const ActionKindList without = BuildActionKinds(SetModules());

    PlayerConfigs seats = {
        std::make_shared<GamePlayerConfig>(0, ePlayerType::Human, "a", AIDifficulty::Easy, true),
        std::make_shared<GamePlayerConfig>(1, ePlayerType::AI, "b", AIDifficulty::Easy, false)};
    PersistentGameState saved(std::make_shared<GameConfig>(std::move(seats), eGameType::Local, 7,
                                                           eVPScalar::Half, 1, Expansions::None,
                                                           Expansions::None, Expansions::None,
                                                           nullptr));
    saved.ActionLog->Enqueue(std::make_shared<PlantingPassAction>(0));
    saved.ActionLog->Enqueue(std::make_shared<LanternAnswer>(1, ePCard::Advancement, 3));
    const std::string text = saved.ToJsonText();

    const auto read = PersistentGameState::FromJsonText(text, "lantern save", &withLantern);
    ASSERT_EQ(read->ActionLog->Size(), 2);
    const ActionPtr answer = read->ActionLog->Entries().at(1)->Action;
    ASSERT_NE(dynamic_cast<const LanternAnswer*>(answer.get()), nullptr);
    EXPECT_EQ(answer->PlayerIdx, 1);
    EXPECT_NE(withLantern.Of(*answer), nullptr);

    for (const ActionKindList* kinds : {&without, static_cast<const ActionKindList*>(nullptr)}) {
        try {
            PersistentGameState::FromJsonText(text, "lantern save", kinds);
            ADD_FAILURE() << "a reader without the set's module read its answer";
        } catch (const SaveFormatError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("lantern save"), std::string::npos) << message;
            EXPECT_NE(message.find("ActionLog._actions[1].Action"), std::string::npos) << message;
            EXPECT_NE(message.find("names no known action class"), std::string::npos) << message;
        }
    }
}

}  // namespace
}  // namespace kt
