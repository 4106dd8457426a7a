// The collection walk (front_end_walk.h): My Collection, each set's shelves, the card dialogs and
// the news, pressed through the window as a player would.

#include "app/game_table.h"  // first: the rules headers before Qt's
#include "ui/collection/collection_dialogs.h"
#include "ui/collection/deck_browser.h"
#include "app/tools/front_end_walk.h"

#include <QDir>

#include <algorithm>
#include <cmath>
#include <QQuickWindow>
#include <QTest>

#include "app/front_end.h"
#include "app/general_dialogs.h"
#include "app/title.h"
#include "ui/delegate/tools/screen_items.h"
#include "ui/host/host.h"
#include "ui/host/scene_registry.h"

namespace kt {

namespace {
// What the walk expects of one set. The shelves are compared in order, and the three counts are
// cards in the first shelf's row: for the base game 123 on a desktop, 45 on a phone at first and
// 42 after its level 2 button.
struct SetVisit {
    DLCs set;
    const char* name;
    std::vector<ShelfType> shelves;
    std::size_t firstShelfCards;
    std::size_t firstShelfPhone;   // the phone's first level only
    std::size_t secondLevelPhone;  // its level 2, made when asked for
};

// The mouse calls take whole window pixels, so the centre is rounded.
QPoint Centre(QQuickItem* item) { return board_tools::CentreInWindow(item).toPoint(); }

// A press, a move in small steps and a release, as a finger or a mouse would drag.
void Drag(QQuickWindow* window, QPoint from, QPoint by) {
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, from);
    // Each step is a tenth of the way with 10 ms before it. A drag by (-300, 12) moves by (-30, 1)
    // first and (-60, 2) next, so the view sees a movement and not one jump.
    for (int i = 1; i <= 10; ++i) QTest::mouseMove(window, from + by * i / 10, 10);
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, from + by, 10);
}
}  // namespace

// Does nothing without a screenshot folder. The window's size is part of the file's name, as in
// collection-news-1024x768.png, so walks at different sizes do not overwrite each other. A picture
// that cannot be saved is noted and does not fail the walk.
void FrontEndWalk::Picture(const std::string& name) {
    if (_options.Screenshots.empty() || !_host.window()) return;
    QDir().mkpath(QString::fromStdString(_options.Screenshots));
    const QSize size = _host.window()->size();
    const QString path = QString::fromStdString(_options.Screenshots) +
                         QStringLiteral("/%1-%2x%3.png").arg(QString::fromStdString(name)).arg(size.width()).arg(size.height());
    const QImage image = _host.window()->grabWindow();
    if (image.isNull() || !image.save(path, "PNG")) Note("the picture " + path.toStdString() + " could not be saved");
    else Note("picture " + path.toStdString());
}

// Measures how long the base game's browser takes to show and how smoothly its first shelf
// scrolls. The steps run after this method has returned, so they look their items up anew at each
// call and share their state through run.
void FrontEndWalk::AddCollectionBenchSteps() {
    auto collection = [this] { return qobject_cast<KTMyCollectionRoot*>(Find("myCollection")); };
    auto browser = [this] { return qobject_cast<KTDeckBrowserRoot*>(Find("deckBrowser")); };
    AddPress("My Collection", [this] { return Find("titleDialog"); }, "collectionButton", [collection] {
        return collection() && collection()->IsShown() && !collection()->IsTransitioning();
    });
    // The largest set (the base game): from the press of its browse button to the first frame
    // drawn with its first shelf on it. My Collection makes the browser's scene while it is
    // read; the press comes once that is done.
    struct Run {
        // The times are in seconds, and -1 means not yet happened; the steps test for a value
        // below 0 to know what is still to do.
        int opening = 0;
        double pressedAt = -1;
        double shownAt = -1;
        double drawnAt = -1;  // the first frame drawn since the press with the first shelf ready
        std::vector<double> ms;
        int frames = 0;
        double scrollStart = 0;
    };
    auto run = std::make_shared<Run>();
    Add("the browser's scene made", [this, collection, browser, run] {
        // Done at the first call alone: it marks when My Collection was seen open and connects the
        // frame handler once. The window is the handler's context, so it runs in the window's
        // thread and ends with the window.
        if (run->shownAt < 0) {
            run->shownAt = Seconds();
            QObject::connect(_host.window(), &QQuickWindow::frameSwapped, _host.window(), [this, browser, run] {
                KTDeckBrowserRoot* b = browser();
                // Frames count only between a press and the first one drawn with the front shelf
                // ready; drawnAt is then set, and later frames leave it as it is.
                if (run->pressedAt < 0 || run->drawnAt >= 0 || !b || b->Shelves().empty() || !b->Shelves().front()->ready()) return;
                run->drawnAt = Seconds();
            });
        }
        if (!collection()->Browser()) return Outcome::Waiting;
        Note("the browser's scene made " + std::to_string(static_cast<int>((Seconds() - run->shownAt) * 1000)) +
             " ms after My Collection showed");
        return Outcome::Done;
    });
    Add("open the base game's browser", [this, browser, run] {
        KTDeckBrowserRoot* b = browser();
        if (run->pressedAt < 0) {
            // A browser still on screen or on its way out would cover the button, so the press
            // waits.
            if (b && (b->IsShown() || b->IsTransitioning())) return Outcome::Waiting;
            QQuickItem* key = board_tools::FindPressable(Find("myCollection"), QStringLiteral("browseButton"));
            if (!key) return Outcome::Waiting;
            Click(key);
            run->pressedAt = Seconds();
            return Outcome::Waiting;
        }
        if (!b || !b->IsShown()) {
            // The first press after a dialog closes can land while the focus comes back: again.
            if (Seconds() - run->pressedAt > 1.5) run->pressedAt = -1;
            return Outcome::Waiting;
        }
        // Shown is not yet drawn: the frame handler has still to see the first shelf ready.
        if (run->drawnAt < 0) return Outcome::Waiting;
        // Pressed at 12.00 s and drawn at 12.35 s gives 350 ms.
        run->ms.push_back((run->drawnAt - run->pressedAt) * 1000);
        run->drawnAt = -1;
        Note("opening " + std::to_string(run->opening + 1) + ": first shelf drawn after " + std::to_string(static_cast<int>(run->ms.back())) + " ms");
        run->pressedAt = -1;
        if (++run->opening == 1) return Outcome::Done;
        b->Close();
        return Outcome::Waiting;
    });
    Add("frames while the first shelf scrolls", [this, browser, run] {
        KTDeckBrowserRoot* b = browser();
        QQuickItem* row = b->RowOf(b->Shelves().front().get());
        if (!row) return Fail("no shelf");
        // The clock starts with the first scrolled frame, so the opening is not part of the rate.
        if (run->frames == 0) run->scrollStart = Seconds();
        const double max = std::max(0.0, row->property("contentWidth").toDouble() - row->width());
        // 24 pixels a frame, starting over at the end: with 1000 to scroll, frame 41 stands at 984
        // and frame 42 at 8. The lower bound of 1 keeps fmod from dividing by zero when the row
        // fits its view.
        row->setProperty("contentX", std::fmod(run->frames * 24.0, std::max(1.0, max)));
        if (++run->frames < 240) return Outcome::Waiting;
        const double seconds = Seconds() - run->scrollStart;
        // 240 frames in 4 s make 60 frames a second.
        Note("scrolling: " + std::to_string(run->frames) + " frames in " + std::to_string(seconds) + " s, " +
             std::to_string(static_cast<int>(run->frames / seconds)) + " frames a second");
        return Outcome::Done;
    });
}

// Each step starts from the state the one before it left. A set's visit begins with My Collection
// open and no browser, and must end the same way, or the next set's buttons are covered.
void FrontEndWalk::AddCollectionSteps() {
    auto collection = [this] { return qobject_cast<KTMyCollectionRoot*>(Find("myCollection")); };
    auto browser = [this] { return qobject_cast<KTDeckBrowserRoot*>(Find("deckBrowser")); };
    auto info = [this] { return qobject_cast<KTBrowserCardInfoDialogRoot*>(Find("cardInfoDialog")); };
    // Also asks for the offset to be near 0, so the panel stands in its place before anything on
    // it is pressed.
    auto collectionOpen = [collection] {
        KTMyCollectionRoot* c = collection();
        return c && c->IsShown() && !c->IsTransitioning() && c->offset() < 0.5;
    };
    // An empty list of shelves counts as not loaded; without that test the loop would find nothing
    // unready and report success.
    auto browserLoaded = [browser] {
        KTDeckBrowserRoot* b = browser();
        if (!b || !b->IsShown() || b->IsTransitioning() || b->loading() || b->Shelves().empty()) return false;
        for (const auto& s : b->Shelves())
            if (!s->ready()) return false;
        return true;
    };
    // Waits a few frames for the layout to settle, then takes the picture.
    auto settle = [this](std::string name, std::string picture) {
        // The counter belongs to this one step and is shared because the step is called many
        // times: 19 calls wait and the 20th takes the picture.
        auto frames = std::make_shared<int>(0);
        Add(std::move(name), [this, frames, picture] {
            if (++*frames < 20) return Outcome::Waiting;
            Picture("collection-" + picture);
            return Outcome::Done;
        });
    };

    AddPress("My Collection", [this] { return Find("titleDialog"); }, "collectionButton", collectionOpen);
    // Checked once with no waiting, since the step before ended with the collection in place. The
    // four items are the ones the loop below presses by index.
    Add("the list and the base game's panel", [collection] {
        KTMyCollectionRoot* c = collection();
        if (c->List().Items().size() != 4) return Outcome::Failed;
        if (!c->Current().IsBaseGame) return Outcome::Failed;
        return Outcome::Done;
    });
    settle("My Collection settles", "mycollection");

    // The order is that of the list in My Collection, as sets[i] is opened with productItem i. A
    // shelf's place matters too: the leaders are looked for at index 2 and the amulets at index 3.
    // Starwick has no first-level cards on a phone, hence its 0.
    const std::vector<SetVisit> sets{
        {DLCs::None, "base", {ShelfType::Advancements, ShelfType::Tarns, ShelfType::PlayerDeck}, 123, 45, 42},
        {DLCs::Starwick, "starwick", {ShelfType::Advancements, ShelfType::Tarns}, 21, 0, 12},
        {DLCs::Briarmoor, "briarmoor", {ShelfType::Advancements, ShelfType::Tarns, ShelfType::Leaders}, 45, 9, 21},
        {DLCs::Skyloom, "skyloom", {ShelfType::Advancements, ShelfType::Tarns, ShelfType::Leaders, ShelfType::Amulets}, 30, 6, 15},
    };
    for (std::size_t i = 0; i < sets.size(); ++i) {
        // The steps run when sets is long gone, so each captures its own copy of the visit.
        const SetVisit visit = sets[i];
        static const char* const kItems[] = {"productItem0", "productItem1", "productItem2", "productItem3"};
        AddPress(std::string("the list's ") + visit.name, [this] { return Find("myCollection"); }, kItems[i],
                 [collection, visit] { return collection()->Current().Set() == visit.set; });
        // browserLoaded stands first because the browser may not exist yet, and Set() would then
        // be called on null.
        AddPress(std::string("browse ") + visit.name, [this] { return Find("myCollection"); }, "browseButton",
                 [browser, browserLoaded, visit] { return browserLoaded() && browser()->Set() == visit.set; });
        // The counts are noted before anything is compared, so a failed walk still tells what was
        // on the shelves. The kinds of all shelves are checked, but the number of cards on the
        // first one alone.
        Add(std::string("the shelves of ") + visit.name, [this, browser, visit] {
            KTDeckBrowserRoot* b = browser();
            std::vector<ShelfType> kinds;
            std::string counts;
            for (const auto& s : b->Shelves()) {
                kinds.push_back(s->Model().Kind());
                counts += std::string(counts.empty() ? "" : ", ") + std::string(ShelfTypeName(s->Model().Kind())) + " " +
                          std::to_string(s->Row().size());
            }
            Note(counts);
            if (kinds != visit.shelves) return Fail("the shelves are not the set's");
            const std::size_t want = b->Phone() ? visit.firstShelfPhone : visit.firstShelfCards;
            if (b->Shelves().front()->Row().size() != want) return Fail("the Advancement shelf is not the set's");
            return Outcome::Done;
        });
        // The phone's level button makes that level's cards: the row is built again from them.
        AddPress(std::string("level 2 of ") + visit.name + " on the phone", [this] { return Find("shelf0"); }, "filterLevel2",
                 [browser, visit] {
                     KTDeckBrowserRoot* b = browser();
                     return !b->Phone() || (b->Shelves().front()->Row().size() == visit.secondLevelPhone && b->Shelves().front()->ready());
                 });
        settle(std::string("the shelves of ") + visit.name + " settle", std::string("browser-") + visit.name);
        // A swipe along the first shelf scrolls it, and its release opens nothing.
        Add(std::string("swipe along a shelf of ") + visit.name, [this, browser, info] {
            KTDeckBrowserRoot* b = browser();
            QQuickItem* row = b->RowOf(b->Shelves().front().get());
            if (!row) return Fail("no shelf on screen");
            // A row that fits its view cannot scroll, so there is nothing to test.
            if (row->property("contentWidth").toDouble() <= row->width()) return Outcome::Done;  // nothing to scroll
            const double before = row->property("contentX").toDouble();
            // A third of the row to the left and 12 pixels down: clearly sideways, yet not
            // perfectly straight. On a row 900 wide that is (-300, 12).
            Drag(_host.window(), Centre(row), QPoint(-static_cast<int>(row->width() / 3), 12));
            const double after = row->property("contentX").toDouble();
            if (after <= before) return Fail("the shelf did not scroll");
            // The release lands on the shelf, where it could be taken for a click on a card.
            if (info() && info()->IsOpen()) return Fail("a swipe opened a card");
            Note("the shelf moved by " + std::to_string(static_cast<int>(after - before)));
            return Outcome::Done;
        });
        // A steep drag on a shelf moves the page; the arrow keys move the selection and bring it into view.
        Add(std::string("the page of ") + visit.name + " by a steep drag and the keys", [this, browser] {
            KTDeckBrowserRoot* b = browser();
            QQuickItem* page = b->Page();
            QQuickItem* row = b->RowOf(b->Shelves().front().get());
            if (!page || !row) return Fail("no page");
            // One pixel of slack, so rounding in the layout does not pass for a page that scrolls.
            // A page that fits skips the drag and gets the key alone.
            const bool scrolls = page->property("contentHeight").toDouble() > page->height() + 1;
            if (scrolls) {
                // From the top, any position above 0 afterwards can be put down to the drag.
                page->setProperty("contentY", 0.0);
                // Almost straight up: on a row 300 high the drag is (8, -150), so the page has to
                // take it although it begins on a shelf.
                Drag(_host.window(), Centre(row), QPoint(8, -static_cast<int>(row->height() / 2)));
                if (page->property("contentY").toDouble() <= 0) return Fail("a steep drag did not move the page");
                // Back to the top, so that the next step shows whether the key itself brings the
                // selected card into view.
                page->setProperty("contentY", 0.0);
            }
            // Pressed once here; the next step waits for the selection to arrive.
            QTest::keyClick(_host.window(), Qt::Key_Down);
            return Outcome::Done;
        });
        Add(std::string("the selection on the second shelf of ") + visit.name, [this, browser] {
            KTDeckBrowserRoot* b = browser();
            BrowserCard* sel = b->Selected();
            if (!sel) return Outcome::Waiting;
            // The selection is recognised by its card's kind, which differs from shelf to shelf
            // within a set.
            if (sel->Kind != b->Shelves()[1]->Model().Kind()) return Outcome::Waiting;
            QQuickItem* item = b->ItemOf(sel);
            QQuickItem* page = b->Page();
            if (!item || !page) return Fail("the selected card is not drawn");
            // In the page's own coordinates the visible part runs from 0 to its height, so the
            // card must lie within that, give or take a pixel.
            const QRectF inPage = item->mapRectToItem(page, QRectF(0, 0, item->width(), item->height()));
            if (inPage.bottom() > page->height() + 1 || inPage.top() < -1) return Fail("the selected card is not in view");
            return Outcome::Done;
        });
        // The page's scrollbar dragged by the mouse to the last shelf.
        Add(std::string("the page of ") + visit.name + " by its scrollbar", [this, browser] {
            KTDeckBrowserRoot* b = browser();
            QQuickItem* page = b->Page();
            QQuickItem* bar = FindItem(b, QStringLiteral("pageScrollbar"));
            if (!page || !bar) return Fail("no scrollbar");
            const double max = page->property("contentHeight").toDouble() - page->height();
            // The page fits, so its bar has nowhere to go.
            if (max <= 1) return Outcome::Done;
            page->setProperty("contentY", 0.0);
            // With the page at its top the handle is at the top of the bar, and 6 pixels down is
            // on it.
            const QPointF top = bar->mapToScene(QPointF(bar->width() / 2, 6));
            // To the foot of the window: the handle follows the pointer down to the page's end.
            const int foot = _host.window()->height() - 3;
            Drag(_host.window(), top.toPoint(), QPoint(0, foot - static_cast<int>(top.y())));
            // Two pixels short of the end still pass; the message carries the bar's size and place
            // because a missed handle looks the same as a page that does not move.
            if (page->property("contentY").toDouble() < max - 2)
                return Fail("the scrollbar did not move the page to its end (at " + std::to_string(page->property("contentY").toDouble()) +
                            " of " + std::to_string(max) + ", the bar " + std::to_string(bar->width()) + " x " + std::to_string(bar->height()) +
                            " at " + std::to_string(top.x()) + ", " + std::to_string(top.y()) + ")");
            return Outcome::Done;
        });
        // Down with the keys to a shelf: the selection moves there and the shelf comes into view.
        auto downTo = [this, browser](std::string name, std::size_t shelfIndex) {
            auto pressedAt = std::make_shared<double>(-1);
            Add(std::move(name), [this, browser, shelfIndex, pressedAt] {
                KTDeckBrowserRoot* b = browser();
                BrowserCard* sel = b->Selected();
                if (sel && sel->Kind == b->Shelves()[shelfIndex]->Model().Kind()) return Outcome::Done;
                if (*pressedAt < 0 || Seconds() - *pressedAt > 0.5) {
                    QTest::keyClick(_host.window(), Qt::Key_Down);
                    *pressedAt = Seconds();
                }
                return Outcome::Waiting;
            });
        };
        // These are the two sets with a leaders shelf, which is their third.
        if (visit.set == DLCs::Briarmoor || visit.set == DLCs::Skyloom) {
            downTo(std::string("down to the leaders of ") + visit.name, 2);
            // Waits for the turn to finish as well, since the next step reads the cards of the
            // turned row.
            AddPress(std::string("flip the leaders of ") + visit.name, [this] { return Find("shelf2"); }, "flipButton",
                     [browser] { return browser()->Shelves()[2]->arrowFlipped() && !browser()->Shelves()[2]->Flipping(); });
            Add(std::string("every leader of ") + visit.name + " upgraded", [browser] {
                KTDeckBrowserRoot* b = browser();
                CardIndices& ix = b->Cards()->Indices();
                for (BrowserCard* c : b->Shelves()[2]->Row()) {
                    // Each entry on this shelf must hold a CardRef: std::get throws on any other
                    // kind. The reference is resolved through the browser's own indices, and the
                    // first advancement tells which side is showing.
                    const Card& card = std::get<CardRef>(c->Card).GetCard(ix.Cards);
                    if (!card.AdvancementRefs()[0].GetAdvancement(ix.Advancements).Upgraded()) return Outcome::Failed;
                }
                return Outcome::Done;
            });
            settle(std::string("the flipped leaders of ") + visit.name, std::string("leaders-") + visit.name);
        }
        if (visit.set == DLCs::Skyloom) downTo("down to the amulets", 3);
        if (visit.set == DLCs::Skyloom)
            AddPress("flip the amulets", [this] { return Find("shelf3"); }, "flipButton",
                     [browser] { return browser()->Shelves()[3]->arrowFlipped() && !browser()->Shelves()[3]->Flipping(); });
        // A card pressed: its dialog flies out; a click anywhere takes it back.
        const std::size_t shelf = visit.set == DLCs::Briarmoor ? 2 : 0;
        // Called again until the dialog stands open. The tests go from the end backwards: open and
        // at rest is checked and done, in flight waits, and otherwise the card is pressed, so a
        // press that did not take is simply repeated.
        Add(std::string("a card of ") + visit.name + " pressed", [this, browser, info, shelf, visit] {
            KTDeckBrowserRoot* b = browser();
            KTBrowserCardInfoDialogRoot* d = info();
            if (d && d->IsOpen() && !d->IsTransitioning()) {
                Note(std::string(d->lore() ? "lore: " : "text: ") + d->text().left(80).toStdString());
                if (visit.set == DLCs::Briarmoor && !d->lore()) return Fail("Left Alt held, no lore shown");
                if (visit.set != DLCs::Briarmoor && d->lore()) return Fail("lore without Left Alt");
                return Outcome::Done;
            }
            if (d && d->IsTransitioning()) return Outcome::Waiting;
            QQuickItem* row = b->RowOf(b->Shelves()[shelf].get());
            // The swipe left the row scrolled, and its first card has to be on screen to be
            // clicked.
            if (row) row->setProperty("contentX", 0.0);
            QQuickItem* card = b->Shelves()[shelf]->Row().empty() ? nullptr : b->ItemOf(b->Shelves()[shelf]->Row().front());
            if (!card) return Outcome::Waiting;
            // Scrolls the page to the card, but no further than its end: a card at 900 in a page
            // of 1400 with 600 showing gives 800.
            if (b->Page()) b->Page()->setProperty("contentY", std::min(card->mapToItem(b->Page()->property("contentItem").value<QQuickItem*>(), QPointF()).y(),
                                                                      std::max(0.0, b->Page()->property("contentHeight").toDouble() - b->Page()->height())));
            // Briarmoor's leader is opened with Left Alt held: its lore instead of its rules.
            const bool alt = visit.set == DLCs::Briarmoor;
            if (alt) QTest::keyPress(_host.window(), Qt::Key_Alt, Qt::AltModifier);
            QTest::mouseClick(_host.window(), Qt::LeftButton, alt ? Qt::AltModifier : Qt::NoModifier, Centre(card));
            // Let go at once, so that the steps after this one do not run with Alt down.
            if (alt) QTest::keyRelease(_host.window(), Qt::Key_Alt, Qt::AltModifier);
            return Outcome::Waiting;
        });
        settle(std::string("the card dialog of ") + visit.name, std::string("info-") + visit.name);
        Add(std::string("the card of ") + visit.name + " flies back", [this, info] {
            KTBrowserCardInfoDialogRoot* d = info();
            if (!d->IsOpen()) return Outcome::Done;
            // Clicked only when at rest; while the card is flying out or back the step just waits.
            if (!d->IsTransitioning()) Click(d);
            return Outcome::Waiting;
        });
        // Closing must also drop the cards and shelves. The next set's browserLoaded then starts
        // from an empty browser and cannot be met by the shelves of this one.
        AddPress(std::string("close the browser of ") + visit.name, [this] { return Find("deckBrowser"); }, "browserClose",
                 [browser] { return !browser()->IsShown() && !browser()->Cards() && browser()->Shelves().empty(); });
    }
    AddPress("close My Collection", [this] { return Find("myCollection"); }, "collectionClose",
             [collection] { return !collection()->IsShown(); });

    auto news = [this] { return qobject_cast<ExpansionNewsWidget*>(Find("ExpansionNewsWidget")); };
    // One page for each of the three sets beside the base game.
    Add("the news", [news] {
        ExpansionNewsWidget* n = news();
        if (!n || !n->active()) return Outcome::Failed;
        return n->News()->Pages().size() == 3 ? Outcome::Done : Outcome::Failed;
    });
    // The dots count from 0, so newsDot1 is the second page.
    AddPress("the news' second dot", [this] { return Find("ExpansionNewsWidget"); }, "newsDot1", [news] { return news()->currentPage() == 1; });
    settle("the news settles", "news");
    // My Collection was closed above, so this one press has to bring in the collection on
    // Briarmoor and then the browser over it; the condition asks for both.
    AddPress("browse Briarmoor from the news", [this] { return Find("ExpansionNewsWidget"); }, "newsBrowse1",
             [collection, browser, browserLoaded] {
                 return collection() && collection()->IsShown() && collection()->Current().Set() == DLCs::Briarmoor && browserLoaded() &&
                        browser()->Set() == DLCs::Briarmoor;
             });
    AddPress("close the browser", [this] { return Find("deckBrowser"); }, "browserClose", [browser] { return !browser()->IsShown(); });
    // Waits for the slide out to end too, so that the collection no longer lies over the news when
    // its exit is pressed.
    AddPress("close My Collection again", [this] { return Find("myCollection"); }, "collectionClose",
             [collection] { return !collection()->IsShown() && !collection()->IsTransitioning(); });
    AddPress("close the news", [this] { return Find("ExpansionNewsWidget"); }, "newsExit", [news] { return !news()->active(); });
    // The menu's panel fades back in, so the walk ends when it is all but fully opaque, not at the
    // first sign of it.
    Add("back at the title", [this] {
        auto* title = qobject_cast<KTTitleDialogRoot*>(Find("titleDialog"));
        return title && title->Panel() && title->Panel()->opacity() > 0.999 ? Outcome::Done : Outcome::Waiting;
    });
}

}  // namespace kt
