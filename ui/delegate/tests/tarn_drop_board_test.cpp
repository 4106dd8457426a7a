// Where a Tarn card lifted out of the market may be let go to buy it, on the mounted mid-game
// board in a window, on the desktop's layouts and on the phone's: over the acting seat's Tarn row
// where that row is drawn on top, and not where something else is drawn above it.

#include <gtest/gtest.h>

#include "ui/delegate/tests/board_window.h"  // first: the rules headers before Qt's
#include "controller/actions.h"

#include <QLineF>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/testing/quiet_console.h"
#include "ui/board/area/player_area.h"
#include "ui/board/hud/player_hud.h"
#include "ui/delegate/tests/board_items.h"

namespace kt::test {
namespace {

class TarnDrop : public BoardInWindow, public ::testing::WithParamInterface<QSize> {
protected:
    TarnDrop() : BoardInWindow(GetParam()) {}
    void TearDown() override {
        if (seat && !seat->Field.empty()) seat->ClearCardResourceModifier(seat->Field.front());
    }
    bool Phone() const { return size.height() > size.width(); }

    // The acting seat, in its harvest, given spirits enough to buy; the Tarn market shown (the
    // phone's over the player area). A card on screen it can buy outright; null when none is.
    CommonsTarnCard* ShowBuyableTarn() {
        GameState& gs = *Delegate().State();
        const int32_t local = Delegate().ActingSeat();
        EXPECT_EQ(gs.Turn.Phase, Turn::ePhase::Harvest);
        EXPECT_EQ(gs.Turn.PlayerIdx, local);
        seat = &gs.Players[static_cast<std::size_t>(local)];
        if (seat->Field.empty()) return nullptr;
        Currency extra;
        extra.AnimalSpirit = extra.ForestSpirit = extra.SkySpirit = 3;
        seat->AddCardResourceModifier(seat->Field.front(), extra);
        Delegate().ReloadMarkets();
        if (Phone()) Delegate().Slots().ExpandTarnCommons.Invoke(true, false);
        host.Steps(40);
        const auto affordable = seat->EvaluatePurchasableTarnCards(gs);
        const QRectF window(QPointF(), QSizeF(Window()->size()));
        for (CommonsTarnCard* card : Delegate().GetTarnsSceneRoot()->GetTarnCards()) {
            QQuickItem* item = ItemOf(Canvas(), card);
            const int32_t id = card->TarnCardRef ? card->TarnCardRef->ID : kNullCardId;
            if (item && window.contains(CentreOf(item)) && gs.GetTarnCardIndex().Get(id).Data().Cost.WildSpirit == 0 &&
                std::any_of(affordable.begin(), affordable.end(), [&](const TarnCardRef& r) { return r.ID == id; }))
                return card;
        }
        return nullptr;
    }
    QQuickItem* DropArea() {
        return Delegate().GetPlayerAreaSceneRoot()->GetPlayerHUD(Delegate().ActingSeat())->TarnsDropArea();
    }
    // The middle of the seat's Tarn row below the market's cards that lie over it (the phone's
    // shown market covers its upper part), the card being dragged aside.
    QPointF DropPoint(const CommonsTarnCard* dragged) {
        const QRectF area = SceneRect(DropArea());
        double top = area.top();
        for (CommonsTarnCard* card : Delegate().GetTarnsSceneRoot()->GetTarnCards())
            if (QQuickItem* item = card == dragged ? nullptr : ItemOf(Canvas(), card); item && SceneRect(item).intersects(area))
                top = std::max(top, SceneRect(item).bottom());
        EXPECT_GT(area.bottom(), top + 20) << "the market leaves part of the Tarn row in view";
        return {area.center().x(), (top + area.bottom()) / 2};
    }
    // An item made from QML on the board's dialog layer, drawn above the board, `at` its middle.
    void PutAbove(const char* qml, QPointF at) {
        QQmlComponent component(&host->engine());
        component.setData(QByteArray("import QtQuick\n") + qml, QUrl());
        auto* item = qobject_cast<QQuickItem*>(component.create());
        ASSERT_NE(item, nullptr) << qPrintable(component.errorString());
        item->setParentItem(board->kit->dialogs);
        item->setPosition(item->parentItem()->mapFromScene(at) - QPointF(item->width() / 2, item->height() / 2));
        above.emplace_back(item);
    }

    Player* seat = nullptr;
    std::vector<std::unique_ptr<QQuickItem>> above;
    QuietConsole quiet;
};

// A Tarn card is let go over the seat's Tarn row with something put there once it is lifted. A
// panel or a card's zoom drawn over the row sends it back to the market; items that draw nothing
// there (a rectangle without a fill over the whole window, a faded panel) leave the row on top,
// and the card is bought.
TEST_P(TarnDrop, ACardLetGoOverTheTarnRowIsBoughtOnlyWhereTheRowIsDrawnOnTop) {
    CommonsTarnCard* buy = ShowBuyableTarn();
    ASSERT_NE(buy, nullptr) << "a Tarn card to buy on screen";
    KTFieldCardInfoDialogRoot* zoom = Delegate().Zoom().FieldCard();
    ASSERT_NE(zoom, nullptr);
    ASSERT_FALSE(seat->Discard.empty());
    const int32_t discarded = seat->Discard.front().ID;
    struct Case {
        const char* name;
        std::function<void(QPointF)> cover;  // puts something over the drop point
        bool bought;
    };
    const Case cases[] = {
        {"a panel", [&](QPointF at) { PutAbove(R"(Rectangle { width: 260; height: 180; color: "#1d2a24" })", at); },
         false},
        {"a field card's zoom",
         [&](QPointF) {
             Delegate().Zoom().OpenDeckCard(Delegate().ActingSeat(), discarded);
             EXPECT_TRUE(host.StepUntil([&] { return zoom->IsOpen() && !zoom->IsTransitioning(); }, 240));
         },
         false},
        {"a transparent rectangle and a faded panel",
         [&](QPointF at) {
             PutAbove(R"(Rectangle { width: 4000; height: 4000; color: "transparent" })", at);
             PutAbove(R"(Rectangle { width: 260; height: 180; color: "#1d2a24"; opacity: 0 })", at);
         },
         true},
    };
    const auto& log = Delegate().Controller()->ActionLog().Entries();
    const int32_t id = buy->TarnCardRef->ID;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QQuickItem* item = ItemOf(Canvas(), buy);
        ASSERT_NE(item, nullptr) << "the card is in the market";
        const QPointF from = CentreOf(item);
        const std::size_t before = log.size();
        Drag(from, QPointF(from.x(), (from.y() + DropPoint(buy).y()) / 2), [&] {
            const QPointF at = DropPoint(buy);
            c.cover(at);
            host.Steps(2);
            return at;
        });
        if (c.bought) {
            ASSERT_TRUE(host.StepUntil([&] { return log.size() > before; }, 240)) << "the drop bought nothing";
            const auto* bought = dynamic_cast<const PurchaseTarnCardAction*>(log.back()->Action.get());
            ASSERT_NE(bought, nullptr);
            EXPECT_EQ(bought->TarnCardID, id);
        } else {
            host.Steps(60);
            EXPECT_EQ(log.size(), before) << "the card was bought under what covers the row";
            ASSERT_NE(ItemOf(Canvas(), buy), nullptr) << "the card is back in the market";
            EXPECT_LT(QLineF(CentreOf(ItemOf(Canvas(), buy)), from).length(), 2) << "the card is back in its slot";
        }
        if (zoom->IsOpen()) {
            zoom->OnCancelPressed();
            ASSERT_TRUE(host.StepUntil([&] { return !zoom->IsOpen() && !zoom->IsTransitioning(); }, 240));
        }
        above.clear();
        host.Steps(10);
    }
    host.Steps(60);
}

// The zoomed Tarn card flicked out of its dialog onto the seat's Tarn row, let go before the
// dialog's dimmed backdrop has faded away for the drag: the dialog it was lifted out of is not
// what covers the row, and the card is bought.
TEST_P(TarnDrop, AZoomedCardFlickedOntoTheTarnRowBeforeItsDialogHasFadedIsBought) {
    CommonsTarnCard* buy = ShowBuyableTarn();
    ASSERT_NE(buy, nullptr) << "a Tarn card to buy on screen";
    Delegate().GetPlayerAreaSceneRoot()->GetPlayerHUD(Delegate().ActingSeat())->ShowTarns(true);
    host.Steps(40);
    KTTarnInfoDialogRoot* dialog = Delegate().Zoom().Tarn();
    QTest::mouseClick(Window(), Qt::LeftButton, {}, CentreOf(ItemOf(Canvas(), buy)).toPoint());
    ASSERT_TRUE(host.StepUntil([&] { return dialog->IsOpen() && !dialog->IsTransitioning(); }, 240));
    QQuickItem* zoomed = ItemOf(dialog, dialog->CardUI());
    ASSERT_NE(zoomed, nullptr);
    const auto& log = Delegate().Controller()->ActionLog().Entries();
    const std::size_t before = log.size();
    const QPointF from = CentreOf(zoomed);
    const QPointF to = DropPoint(buy);
    QTest::mousePress(Window(), Qt::LeftButton, {}, from.toPoint());
    host.Step();
    for (int i = 1; i <= 4; ++i) {
        QTest::mouseMove(Window(), (from + (to - from) * (i / 4.0)).toPoint());
        host.Step();
    }
    EXPECT_GT(dialog->backdropOpacity(), 0.3) << "let go while the backdrop still dims the board";
    QTest::mouseRelease(Window(), Qt::LeftButton, {}, to.toPoint());
    ASSERT_TRUE(host.StepUntil([&] { return log.size() > before; }, 240)) << "the drop bought nothing";
    const auto* bought = dynamic_cast<const PurchaseTarnCardAction*>(log.back()->Action.get());
    ASSERT_NE(bought, nullptr);
    EXPECT_EQ(bought->TarnCardID, buy->TarnCardRef->ID);
    host.Steps(60);
}

INSTANTIATE_TEST_SUITE_P(Sizes, TarnDrop, ::testing::Values(QSize(1920, 1080), QSize(1080, 1920)),
                         WindowSizeName);

}  // namespace
}  // namespace kt::test
