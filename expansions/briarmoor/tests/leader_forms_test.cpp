// The Briarmoor leader forms on rigged games, each side as the one in play: the box tokens of
// Ashae, Dione's grant and borrowed cards, GinGan's replaced card and the neighbours' discards,
// Guilduin's copy, Hempero's market, Nepeto's discounted offer and Cyrilla's Guardian, asked of
// computer and human seats; and the computer estimates that must stay finite.

#include <gtest/gtest.h>

#include <cmath>

#include "controller/decision_actions.h"
#include "expansions/briarmoor/leader_forms.h"
#include "expansions/briarmoor/tests/briarmoor_fixture.h"
#include "foundation/collection_ext.h"
#include "rules/ability_heuristics.h"
#include "rules/advancement.h"
#include "rules/base_tarn_abilities.h"
#include "rules/card.h"
#include "rules/game_state.h"
#include "rules/player.h"

namespace kt::test {
namespace {

using namespace Briarmoor::Leaders;

// Passes no rig, so a test makes its own changes to the state after the game has started. Harvest
// is the default phase; tests that depend on another one pass it.
RiggedGame Rigged(std::vector<ePlayerType> seats, ScriptedChooser& chooser,
                  Turn::ePhase phase = Turn::ePhase::Harvest) {
    return StartBriarmoor(BriarmoorPersistent(std::move(seats)), chooser, nullptr, phase);
}

Card& CardOf(RiggedGame& r, CardRef ref) { return ref.GetCard(r.State().GetCardIndex()); }

// Sleeves the leader whose start side is `start` as the first Advancement of the card, active,
// with the side asked for in play.
Advancement& Lead(RiggedGame& r, CardRef card, const std::string& start, bool upgraded) {
    // The search compares the name of the start side, so callers pass a name such as AshaeStarter
    // even when they want the upgraded side. The side is switched only after the match, and
    // entries without a leader are skipped.
    AdvancementIndex& advs = r.State().GetAdvancementIndex();
    for (LeaderRef l : r.State().Leaders) {
        Advancement* a = l.GetLeader(advs);
        if (!a || a->GetLeaderData().ObjectName != start) continue;
        CardOf(r, card).InsertAdvancement(0, l, advs);
        a->SetUpgraded(upgraded);
        a->Active = true;
        // Comes last so that the card's abilities are worked out with the leader inserted, on the
        // right side and active.
        CardOf(r, card).UpdateAllAbilities();
        return *a;
    }
    // A misspelt name, or a leader that is not in this game, ends the test here instead of letting
    // it go on with no leader in play.
    throw std::logic_error("no leader " + start);
}

// Reads the behaviour through the leader's current data, so the result depends on the side that
// Lead put in play.
const LeaderBehaviour& Form(const Advancement& leader) {
    return *leader.GetLeaderData().GetLeaderBehaviour();
}

// Equal weights, so no kind of gain is favoured in an estimate.
PriorityWeights Weights() { return {1.f, 1.f, 1.f, 1.f}; }

float Heuristic(RiggedGame& r, Player& p, const Advancement& leader, CardRef card) {
    const PriorityWeights w = Weights();
    return Form(leader).CalculateFlagsHeuristic(p, r.State(), AdvancementRef(leader.ID),
                                                CardOf(r, card), Currency::Zero, w.VP, w.GROWTH,
                                                w.MANA, w.SPIRIT);
}

// Collects the controller's actions of type T by walking the index up from 1 until GetLastAction
// returns null. Actions of other types are skipped by the failed cast, so a test can count one
// kind of decision without caring what else was queued.
template <class T>
std::vector<std::shared_ptr<const T>> Queued(RiggedGame& r) {
    std::vector<std::shared_ptr<const T>> out;
    for (int32_t k = 1; r.Controller().GetLastAction(k); ++k)
        if (auto a = std::dynamic_pointer_cast<const T>(r.Controller().GetLastAction(k)))
            out.push_back(a);
    return out;
}

TEST(BriarmoorAshae, BoxTokensAtHarvestStartFromTwoOrThePrintedDecay) {
    // Both sides run through the same steps in a fresh game; only the expected number of tokens
    // differs, 2 for the start side and the sum of printed Decay for the upgraded one.
    for (const bool upgraded : {false, true}) {
        SCOPED_TRACE(upgraded ? "upgraded" : "start");
        ScriptedChooser chooser;
        RiggedGame r = Rigged({ePlayerType::AI, ePlayerType::AI}, chooser);
        Player& p = r.Seat(0);
        const CardRef card = p.Field.front();
        const Advancement& ashae = Lead(r, card, "AshaeStarter", upgraded);
        int32_t printed = 0;
        // Summed after the leader is sleeved and before the modifier is added, over the whole
        // field, so it is the figure the upgraded side must reach. If modifiers counted, the
        // result would be 2 higher.
        for (CardRef f : p.Field) printed += CardOf(r, f).Resources().Decay;
        // A Decay modifier is not printed: it adds nothing.
        p.AddCardResourceModifier(card, Currency::Zero.With(&Currency::Decay, 2));
        // Kept to show that the harvest adds to BoxVPTokens alone: neither the player's own tokens
        // nor the shared pool may move.
        const int32_t vp = p.VPTokens, pool = r.State().Config->VPTokenCount;
        // Calls the harvest hook directly, so no other harvest step can add tokens of its own.
        RunRoutineImmediate(Form(ashae).WhenHarvested(
            AbilityCall(r.State(), p, NullUIDelegate::staticInstance(), r.Controller()),
            CardOf(r, card), -1));
        EXPECT_EQ(p.BoxVPTokens, upgraded ? printed : 2);
        EXPECT_EQ(p.VPTokens, vp);
        EXPECT_EQ(r.State().Config->VPTokenCount, pool);
    }
}

TEST(BriarmoorAshae, TheUpgradedEstimateOfASeatWithoutCardsIsZero) {
    ScriptedChooser chooser;
    RiggedGame r = Rigged({ePlayerType::AI, ePlayerType::AI}, chooser);
    Player& p = r.Seat(0);
    const CardRef card = p.Field.front();
    const Advancement& ashae = Lead(r, card, "AshaeStarter", true);
    // Checked first with the dealt cards, so the zero below is known to come from the emptied
    // seat.
    EXPECT_TRUE(std::isfinite(Heuristic(r, p, ashae, card)));
    // All four places a card can be are emptied. A plain average over no cards would be 0 / 0,
    // which is NaN, and NaN compares unequal to 0, so the last check would catch it. The leader's
    // card can still be passed in because CardOf looks it up in the card index, not in the field.
    p.Field.clear();
    p.Deck.clear();
    p.Discard.clear();
    p.OnDeck.reset();
    EXPECT_EQ(Heuristic(r, p, ashae, card), 0.f);
}

TEST(BriarmoorDione, TheStartSideIsUsableInTheOwnersTurnUntilSpoiledOrDiscarding) {
    struct Case {
        const char* name;
        Turn::ePhase phase;
        int32_t turn;
        bool spoiled, usable;
    };
    using P = Turn::ePhase;
    // The first two cases are the usable ones; the other three each bring in one obstacle:
    // spoilage, the Discard phase, or another player's turn.
    for (const Case& c : {Case{"Planting", P::Planting, 0, false, true},
                         Case{"Harvest", P::Harvest, 0, false, true},
                         Case{"Spoiled", P::Planting, 0, true, false},
                         Case{"Discard", P::Discard, 0, false, false},
                         Case{"OthersTurn", P::Harvest, 1, false, false}}) {
        SCOPED_TRACE(c.name);
        ScriptedChooser chooser;
        RiggedGame r = Rigged({ePlayerType::AI, ePlayerType::AI}, chooser, c.phase);
        // Seat 0 owns the leader, so a turn index of 1 makes it the opponent's turn.
        r.State().Turn.PlayerIdx = c.turn;
        Player& p = r.Seat(0);
        const CardRef card = p.Field.front();
        const Advancement& dione = Lead(r, card, "DioneStarter", false);
        // The 6 extra Decay push the seat into spoilage. The other cases get -6 instead, so that
        // Decay on the dealt cards cannot spoil the seat and hide the condition under test.
        p.AddCardResourceModifier(card, Currency::Zero.With(&Currency::Decay, c.spoiled ? 6 : -6));
        EXPECT_EQ(Form(dione).IsUsable(p, r.State(), card.Key()), c.usable);
    }
}

TEST(BriarmoorDione, TheGrantIsAskedOfAHumanAndAComputerAndLeftInTheLog) {
    for (const ePlayerType seat : {ePlayerType::Human, ePlayerType::AI}) {
        SCOPED_TRACE(seat == ePlayerType::AI ? "computer" : "human");
        ScriptedChooser chooser;
        RiggedGame r = Rigged({seat, ePlayerType::AI}, chooser);
        // The same delegate is passed for both seat types, so its counter also proves that a
        // computer seat is never shown the dialog.
        BriarmoorHuman human(r.Controller());
        Player& p = r.Seat(0);
        const CardRef card = p.Field.front();
        Advancement& dione = Lead(r, card, "DioneStarter", false);
        RunRoutineImmediate(Form(dione).Invoke(AbilityCall(r.State(), p, human, r.Controller()),
                                               dione, CardOf(r, card)));
        // Exactly one decision must be left behind, whichever kind of seat made the choice.
        const auto answers = Queued<DecisionResourceModAction>(r);
        ASSERT_EQ(answers.size(), 1u);
        const Currency grant = answers[0]->ResourceModifier;
        // Either grant is accepted, since the test is about the choice being made and logged, not
        // about which option the seat prefers.
        EXPECT_TRUE(grant == Currency::Zero.With(&Currency::Mana, 1) ||
                    grant == Currency::Zero.With(&Currency::WildSpirit, 1));
        EXPECT_EQ(human.Asked, seat == ePlayerType::Human ? 1 : 0);
    }
}

TEST(BriarmoorDione, TheUpgradedSideBorrowsTheSingleOpponentsCardOnDeckOnce) {
    ScriptedChooser chooser;
    RiggedGame r = Rigged({ePlayerType::Human, ePlayerType::AI}, chooser);
    BriarmoorHuman human(r.Controller());
    Player& p = r.Seat(0);
    const CardRef card = p.Field.front();
    Advancement& dione = Lead(r, card, "DioneStarter", true);
    // The candidate check below dereferences the opponent's card on deck, so it must exist.
    ASSERT_TRUE(r.Seat(1).OnDeck);
    // With two seats the one opponent sits on both sides of the owner, yet its card must be listed
    // once and not twice.
    EXPECT_EQ(DioneUpgraded::Candidates(p, r.State()), (std::vector<CardRef>{*r.Seat(1).OnDeck}));
    EXPECT_TRUE(Form(dione).IsUsable(p, r.State(), card.Key()));
    RunRoutineImmediate(Form(dione).Invoke(AbilityCall(r.State(), p, human, r.Controller()), dione,
                                           CardOf(r, card)));
    // One card may be borrowed, and the human was offered the same single candidate that was
    // computed above.
    EXPECT_EQ(human.LastMax, 1);
    EXPECT_EQ(human.LastOffer, (std::vector<CardRef>{*r.Seat(1).OnDeck}));
    // Without a card on deck the opponent offers no candidate, and the form must stop being
    // usable.
    r.Seat(1).OnDeck.reset();
    EXPECT_FALSE(Form(dione).IsUsable(p, r.State(), card.Key()));
}

TEST(BriarmoorGinGan, TheStartSideReplacesTheCardOnDeckAndKeepsTheSpoilageFromGrowing) {
    ScriptedChooser chooser;
    RiggedGame r = Rigged({ePlayerType::AI, ePlayerType::AI}, chooser);
    Player& p = r.Seat(0);
    const CardRef card = p.Field.front();
    Advancement& gingan = Lead(r, card, "GinGanStarter", false);
    ASSERT_TRUE(p.OnDeck);
    // Copied by value, because Invoke puts another card in OnDeck.
    const CardRef old = *p.OnDeck;
    // The next card brings 3 more Decay than the one it replaces.
    ASSERT_FALSE(p.Deck.empty());
    // The front of the deck is the card that comes up next. Its extra Decay makes the replacement
    // worse than the old card, so the form has something to make up for.
    p.AddCardResourceModifier(p.Deck.front(), Currency::Zero.With(&Currency::Decay, 3));
    // Spoilage and both yields are read before Invoke, while the old card is still on deck.
    const int32_t spoilage = p.EvaluateSpoilage();
    const Currency newYield = CardOf(r, p.Deck.front()).Resources();
    const Currency oldYield = CardOf(r, old).Resources();
    RunRoutineImmediate(Form(gingan).Invoke(
        AbilityCall(r.State(), p, NullUIDelegate::staticInstance(), r.Controller()), gingan,
        CardOf(r, card)));
    ASSERT_TRUE(p.OnDeck);
    EXPECT_NE(p.OnDeck->ID, old.ID);
    EXPECT_EQ(p.Discard.back(), old);
    // The leader's card receives the difference as a modifier. If both cards print 0 Decay, that
    // is 0 - (0 + 3) = -3. The 3 is added by hand because Resources() leaves modifiers out.
    EXPECT_EQ(p.GetCardResourceModifier(card).Decay, oldYield.Decay - (newYield.Decay + 3));
    // The modifier offsets the added Decay, so the total may stay equal or fall but not rise.
    EXPECT_LE(p.EvaluateSpoilage(), spoilage);
}

TEST(BriarmoorGinGan, TheUpgradedSidePaysABoxTokenForEachNeighbourWhoDiscards) {
    struct Case {
        const char* name;
        int seats;
        ePlayerType neighbours;
        bool decline;
        int32_t reality;
        int32_t tokens;
    };
    // With RealityIndex 1 nobody is asked and both neighbours of a three-seat game count, giving 2
    // tokens. With RealityIndex 0 the human neighbour is asked once: a refusal pays nothing, a
    // discard pays 1 token.
    for (const Case& c : {Case{"LookAheadCountsEveryCandidate", 3, ePlayerType::AI, false, 1, 2},
                         Case{"HumanNeighbourDeclines", 2, ePlayerType::Human, true, 0, 0},
                         Case{"HumanNeighbourDiscards", 2, ePlayerType::Human, false, 0, 1}}) {
        SCOPED_TRACE(c.name);
        ScriptedChooser chooser;
        std::vector<ePlayerType> seats{ePlayerType::AI};
        for (int i = 1; i < c.seats; ++i) seats.push_back(c.neighbours);
        RiggedGame r = Rigged(seats, chooser);
        BriarmoorHuman human(r.Controller());
        human.Cancel = c.decline;
        // Set before Invoke, since this index decides whether the neighbours are really asked or
        // just counted.
        r.State().RealityIndex = c.reality;
        Player& p = r.Seat(0);
        const CardRef card = p.Field.front();
        Advancement& gingan = Lead(r, card, "GinGanStarter", true);
        EXPECT_EQ(gingan.GetLeaderData().Name, "GinGan");
        RunRoutineImmediate(Form(gingan).Invoke(AbilityCall(r.State(), p, human, r.Controller()),
                                                gingan, CardOf(r, card)));
        EXPECT_EQ(p.BoxVPTokens, c.tokens);
        // In the real game there is one question for each other seat, so a two-seat case expects 2
        // - 1 = 1.
        EXPECT_EQ(human.Asked, c.reality == 0 ? c.seats - 1 : 0);
    }
}

TEST(BriarmoorGuilduin, AComputerOwnerCopiesOnlyBeforeItsFirstTransaction) {
    for (const ePlayerType seat : {ePlayerType::AI, ePlayerType::Human}) {
        SCOPED_TRACE(seat == ePlayerType::AI ? "computer" : "human");
        ScriptedChooser chooser;
        RiggedGame r = Rigged({seat, ePlayerType::AI}, chooser);
        BriarmoorHuman human(r.Controller());
        Player& p = r.Seat(0);
        while (p.Field.size() < 2) p.Field.push_back(EnumerableExtensions::Pop(p.Deck));
        // The loop above guarantees a second card in the field, so there is something to copy
        // besides the leader's own card.
        const CardRef card = p.Field.front();
        Advancement& guilduin = Lead(r, card, "GuilduinStarter", true);
        EXPECT_TRUE(Form(guilduin).IsUsable(p, r.State(), card.Key()));
        // Records one purchase for this turn. From here on the form is closed to a computer owner
        // but stays open to a human.
        p.CurrentTurnTransactions.emplace_back(Currency::Zero.With(&Currency::Mana, 1),
                                               Transaction::ePCardType::Advancement);
        EXPECT_EQ(Form(guilduin).IsUsable(p, r.State(), card.Key()), seat == ePlayerType::Human);
        // Invoke is called directly, whatever IsUsable has just said, so the computer seat also
        // has to produce one answer with a single card.
        RunRoutineImmediate(Form(guilduin).Invoke(AbilityCall(r.State(), p, human, r.Controller()),
                                                  guilduin, CardOf(r, card)));
        const auto answers = Queued<DecisionGainTempCardsAction>(r);
        ASSERT_EQ(answers.size(), 1u);
        ASSERT_EQ(answers[0]->CardIDs.size(), 1u);
        EXPECT_NE(answers[0]->CardIDs[0], card.ID);  // never the leader's own card
    }
}

TEST(BriarmoorHempero, CountsTheAdvancementsLevelNotItsRowAndSkipsAssumedFutures) {
    ScriptedChooser chooser;
    RiggedGame r = Rigged({ePlayerType::Human, ePlayerType::AI}, chooser);
    BriarmoorHuman human(r.Controller());
    Player& p = r.Seat(0);
    const CardRef card = p.Field.front();
    Advancement& hempero = Lead(r, card, "HemperoStarter", true);
    // Usability must agree with the candidate list; the assertion after it makes sure the list has
    // entries, so the checks on them are not passed by an empty loop.
    EXPECT_EQ(Form(hempero).IsUsable(p, r.State(), card.Key()),
              !HemperoUpgraded::Candidates(r.State()).empty());
    ASSERT_FALSE(HemperoUpgraded::Candidates(r.State()).empty());
    RunRoutineImmediate(Form(hempero).Invoke(AbilityCall(r.State(), p, human, r.Controller()),
                                             hempero, CardOf(r, card)));
    // The dialog must receive the candidates unchanged and in the same order.
    EXPECT_EQ(human.LastCommons, HemperoUpgraded::Candidates(r.State()));
    for (const AdvancementRef a : human.LastCommons)
        EXPECT_GT(a.GetAdvancement(r.State().GetAdvancementIndex()).Data().Level, 1);
    // The same position is judged under two future types, so the different verdicts can come only
    // from this setting: not worth considering with Advancements, worth it with Random.
    r.State().Config->FutureType = eFutureType::Advancements;
    EXPECT_FALSE(Form(hempero).IsWorthConsidering(p, r.State(), Currency::Zero, card.Key(), true));
    r.State().Config->FutureType = eFutureType::Random;
    EXPECT_TRUE(Form(hempero).IsWorthConsidering(p, r.State(), Currency::Zero, card.Key(), true));
}

TEST(BriarmoorNepeto, OffersOnlyFertileSoilsAFieldCardHasRoomForAndTheMarketAfterTwoPurchases) {
    ScriptedChooser chooser;
    RiggedGame r = Rigged({ePlayerType::Human, ePlayerType::AI}, chooser);
    BriarmoorHuman human(r.Controller());
    Player& p = r.Seat(0);
    const CardRef card = p.Field.front();
    Advancement& nepeto = Lead(r, card, "NepetoStarter", false);
    // Room is left in one slot only, on every field card, so exactly one soil can fit and it has
    // to be the Lower one.
    for (CardRef f : p.Field) CardOf(r, f).FreeSlots = eSlot::Lower;
    const AdvancementIndex& advs = r.State().GetAdvancementIndex();
    const std::vector<AdvancementRef> offer = NepetoStarter::FertileSoilOffer(p, r.State());
    ASSERT_EQ(offer.size(), 1u);
    EXPECT_EQ(offer[0].GetAdvancement(advs).Slot(), eSlot::Lower);
    // With no room anywhere the offer is empty, while the form must still count as usable and
    // still ask.
    for (CardRef f : p.Field) CardOf(r, f).FreeSlots = eSlot::None;
    EXPECT_TRUE(NepetoStarter::FertileSoilOffer(p, r.State()).empty());
    EXPECT_TRUE(Form(nepeto).IsUsable(p, r.State(), card.Key()));  // the list is not empty
    RunRoutineImmediate(Form(nepeto).Invoke(AbilityCall(r.State(), p, human, r.Controller()),
                                            nepeto, CardOf(r, card)));
    EXPECT_EQ(human.Asked, 1);  // asked even with nothing to offer
    EXPECT_TRUE(human.LastCommons.empty());
    // Gives the slots back before the purchase checks that follow.
    for (CardRef f : p.Field) CardOf(r, f).FreeSlots = eSlot::All;
    // The condition holds at exactly two purchases: false after 1, true after 2, false again after
    // 3. The transactions cost nothing, so it is their number that counts and not the amount
    // spent.
    for (int purchases = 1; purchases <= 3; ++purchases) {
        p.CurrentTurnTransactions.emplace_back(Currency::Zero, Transaction::ePCardType::Advancement);
        EXPECT_EQ(NepetoUpgraded::TwoPurchasesMade(p), purchases == 2);
    }
}

TEST(BriarmoorCyrilla, TheStartSideGivesTheChosenCardAGuardianBeforeInvokeEnds) {
    for (const ePlayerType seat : {ePlayerType::AI, ePlayerType::Human}) {
        SCOPED_TRACE(seat == ePlayerType::AI ? "computer" : "human");
        ScriptedChooser chooser;
        RiggedGame r = Rigged({seat, ePlayerType::AI}, chooser);
        BriarmoorHuman human(r.Controller());
        Player& p = r.Seat(0);
        while (p.Field.size() < 2) p.Field.push_back(EnumerableExtensions::Pop(p.Deck));
        const CardRef card = p.Field.front();
        Advancement& cyrilla = Lead(r, card, "CyrillaStarter", false);
        // Nothing else is run between this call and the count below, so a Guardian that arrived
        // only in some later step would leave the sum at 0.
        RunRoutineImmediate(Form(cyrilla).Invoke(AbilityCall(r.State(), p, human, r.Controller()),
                                                 cyrilla, CardOf(r, card)));
        // The chosen card may lie in the field or wait on deck, so both places are added up. A
        // total of 1 rules out a missing grant as well as a double one.
        int32_t guardians = 0;
        for (CardRef f : p.Field) guardians += p.GetCardResourceModifier(f).Guardian;
        if (p.OnDeck) guardians += p.GetCardResourceModifier(*p.OnDeck).Guardian;
        EXPECT_EQ(guardians, 1);
        EXPECT_EQ(human.Asked, seat == ePlayerType::Human ? 1 : 0);
    }
}

// Cyrilla's own card waiting on deck with a Guardian to feed: its score leaves Cyrilla out
// instead of scoring itself again and again.
TEST(BriarmoorCyrilla, ItsOwnCardOnDeckIsScoredWithoutCyrilla) {
    ScriptedChooser chooser;
    RiggedGame r = Rigged({ePlayerType::AI, ePlayerType::AI}, chooser);
    Player& p = r.Seat(0);
    // The case needs a card on deck; if the deal left none, the next one is drawn from the deck.
    if (!p.OnDeck) p.OnDeck = EnumerableExtensions::Pop(p.Deck);
    const CardRef card = *p.OnDeck;
    Advancement& cyrilla = Lead(r, card, "CyrillaStarter", false);
    // The sleeved Dawnsinger gives the card a Guardian need, which the assertion below confirms.
    // Without it the estimate would not reach the case in which the card could score itself.
    Sleeve(r.State(), card, "Dawnsinger");
    ASSERT_TRUE(kt::TarnCards::AshfoldOfEnts::NeedsGuardian(card, r.State()));
    // Reaching a finite number is the whole check; scoring that kept calling itself would run out
    // of stack before returning.
    EXPECT_TRUE(std::isfinite(Heuristic(r, p, cyrilla, card)));
}

TEST(BriarmoorCyrilla, TheUpgradedSideNeverOffersItsOwnCardNorATargetWithATemporaryAbility) {
    ScriptedChooser chooser;
    RiggedGame r = Rigged({ePlayerType::AI, ePlayerType::AI}, chooser);
    Player& p = r.Seat(0);
    while (p.Field.size() < 3) p.Field.push_back(EnumerableExtensions::Pop(p.Deck));
    // The three field cards have separate roles: card 0 carries Cyrilla, card 1 gets a temporary
    // ability and card 2 carries the sleeved Dawnsinger.
    const CardRef card = p.Field[0];
    Lead(r, card, "CyrillaStarter", true);
    Advancement& borrowed = r.State().GetAdvancementIndex().Get(
        Sleeve(r.State(), p.Field[2], "Dawnsinger").ID);
    // Lends card 1 the Dawnsinger behaviour from card 2. That rules card 1 out as a target, and
    // card 0 is ruled out as the leader's own, so only card 2 remains.
    CardOf(r, p.Field[1]).InjectTempAbility(&borrowed.Data().Behaviour(), borrowed);
    EXPECT_EQ(CyrillaUpgraded::Targets(p, r.State(), card.ID), (std::vector<CardRef>{p.Field[2]}));
    // The single opponent's field is looked at once.
    Sleeve(r.State(), r.Seat(1).Field.front(), "Dawnsinger");
    // In a two-seat game the opponent is the neighbour on both sides, so a walk over left and
    // right could list its card twice. The counts demand it once, and the leader's own card not at
    // all.
    const std::vector<CardRef> sources = CyrillaUpgraded::Sources(p, r.State(), card.ID);
    EXPECT_EQ(std::count(sources.begin(), sources.end(), r.Seat(1).Field.front()), 1);
    EXPECT_EQ(std::count(sources.begin(), sources.end(), card), 0);
}

}  // namespace
}  // namespace kt::test
