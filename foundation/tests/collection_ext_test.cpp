/*
 * Pins down the behaviour of the collection, shuffle and string helpers where callers could be
 * surprised: changes to a list during a walk, ties, empty input, and which exception reports which
 * failure. Callbacks record what they were given, so visiting order is checked as well as the
 * result. The shuffle test runs a second generator from the same seed beside the one in use, which
 * makes both the arrangement and the number of draws comparable.
 */
#include "foundation/collection_ext.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/anvil_random.h"

namespace kt {
namespace {

using namespace EnumerableExtensions;

TEST(EnumerableExtensions, ForAllRereadsTheCountOfAList) {
    std::vector<int> appended{1, 2};
    std::vector<int> seen;
    // The walk compares its index with the current size before each step, so the 3 appended while
    // visiting 1 is visited too. The value is taken by copy because push_back may move the
    // elements, and the test on 1 keeps the list from growing without end.
    ForAll(appended, [&](int v) {
        seen.push_back(v);
        if (v == 1) appended.push_back(3);
    });
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));

    std::vector<int> removing{10, 20, 30, 40};
    seen.clear();
    // Erasing 20 at index 1 moves 30 into that slot, but the walk goes on to index 2, which now
    // holds 40.
    ForAll(removing, [&](int v, int i) {
        seen.push_back(v);
        if (v == 20) removing.erase(removing.begin() + i);  // skips 30
    });
    EXPECT_EQ(seen, (std::vector<int>{10, 20, 40}));

    std::vector<std::string> reverse;
    std::vector<int> list{1, 2, 3};
    // The reverse walk starts from the count of 3 and goes down, so the zeros appended behind it
    // are not visited and the indices 2, 1, 0 stay valid.
    ForAllReverse(list, [&](int v, int i, int count) {
        reverse.push_back(std::to_string(v) + "@" + std::to_string(i) + "/" +
                          std::to_string(count));
        list.push_back(0);  // the count was read once
    });
    EXPECT_EQ(reverse, (std::vector<std::string>{"3@2/3", "2@1/3", "1@0/3"}));

    std::map<int, int> dict{{1, 10}, {2, 20}};
    int pairs = 0;
    // A map hands its callback key and value pairs: 1 * 10 + 2 * 20 = 50.
    ForAll(dict, [&](auto& p) { pairs += p.first * p.second; });
    EXPECT_EQ(pairs, 50);
    EXPECT_EQ(Sum(dict, [](const auto& p) { return p.second; }), 30);
    EXPECT_TRUE(Any(dict, [](const auto& p) { return p.second == 20; }));
}

TEST(EnumerableExtensions, QueriesTieBreaksAndFailures) {
    std::vector<int> v{3, 1, 1, 5, 5};
    EXPECT_EQ(Where(v, [](int x) { return x > 1; }), (std::vector<int>{3, 5, 5}));
    // The result's element type follows the selector, so ints become doubles here.
    EXPECT_EQ(Select(v, [](int x) { return x * 2.5; }),
              (std::vector<double>{7.5, 2.5, 2.5, 12.5, 12.5}));
    // The inner lists are joined in source order: 1 yields {1} and 2 yields {2, 2}.
    EXPECT_EQ(SelectMany(std::vector<int>{1, 2},
                         [](int x) { return std::vector<int>(static_cast<std::size_t>(x), x); }),
              (std::vector<int>{1, 2, 2}));
    EXPECT_EQ(Count(v, [](int x) { return x == 5; }), 2);
    // This form takes a value to compare with instead of a predicate.
    EXPECT_EQ(Count(std::array<int32_t, 4>{1, 2, 1, 1}, 1), 3);

    // MinT: the earliest of equal values wins.
    struct Card {
        int id, cost;
    };
    // c1 and c2 tie on cost, so the id or address that comes back shows which of them was chosen.
    std::vector<const Card*> cards;
    Card c0{0, 3}, c1{1, 1}, c2{2, 1};
    cards = {&c0, &c1, &c2};
    EXPECT_EQ(MinT(cards, [](const Card* c) { return c->cost; })->id, 1);
    EXPECT_EQ(Max(std::vector<int>{5, 5}, [](int x) { return x; }), 5);
    EXPECT_EQ(Max(std::array<int32_t, 3>{-4, 9, 2}), 9);
    // Min returns the selected value, -5, and not the element 5 it came from; MinT above returns
    // the element.
    EXPECT_EQ(Min(v, [](int x) { return -x; }), -5);

    // The int32_t sum wraps around on overflow instead of widening or throwing.
    EXPECT_EQ(Sum(std::vector<int32_t>{INT32_MAX, 1}, [](int32_t x) { return x; }), INT32_MIN);
    EXPECT_FLOAT_EQ(Sum(std::vector<float>{0.5f, 0.25f}, [](float x) { return x; }), 0.75f);

    std::vector<int> empty;
    // The predicates return the opposite of the expected results, so the answers for an empty list
    // cannot have come from them.
    EXPECT_FALSE(Any(empty, [](int) { return true; }));
    EXPECT_TRUE(All(empty, [](int) { return false; }));
    // Empty input raises std::out_of_range here, while a predicate that matches nothing raises
    // InvalidOperation further down. Callers that catch one will not see the other.
    EXPECT_THROW(Max(empty, [](int x) { return x; }), std::out_of_range);
    EXPECT_THROW(MinT(empty, [](int x) { return x; }), std::out_of_range);
    EXPECT_THROW(Last(empty), std::out_of_range);

    EXPECT_EQ(First(v, [](int x) { return x == 1; }), 1);
    EXPECT_EQ(Last(v, [](int x) { return x < 5; }), 1);
    EXPECT_EQ(Last(v), 5);
    try {
        First(v, [](int x) { return x > 100; });
        FAIL();
    } catch (const InvalidOperation& e) {
        EXPECT_STREQ(e.what(), "No item in source matches predicate");
    }
    EXPECT_THROW(Last(v, [](int x) { return x > 100; }), InvalidOperation);
    std::vector<const Card*> none;
    // The OrDefault forms report both an empty list and a missing match as a null pointer, without
    // throwing.
    EXPECT_EQ(FirstOrDefault(none), nullptr);
    EXPECT_EQ(FirstOrDefault(cards, [](const Card* c) { return c->cost == 1; }), &c1);
    EXPECT_EQ(LastOrDefault(cards, [](const Card* c) { return c->cost == 1; }), &c2);
    EXPECT_EQ(LastOrDefault(cards, [](const Card* c) { return c->cost == 7; }), nullptr);
}

TEST(EnumerableExtensions, PilesTakeFromTheTop) {
    int a = 1, b = 2;
    // Index 0 is the top of the pile: Peek and Pop work there, while Take names an index.
    std::vector<int*> pile{&a, &b};
    EXPECT_EQ(Peek(pile), &a);
    // An index equal to the size gives null and leaves the pile alone, whereas a negative index
    // throws.
    EXPECT_EQ(Take(pile, 2), nullptr);  // at the end: nothing removed
    EXPECT_EQ(pile.size(), 2u);
    EXPECT_THROW(Take(pile, -1), std::out_of_range);
    EXPECT_EQ(Take(pile, 1), &b);
    EXPECT_EQ(Pop(pile), &a);
    EXPECT_EQ(Pop(pile), nullptr);
    EXPECT_EQ(Peek(pile), nullptr);

    std::vector<int> v{1, 2, 3, 4};
    std::vector<int> tested;
    // Elements are tested from the back, so a removal shifts only those already tested. The same
    // list is returned by reference, which lets the call be chained as in the last check.
    auto& same = RemoveWhere(v, [&](int x) {
        tested.push_back(x);
        return x % 2 == 0;
    });
    EXPECT_EQ(&same, &v);
    EXPECT_EQ(v, (std::vector<int>{1, 3}));
    EXPECT_EQ(tested, (std::vector<int>{4, 3, 2, 1}));
    EXPECT_TRUE(RemoveWhere(v, [](int) { return true; }).empty());
}

TEST(EnumerableExtensions, ShuffleDrawsCountMinusOneNumbersFromTheBack) {
    // Empty and single lists draw nothing: the generator's next value is untouched.
    for (std::size_t n : {0u, 1u}) {
        // Two generators with one seed stay in step as long as they make the same draws. Equal
        // next values therefore show that Shuffle drew nothing.
        AnvilRandom r(42), fresh(42);
        std::vector<int> list(n, 7);
        Shuffle(list, r);
        EXPECT_EQ(r.Next(), fresh.Next()) << n;
    }
    // Two elements: one draw of Range(0, 2); the drawn element is swapped with index 1.
    {
        AnvilRandom r(42), oracle(42);
        std::vector<int> two{10, 20};
        Shuffle(two, r);
        // k = 0 swaps the two elements; k = 1 swaps the last one with itself and leaves the order
        // unchanged.
        int k = oracle.Range(0, 2);
        EXPECT_EQ(two, k == 0 ? (std::vector<int>{20, 10}) : (std::vector<int>{10, 20}));
        EXPECT_EQ(r.Next(), oracle.Next());
    }
    // Against the algorithm written out, for a longer list.
    std::vector<int> deck(20), expected(20);
    for (int i = 0; i < 20; ++i)
        deck[static_cast<std::size_t>(i)] = expected[static_cast<std::size_t>(i)] = i;
    AnvilRandom r(7), oracle(7);
    Shuffle(deck, r);
    // Each round draws k from 0 up to but not including n, then moves that element to the last
    // open place. With 20 elements n runs from 20 down to 2, which makes 19 draws. Changing the
    // order or range of the draws would change the outcome for a given seed.
    for (int n = 20; n > 1;) {
        int k = oracle.Range(0, n);
        --n;
        std::swap(expected[static_cast<std::size_t>(k)], expected[static_cast<std::size_t>(n)]);
    }
    EXPECT_EQ(deck, expected);
    std::vector<int> again = deck;
    // The generator has moved on, so a second shuffle with it gives another arrangement.
    Shuffle(again, r);
    EXPECT_NE(again, deck);
}

TEST(SystemAndStringExtensions, Cases) {
    std::array<char, 3> letters{'a', 'b', 'a'};
    EXPECT_EQ(SystemExtensions::IndexOf(letters, 'a'), 0);
    EXPECT_EQ(SystemExtensions::IndexOf(letters, 'z'), -1);
    EXPECT_TRUE(SystemExtensions::Contains(letters, 'b'));
    // A null pointer and an empty string both count as empty.
    EXPECT_TRUE(SystemExtensions::IsNullOrEmpty(static_cast<const char*>(nullptr)));
    EXPECT_TRUE(SystemExtensions::IsNullOrEmpty(std::string()));
    EXPECT_FALSE(SystemExtensions::IsNullOrEmpty("x"));
    // No parts give an empty string, and the separator stands between parts but not after the
    // last.
    EXPECT_EQ(SystemExtensions::Join({}, ", "), "");
    EXPECT_EQ(SystemExtensions::Join({"a", "b", "c"}, ", "), "a, b, c");

    struct Case {
        const char* text;
        const char* value;
        int nth;
        int expected;
    };
    // Positions are zero-based and matches may overlap: in "aaa" the second "aa" starts at 1. Too
    // few matches give -1. A negative nth of -3 yields 1, the position of the first match.
    for (const Case& c :
         {Case{"a-b-c", "-", 2, 3}, Case{"a-b", "-", 2, -1}, Case{"aaa", "aa", 2, 1},
          Case{"a-b-c", "-", -3, 1}, Case{"a-b-c", "-", 1, 1}, Case{"abc", "x", 1, -1},
          Case{"a", "a", 5, -1}}) {
        EXPECT_EQ(StringExtensions::IndexOfNth(c.text, c.value, c.nth), c.expected)
            << c.text << " " << c.value << " " << c.nth;
    }
    // Zero names no occurrence, so it throws, and the message includes the text that was sought.
    try {
        StringExtensions::IndexOfNth("a-b", "-", 0);
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Cannot find the zeroth instance of -");
    }
}

}  // namespace
}  // namespace kt
