// The base set's choosing abilities without a controller: what they offer and when they ask,
// through a stand-in host that records the questions, and the heuristics of the base set.

#include <gtest/gtest.h>

#include "rules/ability_host.h"
#include "rules/base_advancement_abilities.h"
#include "rules/base_tarn_abilities.h"
#include "rules/card.h"
#include "rules/game_state.h"
#include "rules/tests/recording_ui_delegate.h"
#include "rules/tests/rules_test_support.h"

namespace kt {
namespace {

// Records each question; answers none.
class RecordingHost final : public IAbilityHost {
public:
    // Holds the keys of the cards asked about, in the order the questions came. The one host is
    // shared by the tests of this program, so SetUp clears the list before each test.
    std::vector<IPhysicalCardRef> Questions;
    int32_t Version = 26;

    // The asker is dropped without being run, so the ability resumes as if the question were over
    // but no answer has been applied. A test can therefore check that a question was put, and for
    // which card, but not the effect of a choice.
    Routine ProcessDecision(ePCard type, int32_t id, DecisionAsker) override {
        Questions.push_back({type, id});
        co_return;
    }
    Routine AskLeavingAnswer(IPhysicalCardRef source, DecisionAsker) override {
        Questions.push_back(source);
        co_return;
    }
    // Finishes at once and leaves the bool as the caller set it, so an ability that waits for a
    // remote seat does not stall the test.
    Routine WaitForRemoteAnswer(int32_t, IPhysicalCardRef, bool&, std::optional<int32_t>) override {
        co_return;
    }
    bool IsLocalHuman(const Player&) const override { return false; }
    bool ShouldProcessDisconnectedRemotePlayer(int32_t) const override { return false; }
    bool AnswersSeatHere(int32_t) const override { return true; }
    bool IsLastActionCancelledDecision(int32_t) const override { return false; }
    int32_t SaveVersion() const override { return Version; }
    IComputerOpponent* ComputerOpponent() const override { return nullptr; }
    // An ability under test must get by without a controller; one that reaches for it ends its
    // test with this exception.
    GameController& Controller() override { throw AbilityNotImplementedError("no controller"); }

    static RecordingHost& Instance() {
        static RecordingHost host;
        return host;
    }
};

class ChoosingAbility : public ::testing::Test {
protected:
    // Both seats are set up as computer players, which fits a host that reports no local human and
    // no disconnected remote player.
    void SetUp() override {
        RecordingHost::Instance().Questions.clear();
        gs = test::NewState(2);
        for (Player& p : gs->Players)
            p.Config = std::make_shared<GamePlayerConfig>(0, ePlayerType::AI, "AI",
                                                          AIDifficulty::Easy, false);
    }
    void TearDown() override {
        gs->Free();
    }
    // The id must be the index's next one, because Add refuses a card that carries another. The
    // card is left out of deck, field and discard, so a test decides where it lies.
    CardRef NewCard() {
        CardIndex& cards = gs->GetCardIndex();
        return CardRef(cards.Add(Card::Create(cards.GetNextId(), 0)));
    }
    Player& P() { return gs->Players[0]; }
    const std::vector<IPhysicalCardRef>& Questions() { return RecordingHost::Instance().Questions; }

    std::unique_ptr<GameState> gs;
    test::RecordingUIDelegate ui;
};

// The ability runs twice on the same card: first with deck and discard both empty, then with an
// empty deck and three discarded cards. The second run must refill before it looks for cards to
// offer, or it would find none and ask nothing.
TEST_F(ChoosingAbility, CalmWeatherRefillsAnEmptyDeckBeforeAskingAndAsksNothingWithoutCards) {
    CalmWeather calm;
    const CardRef played = NewCard();
    Card& context = played.GetCard(gs->GetCardIndex());
    // The routine has to run to its end inside this call, since the next line already reads what
    // it did.
    RunRoutineImmediate(
        calm.WhenPlayed(AbilityCall(*gs, P(), ui, RecordingHost::Instance()), context));
    EXPECT_TRUE(Questions().empty());

    P().Discard = {NewCard(), NewCard(), NewCard()};
    RunRoutineImmediate(
        calm.WhenPlayed(AbilityCall(*gs, P(), ui, RecordingHost::Instance()), context));
    EXPECT_EQ(P().Deck.size(), 3u);
    EXPECT_TRUE(P().Discard.empty());
    // One entry for seat 0 shows that the interface was told once of the emptied discard pile, not
    // once per card.
    EXPECT_EQ(ui.Log, std::vector<std::string>{"ClearDiscardPile:0"});
    ASSERT_EQ(Questions().size(), 1u);
    // The question is filed under the card that was played, not under one of the cards offered.
    EXPECT_EQ(Questions()[0], context.Key());
}

TEST_F(ChoosingAbility, CleansingRainAndDeadwoodAskOnlyWithCandidates) {
    CleansingRain rain;
    DeadwoodHarvester deadwood;
    MindfulOwl owl;
    // This card lies in neither deck nor field, so the first round has no candidates. The
    // reference is used again after two more cards are created, so the index must keep its card
    // objects in place while it grows.
    Card& context = NewCard().GetCard(gs->GetCardIndex());
    for (const AdvancementAbilityBehaviour* a :
         std::initializer_list<const AdvancementAbilityBehaviour*>{&rain, &deadwood, &owl})
        RunRoutineImmediate(
            a->WhenPlayed(AbilityCall(*gs, P(), ui, RecordingHost::Instance()), context));
    EXPECT_TRUE(Questions().empty());
    // Deck and field get a card each before the second round, so all three abilities find a
    // candidate whichever of the two places they look in.
    P().Deck = {NewCard()};
    P().Field = {NewCard()};
    for (const AdvancementAbilityBehaviour* a :
         std::initializer_list<const AdvancementAbilityBehaviour*>{&rain, &deadwood, &owl})
        RunRoutineImmediate(
            a->WhenPlayed(AbilityCall(*gs, P(), ui, RecordingHost::Instance()), context));
    // The list was empty after the first round and is not cleared in between, so 3 means one
    // question from each ability.
    EXPECT_EQ(Questions().size(), 3u);
}

// The druid is usable when four things hold together: it is the owner's turn, the phase is not the
// harvest, the owner is spoiled and the card is not in the discard pile. Spoiled is brought about
// here by a modifier of 5 decay on the seat.
TEST_F(ChoosingAbility, PeacekeeperDruidIsUsableOnlyOnItsSpoiledOwnersTurnOutsideTheHarvest) {
    PeacekeeperDruid druid;
    const CardRef card = NewCard();
    P().Field = {card};
    P().AddCardResourceModifier(CardRef::Null, Currency::Zero.With(&Currency::Decay, 5));
    struct Row {
        int32_t turnSeat;
        Turn::ePhase phase;
        bool spoiled, inDiscard, usable;
    };
    // The first two rows are the usable ones. Each of the other four differs from the first row in
    // a single condition (phase, seat, decay, discard pile), so a failing row points at the
    // condition that was missed.
    const Row rows[] = {
        {0, Turn::ePhase::Planting, true, false, true},
        {0, Turn::ePhase::Discard, true, false, true},
        {0, Turn::ePhase::Harvest, true, false, false},
        {1, Turn::ePhase::Planting, true, false, false},
        {0, Turn::ePhase::Planting, false, false, false},
        {0, Turn::ePhase::Planting, true, true, false},
    };
    for (const Row& row : rows) {
        gs->Turn.PlayerIdx = row.turnSeat;
        gs->Turn.Phase = row.phase;
        // Modifiers and discard pile live on the player and would carry over from row to row. They
        // are emptied first, so a row has either one modifier of 5 decay or none.
        P().ClearCardResourceModifiers();
        if (row.spoiled)
            P().AddCardResourceModifier(CardRef::Null, Currency::Zero.With(&Currency::Decay, 5));
        P().Discard.clear();
        // The card stays in the field list as well, so it is its presence in the discard pile that
        // must make it unusable.
        if (row.inDiscard) P().Discard.push_back(card);
        EXPECT_EQ(druid.IsUsable(P(), *gs, card), row.usable)
            << row.turnSeat << " " << static_cast<int>(row.phase) << " " << row.spoiled;
    }
}

TEST(BaseHeuristics, TheirValuesFollowTheWeights) {
    auto gs = test::NewState(2);
    Player& p = gs->Players[0];
    Card& cc = Card::Null();  // every slot free
    // The four weights differ from one another, so a heuristic that used the wrong one would show.
    // Half of GROWTH is 1, while half of the others would be 1.5, 2.5 or 3.5.
    const float VP = 3, GROWTH = 2, MANA = 5, SPIRIT = 7;
    struct Row {
        std::shared_ptr<AdvancementAbilityBehaviour> ability;
        float value;
    };
    const Row rows[] = {
        {std::make_shared<CleansingRain>(), GROWTH * 0.5f},
        {std::make_shared<PeacekeeperDruid>(), GROWTH * 0.5f},
        {std::make_shared<CalmWeather>(), GROWTH * 0.5f},
        {std::make_shared<DeadwoodHarvester>(), GROWTH * 0.5f},
        {std::make_shared<MindfulOwl>(), GROWTH * 0.5f},
    };
    // The rating is asked for with a default Advancement reference and no resources, so the value
    // rests on the weights and the free slots of the card alone.
    for (const Row& row : rows)
        EXPECT_FLOAT_EQ(row.ability->CalculateFlagsHeuristic(p, *gs, AdvancementRef(), cc,
                                                             Currency::Zero, VP, GROWTH, MANA,
                                                             SPIRIT),
                        row.value);
    ManaTokenActiveBehaviour token;
    // The token is worth exactly one mana, so its value is the MANA weight, 5.
    EXPECT_FLOAT_EQ(token.Heuristic(p, *gs, VP, GROWTH, MANA, SPIRIT), MANA);
}

TEST(AbilityHost, WithoutAControllerTheAbilitiesFailClearly) {
    UnavailableAbilityHost host;
    // The exception is caught by hand because its message is checked too: it must name the method
    // that was called, so that a failure tells which host service an ability needed.
    try {
        (void)host.IsLastActionCancelledDecision(1);
        FAIL();
    } catch (const AbilityNotImplementedError& e) {
        EXPECT_NE(std::string(e.what()).find("IsLastActionCancelledDecision"), std::string::npos);
    }
    EXPECT_THROW(host.Controller(), AbilityNotImplementedError);
}

}  // namespace
}  // namespace kt
