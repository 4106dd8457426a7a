// Purchases by the pointer on the mounted mid-game board in a window (offscreen): a market
// Advancement dragged by the mouse onto a field card, or let go over empty space, and a field
// card clicked while an Advancement is picked; the click, the tap and the second finger that end
// or keep the picking; the lifted copy following the pad's cursor and the mouse; a seat's amulet
// pressed. The game's own log says what was bought or evoked.

#include <gtest/gtest.h>

#include "ui/delegate/tools/mounted_board.h"  // first: the rules headers before Qt's
#include "controller/legality.h"
#include "rules/transaction.h"

#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "foundation/testing/quiet_console.h"
#include "ui/board/area/area_types.h"
#include "ui/board/anim/purchase_card_anim_root.h"
#include "ui/board/area/player_area.h"
#include "ui/board/hud/player_hud.h"
#include "ui/dialogs/amulet_dialogs.h"
#include "ui/framework/virtual_cursor.h"
#include "ui/host/input.h"
#include "ui/host/testing/ui_test_harness.h"
#include "ui/delegate/tests/board_items.h"
#include "ui/delegate/tools/screen_items.h"
#include "ui/framework/ui_utils.h"

namespace kt::test {
namespace {

// The directory two levels above the test bundles. The mounted board is given it, and the undo
// test reads the game's own key bindings from assets/input/bindings.json below it.
std::filesystem::path Source() { return board_test::Bundles().parent_path().parent_path(); }

// Each test gets a freshly mounted board and follows one pattern: find a legal purchase with
// Buyable(), note LogSize(), make a gesture, then ask BoughtSince() or PlayedSince() what the log
// gained. Gestures use window coordinates, and the tests step the host to let frames pass, so the
// number of steps after a gesture decides which stage of an animation a check sees.
class PurchaseGestures : public ::testing::Test {
protected:
    void SetUp() override {
        HostOptions o = testing::UiTestHost::Defaults();
        o.windowSize = {1920, 1080};
        // The comma operator runs RegisterBoardAreaTypes() before the host is constructed, so the
        // board's types are registered by the time the host exists.
        host = std::make_unique<testing::UiTestHost>((RegisterBoardAreaTypes(), o));
        (*host)->engine().rootContext()->setContextProperty(QStringLiteral("theme"), &theme);
        // Built after the host, whose engine has just been given the theme under the name "theme";
        // the board takes the same theme object.
        board = std::make_unique<board_tools::MountedBoard>(host->host(), theme, Source(), false);
        ASSERT_TRUE(host->ShowWindow());
        // A failed ASSERT here ends SetUp, and gtest then skips the test body, so a test can rely
        // on a shown window and a mounted board.
        ASSERT_TRUE(host->StepUntil([&] { return board->IsMounted(); }, 1200));
        host->Steps(60);
        // The seeded seat 0 has spent its harvest: it gets the means and the room to buy again.
        GameState& gs = *D().State();
        Player& p = gs.Players[0];
        // Raised so that the number of Advancements bought this turn doesn't stop a test; the undo
        // test alone buys three times.
        p.MaxAdvancementPurchase = 10;
        Currency purse;
        // A transaction of minus 40 mana counts as negative spending: with 40 less spent this
        // turn, seat 0 has 40 more to buy with.
        purse.Mana = -40;
        p.CurrentTurnTransactions.emplace_back(purse, Transaction::ePCardType::AbilityInvokation);
        // The state was edited directly and not through an action, so the markets are reloaded by
        // hand; Buyable() relies on the cards' Interactable() matching the new purse.
        D().ReloadMarkets();
        host->Steps(30);
    }
    UIDelegate& D() { return *board->delegate; }
    QQuickWindow* Window() { return (*host)->window(); }
    std::size_t LogSize() { return D().Controller()->ActionLog().Entries().size(); }
    // The actions of kind A played since the log held `from` entries, after a few frames.
    template <class A>
    std::vector<const A*> PlayedSince(std::size_t from) {
        // The wait belongs to the query: each call moves the game ten steps on. A check written
        // after BoughtSince() therefore sees a later frame than one written before it.
        host->Steps(10);
        // The pointers stay owned by the log's entries, so they are for reading right after the
        // call and not for keeping.
        std::vector<const A*> out;
        const auto& entries = D().Controller()->ActionLog().Entries();
        // Starts at the caller's earlier LogSize(): with 12 entries noted and 14 now, entries 12
        // and 13 are looked at. Actions of another kind are passed over, so an empty result
        // doesn't mean that nothing was played.
        for (std::size_t i = from; i < entries.size(); ++i)
            if (auto* a = dynamic_cast<const A*>(entries[i]->Action.get())) out.push_back(a);
        return out;
    }
    std::vector<const PurchaseAdvancementAction*> BoughtSince(std::size_t from) {
        return PlayedSince<PurchaseAdvancementAction>(from);
    }
    // Borrowed pointers into the live board, none of them owned. They describe the moment
    // Buyable() ran; a test that buys repeatedly asks for a new one each time.
    struct Buy {
        CommonsAdvancementCard* card = nullptr;
        QQuickItem* cardItem = nullptr;
        int32_t target = kNullCardId;
        QQuickItem* targetItem = nullptr;
    };
    // A market card on screen seat 0 can buy onto a field card on screen.
    std::optional<Buy> Buyable() {
        // Walks the market cards in their order and, for each, seat 0's field cards, and returns
        // the first pair that passes every check. Nothing is played: the action built here only
        // serves to ask the rules.
        GameState& gs = *D().State();
        PlayerHUD* hud = D().GetPlayerAreaSceneRoot()->GetPlayerHUD(0);
        // Mouse events are aimed at item centres, so both cards must have their centre inside the
        // window; a card scrolled out of view can't be pressed.
        const QRectF window(QPointF(0, 0), QSizeF(Window()->size()));
        for (CommonsAdvancementCard* card : D().GetAdvancementsSceneRoot()->GetAdvancementCards()) {
            // Leaves out cards that hold no Advancement, those whose Advancement is no longer in
            // the market, and those the screen doesn't let the player use at present.
            if (!card->AdvancementRef || !InAdvancementMarket(gs.Commons, *card->AdvancementRef) || !card->Interactable())
                continue;
            QQuickItem* cardItem = ItemOf(board->kit->canvas, card);
            if (!cardItem || !window.contains(CentreOf(cardItem))) continue;
            for (CardRef ref : gs.Players[0].Field) {
                Card& target = gs.GetCardIndex().Get(ref.ID);
                // The index is the number of Advancements already on the target, so the new one
                // goes at the end: a card holding two is asked about index 2.
                PurchaseAdvancementAction a(0, card->AdvancementRef->ID, ref.ID,
                                            static_cast<int32_t>(target.AdvancementRefs().size()));
                // A field card without a row in the HUD's list gives a negative row. It must not
                // reach ViewAt(), so it becomes a null item and is skipped below.
                const int row = hud->FieldList()->RowOfId(ref.ID);
                QQuickItem* targetItem = row < 0 ? nullptr : ItemOf(board->kit->canvas, hud->FieldList()->ViewAt(row));
                if (!targetItem || !window.contains(CentreOf(targetItem))) continue;
                const AdvancementData& d = card->Advancement()->Data();
                if (d.VerticalAbility && d.VerticalBehaviour().HasFunctions) continue;  // no order to choose
                // Legal isn't enough: the purchase must also be one that can be undone, since the
                // undo tests wait for the undo key after it.
                if (CanPurchaseAdvancement(gs, a) && D().Controller()->CanUndoAction(&a))
                    return Buy{card, cardItem, ref.ID, targetItem};
            }
        }
        // No pair was found. The tests assert on the result first, so a seeded board without a
        // purchase fails at once instead of dereferencing nothing.
        return std::nullopt;
    }
    // A mouse drag from `from` to `to`, frame by frame: straight up first, as a player lifts a
    // card out of the market row (a flat drag scrolls the row).
    void Drag(QPointF from, QPointF to) {
        QTest::mousePress(Window(), Qt::LeftButton, {}, from.toPoint());
        host->Steps(1);
        // 120 pixels straight up from the press, the corner of the path: steps 1 to 4 climb to it,
        // 30 pixels each, and steps 5 to 16 cover the way to the target in twelfths.
        const QPointF lift(from.x(), from.y() - 120);
        for (int i = 1; i <= 16; ++i) {
            // Step 2 is 60 pixels above the start, step 4 is at the lift point, step 10 is halfway
            // from there to the target, and step 16 is exactly on it, so the release happens where
            // the pointer already is.
            const QPointF at = i <= 4 ? from + (lift - from) * (i / 4.0) : lift + (to - lift) * ((i - 4) / 12.0);
            QTest::mouseMove(Window(), at.toPoint());
            // One frame for each move, so the drag is seen as a path and not as a single jump.
            host->Steps(1);
        }
        QTest::mouseRelease(Window(), Qt::LeftButton, {}, to.toPoint());
        host->Steps(3);
    }

    // Null if the scene root isn't of this type. Tests that use it directly check that first.
    KTPurchaseCardAnimRoot* Anim() {
        return qobject_cast<KTPurchaseCardAnimRoot*>(D().SceneRootOf(BoardScene::PurchaseCardAnim));
    }
    // Whether a picked Advancement is waiting for its field card, as the player area sees it. The
    // lifted copy has its own state in Anim(), which can last longer while the copy flies.
    bool Picking() { return D().GetPlayerAreaSceneRoot()->InPurchaseState(); }
    // A spot of the board where nothing takes a press, below the seat buttons.
    QPointF EmptySpot(const Buy& buy) { return {CentreOf(buy.cardItem).x() + 30, 40}; }
    QPointingDevice* Touchscreen() {
        // Created at first use, so tests without touches have no touch device. The fixture takes
        // ownership of what createTouchDevice() returns.
        if (!_touch) _touch.reset(QTest::createTouchDevice());
        return _touch.get();
    }

    QuietConsole quiet;
    // Freed after the window that saw its touches.
    std::unique_ptr<QPointingDevice> _touch;
    // Members are destroyed in reverse order: the board first, then the host, then the theme. The
    // host's engine holds the theme's address, so the theme must stay declared above the host.
    Theme theme;
    std::unique_ptr<testing::UiTestHost> host;
    std::unique_ptr<board_tools::MountedBoard> board;
};

TEST_F(PurchaseGestures, AnAdvancementDraggedOntoAFieldCardIsBoughtThere_LetGoElsewhereItGoesHome) {
    const auto buy = Buyable();
    ASSERT_TRUE(buy) << "a purchase on screen";
    const int32_t adv = buy->card->AdvancementRef->ID;
    // Read before the purchase, because the purchase itself raises the count; it is the index the
    // bought card should get.
    const int32_t end = static_cast<int32_t>(D().State()->GetCardIndex().Get(buy->target).AdvancementRefs().size());
    // Over empty space first: the card goes home and nothing is bought.
    std::size_t before = LogSize();
    const QPointF start = CentreOf(buy->cardItem);
    // The second point has a negative x, so the button is released to the left of the window; this
    // must count as letting go over nothing too.
    for (QPointF away : {QPointF(start.x() + 30, 40), QPointF(-40, 300)}) {  // empty space, outside the window
        Drag(start, away);
        EXPECT_TRUE(BoughtSince(before).empty()) << away.x();
        EXPECT_FALSE(D().Purchases().DragInProgress());
        // The card flies home in this time. The next drag starts at the same market position and
        // would miss a card still on its way.
        host->Steps(60);
    }
    // Then onto the field card.
    before = LogSize();
    // The positions are read again, now that the board has settled after the two returns.
    Drag(CentreOf(buy->cardItem), CentreOf(buy->targetItem));
    const auto bought = BoughtSince(before);
    ASSERT_EQ(bought.size(), 1u) << "the drop on the field card buys";
    EXPECT_EQ(bought[0]->AdvancementID, adv);
    EXPECT_EQ(bought[0]->TargetCardID, buy->target);
    EXPECT_EQ(bought[0]->IndexInCard, end);
}

// The topmost item drawn at a point of the window (items that only lay out others aside).
QQuickItem* TopDrawnAt(QQuickWindow* window, QPointF at) {
    // Relies on ItemsAt() listing the uppermost item first: the first one that covers what lies
    // beneath is the one the player sees there.
    for (QQuickItem* item : UIUtils::ItemsAt(window->contentItem(), at))
        if (UIUtils::CoversBeneath(item)) return item;
    return nullptr;
}

// True for the ancestor itself as well as for anything below it, and false if either is null, so a
// point with nothing drawn simply fails the expectation.
bool Within(const QQuickItem* item, const QQuickItem* ancestor) {
    return item && ancestor && (item == ancestor || UIUtils::HasParent(item, ancestor));
}

// The market's place in the stacking order is the thread of this test: under the player area at
// rest, above it while a card is held and while it flies home, and under it again afterwards.
TEST_F(PurchaseGestures, ALiftedCardStaysOnTopAtItsMarketSizeWithItsTargetsLit_LetGoAwayItGoesHomeAboveTheBoard) {
    const auto buy = Buyable();
    ASSERT_TRUE(buy) << "a purchase on screen";
    GameState& gs = *D().State();
    PlayerHUD* hud = D().GetPlayerAreaSceneRoot()->GetPlayerHUD(0);
    auto* market = D().GetAdvancementsSceneRoot();
    auto* area = D().GetPlayerAreaSceneRoot();
    // Taken before the press, as the measure for the lifted card's size further down.
    const QSizeF marketSize = SceneRect(buy->cardItem).size();
    EXPECT_LT(market->z(), area->z()) << "a resting market lies under the player area";

    // Lifted and held over its field card.
    const QPointF from = CentreOf(buy->cardItem), over = CentreOf(buy->targetItem);
    // The same path as Drag(), written out here because the button has to stay down while the held
    // card is examined.
    QTest::mousePress(Window(), Qt::LeftButton, {}, from.toPoint());
    host->Steps(1);
    for (int i = 1; i <= 16; ++i) {
        const QPointF lift(from.x(), from.y() - 120);
        QTest::mouseMove(Window(), (i <= 4 ? from + (lift - from) * (i / 4.0) : lift + (over - lift) * ((i - 4) / 12.0)).toPoint());
        host->Steps(1);
    }
    host->Steps(30);  // the lift's growth and the targets' lights settle
    ASSERT_TRUE(buy->card->Dragging());
    QQuickItem* held = ItemOf(board->kit->canvas, buy->card);
    ASSERT_NE(held, nullptr);
    EXPECT_TRUE(Within(TopDrawnAt(Window(), over), held)) << "the lifted card is drawn over the field card";
    EXPECT_GT(market->z(), area->z());
    // Its drawn size: the innermost item that draws it, with the lift's scale.
    QQuickItem* inner = held;
    // Goes down one level at a time into a child whose subtree still holds an item for this card,
    // and stops when no child has one. The outer item alone may not show a scale that is applied
    // further in.
    for (QQuickItem* found = held; found;) {
        inner = found;
        QQuickItem* next = nullptr;
        for (QQuickItem* child : found->childItems())
            if (QQuickItem* deeper = ItemOf(child, buy->card)) next = deeper;
        found = next;
    }
    const QRectF drawn = SceneRect(inner);
    // Two percent of slack: a card 200 wide in the market may be drawn 196 wide, but not 190.
    EXPECT_GE(drawn.width(), marketSize.width() * 0.98) << "no smaller than in the market row";
    EXPECT_GE(drawn.height(), marketSize.height() * 0.98);
    // Every field card it may go onto is lit, and only those.
    int lit = 0;
    for (CardRef ref : gs.Players[0].Field) {
        // The glow is compared with the rules for each field card in turn, so a legal card left
        // dark fails just as an illegal one that is lit.
        const bool target =
            CanPurchaseAdvancement(gs, PurchaseAdvancementAction(0, buy->card->AdvancementRef->ID, ref.ID, 0));
        auto* view = qobject_cast<PlayerDeckCard*>(hud->GetFieldCard(ref));
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->Glow()->opacity() > 0.5, target) << "field card " << ref.ID;
        lit += target ? 1 : 0;
    }
    // Without this the loop would also pass on a board where no card is a target and none is lit.
    EXPECT_GT(lit, 0);

    // Let go over empty space: it flies home drawn over the player area, then rests under it.
    const std::size_t before = LogSize();
    QTest::mouseRelease(Window(), Qt::LeftButton, {}, EmptySpot(*buy).toPoint());
    // Two steps are few enough to catch the card in flight; the 60 below let it land.
    host->Steps(2);
    EXPECT_GT(market->z(), area->z()) << "on its way home";
    host->Steps(60);
    EXPECT_TRUE(BoughtSince(before).empty());
    EXPECT_LT(market->z(), area->z());
    for (CardRef ref : gs.Players[0].Field) EXPECT_LT(qobject_cast<PlayerDeckCard*>(hud->GetFieldCard(ref))->Glow()->opacity(), 0.5) << ref.ID;
}

TEST_F(PurchaseGestures, TheUndoKeyShowsAfterAPurchase_ItsClickItsKeyAndThePadsXEachTakeOneBack) {
    PlayerHUD* hud = D().GetPlayerAreaSceneRoot()->GetPlayerHUD(0);
    GameState& gs = *D().State();
    // The game's own keys and pad buttons.
    ASSERT_TRUE((*host)->input().LoadBindingsFile(QString::fromStdString((Source() / "assets/input/bindings.json").string())));
    auto pads = std::make_unique<FakeGamepadSource>();
    // The raw pointer is kept because the input takes over the source on the next lines; it stays
    // usable as long as the input holds that source.
    FakeGamepadSource* pad = pads.get();
    (*host)->input().SetGamepadSource(std::move(pads));
    host->Steps(2);
    EXPECT_EQ(hud->undoShown(), D().Controller()->CanUndoLastAction()) << "offered exactly when the rules allow";
    enum class By { Click, Key, Pad };
    for (const By by : {By::Click, By::Key, By::Pad}) {
        SCOPED_TRACE(by == By::Pad ? "by the pad's X" : by == By::Key ? "by key" : "by click");
        const auto buy = Buyable();
        ASSERT_TRUE(buy) << "a purchase on screen";
        // Copied by value: the market card's view may lose or change its Advancement once it is
        // bought, and the wait for the undo needs the old one.
        const AdvancementRef bought = *buy->card->AdvancementRef;
        std::size_t before = LogSize();
        Drag(CentreOf(buy->cardItem), CentreOf(buy->targetItem));
        ASSERT_EQ(BoughtSince(before).size(), 1u);
        ASSERT_TRUE(host->StepUntil([&] { return hud->undoShown(); }, 600)) << "the undo key is offered";
        QQuickItem* key = board_tools::FindPressable(board->kit->canvas, QStringLiteral("undoButton"));
        ASSERT_NE(key, nullptr) << "the undo key is on screen";
        // Noted again after the purchase, so that the search below sees just what the undo added.
        before = LogSize();
        if (by == By::Key) {
            QTest::keyClick(Window(), Qt::Key_Z);
        } else if (by == By::Pad) {
            // Held for two steps before it is let go; pressed and released within one frame, the
            // button might never be seen as down.
            pad->SetButton(1, QStringLiteral("x"), true);
            host->Steps(2);
            pad->SetButton(1, QStringLiteral("x"), false);
        } else {
            QTest::mouseClick(Window(), Qt::LeftButton, {}, CentreOf(key).toPoint());
        }
        // The Advancement being back in the market is the proof of the undo. It also leaves the
        // card there for the next round's Buyable().
        ASSERT_TRUE(host->StepUntil([&] { return InAdvancementMarket(gs.Commons, bought); }, 600)) << "undone";
        EXPECT_FALSE(PlayedSince<UndoPurchaseAction>(before).empty());
        host->Steps(60);
    }
}

// The open Advancement market leaves the viewed seat's turn keys uncovered: the keys shown when it
// opens, and the undo key that a purchase from it brings; closed again, the row has its whole width.
TEST_F(PurchaseGestures, TheOpenAdvancementMarketLeavesTheTurnKeysUncovered_AlsoTheUndoKeyABuyBrings) {
    PlayerHUD* hud = D().GetPlayerAreaSceneRoot()->GetPlayerHUD(0);
    KTAdvancementsSceneRoot* market = D().GetAdvancementsSceneRoot();
    const double restWidth = market->ViewportRect().width();
    auto uncovered = [&](const char* when) {
        SCOPED_TRACE(when);
        // The row's rectangle is in the market's own coordinates and the keys' are in the scene's,
        // so it is mapped before the two are compared.
        const QRectF row = market->mapRectToScene(market->ViewportRect());
        int keys = 0;
        for (const char* name : {"undoButton", "pushButton", "nextPhaseButton", "endTurnButton"}) {
            QQuickItem* key = board_tools::FindShown(board->kit->canvas, QString::fromLatin1(name));
            // A key that isn't shown at the moment can't be covered and is skipped; the count at
            // the end makes sure that at least one was compared.
            if (!key) continue;
            ++keys;
            EXPECT_FALSE(SceneRect(key).intersects(row)) << name << " under the open row";
        }
        EXPECT_GT(keys, 0) << "a turn key on screen";
    };
    const auto buy = Buyable();
    ASSERT_TRUE(buy) << "a purchase on screen";
    D().Slots().ExpandAdvancementCommons.Invoke(true, false);
    host->Steps(40);
    ASSERT_TRUE(market->IsExpanded());
    uncovered("opened");
    const std::size_t before = LogSize();
    // Picked, then its field card clicked: the open row covers the field cards' lower part.
    D().Slots().Market.DelegateSelectCommonsAdvancement.Invoke(buy->card, true);
    host->Steps(3);
    // Cutting 60 percent off the bottom leaves the top 40, whose centre is a fifth of the way
    // down: on a card 200 high, the click lands 40 below its upper edge, clear of the open row.
    QTest::mouseClick(Window(), Qt::LeftButton, {}, SceneRect(buy->targetItem).adjusted(0, 0, 0, -SceneRect(buy->targetItem).height() * 0.6).center().toPoint());
    ASSERT_EQ(BoughtSince(before).size(), 1u);
    ASSERT_TRUE(host->StepUntil([&] { return hud->undoShown(); }, 600));
    host->Steps(30);
    ASSERT_TRUE(market->IsExpanded());
    uncovered("after a purchase");
    D().Slots().ExpandAdvancementCommons.Invoke(false, false);
    host->Steps(40);
    EXPECT_NEAR(market->ViewportRect().width(), restWidth, 0.5) << "its whole width again";
}

TEST_F(PurchaseGestures, APickedAdvancementIsBoughtOntoTheFieldCardClicked) {
    const auto buy = Buyable();
    ASSERT_TRUE(buy);
    const std::size_t before = LogSize();
    D().Slots().Market.DelegateSelectCommonsAdvancement.Invoke(buy->card, true);
    ASSERT_TRUE(D().GetPlayerAreaSceneRoot()->InPurchaseState());
    auto* anim = qobject_cast<KTPurchaseCardAnimRoot*>(D().SceneRootOf(BoardScene::PurchaseCardAnim));
    ASSERT_NE(anim, nullptr);
    EXPECT_TRUE(anim->InPurchaseState()) << "a copy of the picked card is lifted";
    QTest::mouseClick(Window(), Qt::LeftButton, {}, CentreOf(buy->targetItem).toPoint());
    host->Steps(3);
    EXPECT_FALSE(D().GetPlayerAreaSceneRoot()->InPurchaseState());
    const auto bought = BoughtSince(before);
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_EQ(bought[0]->TargetCardID, buy->target);
    // The pick ends within three steps of the click, but the copy is still flying then; its state
    // is checked after the flight has had time to end.
    host->Steps(120);
    EXPECT_FALSE(anim->InPurchaseState()) << "the lifted copy went on with the purchase";
}

TEST_F(PurchaseGestures, ACancelledPickFliesTheLiftedCopyHome) {
    const auto buy = Buyable();
    ASSERT_TRUE(buy);
    auto* anim = qobject_cast<KTPurchaseCardAnimRoot*>(D().SceneRootOf(BoardScene::PurchaseCardAnim));
    ASSERT_NE(anim, nullptr);
    const std::size_t before = LogSize();
    D().Slots().Market.DelegateSelectCommonsAdvancement.Invoke(buy->card, true);
    EXPECT_TRUE(anim->InPurchaseState());
    // The player area must report the cancel as handled, which it does because a card is picked.
    EXPECT_TRUE(D().GetPlayerAreaSceneRoot()->HandleInputAction(KTPlayerAreaSceneRoot::kCancel));
    host->Steps(60);
    EXPECT_FALSE(anim->InPurchaseState());
    EXPECT_TRUE(anim->InUse().empty()) << "no copy left behind";
    EXPECT_TRUE(BoughtSince(before).empty());
}

TEST_F(PurchaseGestures, APassPressedWhileThePurchaseFliesIsPlayedAfterIt) {
    // The services are copied, changed in one place and set back, so the others stay as the board
    // had them. This comes before the pick, so that no reminder can hold up the passes.
    BoardServices services = D().Services();
    services.preference = [](std::string_view) { return false; };  // no reminders
    D().SetBoardServices(services);
    const auto buy = Buyable();
    ASSERT_TRUE(buy);
    const std::size_t before = LogSize();
    D().Slots().Market.DelegateSelectCommonsAdvancement.Invoke(buy->card, true);
    QTest::mouseClick(Window(), Qt::LeftButton, {}, CentreOf(buy->targetItem).toPoint());
    host->Steps(2);  // the purchase flight is under way
    D().Slots().PassPhase.Invoke();
    D().Slots().PassPhase.Invoke();
    // Waits until the turn leaves seat 0, at most 600 steps. The result isn't checked here; the
    // order of the log entries decides.
    host->StepUntil([&] { return D().State()->Turn.PlayerIdx != 0; }, 600);
    const auto& entries = D().Controller()->ActionLog().Entries();
    std::vector<std::string> kinds;
    // The first two new entries are enough: the purchase must come before the pass, and what later
    // seats play doesn't matter.
    for (std::size_t i = before; i < entries.size() && kinds.size() < 2; ++i)
        kinds.push_back(std::string(entries[i]->Action->ClassName()));
    EXPECT_EQ(kinds, (std::vector<std::string>{"PurchaseAdvancementAction", "HarvestPassAction"}));
}

TEST_F(PurchaseGestures, AClickOrTapInPlaceEndsThePickingAtTheEndOfItsFrame_ADragOrASecondFingerDoesNot) {
    const auto buy = Buyable();
    ASSERT_TRUE(buy);
    const QPointF at = EmptySpot(*buy);
    const QPointF away = at + QPointF(0, 60);
    struct Case {
        const char* name;
        std::function<void()> gesture;
        bool ends;
    };
    const Case cases[] = {
        {"a mouse click", [&] { QTest::mouseClick(Window(), Qt::LeftButton, {}, at.toPoint()); }, true},
        {"a mouse drag",
         [&] {
             // No step between press, move and release, so the whole gesture falls in one frame.
             // That is what lets the loop below check that picking doesn't end before the frame
             // does.
             QTest::mousePress(Window(), Qt::LeftButton, {}, at.toPoint());
             QTest::mouseMove(Window(), away.toPoint());
             QTest::mouseRelease(Window(), Qt::LeftButton, {}, away.toPoint());
         },
         false},
        {"a tap",
         [&] {
             // Each statement sends one touch event, when its temporary sequence is destroyed, so
             // press and release arrive as two separate events.
             QTest::touchEvent(Window(), Touchscreen()).press(0, at.toPoint());
             QTest::touchEvent(Window(), Touchscreen()).release(0, at.toPoint());
         },
         true},
        {"a finger moved",
         [&] {
             QTest::touchEvent(Window(), Touchscreen()).press(0, at.toPoint());
             QTest::touchEvent(Window(), Touchscreen()).move(0, away.toPoint());
             QTest::touchEvent(Window(), Touchscreen()).release(0, away.toPoint());
         },
         false},
        {"a second finger, both lifted in place",
         [&] {
             QTest::touchEvent(Window(), Touchscreen()).press(0, at.toPoint());
             // The first finger is reported as resting in the same event as the second's press, so
             // both are down at once.
             QTest::touchEvent(Window(), Touchscreen()).stationary(0).press(1, away.toPoint());
             QTest::touchEvent(Window(), Touchscreen()).release(0, at.toPoint()).release(1, away.toPoint());
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t before = LogSize();
        D().Slots().Market.DelegateSelectCommonsAdvancement.Invoke(buy->card, true);
        ASSERT_TRUE(Picking());
        c.gesture();
        EXPECT_TRUE(Picking()) << "not before the frame's end";
        host->Steps(2);
        EXPECT_EQ(Picking(), !c.ends);
        // A gesture that doesn't end the picking leaves a card picked; it is cancelled here so
        // that each case starts from the same state.
        if (Picking()) {
            EXPECT_TRUE(D().GetPlayerAreaSceneRoot()->HandleInputAction(KTPlayerAreaSceneRoot::kCancel));
        }
        host->Steps(40);
        EXPECT_FALSE(Anim()->InPurchaseState()) << "the lifted copy went home";
        EXPECT_TRUE(BoughtSince(before).empty());
    }
    // The click that ended a picking does not end the next one: only a press made while a card
    // is picked counts.
    D().Slots().Market.DelegateSelectCommonsAdvancement.Invoke(buy->card, true);
    // Stands for the tail of an earlier click: a release whose press isn't part of this picking.
    QTest::mouseRelease(Window(), Qt::LeftButton, {}, at.toPoint());
    host->Steps(2);
    EXPECT_TRUE(Picking());
    D().GetPlayerAreaSceneRoot()->HandleInputAction(KTPlayerAreaSceneRoot::kCancel);
    host->Steps(40);
}

TEST_F(PurchaseGestures, ASecondFingerGivesUpADragOfAnAdvancement_ItsDropBuysNothing) {
    const auto buy = Buyable();
    ASSERT_TRUE(buy);
    const std::size_t before = LogSize();
    // The drag is started through the slot and not by the mouse, so the two fingers below are the
    // first pointer events it meets.
    D().Slots().Market.DelegateAdvancementDragStart.Invoke(buy->card->Advancement());
    ASSERT_TRUE(D().Purchases().DragInProgress());
    const QPointF target = CentreOf(buy->targetItem);
    QTest::touchEvent(Window(), Touchscreen()).press(0, target.toPoint());
    QTest::touchEvent(Window(), Touchscreen()).stationary(0).press(1, (target + QPointF(80, 0)).toPoint());
    // Checked without a step in between: the drag is given up while the touch is handled, not at
    // the end of the frame.
    EXPECT_FALSE(D().Purchases().DragInProgress()) << "given up at the second finger";
    QTest::touchEvent(Window(), Touchscreen()).release(0, target.toPoint()).release(1, target.toPoint());
    // The drag's own end still arrives, over the field card.
    MarketPointerEvent drop;
    drop.windowPos = target;
    // Aimed at a legal target, where a drag still in progress would buy. An empty log therefore
    // shows that the late drop was ignored.
    D().Slots().Market.DelegateAdvancementDragEnd.Invoke(buy->card, drop);
    host->Steps(30);
    EXPECT_TRUE(BoughtSince(before).empty());
    EXPECT_FALSE(Picking());
}

TEST_F(PurchaseGestures, TheLiftedCopyFollowsThePadsCursorAndTheMouseOntoAFieldCardIn0_3s) {
    const auto buy = Buyable();
    ASSERT_TRUE(buy);
    ASSERT_TRUE((*host)->input().LoadBindings(R"({"actions": [
        {"name": "UICursorX", "type": "axis", "bindings": ["pad:leftx"]},
        {"name": "UICursorY", "type": "axis", "bindings": ["pad:lefty"]},
        {"name": "UISubmit", "bindings": ["pad:a"]}]})"));
    auto pads = std::make_unique<FakeGamepadSource>();
    FakeGamepadSource* pad = pads.get();
    (*host)->input().SetGamepadSource(std::move(pads));
    // A local object that uses the host's input, frames and window; it is destroyed at the end of
    // the test, before the fixture takes the host down.
    VirtualCursorModule cursor((*host)->input(), (*host)->frames(), Window());
    PlayerHUD* hud = D().GetPlayerAreaSceneRoot()->GetPlayerHUD(0);
    QObject* targetCard = hud->GetFieldCard(CardRef(buy->target));
    ASSERT_NE(targetCard, nullptr);
    // Distance from the lifted copy to the place a card would take on the target. If no place is
    // known it returns a huge number, so the final closeness check fails rather than passes by
    // accident.
    auto gap = [&](AnimCopy* copy) {
        const auto place = D().Flights().PlaceOf(targetCard);
        return place ? QLineF(copy->Root()->WorldPosition(), place->centre).length() : 1e9;
    };
    const QPointF goal = CentreOf(buy->targetItem);
    struct Case {
        const char* name;
        // Moves the pointer a step towards `goal`; true once it has reached the card.
        std::function<bool()> step;
    };
    const Case cases[] = {
        {"the pad's cursor",
         [&] {
             if (D().FieldCardAt(cursor.Position()) == buy->target) {
                 pad->SetAxis(1, "leftx", 0);
                 // Both axes go back to zero on arrival; a stick left pushed would carry the
                 // cursor on past the card.
                 pad->SetAxis(1, "lefty", 0);
                 return true;
             }
             // Before the cursor has been shown it has no useful position, so the window's centre
             // stands in for the first push.
             const QPointF d = goal - (cursor.Shown() ? cursor.Position() : QPointF(Window()->width() / 2.0, Window()->height() / 2.0));
             // Full speed while more than 40 pixels away, then slower in proportion: 300 pixels
             // gives 1.0 and 20 gives 0.5, which keeps the cursor from overshooting the card.
             pad->SetAxis(1, "leftx", static_cast<float>(std::clamp(d.x() / 40, -1.0, 1.0)));
             pad->SetAxis(1, "lefty", static_cast<float>(std::clamp(d.y() / 40, -1.0, 1.0)));
             return false;
         }},
        {"the mouse",
         [&] {
             QTest::mouseMove(Window(), goal.toPoint());
             return true;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The mouse is moved off the field card first; left there by an earlier case, it could
        // draw the new copy onto the target before the pointer moves.
        QTest::mouseMove(Window(), EmptySpot(*buy).toPoint());
        D().Slots().Market.DelegateSelectCommonsAdvancement.Invoke(buy->card, true);
        ASSERT_TRUE(Picking());
        ASSERT_EQ(Anim()->InUse().size(), 1u);
        AnimCopy* lifted = Anim()->InUse().front();
        host->Steps(30);  // lifted and resting
        // Makes sure the copy starts clearly away from the card, or its arrival would prove
        // nothing.
        ASSERT_GT(gap(lifted), 5);
        bool there = false;
        for (int i = 0; i < 600 && !there; ++i) {
            there = c.step();
            host->Step();
        }
        ASSERT_TRUE(there);
        // With the step that ended the loop this makes nine since arrival, 0.15 s at 60 steps a
        // second. Twelve more make 21, or 0.35 s, just past the 0.3 s the move may take.
        host->Steps(8);
        EXPECT_GT(gap(lifted), 1) << "on its way at 0.15 s";
        host->Steps(12);
        EXPECT_LT(gap(lifted), 1) << "on the card after 0.3 s";
        EXPECT_TRUE(Picking()) << "following buys nothing";
        D().GetPlayerAreaSceneRoot()->HandleInputAction(KTPlayerAreaSceneRoot::kCancel);
        host->Steps(40);
    }
}

TEST_F(PurchaseGestures, APressedAmuletIsShown_OnlyTheLocalSeatsOffersItsEvoke_AnEvokeIsQueuedOnce) {
    auto* dialog = qobject_cast<KTAmuletDialogRoot*>(D().SceneRootOf(BoardScene::Amulet));
    ASSERT_NE(dialog, nullptr);
    GameState& gs = *D().State();
    auto press = [&](int32_t seat) {
        D().Slots().AmuletPressed.Invoke(seat);
        // Returns once the dialog has finished opening, or after 120 steps; callers check IsOpen()
        // themselves.
        host->StepUntil([&] { return !dialog->IsTransitioning(); }, 120);
    };
    auto close = [&] { host->StepUntil([&] { return !dialog->IsBusy(); }, 240); };
    auto evokes = [&](std::size_t from) { return PlayedSince<EvokeAmuletAction>(from); };
    ASSERT_TRUE(gs.Players[1].AmuletRef) << "the seeded game has amulets";
    std::size_t before = LogSize();
    // Another seat's amulet is only looked at; a cancelled dialog queues nothing.
    press(1);
    ASSERT_TRUE(dialog->IsOpen());
    EXPECT_FALSE(dialog->EvokeInteractable());
    // Called although the evoke isn't offered, to show that the dialog itself refuses it and
    // doesn't rely on a disabled button.
    dialog->EvokeAmulet();
    dialog->OnCancelPressed();
    close();
    EXPECT_TRUE(evokes(before).empty());
    D().Slots().AmuletPressed.Invoke(9);  // no such seat
    EXPECT_FALSE(dialog->IsBusy());

    // Seat 0's: one evoke, however often pressed.
    Player& p = gs.Players[0];
    ASSERT_TRUE(p.AmuletRef);
    // A precondition on the seeded game: if the rules didn't allow this evoke, the count below
    // would say nothing about repeated presses.
    ASSERT_TRUE(IsUsable(*p.AmuletRef, p, gs)) << "seat 0's amulet can be evoked in the seeded harvest";
    before = LogSize();
    press(0);
    ASSERT_TRUE(dialog->IsOpen());
    EXPECT_TRUE(dialog->EvokeInteractable());
    // Neither this second press nor the doubled evoke may add an action; the log must hold exactly
    // one.
    D().Slots().AmuletPressed.Invoke(0);  // again while it is open
    dialog->EvokeAmulet();
    dialog->EvokeAmulet();
    close();
    const auto evoked = evokes(before);
    ASSERT_EQ(evoked.size(), 1u);
    EXPECT_EQ(evoked[0]->PlayerIdx, 0);
    EXPECT_EQ(evoked[0]->AmuletID, p.AmuletRef->ID);
}

}  // namespace
}  // namespace kt::test
