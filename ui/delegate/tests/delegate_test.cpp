// The UI delegate: which scenes a game mounts, mounting once, the slots it fills, the getters
// before mounting, the countdown's placing and the pause menu's hold on the pass and push
// controls.

#include <gtest/gtest.h>

#include "ui/delegate/tests/board_fixture.h"  // first: the rules headers before Qt's
#include "ui/board/area/seat_views.h"
#include "ui/board/markets/expand_commons_widget.h"
#include "ui/delegate/ui_delegate.h"
#include "ui/framework/input_context_manager.h"

#include <algorithm>

namespace kt::test {
namespace {

bool Contains(const std::vector<BoardScene>& v, BoardScene s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

// A scene that every game mounts belongs in this list. ConfigurationTable requires each of these
// in every case and counts whatever else was returned as that case's extra, so a new common scene
// left out here fails all the cases at once.
const std::vector<BoardScene> kAlways{
    BoardScene::Advancements, BoardScene::Tarns, BoardScene::PlayerArea, BoardScene::PurchaseCardAnim,
    BoardScene::SelectCard, BoardScene::SelectAdvancement, BoardScene::AdvancementInfo, BoardScene::TarnInfo,
    BoardScene::FieldCardInfo, BoardScene::PlayerResourceModify, BoardScene::Cheat,
    BoardScene::AdvancementPrioritySelect, BoardScene::CurrencyExchange, BoardScene::ReorderCards,
    BoardScene::UndoCardPurchaseAnim, BoardScene::Manual, BoardScene::Pause};

// Each case derives its scenes from seats, game type, expansions and platform. Two human seats on
// one device add PlayerTurn, for example, while one human against two computers adds nothing,
// although both games are local and use no expansions.
TEST(BoardScenes, ConfigurationTable) {
    const Seat human{ePlayerType::Human, {}};
    const Seat ai{ePlayerType::AI, {}};
    struct Case {
        const char* name;
        std::shared_ptr<GameConfig> config;
        BoardPlatform platform;
        std::vector<BoardScene> extra;  // beyond the scenes every game has, in load order
    };
    const Case cases[] = {
        {"two humans, no sets: the pass-to screen", BoardConfig({human, human}), BoardPlatform::Desktop,
         {BoardScene::PlayerTurn}},
        {"one human against computers: none", BoardConfig({human, ai, ai}), BoardPlatform::Desktop, {}},
        {"Skyloom with leaders and amulets",
         BoardConfig({human, ai}, eGameType::Local, Expansions::Skyloom, Expansions::Skyloom | Expansions::Starwick,
                     Expansions::Skyloom),
         BoardPlatform::Desktop,
         {BoardScene::SelectLeader, BoardScene::DiscountAdvancement, BoardScene::Amulet, BoardScene::SelectAmulet,
          BoardScene::FlipAmulet, BoardScene::Workshop}},
        {"Briarmoor", BoardConfig({human, ai}, eGameType::Local, Expansions::Briarmoor), BoardPlatform::Desktop,
         {BoardScene::BurrowWyrm, BoardScene::DiscountAdvancement, BoardScene::CardAbilityAndResourceModify,
          BoardScene::MoveAdvancement}},
        {"the console's extra row", BoardConfig({human, ai}), BoardPlatform::Console,
         {BoardScene::DetachablePadLayout}},
        {"the phone has none", BoardConfig({human, ai}), BoardPlatform::Phone, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<BoardScene> scenes = ScenesFor(*c.config, c.platform);
        for (BoardScene s : kAlways) EXPECT_TRUE(Contains(scenes, s)) << SceneRootType(s);
        std::vector<BoardScene> extra;
        // The extras keep the order in which ScenesFor returned them, so the comparison below
        // checks their order as well as their membership.
        for (BoardScene s : scenes)
            if (!Contains(kAlways, s)) extra.push_back(s);
        EXPECT_EQ(extra, c.extra);
        // Sorting goes by the enum's own values, so reordering the BoardScene enumerators changes
        // the load order this expects.
        EXPECT_TRUE(std::is_sorted(scenes.begin(), scenes.end()));  // the table's load order
    }
}

class DelegateTest : public ::testing::Test {
protected:
    // A fatal assertion inside a helper ends the helper, not the test that called it. A failed
    // mount is therefore reported here while the test body carries on.
    void Mount(UIDelegate& d, Game& g) { ASSERT_TRUE(RunFrames(d.MountRoutine(*g.State, *g.Controller, ""))); }
    Game Local(std::vector<Seat> seats) { return NewGame(BoardConfig(std::move(seats)), nullptr); }
    // As a fixture member it outlives every delegate a test body creates. Tests that need late
    // delivery build a loader of their own with false and hand the scenes over through DeliverAll.
    FakeSceneLoader loader;
};

TEST_F(DelegateTest, MountingDeliversEveryScene_ASecondMountLoadsNothing) {
    Game g = Local({{}, {ePlayerType::AI, {}}});
    UIDelegate d(loader, BoardPlatform::Desktop);
    Mount(d, g);
    EXPECT_TRUE(d.IsMounted());
    // Equality of the two vectors also means that no scene was asked for twice and that the
    // requests followed the table's order.
    EXPECT_EQ(loader.requested, ScenesFor(*g.State->Config, BoardPlatform::Desktop));
    ASSERT_NE(d.GetPlayerAreaSceneRoot(), nullptr);
    EXPECT_EQ(d.GetPlayerAreaSceneRoot()->SeatCount(), 2);
    EXPECT_NE(d.SceneRootOf(BoardScene::Advancements), nullptr);
    EXPECT_NE(d.SceneRootOf(BoardScene::Tarns), nullptr);

    // The same state and controller are mounted again, so the number of requests must stand still
    // and the area must keep its two seats instead of gaining two more.
    const std::size_t loads = loader.requested.size();
    Mount(d, g);
    EXPECT_EQ(loader.requested.size(), loads);
    EXPECT_EQ(d.GetPlayerAreaSceneRoot()->SeatCount(), 2);
}

TEST_F(DelegateTest, TheBoardGoesWithItsDelegateAndWithItsGame) {
    Game g = Local({{}, {ePlayerType::AI, {}}});
    Game next = Local({{}, {ePlayerType::AI, {}}, {ePlayerType::AI, {}}});
    // A QPointer turns null when its QObject is destroyed, which lets the test see a board's end
    // without touching freed memory. Both are declared outside the inner block so that they can
    // still be read after the delegate has gone.
    QPointer<KTPlayerAreaSceneRoot> first, second;
    {
        UIDelegate d(loader, BoardPlatform::Desktop);
        Mount(d, g);
        first = d.GetPlayerAreaSceneRoot();
        // Both games have an AI in seat 1, so what tells the boards apart is the seat count: 2 in
        // the first and 3 in the second.
        Mount(d, next);  // another game: a board of its own, the old one gone
        second = d.GetPlayerAreaSceneRoot();
        EXPECT_TRUE(first.isNull());
        ASSERT_FALSE(second.isNull());
        EXPECT_EQ(second->SeatCount(), 3);
    }
    EXPECT_TRUE(second.isNull());
}

TEST_F(DelegateTest, MountWaitsForScenesThatArriveLater) {
    FakeSceneLoader late(false);
    Game g = Local({{}, {ePlayerType::AI, {}}});
    UIDelegate d(late, BoardPlatform::Desktop);
    RoutineScheduler s;
    auto job = s.Start(d.MountRoutine(*g.State, *g.Controller, ""));
    // Nothing has been delivered during these ticks, so the routine has to be waiting still, and
    // the getter has to answer null instead of a half-built area.
    for (int i = 0; i < 5; ++i) s.Tick();
    EXPECT_TRUE(job->Running());
    EXPECT_EQ(d.GetPlayerAreaSceneRoot(), nullptr);
    late.DeliverAll();
    // The bound turns a mount that never finishes into a failed expectation instead of a hanging
    // test.
    for (int i = 0; i < 30 && job->Running(); ++i) s.Tick();
    EXPECT_FALSE(job->Running());
    EXPECT_NE(d.GetPlayerAreaSceneRoot(), nullptr);
}

TEST_F(DelegateTest, TheBoardsScenesStackByKindWhateverOrderTheyArriveIn) {
    // Siblings with equal z are painted in the order they were added. Running both arrival orders
    // shows that the stacking comes from explicit z values and not from that order.
    for (const bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "the last asked for arrives first" : "in the order asked");
        FakeSceneLoader late(false);
        Game g = Local({{}, {ePlayerType::AI, {}}});
        UIDelegate d(late, BoardPlatform::Desktop);
        QQuickItem canvas, dialogs;
        d.SetBoardLayers(&canvas, &dialogs);
        RoutineScheduler s;
        auto job = s.Start(d.MountRoutine(*g.State, *g.Controller, ""));
        // The routine gets a tick before the delivery so that it can ask for its scenes first.
        s.Tick();
        late.DeliverAll(reversed);
        for (int i = 0; i < 30 && job->Running(); ++i) s.Tick();
        ASSERT_FALSE(job->Running());
        // Reads the height a mounted root really has. SceneStackZ(market, true) instead gives the
        // height meant for a raised market, so no market has to be opened here.
        auto z = [&](BoardScene scene) { return qobject_cast<QQuickItem*>(d.SceneRootOf(scene))->z(); };
        // From bottom to top, the checks in this loop and below require: resting market, player
        // area, raised market, market toggles, purchase flights, undo flights. A new layer has to
        // find its place in that chain.
        for (BoardScene market : {BoardScene::Advancements, BoardScene::Tarns}) {
            EXPECT_LT(z(market), z(BoardScene::PlayerArea)) << "a resting market lies under the player area";
            EXPECT_GT(SceneStackZ(market, true), z(BoardScene::PlayerArea)) << "a raised one over it";
            EXPECT_LT(SceneStackZ(market, true), z(BoardScene::PurchaseCardAnim)) << "and under the flights";
        }
        EXPECT_LT(z(BoardScene::PurchaseCardAnim), z(BoardScene::UndoCardPurchaseAnim));
        // The market toggles stand on the canvas over a raised market: they close it.
        auto* toggles = d.GetPlayerAreaSceneRoot()->findChild<ExpandCommonsWidget*>();
        // The toggles are found as a QObject descendant of the player area, yet their visual
        // parent is the canvas. Their z is thus compared with the scenes on the canvas and not
        // with items inside the area.
        ASSERT_NE(toggles, nullptr);
        EXPECT_EQ(toggles->parentItem(), &canvas);
        EXPECT_GT(toggles->z(), SceneStackZ(BoardScene::Tarns, true));
        EXPECT_LT(toggles->z(), z(BoardScene::PurchaseCardAnim));
    }
}

TEST_F(DelegateTest, ARemountDropsHandlersOthersAdded) {
    Game g = Local({{}, {ePlayerType::AI, {}}});
    UIDelegate d(loader, BoardPlatform::Desktop);
    Mount(d, g);
    int foreign = 0;
    // Three slots of different signatures get a foreign handler, one of them in the Market group,
    // so clearing just the plain slots would not pass.
    d.Slots().PassPhase.Add([&] { ++foreign; });
    d.Slots().DeckCardPressed.Add([&](int32_t, int32_t, int32_t) { ++foreign; });
    d.Slots().Market.DelegateTarnDragStart.Add([&](const TarnCard*) { ++foreign; });
    // Mounting the same game loads nothing again, but it still has to reset the slots. Handlers
    // meant to last must therefore be added after the latest mount.
    Mount(d, g);
    d.Slots().PassPhase.Invoke();
    d.Slots().DeckCardPressed.Invoke(0, 1, 0);
    d.Slots().Market.DelegateTarnDragStart.Invoke(nullptr);
    EXPECT_EQ(foreign, 0);
    int count = 0;
    // This sums handlers over the slots, so wiring a further one in the delegate changes the
    // expected total. Leftovers from the first mount would raise it too.
    d.Slots().ForEach([&](auto& slot) { count += static_cast<int>(slot.Count()); });
    // One handler of the delegate's own in each, and the card dialogs' openers (board_zoom.h) of
    // a pressed deck card and of a workshop.
    EXPECT_EQ(count, 21);
    int market = 0;
    // Here filled slots are counted, not handlers: a slot with two handlers still adds one.
    d.Slots().ForEachMarket([&](auto& slot) { market += !slot.Empty(); });
    EXPECT_EQ(market, 8);
}

TEST_F(DelegateTest, BeforeMountingGettersAreNullAndOperationsSkipTheirVisualStep) {
    Game g = Local({{}, {ePlayerType::AI, {}}});
    UIDelegate d(loader, BoardPlatform::Desktop);
    EXPECT_EQ(d.GetPlayerAreaSceneRoot(), nullptr);
    EXPECT_EQ(d.GetAdvancementsSceneRoot(), nullptr);
    EXPECT_EQ(d.GetTarnsSceneRoot(), nullptr);
    EXPECT_EQ(d.Input(), nullptr);
    // Seats count from 0, so -1 stands for no seat.
    EXPECT_EQ(d.ActingSeat(), -1);
    // None of these calls has a board to act on. The test passes if they return, the routines
    // finish and, as checked below, nothing has reached the action log.
    d.EnablePushing();
    d.EnablePassPhase();
    d.DoOpenMenu();
    d.OnMenuClosed();
    d.DoUpdateViewedPlayer(0);
    d.ReloadState();
    EXPECT_TRUE(RunFrames(d.StartPlayerTurn(0), 1));
    EXPECT_TRUE(RunFrames(d.SetupHarvestPhase(), 1));
    EXPECT_TRUE(RunFrames(d.UpdateCurrency(1), 1));
    d.Slots().PassPhase.Invoke();  // empty before mounting
    EXPECT_EQ(g.Controller->ActionLog().Size(), 0);

    // An area that has not made its HUDs yet answers empty too.
    KTPlayerAreaSceneRoot area;
    EXPECT_EQ(area.GetHUD(0), nullptr);
    EXPECT_EQ(area.ActiveHUD(), nullptr);
    // The request for seat 0 is dropped, not remembered: the viewed player is still -1 afterwards.
    area.ShowPlayer(0);
    EXPECT_FALSE(area.HandleInputAction(KTPlayerAreaSceneRoot::kPassPhase));
    EXPECT_EQ(area.GetCurrentViewedPlayer(), -1);
}

TEST_F(DelegateTest, TheTurnCountdownIsPlacedForAnOnlinePlayerOnly) {
    // The index in this list is the seat number. Playing as "bob" means seat 1, which is why HUD
    // item 1 and timer seat 1 are expected below; "sam" matches no seat and can only watch.
    const std::vector<Seat> seats{{ePlayerType::Human, "ann"}, {ePlayerType::Human, "bob"}};
    for (const bool spectator : {false, true}) {
        SCOPED_TRACE(spectator ? "spectator" : "player");
        FakeSceneLoader l;
        OnlineGame online(seats, spectator ? "sam" : "bob", spectator);
        UIDelegate d(l, BoardPlatform::Desktop);
        QQuickItem countdown;
        d.SetTurnCountdown(&countdown);
        ASSERT_TRUE(RunFrames(d.MountRoutine(*online.game.State, *online.game.Controller, "")));
        KTPlayerAreaSceneRoot* area = d.GetPlayerAreaSceneRoot();
        ASSERT_NE(area, nullptr);
        EXPECT_EQ(d.IsLocalSpectator(), spectator);
        if (spectator) {
            // For a spectator the item given to SetTurnCountdown stays unparented, and the area
            // reports no timer seat.
            EXPECT_EQ(countdown.parentItem(), nullptr);
            EXPECT_EQ(area->NetTimerSeat(), -1);
        } else {
            EXPECT_EQ(countdown.parentItem(), area->GetHUDItem(1));
            EXPECT_EQ(area->NetTimerSeat(), 1);
        }
        // The countdown belongs to this loop body and not to the HUD it was placed in, so it is
        // taken out of the HUD while both still exist.
        countdown.setParentItem(nullptr);
    }
}

TEST_F(DelegateTest, ThePhoneBoardOpensWithTheAdvancementMarketExpandedAfterMounting) {
    Game g = Local({{}, {ePlayerType::AI, {}}});
    UIMobileDelegate d(loader, BoardPlatform::Phone);
    std::vector<std::pair<bool, bool>> expands;
    bool mountedWhenExpanded = false;
    // Added once the delegate has filled the slots, as the market view does when it arrives.
    loader.onDelivered = [&](BoardScene scene, QObject*) {
        // The callback captures d by reference while the loader belongs to the fixture, so no
        // scene may be delivered after this test's delegate has gone.
        if (scene != BoardScene::Advancements) return;
        d.Slots().ExpandAdvancementCommons.Add([&](bool expanded, bool swipe) {
            expands.emplace_back(expanded, swipe);
            mountedWhenExpanded = d.IsMounted();
        });
    };
    Mount(d, g);
    // Exactly one call is expected, with expanded true and swipe false: the opening expansion must
    // not pass for a swipe.
    EXPECT_EQ(expands, (std::vector<std::pair<bool, bool>>{{true, false}}));
    // IsMounted was sampled inside the handler, so this proves that the expansion followed the end
    // of mounting and did not merely happen during it.
    EXPECT_TRUE(mountedWhenExpanded);
}

TEST_F(DelegateTest, TheDesktopBoardsMarketTogglesOpenAndCloseTheMarkets) {
    Game g = Local({{}, {ePlayerType::AI, {}}});
    UIDelegate d(loader, BoardPlatform::Desktop);
    std::vector<std::pair<char, bool>> expands;  // 't' Tarn market, 'a' Advancement market
    loader.onDelivered = [&](BoardScene scene, QObject*) {
        if (scene != BoardScene::Tarns) return;
        d.Slots().ExpandTarnCommons.Add([&](bool expanded, bool) { expands.emplace_back('t', expanded); });
        d.Slots().ExpandAdvancementCommons.Add([&](bool expanded, bool) { expands.emplace_back('a', expanded); });
    };
    Mount(d, g);
    auto* toggles = d.GetPlayerAreaSceneRoot()->findChild<ExpandCommonsWidget*>();
    ASSERT_NE(toggles, nullptr) << "the desktop board places no market toggles";
    EXPECT_TRUE(toggles->UnexpandOn());
    // Unlike the phone's board, the desktop's sends no expansion while mounting; it starts with
    // the Unexpand toggle on.
    EXPECT_TRUE(expands.empty());

    toggles->press(static_cast<int>(ExpandCommonsWidget::Toggle::Tarns));
    ASSERT_FALSE(expands.empty());
    // The last call alone is compared, which leaves a press free to send others before it, such as
    // closing the other market.
    EXPECT_EQ(expands.back(), std::make_pair('t', true));
    EXPECT_TRUE(toggles->TarnsOn());

    toggles->press(static_cast<int>(ExpandCommonsWidget::Toggle::Advancements));
    EXPECT_EQ(expands.back(), std::make_pair('a', true));
    EXPECT_FALSE(toggles->TarnsOn());

    // Clearing first makes sure that the close found below was sent by the Unexpand press and not
    // by an earlier one.
    expands.clear();
    toggles->press(static_cast<int>(ExpandCommonsWidget::Toggle::Unexpand));
    EXPECT_TRUE(toggles->UnexpandOn());
    EXPECT_FALSE(toggles->AdvancementsOn());
    // Any position will do, because pressing Unexpand may report both markets and their order is
    // not part of the rule.
    EXPECT_TRUE(std::find(expands.begin(), expands.end(), std::make_pair('a', false)) != expands.end());
}

TEST_F(DelegateTest, OpeningTheMenuKeepsThePushAndPassStateItFound) {
    Game g = Local({{}, {ePlayerType::AI, {}}});
    UIDelegate d(loader, BoardPlatform::Desktop);
    Mount(d, g);
    KTPlayerAreaSceneRoot* area = d.GetPlayerAreaSceneRoot();
    auto* hud = dynamic_cast<AreaSeatHUD*>(area->GetHUD(0));
    ASSERT_NE(hud, nullptr);
    ASSERT_TRUE(hud->PushEnabled());
    hud->OnPushPressed();  // push sent: locked until the controller re-enables it
    ASSERT_FALSE(hud->PushEnabled());
    // The snapshot is taken with the push already locked. A menu that simply enabled everything on
    // closing would hand the player a second push, and the comparisons below would catch it.
    const auto before = area->ControlStates();
    const int32_t logged = g.Controller->ActionLog().Size();

    d.Slots().OpenMenu.Invoke();
    EXPECT_TRUE(d.MenuOpen());
    EXPECT_EQ(area->ControlStates(), before);
    d.OnMenuClosed();
    EXPECT_EQ(area->ControlStates(), before);
    // The second push is tried twice, through the HUD's button and through the slot itself, so the
    // lock has to hold behind the button as well.
    hud->OnPushPressed();
    d.Slots().PushCard.Invoke();
    EXPECT_EQ(g.Controller->ActionLog().Size(), logged);  // no second push
    // Closing the menu must not wake the controls of the seat that is not acting either.
    EXPECT_FALSE(area->GetHUD(1)->ControlState().endTurnInteractable);
}

TEST_F(DelegateTest, ThePlayerAreaTakesTheFocus_ThePadActsOnlyWhileItHoldsIt) {
    Game g = Local({{}, {ePlayerType::AI, {}}});
    UIDelegate d(loader, BoardPlatform::Desktop);
    InputContextManager contexts;
    d.SetInputContext(&contexts);
    d.InitialiseInputContext();  // before mounting: nothing to focus
    EXPECT_EQ(contexts.Depth(), 0);
    Mount(d, g);
    std::vector<bool> focus;
    // Added after Mount, because mounting drops handlers that others put in the slots.
    d.Slots().PlayerAreaFocusChanged.Add([&](bool f) { focus.push_back(f); });
    KTPlayerAreaSceneRoot* area = d.GetPlayerAreaSceneRoot();
    // The area is mounted here but has not been given the focus, and a mounted area alone must not
    // react to the pad.
    EXPECT_FALSE(area->HandleFocusedInputAction(KTPlayerAreaSceneRoot::kPassPhase));
    d.InitialiseInputContext();
    EXPECT_TRUE(area->HasInputFocus());
    struct Dialog : QObject, IInputHandlerScene {
        void OnFocusLost() override {}
        void OnFocusGained() override {}
    } dialog;
    contexts.PushContextScene(&dialog, &dialog);  // a dialog over the board takes the pad
    EXPECT_FALSE(area->HandleFocusedInputAction(KTPlayerAreaSceneRoot::kPassPhase));
    contexts.PopContextScene(&dialog);
    EXPECT_TRUE(area->HandleFocusedInputAction(KTPlayerAreaSceneRoot::kPassPhase));
    // Three pass attempts were made: before the focus, under the dialog and after it closed. The
    // last one alone may be logged.
    EXPECT_EQ(g.Controller->ActionLog().Size(), 1);
    // The entries are the focus gained from InitialiseInputContext, lost to the dialog and
    // regained when the dialog is popped.
    EXPECT_EQ(focus, (std::vector<bool>{true, false, true}));
}

TEST_F(DelegateTest, ViewingASeatShowsAffordabilityForTheActingSeat) {
    // Three seats let the viewed seat (2) differ from the local player's (1) and from seat 0, so a
    // mix-up of any two of them shows.
    const std::vector<Seat> seats{{ePlayerType::Human, "ann"}, {ePlayerType::Human, "bob"}, {ePlayerType::AI, {}}};
    OnlineGame online(seats, "bob", false);
    FakeSceneLoader l;
    UIDelegate d(l, BoardPlatform::Desktop);
    ASSERT_TRUE(RunFrames(d.MountRoutine(*online.game.State, *online.game.Controller, "")));
    d.GetPlayerAreaSceneRoot()->ShowPlayer(2);
    // Looking at another player's area must not change whose resources are measured: the acting
    // seat stays 1 while the viewed one becomes 2.
    EXPECT_EQ(d.LastAffordability().actingSeat, 1);
    EXPECT_EQ(d.LastAffordability().viewedSeat, 2);
}

}  // namespace
}  // namespace kt::test
