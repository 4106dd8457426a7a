// The upright phone board's two markets beside its player area, on the mounted mid-game board in
// a window, on the reference canvas and on a taller phone's: which item takes a tap on the open
// Advancement market's cards, where a card dragged out of a market (or out of its zoom) can be let
// go to buy it, and that a Tarn card let go over the shown market that covers the seat's Tarn row
// goes back.

#include <gtest/gtest.h>

#include "ui/delegate/tests/board_window.h"  // first: the rules headers before Qt's
#include "controller/actions.h"
#include "controller/legality.h"
#include "rules/transaction.h"

#include <QQmlContext>
#include <QLineF>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <algorithm>
#include <functional>
#include <string>

#include "foundation/testing/quiet_console.h"
#include "ui/board/area/area_types.h"
#include "ui/board/area/player_area.h"
#include "ui/board/hud/player_hud.h"
#include "ui/host/testing/ui_test_harness.h"
#include "ui/delegate/tests/board_items.h"

namespace kt::test {
namespace {

class PhoneMarkets : public BoardInWindow, public ::testing::WithParamInterface<QSize> {
protected:
    PhoneMarkets() : BoardInWindow(GetParam()) {}
    bool Settle(ZoomDialogRoot& d, bool open) {
        return host.StepUntil([&] { return d.IsOpen() == open && !d.IsTransitioning(); }, 240);
    }
    // The Tarn market shown over the player area, with the acting seat in its harvest holding
    // spirits enough to buy: on screen, a card it can buy outright (none when there is none), the
    // lowest edge of the market's cards and the middle of its lower row.
    struct ShownTarnMarket {
        Player* seat = nullptr;
        CommonsTarnCard* buy = nullptr;
        double bottom = 0, lowerRow = 0;
    };
    ShownTarnMarket ShowTarnMarketWithSpirits() {
        GameState& gs = *Delegate().State();
        const int32_t local = Delegate().ActingSeat();
        EXPECT_EQ(gs.Turn.Phase, Turn::ePhase::Harvest);
        EXPECT_EQ(gs.Turn.PlayerIdx, local);
        ShownTarnMarket shown;
        shown.seat = &gs.Players[static_cast<std::size_t>(local)];
        if (shown.seat->Field.empty()) return shown;
        Currency extra;
        extra.AnimalSpirit = extra.ForestSpirit = extra.SkySpirit = 3;
        shown.seat->AddCardResourceModifier(shown.seat->Field.front(), extra);
        Delegate().ReloadMarkets();
        Delegate().Slots().ExpandTarnCommons.Invoke(true, false);
        host.Steps(40);
        KTTarnsSceneRoot* market = Delegate().GetTarnsSceneRoot();
        EXPECT_TRUE(market->IsExpanded());
        const auto affordable = shown.seat->EvaluatePurchasableTarnCards(gs);
        const TarnCardIndex& tarns = gs.GetTarnCardIndex();
        const QRectF window(QPointF(), QSizeF(Window()->size()));
        for (CommonsTarnCard* card : market->GetTarnCards()) {
            QQuickItem* item = ItemOf(Canvas(), card);
            if (!item) continue;
            shown.bottom = std::max(shown.bottom, SceneRect(item).bottom());
            shown.lowerRow = std::max(shown.lowerRow, SceneRect(item).center().y());
            const int32_t id = card->TarnCardRef->ID;
            if (!shown.buy && window.contains(CentreOf(item)) && tarns.Get(id).Data().Cost.WildSpirit == 0 &&
                std::any_of(affordable.begin(), affordable.end(), [&](const TarnCardRef& r) { return r.ID == id; }))
                shown.buy = card;
        }
        return shown;
    }
    void TearDown() override {
        if (spirited && !spirited->Field.empty()) spirited->ClearCardResourceModifier(spirited->Field.front());
    }

    Player* spirited = nullptr;
    QuietConsole quiet;
};

// A Tarn card lifted out of the shown market is let go over the part of the viewed seat's Tarn
// row that the market leaves in view: bought. Let go over the market itself, which lies over the
// rest of that row, it goes back to its slot.
TEST_P(PhoneMarkets, ATarnCardDraggedOutOfTheShownMarketIsBoughtBelowItAndGoesBackOverIt) {
    const ShownTarnMarket market = ShowTarnMarketWithSpirits();
    spirited = market.seat;
    ASSERT_NE(market.buy, nullptr);
    CommonsTarnCard* buy = market.buy;
    // The market's lower row lies over the seat's Tarn row; its lowest card is where the covered
    // part of the drop area ends.
    const double marketBottom = market.bottom, lowerRow = market.lowerRow;
    QQuickItem* drop = Delegate().GetPlayerAreaSceneRoot()->GetPlayerHUD(Delegate().ActingSeat())->TarnsDropArea();
    ASSERT_NE(drop, nullptr);

    const auto& log = Delegate().Controller()->ActionLog().Entries();
    const int32_t id = buy->TarnCardRef->ID;
    const QPointF from = CentreOf(ItemOf(Canvas(), buy));
    const QPointF lifted = from + QPointF(0, 0.6 * (marketBottom - from.y()));
    // Let go over the market's lower row: back to its slot, nothing bought.
    std::size_t before = log.size();
    Drag(from, lifted, [&] {
        const QRectF shown = SceneRect(drop);
        EXPECT_TRUE(shown.contains(QPointF(from.x(), lowerRow))) << "the market's lower row lies over the Tarn row";
        return QPointF(from.x(), lowerRow);
    });
    host.Steps(60);
    EXPECT_EQ(log.size(), before) << "let go over the market, the card was bought";
    ASSERT_NE(ItemOf(Canvas(), buy), nullptr) << "the card is back in the market";
    EXPECT_LT(QLineF(CentreOf(ItemOf(Canvas(), buy)), from).length(), 2) << "the card is back in its slot";
    // Let go over the seat's Tarn row below the market: bought.
    before = log.size();
    Drag(from, lifted, [&] {
        const QRectF shown = SceneRect(drop);
        EXPECT_GT(shown.bottom(), marketBottom + 20) << "the market leaves part of the Tarn row in view";
        return QPointF(shown.center().x(), (marketBottom + shown.bottom()) / 2);
    });
    ASSERT_TRUE(host.StepUntil([&] { return log.size() > before; }, 240)) << "the drop below the market bought nothing";
    const auto* bought = dynamic_cast<const PurchaseTarnCardAction*>(log.back()->Action.get());
    ASSERT_NE(bought, nullptr);
    EXPECT_EQ(bought->TarnCardID, id);
    host.Steps(60);
}

// The zoomed Tarn card, dragged out of its dialog over the shown market, is bought where the
// seat's Tarn row shows below the market.
TEST_P(PhoneMarkets, AZoomedTarnCardDraggedBelowTheShownMarketIsBought) {
    const ShownTarnMarket market = ShowTarnMarketWithSpirits();
    spirited = market.seat;
    CommonsTarnCard* buy = market.buy;
    const double marketBottom = market.bottom;
    ASSERT_NE(buy, nullptr);
    KTTarnInfoDialogRoot* dialog = Delegate().Zoom().Tarn();
    QTest::mouseClick(Window(), Qt::LeftButton, {}, CentreOf(ItemOf(Canvas(), buy)).toPoint());
    host.Steps(2);
    ASSERT_TRUE(Settle(*dialog, true));
    QQuickItem* zoomed = ItemOf(dialog, dialog->CardUI());
    ASSERT_NE(zoomed, nullptr);
    QQuickItem* drop = Delegate().GetPlayerAreaSceneRoot()->GetPlayerHUD(Delegate().ActingSeat())->TarnsDropArea();
    const auto& log = Delegate().Controller()->ActionLog().Entries();
    const std::size_t before = log.size();
    const QPointF from = CentreOf(zoomed);
    Drag(from, from + QPointF(0, 30), [&] {
        const QRectF shown = SceneRect(drop);
        return QPointF(shown.center().x(), (marketBottom + shown.bottom()) / 2);
    });
    ASSERT_TRUE(host.StepUntil([&] { return log.size() > before; }, 240)) << "the drop below the market bought nothing";
    const auto* bought = dynamic_cast<const PurchaseTarnCardAction*>(log.back()->Action.get());
    ASSERT_NE(bought, nullptr);
    EXPECT_EQ(bought->TarnCardID, buy->TarnCardRef->ID);
    host.Steps(60);
}

// The Advancement market, open along the bottom edge, lies clear of the player area above it:
// a tap on each of its cards on screen opens that card's zoom.
TEST_P(PhoneMarkets, EachShownAdvancementCardTakesItsTap) {
    KTAdvancementsSceneRoot* market = Delegate().GetAdvancementsSceneRoot();
    ASSERT_TRUE(market->IsExpanded()) << "the phone board opens with the Advancement market";
    KTAdvancementInfoDialogRoot* dialog = Delegate().Zoom().Advancement();
    ASSERT_NE(dialog, nullptr);
    const QRectF window(QPointF(), QSizeF(Window()->size()));
    int tapped = 0;
    for (CommonsAdvancementCard* card : market->GetAdvancementCards()) {
        QQuickItem* item = ItemOf(Canvas(), card);
        ASSERT_NE(item, nullptr);
        const QPointF centre = CentreOf(item);
        if (!window.contains(centre)) continue;
        ++tapped;
        QTest::mouseClick(Window(), Qt::LeftButton, {}, centre.toPoint());
        host.Steps(2);
        ASSERT_TRUE(Settle(*dialog, true)) << "the tap at y " << centre.y() << " did not reach the market card";
        EXPECT_EQ(dialog->CommonsCard(), card);
        EXPECT_FALSE(Delegate().Zoom().FieldCard()->IsOpen());
        dialog->OnCancelPressed();
        ASSERT_TRUE(Settle(*dialog, false));
    }
    EXPECT_GE(tapped, 3) << "the open market shows its row";
}

// An Advancement dragged up out of the open market onto a field card is bought onto that card,
// wherever the taller phone moves the market.
TEST_P(PhoneMarkets, AnAdvancementDraggedOntoAFieldCardIsBoughtThere) {
    GameState& gs = *Delegate().State();
    const int32_t local = Delegate().ActingSeat();
    Player& p = gs.Players[static_cast<std::size_t>(local)];
    p.MaxAdvancementPurchase = 10;
    Currency purse;
    purse.Mana = -40;
    p.CurrentTurnTransactions.emplace_back(purse, Transaction::ePCardType::AbilityInvokation);
    Delegate().ReloadMarkets();
    // The card the seat can afford lies at the row's far end.
    KTAdvancementsSceneRoot* market = Delegate().GetAdvancementsSceneRoot();
    market->Scroll().SetNormalizedPosition(1);
    host.Steps(30);
    PlayerHUD* hud = Delegate().GetPlayerAreaSceneRoot()->GetPlayerHUD(local);
    const QRectF window(QPointF(), QSizeF(Window()->size()));
    CommonsAdvancementCard* buy = nullptr;
    int32_t target = kNullCardId;
    QQuickItem* targetItem = nullptr;
    for (CommonsAdvancementCard* card : market->GetAdvancementCards()) {
        QQuickItem* item = ItemOf(Canvas(), card);
        if (buy || !card->AdvancementRef || !InAdvancementMarket(gs.Commons, *card->AdvancementRef) ||
            !card->Interactable() || !item || !window.contains(CentreOf(item)))
            continue;
        const AdvancementData& d = card->Advancement()->Data();
        if (d.VerticalAbility && d.VerticalBehaviour().HasFunctions) continue;  // no order to choose
        for (CardRef ref : p.Field) {
            const int row = hud->FieldList()->RowOfId(ref.ID);
            QQuickItem* on = row < 0 ? nullptr : ItemOf(Canvas(), hud->FieldList()->ViewAt(row));
            if (!on || !window.contains(CentreOf(on))) continue;
            PurchaseAdvancementAction a(local, card->AdvancementRef->ID, ref.ID,
                                        static_cast<int32_t>(gs.GetCardIndex().Get(ref.ID).AdvancementRefs().size()));
            if (!CanPurchaseAdvancement(gs, a) || !Delegate().Controller()->CanUndoAction(&a)) continue;
            buy = card;
            target = ref.ID;
            targetItem = on;
            break;
        }
    }
    ASSERT_NE(buy, nullptr) << "a purchase on screen";
    const int32_t id = buy->AdvancementRef->ID;
    const auto& log = Delegate().Controller()->ActionLog().Entries();
    const std::size_t before = log.size();
    const QPointF from = CentreOf(ItemOf(Canvas(), buy));
    Drag(from, from - QPointF(0, window.height() / 10), [&] { return CentreOf(targetItem); });
    ASSERT_TRUE(host.StepUntil([&] { return log.size() > before; }, 240)) << "the drop on the field card bought nothing";
    const auto* bought = dynamic_cast<const PurchaseAdvancementAction*>(log.back()->Action.get());
    ASSERT_NE(bought, nullptr);
    EXPECT_EQ(bought->AdvancementID, id);
    EXPECT_EQ(bought->TargetCardID, target);
    host.Steps(60);
}

INSTANTIATE_TEST_SUITE_P(Sizes, PhoneMarkets, ::testing::Values(QSize(1080, 1920), QSize(393, 852)),
                         WindowSizeName);

}  // namespace
}  // namespace kt::test
