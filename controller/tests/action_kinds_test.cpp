#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string_view>

#include "controller/action_kinds.h"
#include "controller/decision_actions.h"
#include "controller/set_module.h"
#include "controller/tests/sample_actions.h"

namespace kt {
namespace {

// A class outside the modules that borrows a registered class name.
class BorrowedName final : public Record<BorrowedName, HarvestPhaseAction> {
public:
    static constexpr std::string_view kClassName = "PurchaseTarnCardAction";
    BorrowedName() : Record(0) {}
};

TEST(ActionKinds, EveryRecordHasOneKindThatPlaysItUnlessTheLoopReadsIt) {
    // Markers and passes are read by the loop itself; every other kind needs its handler, or
    // the controller would skip it without a word.
    const std::set<std::string_view> readByTheLoop = {"GameOverMarker", "PlantingPassAction",
                                                      "PlantingPushEndMarker", "HarvestPassAction",
                                                      "NetNegatedPromptAction"};
    for (const ActionPtr& a : testing::SampleActions()) {
        SCOPED_TRACE(std::string(a->ClassName()));
        const ActionKind* kind = ActionKinds().Of(*a);
        ASSERT_NE(kind, nullptr);
        EXPECT_EQ(kind->ClassName, a->ClassName());
        EXPECT_EQ(kind->Play == nullptr, readByTheLoop.contains(a->ClassName()));
        EXPECT_EQ(kind->HarvestPhase, dynamic_cast<const HarvestPhaseAction*>(a.get()) != nullptr);
    }
    EXPECT_EQ(ActionKinds().Of(BorrowedName()), nullptr);
}

TEST(ActionKinds, AClassIsRegisteredOnce) {
    ActionKindList kinds;
    BaseSetModule().RegisterKinds(kinds);
    EXPECT_EQ(kinds.Actions().size(), ActionKinds().Actions().size());
    EXPECT_THROW(kinds.Add(SeatKind<PlantingPassAction>()), std::logic_error);
    // The same class under another name is still the same class.
    ActionKind renamed = SeatKind<HarvestPassAction>();
    renamed.ClassName = "SomethingElse";
    EXPECT_THROW(kinds.Add(renamed), std::logic_error);
    EXPECT_EQ(kinds.FindAction("SomethingElse"), nullptr);
}

TEST(SetModules, TheBaseModuleRegistersEveryAbilityClassOfTheDefaultRegistry) {
    AbilityRegistry registry;
    registry.RegisterFramework();
    BaseSetModule().RegisterAbilities(registry);
    EXPECT_EQ(registry.ClassNames(), AbilityRegistry::Global().ClassNames());
}

}  // namespace
}  // namespace kt
