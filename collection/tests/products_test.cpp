#include <gtest/gtest.h>

#include "collection/products.h"

namespace kt {
namespace {

TEST(ProductListTest, BaseGameFirstThenTheExpansionsInOrder) {
    ProductList list;
    list.SetProducts(ExpansionProducts());
    std::vector<std::string> titles;
    for (const auto& item : list.Items()) titles.push_back(ProductTitleKey(item.Product));
    EXPECT_EQ(titles, (std::vector<std::string>{"expansion_name_Kessa Tarn", "expansion_name_Starwick",
                                                "expansion_name_Briarmoor", "expansion_name_Skyloom"}));
    // Nothing selected yet: the base game is the current entry; rebuilding keeps no stale item.
    EXPECT_TRUE(list.CurrentlySelected().IsBaseGame);
    list.SetProducts(ExpansionProducts());
    EXPECT_EQ(list.Items().size(), 4u);
}

TEST(ProductListTest, SelectionLightsOnlyTheChosenEntryInItsColour) {
    ProductList list;
    list.SetProducts(ExpansionProducts());
    const std::vector<Rgba> colours{kHighlightDefault, kHighlightStarwick, kHighlightBriarmoor, kHighlightSkyloom};
    for (std::size_t chosen = 0; chosen < 4; ++chosen) {
        list.SetSelectedProduct(list.Items()[chosen].Product);
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(list.Items()[i].Selected, i == chosen);
            EXPECT_EQ(list.Items()[i].Highlight, i == chosen ? colours[i] : kHighlightNone) << chosen << " " << i;
        }
        EXPECT_EQ(list.CurrentlySelected().Id, list.Items()[chosen].Product.Id);
    }
    // Hover lights an entry and leaving clears it, but the selected one keeps its light.
    list.Hover(1, true);
    EXPECT_EQ(list.Items()[1].Highlight, kHighlightStarwick);
    list.Hover(1, false);
    EXPECT_EQ(list.Items()[1].Highlight, kHighlightNone);
    list.Hover(3, false);
    EXPECT_EQ(list.Items()[3].Highlight, kHighlightSkyloom);
    list.Hover(9, true);  // out of range: nothing
}

TEST(ProductPanelTest, EachSetShowsItsTextsArtAndBorder) {
    struct Case {
        ProductInfo product;
        DLCs set;
        std::string title, art;
        Rgba border;
    };
    const std::vector<ProductInfo> ex = ExpansionProducts();
    const std::vector<Case> cases{
        {BaseGameProduct(), DLCs::None, "expansion_name_Kessa Tarn", "", kBorderDefault},
        {ex[0], DLCs::Starwick, "expansion_name_Starwick", "starwick", kBorderStarwick},
        {ex[1], DLCs::Briarmoor, "expansion_name_Briarmoor", "briarmoor", kBorderBriarmoor},
        {ex[2], DLCs::Skyloom, "expansion_name_Skyloom", "skyloom", kBorderSkyloom},
    };
    for (const Case& c : cases) {
        const ProductPanel panel = PanelFor(c.product);
        EXPECT_EQ(panel.Set, c.set);
        EXPECT_EQ(panel.TitleKey, c.title);
        EXPECT_EQ(panel.Border, c.border);
        EXPECT_FALSE(panel.KeepTexts);
        if (!c.art.empty()) {
            EXPECT_EQ(panel.Art, c.art);
        }
        EXPECT_EQ(c.product.Set(), c.set);
    }
    EXPECT_EQ(PanelFor(BaseGameProduct()).DescriptionKey, "expansion_desc_Kessa Tarn");
    // Another set keeps the texts it had, with the default art and gold.
    ProductInfo ashfold;
    ashfold.Id = "x";
    ashfold.Name = "Ashfold";
    const ProductPanel other = PanelFor(ashfold);
    EXPECT_TRUE(other.KeepTexts);
    EXPECT_EQ(other.Art, "default");
    EXPECT_EQ(other.Border, kBorderDefault);
}

TEST(NewsCarouselTest, OnePagePerSetWithOnlyTheCurrentBrowseNavigable) {
    bool closed = false;
    std::vector<std::string> warnings;
    NewsCarousel news(closed, [&](const std::string& w) { warnings.push_back(w); });
    std::vector<ProductInfo> entries = ExpansionProducts();
    entries.push_back(entries[0]);  // Starwick named twice
    ASSERT_TRUE(news.Init(entries));
    ASSERT_EQ(news.Pages().size(), 3u);
    EXPECT_EQ(news.Pages()[1].Set, DLCs::Briarmoor);
    EXPECT_EQ(news.Pages()[2].Border, kBorderSkyloom);
    EXPECT_TRUE(news.Scrollable());
    EXPECT_EQ(news.CurrentPage(), 0u);
    EXPECT_TRUE(news.BrowseNavigable(0));
    EXPECT_FALSE(news.BrowseNavigable(1));

    news.OnViewedPageChanged(2);  // a swipe
    EXPECT_EQ(news.CurrentPage(), 2u);
    EXPECT_TRUE(news.BrowseNavigable(2));
    EXPECT_EQ(news.ViewPage(1), 1u);  // a dot
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ(news.ViewPage(5), 0u);
    EXPECT_EQ(warnings, (std::vector<std::string>{"Requesting view of news page index that is not available"}));

    // A dialog over the title takes every button out of navigation, the exit button too.
    news.SetNavigationEnabled(false);
    EXPECT_FALSE(news.BrowseNavigable(0));
    EXPECT_FALSE(news.ExitInteractable());
    news.SetNavigationEnabled(true);
    EXPECT_TRUE(news.BrowseNavigable(0));

    // A second run of the init keeps the pages it has.
    ASSERT_TRUE(news.Init(ExpansionProducts()));
    EXPECT_EQ(news.Pages().size(), 3u);
}

TEST(NewsCarouselTest, ClosingIsFinalForTheRunAndAnEmptyListDisablesIt) {
    bool closed = false;
    {
        NewsCarousel one(closed);
        EXPECT_FALSE(one.Init({}));
        EXPECT_FALSE(one.Enabled());
        ASSERT_TRUE(one.Init({ExpansionProducts()[0]}));
        EXPECT_FALSE(one.Scrollable());
        EXPECT_TRUE(one.Close());
        EXPECT_FALSE(one.Close());  // a second press while it slides only sets the flag again
        one.Disable();
        EXPECT_FALSE(one.Enabled());
    }
    // Back at the title screen in the same run: no carousel.
    NewsCarousel again(closed);
    EXPECT_FALSE(again.Init(ExpansionProducts()));
    // A new run (a new flag) shows it again.
    bool nextRun = false;
    NewsCarousel fresh(nextRun);
    EXPECT_TRUE(fresh.Init(ExpansionProducts()));
}

}  // namespace
}  // namespace kt
