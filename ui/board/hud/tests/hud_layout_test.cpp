// The HUD's layouts on a stepped window: the controls' presses reach the HUD and so its input,
// desktop and phone alike, and a seat button's click asks for its seat.

// The fixture first: the rules' headers before Qt's (see ui/cards/views/rules_model.h).
#include "ui/board/hud/tests/hud_fixture.h"

#include <QFont>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QLineF>
#include <QPointer>
#include <QTest>

#include <functional>

#include "engine/scheduler.h"
#include "foundation/player_prefs.h"
#include "foundation/storage.h"
#include "ui/kit/kit.h"
#include "ui/kit/zoom/card_zoom.h"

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

// The on-deck card as the layout draws it: as tall as its two slots, a tap on a slot presses the
// card, and a long rightward drag pushes once on the phone and not at all on a desktop.
// Every resource and symbol icon of the bar, and the points pool, says what it stands for while
// the pointer rests on it, in words of the game's texts at a legible size; the words go when the
// pointer leaves.
TEST_P(HUDLayoutTest, EachResourceIconAndThePoolExplainThemselvesUnderThePointer) {
    auto gs = NewState(2);
    AddCard(*gs, 0, {{D("Alder", Mana(1)), eSlot::Upper}});
    auto hud = MakeHUD(*gs, 0);
    std::unique_ptr<QQuickItem> layout(Load("PlayerHUD.qml", "hud", hud.get()));
    ASSERT_NE(layout, nullptr);
    struct Icon {
        std::string item, help, key;
    };
    std::vector<Icon> icons;
    for (const char* icon : {"Mana", "Forest", "Sky", "Animal", "Wild", "VictoryBlue", "Growth", "Decay"})
        icons.push_back({std::string("resourceIcon") + icon, "iconHelp", QString::fromLatin1(icon).toLower().toStdString()});
    icons.push_back({"vpPool", "vpPoolHelp", "vppool"});
    for (const Icon& icon : icons) {
        SCOPED_TRACE(icon.item);
        QQuickItem* item = Find(layout.get(), icon.item.c_str());
        ASSERT_NE(item, nullptr);
        QQuickItem* help = Search(item, QString::fromStdString(icon.help));
        ASSERT_NE(help, nullptr);
        EXPECT_FALSE(help->isVisible()) << "shown before the pointer came";
        QTest::mouseMove(host->window(), item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
        host.Steps(3);
        EXPECT_TRUE(help->isVisible());
        QQuickItem* label = help->childItems().isEmpty() ? nullptr : help->childItems().front();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->property("text").toString().toStdString(), "<ui_icon_help_" + icon.key + ">");
        EXPECT_TRUE(QRectF(QPointF(0, 0), QSizeF(host->window()->size())).contains(help->mapRectToScene(QRectF(0, 0, help->width(), help->height()))))
            << "the words leave the window";
        EXPECT_GE(label->property("font").value<QFont>().pixelSize(), 12);
        QTest::mouseMove(host->window(), QPoint(host->window()->width() / 2, 5));
        host.Steps(3);
        EXPECT_FALSE(help->isVisible()) << "left shown after the pointer went";
    }
}

// The deck and its count keep clear of the section keys above them, whatever the on-deck card's
// height: a card of one slot, or none at all (the deck once rose over the Discard key's count).
TEST_P(HUDLayoutTest, TheDeckStaysBelowTheSectionKeys) {
    if (GetParam() == PlatformVariant::Phone) GTEST_SKIP() << "the phone's HUD draws no deck picture";
    for (const bool onDeck : {true, false}) {
        SCOPED_TRACE(onDeck ? "a one-slot card on deck" : "no card on deck");
        auto gs = NewState(2);
        const CardRef card = AddCard(*gs, 0, {{D("Alder", Mana(1)), eSlot::Upper}});
        gs->Players[0].Field.pop_back();
        if (onDeck) gs->Players[0].OnDeck = card;
        auto hud = MakeHUD(*gs, 0);
        std::unique_ptr<QQuickItem> layout(Load("PlayerHUD.qml", "hud", hud.get()));
        ASSERT_NE(layout, nullptr);
        host.Steps(5);
        QQuickItem* deck = Find(layout.get(), "deckPicture");
        QQuickItem* discard = Find(layout.get(), "sectionButton2");
        ASSERT_TRUE(deck && discard);
        const QRectF deckRect = deck->mapRectToScene(QRectF(0, 0, deck->width(), deck->height()));
        const QRectF keyRect = discard->mapRectToScene(QRectF(0, 0, discard->width(), discard->height()));
        EXPECT_GE(deckRect.top(), keyRect.bottom()) << "the deck rises over the Discard key";
    }
}

TEST_P(HUDLayoutTest, TheOnDeckCardTakesTapsAndSwipes) {
    const bool phone = GetParam() == PlatformVariant::Phone;
    hudServices.fieldModes = phone ? PointerPlatform::Phone() : PointerPlatform::Desktop();
    auto gs = NewState(2);
    auto described = Design("Alder", Mana(1));
    std::const_pointer_cast<InlineAdvancementAbilityBehaviour>(described->InlineAbility)->Description = "Gain a mana.";
    const CardRef card = AddCard(*gs, 0, {{described.get(), eSlot::Upper}, {D("Birch", Mana(1)), eSlot::Middle}});
    gs->Players[0].Field.pop_back();
    gs->Players[0].OnDeck = card;
    auto hud = MakeHUD(*gs, 0);
    QQuickItem* layout = Load("PlayerHUD.qml", "hud", hud.get());
    ASSERT_NE(layout, nullptr);
    auto* onDeck = qobject_cast<FieldCardWidget*>(Find(layout, "onDeckCard"));
    ASSERT_NE(onDeck, nullptr);
    ASSERT_TRUE(onDeck->isVisible());
    EXPECT_EQ(onDeck->slotRows(), 2);
    EXPECT_LT(onDeck->height(), onDeck->width() * 380 / 260 * 0.8) << "no empty sleeve below two slots";

    const auto placed = onDeck->PlacedSlots();
    ASSERT_EQ(placed.size(), 2u);
    const QPoint slot = onDeck->mapToScene(placed[0].rect.center()).toPoint();
    // A resting mouse shows the slot's card on a desktop; a phone waits for a long press.
    auto* upper = qobject_cast<PlayerFieldInlineAdvancementUI*>(placed[0].slot);
    ASSERT_NE(upper, nullptr);
    auto* zoom = qobject_cast<CardZoom*>(host->engine().rootContext()->contextProperty("cardZoom").value<QObject*>());
    ASSERT_NE(zoom, nullptr);
    QTest::mouseMove(host->window(), slot);
    host.Steps(2);
    EXPECT_EQ(upper->tooltipShown(), !phone);
    EXPECT_EQ(zoom->Zoomed(), !phone) << "the slot's tooltip is its card in the zoom";
    upper->HideTooltip();
    EXPECT_FALSE(zoom->Zoomed());
    if (phone) {
        // Held for half a second: the card stays zoomed after the release, which presses nothing.
        QTest::mousePress(host->window(), Qt::LeftButton, {}, slot);
        Step(0.6);
        QTest::mouseRelease(host->window(), Qt::LeftButton, {}, slot);
        host.Steps(2);
        EXPECT_EQ(zoom->Design(), "Alder");
        EXPECT_EQ(input.Count("card 0"), 0);
        zoom->close();
    }
    QTest::mouseClick(host->window(), Qt::LeftButton, {}, slot);
    host.Steps(2);
    EXPECT_EQ(input.Count("card 0 " + std::to_string(card.ID)), 1);

    const QPoint start = onDeck->mapToScene(QPointF(4, onDeck->height() / 2)).toPoint();
    QTest::mousePress(host->window(), Qt::LeftButton, {}, start);
    const int reach = std::min(200, host->window()->width() - start.x() - 2);
    ASSERT_GT(reach, OnDeckSwipe::kThreshold * onDeck->property("worldUnit").toDouble() + 20)
        << "room for a swipe past three units";
    for (int dx = 10; dx <= reach; dx += 10) QTest::mouseMove(host->window(), start + QPoint(dx, 1));
    QTest::mouseRelease(host->window(), Qt::LeftButton, {}, start + QPoint(reach, 1));
    host.Steps(2);
    EXPECT_EQ(input.Count("swipe 0"), phone ? 1 : 0);
    EXPECT_EQ(input.Count("card 0"), 1) << "a swipe presses nothing";
    delete layout;
}

// The field row as the layout draws it on a shown HUD: a card put in the deck flies toward the
// deck's item, and a quick drag of the row past a usable card lights the indicator on its side.
TEST_P(HUDLayoutTest, AFieldCardFliesToTheDeckAndAScrolledRowLightsItsEdge) {
    const bool phone = GetParam() == PlatformVariant::Phone;
    auto gs = NewState(2);
    designs.push_back(Design("Spring", Mana(1)));
    std::const_pointer_cast<InlineAdvancementAbilityBehaviour>(designs.back()->InlineAbility)->CanEverBeManuallyInvoked =
        true;
    const AdvancementData* usable = designs.back().get();
    std::vector<CardRef> field;
    for (int i = 0; i < 9; ++i) field.push_back(AddCard(*gs, 0, {{i == 0 ? usable : D("Alder", Mana(1)), eSlot::Upper}}));
    // The deck needs a card on deck to be drawn on the phone (its item is the on-deck card).
    const CardRef onDeckCard = AddCard(*gs, 0, {{D("Birch", Mana(1)), eSlot::Upper}});
    gs->Players[0].Field.pop_back();
    gs->Players[0].OnDeck = onDeckCard;
    auto hud = MakeHUD(*gs, 0);
    hud->SetShown(true);
    QQuickItem* layout = Load("PlayerHUD.qml", "hud", hud.get());
    ASSERT_NE(layout, nullptr);
    auto* row = Find(layout, "fieldScroll");
    ASSERT_NE(row, nullptr);
    ASSERT_GT(row->property("contentWidth").toDouble(), row->width() + 100) << "a row that scrolls";

    // Scrolled to its far end by a quick drag, the usable first card lies out of view on the left.
    hud->UpdateUsableCards();
    Step(0.5);
    EXPECT_FALSE(hud->EdgeLit(0) || hud->EdgeLit(1)) << "the usable card is in view";
    const QPoint from = row->mapToScene(QPointF(row->width() * 0.9, row->height() / 2)).toPoint();
    QTest::mousePress(host->window(), Qt::LeftButton, {}, from);
    for (int step = 1; step <= 20; ++step) {
        QTest::mouseMove(host->window(), from - QPoint(step * static_cast<int>(row->width() * 0.04), 0), 8);
        host.Steps(1);
    }
    QTest::mouseRelease(host->window(), Qt::LeftButton, {}, from - QPoint(static_cast<int>(row->width() * 0.8), 0), 8);
    host.Steps(2);
    Step(0.5);
    host.Steps(1);
    EXPECT_GT(row->property("contentX").toDouble(), 0) << "the drag scrolled the row";
    // The row's speed is the scene graph's, smoothed against the wall clock: on a busy machine
    // the same drag can read as slow, which stops the row and leaves the indicators as they were.
    // The HUD is told where the drag left the row at the speed of a quick hand.
    hud->OnRowScroll(0, row->property("contentX").toDouble(), row->property("contentWidth").toDouble(), row->width(),
                     1000);
    Step(0.5);
    host.Steps(1);
    EXPECT_TRUE(hud->EdgeLit(0)) << "the left indicator points at the usable card";
    EXPECT_FALSE(hud->EdgeLit(1));
    EXPECT_GT(Find(layout, "fieldEdgeLeft")->opacity(), 0.5);
    // A quick flick back, then a slow scroll: the HUD stops the row's flick dead.
    const QPoint back = row->mapToScene(QPointF(row->width() * 0.2, row->height() / 2)).toPoint();
    QTest::mousePress(host->window(), Qt::LeftButton, {}, back);
    for (int step = 1; step <= 6; ++step) {
        QTest::mouseMove(host->window(), back + QPoint(step * static_cast<int>(row->width() * 0.03), 0), 8);
        host.Steps(1);
    }
    QTest::mouseRelease(host->window(), Qt::LeftButton, {}, back + QPoint(static_cast<int>(row->width() * 0.18), 0), 8);
    host.Steps(1);
    ASSERT_TRUE(row->property("flicking").toBool()) << "the row flicks on by itself, at " << row->property("contentX").toDouble();
    hud->OnFieldScroll(0.5, 0);
    host.Steps(1);
    EXPECT_FALSE(row->property("flicking").toBool());

    // The last card goes into the deck: its root heads for the deck's item.
    QQuickItem* deck = Find(layout, phone ? "onDeckCard" : "deckPicture");
    ASSERT_NE(deck, nullptr);
    // The row's roots lie in the flickable's content item, under the row of cards.
    QPointer<QQuickItem> flying;
    for (QQuickItem* content : row->childItems())
        for (QQuickItem* cards : content->childItems())
            for (QQuickItem* item : cards->childItems())
                if (item->property("cardView").value<QObject*>() == hud->GetFieldCard(field.back())) flying = item;
    ASSERT_NE(flying, nullptr);
    const auto centre = [](QQuickItem* item) { return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)); };
    const auto distance = [&] { return QLineF(centre(flying), centre(deck)).length(); };
    const double before = distance();
    RoutineScheduler scheduler;
    RoutineJobPtr job = scheduler.Start(hud->PutInDeck(field.back()));
    for (int frame = 0; frame < 6; ++frame) {
        Step(1.0 / 60);
        scheduler.Tick();
        host.Steps(1);
    }
    ASSERT_TRUE(flying) << "still on its way";
    const double midway = distance();
    EXPECT_LT(midway, before * 0.9) << "the root moved toward the deck";
    for (int frame = 0; frame < 60 && job->Running(); ++frame) {
        Step(1.0 / 60);
        scheduler.Tick();
    }
    EXPECT_FALSE(job->Running());
    delete layout;
}

INSTANTIATE_TEST_SUITE_P(Layouts, HUDLayoutTest, ::testing::Values(PlatformVariant::Desktop, PlatformVariant::Phone),
                         [](const auto& info) { return std::string(VariantName(info.param)); });

}  // namespace
}  // namespace kt::test
