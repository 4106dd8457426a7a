/*
 * Checks that a UI delegate which shows nothing also costs nothing: its routines come back already
 * finished, with no coroutine made and no frame spent. A table pairs the name of each routine
 * operation with a function that calls it through the IUIDelegate interface, taking its arguments
 * from one shared Args object. One test runs the entries singly, another awaits the whole table
 * several times inside a coroutine, and the last covers the calls that return no routine. Args has
 * to outlive the routines made from it, since the calls receive it by reference.
 */
#include "rules/contracts/null_ui_delegate.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/errors.h"
#include "rules/advancement.h"
#include "rules/card.h"
#include "rules/card_data.h"
#include "rules/game_state.h"

namespace kt {
namespace {

// What the calls below pass. The silent delegate never touches the game controller (nor any
// other argument), so a stand-in address is enough for the controller, whose type is not
// complete here.
struct Args {
    GameState state;
    Player player;
    Card card = Card::Create(7, 0);
    AdvancementData design;
    // The advancement takes the design's address, and members are initialised in the order they
    // are declared, so design has to stay above it.
    Advancement advancement = Advancement::Create(3, &design, eSlot::None);
    alignas(std::max_align_t) unsigned char controllerStandIn[64] = {};
    GameController& controller =
        *static_cast<GameController*>(static_cast<void*>(controllerStandIn));
    Currency currency;
    std::vector<std::vector<TarnCardRef>> tarnLevels{{TarnCardRef(1)}, {TarnCardRef(2)}};
    std::vector<AdvancementRef> advancements{AdvancementRef(3)};
    std::vector<CardRef> cards{CardRef(4), CardRef(5)};
    std::vector<LeaderRef> leaders{LeaderRef(5)};
    std::vector<AmuletRef> amulets{AmuletRef(0)};
    std::vector<IPhysicalCardRef> keys{CardRef(4), AdvancementRef(3)};
    CardCurrencyFunc cardMod = [](CardRef) { return Currency(); };
    CurrencyMapFunc map = [](Currency c) { return c; };
    Prompt prompt = PromptOf<BurrowWyrmPrompt>(1);
    Answer answer;
};

// Holds a function and not a finished Routine, because the tests make a fresh routine at each use.
// The name goes into the failure messages.
struct RoutineCall {
    const char* name;
    std::function<Routine(IUIDelegate&, Args&)> call;
};

// clang-format off
#define KT_CALL(op, ...) \
    { #op, [](IUIDelegate& ui, [[maybe_unused]] Args& f) { return ui.op(__VA_ARGS__); } }
// clang-format on

// Every routine operation of the interface, in its declared order.
const std::vector<RoutineCall>& AllRoutineCalls() {
    // Built once, on the first call, and shared by the tests. An entry's arguments are evaluated
    // when it is called, not here. Operations without arguments leave f unused, hence the
    // maybe_unused in the macro.
    static const std::vector<RoutineCall> calls = {
        KT_CALL(MountRoutine, f.state, f.controller, "chat"),
        KT_CALL(DrawTarns, f.tarnLevels),
        KT_CALL(GiveTarn, 1, TarnCardRef(2)),
        KT_CALL(DrawAdvancements, f.advancements),
        KT_CALL(DiscardAdvancements, 1, f.advancements),
        KT_CALL(GiveAdvancement, 1, f.card, AdvancementRef(3)),
        KT_CALL(GiveAdvancementToWorkshop, 1, f.card, AdvancementRef(3)),
        KT_CALL(GiveAdvancementFromWorkshop, 1, AdvancementRef(3), f.card, f.card),
        KT_CALL(MoveAdvancement, 1, f.card, f.card, AdvancementRef(3), CardRef(4)),
        KT_CALL(ReturnAdvancement, 1, f.card, AdvancementRef(3)),
        KT_CALL(ReturnTarn, 1, TarnCardRef(2)),
        KT_CALL(PushOnDeck, 1, CardRef(4)),
        KT_CALL(PushToField, 1, CardRef(4)),
        KT_CALL(PushToFieldFromDeck, 1, CardRef(4)),
        KT_CALL(PutInDeckFromField, 1, CardRef(4)),
        KT_CALL(PutInDeckFromDiscard, 1, CardRef(4)),
        KT_CALL(DiscardField, 1, f.cards),
        KT_CALL(ClearDiscardPile, 1),
        KT_CALL(DiscardDeckCard, 1, CardRef(4), true),
        KT_CALL(DiscardTarn, 1, TarnCardRef(2)),
        KT_CALL(OnPlayerSpoiled, 1),
        KT_CALL(OnPlayerUnspoiled, 1),
        KT_CALL(UpdateCurrency, 1),
        KT_CALL(ForceUpdatePassiveResources, 1, true),
        KT_CALL(UpdateUsableCards),
        KT_CALL(UpdatePlayerCard, CardRef(4), f.currency),
        KT_CALL(StartPlayerTurn, 1),
        KT_CALL(SetupPlantingPhase),
        KT_CALL(SetupHarvestPhase),
        KT_CALL(EndHarvestPhase),
        KT_CALL(SetupDiscardPhase),
        KT_CALL(RunDiscardCardDialog, CardRef(4), f.player, f.card, f.player),
        KT_CALL(RunDiscardCardsDialog, f.cards, f.player, f.card, true),
        KT_CALL(RunChooseCardToResourceModDialog, f.cards, f.player, f.currency, f.card),
        KT_CALL(RunSunstoneAerieDialog, f.player, f.card, f.currency),
        KT_CALL(SetupGameOver),
        KT_CALL(RunFlipManaTokenDialog, f.player, f.card),
        KT_CALL(GiveTarnFromDeck, 1, TarnCardRef(2), 1),
        KT_CALL(RunReorderFieldDialog, 1),
        KT_CALL(ChooseLeader, f.leaders, 1, f.state, f.controller),
        KT_CALL(GiveLeader, 1, f.card, LeaderRef(5)),
        KT_CALL(UpgradeLeader, 1, f.card, LeaderRef(5)),
        KT_CALL(Present, f.prompt, f.answer),
        KT_CALL(RunFreeAdvancementDialog, f.advancements, true, f.player, f.card),
        KT_CALL(RunObtainDiscountedAdvancementDialog, f.advancements, 1, f.player, f.card, f.card),
        KT_CALL(RunReorderDeckDialog, 1, 1, 1),
        KT_CALL(GiveDuplicateCard, 1, CardRef(4)),
        KT_CALL(ChooseAmulet, f.amulets, 1, f.state, f.controller),
        KT_CALL(RunCurrencyExchangeDialog, f.map, eAbilityBenefits::Mana, 1, 1,
                eAbilityBenefits::Mana, f.player, f.card),
        KT_CALL(RunBarkarbWorkshopDialog, f.player, f.advancement, f.card),
    };
    return calls;
}

#undef KT_CALL

TEST(NullUIDelegate, EveryRoutineIsAlreadyDone) {
    Args args;
    IUIDelegate& ui = NullUIDelegate::staticInstance();
    // Guards the table against a lost entry, which the loop below could not notice. A new
    // operation needs both an entry and a new count.
    ASSERT_EQ(AllRoutineCalls().size(), 50u);
    for (const RoutineCall& c : AllRoutineCalls()) {
        // A Routine that tests false has no coroutine behind it, yet it must still report Done, or
        // a caller waiting for it would be stuck.
        Routine r = c.call(ui, args);
        EXPECT_FALSE(r) << c.name << " made a coroutine";
        EXPECT_TRUE(r.Done()) << c.name;
        EXPECT_EQ(RunRoutineStepped(c.call(ui, args)), 0) << c.name << " took a frame";
    }
}

TEST(NullUIDelegate, AWholeReplayThroughItRunsWithoutAFrame) {
    Args args;
    // The closure is kept in a named variable because a lambda coroutine reads its captures from
    // the closure object, which must live until the routine has finished.
    auto replay = [&args]() -> Routine {
        IUIDelegate& ui = NullUIDelegate::staticInstance();
        // That makes 3 * 50 = 150 awaits in a row; one that gave up control would raise the frame
        // count above 0.
        for (int turn = 0; turn < 3; ++turn) {
            for (const RoutineCall& c : AllRoutineCalls()) co_await c.call(ui, args);
        }
    };
    EXPECT_EQ(RunRoutineStepped(replay()), 0);
}

TEST(NullUIDelegate, EveryCallIsSilent) {
    NullUIDelegate& ui = NullUIDelegate::staticInstance();
    EXPECT_EQ(&ui, &NullUIDelegate::staticInstance());

    ui.InitialiseInputContext();
    ui.InitialiseInputEvents();
    ui.EnablePushing();
    ui.EnablePassPhase();
    ui.ShowSaveAnim();
    Player remote;
    auto trigger = std::make_shared<AsyncTask<>>();
    ui.StartWaitForRemoteActionDialog(trigger, remote, "ui_waiting_for_player");
    EXPECT_FALSE(trigger->IsComplete());  // the caller completes it, not the delegate

    // A prompt presented to nobody stays unanswered: its ability plays nothing for it.
    Args args;
    EXPECT_EQ(RunRoutineStepped(ui.Present(args.prompt, args.answer)), 0);
    EXPECT_FALSE(args.answer.Answered());

    // Quit is the exception to the silence. The second check shows that ContractError can be
    // caught as std::logic_error.
    EXPECT_THROW(ui.Quit(), ContractError);
    EXPECT_THROW(ui.Quit(), std::logic_error);
}

}  // namespace
}  // namespace kt
