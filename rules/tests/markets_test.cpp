// The markets' piles, rows, refills and returns, and the insertion-ordered map of the rules.

#include "rules/markets.h"

#include <gtest/gtest.h>

#include "rules/ordered_map.h"
#include "rules/tests/rules_test_support.h"

namespace kt {
namespace {

// The first id given is the first card drawn; the expected rows in the tests below rest on that
// order.
template <class Ref>
Deck<Ref> Pile(std::initializer_list<int32_t> ids) {
    std::vector<Ref> refs;
    for (int32_t id : ids) refs.emplace_back(id);
    return Deck<Ref>(CowQueue<Ref>(refs));
}

std::vector<int32_t> Ids(const Deck<AdvancementRef>& d) {
    std::vector<int32_t> out;
    for (AdvancementRef a : d.Cards.ToList()) out.push_back(a.ID);
    return out;
}

template <class Row>
std::vector<int32_t> SlotIds(const Row& r) {
    std::vector<int32_t> out;
    for (const auto& s : r.Slots) out.push_back(s ? s->ID : -1);
    return out;
}

// A pile of n cards takes n - 2 draws: none for two, one for three. In each expected order no card
// keeps its place, so two cards have a single outcome and three cards have two.
TEST(MarketDeck, ShuffleMovesEveryCardAndDrawsTwoFewer) {
    AnvilRandom r(5);
    const AnvilRandom before = r.Clone();
    auto two = Pile<AdvancementRef>({1, 2});
    two.Shuffle(r);
    EXPECT_EQ(Ids(two), (std::vector<int32_t>{2, 1}));
    // The clone was taken before the shuffle, so an equal state and index show that swapping two
    // cards used no random number.
    EXPECT_EQ(r.Generator().State(), before.Generator().State());
    EXPECT_EQ(r.Generator().Index(), before.Generator().Index());

    for (int32_t seed = 0; seed < 20; ++seed) {
        AnvilRandom g(seed);
        auto three = Pile<AdvancementRef>({1, 2, 3});
        three.Shuffle(g);
        const auto ids = Ids(three);
        EXPECT_TRUE(ids == (std::vector<int32_t>{2, 3, 1}) ||
                    ids == (std::vector<int32_t>{3, 1, 2}));
        AnvilRandom probe(seed);
        probe.Range(0, 2);  // the one draw a pile of three takes
        EXPECT_EQ(g.Next(), probe.Next());
    }
    auto one = Pile<AdvancementRef>({9});
    one.Shuffle(r);
    EXPECT_EQ(Ids(one), (std::vector<int32_t>{9}));
}

TEST(MarketRow, ShortPileLeavesHolesThatHashAsMinusOne) {
    auto pile = Pile<AdvancementRef>({4, 6});
    CommonsRow<AdvancementRef> row(3, pile);
    EXPECT_EQ(SlotIds(row), (std::vector<int32_t>{4, 6, -1}));
    // Both hashes start from the same seed, or the digests could not be compared. The -1 keeps a
    // hole's position in the digest.
    MurmurHash3_int a, b;
    a.Reset(1234);
    row.CalculateHash(a);
    b.Reset(1234);
    b.Add(4);
    b.Add(6);
    b.Add(-1);
    EXPECT_EQ(a.Digest(), b.Digest());
}

TEST(MarketRow, TakingAnAbsentCardNamesKindAndId) {
    auto pile = Pile<AdvancementRef>({1});
    CommonsRow<AdvancementRef> row(3, pile);
    try {
        row.Take(AdvancementRef(12));
        // Without FAIL a Take that returned would skip the catch block unnoticed. A try block is
        // used because the message is read too.
        FAIL();
    } catch (const MarketCardError& e) {
        EXPECT_STREQ(e.what(), "Cannot find card: Advancement12");
    }
    AnvilRandom r(1);
    TarnCommons tarns(Pile<TarnCardRef>({1, 2}), Pile<TarnCardRef>({3}), r);
    try {
        tarns.Take(TarnCardRef(8));
        FAIL();
    } catch (const MarketCardError& e) {
        EXPECT_STREQ(e.what(), "Cannot find card: TarnCard8");
    }
    tarns.Take(TarnCardRef(3));
    EXPECT_FALSE(tarns.Level2TarnCards.Contains(TarnCardRef(3)));
}

// A market built from given rows: level piles, slots, and a small index of Advancements.
struct MarketFixture : ::testing::Test {
    std::shared_ptr<AdvancementData> plain = test::Design("Plain", Currency::Zero);
    std::shared_ptr<AdvancementData> soil = test::Design("Fertile Soil", Currency::Zero);
    AdvancementIndex index;

    MarketFixture() {
        // Ids follow the order of creation: 0 to 19 for the plain cards, then 20 and 21 for the
        // soils. Market names the soils by those ids, so the loop count is tied to it.
        for (int i = 0; i < 20; ++i) index.CreateAndAddSingleFromData(*plain, eSlot::Upper);
        index.CreateAndAddSingleFromData(*soil, eSlot::Upper);  // 20
        index.CreateAndAddSingleFromData(*soil, eSlot::Lower);  // 21
    }
    ~MarketFixture() override { index.Free(); }

    static std::vector<Commons::Slot> Slots(std::initializer_list<int32_t> ids) {
        std::vector<Commons::Slot> out;
        for (int32_t id : ids)
            out.push_back(id < 0 ? Commons::Slot{} : Commons::Slot{AdvancementRef(id)});
        return out;
    }
    // The first three lists are the piles of levels 1 to 3, the last three their rows, with -1 for
    // a hole.
    Commons Market(std::initializer_list<int32_t> l1, std::initializer_list<int32_t> l2,
                   std::initializer_list<int32_t> l3, std::initializer_list<int32_t> r1,
                   std::initializer_list<int32_t> r2, std::initializer_list<int32_t> r3) {
        Commons c(Pile<AdvancementRef>(l1), Pile<AdvancementRef>(l2), Pile<AdvancementRef>(l3),
                  Slots(r1), Slots(r2), Slots(r3), {AdvancementRef(20), AdvancementRef(21)});
        // A ref carries an ID, while a card's design and slot are reached through the index, so it
        // is set before a test returns cards or counts soils.
        c.SetIndex(index);
        return c;
    }
};

TEST_F(MarketFixture, ReplenishFallsBackOnTheNextLevelsPile) {
    // Row 1 with two holes, an empty level 1 pile and one card in the level 2 pile.
    Commons c = Market({}, {7}, {8, 9, 10}, {1, -1, -1}, {-1, 2, 3}, {4, 5, -1});
    // The arguments cap the holes filled in rows 1, 2 and 3. Row 1 takes 7 from level 2 and then
    // leaves its second hole open, although level 3 still has cards: it does not move on to a
    // third pile midway.
    const auto placed = c.Replenish(3, 3, 3);
    EXPECT_EQ(SlotIds(c.Level1Advancements), (std::vector<int32_t>{1, 7, -1}));
    // Row 2's hole draws from the level 3 pile once its own is empty, then row 3 from its own.
    EXPECT_EQ(SlotIds(c.Level2Advancements), (std::vector<int32_t>{8, 2, 3}));
    EXPECT_EQ(SlotIds(c.Level3Advancements), (std::vector<int32_t>{4, 5, 9}));
    std::vector<int32_t> placedIds;
    for (AdvancementRef a : placed) placedIds.push_back(a.ID);
    EXPECT_EQ(placedIds, (std::vector<int32_t>{7, 8, 9}));
}

TEST_F(MarketFixture, RowOneFallsBackOnLevel3WhenLevel2IsEmptyFromTheStart) {
    Commons c = Market({}, {}, {8, 9}, {-1, -1, 1}, {2, 3, 5}, {4, 6, 10});
    // Here level 2 is empty before row 1 starts, so both holes are filled from level 3, unlike in
    // the test above.
    c.Replenish(3, 3, 3);
    EXPECT_EQ(SlotIds(c.Level1Advancements), (std::vector<int32_t>{8, 9, 1}));
}

TEST_F(MarketFixture, ReplenishFillsOnlyAsManyHolesAsAsked) {
    Commons c = Market({11, 12}, {13, 14}, {15, 16}, {-1, 1, -1}, {-1, 2, 3}, {-1, -1, 4});
    // All piles hold cards, so the holes in rows 1 and 2 stay open because of their caps of 0. Row
    // 3's cap of 1 goes to its leftmost hole.
    c.Replenish(0, 0, 1);
    EXPECT_EQ(SlotIds(c.Level1Advancements), (std::vector<int32_t>{-1, 1, -1}));
    EXPECT_EQ(SlotIds(c.Level2Advancements), (std::vector<int32_t>{-1, 2, 3}));
    EXPECT_EQ(SlotIds(c.Level3Advancements), (std::vector<int32_t>{15, -1, 4}));
}

TEST_F(MarketFixture, ReturnsGoToTheLowestRowWithAHoleAndSoilsToTheirList) {
    Commons c = Market({}, {}, {}, {1, -1, 2}, {-1, 4, 5}, {6, 7, 8});
    // A level 2 card goes back into row 1, whose hole comes first.
    EXPECT_FALSE(c.Return(AdvancementRef(3)));
    EXPECT_EQ(SlotIds(c.Level1Advancements), (std::vector<int32_t>{1, 3, 2}));
    EXPECT_FALSE(c.Return(AdvancementRef(9)));
    EXPECT_EQ(SlotIds(c.Level2Advancements), (std::vector<int32_t>{9, 4, 5}));
    EXPECT_FALSE(c.Return(AdvancementRef(10)));  // no hole anywhere: nothing changes
    EXPECT_FALSE(c.Any([](const Commons::Slot& s) { return s && s->ID == 10; }));

    // Take answers 0 for a soil, which comes from the list and not from rows 1 to 3. Return
    // answers true for a soil and false for the other cards, placed or not.
    EXPECT_EQ(c.Take(AdvancementRef(20)), 0);
    EXPECT_EQ(c.FertileSoilCount(eSlot::Upper), 0);
    EXPECT_TRUE(c.Return(AdvancementRef(20)));
    EXPECT_EQ(c.FertileSoilCount(eSlot::Upper), 1);
    EXPECT_EQ(c.FertileSoilCount(eSlot::Lower), 1);
}

TEST_F(MarketFixture, TakeTellsTheRowAndFailsForAnAbsentCard) {
    Commons c = Market({}, {}, {}, {1, -1, -1}, {2, -1, -1}, {3, -1, -1});
    EXPECT_EQ(c.Take(AdvancementRef(2)), 2);
    EXPECT_EQ(c.Take(AdvancementRef(3)), 3);
    EXPECT_EQ(c.Take(AdvancementRef(1)), 1);
    // The same absent card is asked for twice to show that MarketCardError is also caught as
    // std::out_of_range.
    EXPECT_THROW(c.Take(AdvancementRef(1)), MarketCardError);
    EXPECT_THROW(c.Take(AdvancementRef(1)), std::out_of_range);
    // Only the Fertile Soils remain on offer.
    EXPECT_FALSE(c.IsEmpty());
    c.Take(AdvancementRef(20));
    c.Take(AdvancementRef(21));
    EXPECT_TRUE(c.IsEmpty());
}

TEST_F(MarketFixture, QueriesWalkEveryRowSlotHolesIncluded) {
    Commons c = Market({}, {}, {}, {1, -1, 2}, {3, 4, 5}, {-1, -1, 6});
    int holes = 0;
    const auto selected = c.SelectWhere([&](const Commons::Slot& s) {
        if (!s) ++holes;
        return s && s->ID % 2 == 0;
    });
    EXPECT_EQ(holes, 3);
    ASSERT_EQ(selected.size(), 3u);
    EXPECT_EQ(selected[0]->ID, 2);
    EXPECT_EQ(selected[2]->ID, 6);
    // The soils 20 and 21 are not part of these walks: the rows add up to 1 + 2 + 3 + 4 + 5 + 6 =
    // 21.
    EXPECT_EQ(c.Sum([](const Commons::Slot& s) { return s ? s->ID : 0; }), 21);
    EXPECT_EQ(c.Max([](const Commons::Slot& s) { return s ? s->ID : -100; }), 6);
}

TEST_F(MarketFixture, CloneSharesPilesUntilAWriteAndCopiesRows) {
    Commons c = Market({11, 12}, {13}, {14}, {1, 2, 3}, {4, 5, 6}, {7, 8, 9});
    Commons copy = c.Clone();
    copy.SetIndex(index);
    copy.Take(AdvancementRef(1));
    copy.Replenish(3, 3, 3);
    copy.Take(AdvancementRef(20));
    EXPECT_EQ(SlotIds(c.Level1Advancements), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(Ids(c.Level1Deck), (std::vector<int32_t>{11, 12}));
    EXPECT_EQ(Ids(copy.Level1Deck), (std::vector<int32_t>{12}));
    EXPECT_EQ(c.FertileSoils.size(), 2u);
    // The copy's rows draw from the copy's piles, also after the copy is moved.
    Commons moved = std::move(copy);
    // Card 12 has to come from the moved market's own pile; a row still tied to its former pile
    // would draw from the moved-from object.
    moved.Take(AdvancementRef(2));
    moved.Replenish(3, 0, 0);
    EXPECT_EQ(SlotIds(moved.Level1Advancements), (std::vector<int32_t>{11, 12, 3}));
    EXPECT_EQ(Ids(c.Level1Deck), (std::vector<int32_t>{11, 12}));
}

TEST(TarnMarket, ReplenishRowOneFromLevel2ThenRowTwoFromItsOwn) {
    AnvilRandom r(1);
    // The market is built with empty piles and filled by hand afterwards, so that cards and holes
    // lie in a known order.
    TarnCommons t(Pile<TarnCardRef>({}), Pile<TarnCardRef>({}), r);
    t.Level1Deck = Pile<TarnCardRef>({9});
    t.Level2Deck = Pile<TarnCardRef>({10, 11, 12});
    t.Level1TarnCards.Slots = {TarnCardRef(1), std::nullopt, std::nullopt, TarnCardRef(2)};
    t.Level2TarnCards.Slots = {std::nullopt, TarnCardRef(3), TarnCardRef(4), TarnCardRef(5)};
    const auto& placed = t.Replenish();
    EXPECT_EQ(SlotIds(t.Level1TarnCards), (std::vector<int32_t>{1, 9, 10, 2}));
    EXPECT_EQ(SlotIds(t.Level2TarnCards), (std::vector<int32_t>{11, 3, 4, 5}));
    // The result has one list per row, not per pile: 10 came from the level 2 pile but counts with
    // row 1.
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[0].size(), 2u);
    EXPECT_EQ(placed[1].size(), 1u);
    t.Take(TarnCardRef(9));
    t.Return(TarnCardRef(9));
    EXPECT_EQ(SlotIds(t.Level1TarnCards), (std::vector<int32_t>{1, 9, 10, 2}));
}

// --- the insertion-ordered map ------------------------------------------------------------------

std::vector<int> Keys(const OrderedMap<int, int>& m) {
    std::vector<int> out;
    m.ForEach([&](int k, int) { out.push_back(k); });
    return out;
}

// Freed slots are reused last in, first out, so the enumeration order depends on past removals as
// well as insertions.
TEST(OrderedMapTest, NewEntriesTakeTheMostRecentlyFreedSlot) {
    OrderedMap<int, int> m;
    for (int k : {1, 2, 3, 4}) m.Add(k, k * 10);
    m.Remove(2);
    m.Remove(4);
    m.Set(5, 50);  // takes 4's slot
    m.Set(6, 60);  // takes 2's slot
    m.Set(7, 70);  // appended
    EXPECT_EQ(Keys(m), (std::vector<int>{1, 6, 3, 5, 7}));
    m.Set(3, 33);  // an existing key keeps its place
    EXPECT_EQ(Keys(m), (std::vector<int>{1, 6, 3, 5, 7}));
    EXPECT_EQ(m.At(3), 33);
    EXPECT_THROW(m.At(2), MissingKeyError);
    EXPECT_THROW(m.Add(1, 0), std::invalid_argument);
    EXPECT_FALSE(m.Remove(2));
    // Clear forgets the free slots too, so 9 and 8 enumerate in the order they were added.
    m.Clear();
    m.Set(9, 9);
    m.Set(8, 8);
    EXPECT_EQ(Keys(m), (std::vector<int>{9, 8}));
}

// Removing 1 leaves the original a free first slot, which the copy does not inherit. The same
// Set(4, 4) therefore lands in front in the original and at the end in the copy.
TEST(OrderedMapTest, ACopyReAddsInEnumerationOrderAndHasNoFreeSlots) {
    OrderedMap<int, int> m;
    for (int k : {1, 2, 3}) m.Add(k, k);
    m.Remove(1);
    OrderedMap<int, int> copy = m;
    EXPECT_EQ(Keys(copy), (std::vector<int>{2, 3}));
    EXPECT_TRUE(copy == m);
    copy.Set(4, 4);
    m.Set(4, 4);
    EXPECT_EQ(Keys(copy), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(Keys(m), (std::vector<int>{4, 2, 3}));
    // Both maps hold the same entries now, so the inequality shows that comparison takes the order
    // into account.
    EXPECT_FALSE(copy == m);
    copy.At(2) = 20;
    EXPECT_EQ(m.At(2), 2);
}

}  // namespace
}  // namespace kt
