// Where the board draws its field cards for the dialogs whose copy flies out of the board and
// back: the place of a card of the viewed seat's field on the full board, hiding and showing it,
// and no place for a card the board does not draw.

#include <gtest/gtest.h>

#include "ui/delegate/tests/full_board.h"  // first: the rules headers before Qt's
#include "ui/delegate/board_decision_dialogs.h"
#include "ui/board/anim/scene_item_places.h"
#include "ui/board/area/player_area.h"
#include "ui/board/hud/player_hud.h"
#include "ui/dialogs/board_card_places.h"

namespace kt::test {
namespace {


TEST(BoardCardPlaces, TheViewedFieldsCardsArePlacedHiddenAndShownAgain) {
    FullBoard b;
    ASSERT_TRUE(b.delegate->IsMounted());
    GameState& gs = b.State();
    BoardDecisionDialogs dialogs([&](BoardScene s) { return b.delegate->SceneRootOf(s); }, [&] { return &gs; });
    IBoardCardPlaces& places = *dialogs.CardPlaces();
    KTPlayerAreaSceneRoot* area = b.delegate->GetPlayerAreaSceneRoot();
    const int32_t seat = area->GetCurrentViewedPlayer();
    const Player& p = gs.Players[static_cast<std::size_t>(seat)];
    ASSERT_GE(p.Field.size(), 2u);
    const int32_t first = p.Field[0].ID, second = p.Field[1].ID;

    const std::optional<QRectF> a = places.FieldCardSceneRect(first), c = places.FieldCardSceneRect(second);
    ASSERT_TRUE(a && c);
    EXPECT_FALSE(a->isEmpty());
    // The place is that of the item drawing the card's own widget (the row lays itself out only
    // in a window, so the places themselves may coincide here).
    PlayerHUD* hud = area->GetPlayerHUD(seat);
    QQuickItem* item = FindItemDrawing(&b.canvas, hud->GetFieldCard(CardRef(first)));
    QQuickItem* other = FindItemDrawing(&b.canvas, hud->GetFieldCard(CardRef(second)));
    ASSERT_TRUE(item && other);
    EXPECT_NE(item, other);
    EXPECT_EQ(*a, item->mapRectToScene(QRectF(0, 0, item->width(), item->height())));
    EXPECT_EQ(*c, other->mapRectToScene(QRectF(0, 0, other->width(), other->height())));

    // Hidden: the item that draws the card goes transparent and keeps its place; shown: back.
    const double opacity = item->opacity();
    places.SetFieldCardHidden(first, true);
    EXPECT_EQ(item->opacity(), 0.0);
    EXPECT_EQ(places.FieldCardSceneRect(first), a);
    places.SetFieldCardHidden(first, true);  // twice is once
    places.SetFieldCardHidden(first, false);
    EXPECT_EQ(item->opacity(), opacity);
    EXPECT_EQ(places.FieldCardSceneRect(first), a);

    // A card of no seat's field, and an id not in the game: no place, and hiding them does nothing.
    EXPECT_FALSE(places.FieldCardSceneRect(-42));
    places.SetFieldCardHidden(-42, true);
    places.SetFieldCardHidden(-42, false);
}

}  // namespace
}  // namespace kt::test
