// My Collection from the title on the real table: a set's browser opened, its cards turned and
// closed again, with the QML engine's garbage collector run over what the browser handed back.

#include "app/tests/game_flow_fixture.h"

#include <QCoreApplication>
#include <QEvent>
#include <QSharedPointer>

#include "ui/collection/collection_dialogs.h"
#include "ui/collection/deck_browser.h"

namespace kt::testing {
namespace {

class CollectionFlowTest : public GameFlowTest {
protected:
    KTMyCollectionRoot* OpenCollection() {
        KTTitleDialogRoot* title = BootToTitle();
        if (!title) return nullptr;
        title->CollectionButtonPressed();
        EXPECT_TRUE(host.StepUntil([&] {
            KTMyCollectionRoot* c = title->Collection();
            return c && c->IsShown() && !c->IsTransitioning();
        }, 1200));
        return title->Collection();
    }
    // The browser on a set, every shelf filled.
    KTDeckBrowserRoot* Browse(KTMyCollectionRoot& collection, DLCs set) {
        for (const ProductInfo& p : ExpansionProducts())
            if (p.Set() == set) collection.BrowseDeck(p);
        const bool loaded = host.StepUntil([&] {
            KTDeckBrowserRoot* b = collection.Browser();
            if (!b || !b->IsShown() || b->IsTransitioning() || b->loading() || b->Shelves().empty()) return false;
            for (const auto& s : b->Shelves())
                if (!s->ready()) return false;
            return true;
        }, 2400);
        EXPECT_TRUE(loaded);
        return loaded ? collection.Browser() : nullptr;
    }
    void CloseBrowser(KTDeckBrowserRoot& browser) {
        browser.Close();
        EXPECT_TRUE(host.StepUntil([&] { return !browser.IsShown() && !browser.IsTransitioning(); }, 1200));
    }
    // The collector over everything the engine wraps, and the deletions it and the browser queued.
    void CollectGarbage() {
        for (int i = 0; i < 3; ++i) {
            host->engine().collectGarbage();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            host.Step();
        }
    }
};

// The weak handles (QPointer, the QML engine's own wrappers) on a view share one count with the
// view; a handle let go of twice frees that count while the engine still reads it, and its
// collector then falls over on the next run.
struct WeakCount {
    explicit WeakCount(QObject* o) : data(QtSharedPointer::ExternalRefCountData::getAndRef(o)) {}
    int Handles() const { return data->weakref.loadRelaxed(); }
    // Let go of the test's own handle only when the count is whole (else it is already freed).
    void Release(bool whole) {
        if (whole && !data->weakref.deref()) delete data;
    }
    QtSharedPointer::ExternalRefCountData* data;
};

TEST_F(CollectionFlowTest, TurningTheAmuletsLeavesTheirViewsWholeForTheCollector) {
    KTMyCollectionRoot* collection = OpenCollection();
    ASSERT_TRUE(collection);
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        KTDeckBrowserRoot* browser = Browse(*collection, DLCs::Skyloom);
        ASSERT_TRUE(browser);
        ASSERT_EQ(browser->Shelves().size(), 4u);
        BrowserShelf& amulets = *browser->Shelves()[3];
        ASSERT_EQ(amulets.Model().Kind(), ShelfType::Amulets);
        ASSERT_FALSE(amulets.Row().empty());
        // Every view made and every card's layout drawn, so that no new wrapper comes meanwhile.
        ASSERT_TRUE(host.StepUntil([&] {
            for (const auto& s : browser->Shelves())
                if (!s->complete()) return false;
            return true;
        }, 1200));
        host.Steps(10);
        CollectGarbage();
        std::vector<QPointer<QObject>> views;
        std::vector<WeakCount> counts;
        std::vector<int> before;
        for (BrowserCard* card : amulets.Row()) {
            EXPECT_TRUE(card->view()->property("shown").toBool()) << "an amulet on the shelf is drawn";
            views.emplace_back(card->view());
            counts.emplace_back(card->view());
            before.push_back(counts.back().Handles());
        }
        amulets.Press(1);  // the flip button: every amulet turned over, one after the other
        ASSERT_TRUE(host.StepUntil([&] { return amulets.arrowFlipped() && !amulets.Flipping(); }, 1200));
        bool whole = true;
        for (std::size_t i = 0; i < counts.size(); ++i) {
            ASSERT_TRUE(views[i]) << "amulet " << i;
            EXPECT_TRUE(views[i]->property("shown").toBool()) << "amulet " << i << " turned over and still drawn";
            EXPECT_EQ(counts[i].Handles(), before[i]) << "amulet " << i << ": the turn let go of a handle it never took";
            whole = whole && counts[i].Handles() == before[i];
        }
        CollectGarbage();
        CloseBrowser(*browser);
        CollectGarbage();
        // Closing hands every view back.
        for (std::size_t i = 0; i < views.size(); ++i) EXPECT_FALSE(views[i]) << "amulet " << i;
        EXPECT_TRUE(browser->Shelves().empty());
        for (WeakCount& c : counts) c.Release(whole);
        if (!whole) return;
    }
    collection->Close();
    EXPECT_TRUE(host.StepUntil([&] { return !collection->IsShown() && !collection->IsTransitioning(); }, 1200));
    CollectGarbage();
}

// My Collection makes the browser's scene while it is read; the browse press then shows the
// first shelf's first screen at once and makes the rest over the frames after it.
TEST_F(CollectionFlowTest, TheFirstShelfShowsOnThePressAndTheRestFollows) {
    KTMyCollectionRoot* collection = OpenCollection();
    ASSERT_TRUE(collection);
    ASSERT_TRUE(host.StepUntil([&] { return collection->Browser() != nullptr; }, 1200));
    EXPECT_TRUE(collection->browseEnabled());
    collection->BrowseDeck(BaseGameProduct());
    KTDeckBrowserRoot* browser = collection->Browser();
    ASSERT_EQ(browser->Shelves().size(), 3u);
    const BrowserShelf& first = *browser->Shelves()[0];
    ASSERT_TRUE(first.ready());
    ASSERT_GT(first.Row().size(), static_cast<std::size_t>(KTDeckBrowserRoot::kFirstScreenCards));
    for (int i = 0; i < KTDeckBrowserRoot::kFirstScreenCards; ++i) EXPECT_TRUE(first.Row()[i]->view()) << i;
    EXPECT_FALSE(first.Row()[KTDeckBrowserRoot::kFirstScreenCards]->view());
    EXPECT_FALSE(first.complete());
    EXPECT_FALSE(browser->Shelves()[1]->ready());
    ASSERT_TRUE(host.StepUntil([&] {
        for (const auto& s : browser->Shelves())
            if (!s->complete()) return false;
        return !browser->loading();
    }, 1200));
    for (const auto& s : browser->Shelves())
        for (BrowserCard* c : s->Row()) EXPECT_TRUE(c->view()) << c->name().toStdString();
    CloseBrowser(*browser);
    CollectGarbage();
    EXPECT_TRUE(browser->Shelves().empty());
}

}  // namespace
}  // namespace kt::testing
