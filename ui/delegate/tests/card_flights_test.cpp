// The card movements with a flight on the full board of the seeded mid-game state: a purchase
// flies on the animation layer above the board and then sleeves the card on the seat's HUD; a
// change of another seat's card held for this turn is repeated on its owner's HUD; a card no
// seat holds is reported and the game goes on.

#include <gtest/gtest.h>

#include "ui/delegate/tests/full_board.h"  // first: the rules headers before Qt's
#include "ui/delegate/card_movement_presentation.h"
#include "ui/board/anim/purchase_card_anim_root.h"
#include "ui/board/markets/advancements_scene.h"

#include <string>
#include <vector>

namespace kt::test {
namespace {

// The mounted board, the seat it shows, the seat after it and the first seat a computer plays.
class CardFlights : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(d.IsMounted());
        viewed = d.GetPlayerAreaSceneRoot()->GetCurrentViewedPlayer();
        next = (viewed + 1) % gs.NumPlayers();
        for (int32_t s = 0; s < gs.NumPlayers() && computer < 0; ++s)
            if (!d.Controller()->IsLocalHuman(s)) computer = s;
        layer = qobject_cast<KTPurchaseCardAnimRoot*>(d.SceneRootOf(BoardScene::PurchaseCardAnim));
        ASSERT_NE(layer, nullptr);
    }
    Player& SeatPlayer(int32_t seat) { return gs.Players[static_cast<std::size_t>(seat)]; }

    FullBoard b;
    UIDelegate& d = *b.delegate;
    GameState& gs = b.State();
    int32_t viewed = -1, next = -1, computer = -1;
    KTPurchaseCardAnimRoot* layer = nullptr;
};

TEST_F(CardFlights, AChangeOfAnotherSeatsHeldCardIsRepeatedOnItsOwnersHUD) {
    const int32_t seat = viewed, owner = next;
    Player& p = SeatPlayer(seat);
    Player& o = SeatPlayer(owner);
    ASSERT_FALSE(o.Field.empty());
    const CardRef theirs = o.Field.front();
    Card& card = theirs.GetCard(gs.GetCardIndex());
    ASSERT_NE(card.ClanID, gs.Config->Players[static_cast<std::size_t>(seat)]->ClanIdx);

    // Where the owner holds it decides which action runs, on which HUD.
    struct Case {
        const char* name;
        std::function<void()> arrange;
        bool inDismissList;
        std::string expected;  // "<action> <seat>", or "" for none
    };
    std::vector<CardRef> field = o.Field, discard = o.Discard, deck = o.Deck;
    const std::optional<CardRef> onDeck = o.OnDeck;
    auto restore = [&] {
        o.Field = field;
        o.Discard = discard;
        o.Deck = deck;
        o.OnDeck = onDeck;
    };
    auto removeEverywhere = [&] {
        std::erase(o.Field, theirs);
        std::erase(o.Discard, theirs);
        std::erase(o.Deck, theirs);
    };
    const Case cases[] = {
        {"in the owner's field", [] {}, true, "field " + std::to_string(owner)},
        {"on the owner's deck", [&] { removeEverywhere(); o.OnDeck = theirs; }, true, "deck " + std::to_string(owner)},
        {"in the owner's discard pile", [&] { removeEverywhere(); o.Discard.push_back(theirs); }, true,
         "discard " + std::to_string(owner)},
        {"not held for this turn", [] {}, false, ""},
        {"held by no seat", [&] { removeEverywhere(); }, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restore();
        c.arrange();
        p.CardsToDismiss.clear();
        if (c.inDismissList) p.CardsToDismiss.push_back(theirs);
        std::string ran;
        auto record = [&](const char* what) {
            return [&ran, what](PlayerHUD& hud) { ran = std::string(what) + " " + std::to_string(hud.seat()); };
        };
        d.Flights().Fail("");
        presentation::UpdateRemoteDuplicateCards(d, seat, card, record("deck"), record("field"), record("discard"));
        EXPECT_EQ(ran, c.expected);
        if (std::string(c.name) == "held by no seat") {
            EXPECT_EQ(d.Flights().LastError(), "Owning player for card \"" + card.ToString() + "\" not found");
        } else {
            EXPECT_EQ(d.Flights().LastError(), "");
        }
    }
    restore();
    // The seat's own card is never mirrored, held or not.
    p.CardsToDismiss = {p.Field.front()};
    std::string ran;
    presentation::UpdateRemoteDuplicateCards(d, seat, p.Field.front().GetCard(gs.GetCardIndex()),
                                             [&](PlayerHUD&) { ran = "deck"; }, [&](PlayerHUD&) { ran = "field"; });
    EXPECT_EQ(ran, "");
}

TEST_F(CardFlights, ACardGainedFromNoSeatIsReportedAndTheGameGoesOn) {
    const int32_t seat = viewed;
    Player& p = SeatPlayer(seat);
    Player& o = SeatPlayer(next);
    // A copy the model gave to the seat whose source the owner no longer holds anywhere.
    const CardRef theirs = o.Field.back();
    o.Field.pop_back();
    p.CardsToDismiss.push_back(theirs);
    const int frames = b.Run(d.GiveDuplicateCard(seat, theirs));
    EXPECT_GE(frames, 0) << "the game's routine ends";
    EXPECT_NE(d.Flights().LastError().find("Owning player for card"), std::string::npos);
}

TEST_F(CardFlights, APurchaseFliesAboveTheBoardForItsSeatThenTheCardIsSleeved) {
    ASSERT_GE(computer, 0);
    ASSERT_NE(computer, viewed);
    b.HUD(viewed)->ShowField(false);
    struct Case {
        const char* name;
        int32_t seat;
        double seconds;
        std::size_t copies;
    };
    const Case cases[] = {
        {"the local human on screen: onto its field card", viewed, 0.2, 1},
        {"a computer not on screen: crafted, then into its switch button", computer, 1.6 + 0.98, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Player& p = SeatPlayer(c.seat);
        ASSERT_FALSE(p.Field.empty());
        std::optional<AdvancementRef> bought;
        for (const auto& slot : gs.Commons.Level1Advancements.Slots)
            if (slot && !bought) bought = *slot;
        ASSERT_TRUE(bought);
        gs.Commons.Take(*bought);
        Card& target = p.Field.front().GetCard(gs.GetCardIndex());
        target.AddAdvancement(*bought, gs.GetAdvancementIndex());

        auto job = b.scheduler.Start(d.GiveAdvancement(c.seat, target, *bought), "test");
        const double start = b.time.time();
        bool clipped = false;
        std::size_t mostCopies = 0;
        std::optional<QPointF> crafted;  // where the two copies last met
        while (job->Running() && b.time.time() - start < 5) {
            b.Step();
            mostCopies = std::max(mostCopies, layer->InUse().size());
            if (const auto copies = layer->InUse(); copies.size() == 2)
                crafted = (copies[0]->Root()->WorldPosition() + copies[1]->Root()->WorldPosition()) / 2;
            // Every drawn copy lies on the layer above the board, clipped by no row on the way.
            for (QQuickItem* item : layer->findChildren<QQuickItem*>())
                if (item->isVisible() && item->property("copy").isValid())
                    for (QQuickItem* up = item; up && up != &b.canvas; up = up->parentItem()) clipped |= up->clip();
        }
        EXPECT_FALSE(job->Running());
        EXPECT_NEAR(b.time.time() - start, c.seconds, 2.5 / 60);
        EXPECT_EQ(mostCopies, c.copies);
        EXPECT_FALSE(clipped);
        EXPECT_TRUE(layer->InUse().empty());
        if (c.seat == computer) {
            // A seat not on screen is shown its purchase by its own button, below it, not over
            // the middle of the viewed seat's area.
            ASSERT_TRUE(crafted);
            const auto button = d.Flights().PlaceOf(d.Flights().GetPlayerButton(computer));
            ASSERT_TRUE(button);
            EXPECT_GT(crafted->y(), button->centre.y());
            EXPECT_LT(crafted->y(), layer->Centre().y()) << "above the viewed seat's field";
            EXPECT_LT(std::abs(crafted->x() - button->centre.x()), layer->width() / 4);
        }
        ExpectBoardShowsModel(b);
    }
}

TEST_F(CardFlights, ALocalHumansTarnPurchaseLetsTheGameGoOnAComputersHoldsItUntilItLands) {
    ASSERT_GE(computer, 0);
    struct Case {
        const char* name;
        int32_t seat;
        double holds;  // seconds the operation holds the game
    };
    const Case cases[] = {
        {"the local human: one frame, the flight goes on beside the game", viewed, 1.0 / 60},
        {"a computer not on screen: shown in the middle, then into its button", computer, 0.5 + 0.5 + 0.98},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<TarnCardRef> tarn;
        for (const auto& slot : gs.TarnCommons.Level1TarnCards.Slots)
            if (slot && !tarn && d.GetTarnsSceneRoot()->GetTarnCard(*slot)) tarn = *slot;
        ASSERT_TRUE(tarn);
        gs.TarnCommons.Take(*tarn);
        SeatPlayer(c.seat).TarnCards.push_back(*tarn);
        auto job = b.scheduler.Start(d.GiveTarn(c.seat, *tarn), "test");
        const double start = b.time.time();
        while (job->Running() && b.time.time() - start < 5) b.Step();
        EXPECT_NEAR(b.time.time() - start, c.holds, 2.5 / 60);
        // Whatever held the game, the card lands and its copy goes back.
        for (int i = 0; i < 240 && !layer->InUse().empty(); ++i) b.Step();
        EXPECT_TRUE(layer->InUse().empty());
        EXPECT_NE(b.HUD(c.seat)->GetTarnCard(*tarn), nullptr);
        EXPECT_EQ(d.GetTarnsSceneRoot()->GetTarnCard(*tarn), nullptr) << "gone from the market row";
    }
}

}  // namespace
}  // namespace kt::test
