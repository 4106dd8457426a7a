// The decision dialogs as the board makes them: each kind's root with its layout inside, kept the
// size of the dialog layer, and the amulet zoom's evoke key where the tutorial points.

#include "ui/dialogs/tests/dialogs_fixture.h"  // first: rules before Qt

#include <QColor>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>

#include <memory>

#include "engine/log.h"
#include "ui/delegate/board_dialog_scenes.h"
#include "ui/delegate/board_scene_loader.h"
#include "ui/dialogs/amulet_dialogs.h"
#include "ui/host/scene_registry.h"
#include "ui/kit/theme/theme.h"

namespace kt::testing {
namespace {

// Makes the real decision dialogs with the makers from DecisionDialogScenes, inside one layer item
// that stands in for the board's dialog layer. The tests either call a maker through Make or hand
// makers to a ComponentSceneLoader, then inspect the root that comes back. Roots from both paths
// go into one list, which the fixture deletes while the layer and the theme are still alive.
class BoardDialogScenesTest : public DecisionDialogsTest {
protected:
    BoardDialogScenesTest() {
        // Set before a root is made, since the layouts look up "theme" in this context as they
        // load.
        host->engine().rootContext()->setContextProperty(QStringLiteral("theme"), &theme);
        // This sets only the visual parent. The layer remains a member of the fixture and is not
        // owned by the container.
        layer.setParentItem(host->container());
        layer.setSize({1920, 1080});
        makers = DecisionDialogScenes(host->engine(), services);
    }
    ~BoardDialogScenesTest() override {
        for (QObject* root : made) delete root;
    }
    // Null for a kind without a maker or when the maker fails; only real roots are recorded for
    // deletion. It hides the base fixture's Make template.
    QObject* Make(BoardScene scene) {
        const auto it = makers.find(scene);
        if (it == makers.end()) return nullptr;
        QObject* root = it->second(&layer);
        if (root) made.push_back(root);
        return root;
    }

    Theme theme;
    QQuickItem layer;
    std::map<BoardScene, BoardSceneMaker> makers;
    std::vector<QPointer<QObject>> made;
};

TEST_F(BoardDialogScenesTest, ASceneTheLoaderCannotMakeIsAnErrorNamingItNeverASilentNull) {
    // The loader gets one kind of failure per scene: Tarns has a layout address that does not
    // exist, ReorderCards a maker returning null, and Pause neither layout nor maker. Cheat is
    // left out on purpose, so it delivers null without an error.
    ComponentSceneLoader loader(host->engine(), &layer,
                                {{BoardScene::Tarns, QUrl("qrc:/kt/no-such-folder/KTTarnsScene.qml")}});
    loader.SetMadeScenes(&layer, {{BoardScene::SelectCard, makers.at(BoardScene::SelectCard)},
                                  {BoardScene::ReorderCards, [](QQuickItem*) -> QObject* { return nullptr; }}});
    loader.LeaveOut({BoardScene::Cheat});
    struct Case {
        BoardScene scene;
        bool made;
        const char* error;  // a part of the one error logged; null: none
    } cases[] = {
        {BoardScene::SelectCard, true, nullptr},
        {BoardScene::Pause, false, "The board scene KTPauseDialogRoot has no layout here"},
        {BoardScene::Tarns, false, "The board scene KTTarnsSceneRoot did not load"},
        {BoardScene::ReorderCards, false, "The board scene KTReorderCardsDialogRoot could not be made"},
        {BoardScene::Cheat, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(SceneRootType(c.scene)));
        // A fresh capture for each case, so the counts below are not running totals.
        ScopedLogCapture log;
        int deliveries = 0;
        QPointer<QObject> delivered;
        loader.Load(c.scene, [&](QObject* root) {
            ++deliveries;
            delivered = root;
        });
        // Read right after Load: even a scene that fails is delivered, once, as null, so a caller
        // waiting for its scenes is not left hanging.
        EXPECT_EQ(deliveries, 1);
        EXPECT_EQ(delivered != nullptr, c.made);
        // The loader's root joins the fixture's list, or nothing here would delete it.
        if (delivered) made.push_back(delivered);
        EXPECT_EQ(log.Count(LogLevel::Error), c.error ? 1 : 0);
        if (c.error) {
            // With the total of one above, this proves that the single error is the expected one.
            EXPECT_EQ(log.Count(LogLevel::Error, c.error), 1);
        }
    }
}

TEST_F(BoardDialogScenesTest, EachDialogIsItsRootWithItsLayoutTheSizeOfTheLayer) {
    const std::vector<std::pair<BoardScene, const char*>> kinds = {
        {BoardScene::SelectCard, "acceptButton"},   {BoardScene::SelectLeader, "confirmButton"},
        {BoardScene::SelectAmulet, "confirmButton"}, {BoardScene::Amulet, "evokeButton"},
        {BoardScene::ReorderCards, "acceptButton"},  {BoardScene::PlayerTurn, "dismissButton"},
        {BoardScene::SelectAdvancement, nullptr},     {BoardScene::PlayerResourceModify, nullptr},
        {BoardScene::FlipAmulet, nullptr},            {BoardScene::CardAbilityAndResourceModify, nullptr},
        {BoardScene::MoveAdvancement, nullptr},       {BoardScene::BurrowWyrm, nullptr},
        {BoardScene::AdvancementPrioritySelect, nullptr}, {BoardScene::DiscountAdvancement, nullptr},
        {BoardScene::CurrencyExchange, nullptr},
    };
    for (const auto& [scene, key] : kinds) {
        SCOPED_TRACE(std::string(SceneRootType(scene)));
        auto* root = qobject_cast<QQuickItem*>(Make(scene));
        ASSERT_NE(root, nullptr);
        // An exact class name, namespace included, so a subclass would not pass.
        EXPECT_EQ(QString::fromLatin1(root->metaObject()->className()),
                  QStringLiteral("kt::") + QString::fromUtf8(SceneRootType(scene).data()));
        EXPECT_EQ(root->size(), layer.size());
        EXPECT_FALSE(root->childItems().isEmpty()) << "its layout is in";
        // A null key means that the table names no button to look for in that dialog.
        if (key) {
            EXPECT_NE(FindItem(root, QString::fromLatin1(key)), nullptr);
        }
        // A question over the board hides the board behind its panel: nothing shows through.
        for (const char* panel : {"dialogPanel", "turnPanel"}) {
            // Dialogs with neither panel pass without a colour check.
            if (QQuickItem* p = FindItem(root, QString::fromLatin1(panel))) {
                EXPECT_DOUBLE_EQ(p->property("color").value<QColor>().alphaF(), 1.0) << panel;
            }
        }
    }
    // Turned from landscape to portrait after all the roots were made: a size merely copied at
    // creation would still be 1920 by 1080 and fail.
    layer.setSize({1080, 1920});
    for (const QPointer<QObject>& root : made) EXPECT_EQ(qobject_cast<QQuickItem*>(root.data())->size(), layer.size());
    EXPECT_EQ(makers.count(BoardScene::Advancements), 0u) << "game parts come from their own files";
}

TEST_F(BoardDialogScenesTest, TheTutorialPointsAtTheEvokeKeyInsideTheWindow) {
    const int32_t amulet = AddAmulet("Pebble");
    // Seat 0 must hold the amulet before Open is called for that seat.
    gs->Players[0].AmuletRef = AmuletRef(gs->GetAmuletIndex().Get(amulet));
    auto* dialog = qobject_cast<KTAmuletDialogRoot*>(Make(BoardScene::Amulet));
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->GetEvokeButtonRectTransform().isEmpty()) << "nothing to point at while closed";
    dialog->Open(0, *gs, true);
    Settle();
    const QRectF rect = dialog->GetEvokeButtonRectTransform();
    ASSERT_FALSE(rect.isEmpty());
    // The layer lies at the container's origin, so a rectangle from zero with its size can stand
    // for the window.
    EXPECT_TRUE(QRectF(QPointF(), layer.size()).contains(rect)) << "on screen";
    EXPECT_EQ(dialog->GetEvokeButtonScreenPoint(), rect.center());
    QQuickItem* key = FindItem(dialog, QStringLiteral("evokeButton"));
    ASSERT_NE(key, nullptr);
    // Equal sizes show that the rectangle covers the whole key, with no scaling left once the
    // dialog has settled.
    EXPECT_EQ(rect.size(), key->size());
}

}  // namespace
}  // namespace kt::testing
