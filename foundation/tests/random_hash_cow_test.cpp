/*
 * Pins a Mersenne Twister generator, a MurmurHash3 variant and two copy-on-write containers to
 * exact behaviour. Generator and hash results are compared with fixed numbers, and the generator
 * also with std::mt19937. Where the number of words used by a call matters, two generators start
 * from one seed and must agree on their next word. The container tests write through one copy and
 * then look at the others.
 */
#include <gtest/gtest.h>

#include <random>

#include "foundation/anvil_random.h"
#include "foundation/cow.h"
#include "foundation/murmur3.h"

namespace kt {
namespace {

TEST(AnvilRandom, CheckValues) {
    MersenneTwister mt(5489);
    EXPECT_EQ(mt.GenerateUInt32(), 3499211612u);
    EXPECT_EQ(mt.GenerateUInt32(), 581869302u);
    EXPECT_EQ(mt.GenerateUInt32(), 3890346734u);
    // Built from two words: the upper 27 bits of the first, 109350362, times 2^26, plus the upper
    // 26 bits of the second, 9091707, divided by 2^53.
    EXPECT_DOUBLE_EQ(MersenneTwister(5489).NextDouble(), 0.8147236863931789);

    AnvilRandom r5489(5489);
    // The double above times 2147483647 is 1749605793.35, cut to an integer.
    EXPECT_EQ(r5489.Next(), 1749605793);
    EXPECT_EQ(r5489.Next(), 1945173372);

    AnvilRandom r42(42);
    std::vector<int> got;
    for (int i = 0; i < 5; ++i) got.push_back(r42.Range(0, 10));
    EXPECT_EQ(got, (std::vector<int>{3, 9, 7, 5, 1}));

    EXPECT_EQ(AnvilRandom(0).Next(), 1178568024);
}

TEST(AnvilRandom, MatchesStdMt19937ForTenThousandWords) {
    // 10000 words cross the 624-word state refill many times, and -1 must act as seed 4294967295.
    for (int32_t seed : {5489, 42, 0, -1}) {
        MersenneTwister mt(seed);
        std::mt19937 oracle(static_cast<uint32_t>(seed));
        for (int i = 0; i < 10000; ++i) ASSERT_EQ(mt.GenerateUInt32(), oracle()) << seed << " " << i;
    }
}

TEST(AnvilRandom, WordsConsumedPerCall) {
    struct Case {
        int lo, hi, words;
    };
    // A range that leaves no choice takes no words; a wider one takes two, the amount that goes
    // into one double.
    for (Case c : {Case{5, 5, 0}, Case{5, 6, 0}, Case{0, 2, 2}, Case{-10, 10, 2}}) {
        MersenneTwister a(7), b(7);
        EXPECT_EQ(a.Next(c.lo, c.hi) >= c.lo, true);
        for (int i = 0; i < c.words; ++i) b.GenerateUInt32();
        EXPECT_EQ(a.GenerateUInt32(), b.GenerateUInt32()) << c.lo << ".." << c.hi;
    }
    MersenneTwister a(7), b(7);
    a.Next();
    b.GenerateUInt32();
    b.GenerateUInt32();
    EXPECT_EQ(a.GenerateUInt32(), b.GenerateUInt32());
}

TEST(AnvilRandom, BadArgumentsThrowAndConsumeNothing) {
    MersenneTwister a(9), b(9);
    EXPECT_THROW(a.Next(10, 3), std::out_of_range);
    EXPECT_THROW(a.Next(-1), std::out_of_range);
    EXPECT_EQ(a.Next(0), 0);
    EXPECT_EQ(a.Next(1), 0);
    // b has not moved, so equal words show that the calls above drew nothing.
    EXPECT_EQ(a.GenerateUInt32(), b.GenerateUInt32());
}

TEST(AnvilRandom, RangesStayInBoundsAndCloneIsIndependent) {
    AnvilRandom r(123);
    // 777 calls use 1554 words, which leaves the position inside a 624-word block, so Clone has to
    // copy position and state.
    for (int i = 0; i < 777; ++i) r.Next();  // past one regeneration
    AnvilRandom c = r.Clone();
    std::vector<int> a, b;
    for (int i = 0; i < 1000; ++i) a.push_back(r.Next());
    for (int i = 0; i < 1000; ++i) b.push_back(c.Next());
    EXPECT_EQ(a, b);
    for (int v : a) EXPECT_TRUE(v >= 0 && v < 2147483647);

    AnvilRandom src(5), twin = src.Clone();
    twin.Next();
    EXPECT_EQ(src.Next(), AnvilRandom(5).Next());
    AnvilRandom big(1);
    for (int i = 0; i < 1000; ++i) {
        // The width, 4000000000, does not fit in an int, so computing it as one would overflow.
        int v = big.Range(-2000000000, 2000000000);
        EXPECT_TRUE(v >= -2000000000 && v < 2000000000);
    }
}

uint32_t HashOf(std::initializer_list<int32_t> words) {
    MurmurHash3_int h;
    h.Reset(1234);
    for (int32_t w : words) h.Add(w);
    return h.Digest();
}

TEST(Murmur3, CheckValues) {
    EXPECT_EQ(HashOf({}), 0x0f2cc00bu);
    EXPECT_EQ(HashOf({1}), 0x0357515bu);  // published MurmurHash3 mixes in 4 bytes: 0xae879811
    EXPECT_NE(HashOf({1}), 0xae879811u);
    EXPECT_EQ(HashOf({1, 2, 3}), 0x6c55ff63u);
    EXPECT_EQ(HashOf({-1}), 0x258bfbc3u);

    MurmurHash3_int h;
    h.Reset(1234);
    const uint32_t arr[] = {1, 2, 3};
    h.Add(std::span<const uint32_t>(arr));
    EXPECT_EQ(h.Digest(), 0x6c55ff63u);

    h.Reset(1234);
    // An empty span adds no block: the state stays at the seed.
    h.Add(std::span<const uint32_t>());
    EXPECT_EQ(h.Count(), 0u);
    EXPECT_EQ(h.Value(), 1234u);
    h.Add(7);
    uint32_t running = h.Value();
    EXPECT_NE(running, h.Digest());
}

TEST(Murmur3, BlockCountFinaliserDiffersFromByteLength) {
    // Same block steps as published MurmurHash3; only the final length differs (n, not 4n).
    MurmurHash3_int h;
    h.Reset(1234);
    h.Add(1);
    uint32_t body = h.Value();
    EXPECT_EQ(Murmur3::fmix32(body ^ 4u), 0xae879811u);
    EXPECT_EQ(Murmur3::fmix32(body ^ 1u), 0x0357515bu);
}

TEST(CowQueue, CopiesNeverSeeEachOthersWrites) {
    CowQueue<int> src(std::vector<int>{1, 2, 3, 4, 5});
    CowQueue<int> clone = src.Clone();
    EXPECT_TRUE(src.IsShared());
    // The first write gives clone its own storage, after which src is sole owner again and
    // IsShared turns false.
    clone.Dequeue();
    clone.Dequeue();
    EXPECT_EQ(src.Count(), 5u);
    EXPECT_EQ(clone.ToList(), (std::vector<int>{3, 4, 5}));
    EXPECT_FALSE(src.IsShared());

    // A write through the source is not seen by a copy either.
    CowQueue<int> snap = src.Clone();
    EXPECT_EQ(src.Dequeue(), 1);
    EXPECT_EQ(snap.Count(), 5u);
    EXPECT_EQ(snap.Peek(), 1);

    // Copy of a copy.
    CowQueue<int> c1 = snap.Clone(), c2 = c1.Clone();
    // Three queues share one storage here; the write must detach c2 alone.
    c2.Enqueue(6);
    EXPECT_EQ(c1.ToList(), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(snap.ToList(), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(c2.ToList(), (std::vector<int>{1, 2, 3, 4, 5, 6}));

    CowQueue<int> empty, emptyCopy = empty.Clone();
    EXPECT_THROW(emptyCopy.Dequeue(), std::logic_error);
    EXPECT_EQ(empty.Count(), 0u);
}

TEST(CowList, CopiesNeverSeeEachOthersWrites) {
    CowList<int> src{1, 2, 3};
    CowList<int> copy = src.Clone();
    EXPECT_TRUE(copy.IsShared());
    EXPECT_EQ(copy[1], 2);
    EXPECT_TRUE(copy.IsShared());  // reads never duplicate
    src.Add(4);
    EXPECT_EQ(copy.Count(), 3u);
    EXPECT_FALSE(copy.Remove(9));
    // Removes by value, not by position: position 2 would leave 1, 2.
    copy.Remove(2);
    EXPECT_EQ(src.Items(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(copy.Items(), (std::vector<int>{1, 3}));
    EXPECT_THROW(copy.Get(5), std::out_of_range);
}

}  // namespace
}  // namespace kt
