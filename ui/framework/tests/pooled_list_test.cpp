#include <gtest/gtest.h>

#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>

#include <memory>

#include "ui/host/testing/ui_test_harness.h"
#include "engine/scheduler.h"
#include "ui/framework/layout/pooled_list.h"

namespace kt::testing {
namespace {

struct Widget : QQuickItem, IPoolable, IShowable, IIndexable, ISetData<QString> {
    explicit Widget(QQuickItem* parent = nullptr, QString name = {}) : QQuickItem(parent) {
        setSize({100, 50});
        setObjectName(name);
    }
    void FreeResources() override { ++frees; }
    void Show() override { setVisible(true); }
    void Hide() override { setVisible(false); }
    int Index() const override { return index; }
    void SetIndex(int i) override { index = i; }
    void SetData(const QString& d) override { data = d; }
    int frees = 0, key = 0, index = -1;
    QString data;
};

QQuickItem* CopyWidget(QQuickItem* templ, QQuickItem* parent) {
    return new Widget(parent, templ->objectName() + "'");
}

// A Row (it lays its visible children out left to right) holding a template and `spares` hidden
// widgets and `live` shown ones.
class PooledListTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureApplication();
        if (!engine) engine = std::make_unique<QQmlEngine>();
        QQmlComponent component(engine.get());
        component.setData("import QtQuick\nRow {}", QUrl());
        row.reset(qobject_cast<QQuickItem*>(component.create()));
        ASSERT_TRUE(row);
        templ = new Widget(row.get(), "template");
    }
    Widget* Child(int i) const { return static_cast<Widget*>(row->childItems()[i]); }
    std::vector<Widget*> AddChildren(int n, bool visible) {
        std::vector<Widget*> out;
        for (int i = 0; i < n; ++i) {
            out.push_back(new Widget(row.get(), QString("w%1").arg(row->childItems().size())));
            out.back()->setVisible(visible);
        }
        return out;
    }
    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<QQuickItem> row;
    Widget* templ = nullptr;
};

TEST_F(PooledListTest, AddsReuseHiddenWidgetsBeforeMakingNewOnes) {
    auto spares = AddChildren(2, false);
    PooledContainer<Widget> pool(row.get(), CopyWidget);
    EXPECT_FALSE(templ->isVisible());
    EXPECT_EQ(pool.Count(), 0);
    EXPECT_THROW(pool.Get(0), std::out_of_range);
    EXPECT_EQ(pool.Add(), spares[0]);
    EXPECT_EQ(pool.Add(), spares[1]);
    Widget* made = pool.Add();
    EXPECT_EQ(row->childItems().last(), made);
    EXPECT_EQ(pool.Count(), 3);

    // Init(5) then Init(3): five widgets, the first three live, all five freed by the second.
    pool.Init(5);
    for (Widget* w : pool.Instances()) w->frees = 0;
    pool.Init(3, [](Widget* w, int i) { w->key = 10 + i; });
    ASSERT_EQ(pool.Instances().size(), 5u);
    EXPECT_EQ(pool.Count(), 3);
    for (Widget* w : pool.Instances()) EXPECT_EQ(w->frees, 1) << w->objectName().toStdString();
    EXPECT_EQ(pool[2]->key, 12);

    // Removing the middle one without reordering puts it last; the next add reuses it.
    Widget* middle = pool[1];
    pool.Remove(middle, false);
    EXPECT_EQ(pool.Count(), 2);
    EXPECT_EQ(pool.Instances().back(), middle);
    EXPECT_EQ(pool.IndexOf(middle), -1);
    EXPECT_THROW(pool.Get(2), std::out_of_range);
    pool.Remove(middle, false);  // not live: nothing
    EXPECT_EQ(middle->frees, 2);
    EXPECT_EQ(pool.Add(), pool.Instances()[2]);
    // A list hidden with its screen keeps its live entries.
    row->setVisible(false);
    EXPECT_EQ(pool.Count(), 3);
}

TEST_F(PooledListTest, InitAsyncShowsOneWidgetPerFrame) {
    AddChildren(4, true);
    PooledContainer<Widget> pool(row.get(), CopyWidget);
    RoutineScheduler frames;
    std::vector<int> seen;
    auto job = frames.Start(pool.InitAsync(3, [&](Widget*, int i) { seen.push_back(i); }));
    EXPECT_EQ(pool.Count(), 1);  // cleared, and the first one shown at once
    frames.Tick();
    EXPECT_EQ(pool.Count(), 2);
    frames.Tick();
    frames.Tick();
    EXPECT_EQ(pool.Count(), 3);
    EXPECT_FALSE(job->Running());
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
}

TEST_F(PooledListTest, OrderByReordersTheStackAndReportsWhatMoved) {
    auto live = AddChildren(3, true);  // A, B, C
    PooledContainer<Widget> pool(row.get(), CopyWidget);
    live[0]->key = 2, live[1]->key = 1, live[2]->key = 2;
    PooledList::LayoutNow(row.get());
    std::vector<std::pair<Widget*, QPointF>> moved;
    pool.OnItemMoved = [&](Widget* w, QPointF before) { moved.emplace_back(w, before); };
    pool.OrderBy<int>([](Widget* w) { return w->key; });
    EXPECT_EQ(pool.Active(), (std::vector<Widget*>{live[1], live[0], live[2]}));
    EXPECT_EQ(PooledList::SiblingIndex(live[1]), 1);
    EXPECT_EQ(PooledList::SiblingIndex(live[0]), 2);
    EXPECT_EQ(PooledList::SiblingIndex(live[2]), 3);
    // A and B swapped places, reported in the new order with where they stood; C stayed.
    ASSERT_EQ(moved.size(), 2u);
    EXPECT_EQ(moved[0], std::make_pair(live[1], QPointF(100, 0)));
    EXPECT_EQ(moved[1], std::make_pair(live[0], QPointF(0, 0)));
    EXPECT_EQ(live[1]->x(), 0);

    // Without a listener the order still follows, with no report.
    pool.OnItemMoved = nullptr;
    pool.OrderBy<QString>([](Widget* w) { return w->objectName(); });
    EXPECT_EQ(PooledList::SiblingIndex(live[0]), 1);
}

TEST_F(PooledListTest, AnInsertStartsWhereTheWidgetItPushesAlongStood) {
    struct Case {
        const char* name;
        int live, idx;
        double startX;  // where the new widget starts, before the row lays it out
    };
    const Case cases[] = {
        {"into an empty pool: the template's place", 0, 0, 0},
        {"at the front", 3, 0, 0},
        {"just before the last: the last one's place", 3, 2, 200},
        {"at the end: the template's place", 3, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        AddChildren(c.live, true);
        PooledContainer<Widget> pool(row.get(), CopyWidget);
        PooledList::LayoutNow(row.get());
        std::vector<Widget*> moved;
        pool.OnItemMoved = [&](Widget* w, QPointF) { moved.push_back(w); };
        double startX = -1;
        Widget* added = pool.Insert(c.idx, true, [&](Widget* w, int i) {
            EXPECT_EQ(i, c.idx);
            startX = PooledList::WorldPosition(w).x();
        });
        EXPECT_EQ(startX, c.startX);
        EXPECT_EQ(pool.IndexOf(added), c.idx);
        EXPECT_EQ(PooledList::SiblingIndex(added), c.idx + 1);
        EXPECT_EQ(added->x(), 100.0 * c.idx);
        // Every widget the insert pushed along is reported, and the new one when the row put
        // it elsewhere than where it started.
        EXPECT_EQ(static_cast<int>(moved.size()), c.live - c.idx + (c.startX != added->x() ? 1 : 0));
    }
}

TEST_F(PooledListTest, PooledListHelpersWorkOnChildIndices) {
    AddChildren(6, true);  // 7 children with the template
    std::vector<std::pair<QString, int>> inits;
    auto entries = PooledList::InitPooledList<Widget>(row.get(), 2, 3, CopyWidget, [&](Widget* w, int i) {
        inits.emplace_back(w->objectName(), i);
    });
    EXPECT_EQ(inits, (std::vector<std::pair<QString, int>>{{"w2", 0}, {"w3", 1}, {"w4", 2}}));
    EXPECT_FALSE(Child(5)->isVisible());
    EXPECT_FALSE(Child(6)->isVisible());
    EXPECT_TRUE(Child(1)->isVisible());

    // More entries than children: each new one copies the one made just before it.
    entries = PooledList::InitPooledList<Widget>(row.get(), 0, 9, CopyWidget);
    EXPECT_EQ(row->childItems().size(), 9);
    EXPECT_EQ(Child(8)->objectName(), "w6''");
    // The first hidden child is handed out as it is, for its initialiser to show.
    Child(3)->setVisible(false);
    int index = -1;
    Widget* reused = PooledList::AddPooledListEntry<Widget>(row.get(), CopyWidget, [&](Widget*, int i) { index = i; });
    EXPECT_EQ(reused, Child(3));
    EXPECT_EQ(index, 3);
    QQuickItem empty;
    EXPECT_THROW(PooledList::GetPooledListEntry<Widget>(&empty, 0, CopyWidget), std::out_of_range);
}

TEST_F(PooledListTest, AListManagerRebuildsItsItemsFromItsData) {
    try {
        UIListManager<Widget, QString>::Create(nullptr, CopyWidget);
        ADD_FAILURE();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Template reference cannot be null!");
    }
    auto list = UIListManager<Widget, QString>::Create(templ, CopyWidget);
    EXPECT_FALSE(templ->isVisible());
    list.SetData({"Gameplay", "Scoring"});
    ASSERT_EQ(list.Items().size(), 2u);
    QPointer<Widget> first = list.Items()[0];
    EXPECT_EQ(first->data, "Gameplay");
    EXPECT_EQ(list.Items()[1]->Index(), 1);
    EXPECT_EQ(PooledList::SiblingIndex(list.Items()[1]), 2);
    list.SetData({"Cards"});
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(list.Items().size(), 1u);
    list.SetData({});
    EXPECT_TRUE(list.Items().empty());
    EXPECT_EQ(row->childItems().size(), 1);
}

}  // namespace
}  // namespace kt::testing
