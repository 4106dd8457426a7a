// The Starwick Advancements on a rigged game: the cards drawn into the field and the achievement
// raised only in the real game, the flip and the discards asked of a computer and a human, the
// cards kept in the field, and the yields.

#include <gtest/gtest.h>

#include "expansions/starwick/advancement_abilities.h"
#include "expansions/starwick/tests/starwick_fixture.h"
#include "rules/game_context.h"
#include "rules/events/game_events.h"

namespace kt::test {
namespace {

Advancement& Adv(RiggedGame& r, AdvancementRef ref) {
    return ref.GetAdvancement(r.State().GetAdvancementIndex());
}
Card& CardOf(RiggedGame& r, CardRef ref) { return ref.GetCard(r.State().GetCardIndex()); }

// Keeps only the harvest events and ignores every other kind, so a test can compare the whole
// list, including how many events were raised.
class EventRecorder final : public IGameEventHandler {
public:
    std::vector<std::pair<int32_t, int32_t>> Harvests;  // seat, cards drawn
    Routine ProcessGameEvent(GameEventPtr e) override {
        if (const auto* h = dynamic_cast<const BountifulHarvestGameEvent*>(e.get()))
            Harvests.emplace_back(h->PlayerIdx, h->NumOfCardsDrawn);
        co_return;
    }
};

// Calls WhenHarvested directly on a prepared card. The cases separate the two conditions for the
// event: the look-ahead copy draws all three cards but stays silent, and the real game stays
// silent when only two of the three can be drawn.
TEST(StarwickCanopyExplorer, DrawsPerGuardianAndCelebratesOnlyInTheRealGame) {
    struct Case {
        const char* name;
        int32_t reality;
        std::size_t cardsLeft;  // in deck and discard pile together
        std::size_t drawn;
        bool event;
    };
    for (const Case& c : {Case{"RealGame", 0, 5, 3, true}, Case{"LookAheadCopy", 1, 5, 3, false},
                         Case{"RunsOutOfCards", 0, 2, 2, false}}) {
        SCOPED_TRACE(c.name);
        // Declared before the game, so it is destroyed after it; the bus is handed a plain pointer
        // to this object.
        EventRecorder events;
        ScriptedChooser chooser;
        RiggedGame r = StartStarwick(StarwickPersistent({ePlayerType::AI, ePlayerType::AI}),
                                     chooser, nullptr, Turn::ePhase::Harvest);
        // The event goes to the game's own bus (a test binds no context to its thread).
        r.State().Context().Events.AddHandler(&events);
        // Zero stands for the real game in these cases, and 1 for a look-ahead copy.
        r.State().RealityIndex = c.reality;
        Player& p = r.Seat(0);
        const CardRef explorer = p.Field.front();
        const AdvancementRef canopy = Sleeve(r.State(), explorer, "CanopyExplorer");
        Sleeve(r.State(), explorer, "Dawnsinger");
        // One of the three expected draws comes from this modifier, so the test fails if only
        // printed Guardian is counted.
        p.AddCardResourceModifier(explorer, Currency::Zero.With(&Currency::Guardian, 1));
        // Deck and discard pile hold exactly cardsLeft cards, the discard pile one of them.
        std::vector<CardRef> spare = p.Deck;
        spare.insert(spare.end(), p.Discard.begin(), p.Discard.end());
        ASSERT_GE(spare.size(), c.cardsLeft);
        // The deck gets all but one of the cards. With 2 left that is one in the deck and one in
        // the pile, so the second draw succeeds only if the discard pile is used as well. The
        // subtraction needs cardsLeft to be at least 1.
        p.Deck.assign(spare.begin(), spare.begin() + static_cast<std::ptrdiff_t>(c.cardsLeft - 1));
        p.Discard = {spare[c.cardsLeft - 1]};
        // Measured after the setup and before the harvest, so the difference is the number of
        // cards drawn.
        const std::size_t field = p.Field.size();
        const auto& ability = Adv(r, canopy).Data().VerticalBehaviour();
        RunRoutineImmediate(ability.WhenHarvested(
            AbilityCall(r.State(), p, NullUIDelegate::staticInstance(), r.Controller()),
            CardOf(r, explorer), -1));
        EXPECT_EQ(p.Field.size(), field + c.drawn);
        if (c.event) {
            // One event for the whole harvest, from seat 0 with 3 cards, not one event per card.
            EXPECT_EQ(events.Harvests, (std::vector<std::pair<int32_t, int32_t>>{{0, 3}}));
        } else {
            EXPECT_TRUE(events.Harvests.empty());
        }
        // Detaches the recorder before it goes out of scope at the end of the case.
        r.State().Context().Events.RemoveHandlers();
    }
}

// Both Using and Used count as spent and lead to one question. An active token leads to none, and
// it must still be active afterwards.
TEST(StarwickGoldenwingGryphon, TurnsASpentTokenBackForAComputerAndAHuman) {
    struct Case {
        ePlayerType seat;
        Amulet::AmuletState before;
        int asked;
    };
    using S = Amulet::AmuletState;
    for (const Case& c : {Case{ePlayerType::AI, S::Using, 1}, Case{ePlayerType::Human, S::Used, 1},
                         Case{ePlayerType::AI, S::Active, 0}}) {
        ScriptedChooser chooser;
        RiggedGame r = StartStarwick(StarwickPersistent({c.seat, ePlayerType::AI}), chooser,
                                     nullptr, Turn::ePhase::Planting);
        HumanStandIn human(r.Controller());
        Player& p = r.Seat(0);
        Amulet* token = p.Amulet();
        ASSERT_NE(token, nullptr);
        // Set directly, so the case does not depend on how a token gets spent in play.
        token->State = c.before;
        const AdvancementRef gryphon = Sleeve(r.State(), p.Field.front(), "GoldenwingGryphon");
        Advancement& a = Adv(r, gryphon);
        // Answers through the controller: applied before the routine ends.
        RunRoutineImmediate(
            a.Data().Behaviour().WhenPlayed(AbilityCall(r.State(), p, human, r.Controller()), a));
        // The sum covers both ways of being asked, so a seat asked by the computer's path and the
        // human's would be counted twice and fail.
        EXPECT_EQ(chooser.Asked + human.Asked, c.asked);
        EXPECT_EQ(token->State, S::Active);
        // An empty log shows that the answer has been carried out and is not still waiting.
        EXPECT_TRUE(r.Controller().ActionLog().IsEmpty());
    }
}

// A computer is asked once per discard, while a human settles the series in one dialog: for 2
// Guardian the counts are 2 and 1, with the same two cards discarded. With one card in the deck, 3
// Guardian still lead to a single question.
TEST(StarwickLifetapOracle, DiscardsOncePerGuardianUpToTheDeck) {
    struct Case {
        const char* name;
        ePlayerType seat;
        std::size_t deck;
        int32_t guardian;  // printed on the card
        int asked;
        std::size_t discarded;  // npos: the deck ran empty and was refilled from the pile
    };
    for (const Case& c : {Case{"ComputerTwice", ePlayerType::AI, 4, 2, 2, 2},
                         Case{"OneCardLeftAsksOnce", ePlayerType::AI, 1, 3, 1, std::string::npos},
                         Case{"HumanAnswersTheSeriesAtOnce", ePlayerType::Human, 4, 2, 1, 2}}) {
        SCOPED_TRACE(c.name);
        ScriptedChooser chooser;
        RiggedGame r = StartStarwick(StarwickPersistent({c.seat, ePlayerType::AI}), chooser,
                                     nullptr, Turn::ePhase::Planting);
        HumanStandIn human(r.Controller());
        // Matters only in the human case, where the one dialog has to return both cards.
        human.Picks = 2;
        Player& p = r.Seat(0);
        const CardRef card = p.Field.front();
        const AdvancementRef oracle = Sleeve(r.State(), card, "LifetapOracle");
        // Starts at 1 because the Oracle accounts for the first Guardian: a case with 2 adds one
        // Dawnsinger, a case with 3 adds two.
        for (int32_t g = 1; g < c.guardian; ++g) Sleeve(r.State(), card, "Dawnsinger");
        // Surplus cards move to the discard pile instead of vanishing, which leaves a pile to
        // refill from when the deck runs empty. A deck that starts too short is not topped up; the
        // assertion after the loop catches that.
        while (p.Deck.size() > c.deck) {
            p.Discard.push_back(p.Deck.back());
            p.Deck.pop_back();
        }
        ASSERT_EQ(p.Deck.size(), c.deck);
        // Counted after the surplus has been moved, so that only the ability's own discards show
        // up in the comparison.
        const std::size_t discard = p.Discard.size();
        RunRoutineImmediate(Adv(r, oracle).Data().VerticalBehaviour().WhenPlayed(
            AbilityCall(r.State(), p, human, r.Controller()), CardOf(r, card)));
        EXPECT_EQ(chooser.Asked + human.Asked, c.asked);
        // After a refill, neither pile's size tells how many cards were discarded, so that case
        // checks only the number of questions and the log.
        if (c.discarded != std::string::npos) {
            EXPECT_EQ(p.Deck.size(), c.deck - c.discarded);
            EXPECT_EQ(p.Discard.size(), discard + c.discarded);
        }
        EXPECT_TRUE(r.Controller().ActionLog().IsEmpty());
    }
}

// Runs several rules on one game, in order: later steps work on the field and cards as earlier
// steps left them.
TEST(StarwickAdvancementRules, HatcheryLeyLineAndTheGuardianYields) {
    ScriptedChooser chooser;
    RiggedGame r = StartStarwick(StarwickPersistent({ePlayerType::AI, ePlayerType::AI}), chooser,
                                 nullptr, Turn::ePhase::Discard);
    Player& p = r.Seat(0);
    ASSERT_GE(p.Field.size(), 2u);
    const CardRef first = p.Field[0], second = p.Field[1];
    // Hatchery: discarded only from the first field place.
    const auto& hatchery = Adv(r, Sleeve(r.State(), second, "Hatchery")).Data().Behaviour();
    // The behaviour sits on the second card but is asked about both, which shows that the answer
    // follows the place of the card passed in.
    EXPECT_TRUE(hatchery.ShouldDiscard(p, CardOf(r, first)));
    EXPECT_FALSE(hatchery.ShouldDiscard(p, CardOf(r, second)));
    EXPECT_FALSE(CardOf(r, second).ShouldDiscard(p));
    // After the swap the same card is first and is discarded, so the place is looked up at each
    // call and not remembered from when the Advancement was added.
    std::swap(p.Field[0], p.Field[1]);
    EXPECT_TRUE(CardOf(r, second).ShouldDiscard(p));

    // Ley Line Overflow doubles the Mana determined before it.
    const auto& ley = Adv(r, FreeAdvancement(r.State(), "LeyLineOverflow")).Data().Behaviour();
    // The result is the amount to add, not the new total: 5 Mana gives 5 more, making 10, and the
    // 2 TurnVP that went in do not come back out.
    EXPECT_EQ(ley.PostDeterminingModifier(Currency::Zero.With(&Currency::Mana, 5).With(&Currency::TurnVP, 2)),
              Currency::Zero.With(&Currency::Mana, 5));

    // Giant Toad: TurnVP for the card's Guardian.
    Sleeve(r.State(), first, "GiantToad");
    const Currency toadYield = CardOf(r, first).GetInFieldBonuses(
        p.GetCardResourceModifier(first), p.Field, p, r.State());
    // Only a lower bound, since other Guardian on the card may raise the yield.
    EXPECT_GE(toadYield.TurnVP, 1);

    // Sporeling Reclaimer counts printed Guardian in the deck and the discard pile too.
    const auto& sporeling =
        static_cast<const OngoingVerticalAbilityBehaviour&>(
            Adv(r, FreeAdvancement(r.State(), "SporelingReclaimer")).Data().VerticalBehaviour());
    // The starting value is taken first, so the check does not depend on how much Guardian the
    // starting cards print.
    const int32_t before = sporeling.GetYieldModifier(Currency::Zero, p, r.State()).FinalVP;
    ASSERT_FALSE(p.Deck.empty());
    ASSERT_FALSE(p.Discard.empty() && p.Field.empty());
    Sleeve(r.State(), p.Deck.back(), "Dawnsinger");
    // With an empty discard pile a field card takes its place. The total must rise by the same 2
    // either way, because the rule counts cards wherever they are.
    const CardRef inPile = p.Discard.empty() ? p.Field.back() : p.Discard.back();
    Sleeve(r.State(), inPile, "Grovetender");
    EXPECT_EQ(sporeling.GetYieldModifier(Currency::Zero, p, r.State()).FinalVP, before + 2);
}

}  // namespace
}  // namespace kt::test
