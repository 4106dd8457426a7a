// The board's card dialogs on the mounted mid-game board in a window: opened by the board's own
// input (QTest presses on the market and HUD cards), closed by a click on the dimmed board, and
// what their keys raise.

#include <gtest/gtest.h>

#include "ui/delegate/tests/board_window.h"  // first: the rules headers before Qt's
#include "ui/delegate/tools/zoom_openers.h"
#include "rules/transaction.h"
#include "controller/legality.h"

#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QFont>
#include <QTest>

#include <algorithm>
#include <string>
#include <vector>

#include "ui/board/area/area_types.h"
#include "ui/host/testing/ui_test_harness.h"
#include "rules/card_loader.h"
#include "expansions/all_sets/all_sets.h"
#include "ui/delegate/purchase_flows.h"
#include "ui/delegate/tests/board_items.h"
#include "ui/delegate/tests/queued_actions.h"
#include "ui/cards/views/side_rules.h"
#include "ui/kit/text/icon_glyphs.h"

namespace kt::test {
namespace {

QQuickItem* FindNamed(QQuickItem* item, const QString& name) {
    if (!item) return nullptr;
    if (item->objectName() == name && item->isVisible()) return item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = FindNamed(child, name)) return found;
    return nullptr;
}


class BoardWithZoom : public BoardInWindow {
protected:
    explicit BoardWithZoom(QSize size) : BoardInWindow(size) {}
    // The board goes first: the refusing handler it may hold outlives its controller.
    ~BoardWithZoom() override { board.reset(); }
    // A click at the centre of `item`, through the window.
    void Click(QQuickItem* item) {
        ASSERT_NE(item, nullptr);
        const QPointF at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(Window(), Qt::LeftButton, {}, at.toPoint());
        host.Steps(2);
    }
    void ClickAt(QPointF scene) {
        QTest::mouseClick(Window(), Qt::LeftButton, {}, scene.toPoint());
        host.Steps(2);
    }
    // The acting seat, whose harvest the seeded game stands in, with a field to draw spirits from.
    // The local seat in its harvest; `spirits` more of each spirit on its first field card.
    Player* HarvestingSeat(int32_t spirits = 0) {
        GameState& gs = *Delegate().State();
        const int32_t local = Delegate().ActingSeat();
        EXPECT_EQ(gs.Turn.Phase, Turn::ePhase::Harvest);
        EXPECT_EQ(gs.Turn.PlayerIdx, local);
        Player& seat = gs.Players[static_cast<std::size_t>(local)];
        EXPECT_FALSE(seat.Field.empty());
        if (::testing::Test::HasFailure()) return nullptr;
        if (spirits > 0) {
            Currency extra;
            extra.AnimalSpirit = extra.ForestSpirit = extra.SkySpirit = spirits;
            seat.AddCardResourceModifier(seat.Field.front(), extra);
        }
        return &seat;
    }
    // The first market Tarn card `seat` can pay for, with wild spirits in its cost or without.
    CommonsTarnCard* AffordableTarn(Player& seat, bool wild) {
        GameState& gs = *Delegate().State();
        const auto affordable = seat.EvaluatePurchasableTarnCards(gs);
        for (CommonsTarnCard* c : Delegate().GetTarnsSceneRoot()->GetTarnCards()) {
            if (!c->TarnCardRef || std::none_of(affordable.begin(), affordable.end(),
                                                [&](const TarnCardRef& r) { return r.ID == c->TarnCardRef->ID; }))
                continue;
            if ((gs.GetTarnCardIndex().Get(c->TarnCardRef->ID).Data().Cost.WildSpirit > 0) == wild) return c;
        }
        return nullptr;
    }
    std::vector<int32_t> TarnPurchasesSince(std::size_t from) {
        const auto& log = Delegate().Controller()->ActionLog().Entries();
        std::vector<int32_t> ids;
        for (std::size_t i = from; i < log.size(); ++i)
            if (const auto* a = dynamic_cast<const PurchaseTarnCardAction*>(log[i]->Action.get())) ids.push_back(a->TarnCardID);
        return ids;
    }
    bool Settle(ZoomDialogRoot& d, bool open) {
        return host.StepUntil([&] { return d.IsOpen() == open && !d.IsTransitioning(); }, 240);
    }
    // The dimmed backdrop covers the whole window while open.
    void ExpectBackdropCovers(ZoomDialogRoot& d) {
        QQuickItem* backdrop = FindNamed(&d, QStringLiteral("zoomBackdrop"));
        ASSERT_NE(backdrop, nullptr);
        const QRectF r = backdrop->mapRectToScene(QRectF(0, 0, backdrop->width(), backdrop->height()));
        EXPECT_TRUE(r.contains(QRectF(QPointF(0, 0), QSizeF(Window()->size())))) << "backdrop " << r.width() << "x" << r.height();
        EXPECT_GT(backdrop->property("color").value<QColor>().alphaF(), 0.5);
    }

    // Each zoomed market card has a key beside it that says what every symbol printed on it
    // stands for, in the game's words at a legible size, clear of the card and inside the
    // window: the cost and the symbols of its rules text among them.
    void ExpectSymbolsExplainedBesideEachZoomedCard();

    RefusedAtTheQueue refuse;  // on the controller only for the tests that add it
};

class ZoomOnBoard : public BoardWithZoom {
protected:
    ZoomOnBoard() : BoardWithZoom({1920, 1080}) {}
};

// The upright phone board: the phone's delegate, markets and zoom layouts, on the reference
// canvas and on a taller phone's window (393 x 852), whose canvas is lengthened.
class ZoomOnPhoneBoard : public BoardWithZoom, public ::testing::WithParamInterface<QSize> {
protected:
    ZoomOnPhoneBoard() : BoardWithZoom(GetParam()) {}
};

void BoardWithZoom::ExpectSymbolsExplainedBesideEachZoomedCard() {
    struct Case {
        const char* name;
        board_tools::ZoomShot shot;
        ZoomDialogRoot* dialog;
        QString cost;  // an icon the card's cost shows
        std::function<QString()> rules;
    };
    KTAdvancementInfoDialogRoot* advancement = Delegate().Zoom().Advancement();
    KTTarnInfoDialogRoot* tarn = Delegate().Zoom().Tarn();
    const Case cases[] = {
        {"an Advancement", board_tools::ZoomShot::Advancement, advancement, QStringLiteral("icon/manatoken"),
         [&] {
             QString text;
             for (const AdvancementDescriptionTemplate* row : advancement->CardUI()->Info()->ShownRows()) text += row->text();
             return text;
         }},
        {"a Tarn card", board_tools::ZoomShot::Tarn, tarn, {}, [&] { return tarn->CardUI()->description(); }},
    };
    const QRectF window(QPointF(0, 0), QSizeF(Window()->size()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        board_tools::OpenZoom(Delegate(), c.shot);
        ASSERT_TRUE(Settle(*c.dialog, true));
        host.Steps(30);
        QQuickItem* key = FindNamed(c.dialog, QStringLiteral("symbolKey"));
        ASSERT_NE(key, nullptr) << "no key beside the card";
        EXPECT_GT(key->opacity(), 0.9) << "faded out";
        const QRectF keyRect = SceneRect(key);
        EXPECT_TRUE(window.contains(keyRect));
        EXPECT_FALSE(keyRect.intersects(c.dialog->mapRectToScene(c.dialog->CardRect()))) << "over the card";
        QStringList icons;
        for (const QVariant& symbol : c.dialog->symbols()) icons.push_back(symbol.toMap().value(QStringLiteral("icon")).toString());
        ASSERT_FALSE(icons.isEmpty());
        if (!c.cost.isEmpty()) {
            EXPECT_TRUE(icons.contains(c.cost)) << c.cost.toStdString();
        }
        if (c.shot == board_tools::ZoomShot::Tarn) {
            const bool spirit = std::any_of(icons.begin(), icons.end(), [](const QString& i) {
                return i == QLatin1String("icon/forest") || i == QLatin1String("icon/sky") || i == QLatin1String("icon/animal") ||
                       i == QLatin1String("icon/wild");
            });
            EXPECT_TRUE(spirit) << "the spirit cost";
        }
        for (const QString& name : IconNamesIn(c.rules())) {
            if (ZoomDialogRoot::ExplainedIcons().contains(name)) {
                EXPECT_TRUE(icons.contains("icon/" + name)) << name.toStdString();
            }
        }
        std::vector<QQuickItem*> texts;
        const std::function<void(QQuickItem*)> collect = [&](QQuickItem* item) {
            if (item->objectName() == QLatin1String("symbolText")) texts.push_back(item);
            for (QQuickItem* child : item->childItems()) collect(child);
        };
        collect(key);
        int rows = 0;
        for (QQuickItem* text : texts) {
            if (!text->isVisible()) continue;
            ++rows;
            const QString words = text->property("text").toString();
            EXPECT_FALSE(words.isEmpty());
            EXPECT_FALSE(words.contains(QLatin1String("ui_icon_help_"))) << words.toStdString();
            const double px = text->property("font").value<QFont>().pixelSize() * text->mapRectToScene(QRectF(0, 0, 0, 1)).height();
            EXPECT_GE(px, 12) << words.toStdString();
        }
        EXPECT_EQ(rows, icons.size());
        ClickAt({8, 8});  // the dimmed board in a corner
        ASSERT_TRUE(Settle(*c.dialog, false));
    }
}

TEST_F(ZoomOnBoard, EachZoomedMarketCardsSymbolsAreExplainedBesideIt) { ExpectSymbolsExplainedBesideEachZoomedCard(); }

TEST_P(ZoomOnPhoneBoard, EachZoomedMarketCardsSymbolsAreExplainedUnderIt) { ExpectSymbolsExplainedBesideEachZoomedCard(); }

TEST_F(ZoomOnBoard, AMarketAdvancementTappedZoomsAndAClickOnTheBoardClosesIt) {
    KTAdvancementInfoDialogRoot* dialog = Delegate().Zoom().Advancement();
    ASSERT_NE(dialog, nullptr);
    const auto cards = Delegate().GetAdvancementsSceneRoot()->GetAdvancementCards();
    ASSERT_FALSE(cards.empty());
    CommonsAdvancementCard* card = cards.front();
    // The HUD's hidden Tarn row lies over the market's row below the clipped card area; the
    // press must reach the market card all the same.
    // The market card raises the board's own market slot (it once raised a set nobody heard).
    Click(ItemOf(Canvas(), card));
    ASSERT_TRUE(Settle(*dialog, true));
    EXPECT_EQ(dialog->CommonsCard(), card);
    EXPECT_FALSE(card->Root()->active()) << "the small card gives way to its zoomed copy";
    EXPECT_TRUE(dialog->CardUI()->Root()->active());
    ExpectBackdropCovers(*dialog);

    // A second card dialog is not opened over it.
    board_tools::OpenZoom(Delegate(), board_tools::ZoomShot::Tarn);
    host.Steps(5);
    EXPECT_FALSE(Delegate().Zoom().Tarn()->IsOpen());

    ClickAt({40, 540});  // the dimmed board beside the card
    ASSERT_TRUE(Settle(*dialog, false));
    EXPECT_TRUE(card->Root()->active()) << "the small card is back in the market";
    EXPECT_FALSE(dialog->CardUI()->Root()->active());
}

TEST_F(ZoomOnBoard, TheTarnPurchaseKeyRaisesThePurchaseOnlyWhenTheBoardAllowsIt) {
    KTTarnInfoDialogRoot* dialog = Delegate().Zoom().Tarn();
    ASSERT_NE(dialog, nullptr);
    std::vector<int32_t> raised;
    // Only the key is watched here: the purchase flow's own handler (which would buy) is set aside.
    Delegate().Slots().PurchaseTarnCard.Set([&](int32_t id) { raised.push_back(id); });
    GameState& gs = *Delegate().State();
    // As the seat stands (it can buy no Tarn card), then with spirits enough for every card.
    Player* harvesting = HarvestingSeat();
    ASSERT_NE(harvesting, nullptr);
    Player& seat = *harvesting;
    int opened = 0, allowed = 0;
    for (const bool rich : {false, true}) {
        Currency extra;
        if (rich) extra.AnimalSpirit = extra.ForestSpirit = extra.SkySpirit = 3;
        seat.AddCardResourceModifier(seat.Field.front(), extra);
        const auto affordable = seat.EvaluatePurchasableTarnCards(gs);
        for (CommonsTarnCard* card : Delegate().GetTarnsSceneRoot()->GetTarnCards()) {
            const int32_t id = card->TarnCardRef->ID;
            const bool canBuy = std::any_of(affordable.begin(), affordable.end(), [&](const TarnCardRef& r) { return r.ID == id; });
            Click(ItemOf(Canvas(), card));
            ASSERT_TRUE(Settle(*dialog, true));
            ++opened;
            EXPECT_FALSE(dialog->UseButtonShown());
            EXPECT_EQ(dialog->PurchaseInteractable(), canBuy) << id;
            raised.clear();
            Click(FindNamed(dialog, QStringLiteral("purchaseButton")));
            if (canBuy) {
                ++allowed;
                EXPECT_EQ(raised, std::vector<int32_t>{id});
                EXPECT_TRUE(dialog->IsOpen()) << "the dialog waits for the purchase flow's answer";
            } else {
                EXPECT_TRUE(raised.empty()) << id;
            }
            dialog->OnCancelPressed();
            raised.clear();
            Click(FindNamed(dialog, QStringLiteral("purchaseButton")));
            EXPECT_TRUE(raised.empty()) << "a cancelled dialog's key raises nothing";
            ASSERT_TRUE(Settle(*dialog, false));
            EXPECT_TRUE(card->Root()->active());
        }
        seat.ClearCardResourceModifier(seat.Field.front());
    }
    EXPECT_GT(opened, allowed);
    EXPECT_GT(allowed, 0);
}

TEST_F(ZoomOnBoard, AFieldCardPressedZoomsWithItsGlowAndADiscardCardWithout) {
    KTFieldCardInfoDialogRoot* dialog = Delegate().Zoom().FieldCard();
    ASSERT_NE(dialog, nullptr);
    PlayerHUD* hud = board_tools::ViewedHUD(Delegate());
    ASSERT_NE(hud, nullptr);
    GameState& gs = *Delegate().State();
    Player& owner = gs.Players[static_cast<std::size_t>(hud->seat())];

    // A field card pressed on screen; its usable Advancements light as on the HUD.
    const auto views = hud->FieldList()->ActiveViews();
    ASSERT_FALSE(views.empty());
    auto* fieldCard = qobject_cast<ADeckCardUI*>(views.front());
    Click(ItemOf(Canvas(), fieldCard));
    ASSERT_TRUE(Settle(*dialog, true));
    EXPECT_EQ(dialog->DeckCard(), fieldCard);
    DeckCardUI probe(*Delegate().Services().cards, nullptr);
    probe.Init(fieldCard->CardRef, &gs.GetCardIndex(), hud->seat(), gs);
    EXPECT_EQ(dialog->CardUI()->IsHighlightedUsable(), probe.HighlightUsableAdvancements(owner, gs));
    ExpectBackdropCovers(*dialog);
    ClickAt({1900, 1060});
    ASSERT_TRUE(Settle(*dialog, false));

    // A card of the discard pile never glows, even one that would be usable in the field.
    ASSERT_FALSE(owner.Discard.empty());
    const int32_t discardId = owner.Discard.front().ID;
    ASSERT_GE(hud->DiscardList()->RowOfId(discardId), 0);
    Delegate().Slots().DeckCardPressed.Invoke(hud->seat(), discardId, -1);
    ASSERT_TRUE(Settle(*dialog, true));
    EXPECT_EQ(dialog->DeckCard()->CardRef.ID, discardId);
    EXPECT_FALSE(dialog->CardUI()->IsHighlightedUsable());
    dialog->OnCancelPressed();
    ASSERT_TRUE(Settle(*dialog, false));

    // A card no HUD holds opens nothing.
    Delegate().Slots().DeckCardPressed.Invoke(hud->seat(), 987654, -1);
    host.Steps(5);
    EXPECT_FALSE(dialog->IsOpen());
}

// The on-deck card zoomed, then gone from the deck's place as the rules move it (the game first,
// then the board): played into the field, or discarded. The zoom of a card no longer on deck
// closes; a press on the played card zooms its field view, not the hidden on-deck view.
TEST_F(ZoomOnBoard, AZoomOfTheOnDeckCardClosesOnceTheCardIsPlayedOrDiscarded) {
    KTFieldCardInfoDialogRoot* dialog = Delegate().Zoom().FieldCard();
    ASSERT_NE(dialog, nullptr);
    PlayerHUD* hud = board_tools::ViewedHUD(Delegate());
    ASSERT_NE(hud, nullptr);
    GameState& gs = *Delegate().State();
    const int32_t seat = hud->seat();
    Player& owner = gs.Players[static_cast<std::size_t>(seat)];
    ASSERT_GE(owner.Deck.size(), 1u) << "a second card to turn up on deck";
    // A press on a card the seat can use opens the ability choice: meanwhile its mana is spent.
    auto press = [&](int32_t cardId) {
        owner.CurrentTurnTransactions.emplace_back(Currency::Zero.With(&Currency::Mana, 1000),
                                                   Transaction::ePCardType::AbilityInvokation);
        Delegate().Slots().DeckCardPressed.Invoke(seat, cardId, -1);
        owner.CurrentTurnTransactions.pop_back();
    };
    auto zoomOnDeck = [&] {
        ASSERT_TRUE(owner.OnDeck && hud->onDeckShown());
        press(owner.OnDeck->ID);
        ASSERT_TRUE(Settle(*dialog, true));
        ASSERT_EQ(dialog->DeckCard(), hud->OnDeckCard());
    };

    // Played: the push's move.
    ASSERT_NO_FATAL_FAILURE(zoomOnDeck());
    const CardRef played = *owner.OnDeck;
    owner.OnDeck.reset();
    owner.Field.push_back(played);
    Delegate().StartAlongside(Delegate().PushToField(seat, played), "push");
    EXPECT_TRUE(Settle(*dialog, false)) << "the zoom of the card played into the field closed";
    ASSERT_TRUE(host.StepUntil([&] { return hud->FieldList()->RowOfId(played.ID) >= 0; }, 240));
    host.Steps(60);
    press(played.ID);
    ASSERT_TRUE(Settle(*dialog, true));
    const int row = hud->FieldList()->RowOfId(played.ID);
    ASSERT_GE(row, 0);
    EXPECT_EQ(dialog->DeckCard(), hud->FieldList()->ViewAt(row)) << "the played card zooms from its field";
    dialog->OnCancelPressed();
    ASSERT_TRUE(Settle(*dialog, false));

    // Discarded from the deck's place, the next card turned up first.
    owner.OnDeck = owner.Deck.front();
    owner.Deck.erase(owner.Deck.begin());
    Delegate().StartAlongside(Delegate().PushOnDeck(seat, *owner.OnDeck), "on deck");
    ASSERT_TRUE(host.StepUntil([&] { return hud->OnDeckCard()->CardRef.ID == owner.OnDeck->ID; }, 240));
    host.Steps(60);
    ASSERT_NO_FATAL_FAILURE(zoomOnDeck());
    const CardRef discarded = *owner.OnDeck;
    owner.OnDeck.reset();
    owner.Discard.push_back(discarded);
    Delegate().StartAlongside(Delegate().DiscardDeckCard(seat, discarded, false), "discard");
    EXPECT_TRUE(Settle(*dialog, false)) << "the zoom of the discarded on-deck card closed";
}

TEST_F(ZoomOnBoard, TheWorkshopDialogOpensWithTheStoredAdvancementsAndCloses) {
    KTWorkshopDialogRoot* dialog = Delegate().Zoom().Workshop();
    ASSERT_NE(dialog, nullptr) << "a Skyloom game mounts the workshop dialog";
    GameState& gs = *Delegate().State();
    const int32_t seat = board_tools::ViewedHUD(Delegate())->seat();
    const auto market = Delegate().GetAdvancementsSceneRoot()->GetAdvancementCards();
    ASSERT_GE(market.size(), 2u);
    Player& player = gs.Players[static_cast<std::size_t>(seat)];
    const LeaderRef owner(555001);  // a workshop is keyed by its keeper; the dialog only lists it
    player.AddToWorkshop(owner, *market[0]->AdvancementRef);
    player.AddToWorkshop(owner, *market[1]->AdvancementRef);

    Delegate().Slots().OpenWorkshop.Invoke(seat, owner.ID, static_cast<int32_t>(WorkshopType::Barkarb));
    ASSERT_TRUE(Settle(*dialog, true));
    ASSERT_EQ(dialog->Rows().size(), 2u);
    EXPECT_EQ(dialog->Rows()[1]->AdvancementRef->ID, market[1]->AdvancementRef->ID);
    EXPECT_EQ(dialog->titleText().toStdString(), "Barkarb's Workshop");
    host.Steps(20);
    EXPECT_NE(FindNamed(dialog, QStringLiteral("workshopEntry")), nullptr);
    Click(FindNamed(dialog, QStringLiteral("exitButton")));
    ASSERT_TRUE(Settle(*dialog, false));

    // An unknown kind is refused with its reason and opens nothing.
    Delegate().Slots().OpenWorkshop.Invoke(seat, owner.ID, 7);
    host.Steps(5);
    EXPECT_FALSE(dialog->IsOpen());
    EXPECT_NE(dialog->LastError().find("workshopType"), std::string::npos);
    player.Workshops.Remove(owner);
}

// On the phone board a Tarn card's zoom, its purchase key pressed: the real purchase flow buys
// the card, or, for a card whose wild spirits the player then declines to choose, keeps it in the
// market and closes the zoom (a press that bought nothing and left the zoom open would be a key
// that does nothing).
TEST_P(ZoomOnPhoneBoard, TheTarnZoomsPurchaseKeyBuysTheCardOrKeepsItWhenTheTokenChoiceIsCancelled) {
    KTTarnInfoDialogRoot* dialog = Delegate().Zoom().Tarn();
    ASSERT_NE(dialog, nullptr);
    Player* harvesting = HarvestingSeat(3);
    ASSERT_NE(harvesting, nullptr);
    Player& seat = *harvesting;

    CommonsTarnCard* plain = AffordableTarn(seat, false);  // no wild spirits to choose
    CommonsTarnCard* wild = AffordableTarn(seat, true);
    ASSERT_NE(plain, nullptr) << "the seeded market has a Tarn card the rich seat buys outright";

    const auto& log = Delegate().Controller()->ActionLog().Entries();
    auto purchasesSince = [&](std::size_t from) { return TarnPurchasesSince(from); };
    // The zoom opened as the market card's tap opens it, then its key pressed through the window.
    auto pressPurchaseKey = [&](CommonsTarnCard* card) {
        Delegate().Slots().Market.DelegateViewTarnCard.Invoke(card, false);
        ASSERT_TRUE(Settle(*dialog, true));
        ExpectBackdropCovers(*dialog);
        ASSERT_TRUE(dialog->PurchaseInteractable());
        QQuickItem* key = FindNamed(dialog, QStringLiteral("purchaseButton"));
        ASSERT_NE(key, nullptr);
        const QRectF k = key->mapRectToScene(QRectF(0, 0, key->width(), key->height()));
        EXPECT_TRUE(QRectF(QPointF(), QSizeF(Window()->size())).contains(k)) << "the key is wholly on screen";
        Click(key);
    };

    ASSERT_NE(wild, nullptr) << "the seeded market has a Tarn card with wild spirits to choose";
    {
        const std::size_t before = log.size();
        pressPurchaseKey(wild);
        auto* tokens = qobject_cast<QQuickItem*>(Delegate().SceneRootOf(BoardScene::CurrencyExchange));
        ASSERT_NE(tokens, nullptr);
        QQuickItem* cancel = nullptr;
        ASSERT_TRUE(host.StepUntil([&] { return (cancel = FindNamed(tokens, QStringLiteral("exitButton"))) && cancel->opacity() > 0.5; }, 240))
            << "a wild spirit cost asks for the tokens";
        host.Steps(20);
        Click(cancel);
        ASSERT_TRUE(Settle(*dialog, false)) << "the cancelled choice closes the zoom";
        host.Steps(20);
        EXPECT_TRUE(purchasesSince(before).empty());
        EXPECT_TRUE(wild->Root()->active()) << "the card stays in the market";
    }

    const std::size_t before = log.size();
    const int32_t id = plain->TarnCardRef->ID;
    pressPurchaseKey(plain);
    ASSERT_TRUE(host.StepUntil([&] { return !purchasesSince(before).empty(); }, 240)) << "the press bought nothing";
    EXPECT_EQ(purchasesSince(before), std::vector<int32_t>{id});
    ASSERT_TRUE(Settle(*dialog, false));
    EXPECT_TRUE(dialog->WasPurchased());
    seat.ClearCardResourceModifier(seat.Field.front());
}

// The phone's Tarn market shown by its toggle reaches down over the player area: a tap on its card
// opens that card's zoom (not the field card drawn beneath), whose key buys it.
TEST_P(ZoomOnPhoneBoard, TheShownTarnMarketsCardTakesTheTapAboveThePlayerArea) {
    KTTarnInfoDialogRoot* dialog = Delegate().Zoom().Tarn();
    ASSERT_NE(dialog, nullptr);
    GameState& gs = *Delegate().State();
    Player* harvesting = HarvestingSeat(3);
    ASSERT_NE(harvesting, nullptr);
    Player& seat = *harvesting;
    Delegate().Slots().ExpandTarnCommons.Invoke(true, false);
    host.Steps(40);
    ASSERT_TRUE(Delegate().GetTarnsSceneRoot()->IsExpanded());

    const auto affordable = seat.EvaluatePurchasableTarnCards(gs);
    const TarnCardIndex& tarns = gs.GetTarnCardIndex();
    const QRectF window(QPointF(), QSizeF(Window()->size()));
    // Every card on screen, both rows (the lower one lies over the field), opens its own zoom.
    int tapped = 0;
    CommonsTarnCard* outright = nullptr;
    for (CommonsTarnCard* card : Delegate().GetTarnsSceneRoot()->GetTarnCards()) {
        QQuickItem* small = ItemOf(Canvas(), card);
        ASSERT_NE(small, nullptr);
        const QPointF centre = small->mapToScene(QPointF(small->width() / 2, small->height() / 2));
        if (!window.contains(centre)) continue;
        ++tapped;
        Click(small);
        ASSERT_TRUE(Settle(*dialog, true)) << "the tap reached the market card at y " << centre.y();
        EXPECT_EQ(dialog->SourceCard(), card);
        EXPECT_FALSE(Delegate().Zoom().FieldCard()->IsOpen());
        const int32_t id = card->TarnCardRef->ID;
        if (!outright && tarns.Get(id).Data().Cost.WildSpirit == 0 &&
            std::any_of(affordable.begin(), affordable.end(), [&](const TarnCardRef& r) { return r.ID == id; }))
            outright = card;
        dialog->OnCancelPressed();
        ASSERT_TRUE(Settle(*dialog, false));
    }
    EXPECT_GE(tapped, 4) << "the shown market has both rows' cards on screen";
    ASSERT_NE(outright, nullptr);
    Click(ItemOf(Canvas(), outright));
    ASSERT_TRUE(Settle(*dialog, true));
    const auto& log = Delegate().Controller()->ActionLog().Entries();
    const std::size_t before = log.size();
    Click(FindNamed(dialog, QStringLiteral("purchaseButton")));
    ASSERT_TRUE(host.StepUntil([&] { return log.size() > before; }, 240)) << "the press bought nothing";
    const auto* bought = dynamic_cast<const PurchaseTarnCardAction*>(log.back()->Action.get());
    ASSERT_NE(bought, nullptr);
    EXPECT_EQ(bought->TarnCardID, outright->TarnCardRef->ID);
    ASSERT_TRUE(Settle(*dialog, false));
    seat.ClearCardResourceModifier(seat.Field.front());
}

// The controller's queue refuses the purchase pressed in a Tarn card's zoom after its check let
// it through. The zoom stays open with the card and says why above its key, which stays usable;
// closed, the zoom gives the card back to its market row; pressed once the queue takes it, the
// key buys the card. (The zoom used to close as if bought, the card gone from the market and
// nothing queued.)
TEST_F(ZoomOnBoard, ATarnPurchaseTheQueueRefusesKeepsTheZoomOpenSayingWhyWithItsKeyUsable) {
    KTTarnInfoDialogRoot* dialog = Delegate().Zoom().Tarn();
    ASSERT_NE(dialog, nullptr);
    Player* harvesting = HarvestingSeat(3);
    ASSERT_NE(harvesting, nullptr);
    CommonsTarnCard* card = AffordableTarn(*harvesting, false);
    ASSERT_NE(card, nullptr);
    const int32_t id = card->TarnCardRef->ID;
    Delegate().Controller()->AddActionHandler(&refuse);
    const std::size_t before = Delegate().Controller()->ActionLog().Entries().size();
    const std::string reasonText = Delegate().Services().cards->texts(PurchaseFlows::kPurchaseRefused);
    ASSERT_EQ(reasonText.find("[*"), std::string::npos) << "the reason has its English text";

    Click(ItemOf(Canvas(), card));
    ASSERT_TRUE(Settle(*dialog, true));
    ASSERT_TRUE(dialog->PurchaseInteractable());
    QQuickItem* key = FindNamed(dialog, QStringLiteral("purchaseButton"));
    EXPECT_EQ(FindNamed(dialog, QStringLiteral("zoomRefusal")), nullptr) << "no reason before a refusal";
    Click(key);
    host.Steps(30);
    EXPECT_TRUE(TarnPurchasesSince(before).empty());
    EXPECT_TRUE(dialog->IsOpen());
    EXPECT_FALSE(dialog->WasPurchased());
    EXPECT_TRUE(dialog->PurchaseInteractable());
    EXPECT_TRUE(dialog->CardUI()->Root()->active()) << "the zoomed card is still shown";
    QQuickItem* reason = FindNamed(dialog, QStringLiteral("zoomRefusal"));
    ASSERT_NE(reason, nullptr);
    EXPECT_EQ(reason->property("text").toString().toStdString(), reasonText);
    const QRectF r = reason->mapRectToScene(QRectF(0, 0, reason->width(), reason->height()));
    const QRectF k = key->mapRectToScene(QRectF(0, 0, key->width(), key->height()));
    EXPECT_TRUE(QRectF(QPointF(), QSizeF(Window()->size())).contains(r)) << "the reason is wholly on screen";
    EXPECT_LE(r.bottom(), k.top()) << "above the key, not over it";
    EXPECT_GE(reason->property("font").value<QFont>().pixelSize(), 12);

    ClickAt({40, 540});
    ASSERT_TRUE(Settle(*dialog, false));
    EXPECT_TRUE(card->Root()->active()) << "the card is back in its market row";
    EXPECT_TRUE(TarnPurchasesSince(before).empty());

    refuse.on = false;
    Click(ItemOf(Canvas(), card));
    ASSERT_TRUE(Settle(*dialog, true));
    EXPECT_EQ(FindNamed(dialog, QStringLiteral("zoomRefusal")), nullptr) << "the reason went with the last zoom";
    Click(FindNamed(dialog, QStringLiteral("purchaseButton")));
    ASSERT_TRUE(host.StepUntil([&] { return !TarnPurchasesSince(before).empty(); }, 240)) << "the press bought nothing";
    EXPECT_EQ(TarnPurchasesSince(before), std::vector<int32_t>{id});
    ASSERT_TRUE(Settle(*dialog, false));
    EXPECT_TRUE(dialog->WasPurchased());
    harvesting->ClearCardResourceModifier(harvesting->Field.front());
}

// The Briarmoor and Skyloom sets, whose leaders a test puts on a card, with their abilities.
std::vector<CardBundle> LeaderSets(const std::filesystem::path& source) {
    const AbilityRegistry abilities = SetModuleAbilities();
    std::vector<CardBundle> sets;
    for (const char* set : {"briarmoor", "skyloom"})
        sets.push_back(CardBundle::Load(source / "assets/bundles" / set, abilities));
    return sets;
}

// The two sides of a leader of `sets`, by the start side's design name; none when no set has it.
std::pair<LeaderDataPtr, LeaderDataPtr> LeaderSides(const std::vector<CardBundle>& sets, std::string_view start) {
    for (const CardBundle& set : sets) {
        const auto& sides = set.LeaderDesigns();
        for (std::size_t i = 0; i + 1 < sides.size(); ++i)
            if (sides[i]->ObjectName == start) return {sides[i], sides[i + 1]};
    }
    return {};
}

// The leader start sides that act only through their yield have no ability for the card to print:
// a field card carrying one says in its zoom what the side does, in the set's own words, where
// the rules box was left empty.
TEST_F(ZoomOnBoard, ALeaderSideWithoutAnAbilityOfItsOwnSaysWhatItDoesInTheFieldCardsZoom) {
    KTFieldCardInfoDialogRoot* dialog = Delegate().Zoom().FieldCard();
    ASSERT_NE(dialog, nullptr);
    GameState& gs = *Delegate().State();
    const CardViewServices& cards = *Delegate().Services().cards;
    const std::vector<CardBundle> sets = LeaderSets(Source());
    const int32_t seat = Delegate().ActingSeat();
    for (const char* side : {"KirathStart", "MorlokStart", "SilverwingStart", "XanosStart", "GuilduinStarter",
                             "HemperoStarter"}) {
        SCOPED_TRACE(side);
        const auto [start, upgraded] = LeaderSides(sets, side);
        ASSERT_TRUE(start) << "the sets have the side";
        const Advancement& leader = gs.GetAdvancementIndex().CreateAndAddLeaderFromData(*start, *upgraded);
        // The card shown lives in an index of the test's own: the game's cards stay as they are.
        CardIndex shown;
        Card& card = shown.Add(Card::Create(shown.GetNextId(), 0));
        card.AddAdvancement(AdvancementRef(leader), gs.GetAdvancementIndex());
        DeckCardUI hudCard(cards, nullptr);
        hudCard.Init(CardRef(card), &shown, seat, gs);
        CardRoot source;
        source.setPosition({300, 900});
        source.setScale({0.3, 0.3});
        Delegate().StartAlongside(dialog->ShowCard(hudCard, source, &shown, gs, false), "leader zoom");
        ASSERT_TRUE(Settle(*dialog, true));
        host.Steps(10);

        QQuickItem* box = FindNamed(dialog, QStringLiteral("fieldCardRules"));
        ASSERT_NE(box, nullptr);
        QQuickItem* plain = FindNamed(box, QStringLiteral("slotPlainRules"));
        ASSERT_NE(plain, nullptr) << "the rules box says what the side does";
        const QString text = plain->property("text").toString();
        const std::string own = cards.texts(std::string("card_plain_desc_") + side);
        ASSERT_EQ(own.find("[*"), std::string::npos) << "the set has the side's plain text";
        EXPECT_EQ(text, CardRichText(QString::fromStdString(own)));
        const QRectF b = box->mapRectToScene(QRectF(0, 0, box->width(), box->height()));
        const QRectF t = plain->mapRectToScene(QRectF(0, 0, plain->width(), plain->height()));
        EXPECT_TRUE(b.contains(t)) << "inside the rules box";
        EXPECT_GT(t.height(), 0);

        dialog->OnCancelPressed();
        ASSERT_TRUE(Settle(*dialog, false));
        shown.Free();
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ZoomOnPhoneBoard, ::testing::Values(QSize(1080, 1920), QSize(393, 852)),
                         WindowSizeName);

}  // namespace
}  // namespace kt::test

namespace kt::test {
namespace {

// What a leader's slot shows of its side, on a field card of the board or in its zoom.
struct SideShown {
    QString subtitle, border, rules, art;
    bool operator==(const SideShown&) const = default;
};
std::ostream& operator<<(std::ostream& out, const SideShown& s) {
    return out << "subtitle '" << s.subtitle.toStdString() << "', border '" << s.border.toStdString() << "', rules '"
               << s.rules.toStdString() << "', art '" << s.art.toStdString() << "'";
}
SideShown SideOf(const AInlineAdvancementUI* slot, const CardViewServices& cards) {
    if (!slot || !slot->IsUsed()) return {};
    return {slot->Info()->subtitle(), slot->leaderBorder(), SideRulesText(slot->Info(), cards),
            slot->Visuals() ? slot->Visuals()->design() : QString()};
}

// The field card zoom on a leader's card of the local seat's field, while the rules turn the
// leader over.
class ZoomOnALeadersCard : public ZoomOnBoard {
protected:
    // The game goes before the sets its new leader was made of.
    ~ZoomOnALeadersCard() override { board.reset(); }
    // A new card of the local seat's field, with a new active leader of the design `startSide`
    // on its upgraded side or its start side; the board reloaded to show it.
    void PutLeaderOnField(std::string_view startSide, bool upgraded) {
        GameState& gs = *Delegate().State();
        seat = Delegate().ActingSeat();
        sets = LeaderSets(Source());
        const auto [start, up] = LeaderSides(sets, startSide);
        ASSERT_TRUE(start && up) << "the sets have the leader " << startSide;
        leader = &gs.GetAdvancementIndex().CreateAndAddLeaderFromData(*start, *up);
        leader->SetUpgraded(upgraded);
        leader->Active = true;
        CardIndex& index = gs.GetCardIndex();
        card = &index.Add(Card::Create(index.GetNextId(), 0));
        card->AddAdvancement(AdvancementRef(*leader), gs.GetAdvancementIndex());
        Owner().Field.push_back(CardRef(*card));
        Delegate().ReloadState();
        host.Steps(60);
        ASSERT_NE(HUDSlot(), nullptr);
    }
    Player& Owner() { return Delegate().State()->Players[static_cast<std::size_t>(seat)]; }
    // The leader's slot on the board's field card.
    AInlineAdvancementUI* HUDSlot() {
        DeckCardUI* view = HUDCard();
        return view ? view->SlotView(eSlot::All) : nullptr;
    }
    // The zoom opened as a press on the card opens it. A press on a card the seat can use now
    // opens the ability choice instead: meanwhile the seat has spent its mana.
    void OpenZoom() {
        std::vector<Transaction>& spent = Owner().CurrentTurnTransactions;
        spent.emplace_back(Currency::Zero.With(&Currency::Mana, 1000), Transaction::ePCardType::AbilityInvokation);
        Delegate().Slots().DeckCardPressed.Invoke(seat, card->ID, -1);
        spent.pop_back();
        ASSERT_TRUE(Settle(Zoom(), true));
        ASSERT_EQ(Zoom().DeckCard()->CardRef.ID, card->ID);
    }
    KTFieldCardInfoDialogRoot& Zoom() { return *Delegate().Zoom().FieldCard(); }
    SideShown OnBoard() { return SideOf(HUDSlot(), Cards()); }
    // What a card view drawn now from the game shows.
    SideShown Fresh() {
        DeckCardUI fresh(Cards(), nullptr);
        fresh.Init(CardRef(*card), seat, *Delegate().State());
        return SideOf(fresh.SlotView(eSlot::All), Cards());
    }
    static std::vector<int32_t> IdsOf(const DeckCardUI& view) {
        std::vector<int32_t> ids;
        for (const Advancement* a : view.GetAllAdvancements()) ids.push_back(a->ID);
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    DeckCardUI* HUDCard() {
        PlayerHUD* hud = board_tools::ViewedHUD(Delegate());
        const int row = hud ? hud->FieldList()->RowOfId(card->ID) : -1;
        return row < 0 ? nullptr : qobject_cast<DeckCardUI*>(hud->FieldList()->ViewAt(row));
    }
    bool ZoomedArtIsZoomed() {
        FieldCardInfoAdvancementUI* slot = Zoom().CardUI()->LeaderSlot();
        return slot && slot->Visuals() && slot->Visuals()->GetState() == CardVisuals::CardVisualState::Zoomed;
    }
    SideShown Zoomed() { return SideOf(Zoom().CardUI()->LeaderSlot(), Cards()); }
    const CardViewServices& Cards() { return *Delegate().Services().cards; }
    // The zoom's rules box line for a side without an ability of its own (empty for another).
    std::string ZoomedPlainText() {
        const QStringList& texts = Zoom().SlotPlainTexts();
        const QList<QObject*> views = Zoom().CardUI()->slotViews();
        for (int i = 0; i < views.size() && i < texts.size(); ++i)
            if (views[i] == Zoom().CardUI()->LeaderSlot()) return texts[i].toStdString();
        return {};
    }

    std::vector<CardBundle> sets;
    int32_t seat = 0;
    Advancement* leader = nullptr;
    Card* card = nullptr;
};

// The seat's upgrade, queued as the upgrade button queues it, turns the leader over while its
// card is zoomed: the board's card and the zoom both show the upgraded side.
TEST_F(ZoomOnALeadersCard, TheUpgradeTurnsTheZoomedLeaderOnTheBoardAndInTheZoom) {
    ASSERT_NO_FATAL_FAILURE(PutLeaderOnField("XanosStart", false));
    ASSERT_NO_FATAL_FAILURE(OpenZoom());
    const SideShown start = OnBoard();
    EXPECT_EQ(Zoomed(), start);
    EXPECT_FALSE(ZoomedPlainText().empty()) << "the start side acts through its yield alone";

    Currency purse;
    purse.Mana = leader->Data().Cost + 5;
    Owner().AddCardResourceModifier(CardRef(*card), purse);
    ASSERT_TRUE(Delegate().Controller()->EnqueueAction(
        std::make_shared<UpgradeLeaderAction>(seat, leader->ID, card->ID, false, std::nullopt)));
    ASSERT_TRUE(host.StepUntil([&] { return leader->Upgraded(); }, 240)) << "the upgrade was not played";
    host.Steps(30);
    const SideShown upgraded = OnBoard();
    EXPECT_NE(upgraded, start) << "the board's card turned";
    EXPECT_EQ(upgraded, Fresh());
    EXPECT_EQ(upgraded.subtitle.toStdString(), Cards().texts(leader->GetLeaderData().SubtitleKey()));
    EXPECT_TRUE(Zoom().IsOpen());
    EXPECT_EQ(Zoomed(), upgraded) << "the zoom shows the side the card now has";
    EXPECT_TRUE(ZoomedPlainText().empty()) << "the upgraded side prints its own ability";
    EXPECT_TRUE(ZoomedArtIsZoomed()) << "the new side's art has the zoom's look";
}

// The Skyloom leader side that turns itself back when its card leaves the field: the discard
// phase's hooks (run while the field's cards still lie there) turn it, through its own ability,
// on the board's card and in the open zoom.
TEST_F(ZoomOnALeadersCard, ALeaderTurningItselfBackTurnsItsFieldCardAndTheOpenZoom) {
    // Upgraded in an earlier turn: active again, its form's hooks in play.
    ASSERT_NO_FATAL_FAILURE(PutLeaderOnField("XanosStart", true));
    card->UpdateAllAbilities();
    ASSERT_NO_FATAL_FAILURE(OpenZoom());
    const SideShown upgraded = OnBoard();
    ASSERT_EQ(Zoomed(), upgraded);
    ASSERT_TRUE(ZoomedPlainText().empty());

    Delegate().StartAlongside(card->OnEnterDiscardPhase(Owner(), Delegate(), *Delegate().State(), *Delegate().Controller()),
                              "discard hooks");
    ASSERT_TRUE(host.StepUntil([&] { return !leader->Upgraded(); }, 240)) << "the side did not turn itself back";
    host.Steps(30);
    const SideShown start = OnBoard();
    EXPECT_NE(start, upgraded) << "the board's card turned";
    EXPECT_EQ(start, Fresh());
    EXPECT_TRUE(Zoom().IsOpen());
    EXPECT_EQ(Zoomed(), start) << "the zoom shows the side the card now has";
    EXPECT_EQ(ZoomedPlainText(), PlainSideText(HUDSlot()->Info(), Cards()).toStdString());
    EXPECT_FALSE(ZoomedPlainText().empty()) << "the start side says what it does";
    EXPECT_TRUE(ZoomedArtIsZoomed());
}

// An Advancement the rules sleeve onto the zoomed card shows in the zoom as on the board; once the
// card is discarded from the field, the zoom closes.
TEST_F(ZoomOnALeadersCard, AnAdvancementSleevedOntoTheZoomedCardShowsAndTheZoomClosesWhenTheCardIsDiscarded) {
    ASSERT_NO_FATAL_FAILURE(PutLeaderOnField("XanosStart", false));
    ASSERT_NO_FATAL_FAILURE(OpenZoom());
    GameState& gs = *Delegate().State();
    Owner().AddCardResourceModifier(CardRef(*card), Currency::Zero.With(&Currency::Mana, 40));
    std::shared_ptr<PurchaseAdvancementAction> buy;
    for (CommonsAdvancementCard* market : Delegate().GetAdvancementsSceneRoot()->GetAdvancementCards()) {
        auto action = std::make_shared<PurchaseAdvancementAction>(seat, market->AdvancementRef->ID, card->ID,
                                                                  static_cast<int32_t>(card->AdvancementRefs().size()));
        if (CanPurchaseAdvancement(gs, *action)) {
            buy = action;
            break;
        }
    }
    ASSERT_NE(buy, nullptr) << "the market has an Advancement for the card's free slots";
    ASSERT_TRUE(Delegate().Controller()->EnqueueAction(buy));
    ASSERT_TRUE(host.StepUntil([&] { return card->AdvancementRefs().size() == 2; }, 240)) << "the purchase was not played";
    host.Steps(60);
    ASSERT_NE(HUDCard(), nullptr);
    const std::vector<int32_t> sleeved = IdsOf(*HUDCard());
    ASSERT_EQ(sleeved.size(), 2u);
    EXPECT_TRUE(std::find(sleeved.begin(), sleeved.end(), buy->AdvancementID) != sleeved.end());
    ASSERT_TRUE(Zoom().IsOpen());
    EXPECT_EQ(IdsOf(*Zoom().CardUI()), sleeved) << "the zoom shows the Advancement bought";
    EXPECT_EQ(Zoomed(), OnBoard());

    // The discard phase's move: the card into the discard pile, then the board's flight there.
    Player& owner = Owner();
    const CardRef ref(*card);
    owner.Field.erase(std::find(owner.Field.begin(), owner.Field.end(), ref));
    owner.Discard.push_back(ref);
    Delegate().StartAlongside(Delegate().DiscardField(seat, {ref}), "discard");
    EXPECT_TRUE(Settle(Zoom(), false)) << "the zoom of a card gone from the field closed";
}

// An open zoom's glow follows what the seat can use: lit anew whenever the board's usable cards
// are (the leader put out of use, then back in it, as an undo does), and never on a card of the
// discard pile.
TEST_F(ZoomOnALeadersCard, TheOpenZoomsGlowIsLitAnewWhenTheBoardsUsableCardsAre) {
    // The side is usable in its owner's own turn.
    ASSERT_NO_FATAL_FAILURE(PutLeaderOnField("DioneStarter", false));
    auto relight = [&] {
        Delegate().StartAlongside(Delegate().UpdateUsableCards(), "usable cards");
        host.Steps(5);
    };
    auto lit = [&] { return Zoom().CardUI()->IsHighlightedUsable(); };
    // Out of use, a press zooms the card (a usable card's press opens the ability choice).
    leader->Active = false;
    relight();
    ASSERT_NO_FATAL_FAILURE(OpenZoom());
    EXPECT_FALSE(lit());
    leader->Active = true;
    relight();
    EXPECT_TRUE(HUDCard()->IsHighlightedUsable());
    EXPECT_TRUE(lit()) << "back in use, the open zoom lights as its field card does";
    leader->Active = false;
    relight();
    EXPECT_FALSE(lit()) << "out of use again, it goes out";
    Zoom().OnCancelPressed();
    ASSERT_TRUE(Settle(Zoom(), false));

    Player& owner = Owner();
    owner.Field.erase(std::find(owner.Field.begin(), owner.Field.end(), CardRef(*card)));
    owner.Discard.push_back(CardRef(*card));
    Delegate().ReloadState();
    host.Steps(60);
    ASSERT_NO_FATAL_FAILURE(OpenZoom());
    leader->Active = true;
    relight();
    EXPECT_FALSE(lit()) << "a discard-pile card never glows";
}

}  // namespace
}  // namespace kt::test
