// The field card drawn as one item: the slots it places, the card zoom its slots open, and the
// redraws its view's changes ask for.

#include "ui/cards/views/rules_model.h"  // first: see there
#include "ui/cards/tests/cards_fixture.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTest>
#include <memory>

#include "ui/cards/views/deck_card.h"
#include "ui/cards/views/field_card_picture.h"
#include "foundation/testing/patience.h"
#include "ui/host/testing/ui_test_harness.h"
#include "ui/kit/zoom/card_zoom.h"

namespace kt::test {
namespace {

class FieldCardPictureTest : public CardViewsTest {
protected:
    FieldCardPictureTest() {
        testing::EnsureApplication();
        engine = std::make_unique<QQmlEngine>();
        engine->rootContext()->setContextProperty(QStringLiteral("cardZoom"), &zoom);
        window = std::make_unique<QQuickWindow>();
        window->resize(400, 500);
    }
    // The picture of the view as the deck card's QML makes it, shown in a window.
    FieldCardPicture* Show(DeckCardUI& view) {
        QQmlComponent component(engine.get());
        component.setData("import KessaTarn.Cards\nFieldCardPicture { width: 260; height: 380 }", QUrl());
        auto* item = qobject_cast<FieldCardPicture*>(component.create());
        EXPECT_NE(item, nullptr) << component.errorString().toStdString();
        if (!item) return nullptr;
        item->setView(&view);
        item->setParentItem(window->contentItem());
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get(), int(kt::test::kPatience.count())));
        return item;
    }
    // `view` showing a card of two slots (Alder above Birch).
    FieldCardPicture* ShowTwoSlotCard(DeckCardUI& view) {
        view.Init(AddCard(*gs, 0, {{a.get(), eSlot::Upper}, {b.get(), eSlot::Middle}}), 0, *gs);
        return Show(view);
    }
    std::unique_ptr<GameState> gs = NewState();
    std::shared_ptr<AdvancementData> a = Design("Alder", Mana(1)), b = Design("Birch", Mana(2)), c = Design("Cedar", Mana(1));
    CardZoom zoom;
    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<QQuickWindow> window;
};

TEST_F(FieldCardPictureTest, ASlotUnderThePointerOrATapShowsItsCardInTheZoom) {
    const CardRef card = AddCard(*gs, 0, {{a.get(), eSlot::Upper}, {b.get(), eSlot::Middle}, {c.get(), eSlot::Lower}});
    DeckCardUI view(services, nullptr);
    view.Init(card, 0, *gs);
    FieldCardPicture* picture = Show(view);
    ASSERT_NE(picture, nullptr);
    const auto placed = picture->PlacedSlots();
    ASSERT_EQ(placed.size(), 3u);
    for (std::size_t i = 1; i < placed.size(); ++i) EXPECT_GE(placed[i].rect.top(), placed[i - 1].rect.bottom()) << "slots overlap";

    auto at = [&](std::size_t slot) { return placed[slot].rect.center().toPoint(); };
    QTest::mouseMove(window.get(), at(1));
    EXPECT_EQ(zoom.Design(), "Birch");
    QTest::mouseMove(window.get(), at(2));
    EXPECT_EQ(zoom.Design(), "Cedar");
    // Off the slots (the sleeve's margin, then outside the card) the zoom closes again.
    QTest::mouseMove(window.get(), QPoint(2, 2));
    EXPECT_FALSE(zoom.Zoomed());
    QTest::mouseMove(window.get(), QPoint(350, 450));
    EXPECT_FALSE(zoom.Zoomed());

    // A tap (touch has no hover) keeps the card zoomed after the pointer leaves; a second tap
    // puts it back.
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, at(0));
    QTest::mouseMove(window.get(), QPoint(350, 450));
    EXPECT_EQ(zoom.Design(), "Alder");
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, at(0));
    QTest::mouseMove(window.get(), QPoint(350, 450));
    EXPECT_FALSE(zoom.Zoomed());
    delete picture;
}

TEST_F(FieldCardPictureTest, TheVerticalAbilitysBandTopsTheSlotsAndOpensItsTooltip) {
    auto vert = VerticalDesign("Vert", "Once a turn, {{mana}}.");
    const CardRef card = AddCard(*gs, 0, {{vert.get(), eSlot::Upper}, {b.get(), eSlot::Middle}});
    DeckCardUI view(services, nullptr);
    view.Init(card, 0, *gs);
    int shown = 0, hidden = 0;
    view.GetVerticalAbilityUI()->ShowTooltip = [&](AdvancementRef, const AdvancementAbilityBehaviour*) { ++shown; };
    view.GetVerticalAbilityUI()->HideTooltip = [&] { ++hidden; };
    FieldCardPicture* picture = Show(view);
    ASSERT_NE(picture, nullptr);
    const QRectF band = picture->VerticalBand();
    ASSERT_FALSE(band.isEmpty());
    const auto placed = picture->PlacedSlots();
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_GE(placed[0].rect.top(), band.bottom());
    (void)window->grabWindow();  // the band's text painted as well

    QTest::mouseMove(window.get(), band.center().toPoint());
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(zoom.Zoomed());  // the band is not a slot
    QTest::mouseMove(window.get(), placed[1].rect.center().toPoint());
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(zoom.Design(), "Birch");

    // Another card without one: the band goes and the slots take the room.
    const CardRef plain = AddCard(*gs, 0, {{a.get(), eSlot::Upper}});
    view.Init(plain, 0, *gs);
    EXPECT_TRUE(picture->VerticalBand().isEmpty());
    EXPECT_LT(picture->PlacedSlots()[0].rect.top(), band.bottom());
    delete picture;
}

TEST_F(FieldCardPictureTest, TheViewsChangesRedrawThePictureUntilTheViewIsGone) {
    const CardRef second = AddCard(*gs, 0, {{c.get(), eSlot::Upper}});
    auto view = std::make_unique<DeckCardUI>(services, nullptr);
    FieldCardPicture* picture = ShowTwoSlotCard(*view);
    ASSERT_NE(picture, nullptr);
    (void)window->grabWindow();  // drawn once: the wiring follows the card's slots and art
    EXPECT_EQ(picture->PlacedSlots().size(), 2u);

    // The pool's view shows another card: fewer slots, other art.
    int before = picture->Redraws();
    view->Init(second, 0, *gs);
    EXPECT_GT(picture->Redraws(), before);
    EXPECT_EQ(picture->PlacedSlots().size(), 1u);
    EXPECT_EQ(picture->DesignAt(picture->PlacedSlots()[0].rect.center()), "Cedar");
    (void)window->grabWindow();

    // A slot's dimming and its art's fade reach the picture through the new wiring.
    before = picture->Redraws();
    view->SlotView(eSlot::Upper)->SetActivated(false, true);
    EXPECT_GT(picture->Redraws(), before);
    before = picture->Redraws();
    view->SlotView(eSlot::Upper)->Visuals()->SetState(CardVisuals::CardVisualState::Large, false, false);
    Step(0.5);
    EXPECT_GT(picture->Redraws(), before);

    // The view destroyed first: the picture draws nothing and places no slot.
    before = picture->Redraws();
    view.reset();
    EXPECT_GT(picture->Redraws(), before);
    EXPECT_TRUE(picture->PlacedSlots().empty());
    (void)window->grabWindow();
    delete picture;
}

// Another seat's HUD is hidden, not gone: its cards change with the game but are drawn only once
// shown again, and then as they stand.
TEST_F(FieldCardPictureTest, AHiddenCardIsDrawnWhenShownNotOnEachChange) {
    const CardRef second = AddCard(*gs, 0, {{c.get(), eSlot::Upper}});
    auto view = std::make_unique<DeckCardUI>(services, nullptr);
    FieldCardPicture* picture = ShowTwoSlotCard(*view);
    ASSERT_NE(picture, nullptr);
    QQuickItem hud(window->contentItem());
    picture->setParentItem(&hud);
    (void)window->grabWindow();
    const int drawn = picture->Paints();
    EXPECT_GT(drawn, 0);

    hud.setVisible(false);
    view->Init(second, 0, *gs);
    view->SlotView(eSlot::Upper)->SetActivated(false, true);
    (void)window->grabWindow();
    (void)window->grabWindow();
    EXPECT_EQ(picture->Paints(), drawn) << "drawn while its HUD was hidden";

    hud.setVisible(true);
    (void)window->grabWindow();
    EXPECT_EQ(picture->Paints(), drawn + 1);
    EXPECT_EQ(picture->PlacedSlots().size(), 1u);
    // Shown, a change is drawn at once again.
    view->SlotView(eSlot::Upper)->SetActivated(true, true);
    (void)window->grabWindow();
    EXPECT_GT(picture->Paints(), drawn + 1);
    picture->setParentItem(nullptr);
    delete picture;
}

}  // namespace
}  // namespace kt::test
