// What a player can read on the mounted mid-game board at each window size it is played on: every
// card dialog (the zooms of a market Advancement, a market and an owned Tarn card, a field card, a
// discard-pile card, a leader acting through its yield, a refused Tarn purchase, a workshop)
// opened through the board's own input shows every text at 12 pixels or more on the screen and
// none of it cut; an open market is drawn over the board, with nothing of the board on top of its
// cards. Checked on the item tree, not on pixels.

#include <gtest/gtest.h>

#include "ui/delegate/tests/board_window.h"  // first: the rules headers before Qt's
#include "ui/delegate/tools/read_texts.h"
#include "ui/delegate/tools/screen_items.h"
#include "ui/delegate/tools/zoom_openers.h"

#include <QQuickItem>
#include <QTest>

#include <algorithm>
#include <string>
#include <vector>

#include "ui/board/markets/advancements_scene.h"
#include "ui/board/markets/tarns_scene.h"
#include "ui/board/zoom/field_card_dialogs.h"
#include "ui/board/zoom/market_zoom_dialogs.h"
#include "ui/cards/views/side_rules.h"
#include "ui/delegate/purchase_flows.h"
#include "ui/delegate/tests/board_items.h"

namespace kt::test {
namespace {

using board_tools::ZoomShot;

// The item drawn last at `scene` (a window point) under `root`: children in their drawing order
// (by z, then in the order they were added), the last one that draws something there. Items
// that draw nothing of their own (plain items, positioners) and mouse areas are passed through.
QQuickItem* TopmostDrawnAt(QQuickItem* root, QPointF scene) {
    if (!root || !root->isVisible() || root->opacity() <= 0.01) return nullptr;
    const QPointF local = root->mapFromScene(scene);
    if (root->clip() && !QRectF(0, 0, root->width(), root->height()).contains(local)) return nullptr;
    const QList<QQuickItem*> list = root->childItems();
    std::vector<QQuickItem*> children(list.begin(), list.end());
    std::stable_sort(children.begin(), children.end(), [](QQuickItem* a, QQuickItem* b) { return a->z() < b->z(); });
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (QQuickItem* hit = TopmostDrawnAt(*it, scene)) return hit;
    if (root->flags().testFlag(QQuickItem::ItemHasContents) && QRectF(0, 0, root->width(), root->height()).contains(local))
        return root;
    return nullptr;
}

bool IsUnder(const QQuickItem* item, const QQuickItem* ancestor) {
    for (const QQuickItem* i = item; i; i = i->parentItem())
        if (i == ancestor) return true;
    return false;
}

class ReadableBoard : public BoardInWindow, public ::testing::WithParamInterface<QSize> {
protected:
    ReadableBoard() : BoardInWindow(GetParam()) {}
    ZoomDialogRoot* DialogOf(ZoomShot shot) {
        BoardZoomDialogs& zoom = Delegate().Zoom();
        switch (shot) {
            case ZoomShot::Advancement: return zoom.Advancement();
            case ZoomShot::Tarn:
            case ZoomShot::OwnTarn:
            case ZoomShot::TarnRefused: return zoom.Tarn();
            case ZoomShot::FieldCard:
            case ZoomShot::DiscardCard:
            case ZoomShot::YieldLeader: return zoom.FieldCard();
            case ZoomShot::Workshop: return zoom.Workshop();
        }
        return nullptr;
    }
    bool Settle(ZoomDialogRoot& d, bool open) {
        return host.StepUntil([&] { return d.IsOpen() == open && !d.IsTransitioning(); }, 600);
    }
};

TEST_P(ReadableBoard, EveryZoomShowsItsWholeTextAtALegibleSize) {
    for (ZoomShot shot : {ZoomShot::Advancement, ZoomShot::Tarn, ZoomShot::OwnTarn, ZoomShot::FieldCard,
                          ZoomShot::DiscardCard, ZoomShot::YieldLeader, ZoomShot::TarnRefused, ZoomShot::Workshop}) {
        SCOPED_TRACE(board_tools::ZoomShotName(shot));
        ZoomDialogRoot* dialog = DialogOf(shot);
        if (shot == ZoomShot::Workshop && !dialog) continue;  // a board without Skyloom keeps none
        ASSERT_NE(dialog, nullptr);
        const std::string why = board_tools::OpenZoom(Delegate(), shot);
        ASSERT_EQ(why, "");
        ASSERT_TRUE(Settle(*dialog, true));
        if (shot == ZoomShot::TarnRefused) {
            Delegate().Zoom().ShowPurchaseRefusal(PurchaseFlows::kPurchaseRefused);
            host.Steps(30);
        }
        host.Steps(20);  // the rules' fade-in ends
        const std::vector<board_tools::ReadText> texts = board_tools::ReadTexts(dialog);
        EXPECT_GE(texts.size(), 2u) << "the zoom shows no rules";
        for (const board_tools::ReadText& t : board_tools::UnreadableTexts(dialog))
            ADD_FAILURE() << board_tools::DescribeText(t).toStdString();

        dialog->OnCancelPressed();
        if (shot == ZoomShot::Workshop) host.Steps(2);
        ASSERT_TRUE(Settle(*dialog, false));
    }
}

// Every zoom closes by the keyboard's Escape (the game's cancel binding); the field card's zoom
// also by its close key.
TEST_P(ReadableBoard, EscapeClosesEveryZoomAndTheFieldCardZoomHasACloseKey) {
    ASSERT_TRUE(host->input().LoadBindingsFile(QStringLiteral(KT_SOURCE_DIR "/assets/input/bindings.json")));
    for (ZoomShot shot : {ZoomShot::Advancement, ZoomShot::Tarn, ZoomShot::OwnTarn, ZoomShot::FieldCard,
                          ZoomShot::DiscardCard, ZoomShot::Workshop}) {
        SCOPED_TRACE(board_tools::ZoomShotName(shot));
        ZoomDialogRoot* dialog = DialogOf(shot);
        if (shot == ZoomShot::Workshop && !dialog) continue;
        ASSERT_NE(dialog, nullptr);
        ASSERT_EQ(board_tools::OpenZoom(Delegate(), shot), "");
        ASSERT_TRUE(Settle(*dialog, true));
        QTest::keyClick(Window(), Qt::Key_Escape);
        EXPECT_TRUE(Settle(*dialog, false)) << "Escape left the zoom open";
        if (dialog->IsOpen()) dialog->OnCancelPressed();
        ASSERT_TRUE(Settle(*dialog, false));
    }
    KTFieldCardInfoDialogRoot* field = Delegate().Zoom().FieldCard();
    ASSERT_EQ(board_tools::OpenZoom(Delegate(), ZoomShot::FieldCard), "");
    ASSERT_TRUE(Settle(*field, true));
    host.Steps(20);
    QQuickItem* close = board_tools::FindPressable(field, QStringLiteral("closeButton"));
    ASSERT_NE(close, nullptr) << "the field card zoom shows no close key";
    for (const board_tools::ReadText& t : board_tools::ReadTexts(close))
        EXPECT_GE(t.px, board_tools::kLeastReadablePx) << t.text.toStdString();
    QTest::mouseClick(Window(), Qt::LeftButton, {}, CentreOf(close).toPoint());
    EXPECT_TRUE(Settle(*field, false));
}

// A field card's zoom says what each of its slots does: a starting Advancement that only yields
// reads its yield, not a bare name.
TEST_P(ReadableBoard, TheFieldCardZoomSaysWhatEverySlotDoes) {
    KTFieldCardInfoDialogRoot* dialog = Delegate().Zoom().FieldCard();
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(board_tools::OpenZoom(Delegate(), ZoomShot::FieldCard), "");
    ASSERT_TRUE(Settle(*dialog, true));
    host.Steps(20);
    const QList<QObject*> views = dialog->CardUI()->slotViews();
    ASSERT_FALSE(views.empty());
    ASSERT_EQ(dialog->SlotPlainTexts().size(), views.size());
    int shown = 0;
    for (qsizetype i = 0; i < views.size(); ++i) {
        auto* view = qobject_cast<AInlineAdvancementUI*>(views[i]);
        if (!view || !view->property("shown").toBool()) continue;
        ++shown;
        const QString rules = RulesText(view->Info());
        EXPECT_TRUE(!rules.isEmpty() || !dialog->SlotPlainTexts()[i].isEmpty())
            << "slot " << i << " shows only its name";
        EXPECT_TRUE(rules.isEmpty() || dialog->SlotPlainTexts()[i].isEmpty()) << "slot " << i << " says it twice";
        // An Advancement that only yields says so first, not only in its flavour.
        if (rules.isEmpty() && !view->isLeader()) {
            EXPECT_TRUE(dialog->SlotPlainTexts()[i].startsWith(QStringLiteral("<b>Yield:</b>")) ||
                        dialog->SlotPlainTexts()[i].startsWith(QStringLiteral("No ability")))
                << dialog->SlotPlainTexts()[i].toStdString();
        }
    }
    EXPECT_GT(shown, 0);
}

// An open market lies over the board: at the middle of each of its cards the market draws last
// (only a dialog may stand above it). Off until the board stacks its scenes so: today other items
// of the board (a plain rectangle, the field cards, the market toggles) are drawn over the open
// markets.
TEST_P(ReadableBoard, NothingOfTheBoardIsDrawnOverAnOpenMarket) {
    KTAdvancementsSceneRoot* advancements = Delegate().GetAdvancementsSceneRoot();
    KTTarnsSceneRoot* tarns = Delegate().GetTarnsSceneRoot();
    ASSERT_NE(advancements, nullptr);
    ASSERT_NE(tarns, nullptr);
    BoardSlots& market = Delegate().Slots();
    for (const bool tarnMarket : {false, true}) {
        SCOPED_TRACE(tarnMarket ? "the Tarn market" : "the Advancement market");
        // Opened as its toggle opens it.
        market.ExpandAdvancementCommons.Invoke(false, false);
        market.ExpandTarnCommons.Invoke(false, false);
        host.Steps(40);
        if (tarnMarket) market.ExpandTarnCommons.Invoke(true, false);
        else market.ExpandAdvancementCommons.Invoke(true, false);
        host.Steps(60);
        MarketSceneRoot* scene = tarnMarket ? static_cast<MarketSceneRoot*>(tarns) : advancements;
        ASSERT_TRUE(scene->IsExpanded());
        std::vector<QObject*> cards;
        if (tarnMarket)
            for (CommonsTarnCard* c : tarns->GetTarnCards()) cards.push_back(c);
        else
            for (CommonsAdvancementCard* c : advancements->GetAdvancementCards()) cards.push_back(c);
        int looked = 0;
        for (QObject* card : cards) {
            QQuickItem* item = ItemOf(Canvas(), card);
            if (!item || !board_tools::OnScreen(item)) continue;  // scrolled out of its row
            const QPointF at = CentreOf(item);
            // Past its row's ends a card is clipped away (the open row keeps the turn keys clear).
            if (!scene->mapRectToScene(scene->ViewportRect()).contains(at)) continue;
            QQuickItem* top = TopmostDrawnAt(Window()->contentItem(), at);
            ++looked;
            EXPECT_TRUE(top && IsUnder(top, scene))
                << "over the card at " << at.x() << "," << at.y() << ": "
                << (top ? top->metaObject()->className() + std::string(" ") + top->objectName().toStdString() : "nothing");
        }
        EXPECT_GT(looked, 0) << "no card of the open market is on screen";
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ReadableBoard,
                         ::testing::Values(QSize(1920, 1080), QSize(1024, 768), QSize(393, 852), QSize(1024, 1366),
                                           QSize(1080, 1920)),
                         WindowSizeName);

}  // namespace
}  // namespace kt::test
