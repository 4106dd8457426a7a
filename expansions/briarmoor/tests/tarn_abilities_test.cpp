// The Briarmoor Tarn cards on rigged games: the card on deck replaced while spoiled (with and
// without one), the most-Decay reward, the Mana gained and the card used up, the exchange's
// mapping, the spirit turned wild by the computer or nothing, the decay cleared, and the
// usable tests that keep the computer from invoking a card that would do nothing.

#include <gtest/gtest.h>

#include "controller/decision_actions.h"
#include "expansions/briarmoor/tarn_abilities.h"
#include "expansions/briarmoor/tests/briarmoor_fixture.h"
#include "foundation/collection_ext.h"
#include "rules/card.h"
#include "rules/game_state.h"
#include "rules/player.h"
#include "rules/tarn_card.h"
#include "rules/prompts/ask.h"

namespace kt::test {
namespace {

using namespace Briarmoor::TarnCards;

// These tests build rigged two-seat games, put a Tarn card in seat 0's hands where one is needed,
// and call the card's behaviour directly instead of playing turns up to it. RunRoutineImmediate
// drives the coroutine effects, and results are then read in two places: the player's own piles
// and resources, or the actions held by the controller. An effect that is only queued does not
// show in the player's state until PlayQueued runs, so each test has to look in the place its card
// writes to.
TarnCard& Tarn(RiggedGame& r, TarnCardRef ref) { return ref.GetTarnCard(r.State().GetTarnCardIndex()); }

RiggedGame Rigged(std::vector<ePlayerType> seats, ScriptedChooser& chooser, Turn::ePhase phase) {
    return StartBriarmoor(BriarmoorPersistent(std::move(seats)), chooser, nullptr, phase);
}

// Puts 6 Decay on the first field card, so the field must not be empty. The assertion inside a
// void helper ends only this helper, and the calling test carries on after a failure.
void Spoil(Player& p) {
    p.AddCardResourceModifier(p.Field.front(), Currency::Zero.With(&Currency::Decay, 6));
    ASSERT_TRUE(p.HasSpoiled());
}

// Looks for a discard of this very card: the ID is compared, so a queued discard of another Tarn
// card does not count. Positions are counted from 1, and the first null action ends the search.
bool DiscardQueuedFor(RiggedGame& r, const TarnCardRef ref) {
    for (int32_t k = 1; r.Controller().GetLastAction(k); ++k)
        if (const auto* d = dynamic_cast<const DecisionDiscardTarnAction*>(
                r.Controller().GetLastAction(k).get());
            d && d->TarnCardID == ref.ID)
            return true;
    return false;
}

TEST(BriarmoorVerdantPath, ReplacesTheCardOnDeckAndLeavesThePileAloneWithoutOne) {
    struct Case {
        const char* name;
        bool onDeck;
        bool emptyDeck;
    };
    for (const Case& c : {Case{"TurnsUpTheNext", true, false},
                         Case{"EmptyDeckReshufflesTheDiscardedCardBackIn", true, true},
                         Case{"NoCardOnDeck", false, false}}) {
        SCOPED_TRACE(c.name);
        ScriptedChooser chooser;
        RiggedGame r = Rigged({ePlayerType::AI, ePlayerType::AI}, chooser, Turn::ePhase::Planting);
        Player& p = r.Seat(0);
        Spoil(p);
        const TarnCardRef path = GiveTarn(r.State(), 0, "VerdantPath");
        ASSERT_TRUE(IsUsable(path, p, r.State()));
        // Moving the whole deck into the discard pile leaves nothing to turn up, so the card can
        // only find a next card by reshuffling.
        if (c.emptyDeck) {
            p.Discard.insert(p.Discard.end(), p.Deck.begin(), p.Deck.end());
            p.Deck.clear();
        }
        // Copied before the reset and before the invocation, because both can change what is on
        // deck.
        const std::optional<CardRef> old = p.OnDeck;
        if (!c.onDeck) p.OnDeck.reset();
        // Both counts are taken after the piles are arranged and before the card acts. In the case
        // without a card on deck, the removed card is in neither pile and is not counted.
        const std::size_t discard = p.Discard.size();
        const std::size_t cards = p.Deck.size() + p.Discard.size() + (p.OnDeck ? 1 : 0);
        RunRoutineImmediate(Tarn(r, path).Data().Behaviour().Invoke(
            AbilityCall(r.State(), p, NullUIDelegate::staticInstance(), r.Controller()),
            Tarn(r, path)));
        // The Tarn card has left the player by the time the routine ends, with no PlayQueued call,
        // even when there was no card on deck to replace.
        EXPECT_TRUE(std::find(p.TarnCards.begin(), p.TarnCards.end(), path) == p.TarnCards.end());
        if (!c.onDeck) {
            EXPECT_EQ(p.Discard.size(), discard);  // nothing was on deck to discard
            continue;
        }
        ASSERT_TRUE(p.OnDeck);
        // The old card is shuffled back in here and may be turned up again, so its identity is not
        // compared. Only the total is: with 10 cards in the piles and 1 on deck, cards is 11, and
        // afterwards 10 must be in the deck and 1 on deck.
        if (c.emptyDeck) {
            EXPECT_TRUE(p.Discard.empty());
            EXPECT_EQ(p.Deck.size() + 1, cards);  // the deck and the new card on deck hold them all
        } else {
            EXPECT_NE(p.OnDeck->ID, old->ID);
            EXPECT_EQ(p.Discard.back(), *old);
        }
    }
}

TEST(BriarmoorHauntedHollow, SevenFinalVPForTheOneSeatWithTheMostPrintedDecay) {
    ScriptedChooser chooser;
    RiggedGame r = Rigged({ePlayerType::AI, ePlayerType::AI}, chooser, Turn::ePhase::Harvest);
    const TarnCardRef hollow = GiveTarn(r.State(), 0, "HauntedHollow");
    // Asks the card afresh on each call, so each change to the decks below shows in the next
    // result.
    auto finalVP = [&] {
        return Tarn(r, hollow).Data().Behaviour().OnHarvest(r.State(), 0, Tarn(r, hollow)).FinalVP;
    };
    EXPECT_EQ(finalVP(), 0);  // equal decks: a tie
    // One sleeved Advancement on seat 0's side breaks the tie and earns the 7 points; the one
    // given to seat 1 afterwards takes the sole lead away again.
    Sleeve(r.State(), r.Seat(0).Deck.front(), "Honeycomb");
    EXPECT_EQ(finalVP(), 7);
    Sleeve(r.State(), r.Seat(1).Deck.front(), "MushroomRing");
    EXPECT_EQ(finalVP(), 0);
}

TEST(BriarmoorNectarColony, GivesOneManaAndIsUsedUpExceptWhenReplaying) {
    for (const bool preloading : {false, true}) {
        SCOPED_TRACE(preloading ? "replaying" : "live");
        ScriptedChooser chooser;
        RiggedGame r = Rigged({ePlayerType::AI, ePlayerType::AI}, chooser, Turn::ePhase::Harvest);
        Player& p = r.Seat(0);
        const TarnCardRef colony = GiveTarn(r.State(), 0, "NectarColony");
        const int32_t mana = p.AvailableResources(r.State()).Mana;
        // The flag is raised only around the invocation, so the checks read the state as in a live
        // game. The Mana arrives either way; only the queued discard depends on the flag.
        r.State().Preloading = preloading;
        RunRoutineImmediate(Tarn(r, colony).Data().Behaviour().Invoke(
            AbilityCall(r.State(), p, NullUIDelegate::staticInstance(), r.Controller()),
            Tarn(r, colony)));
        r.State().Preloading = false;
        EXPECT_EQ(p.AvailableResources(r.State()).Mana, mana + 1);
        EXPECT_EQ(DiscardQueuedFor(r, colony), !preloading);
    }
}

// A person is asked whether to discard the card for one turn point per two Mana spare (rounded
// down); yes plays those points and discards the card, no plays nothing.
TEST(BriarmoorTalonGorge, OffersOneVPPerTwoSpareManaAndPlaysTheAnswer) {
    struct Case {
        int32_t mana;
        bool yes;
        int32_t offered, played;
    };
    // Halves are dropped: 5 Mana offers 2 points and 1 Mana offers 0. The last case keeps the
    // offer at 2 but plays 0, which separates what is asked from what is answered.
    for (const Case& c : {Case{5, true, 2, 2}, Case{1, true, 0, 0}, Case{0, true, 0, 0}, Case{5, false, 2, 0}}) {
        SCOPED_TRACE(std::to_string(c.mana) + (c.yes ? " mana, yes" : " mana, no"));
        ScriptedChooser chooser;
        RiggedGame r = Rigged({ePlayerType::Human, ePlayerType::AI}, chooser, Turn::ePhase::Harvest);
        Player& p = r.Seat(0);
        // Adds the difference, so the seat ends with exactly c.mana whatever it began with: from 3
        // Mana, the case of 5 adds 2 and the case of 0 adds -3.
        p.AddCardResourceModifier(CardRef::Null,
                                  Currency::Zero.With(&Currency::Mana, c.mana - p.AvailableResources(r.State()).Mana));
        struct Person final : SilentUIDelegate {
            bool Yes = true;
            std::vector<ChoicePrompt> Asked;
            // Answers on the spot and returns an empty routine, so the ability never waits. Choice
            // prompts are kept for the checks below.
            Routine Present(const Prompt& prompt, Answer& answer) override {
                if (const auto* choice = std::get_if<ChoicePrompt>(&prompt)) Asked.push_back(*choice);
                answer.Give(Yes);
                return {};
            }
        } human;
        human.Yes = c.yes;
        const TarnCardRef gorge = GiveTarn(r.State(), 0, "TalonGorge");
        RunRoutineImmediate(Tarn(r, gorge).Data().Behaviour().WhenBought(
            AbilityCall(r.State(), 0, human, r.Controller()), Tarn(r, gorge)));
        // The question is put even when the offer is 0 points.
        ASSERT_EQ(human.Asked.size(), 1u);
        const ChoicePrompt& asked = human.Asked.front();
        EXPECT_EQ(asked.Title.Key, "card_name_TalonGorge");
        EXPECT_EQ(asked.Message.Key, "ui_discard_card_for_currency_msg");
        ASSERT_EQ(asked.Message.Args.size(), 2u);
        // Argument 0 is the card's name and argument 1 the tokens, in the order the prompt adds
        // them.
        EXPECT_EQ(asked.Message.Args[1].Tokens, Currency::Zero.With(&Currency::TurnVP, c.offered));
        // A resource action is expected in every case: a refusal or an empty offer still plays
        // one, carrying zero.
        const DecisionResourceModAction* played = nullptr;
        for (int32_t k = 1; !played && r.Controller().GetLastAction(k); ++k)
            played = dynamic_cast<const DecisionResourceModAction*>(r.Controller().GetLastAction(k).get());
        ASSERT_NE(played, nullptr);
        EXPECT_EQ(played->ResourceModifier, Currency::Zero.With(&Currency::TurnVP, c.played));
        EXPECT_EQ(played->CardID, kNullCardId);
        // A trade for nothing reads as no trade: the card stays.
        EXPECT_EQ(DiscardQueuedFor(r, gorge), c.played > 0);
    }
}

TEST(BriarmoorStormcaller, AComputerWithoutSpiritSurplusUsesTheCardUpForNothing) {
    ScriptedChooser chooser;
    RiggedGame r = Rigged({ePlayerType::AI, ePlayerType::AI}, chooser, Turn::ePhase::Harvest);
    Player& p = r.Seat(0);
    const TarnCardRef storm = GiveTarn(r.State(), 0, "Stormcaller");
    const Currency have = p.AvailableResources(r.State());
    // Cancels the three spirit kinds exactly, so 2 of a kind gets -2 and ends at 0. Wild spirit is
    // left alone, which lets the last check compare it with the amount read beforehand.
    Currency none = Currency::Zero;
    none.AnimalSpirit = -have.AnimalSpirit;
    none.ForestSpirit = -have.ForestSpirit;
    none.SkySpirit = -have.SkySpirit;
    p.AddCardResourceModifier(CardRef::Null, none);
    EXPECT_FALSE(IsUsable(storm, p, r.State()));
    // Invoked although the usable test has just refused it, to show that the card is still used up
    // while no wild spirit is gained.
    RunRoutineImmediate(Tarn(r, storm).Data().Behaviour().Invoke(
        AbilityCall(r.State(), p, NullUIDelegate::staticInstance(), r.Controller()),
        Tarn(r, storm)));
    EXPECT_TRUE(DiscardQueuedFor(r, storm));
    EXPECT_EQ(p.AvailableResources(r.State()).WildSpirit, have.WildSpirit);
}

TEST(BriarmoorBrambleSpire, ClearsTheDecayOfAChosenCardForAComputerAndAHuman) {
    for (const ePlayerType seat : {ePlayerType::AI, ePlayerType::Human}) {
        SCOPED_TRACE(seat == ePlayerType::AI ? "computer" : "human");
        ScriptedChooser chooser;
        RiggedGame r = Rigged({seat, ePlayerType::AI}, chooser, Turn::ePhase::Planting);
        struct Chooser final : SilentUIDelegate {
            explicit Chooser(GameController& c) : C(c) {}
            GameController& C;
            int Asked = 0;
            // The first card offered.
            Routine Present(const Prompt& prompt, Answer& answer) override {
                ++Asked;
                // std::get throws if the prompt is of another kind, so anything but a card choice
                // fails the test.
                answer.Give(std::vector<int32_t>{std::get<CardChoicePrompt>(prompt).Ids.front()});
                return {};
            }
        } human(r.Controller());
        Player& p = r.Seat(0);
        Spoil(p);
        const TarnCardRef spire = GiveTarn(r.State(), 0, "BrambleSpire");
        ASSERT_TRUE(IsUsable(spire, p, r.State()));
        const std::vector<CardRef> eligible = BrambleSpire::Eligible(p, r.State());
        ASSERT_FALSE(eligible.empty());
        // The person picks the first card offered, so the spoiled card must lead the list for that
        // pick to clear the spoiling.
        EXPECT_EQ(eligible.front(), p.Field.front());
        RunRoutineImmediate(Tarn(r, spire).Data().Behaviour().Invoke(
            AbilityCall(r.State(), p, human, r.Controller()), Tarn(r, spire)));
        EXPECT_EQ(human.Asked, seat == ePlayerType::Human ? 1 : 0);
        // The invocation only queues its actions. They have to be played before the decay and the
        // Tarn card are checked.
        PlayQueued(r.Controller());
        EXPECT_FALSE(p.HasSpoiled());
        EXPECT_TRUE(std::find(p.TarnCards.begin(), p.TarnCards.end(), spire) == p.TarnCards.end());
    }
}

TEST(BriarmoorBrambleSpire, ANegativeDecayTotalIsEligibleAndGetsThatMuchDecay) {
    ScriptedChooser chooser;
    RiggedGame r = Rigged({ePlayerType::AI, ePlayerType::AI}, chooser, Turn::ePhase::Planting);
    Player& p = r.Seat(0);
    const CardRef card = p.Field.front();
    // The clearing is the card's decay total with its sign turned. With a total of 2 it is -2, so
    // the next line adds -5, the total becomes -3 and the new clearing is 3.
    const int32_t decay = BrambleSpire::DecayClearing(card, p, r.State()).Decay;
    p.AddCardResourceModifier(card, Currency::Zero.With(&Currency::Decay, decay - 3));
    EXPECT_EQ(BrambleSpire::DecayClearing(card, p, r.State()), Currency::Zero.With(&Currency::Decay, 3));
}

TEST(BriarmoorWayfarerPortal, NeedsTwoFieldCardsAndALevelledAdvancement) {
    ScriptedChooser chooser;
    RiggedGame r = Rigged({ePlayerType::AI, ePlayerType::AI}, chooser, Turn::ePhase::Harvest);
    Player& p = r.Seat(0);
    const TarnCardRef portal = GiveTarn(r.State(), 0, "WayfarerPortal");
    // Leaves one field card and also makes sure the deck has a card to give back below.
    while (p.Field.size() > 1) {
        p.Deck.push_back(p.Field.back());
        p.Field.pop_back();
    }
    Sleeve(r.State(), p.Field.front(), "Honeycomb");
    EXPECT_FALSE(IsUsable(portal, p, r.State()));
    // The second card makes the portal usable but is no source itself: only the sleeved card is
    // listed.
    p.Field.push_back(EnumerableExtensions::Pop(p.Deck));
    EXPECT_TRUE(IsUsable(portal, p, r.State()));
    const std::vector<CardRef> sources = WayfarerPortal::Sources(p, r.State());
    EXPECT_EQ(sources, (std::vector<CardRef>{p.Field.front()}));
    // The comma expression sets RealityIndex to 1 and then passes the state. The same portal that
    // was usable above is now not worth considering. The index is not put back, so a check added
    // after this one would run with it.
    EXPECT_FALSE(Tarn(r, portal).Data().Behaviour().IsWorthConsidering(
        p, (r.State().RealityIndex = 1, r.State()), p.AvailableResources(r.State())));
}

}  // namespace
}  // namespace kt::test
