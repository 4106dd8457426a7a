// The reorder row's place rules and the helpers that make a field or deck stretch to offer.

#include "ui/dialogs/tests/dialogs_fixture.h"  // first: rules before Qt

#include "ui/dialogs/reorder_dialog.h"

namespace kt::testing {
namespace {

TEST(ReorderPlaces, DropPlaceHasTheHysteresisOfTheBias) {
    struct Case {
        double pointer;
        int current;
        int expected;
    };
    // Four cards, bias 0.2: a card moves one place right once the pointer is 0.3 cells past the
    // next cell's left edge, and back once it is nearer than 0.7 cells of the previous one.
    const Case cases[] = {
        {1.2, 0, 0}, {1.3, 0, 1}, {2.31, 0, 2},  // rightwards from 0
        {0.75, 1, 1}, {0.7, 1, 0}, {0.2, 1, 0},  // leftwards from 1
        {9.0, 1, 3}, {-3.0, 2, 0},               // never outside the row
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReorderDropPlace(c.pointer, c.current, 0.2, 4), c.expected)
            << "pointer " << c.pointer << " from place " << c.current;
}

TEST(ReorderPlaces, SortedCardsKeepTheirOrderAmongThemselves) {
    struct Case {
        std::vector<int32_t> orders;
        int dragged, wanted, expected;
    };
    const Case cases[] = {
        {{0, 1, -1, -1}, 0, 3, 0},   // order 0 never goes behind order 1
        {{0, -1, 1, -1}, 0, 3, 1},   // ... but up to just before it
        {{0, 1, -1, -1}, 1, 0, 1},   // order 1 never goes before order 0
        {{0, 1, -1, -1}, 2, 0, 0},   // unordered cards go anywhere
        {{0, 1, -1, -1}, 3, 1, 1},
        {{1, 1, -1}, 0, 2, 2},       // equal orders do not bind each other
        {{1, 0}, 1, 0, 0},           // an unsorted stretch: the bound lies outside, the row holds it
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReorderConstrainedPlace(c.wanted, c.dragged, c.orders), c.expected)
            << "card " << c.dragged << " to " << c.wanted;
}

TEST_F(DecisionDialogsTest, AFieldIsOfferedSortedByRetainedOrderWithoutTouchingIt) {
    const int32_t two = AddCard(0, 2), none = AddCard(0, -1), zero = AddCard(0, 0);
    const std::vector<int32_t> field = {two, none, zero};
    EXPECT_EQ(SortByRetainedOrder(field, gs->GetCardIndex()), (std::vector<int32_t>{zero, two, none}));
    // A copy: the player's field is as it was.
    const CardRefList& real = gs->Players[0].Field;
    ASSERT_EQ(real.size(), 3u);
    EXPECT_EQ(real[0].ID, two);
    EXPECT_EQ(real[2].ID, zero);
}

TEST(ReorderPlaces, ADeckStretchGoesBackIntoTheWholeDeck) {
    const std::vector<int32_t> deck = {10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
    const auto stretch = DeckStretch(deck, 7, 3);
    ASSERT_TRUE(stretch);
    EXPECT_EQ(*stretch, (std::vector<int32_t>{17, 18, 19}));
    const auto whole = DeckWithStretch(deck, 7, {19, 17, 18});
    ASSERT_TRUE(whole);
    EXPECT_EQ(*whole, (std::vector<int32_t>{10, 11, 12, 13, 14, 15, 16, 19, 17, 18}));

    EXPECT_FALSE(DeckStretch(deck, 8, 3));
    EXPECT_FALSE(DeckStretch(deck, -1, 2));
    EXPECT_FALSE(DeckWithStretch(deck, 7, {19, 17, 12}));  // not the stretch's cards
    EXPECT_FALSE(DeckWithStretch(deck, 7, {17, 17, 18}));
}

}  // namespace
}  // namespace kt::testing
