// The base set's choosing and invoked abilities played through the controller: their effect on
// a rigged game, the same hashes on replay from the saved text, the declined choices of humans
// and computers, the Tarn card's answer waiting in the log, and the save-version gates.

#include <gtest/gtest.h>

#include <algorithm>

#include "controller/tests/ability_fixture.h"
#include "engine/log.h"
#include "rules/advancement_ability.h"
#include "rules/base_tarn_abilities.h"
#include "rules/rules_extensions.h"

namespace kt::test {
namespace {

// Compares references, not card contents, so two cards with the same Advancements are still told
// apart.
bool In(const std::vector<CardRef>& pile, CardRef c) {
    return std::find(pile.begin(), pile.end(), c) != pile.end();
}

// Sets the seat's spoilage to exactly `target` through its player-wide modifier.
void SetSpoilage(Player& p, int32_t target) {
    // The modifier adds to what is already there, so only the difference goes in: with a spoilage
    // of 2 and a target of 5 it is Decay +3, and a target below the present value gives a negative
    // amount. The spoilage is measured at the time of the call, so later changes to the seat can
    // move it again.
    p.AddCardResourceModifier(CardRef::Null,
                              Currency::Zero.With(&Currency::Decay, target - p.EvaluateSpoilage()));
}

// One row of the parameterised test. The rig runs once for the live game and again for the replay,
// so it must depend on nothing but the state it is given. The other two functions see only the
// live game.
struct AbilityCase {
    const char* name;
    Turn::ePhase phase;
    bool decline;
    Rig rig;
    // The action that makes the ability act, from the rigged state.
    std::function<ActionPtr(RiggedGame&)> act;
    // Checks after the action (and its answer) was played; `before` is a copy of seat 0's piles
    // taken just before.
    std::function<void(RiggedGame&, const Player& before)> expect;
};

// Gives the null card id for an empty pile, so a missing offer fails the comparison instead of
// reading past the end.
int32_t FirstOf(const std::vector<CardRef>& v) { return v.empty() ? kNullCardId : v.front().ID; }

// The seat must already have a card on deck, since the optional is dereferenced unchecked.
void SleeveOnDeck(GameState& gs, const char* design) {
    Sleeve(gs, *gs.Players[0].OnDeck, design);
}

ActionPtr Push(RiggedGame&) { return std::make_shared<PlantingPushStartMarker>(0); }

// Finds the seat's Tarn card by its design name, because its id is not known before the game is
// rigged. Returns null if the seat does not hold the design, so the card must have been given
// first.
ActionPtr InvokeTarn(RiggedGame& r, const char* design) {
    for (TarnCardRef t : r.Seat(0).TarnCards)
        if (t.GetTarnCard(r.State().GetTarnCardIndex()).Data().ObjectName == design)
            return std::make_shared<InvokeTarnCardAction>(0, t.ID, false);
    return nullptr;
}

// A field card carrying a Guardian design, and the Ashfold of Ents.
void RigAshfold(GameState& gs) {
    // The last field card is the one that the Ashfold cases expect as the single offer and whose
    // Guardian count they read.
    Sleeve(gs, gs.Players[0].Field.back(), "Dawnsinger");
    GiveTarn(gs, 0, "AshfoldOfEnts");
}

void RigSunstone(GameState& gs) {
    // Sunstone Aerie needs mana to pay with and a spirit that is not wild. Both go into the
    // player-wide modifier on top of whatever was dealt, and the same modifier later shows the
    // spirit turned from animal to wild.
    GiveTarn(gs, 0, "SunstoneAerie");
    gs.Players[0].AddCardResourceModifier(
        CardRef::Null, Currency::Zero.With(&Currency::Mana, 3).With(&Currency::AnimalSpirit, 1));
}

// Googletest calls this while it registers the tests, before any game exists, so the rows hold
// functions to be run later and no game state.
std::vector<AbilityCase> Cases() {
    // These four rigs change the card on deck, because the push plays that card and its
    // when-played ability asks the question.
    auto calm = [](GameState& gs) { SleeveOnDeck(gs, "CalmWeather"); };
    auto rain = [](GameState& gs) { SleeveOnDeck(gs, "CleansingRain"); };
    auto deadwood = [](GameState& gs) { SleeveOnDeck(gs, "DeadwoodHarvester"); };
    auto owl = [](GameState& gs) { SleeveOnDeck(gs, "MindfulOwl"); };
    // Shared by the two designs that discard from the field. The offer must equal the field as it
    // was before the push, and the former on-deck card must now lie in the field.
    auto fieldDiscarded = [](RiggedGame& r, const Player& before) {
        ASSERT_FALSE(before.Field.empty());
        EXPECT_EQ(r.Chooser->LastOffer, before.Field);  // the played card is not offered
        EXPECT_TRUE(In(r.Seat(0).Discard, before.Field.front()));
        EXPECT_TRUE(In(r.Seat(0).Field, *before.OnDeck));
    };
    return {
        {"CalmWeatherDiscardsTheTopCard", Turn::ePhase::Planting, false, calm, Push,
         [](RiggedGame& r, const Player& before) {
             ASSERT_FALSE(before.Deck.empty());
             // The front of the deck is its top card, the one that Calm Weather may discard.
             EXPECT_EQ(FirstOf(r.Chooser->LastOffer), before.Deck.front().ID);
             EXPECT_TRUE(In(r.Seat(0).Discard, before.Deck.front()));
         }},
        {"CalmWeatherDeclinedKeepsIt", Turn::ePhase::Planting, true, calm, Push,
         [](RiggedGame& r, const Player& before) {
             // Shows that the question was really put; without it, an ability that never ran would
             // pass as a declined one.
             EXPECT_EQ(r.Chooser->Asked, 1);
             EXPECT_FALSE(In(r.Seat(0).Discard, before.Deck.front()));
             // The push turns up a new card afterwards, so the card that was kept on top of the
             // deck is now the one on deck.
             EXPECT_EQ(r.Seat(0).OnDeck->ID, before.Deck.front().ID);
         }},
        {"CleansingRainDiscardsFromTheDeck", Turn::ePhase::Planting, false, rain, Push,
         [](RiggedGame& r, const Player& before) {
             // The whole deck is offered, in its own order, unlike Calm Weather's single card.
             EXPECT_EQ(r.Chooser->LastOffer, before.Deck);
             EXPECT_TRUE(In(r.Seat(0).Discard, before.Deck.front()));
         }},
        {"CleansingRainDeclined", Turn::ePhase::Planting, true, rain, Push,
         [](RiggedGame& r, const Player& before) {
             EXPECT_EQ(r.Seat(0).Discard.size(), before.Discard.size());
         }},
        {"DeadwoodHarvesterDiscardsFromTheField", Turn::ePhase::Planting, false, deadwood, Push,
         fieldDiscarded},
        {"MindfulOwlDiscardsFromTheField", Turn::ePhase::Planting, false, owl, Push,
         fieldDiscarded},
        {"AshfoldOfEntsGivesAGuardian", Turn::ePhase::Harvest, false, RigAshfold,
         [](RiggedGame& r) { return InvokeTarn(r, "AshfoldOfEnts"); },
         [](RiggedGame& r, const Player& before) {
             // Taken from the copy made before the action, so a change of the field cannot shift
             // which card is meant.
             const CardRef target = before.Field.back();
             EXPECT_EQ(r.Chooser->LastOffer, std::vector<CardRef>{target});
             EXPECT_EQ(r.Seat(0).GetCardResourceModifier(target).Guardian, 1);
         }},
        {"SunstoneAerieTurnsASpiritWild", Turn::ePhase::Harvest, false, RigSunstone,
         [](RiggedGame& r) { return InvokeTarn(r, "SunstoneAerie"); },
         [](RiggedGame& r, const Player&) {
             const Player& p = r.Seat(0);
             // Payment is recorded as a transaction of the turn, marked as an ability invocation.
             // The rig's one animal spirit goes to 0 and one wild spirit appears in its place.
             ASSERT_EQ(p.CurrentTurnTransactions.size(), 1u);
             EXPECT_EQ(p.CurrentTurnTransactions[0].GetCurrency(),
                       TarnCards::SunstoneAerie::SunstoneAerieCost);
             EXPECT_EQ(p.CurrentTurnTransactions[0].PCardType(),
                       Transaction::ePCardType::AbilityInvokation);
             const Currency m = p.GetCardResourceModifier(CardRef::Null);
             EXPECT_EQ(m.AnimalSpirit, 0);
             EXPECT_EQ(m.WildSpirit, 1);
         }},
        {"SunstoneAerieRefusedCostsNothing", Turn::ePhase::Harvest, true, RigSunstone,
         [](RiggedGame& r) { return InvokeTarn(r, "SunstoneAerie"); },
         [](RiggedGame& r, const Player&) {
             // The cost falls due only when the offer is accepted, so a refusal leaves no
             // transaction and the animal spirit stays at 1.
             EXPECT_TRUE(r.Seat(0).CurrentTurnTransactions.empty());
             EXPECT_EQ(r.Seat(0).GetCardResourceModifier(CardRef::Null).AnimalSpirit, 1);
         }},
        {"PeacekeeperDruidTurnsUpANewCard", Turn::ePhase::Planting, false,
         [](GameState& gs) {
             Sleeve(gs, gs.Players[0].Field.front(), "PeacekeeperDruid");
             // Comes after the sleeving because it measures the present spoilage; in the other
             // order, spoilage brought by the new Advancement would be added on top of the 5.
             SetSpoilage(gs.Players[0], 5);
         },
         [](RiggedGame& r) {
             // Relies on Sleeve putting the new Advancement last on the card, so the back of the
             // list is the druid.
             const Card& c = r.Seat(0).Field.front().GetCard(r.State().GetCardIndex());
             return std::make_shared<InvokeAdvancementAction>(0, c.AdvancementRefs().back().ID,
                                                              false);
         },
         [](RiggedGame& r, const Player& before) {
             // This ability asks nothing. The card that was on deck goes to the discard pile and
             // the top of the deck takes its place.
             EXPECT_EQ(r.Chooser->Asked, 0);
             EXPECT_TRUE(In(r.Seat(0).Discard, *before.OnDeck));
             ASSERT_TRUE(r.Seat(0).OnDeck);
             EXPECT_EQ(r.Seat(0).OnDeck->ID, before.Deck.front().ID);
         }},
        {"BloomingArborUnspoilsAndLeaves", Turn::ePhase::Planting, false,
         [](GameState& gs) {
             GiveTarn(gs, 0, "BloomingArbor");
             SetSpoilage(gs.Players[0], 4);
         },
         [](RiggedGame& r) { return InvokeTarn(r, "BloomingArbor"); },
         [](RiggedGame& r, const Player&) {
             // Takes one off the spoilage, from 4 to 3, and the Tarn card leaves the seat's hand
             // of cards.
             EXPECT_EQ(r.Seat(0).EvaluateSpoilage(), 3);
             EXPECT_TRUE(r.Seat(0).TarnCards.empty());
         }},
    };
}

class BaseAbility : public ::testing::TestWithParam<AbilityCase> {};

// Plays one row live, checks its effect, then replays it. Both seats are computers, so the
// scripted chooser answers at once and no dialog is needed.
TEST_P(BaseAbility, ActsLiveAndReplaysToTheSameHashes) {
    const AbilityCase& c = GetParam();
    ScriptedChooser chooser;
    chooser.Decline = c.decline;
    RiggedGame live = StartRigged(FreshPersistent({ePlayerType::AI, ePlayerType::AI}), chooser,
                                  c.rig, c.phase);
    // Cloned after the rig and before the action, because playing moves cards between the very
    // piles that the checks compare.
    Player before = live.Seat(0).Clone();
    ActionPtr action = c.act(live);
    ASSERT_NE(action, nullptr);
    live.Play(action);
    c.expect(live, before);
    // The rig changes the state without an action in the log, so the replay needs the same rig and
    // phase to start from the same position.
    ExpectReplayMatches(live, c.rig, c.phase);
}

// The row names become test names, so they must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, BaseAbility, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the Tarn card's answer waits in the log --------------------------------------------------

TEST(TarnCardAnswer, WaitsInTheLogUntilThePhaseLoopPlaysIt) {
    ScriptedChooser chooser;
    RiggedGame r = StartRigged(FreshPersistent({ePlayerType::AI, ePlayerType::AI}), chooser,
                               RigSunstone, Turn::ePhase::Harvest);
    GameActionLog& log = r.Controller().ActionLog();
    // Queued, taken out and processed by hand instead of through Play, in order to stop between
    // the ability and its answer.
    ASSERT_TRUE(r.Controller().EnqueueAction(InvokeTarn(r, "SunstoneAerie")));
    ActionPtr invoke = log.Dequeue();
    RunRoutineImmediate(r.Controller().ProcessEvent(*invoke));
    // The ability has run and paid; its answer is the next unplayed entry, not yet applied.
    ASSERT_FALSE(log.IsEmpty());
    // Peek leaves the entry in the log, so PlayQueued below still finds it. At this point the cost
    // is already recorded, while the wild spirit count is still 0; it becomes 1 when the answer is
    // played.
    EXPECT_NE(dynamic_cast<DecisionResourceModAction*>(log.Peek().get()), nullptr);
    EXPECT_EQ(r.Seat(0).CurrentTurnTransactions.size(), 1u);
    EXPECT_EQ(r.Seat(0).GetCardResourceModifier(CardRef::Null).WildSpirit, 0);
    PlayQueued(r.Controller());
    EXPECT_EQ(r.Seat(0).GetCardResourceModifier(CardRef::Null).WildSpirit, 1);
}

// --- declined choices ---------------------------------------------------------------------------

// The Ashfold of Ents declined: a human may invoke it again this turn, a computer may not.
TEST(DeclinedChoice, GivesAHumansInvocationBackButNotAComputers) {
    // The same game runs twice with only the type of seat 0 changed, so the difference in
    // HasInvoked at the end is due to that alone.
    for (const ePlayerType type : {ePlayerType::Human, ePlayerType::AI}) {
        SCOPED_TRACE(static_cast<int>(type));
        ScriptedChooser chooser;
        chooser.Decline = true;
        RiggedGame r = StartRigged(FreshPersistent({type, ePlayerType::AI}), chooser, RigAshfold,
                                   Turn::ePhase::Harvest);
        ActionPtr invoke = InvokeTarn(r, "AshfoldOfEnts");
        // The id is read from the action before it is played, and names the card for the later
        // HasInvoked checks.
        const auto tarn = TarnCardRef(static_cast<InvokeTarnCardAction&>(*invoke).TCardID);
        ASSERT_TRUE(r.Controller().EnqueueAction(invoke));
        ActionPtr played = r.Controller().ActionLog().Dequeue();
        RunRoutineImmediate(r.Controller().ProcessEvent(*played));
        // The invocation was processed outside the usual queue, so its hash is taken here; the
        // replay at the end compares hashes.
        r.Controller().DoHash();
        if (type == ePlayerType::Human) {
            // The silent delegate's dialog answers nothing; the human's refusal is queued as a
            // dialog queues it.
            EXPECT_EQ(chooser.Asked, 0);
            // A refusal is an ordinary decision with the null card as its target and no currency.
            // Its last argument is the id of the Tarn card that asked, which ties the answer to
            // the invocation to be given back.
            r.Controller().EnqueueAction(std::make_shared<DecisionResourceModAction>(
                0, kNullCardId, Currency::Zero, ePCard::TarnCard, tarn.ID));
        }
        // Until the answer is played both players count as having invoked the card. Playing the
        // refusal clears the mark for the human and leaves it for the computer, and in neither
        // case does a card gain a Guardian.
        EXPECT_TRUE(r.Seat(0).HasInvoked(tarn));
        PlayQueued(r.Controller());
        EXPECT_EQ(r.Seat(0).HasInvoked(tarn), type == ePlayerType::AI);
        EXPECT_EQ(r.Seat(0).GetCardResourceModifier(r.Seat(0).Field.back()).Guardian, 0);
        ExpectReplayMatches(r, RigAshfold, Turn::ePhase::Harvest);
    }
}

// An answer already in the log is used without asking: a human's answer to a when-played
// question, arrived with the push.
TEST(DecisionFromTheLog, IsPlayedWithoutAskingAndReplays) {
    auto rig = [](GameState& gs) { SleeveOnDeck(gs, "CalmWeather"); };
    ScriptedChooser chooser;
    RiggedGame r = StartRigged(FreshPersistent({ePlayerType::Human, ePlayerType::AI}), chooser,
                               rig, Turn::ePhase::Planting);
    // Both references are copied before the push, since the push moves these cards out of their
    // places.
    const CardRef top = r.Seat(0).Deck.front();
    const CardRef onDeck = *r.Seat(0).OnDeck;
    const CardRef calm = onDeck;  // the vertical ability's source is the deck card
    // The answer is queued right behind the push, so it is the next entry in the log when the
    // ability asks. In the opposite order it would be played before there was a question.
    r.Controller().EnqueueAction(std::make_shared<PlantingPushStartMarker>(0));
    r.Controller().EnqueueAction(std::make_shared<DecisionDiscardAction>(0, top.ID, ePCard::Card,
                                                                         calm.ID, false));
    PlayQueued(r.Controller());
    EXPECT_EQ(chooser.Asked, 0);
    EXPECT_TRUE(In(r.Seat(0).Discard, top));
    ExpectReplayMatches(r, rig, Turn::ePhase::Planting);
}

// Here seat 0 is human and the push comes without an answer behind it, so the game must go on
// instead of waiting.
TEST(DecisionFromTheLog, AnAskerThatQueuesNothingLeavesTheQuestionUnanswered) {
    auto rig = [](GameState& gs) { SleeveOnDeck(gs, "CalmWeather"); };
    ScriptedChooser chooser;
    RiggedGame r = StartRigged(FreshPersistent({ePlayerType::Human, ePlayerType::AI}), chooser,
                               rig, Turn::ePhase::Planting);
    // Opened after the setup, so only messages logged while the push is played are counted.
    ScopedLogCapture capture;
    r.Play(std::make_shared<PlantingPushStartMarker>(0));
    EXPECT_EQ(capture.Count(LogLevel::Error, "No answer was queued"), 1);
    // Looks through the whole log: the unanswered question must not leave a made-up decision in
    // it, which a replay would then play.
    for (const auto& e : r.Controller().ActionLog().Entries())
        EXPECT_EQ(dynamic_cast<const DecisionResultAction*>(e->Action.get()), nullptr);
}

// --- version gates --------------------------------------------------------------------------

// Counts the when-brought-on-deck hooks it runs.
class BroughtOnDeckCounter final : public InlineAdvancementAbilityBehaviour {
public:
    // Mutable because the hook is const and yet has to count its runs.
    mutable int Runs = 0;
    Routine WhenBroughtOnDeck(AbilityCall, IPhysicalCard&, Card&) const override {
        ++Runs;
        // Makes the body a coroutine, as the Routine return type requires even though there is
        // nothing to wait for.
        co_return;
    }
};

TEST(PeacekeeperDruidVersions, FromVersion17TheNewCardRunsItsBroughtOnDeckHooks) {
    for (const int32_t version : {16, 17}) {
        SCOPED_TRACE(version);
        // Static, so the rig can use it without capturing it and the address injected into the
        // card stays valid for both versions. One object serves both rounds, which is why the
        // count is reset.
        static BroughtOnDeckCounter counter;
        counter.Runs = 0;
        auto rig = [](GameState& gs) {
            Player& p = gs.Players[0];
            const AdvancementRef druid = Sleeve(gs, p.Field.front(), "PeacekeeperDruid");
            CardIndex& cards = gs.GetCardIndex();
            // The top of the deck is the card that the druid will turn up, so the counting ability
            // is injected there, with the druid's Advancement as its source.
            Card& next = p.Deck.front().GetCard(cards);
            next.InjectTempAbility(&counter, druid.GetAdvancement(gs.GetAdvancementIndex()));
            SetSpoilage(p, 5);
        };
        ScriptedChooser chooser;
        RiggedGame r = StartRigged(FreshPersistent({ePlayerType::AI, ePlayerType::AI}, version),
                                   chooser, rig, Turn::ePhase::Planting);
        const Card& field = r.Seat(0).Field.front().GetCard(r.State().GetCardIndex());
        r.Play(std::make_shared<InvokeAdvancementAction>(0, field.AdvancementRefs().back().ID,
                                                         false));
        // Version 16 turns the card up without running its hooks, giving 0, and version 17 runs
        // them once. Older saves keep the old behaviour and so still replay to their hashes.
        EXPECT_EQ(counter.Runs, version >= 17 ? 1 : 0);
        // The replay runs the rig again with the same counter; without the reset, version 17 would
        // reach 2.
        counter.Runs = 0;
        ExpectReplayMatches(r, rig, Turn::ePhase::Planting);
        EXPECT_EQ(counter.Runs, version >= 17 ? 1 : 0);
    }
}

// --- Tarn-card rules ----------------------------------------------------------------------------

TEST(TarnCardRules, StreamOfVigorYieldsTwoManaAndRaisesTheLimitAtHarvest) {
    ScriptedChooser chooser;
    RiggedGame r = StartRigged(FreshPersistent({ePlayerType::AI, ePlayerType::AI}), chooser,
                               nullptr, Turn::ePhase::Planting);
    // Given directly to the running game, without a rig, as this test makes no replay.
    const TarnCardRef ref = GiveTarn(r.State(), 0, "StreamOfVigor");
    const TarnCard& tarn = ref.GetTarnCard(r.State().GetTarnCardIndex());
    const TarnCardAbilityBehaviour& b = tarn.Data().Behaviour();
    EXPECT_EQ(b.WhenInField(r.State(), 0, tarn), Currency::Zero.With(&Currency::Mana, 2));
    EXPECT_EQ(r.Seat(0).MaxAdvancementPurchase, 2);
    // The limit is raised as a side effect of evaluating the resources in the harvest, not by
    // setting the phase: it is 2 before the evaluation and 3 after it. A further evaluation in the
    // discard phase leaves it at 3.
    r.State().Turn.Phase = Turn::ePhase::Harvest;
    const int32_t withCard = r.Seat(0).GetEvaluatedResources(r.State()).Mana;
    EXPECT_EQ(r.Seat(0).MaxAdvancementPurchase, 3);
    r.State().Turn.Phase = Turn::ePhase::Discard;
    r.Seat(0).GetEvaluatedResources(r.State());
    EXPECT_EQ(r.Seat(0).MaxAdvancementPurchase, 3);
    // Back to the phase in which withCard was measured, so the missing card accounts for the whole
    // difference of 2 mana.
    r.State().Turn.Phase = Turn::ePhase::Harvest;
    r.Seat(0).TarnCards.clear();
    EXPECT_EQ(r.Seat(0).GetEvaluatedResources(r.State()).Mana, withCard - 2);
}

TEST(TarnCardRules, BloomingArborAboveTheLimitStaysSpoiledAndIsDiscardedAllTheSame) {
    ScriptedChooser chooser;
    auto rig = [](GameState& gs) {
        GiveTarn(gs, 0, "BloomingArbor");
        SetSpoilage(gs.Players[0], 6);
    };
    RiggedGame r = StartRigged(FreshPersistent({ePlayerType::AI, ePlayerType::AI}), chooser, rig,
                               Turn::ePhase::Planting);
    const TarnCardRef arbor = r.Seat(0).TarnCards.front();
    EXPECT_TRUE(IsUsable(arbor, r.Seat(0), r.State()));
    r.Play(InvokeTarn(r, "BloomingArbor"));
    // One is taken off as usual, from 6 to 5, which is still above the 3 that counts as the limit
    // below. The card is spent although the seat stays spoiled, so being usable does not promise
    // that it helps.
    EXPECT_EQ(r.Seat(0).EvaluateSpoilage(), 5);
    EXPECT_TRUE(r.Seat(0).TarnCards.empty());
    // At the limit it is not offered.
    RiggedGame low = StartRigged(FreshPersistent({ePlayerType::AI, ePlayerType::AI}), chooser,
                                 [](GameState& gs) {
                                     GiveTarn(gs, 0, "BloomingArbor");
                                     SetSpoilage(gs.Players[0], 3);
                                 },
                                 Turn::ePhase::Planting);
    EXPECT_FALSE(IsUsable(low.Seat(0).TarnCards.front(), low.Seat(0), low.State()));
}

// Each refused row breaks a single condition of the first one: the phase, the kind of spirit or
// the mana. The -100 outweighs any mana that the deal may have brought.
TEST(TarnCardRules, SunstoneAerieIsUsableOnlyInTheHarvestWithManaAndANonWildSpirit) {
    struct Row {
        Turn::ePhase phase;
        Currency extra;
        bool usable;
    };
    const Currency mana3 = Currency::Zero.With(&Currency::Mana, 3);
    const Row rows[] = {
        {Turn::ePhase::Harvest, mana3.With(&Currency::AnimalSpirit, 1), true},
        {Turn::ePhase::Planting, mana3.With(&Currency::AnimalSpirit, 1), false},
        {Turn::ePhase::Harvest, mana3.With(&Currency::WildSpirit, 2), false},
        {Turn::ePhase::Harvest, Currency::Zero.With(&Currency::Mana, -100).With(&Currency::SkySpirit, 1),
         false},
    };
    for (const Row& row : rows) {
        ScriptedChooser chooser;
        RiggedGame r = StartRigged(FreshPersistent({ePlayerType::AI, ePlayerType::AI}), chooser,
                                   nullptr, row.phase);
        GiveTarn(r.State(), 0, "SunstoneAerie");
        Player& p = r.Seat(0);
        // Cancel the dealt spirits so only the row's extra counts.
        const Currency held = p.GetEvaluatedResources(r.State());
        // The calls to With bind tighter than the minus, so the three of them build the amount to
        // subtract. With two animal spirits dealt and one in the row, the modifier is -1 and the
        // seat ends up with 1.
        p.AddCardResourceModifier(CardRef::Null,
                                  row.extra - Currency::Zero.With(&Currency::AnimalSpirit, held.AnimalSpirit)
                                                  .With(&Currency::ForestSpirit, held.ForestSpirit)
                                                  .With(&Currency::SkySpirit, held.SkySpirit));
        EXPECT_EQ(IsUsable(p.TarnCards.front(), p, r.State()), row.usable)
            << static_cast<int>(row.phase);
    }
}

TEST(TarnCardRules, AcceptingSunstoneAerieWithTheLastManaTurnsTheManaTokenToUsing) {
    ScriptedChooser chooser;
    auto rig = [](GameState& gs) {
        GiveTarn(gs, 0, "SunstoneAerie");
        Player& p = gs.Players[0];
        // Set before the mana is measured, so whatever the active token contributes is part of the
        // count. The modifier then brings the total to exactly 2: a seat with 5 gets -3.
        p.Amulet()->State = Amulet::AmuletState::Active;
        const int32_t mana = p.GetEvaluatedResources(gs).Mana;
        p.AddCardResourceModifier(CardRef::Null, Currency::Zero.With(&Currency::Mana, 2 - mana)
                                                     .With(&Currency::AnimalSpirit, 1));
    };
    RiggedGame r = StartRigged(FreshPersistent({ePlayerType::AI, ePlayerType::AI}), chooser, rig,
                               Turn::ePhase::Harvest);
    // These check the rig itself, so a wrong starting position is not mistaken for a fault in the
    // ability.
    ASSERT_NE(r.Seat(0).Amulet(), nullptr);
    ASSERT_EQ(r.Seat(0).Amulet()->State, Amulet::AmuletState::Active);
    ASSERT_EQ(r.Seat(0).GetEvaluatedResources(r.State()).Mana, 2);
    r.Play(InvokeTarn(r, "SunstoneAerie"));
    EXPECT_EQ(r.Seat(0).Amulet()->State, Amulet::AmuletState::Using);
    ExpectReplayMatches(r, rig, Turn::ePhase::Harvest);
}

TEST(TarnCardRules, AshfoldOfEntsTargets) {
    ScriptedChooser chooser;
    RiggedGame r = StartRigged(FreshPersistent({ePlayerType::AI, ePlayerType::AI}), chooser,
                               nullptr, Turn::ePhase::Harvest);
    GameState& gs = r.State();
    Player& p = r.Seat(0);
    const TarnCardRef ashfold = GiveTarn(gs, 0, "AshfoldOfEnts");
    TarnCard& me = ashfold.GetTarnCard(gs.GetTarnCardIndex());
    ASSERT_GE(p.Field.size(), 2u);
    // Nothing needs a Guardian and the field is not empty: the field card with the most
    // Advancements (the earliest among equals); the card is not usable.
    EXPECT_FALSE(IsUsable(ashfold, p, gs));
    // The second field card, not the first, so the preference for the earliest among equals cannot
    // explain the result; the four added Advancements must.
    const CardRef busiest = p.Field[1];
    for (const char* design : {"Seedling", "Aurora", "Grassland", "EarthchantChorus"})
        Sleeve(gs, busiest, design);
    std::vector<CardRef> t = TarnCards::AshfoldOfEnts::FindSelectableTargetCards(p, gs, me);
    EXPECT_EQ(t, std::vector<CardRef>{busiest});
    // Only the card on deck needs one: it and the busiest field card.
    Sleeve(gs, *p.OnDeck, "Grovetender");
    EXPECT_TRUE(IsUsable(ashfold, p, gs));
    t = TarnCards::AshfoldOfEnts::FindSelectableTargetCards(p, gs, me);
    // The order counts in this comparison: the card on deck comes before the field card.
    EXPECT_EQ(t, (std::vector<CardRef>{*p.OnDeck, busiest}));
    // Not in the discard phase.
    gs.Turn.Phase = Turn::ePhase::Discard;
    EXPECT_FALSE(IsUsable(ashfold, p, gs));
}

// --- whole games ------------------------------------------------------------------------------

TEST(WholeGame, TheBaseSetsQuestionsAreAnsweredAndReplayed) {
    int answers = 0;
    for (int seats : {2, 3, 4}) {
        // Fixed numbers that differ by seat count, 13 to 15 here, keep each game repeatable, so a
        // failure can be reproduced.
        RandomMoveStandIn ai(11u + static_cast<uint64_t>(seats));
        Game g = PlayWholeGame(seats, 4242 + seats, ai);
        ASSERT_TRUE(g.Controller->GameOver);
        for (const auto& e : g.Persistent->ActionLog->Entries())
            if (dynamic_cast<const DecisionResultAction*>(e->Action.get())) ++answers;
        // The replay starts from the save text, parsed and post-processed as a loaded game would
        // be, and Preload then plays the logged actions. It must find no desync and stop at the
        // last entry, so a log of 100 entries ends at position 99.
        Game replay = NewGame(SaveGameUtils::PostProcess(PersistentGameState::FromJsonText(
                                  g.Persistent->ToJsonText(), "test")),
                              &ai);
        Preload(*replay.Controller);
        EXPECT_TRUE(replay.Controller->Desyncs().empty());
        EXPECT_EQ(replay.Persistent->ActionLog->Position(), g.Persistent->ActionLog->Size() - 1);
    }
    // Summed over the three games. Without it, the test would also pass if no ability had ever
    // asked a question.
    EXPECT_GT(answers, 0);
}

}  // namespace
}  // namespace kt::test
