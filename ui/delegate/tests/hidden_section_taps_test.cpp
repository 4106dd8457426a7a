// Taps where a card of a HUD section out of view would lie, on the mounted mid-game board in a
// window (offscreen), during the human seat 0's own turn: the section shown is the Tarn cards',
// and the field lies out of the card area, over the HUD's top bar and the seat buttons above it.
// Only what is drawn there takes the tap.

#include "ui/delegate/tests/board_window.h"  // first: the rules headers before Qt's

#include <QQuickItem>
#include <QTest>

#include "ui/board/area/player_area.h"
#include "ui/board/hud/player_hud.h"
#include "ui/delegate/tests/board_items.h"

namespace kt::test {
namespace {

// The item made for `view` under `item`, drawn or not.
QQuickItem* AnyItemOf(QQuickItem* item, const QObject* view) {
    if (!item) return nullptr;
    if (item->property("view").value<QObject*>() == view) return item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = AnyItemOf(child, view)) return found;
    return nullptr;
}

// The innermost visible item drawing `view`: the card itself, not the taller place its row gives it.
QQuickItem* DrawnItemOf(QQuickItem* item, const QObject* view) {
    QQuickItem* found = ItemOf(item, view);
    for (QQuickItem* inner = found; inner;) {
        found = inner;
        inner = nullptr;
        for (QQuickItem* child : found->childItems())
            if ((inner = ItemOf(child, view))) break;
    }
    return found;
}

// The window at the size whose seat buttons stand in two rows right above the HUD.
class HiddenSectionTaps : public BoardInWindow {
protected:
    HiddenSectionTaps() : BoardInWindow({1024, 768}) {}
    KTPlayerAreaSceneRoot& Area() { return *Delegate().GetPlayerAreaSceneRoot(); }
    std::size_t LogSize() { return Delegate().Controller()->ActionLog().Entries().size(); }
};

TEST_F(HiddenSectionTaps, AFieldCardOutOfViewIsNotFoundNorTappedWhereItWouldLie) {
    ASSERT_EQ(Delegate().State()->Turn.PlayerIdx, 0);
    ASSERT_EQ(Area().GetCurrentViewedPlayer(), 0);
    PlayerHUD* hud = Area().GetPlayerHUD(0);
    ASSERT_TRUE(hud);
    ASSERT_GT(hud->FieldList()->rowCount(), 0);
    QQuickItem* canvas = Canvas();
    QQuickItem* hudItem = Area().GetHUDItem(0);
    ASSERT_TRUE(hudItem);
    // Shown, the field's cards are drawn and found where they are.
    QObject* first = hud->FieldList()->ViewAt(0);
    ASSERT_TRUE(ItemOf(canvas, first));
    EXPECT_EQ(Delegate().FieldCardAt(SceneRect(ItemOf(canvas, first)).center()),
              qobject_cast<PlayerDeckCard*>(first)->CardRef.ID);

    // The Tarn section lies one card area below the field's; shown, it takes the field's place
    // (the hidden field keeps its own place above, and moves nothing).
    QQuickItem* tarns = hud->TarnsDropArea();
    ASSERT_TRUE(tarns);
    const QRectF tarnsBelow = SceneRect(tarns);
    hud->ShowTarns(true);
    host.Steps(60);
    ASSERT_TRUE(hud->TarnsShown());
    EXPECT_TRUE(tarns->isVisible());
    EXPECT_NEAR(SceneRect(tarns).top(), tarnsBelow.top() - tarnsBelow.height(), 1.0);
    const QRectF hudRect = SceneRect(hudItem);
    int onSeatButtons = 0, onTheHUD = 0;
    for (int row = 0; row < hud->FieldList()->rowCount(); ++row) {
        SCOPED_TRACE("field card " + std::to_string(row));
        QObject* view = hud->FieldList()->ViewAt(row);
        QQuickItem* item = AnyItemOf(canvas, view);
        ASSERT_TRUE(item);
        const QRectF place = SceneRect(item);
        // Out of view the card is not drawn: nothing finds it on the screen.
        EXPECT_EQ(ItemOf(canvas, view), nullptr) << "found where it is not drawn";
        EXPECT_EQ(Delegate().FieldCardAt(place.center()), std::nullopt);
        // Where it would lie over another seat's button, that button is what is drawn (and a tap
        // there shows that seat, as it would anywhere on the button).
        for (int seat = 1; seat < Area().SeatCount(); ++seat) {
            QQuickItem* button = Area().GetPlayerButtonItem(seat);
            if (button && SceneRect(button).contains(place.center())) ++onSeatButtons;
        }
        // Its part over the HUD's top bar: a tap there does nothing, least of all show another seat.
        const QRectF overHud = place.intersected(hudRect);
        if (overHud.height() < 4) continue;
        ++onTheHUD;
        const std::size_t before = LogSize();
        QTest::mouseClick(Window(), Qt::LeftButton, {}, overHud.center().toPoint());
        host.Steps(20);
        EXPECT_EQ(Area().GetCurrentViewedPlayer(), 0);
        EXPECT_TRUE(hud->TarnsShown());
        EXPECT_EQ(LogSize(), before);
    }
    // The layout this test is about: the hidden field lies over the seat buttons and the HUD.
    EXPECT_GT(onSeatButtons, 0);
    EXPECT_GT(onTheHUD, 0);

    // Shown again, the field takes its cards' presses as before.
    hud->ShowField(true);
    host.Steps(60);
    EXPECT_TRUE(ItemOf(canvas, first));
    EXPECT_EQ(Delegate().FieldCardAt(SceneRect(ItemOf(canvas, first)).center()),
              qobject_cast<PlayerDeckCard*>(first)->CardRef.ID);
}

}  // namespace
}  // namespace kt::test

namespace kt::test {
namespace {

// A field longer than its row: the cards past the row's end lie under the section buttons,
// where the row's clip leaves them undrawn; a drop or a cursor there finds no field card.
TEST_F(HiddenSectionTaps, AFieldCardPastTheEndOfItsRowIsNotFoundWhereItWouldLie) {
    GameState& gs = *Delegate().State();
    Player& p = gs.Players[0];
    // Every seat's deck and discard pile lend their cards (only the look matters here).
    for (Player& seat : gs.Players)
        for (std::vector<CardRef>* pile : {&seat.Deck, &seat.Discard})
            while (p.Field.size() < 24 && !pile->empty()) {
                p.Field.push_back(pile->back());
                pile->pop_back();
            }
    Delegate().ReloadState();
    host.Steps(60);
    PlayerHUD* hud = Area().GetPlayerHUD(0);
    ASSERT_TRUE(hud && hud->FieldShown());
    QQuickItem* canvas = Canvas();
    QQuickItem* row = FindItem(Area().GetHUDItem(0), QStringLiteral("fieldScroll"));
    ASSERT_TRUE(row);
    const QRectF rowRect = SceneRect(row);
    const QRectF window(QPointF(0, 0), QSizeF(Window()->size()));
    int past = 0;
    for (int i = 0; i < hud->FieldList()->rowCount(); ++i) {
        QObject* view = hud->FieldList()->ViewAt(i);
        QQuickItem* item = DrawnItemOf(canvas, view);
        ASSERT_TRUE(item);
        const QPointF centre = SceneRect(item).center();
        const int32_t id = qobject_cast<PlayerDeckCard*>(view)->CardRef.ID;
        if (rowRect.contains(centre)) {
            EXPECT_EQ(Delegate().FieldCardAt(centre), id) << "a card in view is found";
        } else if (window.contains(centre)) {
            ++past;
            EXPECT_EQ(Delegate().FieldCardAt(centre), std::nullopt) << "card " << i << " past the row's end";
        }
    }
    EXPECT_GT(past, 0) << "the row holds every card: nothing lies past its end";
}
}  // namespace
}  // namespace kt::test
