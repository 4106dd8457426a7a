// The market cards' gestures: what a tap, a steep or flat drag and a drop hand to the board, and
// where the card ends up.

#include "ui/cards/views/rules_model.h"  // first: see there
#include <gtest/gtest.h>

#include <QLineF>
#include <QtMath>
#include <cmath>
#include <string>
#include <vector>

#include "rules/tarn_card.h"
#include "ui/cards/market/field_card_info.h"
#include "ui/cards/market/market_cards.h"
#include "ui/cards/market/zoomed_cards.h"
#include "ui/cards/tests/cards_fixture.h"

namespace kt::test {
namespace {

struct FakeScroll : MarketScroll {
    int begins = 0, drags = 0, ends = 0, downs = 0;
    bool scrolling = false;
    void OnPointerDown(const MarketPointerEvent&) override { ++downs; }
    void OnBeginDrag(const MarketPointerEvent&) override { ++begins; }
    void OnDrag(const MarketPointerEvent&) override { ++drags; }
    void OnEndDrag(const MarketPointerEvent&) override { ++ends; }
    bool IsScrolling() const override { return scrolling; }
};

// The pointer at `p`, for cards laid out straight in the window.
MarketPointerEvent Pointer(QPointF p) { return MarketPointerEvent::InWindow(p); }

// A point `length` px from `from` at `degrees` from the horizontal, upwards on screen.
QPointF At(QPointF from, double degrees, double length = 100) {
    const double r = qDegreesToRadians(degrees);
    return from + QPointF(length * std::cos(r), -length * std::sin(r));
}

class MarketCardTest : public CardViewsTest {
protected:
    MarketCardTest() : gs(NewState()) {
        design = Design("Orchard", Mana(1), 1, 2);
        Advancement& a = gs->GetAdvancementIndex().CreateAndAddSingleFromData(*design, eSlot::Upper);
        adv = AdvancementRef(a);
        tarnData.ObjectName = tarnData.Name = "Spring";
        tarnData.Level = 2;
        tarnData.CardVisualsTemplate = "TarnCardVisuals";
        TarnCard& t = gs->GetTarnCardIndex().Add(TarnCard::Create(gs->GetTarnCardIndex().GetNextId(), &tarnData));
        tarn = TarnCardRef(t);
        // The board's purchase flow, reduced to its decision: a drop inside the field buys.
        marketSlots.DelegateAdvancementDragStart.Add([this](const Advancement* a) { log.push_back("start " + a->Data().Name); });
        marketSlots.DelegateAdvancementDragEnd.Add([this](AdvancementCardUI* card, MarketPointerEvent e) {
            if (field.contains(e.windowPos)) {
                log.push_back("OnPurchased");
                card->OnPurchased();
            } else {
                log.push_back("OnCancelPurchase");
                card->OnCancelPurchase();
            }
        });
        marketSlots.DelegateSelectCommonsAdvancement.Add(
            [this](CommonsAdvancementCard*, bool purchase) { log.push_back(purchase ? "target" : "zoom"); });
        marketSlots.DelegateViewTarnCard.Add([this](TarnCardUI*, bool) { log.push_back("view tarn"); });
        marketSlots.DelegateAdvancementLiftRefused.Add([this](const Advancement*) { log.push_back("lift refused"); });
        marketSlots.DelegateTarnDragStart.Add([this](const TarnCard*) { log.push_back("tarn start"); });
        marketSlots.DelegateTarnDragEnd.Add([this](TarnCardUI* card, MarketPointerEvent e) {
            log.push_back(field.contains(e.windowPos) ? "tarn bought" : "tarn cancel");
            if (!field.contains(e.windowPos)) card->OnCancelPurchase();
        });
    }

    // A market card at (500, 500) in a row drawn at half size, affordable in the harvest phase.
    std::unique_ptr<CommonsAdvancementCard> NewCard(bool affordable = true, bool harvest = true,
                                                    bool spectator = false) {
        auto card = std::make_unique<CommonsAdvancementCard>(services, marketSlots, &scroll, nullptr, &phone);
        card->Root()->ParentOrigin = {500, 500};
        card->Root()->ParentScale = 0.5;
        card->Init(adv, *gs, gs->Players[0]);
        card->SetAffordable(affordable, false, harvest, 1, 1, spectator);
        return card;
    }

    // Down at the card, a drag to `to`, dropped there.
    static void Drag(CommonsAdvancementCard& card, QPointF to) {
        const QPointF from(500, 500);
        card.OnPointerDown(Pointer(from));
        card.OnBeginDrag(Pointer(to));
        card.OnDrag(Pointer(to));
        card.OnEndDrag(Pointer(to));
    }

    std::unique_ptr<GameState> gs;
    std::shared_ptr<AdvancementData> design;
    TarnCardData tarnData;
    AdvancementRef adv;
    TarnCardRef tarn;
    MarketSlots marketSlots;
    FakeScroll scroll, phone;
    QRectF field{0, 0, 1000, 200};  // the player's field, above the market
    std::vector<std::string> log;
};

TEST_F(MarketCardTest, TapsAndDragsAreToldApartByDistanceAngleAndAffordability) {
    struct Case {
        const char* what;
        double degrees, length;  // the drag; length 0: a click `clickMove` px away instead
        double clickMove;
        bool affordable, harvest, spectator;
        bool lifts;  // the card is picked up (else: a tap, or the row scrolls)
        std::vector<std::string> log;
    } cases[] = {
        {"tap in place", 0, 0, 0, true, true, false, false, {"zoom"}},
        {"tap moved 10 px", 0, 0, 10, true, true, false, false, {"zoom"}},
        {"tap moved 11 px", 0, 0, 11, true, true, false, false, {}},
        {"40 degrees from horizontal", 40, 500, 0, true, true, false, true, {"start Orchard", "OnPurchased"}},
        {"39 degrees from horizontal", 39, 500, 0, true, true, false, false, {}},
        {"39 degrees from vertical", 51, 500, 0, true, true, false, true, {"start Orchard", "OnPurchased"}},
        {"straight up", 90, 500, 0, true, true, false, true, {"start Orchard", "OnPurchased"}},
        {"up and left, 40 from horizontal", 140, 500, 0, true, true, false, true, {"start Orchard", "OnPurchased"}},
        {"up and left, 39 from horizontal", 141, 500, 0, true, true, false, false, {}},
        {"flat", 0, 500, 0, true, true, false, false, {}},
        // Reached for but not to be bought: the board is told, to say why.
        {"unaffordable, straight up", 90, 500, 0, false, true, false, false, {"lift refused"}},
        {"unaffordable, flat", 0, 500, 0, false, true, false, false, {}},
        {"not the harvest phase", 90, 500, 0, true, false, false, false, {"lift refused"}},
        {"a local spectator", 90, 500, 0, true, true, true, false, {"lift refused"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        scroll = {};
        auto card = NewCard(c.affordable, c.harvest, c.spectator);
        if (c.length == 0) {
            card->OnPointerDown(Pointer({500, 500}));
            card->OnPointerClick(Pointer({500 + c.clickMove, 500}));
        } else {
            Drag(*card, At({500, 500}, c.degrees, c.length));
        }
        EXPECT_EQ(log, c.log);
        const bool scrolled = c.length != 0 && !c.lifts;
        EXPECT_EQ(scroll.begins, scrolled ? 1 : 0);
        EXPECT_EQ(scroll.drags, scrolled ? 1 : 0);
        EXPECT_EQ(scroll.ends, scrolled ? 1 : 0);
        EXPECT_FALSE(card->DelegatingDrag());  // the end of a passed-on drag ends the passing on
        EXPECT_EQ(phone.downs > 0, true);
    }
}

// Without a swipe area (the desktop) a drag begun on a card lifts it whatever its direction:
// the player reaching sideways for a field card gets the card, not a scrolled row.
TEST_F(MarketCardTest, OnTheDesktopASidewaysDragOnACardLiftsIt) {
    for (double degrees : {0.0, 20.0, 90.0, 180.0}) {
        SCOPED_TRACE(degrees);
        log.clear();
        scroll = {};
        auto card = std::make_unique<CommonsAdvancementCard>(services, marketSlots, &scroll, nullptr, nullptr);
        card->Root()->ParentOrigin = {500, 500};
        card->Root()->ParentScale = 0.5;
        card->Init(adv, *gs, gs->Players[0]);
        card->SetAffordable(true, false, true, 1, 1, false);
        Drag(*card, At({500, 500}, degrees, 500));
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log.front(), "start Orchard") << "lifted";
        EXPECT_EQ(scroll.begins, 0) << "the row stays where it is";
    }
}

TEST_F(MarketCardTest, ALiftedCardTakesTheDragSizeAndFollowsThePointerAboveTheBoard) {
    auto card = NewCard();
    card->OnPointerDown(Pointer({500, 500}));
    card->OnBeginDrag(Pointer({500, 400}));
    Step(0.2);
    EXPECT_TRUE(card->Dragging());
    EXPECT_FALSE(card->NavigationEnabled());
    EXPECT_EQ(card->Root()->sortingLayer(), KTLayers::OVERLAY);
    EXPECT_TRUE(card->Root()->overrideSorting());
    // A row drawn at half size: the lifted card keeps that size rather than shrinking to the
    // smaller drag size.
    ASSERT_LT(card->DragWorldScale, 0.5);
    EXPECT_NEAR(card->Root()->WorldScale().x(), 0.5, 1e-6);
    EXPECT_NEAR(card->Root()->WorldScale().y(), 0.5, 1e-6);
    card->OnDrag(Pointer({620, 300}));
    EXPECT_NEAR(card->Root()->WorldPosition().x(), 620, 1e-9);
    EXPECT_NEAR(card->Root()->WorldPosition().y(), 300, 1e-9);

    // A board that wants lifted cards larger than the row's has the lifted card grow to that.
    auto sized = NewCard();
    sized->DragWorldScale = 0.8;
    sized->OnPointerDown(Pointer({500, 500}));
    sized->OnBeginDrag(Pointer({500, 400}));
    Step(0.2);
    EXPECT_NEAR(sized->Root()->WorldScale().x(), 0.8, 1e-6);

    // A card of no size is lifted at its own size instead of an infinite one.
    auto flat = NewCard();
    flat->Root()->ParentScale = 0;
    flat->OnPointerDown(Pointer({500, 500}));
    flat->OnBeginDrag(Pointer({500, 400}));
    Step(0.2);
    EXPECT_EQ(flat->Root()->scale(), QPointF(1, 1));
}

TEST_F(MarketCardTest, TheCostGlowsInTheViewingClansColoursOutsideTheHarvest) {
    for (const int clan : {1, 2}) {
        SCOPED_TRACE(clan);
        auto card = NewCard();
        card->SetAffordable(true, false, false, clan, clan, false);  // affordable, in the planting
        Step(0.3);
        const GlowImage& glow = *card->ManaCostGlow();
        const KTPlayerSpriteData& c = Looks().clans.GetPlayerSpriteData(clan);
        EXPECT_GT(glow.opacity(), 0.9);
        // Unseeded, its rings had no colour and drew dark over the card's art.
        EXPECT_EQ(glow.baseColour(), c.GlowBaseColour);
        EXPECT_EQ(glow.middleColour(), c.GlowMiddleColour);
        EXPECT_EQ(glow.outerColour(), c.GlowOuterColour);
        EXPECT_LT(card->Glow()->opacity(), 0.1) << "the card itself glows only in the harvest";
    }
}

TEST_F(MarketCardTest, ADropOutsideTheFieldSendsTheCardHomeAndRestoresItsSorting) {
    auto card = NewCard();
    Drag(*card, {500, 900});  // straight down, away from the field
    ASSERT_EQ(log, (std::vector<std::string>{"start Orchard", "OnCancelPurchase"}));
    EXPECT_FALSE(card->Dragging());
    EXPECT_FALSE(card->Interactable());  // until the card is home
    EXPECT_EQ(card->Root()->sortingLayer(), KTLayers::OVERLAY);
    Step(0.25);
    EXPECT_EQ(card->Root()->position(), QPointF(0, 0));
    EXPECT_EQ(card->Root()->scale(), QPointF(1, 1));
    EXPECT_EQ(card->Root()->sortingLayer(), KTLayers::DEFAULT);
    EXPECT_FALSE(card->Root()->overrideSorting());
    EXPECT_TRUE(card->Interactable());
    EXPECT_TRUE(card->NavigationEnabled());

    // A drop on the field buys: the card stays where it was dropped, lifted, not interactable.
    log.clear();
    Drag(*card, {500, 100});
    EXPECT_EQ(log, (std::vector<std::string>{"start Orchard", "OnPurchased"}));
    Step(0.25);
    EXPECT_EQ(card->Root()->WorldPosition(), QPointF(500, 100));
    EXPECT_FALSE(card->Interactable());
}

TEST_F(MarketCardTest, ACardInFlightIgnoresDragsAndClicksAndASubmitTargetsOnlyABuyableCard) {
    auto card = NewCard();
    card->IsBeingAnimated = true;
    card->OnPointerDown(Pointer({500, 500}));
    card->OnBeginDrag(Pointer({500, 400}));
    card->OnPointerClick(Pointer({500, 500}));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(scroll.begins, 0);
    card->IsBeingAnimated = false;

    card->OnSubmit();
    auto poor = NewCard(false);
    poor->OnSubmit();
    EXPECT_EQ(log, (std::vector<std::string>{"target", "zoom"}));

    // In the purchase-targeting state a tap ends the targeting as a drop would.
    log.clear();
    card->InPurchaseState = true;
    card->OnPointerDown(Pointer({500, 100}));
    card->OnPointerClick(Pointer({500, 100}));
    EXPECT_EQ(log, (std::vector<std::string>{"OnPurchased"}));
}

TEST_F(MarketCardTest, HoverZoomsTheArtOnlyOnceTheRowStandsStill) {
    auto card = NewCard();
    using S = CardVisuals::CardVisualState;
    ASSERT_NE(card->Visuals(), nullptr);
    scroll.scrolling = true;
    card->OnPointerEnter();
    Step(0.5);
    EXPECT_EQ(card->Visuals()->GetState(), S::Large);
    scroll.scrolling = false;
    Step(1.0 / 60);  // the row is seen standing still
    Step(0.04);
    EXPECT_EQ(card->Visuals()->GetState(), S::Large);
    Step(0.05);
    EXPECT_EQ(card->Visuals()->GetState(), S::Zoomed);
    // Leaving while the row scrolls puts the large art back at once.
    scroll.scrolling = true;
    card->OnPointerExit();
    Step(1.0 / 60);
    EXPECT_EQ(card->Visuals()->GetState(), S::Large);
}

TEST_F(MarketCardTest, TarnCardLiftsAtItsUnexpandedSizeAndSlidesHomeOnACancel) {
    struct Case {
        double expansion;  // the market's factor when the card was added; 0: none given
        double dragWorld;
    } cases[] = {{2, 0.25}, {0, 0.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expansion);
        log.clear();
        CommonsTarnCard card(services, marketSlots, &scroll);
        card.Root()->ParentOrigin = {500, 500};
        card.Root()->ParentScale = 0.5;
        card.Init(tarn, *gs, 1);
        card.SetExpandedScale(c.expansion);
        card.SetAffordable(true, true, true, 1, 2, false);
        EXPECT_EQ(card.purchasableFrame(), Looks().clans.GetPlayerSpriteData(2).TarnFrameLevel2Sprite);
        card.OnPointerDown(Pointer({500, 500}));
        card.OnBeginDrag(Pointer({500, 380}));
        Step(0.2);
        EXPECT_NEAR(card.Root()->WorldScale().x(), c.dragWorld, 1e-6);
        EXPECT_EQ(card.Root()->sortingLayer(), KTLayers::OVERLAY);
        card.OnDrag(Pointer({500, 900}));
        card.OnEndDrag(Pointer({500, 900}));
        EXPECT_EQ(log, (std::vector<std::string>{"tarn start", "tarn cancel"}));
        EXPECT_FALSE(card.Interactable());
        Step(0.25);
        EXPECT_EQ(card.Root()->position(), QPointF(0, 0));
        EXPECT_EQ(card.Root()->sortingLayer(), KTLayers::DEFAULT);
        EXPECT_TRUE(card.Interactable());
    }
    // Not buyable: a tap still opens the zoomed card, a drag scrolls.
    log.clear();
    scroll = {};
    CommonsTarnCard card(services, marketSlots, &scroll);
    card.Init(tarn, *gs, 1);
    card.SetAffordable(false, false, true, 1, 1, false);
    card.OnPointerDown(Pointer({0, 0}));
    card.OnPointerClick(Pointer({3, 4}));
    card.OnPointerDown(Pointer({0, 0}));
    card.OnBeginDrag(Pointer({0, -100}));
    card.OnEndDrag(Pointer({0, -100}));
    EXPECT_EQ(log, (std::vector<std::string>{"view tarn"}));
    EXPECT_EQ(scroll.begins, 1);
}


// A small card at a quarter size, turned 20°, low on a 1920×1080 screen; its zoomed copy at full
// size in the middle.
class ZoomedCardTest : public MarketCardTest {
protected:
    ZoomedCardTest() {
        small.ParentOrigin = {300, 800};
        small.ParentScale = 0.25;
        small.setRotation({0, 0, 20});
    }
    template <class Card>
    void Centre(Card& card) {
        card.Root()->ParentOrigin = {960, 540};
    }
    // Frames until the flight is over; false when it never is.
    template <class Card>
    bool SettleTo(Card& card, ZoomFlight::Phase phase) {
        for (int i = 0; i < 600 && card.Flight().CurrentPhase() != phase; ++i) Step(1.0 / 60);
        return card.Flight().CurrentPhase() == phase;
    }
    CardRoot small;
};

TEST_F(ZoomedCardTest, ShowCoversTheSmallCardThenFliesToTheCentreTurningInHalfTheFlight) {
    AdvancementInfoCard zoom(services, marketSlots);
    Centre(zoom);
    zoom.Init(adv, *gs, gs->Players[0]);
    zoom.Show(nullptr, small, std::nullopt, 0.4, true, 1);
    // At first it lies exactly on the small card, which is hidden under it.
    EXPECT_EQ(zoom.Root()->WorldPosition(), QPointF(300, 800));
    EXPECT_EQ(zoom.Root()->WorldScale(), QPointF(0.25, 0.25));
    EXPECT_FLOAT_EQ(zoom.Root()->WorldRotation().z(), 20);
    EXPECT_FALSE(small.active());
    EXPECT_TRUE(zoom.Root()->active());
    Step(0.18);
    EXPECT_GT(std::abs(zoom.Root()->rotation().z()), 0.01);
    Step(0.02);
    EXPECT_NEAR(zoom.Root()->rotation().z(), 0, 1e-6);  // the turn is over at half the flight
    EXPECT_GT(QLineF(zoom.Root()->position(), {}).length(), 1);
    Step(0.2);
    EXPECT_NEAR(zoom.Root()->position().x(), 0, 1e-6);
    EXPECT_NEAR(zoom.Root()->position().y(), 0, 1e-6);
    EXPECT_NEAR(zoom.Root()->scale().x(), 1, 1e-6);
    ASSERT_TRUE(SettleTo(zoom, ZoomFlight::Phase::Shown));
    EXPECT_TRUE(zoom.Flight().Float().Floating());
    EXPECT_FALSE(zoom.Flight().TilterEnabled());

    // Back: the turn is redone in 0.7 of the flight, the card lands on the small card and stays
    // pinned on it, following the row as it scrolls, until the tilt has settled.
    zoom.Hide(0.2, true);
    EXPECT_FALSE(zoom.Flight().Float().Floating());
    Step(0.13);
    EXPECT_LT(zoom.Root()->WorldRotation().z(), 19.9);
    Step(0.01);
    EXPECT_NEAR(zoom.Root()->WorldRotation().z(), 20, 1e-6);
    Step(0.06);
    EXPECT_NEAR(zoom.Root()->WorldScale().x(), 0.25, 1e-6);
    small.ParentOrigin = {250, 800};  // the row scrolls under it
    ASSERT_TRUE(SettleTo(zoom, ZoomFlight::Phase::Hidden));
    EXPECT_EQ(zoom.Root()->WorldPosition(), QPointF(250, 800));
    EXPECT_TRUE(small.active());
    EXPECT_FALSE(zoom.Root()->active());
    EXPECT_EQ(zoom.Flight().Target(), nullptr);

    // A hide of a card already hidden (its dialog went away) only gives the small card back.
    zoom.Show(nullptr, small, std::nullopt, 0.4, false, 1);
    zoom.Root()->setActive(false);
    zoom.Hide(0.2, false);
    EXPECT_TRUE(small.active());
    EXPECT_EQ(zoom.Flight().CurrentPhase(), ZoomFlight::Phase::Hidden);
}

TEST_F(ZoomedCardTest, TheZoomedCardIsDraggedToBuyOnlyWhenBuyableAndAtTheUnexpandedMarketSize) {
    struct Case {
        const char* what;
        bool affordable, harvest, spectator;
        std::optional<double> expanded;
        bool lifts;
        double dragWorld;
    } cases[] = {
        {"market expanded twice", true, true, false, 2.0, true, 0.125},
        {"collection, no market", true, true, false, std::nullopt, true, 0.25},
        {"cannot afford", false, true, false, 2.0, false, 0},
        {"not the harvest phase", true, false, false, 2.0, false, 0},
        {"a spectator", true, true, true, 2.0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        small.setActive(true);
        AdvancementInfoCard zoom(services, marketSlots);
        Centre(zoom);
        zoom.Init(adv, *gs, gs->Players[0]);
        zoom.SetAffordable(c.affordable, false, c.harvest, 1, c.spectator);
        zoom.Show(nullptr, small, c.expanded, 0.4, false, 1);
        zoom.OnBeginDrag(Pointer({960, 540}));  // during the show flight: never
        EXPECT_FALSE(zoom.Flight().Dragging());
        ASSERT_TRUE(SettleTo(zoom, ZoomFlight::Phase::Shown));
        zoom.OnBeginDrag(Pointer({960, 540}));
        EXPECT_EQ(zoom.Flight().Dragging(), c.lifts);
        if (!c.lifts) {
            EXPECT_TRUE(log.empty());
            continue;
        }
        Step(0.2);
        EXPECT_NEAR(zoom.Root()->WorldScale().x(), c.dragWorld, 1e-6);
        EXPECT_FALSE(zoom.Flight().Float().Floating());
        zoom.OnDrag(Pointer({500, 120}));
        EXPECT_EQ(zoom.Root()->WorldPosition(), QPointF(500, 120));
        zoom.OnEndDrag(Pointer({500, 120}));
        EXPECT_EQ(log, (std::vector<std::string>{"start Orchard", "OnPurchased"}));
        // Bought: the small card takes the zoomed card's size and place for the purchase animation.
        EXPECT_TRUE(small.active());
        EXPECT_EQ(small.WorldPosition(), QPointF(500, 120));
        EXPECT_NEAR(small.WorldScale().x(), c.dragWorld, 1e-6);
        EXPECT_FALSE(zoom.Interactable());
        small.setScale({1, 1});
        small.setPosition({0, 0});
    }
}

TEST_F(ZoomedCardTest, TarnCardStaysWhenBoughtAndShrinksIntoTheBuyersArea) {
    TarnInfoCard zoom(services, marketSlots);
    Centre(zoom);
    zoom.Init(tarn, *gs, 1);
    zoom.SetAffordable(true, true, true, 2, false, true);
    EXPECT_TRUE(zoom.purchaseEnabled());
    EXPECT_EQ(zoom.frameOpacity(), 0);  // instant
    EXPECT_EQ(zoom.purchasableOpacity(), 1);
    zoom.SetUsable(true, false, 2, false);
    EXPECT_FALSE(zoom.Interactable());
    Step(0.2);
    EXPECT_NEAR(zoom.frameOpacity(), 1, 1e-9);

    zoom.Show(nullptr, small, std::nullopt, 0.4, false, 1);
    Step(0.2);
    EXPECT_NEAR(zoom.Root()->rotation().z(), 0, 1e-6);
    ASSERT_TRUE(SettleTo(zoom, ZoomFlight::Phase::Shown));
    // A bought card is not flown back: it stays where it is for the purchase animation.
    zoom.Hide(0.2, true, false);
    Step(0.5);
    EXPECT_EQ(zoom.Root()->WorldPosition(), QPointF(960, 540));
    EXPECT_TRUE(zoom.Root()->active());

    // Into the buyer's button: shrunk to nothing, turned as the button is, then hidden.
    small.setActive(true);
    zoom.Show(nullptr, small, std::nullopt, 0.4, false, 1);
    ASSERT_TRUE(SettleTo(zoom, ZoomFlight::Phase::Shown));
    QPointF button(1800, 60);
    zoom.HideToPlayer(0.3, {[&] { return button; }, {1, 1}, {0, 0, -10}}, false);
    Step(0.3);
    EXPECT_NEAR(zoom.Root()->scale().x(), 0, 1e-6);
    EXPECT_NEAR(zoom.Root()->WorldRotation().z(), -10, 1e-6);
    button = {1700, 60};
    ASSERT_TRUE(SettleTo(zoom, ZoomFlight::Phase::Hidden));
    EXPECT_EQ(zoom.Root()->WorldPosition(), QPointF(1700, 60));
    EXPECT_FALSE(zoom.Root()->active());
    EXPECT_TRUE(small.active());
}

// The board hears each flight set off: one card-zoom sound, and the move handed over so the frame
// rate stays high while it runs (and only then). A dimmed small card gets back a dimmed Tarn copy.
TEST_F(ZoomedCardTest, FlightsAskForTheirSoundAndSmoothFramesAsTheySetOff) {
    std::vector<KTSFXEvent> sounds;
    std::vector<TweenPtr> smooth;
    CardFlightServices flight;
    flight.playSound = [&](KTSFXEvent e) { sounds.push_back(e); };
    flight.requestSmoothFrames = [&](const TweenPtr& t) { smooth.push_back(t); };
    AdvancementInfoCard advZoom(services, marketSlots, nullptr, &flight);
    TarnInfoCard tarnZoom(services, marketSlots, nullptr, &flight);
    advZoom.Init(adv, *gs, gs->Players[0]);
    tarnZoom.Init(tarn, *gs, 1);
    struct Kind {
        const char* what;
        ZoomFlight& flight;
        CardRoot& root;
        std::function<void()> show, hide;
        double landedOpacity;  // the zoomed card's, once back on a small card at 0.5
    } kinds[] = {
        {"advancement", advZoom.Flight(), *advZoom.Root(),
         [&] { advZoom.Show(nullptr, small, std::nullopt, 0.4, false, 1); }, [&] { advZoom.Hide(0.2, false); }, 1},
        {"tarn", tarnZoom.Flight(), *tarnZoom.Root(),
         [&] { tarnZoom.Show(nullptr, small, std::nullopt, 0.4, false, 1); }, [&] { tarnZoom.Hide(0.2, false, false); },
         0.5},
    };
    for (Kind& k : kinds) {
        SCOPED_TRACE(k.what);
        sounds.clear();
        smooth.clear();
        small.setActive(true);
        small.setOpacity(0.5);
        k.root.ParentOrigin = {960, 540};
        k.show();
        EXPECT_EQ(sounds, std::vector<KTSFXEvent>{KTSFXEvent::CardZoom});
        ASSERT_EQ(smooth.size(), 1u);
        EXPECT_TRUE(smooth[0]->IsActive());
        EXPECT_DOUBLE_EQ(smooth[0]->Duration(), 0.4);
        Step(0.42);
        EXPECT_FALSE(smooth[0]->IsActive());  // landed: the rate may drop while it floats
        for (int i = 0; i < 600 && k.flight.CurrentPhase() != ZoomFlight::Phase::Shown; ++i) Step(1.0 / 60);
        ASSERT_EQ(k.flight.CurrentPhase(), ZoomFlight::Phase::Shown);
        EXPECT_EQ(sounds.size(), 1u);

        k.hide();
        EXPECT_EQ(sounds, (std::vector<KTSFXEvent>{KTSFXEvent::CardZoom, KTSFXEvent::CardZoom}));
        ASSERT_EQ(smooth.size(), 2u);
        EXPECT_TRUE(smooth[1]->IsActive());
        EXPECT_NEAR(k.root.opacity(), 1, 1e-9);  // no fade on the way
        Step(0.5);
        for (int i = 0; i < 600 && k.flight.CurrentPhase() != ZoomFlight::Phase::Hidden; ++i) Step(1.0 / 60);
        EXPECT_EQ(k.flight.CurrentPhase(), ZoomFlight::Phase::Hidden);
        EXPECT_NEAR(k.root.opacity(), k.landedOpacity, 1e-6);
        EXPECT_TRUE(small.active());

        k.hide();  // hidden already: nothing flies, nothing is asked for
        EXPECT_EQ(sounds.size(), 2u);
        EXPECT_EQ(smooth.size(), 2u);
    }
    small.setOpacity(1);
}

TEST_F(ZoomedCardTest, DeckCardZoomShowsItsSlotTextsAndTurnsBackWithTheSmallCard) {
    auto warden = LeaderSide("Warden", 1, Mana(1), 2);
    warden->SlotOccupation = eSlot::All;
    auto awake = LeaderSide("WardenAwake", 2, Mana(2), 0);
    Card& c = gs->GetCardIndex().Add(Card::Create(gs->GetCardIndex().GetNextId(), 1));
    Advancement& leader = gs->GetAdvancementIndex().CreateAndAddLeaderFromData(*warden, *awake);
    leader.Active = false;
    c.AddAdvancement(AdvancementRef(leader), gs->GetAdvancementIndex());
    FieldCardInfoCard zoom(services);
    Centre(zoom);
    zoom.Init(CardRef(c), &gs->GetCardIndex(), 0, *gs);
    FieldCardInfoAdvancementUI* slot = zoom.LeaderSlot();
    ASSERT_NE(slot, nullptr);
    ASSERT_NE(slot->Visuals(), nullptr);
    using S = CardVisuals::CardVisualState;

    zoom.Show(small, 0.4);
    EXPECT_FALSE(small.active());
    EXPECT_TRUE(zoom.sleeveShown());
    EXPECT_FALSE(zoom.cardBackShown());
    EXPECT_EQ(slot->Visuals()->GetState(), S::Zoomed);
    Step(0.4);
    EXPECT_NEAR(slot->textOpacity(), 1, 1e-9);
    ASSERT_TRUE(SettleTo(zoom, ZoomFlight::Phase::Shown));

    // The turn back waits 0.3 of the flight and ends with it.
    zoom.Hide(0.2);
    EXPECT_EQ(slot->Visuals()->GetState(), S::Large);
    Step(0.05);
    EXPECT_NEAR(zoom.Root()->WorldRotation().z(), 0, 1e-6);
    Step(0.15);
    EXPECT_NEAR(zoom.Root()->WorldRotation().z(), 20, 1e-6);
    EXPECT_NEAR(slot->textOpacity(), 0, 1e-9);
    Step(1.0 / 60);
    EXPECT_TRUE(small.active());  // shown again as soon as the copy has landed
    ASSERT_TRUE(SettleTo(zoom, ZoomFlight::Phase::Hidden));
    EXPECT_EQ(small.rotation(), QVector3D());  // stands straight once both have settled
    EXPECT_FALSE(zoom.Root()->active());

    // An inactive leader's upgrade cost stays dark.
    auto* leaderUi = qobject_cast<FieldCardInfoLeaderUI*>(slot);
    ASSERT_NE(leaderUi, nullptr);
    ASSERT_NE(leaderUi->AsLeaderInfo(), nullptr);
    leaderUi->SetUpgradeAffordable(true);
    Step(0.5);
    EXPECT_NEAR(leaderUi->AsLeaderInfo()->CostGlow()->opacity(), 0, 1e-9);

    // A card with nothing on it flies without a leader look.
    Card& bare = gs->GetCardIndex().Add(Card::Create(gs->GetCardIndex().GetNextId(), 1));
    FieldCardInfoCard empty(services);
    empty.Init(CardRef(bare), &gs->GetCardIndex(), 0, *gs);
    EXPECT_EQ(empty.LeaderSlot(), nullptr);
    empty.Show(small, 0.4);
    empty.Hide(0.2);
    ASSERT_TRUE(SettleTo(empty, ZoomFlight::Phase::Hidden));
    EXPECT_TRUE(small.active());
}

}  // namespace
}  // namespace kt::test
