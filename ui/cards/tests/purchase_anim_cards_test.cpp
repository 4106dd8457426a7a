// The card copies the purchase and undo animations fly: their looks at the start, their fades,
// and their flights on a hand-stepped clock (arrival, a destination that moves, the callback
// heard once, a copy replaced or destroyed mid-air).

#include "ui/cards/views/rules_model.h"  // first: see there
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "rules/tarn_card.h"
#include "ui/cards/market/purchase_anim_cards.h"
#include "ui/cards/tests/cards_fixture.h"

namespace kt::test {
namespace {

class PurchaseAnimTest : public CardViewsTest {
protected:
    PurchaseAnimTest() : gs(NewState()) {
        design = Design("Orchard", Mana(1), 1, 2);
        adv = AdvancementRef(gs->GetAdvancementIndex().CreateAndAddSingleFromData(*design, eSlot::Upper));
        flight.requestSmoothFrames = [this](const TweenPtr& t) { smooth.push_back(t); };
    }
    // A destination at `*at`, which a test may move mid-flight, ending at half size, turned 10°.
    ZoomDestination To(const QPointF* at) const { return {[at] { return *at; }, {0.5, 0.5}, {0, 0, 10}}; }

    std::unique_ptr<GameState> gs;
    std::shared_ptr<AdvancementData> design;
    AdvancementRef adv;
    CardFlightServices flight;
    std::vector<TweenPtr> smooth;
    std::vector<bool> heard;  // what the landing callbacks were told, in order
    AnimCardFlight::Landed Listen() {
        return [this](bool landed) { heard.push_back(landed); };
    }
};

TEST_F(PurchaseAnimTest, ABoughtAdvancementFadesToABareSleeveAndLandsOnTheMovingFieldCard) {
    PurchaseAdvancementAnimCard card(services, &flight);
    card.Root()->SetWorldPosition({100, 600});
    card.Init(adv, *gs, gs->Players[1]);  // seat 1 plays clan 2
    EXPECT_EQ(card.sleeveImage(), Looks().clans.GetPlayerSpriteData(2).CardSleeveSprite);
    EXPECT_EQ(card.artExpansion(), 0);  // the small look, at once
    AnimCardTitle& title = *card.TitleElements();
    EXPECT_EQ(title.title(), 1);
    EXPECT_EQ(title.manaCost(), 1);
    EXPECT_EQ(title.gradient(), 1);

    QPointF field(700, 200);
    card.FlyTo(To(&field), 0.5, Listen());
    card.TweenOut(0.5);
    ASSERT_EQ(smooth.size(), 1u);  // the move keeps the frame rate up while it runs
    EXPECT_TRUE(smooth[0]->IsActive());
    Step(0.25);
    field = {800, 300};  // the player's area slides meanwhile
    EXPECT_TRUE(card.Flight().Flying());
    EXPECT_TRUE(heard.empty());
    const QPointF mid = card.Root()->WorldPosition();
    EXPECT_GT(mid.x(), 100);
    EXPECT_LT(mid.x(), 800);
    EXPECT_GT(title.title(), 0);
    EXPECT_LT(title.title(), 1);
    Step(0.24);
    EXPECT_TRUE(heard.empty());
    Step(0.02);

    EXPECT_EQ(heard, std::vector<bool>{true});
    EXPECT_FALSE(card.Flight().Flying());
    EXPECT_FALSE(smooth[0]->IsActive());
    EXPECT_EQ(card.Root()->WorldPosition(), QPointF(800, 300));
    EXPECT_EQ(card.Root()->scale(), QPointF(0.5, 0.5));
    EXPECT_NEAR(card.Root()->WorldRotation().z(), 10, 1e-9);
    EXPECT_EQ(title.title(), 0);
    EXPECT_EQ(title.manaCost(), 0);
    EXPECT_EQ(title.gradient(), 0);
    Step(1);
    EXPECT_EQ(heard.size(), 1u);  // once only

    // HideUIElements stops a fade that runs and hides the elements at once.
    card.Init(adv, *gs, gs->Players[1]);
    card.TweenOut(1);
    card.HideUIElements();
    Step(0.5);
    EXPECT_EQ(title.title(), 0);
    EXPECT_FALSE(title.Fading());
}

TEST_F(PurchaseAnimTest, AFlightEndedEarlyStillEndsTheWaitAndNeverCallsTwice) {
    QPointF dest(500, 500);
    {  // replaced mid-air by a second flight: the first hears false, the second lands
        PurchaseAdvancementAnimCard card(services, &flight);
        card.Init(adv, *gs, gs->Players[0]);
        card.FlyTo(To(&dest), 0.5, Listen());
        Step(0.1);
        card.FlyTo(To(&dest), 0.2, Listen());
        Step(0.21);
        EXPECT_EQ(heard, (std::vector<bool>{false, true}));
        EXPECT_EQ(card.Root()->WorldPosition(), dest);
    }
    heard.clear();
    {  // a zero duration lands at once, where the destination is
        UndoPurchaseAdvancementAnimCard card(services, nullptr);  // no board services: still flies
        card.Init(adv, *gs, gs->Players[0]);
        card.FlyTo(To(&dest), 0, Listen());
        EXPECT_EQ(heard, std::vector<bool>{true});
        EXPECT_EQ(card.Root()->scale(), QPointF(0.5, 0.5));
    }
    heard.clear();
    {  // destroyed mid-air: the callback hears false once; later frames touch nothing
        auto card = std::make_unique<PurchaseTarnAnimCard>(services, &flight);
        TarnCardData data;
        data.ObjectName = data.Name = "Spring";
        data.CardVisualsTemplate = "TarnCardVisuals";
        TarnCard& t = gs->GetTarnCardIndex().Add(TarnCard::Create(gs->GetTarnCardIndex().GetNextId(), &data));
        card->Init(TarnCardRef(t), *gs, 1);
        card->FlyTo(To(&dest), 0.5, Listen());
        Step(0.2);
        card.reset();
        EXPECT_EQ(heard, std::vector<bool>{false});
        Step(0.5);
        EXPECT_EQ(heard.size(), 1u);
    }
}

TEST_F(PurchaseAnimTest, ABoughtTarnCardWearsTheBuyersFrameForItsLevelAndAHiddenGlow) {
    for (int level : {1, 2}) {
        SCOPED_TRACE(level);
        TarnCardData data;
        data.ObjectName = data.Name = "Spring";
        data.Level = level;
        data.CardVisualsTemplate = "TarnCardVisuals";
        TarnCard& t = gs->GetTarnCardIndex().Add(TarnCard::Create(gs->GetTarnCardIndex().GetNextId(), &data));
        PurchaseTarnAnimCard card(services, &flight);
        card.Init(TarnCardRef(t), *gs, 3);
        const KTPlayerSpriteData& clan = Looks().clans.GetPlayerSpriteData(3);
        EXPECT_EQ(card.clanFrame(), level == 1 ? clan.TarnFrameLevel1Sprite : clan.TarnFrameLevel2Sprite);
        EXPECT_EQ(card.Glow()->baseColour(), clan.GlowBaseColour);
        EXPECT_EQ(card.Glow()->opacity(), 0);
        ASSERT_NE(card.Visuals(), nullptr);
        EXPECT_EQ(card.Visuals()->GetState(), CardVisuals::CardVisualState::Large);
    }
}

TEST_F(PurchaseAnimTest, AnUndoneAdvancementBringsItsTitleBackOnTheWayToTheMarket) {
    UndoPurchaseAdvancementAnimCard card(services, &flight);
    card.Init(adv, *gs, gs->Players[0]);
    AnimCardTitle& title = *card.TitleElements();
    EXPECT_EQ(title.title(), 0);
    EXPECT_EQ(title.gradient(), 0);
    EXPECT_EQ(title.manaCost(), 1);  // the undo copy has no cost display to fade
    card.TweenIn(0.3);
    Step(0.15);
    EXPECT_GT(title.title(), 0);
    EXPECT_LT(title.title(), 1);
    Step(0.15);
    EXPECT_EQ(title.title(), 1);
    EXPECT_EQ(title.gradient(), 1);
}

}  // namespace
}  // namespace kt::test
