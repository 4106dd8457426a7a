// The HUD's layouts on a stepped window: the controls' presses reach the HUD and so its input,
// desktop and phone alike, and a seat button's click asks for its seat.

// The fixture first: the rules' headers before Qt's (see ui/cards/views/rules_model.h).
#include "ui/board/hud/tests/hud_fixture.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <functional>

#include "foundation/player_prefs.h"
#include "foundation/storage.h"
#include "ui/kit/kit.h"

namespace kt::test {
namespace {

HostOptions Window(PlatformVariant variant, QSize size) {
    HostOptions o = kt::testing::UiTestHost::Defaults();
    o.windowSize = size;
    o.variant = variant;
    return o;
}

class HUDLayoutTest : public HUDTest, public ::testing::WithParamInterface<PlatformVariant> {
protected:
    HUDLayoutTest()
        : host(Window(GetParam(), GetParam() == PlatformVariant::Phone ? QSize(540, 960) : QSize(1280, 720))),
          prefs(&storage), images(CardDesignCatalogue{}), particles(prefs) {
        host.ShowWindow();
        InstallKit(host->engine(), {&images, &theme, &particles});
    }
    QQuickItem* Load(const QString& file, const char* property, QObject* object) {
        QQmlComponent component(&host->engine(), QUrl(QStringLiteral("qrc:/kt/board-hud/") + file));
        auto* item = qobject_cast<QQuickItem*>(component.createWithInitialProperties({{property, QVariant::fromValue(object)}}));
        EXPECT_NE(item, nullptr) << qPrintable(component.errorString());
        if (!item) return nullptr;
        item->setParentItem(host->window()->contentItem());
        item->setParent(host->window()->contentItem());
        item->setSize(host->window()->size());
        host.Steps(3);
        return item;
    }
    // By objectName down the item tree (a repeater's items are children of its parent item only).
    static QQuickItem* Search(QQuickItem* item, const QString& name) {
        if (item->objectName() == name) return item;
        for (QQuickItem* child : item->childItems())
            if (QQuickItem* found = Search(child, name)) return found;
        return nullptr;
    }
    QQuickItem* Find(QQuickItem* root, const char* name) {
        QQuickItem* item = Search(root, QString::fromLatin1(name));
        EXPECT_NE(item, nullptr) << name;
        return item;
    }
    void Click(QQuickItem* item) {
        ASSERT_TRUE(item && item->isVisible());
        const QPointF c = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(host->window(), Qt::LeftButton, {}, c.toPoint());
        host.Steps(2);
    }

    kt::testing::UiTestHost host;
    NullStorage storage;
    LocalStoragePlayerPrefs prefs;
    Theme theme;
    KitImages images;
    ParticleSettings particles;
};

TEST_P(HUDLayoutTest, TheControlsPressTheHUD) {
    auto gs = NewState(2);
    seats.local = {0};
    AddCard(*gs, 0, {});
    gs->Players[0].Deck.push_back(gs->Players[0].Field.back());
    gs->Players[0].Field.pop_back();
    auto hud = MakeHUD(*gs, 0);
    RunRoutineImmediate(hud->StartPlayerTurn());
    hud->EnablePushing();
    QQuickItem* layout = Load("PlayerHUD.qml", "hud", hud.get());
    ASSERT_NE(layout, nullptr);
    EXPECT_FALSE(Find(layout, "endTurnButton")->isVisible());
    Click(Find(layout, "pushButton"));
    EXPECT_EQ(input.Count("push 0"), 1);
    hud->EnablePassPhase();
    Click(Find(layout, "nextPhaseButton"));
    EXPECT_EQ(input.Count("pass 0"), 1);
    Click(Find(layout, "sectionButton1"));
    EXPECT_TRUE(hud->TarnsShown());
    delete layout;
}

TEST_P(HUDLayoutTest, TheTutorialFindsEveryPartAndACardsLookReachesItsItem) {
    auto gs = NewState(2);
    AddCard(*gs, 0, {});
    auto hud = MakeHUD(*gs, 0);
    EXPECT_EQ(hud->FieldDropArea(), nullptr) << "no layout, no parts";
    EXPECT_EQ(hud->GetFieldScrollScale(), QPointF(1, 1));
    QQuickItem* layout = Load("PlayerHUD.qml", "hud", hud.get());
    ASSERT_NE(layout, nullptr);
    hud->SetLayoutItem(layout);
    const std::pair<const char*, QQuickItem*> parts[] = {
        {"field", hud->FieldDropArea()},
        {"tarns", hud->TarnsDropArea()},
        {"on-deck card", hud->GetOnDeckCardRect()},
        {"section buttons", hud->GetHUDCollectionButtonsContainer()},
        {"turn panel", hud->GetTurnGizmoRectTransform()},
        {"passive resources", hud->GetPlayerPassiveResourcesRectTransform()},
        {"active resources", hud->GetPlayerActiveResourcesRectTransform()},
        {"amulet token", hud->GetManaTokenRectTransform()},
        {"VP pool", hud->GetVPPoolRectTransform()},
        {"decay counter", hud->GetDiscardPileDecayCounterRectTransform()},
    };
    for (const auto& [name, item] : parts) EXPECT_NE(item, nullptr) << name;
    EXPECT_EQ(hud->GetFieldScrollScale(), QPointF(1, 1));
    // A card flying out of the field fades and shrinks on screen, not only in the model.
    QQuickItem* scroll = Find(layout, "fieldScroll");
    ASSERT_NE(scroll, nullptr);
    QObject* view = hud->FieldList()->ViewAt(0);
    hud->FieldList()->ChangeLook(view, [](HUDCardLook& l) {
        l.alpha = 0.25;
        l.scale = 0.5;
    });
    host.Steps(1);
    QQuickItem* card = nullptr;
    std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
        if (item->property("cardView").value<QObject*>() == view) card = item;
        for (QQuickItem* child : item->childItems()) walk(child);
    };
    walk(scroll);
    ASSERT_NE(card, nullptr);
    EXPECT_DOUBLE_EQ(card->opacity(), 0.25);
    EXPECT_DOUBLE_EQ(card->scale(), 0.5);
    delete layout;
}

TEST_P(HUDLayoutTest, ASeatButtonAsksForItsSeat) {
    auto gs = NewState(3);
    std::vector<int> asked;
    SwitchPlayerButton button(&tweens, services.Clans(), nullptr);
    button.Init(2, *gs, false, [&](int seat, bool) { asked.push_back(seat); });
    button.UpdateVPCount(5, -2);
    QQuickItem* item = Load("SwitchPlayerButton.qml", "button", &button);
    ASSERT_NE(item, nullptr);
    item->setSize({150, 96});
    host.Steps(1);
    EXPECT_EQ(Find(item, "finalVP")->property("text").toString(), "-2");
    Click(item);
    EXPECT_EQ(asked, std::vector<int>{2});
    delete item;
}

INSTANTIATE_TEST_SUITE_P(Layouts, HUDLayoutTest, ::testing::Values(PlatformVariant::Desktop, PlatformVariant::Phone),
                         [](const auto& info) { return std::string(VariantName(info.param)); });

}  // namespace
}  // namespace kt::test
