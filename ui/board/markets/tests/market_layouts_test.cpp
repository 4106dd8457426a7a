// The markets' layouts: each loads, draws one card per entry of its rows, and lights the glow
// of a card the acting seat can buy.

#include "ui/board/markets/tests/markets_fixture.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickImageProvider>

#include "ui/board/markets/expand_commons_widget.h"
#include "ui/board/markets/tarns_scene.h"
#include "ui/kit/theme/theme.h"

namespace kt::test {
namespace {

// The pictures are not what these tests look at: every one is a blank pixel.
class BlankImages final : public QQuickImageProvider {
public:
    BlankImages() : QQuickImageProvider(QQuickImageProvider::Image) {}
    QImage requestImage(const QString&, QSize* size, const QSize&) override {
        if (size) *size = QSize(1, 1);
        QImage image(1, 1, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        return image;
    }
};

class MarketLayoutsTest : public MarketsTest {
protected:
    MarketLayoutsTest() {
        host->engine().rootContext()->setContextProperty(QStringLiteral("theme"), &theme);
        if (!host->engine().imageProvider(QStringLiteral("kt")))
            host->engine().addImageProvider(QStringLiteral("kt"), new BlankImages);
    }

    template <class T>
    std::unique_ptr<T> Load(const QString& file) {
        QQmlComponent component(&host->engine(), QUrl(QStringLiteral("qrc:/kt/board-markets/") + file));
        std::unique_ptr<T> item(qobject_cast<T*>(component.create()));
        EXPECT_TRUE(item) << qPrintable(component.errorString());
        return item;
    }
    // The drawn cards: the items that carry a market card.
    static std::vector<QQuickItem*> CardItems(QQuickItem* root) {
        std::vector<QQuickItem*> out;
        for (QQuickItem* item : root->childItems()) {
            if (item->property("card").value<QObject*>() && item->property("clipItem").isValid()) out.push_back(item);
            for (QQuickItem* inner : CardItems(item)) out.push_back(inner);
        }
        return out;
    }
    static QQuickItem* FindItem(QQuickItem* root, const QString& name) {
        for (QQuickItem* item : root->childItems()) {
            if (item->objectName() == name) return item;
            if (QQuickItem* found = FindItem(item, name)) return found;
        }
        return nullptr;
    }

    Theme theme;
};

TEST_F(MarketLayoutsTest, TheAdvancementMarketDrawsEachCardOfItsRowAndLightsTheBuyableOnes) {
    auto scene = Load<KTAdvancementsSceneRoot>(QStringLiteral("KTAdvancementsScene.qml"));
    ASSERT_TRUE(scene);
    scene->Setup(ViewServices());
    RunToEnd(scene->MountRoutine(*game.state, *game.controller));
    MakeRich(0);
    for (int level = 1; level <= 3; ++level)
        for (const auto& slot : game.state->Commons.RowOfLevel(level).Slots)
            if (slot) Start(scene->AddAdvancement(*slot, 0, true));
    game.state->Turn.Phase = Turn::ePhase::Harvest;
    game.state->Turn.PlayerIdx = 0;
    scene->UpdateAffordableDisplay(game.state->Players[0], game.state->Players[0], false);
    Run(0.6);
    const auto items = CardItems(scene.get());
    EXPECT_EQ(items.size(), scene->GetAdvancementCards().size());
    int lit = 0;
    for (QQuickItem* item : items) {
        auto* card = qobject_cast<CommonsAdvancementCard*>(item->property("card").value<QObject*>());
        ASSERT_NE(card, nullptr);
        QQuickItem* glow = FindItem(item, QStringLiteral("cardGlow"));
        ASSERT_NE(glow, nullptr);
        // A lit glow draws its rings; an unlit one draws nothing.
        EXPECT_EQ(glow->isVisible() && !glow->childItems().isEmpty(), card->Interactable());
        lit += card->Interactable();
    }
    EXPECT_GT(lit, 0);
}

TEST_F(MarketLayoutsTest, EveryLayoutLoads) {
    for (const char* file : {"KTTarnsScene.qml", "+phone/KTTarnsScene.qml"}) {
        SCOPED_TRACE(file);
        auto scene = Load<KTTarnsSceneRoot>(QString::fromLatin1(file));
        ASSERT_TRUE(scene);
        scene->Setup(ViewServices());
        RunToEnd(scene->MountRoutine(*game.state, *game.controller));
        for (const auto& slot : game.state->TarnCommons.Level1TarnCards.Slots)
            if (slot) Start(scene->AddTarn(*slot, 1, 0, true));
        Run(0.6);
        EXPECT_EQ(CardItems(scene.get()).size(), scene->GetTarnCards().size());
    }
    EXPECT_TRUE(Load<KTAdvancementsSceneMobileRoot>(QStringLiteral("+phone/KTAdvancementsScene.qml")));
    EXPECT_TRUE(Load<ExpandCommonsWidget>(QStringLiteral("ExpandCommonsWidget.qml")));
    EXPECT_TRUE(Load<ExpandCommonsWidgetMobile>(QStringLiteral("+phone/ExpandCommonsWidget.qml")));
}

}  // namespace
}  // namespace kt::test
