/*
 * Runs the card browser's loading code against the real bundles of the source tree. A test builds
 * a BrowserRepositories around a reader function, asks it to Prepare a set, and gives the result
 * to a BrowserCardSet, which makes the cards and hands out lists of refs. The refs mean something
 * only together with that set's Indices(), so the set has to stay alive while its lists are
 * checked. Because the reader is passed in, the failure tests can swap in one that returns null,
 * throws or serves another set's bundle.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "collection/browser_cards.h"
#include "rules/advancement.h"
#include "rules/card.h"
#include "rules/game_state_factory.h"
#include "rules/tarn_card.h"

namespace kt {
namespace {

std::filesystem::path Bundles() { return std::filesystem::path(KT_SOURCE_DIR) / "assets" / "bundles"; }

// Loads from disk on every call and keeps nothing itself, so a low Reads() count in these tests
// can only come from caching in BrowserRepositories.
BrowserRepositories::BundleReader FolderReader() {
    return [](const std::string& bundle) { return std::make_shared<const CardBundle>(CardBundle::Load(Bundles() / bundle)); };
}

TEST(BrowserCardsTest, EachSetFillsItsShelvesInTheirFixedOrder) {
    struct Case {
        DLCs set;
        std::vector<ShelfType> shelves;
        std::size_t advancements, tarns, deck, leaders, amulets;
    };
    using S = ShelfType;
    // A count of zero goes with a shelf missing from the list: Briarmoor has no starting deck or
    // amulets, so it names neither PlayerDeck nor Amulets.
    const std::vector<Case> cases{
        {DLCs::None, {S::Advancements, S::Tarns, S::PlayerDeck}, 123, 10, 10, 0, 0},
        {DLCs::Starwick, {S::Advancements, S::Tarns}, 21, 11, 0, 0, 0},
        {DLCs::Briarmoor, {S::Advancements, S::Tarns, S::Leaders}, 45, 9, 0, 7, 0},
        {DLCs::Skyloom, {S::Advancements, S::Tarns, S::Leaders, S::Amulets}, 30, 14, 0, 8, 8},
    };
    // Shared by the whole loop, which is what gives the read count at the end its meaning.
    BrowserRepositories repos(FolderReader());
    for (const Case& c : cases) {
        BrowserCardSet set(c.set, repos.Prepare(c.set));
        const ShelfLists lists = set.LoadAll();
        EXPECT_EQ(lists.Shelves(), c.shelves) << DLCName(c.set);
        EXPECT_EQ(lists.Advancements.size(), c.advancements) << DLCName(c.set);
        EXPECT_EQ(lists.Tarns.size(), c.tarns) << DLCName(c.set);
        EXPECT_EQ(lists.StartingDeck.size(), c.deck) << DLCName(c.set);
        EXPECT_EQ(lists.Leaders.size(), c.leaders) << DLCName(c.set);
        EXPECT_EQ(lists.Amulets.size(), c.amulets) << DLCName(c.set);
        // Every leader rides a clan-0 card of the browser's own, active on its start side.
        for (CardRef ref : lists.Leaders) {
            const Card& card = ref.GetCard(set.Indices().Cards);
            EXPECT_EQ(card.ClanID, 0);
            // Stops the test here on a wrong size, because the next line takes element 0.
            ASSERT_EQ(card.AdvancementRefs().size(), 1u);
            const Advancement& leader = card.AdvancementRefs()[0].GetAdvancement(set.Indices().Advancements);
            EXPECT_TRUE(leader.IsLeader());
            EXPECT_TRUE(leader.Active);
            EXPECT_FALSE(leader.Upgraded());
        }
    }
    // Four sets were prepared once each, so the reader ran four times.
    EXPECT_EQ(repos.Reads(), 4);
}

TEST(BrowserCardsTest, TarnCardsComeOncePerNameLevelOneFirst) {
    BrowserRepositories repos(FolderReader());
    BrowserCardSet set(DLCs::None, repos.Prepare(DLCs::None));
    // A second factory over the same repository makes the full level 1 pile. It shows that the
    // data does repeat names, so the check for unique names below is a real one.
    TarnCardFactory made(set.Repository(), set.Indices().TarnCards);
    const std::vector<TarnCardRef> all = made.CreateForLevel(1);
    ASSERT_GT(all.size(), 6u);  // the game's piles hold several copies of each
    const ShelfLists lists = set.LoadAll();
    std::vector<std::string> names;
    for (TarnCardRef ref : lists.Tarns) names.push_back(ref.GetTarnCard(set.Indices().TarnCards).Data().ObjectName);
    // std::unique only drops neighbouring duplicates, so it needs a sorted copy; names itself
    // keeps the shelf order for the level check.
    std::vector<std::string> sorted = names;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::unique(sorted.begin(), sorted.end()), sorted.end());
    // The ten cards are six of level 1 followed by four of level 2, so index 5 is the last that
    // may be level 1.
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(lists.Tarns[i].GetTarnCard(set.Indices().TarnCards).Data().Level, i < 6 ? 1 : 2) << names[i];
}

TEST(BrowserCardsTest, ThePhoneLoadsFirstLevelsAndTheRestOnDemand) {
    BrowserRepositories repos(FolderReader());
    BrowserCardSet set(DLCs::None, repos.Prepare(DLCs::None));
    const ShelfLists lists = set.LoadFirstLevels();
    EXPECT_EQ(lists.Advancements.size(), 45u);  // the fertile soils and level 1
    EXPECT_EQ(lists.Advancements.front().GetAdvancement(set.Indices().Advancements).Data().Name, "Fertile Soil");
    EXPECT_EQ(lists.Tarns.size(), 6u);
    EXPECT_EQ(lists.StartingDeck.size(), 10u);
    EXPECT_EQ(set.AdvancementsOfLevel(2).size(), 42u);
    EXPECT_EQ(set.TarnsOfLevel(2).size(), 4u);
    // Advancements go up to level 3 and Tarn cards up to level 2. Each call asks for the first
    // level past its end, which must throw and not give an empty list.
    EXPECT_THROW(set.AdvancementsOfLevel(4), BadLevelError);
    EXPECT_THROW(set.TarnsOfLevel(3), BadLevelError);
}

TEST(BrowserCardsTest, ASetThatCannotBeReadIsAClearError) {
    // Two kinds of error are told apart: std::out_of_range for a set the browser has no source
    // for, and BrowserLoadError for a known set whose bundle cannot be used.
    EXPECT_THROW(BrowserSourceOf(DLCs::Ashfold), std::out_of_range);
    BrowserRepositories none([](const std::string&) { return std::shared_ptr<const CardBundle>(); });
    EXPECT_THROW(none.Prepare(DLCs::Orrisdell), std::out_of_range);
    // Written as try and catch because the message is checked too: it must hold both the set's
    // name and the quoted bundle name. FAIL is reached only if Prepare returns.
    try {
        none.Prepare(DLCs::Skyloom);
        FAIL() << "no bundle, no error";
    } catch (const BrowserLoadError& e) {
        EXPECT_NE(std::string(e.what()).find("Skyloom"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("\"skyloom\""), std::string::npos) << e.what();
    }
    // A damaged folder: the loader's own error, named as the set's.
    BrowserRepositories broken([](const std::string&) -> std::shared_ptr<const CardBundle> {
        return std::make_shared<const CardBundle>(CardBundle::Load("/nonexistent-bundles/x"));
    });
    EXPECT_THROW(broken.Prepare(DLCs::None), BrowserLoadError);
    // A bundle without the browser's catalogue.
    BrowserRepositories wrong([](const std::string&) {
        // This bundle loads without trouble, so the error has to come from the look at its
        // contents and not from the reader.
        return std::make_shared<const CardBundle>(CardBundle::Load(Bundles() / "starwick"));
    });
    EXPECT_THROW(wrong.Prepare(DLCs::Briarmoor), BrowserLoadError);
    EXPECT_THROW(BrowserCardSet(DLCs::None, nullptr), BrowserLoadError);
}

TEST(BrowserCardsTest, EveryOpeningHandsItsCardsBack) {
    BrowserRepositories repos(FolderReader());
    std::size_t firstInMem = 0;
    for (int opening = 0; opening < 10; ++opening) {
        // A new set for each opening over the same repositories, as when the browser is opened and
        // closed again and again.
        auto set = std::make_unique<BrowserCardSet>(DLCs::Skyloom, repos.Prepare(DLCs::Skyloom));
        set->LoadAll();
        const CardPoolFigures open = set->Indices().PoolFigures();
        EXPECT_GT(open.InUse[1], 0u);
        std::size_t inMem = 0;
        // Adds up the cards held in memory over the pools. If an opening did not give its cards
        // back, the next would have to make new ones and the sum would grow.
        for (std::size_t n : open.InMem) inMem += n;
        // The first opening sets the mark that the other nine are held to.
        if (opening == 0) firstInMem = inMem;
        EXPECT_EQ(inMem, firstInMem) << "opening " << opening;
        // Freed by hand, and not left to the destructor, so that the pool figures can still be
        // read afterwards.
        set->Free();
        EXPECT_TRUE(set->Indices().PoolFigures().Empty());
    }
    EXPECT_EQ(repos.Reads(), 1);  // the catalogue was read once and kept
}

}  // namespace
}  // namespace kt
