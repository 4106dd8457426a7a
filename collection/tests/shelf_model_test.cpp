/*
 * Drives ShelfModel, the state behind one shelf of the browser, with real cards. A test loads a
 * set, fills a shelf through one of the Init methods, presses filter buttons and reads back the
 * outcome, the row and the filter bar. A desktop shelf filters the cards it holds, while a phone
 * shelf asks its owner for another level. Leaders and amulets are flipped in three steps: Press,
 * then the flip call, then FinishFlip.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "collection/shelf_model.h"
#include "rules/advancement.h"
#include "rules/card.h"
#include "rules/tarn_card.h"

namespace kt {
namespace {

// One set's cards loaded from its bundle, named by their plain names.
class ShelfModelTest : public ::testing::Test {
protected:
    // Replaces the set, so refs and sources taken from an earlier Load must not be used after it.
    void Load(DLCs dlc) {
        set = std::make_unique<BrowserCardSet>(dlc, repos.Prepare(dlc));
        lists = set->LoadAll();
    }
    // Call it only after Load, since it takes the address of the loaded set's indices.
    ShelfModel::Sources Sources() { return {&set->Indices(), {}}; }
    BrowserRepositories repos{[](const std::string& b) {
        return std::make_shared<const CardBundle>(CardBundle::Load(std::filesystem::path(KT_SOURCE_DIR) / "assets/bundles" / b));
    }};
    std::unique_ptr<BrowserCardSet> set;
    ShelfLists lists;
};

TEST_F(ShelfModelTest, AdvancementLevelButtonsFilterAndReorder) {
    Load(DLCs::None);
    // The second argument chooses the phone's behaviour; false is the desktop shelf, which holds
    // all levels and filters them itself.
    ShelfModel shelf(Sources(), false);
    shelf.InitAdvancements(lists.Advancements);
    EXPECT_EQ(shelf.TitleKey(), "ui_deck_browser_shelf_type_Advancements");
    EXPECT_EQ(shelf.State(), FilterLevel::All);
    EXPECT_TRUE(shelf.FilterBar().Level3);
    // At first: by level, then by name.
    for (std::size_t i = 1; i < shelf.Row().size(); ++i) {
        const auto& a = shelf.Row()[i - 1];
        const auto& b = shelf.Row()[i];
        // Comparing neighbours is enough to prove the order of the whole row. Cards with the same
        // level and name may follow each other.
        ASSERT_TRUE(shelf.LevelOf(a) < shelf.LevelOf(b) || (shelf.LevelOf(a) == shelf.LevelOf(b) && shelf.NameOf(a) <= shelf.NameOf(b)))
            << i;
    }
    struct Step {
        FilterButton press;
        ShelfModel::Outcome outcome;
        std::size_t cards;
    };
    using O = ShelfModel::Outcome;
    // The steps run on one shelf, so each outcome depends on the row before it: a second press of
    // the same button is ignored. The three levels add up to the whole set, 45 + 42 + 36 = 123.
    const std::vector<Step> steps{
        {FilterButton::Level2, O::Refiltered, 42},
        {FilterButton::Level2, O::Ignored, 42},  // not even the click
        {FilterButton::Level3, O::Refiltered, 36},
        {FilterButton::Level1, O::Refiltered, 45},  // the fertile soils are of level 1
        {FilterButton::All, O::Refiltered, 123},
        {FilterButton::All, O::Ignored, 123},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(shelf.Press(s.press), s.outcome);
        EXPECT_EQ(shelf.Row().size(), s.cards);
        // The lit button has to follow the state after ignored presses too.
        EXPECT_EQ(shelf.Glow(), shelf.State());
    }
    // After a filter, all cards come back by cost, then level: no longer the first order.
    for (std::size_t i = 1; i < shelf.Row().size(); ++i) {
        const auto& a = shelf.Row()[i - 1];
        const auto& b = shelf.Row()[i];
        ASSERT_TRUE(shelf.CostOf(a) < shelf.CostOf(b) || (shelf.CostOf(a) == shelf.CostOf(b) && shelf.LevelOf(a) <= shelf.LevelOf(b)))
            << i;
    }
    // Filtering changes the row only; the stored cards are still all there.
    EXPECT_EQ(shelf.Stored().size(), 123u);
}

TEST_F(ShelfModelTest, TarnShelvesOfferTwoLevelsAndTheDeckNoFilter) {
    Load(DLCs::None);
    ShelfModel tarns(Sources(), false);
    tarns.InitTarns(lists.Tarns);
    // Tarn cards have only levels 1 and 2, so there is no third button.
    EXPECT_FALSE(tarns.FilterBar().Level3);
    EXPECT_TRUE(tarns.FilterBar().Level2);
    EXPECT_EQ(tarns.Press(FilterButton::Level2), ShelfModel::Outcome::Refiltered);
    EXPECT_EQ(tarns.Row().size(), 4u);

    ShelfModel deck(Sources(), false);
    deck.InitPlayerDeck(lists.StartingDeck);
    EXPECT_FALSE(deck.FilterBar().Visible);
    EXPECT_EQ(deck.FilterBar().LeftPadding, 20);
    // Kept in the order the deck was made.
    ASSERT_EQ(deck.Row().size(), lists.StartingDeck.size());
    // A row entry is a variant over the kinds of card, and std::get throws if the entry is not a
    // CardRef.
    for (std::size_t i = 0; i < deck.Row().size(); ++i) EXPECT_EQ(std::get<CardRef>(deck.Row()[i]), lists.StartingDeck[i]);
}

TEST_F(ShelfModelTest, TheFlipButtonTurnsEveryLeaderAndBack) {
    Load(DLCs::Briarmoor);
    ShelfModel shelf(Sources(), false);
    shelf.InitLeaders(lists.Leaders);
    EXPECT_TRUE(shelf.FilterBar().FlipArrow);
    EXPECT_FALSE(shelf.FilterBar().Level2);
    EXPECT_EQ(shelf.FilterBar().LeftPadding, 90);
    // Counts through the loaded list and the set's indices, not through the shelf, so it proves
    // that the flip changed the cards themselves. A flipped leader must also stay active.
    const auto upgradedCount = [&] {
        int n = 0;
        for (CardRef ref : lists.Leaders) {
            const Card& c = ref.GetCard(set->Indices().Cards);
            const Advancement& l = c.AdvancementRefs()[0].GetAdvancement(set->Indices().Advancements);
            n += l.Upgraded() ? 1 : 0;
            EXPECT_TRUE(l.Active);
        }
        return n;
    };
    // The first round turns all seven leaders to their upgraded side, the second turns them back
    // to none.
    for (int round = 0; round < 2; ++round) {
        // The press only announces the flip. FlipLeaders turns the cards, and until FinishFlip is
        // called further presses are ignored.
        ASSERT_EQ(shelf.Press(FilterButton::Level1), ShelfModel::Outcome::FlipLeaders) << round;
        EXPECT_EQ(shelf.Press(FilterButton::Level1), ShelfModel::Outcome::Ignored);  // while it turns
        EXPECT_EQ(shelf.FlipLeaders().size(), 7u);
        EXPECT_EQ(shelf.FilterBar().ArrowFlipped, round == 0);
        EXPECT_EQ(upgradedCount(), round == 0 ? 7 : 0);
        shelf.FinishFlip();
        // The state is Level2 after both rounds, so the next press of the Level1 button is not
        // taken for a repeat of the current filter.
        EXPECT_EQ(shelf.State(), FilterLevel::Level2);
    }
}

TEST_F(ShelfModelTest, TheFlipButtonTurnsAmuletsFromUsedToActive) {
    Load(DLCs::Skyloom);
    ShelfModel shelf(Sources(), false);
    shelf.InitAmulets(lists.Amulets);
    EXPECT_EQ(shelf.FilterBar().Spacing, 0);
    ASSERT_EQ(shelf.Press(FilterButton::Level1), ShelfModel::Outcome::FlipAmulets);
    EXPECT_EQ(shelf.FlipAmulets().size(), 8u);
    // One flip makes the amulets Active; the second flip below puts them back to Used.
    for (AmuletRef ref : lists.Amulets) EXPECT_EQ(ref.GetAmulet(set->Indices().Amulets).State, Amulet::AmuletState::Active);
    // Ends the first flip; without it the next press would be ignored as one made while the cards
    // still turn.
    shelf.FinishFlip();
    ASSERT_EQ(shelf.Press(FilterButton::Level1), ShelfModel::Outcome::FlipAmulets);
    shelf.FlipAmulets();
    for (AmuletRef ref : lists.Amulets) EXPECT_EQ(ref.GetAmulet(set->Indices().Amulets).State, Amulet::AmuletState::Used);
}

TEST_F(ShelfModelTest, PhoneShelvesAskForALevelInsteadOfFiltering) {
    Load(DLCs::Briarmoor);
    ShelfModel adv(Sources(), true);
    // Only level 1 is loaded at first, nine cards in this set.
    adv.InitAdvancements(set->AdvancementsOfLevel(1));
    EXPECT_EQ(adv.State(), FilterLevel::Level1);
    EXPECT_EQ(adv.Glow(), FilterLevel::Level1);
    EXPECT_FALSE(adv.FilterBar().AllCards);
    EXPECT_EQ(adv.Press(FilterButton::Level1), ShelfModel::Outcome::Ignored);
    // The shelf does not hold the other levels. It reports SwitchLevel, and its owner reads
    // RequestedLevel, loads those cards and hands them back through Refresh.
    EXPECT_EQ(adv.Press(FilterButton::Level2), ShelfModel::Outcome::SwitchLevel);
    EXPECT_EQ(adv.RequestedLevel(), FilterLevel::Level2);
    std::vector<ShelfCard> fresh;
    // Refresh takes the general ShelfCard type, so the refs are converted one by one.
    for (AdvancementRef r : set->AdvancementsOfLevel(2)) fresh.push_back(r);
    adv.Refresh(fresh);
    EXPECT_EQ(adv.Row().size(), 21u);
    EXPECT_EQ(adv.Stored().size(), 9u);  // a refresh leaves the stored cards
    // A phone shelf has no button for all cards. The press throws before it changes anything, as
    // the next line checks.
    EXPECT_THROW(adv.Press(FilterButton::All), std::out_of_range);
    EXPECT_EQ(adv.State(), FilterLevel::Level2);  // nothing changed by the refused press

    ShelfModel tarns(Sources(), true);
    tarns.InitTarns(set->TarnsOfLevel(1));
    // There are no Tarn cards of level 3, so no switch is asked for.
    EXPECT_EQ(tarns.Press(FilterButton::Level3), ShelfModel::Outcome::Nothing);

    ShelfModel leaders(Sources(), true);
    leaders.InitLeaders(lists.Leaders);
    EXPECT_EQ(leaders.State(), FilterLevel::All);  // so the first flip is heard
    EXPECT_EQ(leaders.FilterBar().LeftPadding, 200);
    EXPECT_EQ(leaders.Press(FilterButton::Level1), ShelfModel::Outcome::FlipLeaders);
}

}  // namespace
}  // namespace kt
