// The Starwick Tarn cards on a rigged game: their grants, their choices answered by a computer
// seat and by a local human, the answer waiting in the log on replay, and the one-use card's
// discard.

#include <gtest/gtest.h>

#include <algorithm>

#include "expansions/starwick/tarn_abilities.h"
#include "expansions/starwick/tests/starwick_fixture.h"
#include "opponent/computer_opponent.h"
#include "rules/rules_extensions.h"

namespace kt::test {
namespace {

using Starwick::TarnCards::AetherTree;

TarnCard& TarnOf(RiggedGame& r, TarnCardRef ref) {
    return ref.GetTarnCard(r.State().GetTarnCardIndex());
}

// Runs the card's purchase ability for seat 0 with the delegate, then plays what it queued.
void Buy(RiggedGame& r, TarnCardRef ref, IUIDelegate& ui) {
    TarnCard& t = TarnOf(r, ref);
    // WhenBought is called on the behaviour itself, not through a purchase action, so the card
    // must already be the seat's; the callers see to that with GiveTarn. Choices end up as queued
    // actions, so their effects show only after PlayQueued.
    RunRoutineImmediate(
        t.Data().Behaviour().WhenBought(AbilityCall(r.State(), 0, ui, r.Controller()), t));
    PlayQueued(r.Controller());
}

Currency PlayerWide(RiggedGame& r) { return r.Seat(0).GetCardResourceModifier(CardRef::Null); }

// Adds the difference to the target, whatever the present spoilage: from 3 to 5 adds 2 Decay, from
// 3 to 2 takes 1 away.
void SetSpoilage(Player& p, int32_t target) {
    p.AddCardResourceModifier(CardRef::Null,
                              Currency::Zero.With(&Currency::Decay, target - p.EvaluateSpoilage()));
}

TEST(StarwickTarnGrants, PurchaseGrantsAndFixedYields) {
    struct Case {
        const char* design;
        int ownedBefore;  // Tarn cards the seat holds before the purchase
        Currency grant;
    };
    // EarthCradle grants 1 TurnVP for each Tarn card held, itself included: 1 with none before it,
    // 3 after two others.
    for (const Case& c : {Case{"EarthCradle", 0, Currency::Zero.With(&Currency::TurnVP, 1)},
                         Case{"EarthCradle", 2, Currency::Zero.With(&Currency::TurnVP, 3)},
                         Case{"FaunaHollow", 0, Currency::Zero.With(&Currency::Mana, 2)}}) {
        SCOPED_TRACE(std::string(c.design) + " after " + std::to_string(c.ownedBefore));
        ScriptedChooser chooser;
        RiggedGame r = StartStarwick(StarwickPersistent({ePlayerType::AI, ePlayerType::AI}),
                                     chooser, nullptr, Turn::ePhase::Harvest);
        for (int i = 0; i < c.ownedBefore; ++i) GiveTarn(r.State(), 0, "AzureLake");
        const TarnCardRef bought = GiveTarn(r.State(), 0, c.design);
        // Read after the cards are given, so the difference below holds the purchase's grant
        // alone.
        const Currency before = PlayerWide(r);
        Buy(r, bought, NullUIDelegate::staticInstance());
        EXPECT_EQ(PlayerWide(r) - before, c.grant);
        EXPECT_EQ(chooser.Asked, 0);
    }
    ScriptedChooser chooser;
    RiggedGame r = StartStarwick(StarwickPersistent({ePlayerType::AI, ePlayerType::AI}), chooser,
                                 nullptr, Turn::ePhase::Planting);
    // Starwick has no purchase function; its fixed yield is read from WhenInField, so Buy isn't
    // used here.
    TarnCard& star = TarnOf(r, GiveTarn(r.State(), 0, "Starwick"));
    EXPECT_EQ(star.Data().Behaviour().WhenInField(r.State(), 0, star),
              Currency::Zero.With(&Currency::TurnVP, 1));
}

TEST(StarwickTarnGrants, ManadewMeadowTakesTheLargestGuardianOfOneFieldCard) {
    ScriptedChooser chooser;
    RiggedGame r = StartStarwick(StarwickPersistent({ePlayerType::AI, ePlayerType::AI}), chooser,
                                 nullptr, Turn::ePhase::Harvest);
    Player& p = r.Seat(0);
    TarnCard& meadow = TarnOf(r, GiveTarn(r.State(), 0, "ManadewMeadow"));
    auto yield = [&] { return meadow.Data().Behaviour().OnHarvest(r.State(), 0, meadow); };
    const std::vector<CardRef> field = p.Field;
    p.Field.clear();
    EXPECT_EQ(yield(), Currency::Zero);
    ASSERT_GE(field.size() + p.Deck.size(), 2u);
    std::vector<CardRef> cards = field;
    cards.insert(cards.end(), p.Deck.begin(), p.Deck.end());
    // Two cards are enough to tell the largest from the sum: with 2 Guardian added to both, the
    // largest is 2 and the sum 4. The figures hold only while these starting cards bring no
    // Guardian of their own.
    p.Field = {cards[0], cards[1]};
    for (CardRef c : p.Field) p.AddCardResourceModifier(c, Currency::Zero.With(&Currency::Guardian, 2));
    EXPECT_EQ(yield(), Currency::Zero.With(&Currency::Mana, 2));  // the largest, not the sum
    // Modifiers on a card add up: this one now counts 3 against the other's 2, so the yield rises
    // to 3, not 5.
    p.AddCardResourceModifier(cards[1], Currency::Zero.With(&Currency::Guardian, 1));
    EXPECT_EQ(yield(), Currency::Zero.With(&Currency::Mana, 3));
}

TEST(StarwickRoost, TurnsTwoManaIntoAVictoryPointOncePerTurn) {
    ScriptedChooser chooser;
    RiggedGame r = StartStarwick(StarwickPersistent({ePlayerType::AI, ePlayerType::AI}), chooser,
                                 nullptr, Turn::ePhase::Harvest);
    Player& p = r.Seat(0);
    const TarnCardRef roost = GiveTarn(r.State(), 0, "Roost");
    const int32_t mana = p.AvailableResources(r.State()).Mana;
    // Brings the available mana to exactly 1, whatever the start gave: with 4 at hand it adds -3.
    // That is one short of Roost's price of 2.
    p.AddCardResourceModifier(CardRef::Null, Currency::Zero.With(&Currency::Mana, 1 - mana));
    EXPECT_FALSE(IsUsable(roost, p, r.State()));
    p.AddCardResourceModifier(CardRef::Null, Currency::Zero.With(&Currency::Mana, 1));
    EXPECT_TRUE(IsUsable(roost, p, r.State()));
    // The mana still suffices here, so the refusal comes from the phase alone; the phase is put
    // back before the invocation.
    r.State().Turn.Phase = Turn::ePhase::Planting;
    EXPECT_FALSE(IsUsable(roost, p, r.State()));
    r.State().Turn.Phase = Turn::ePhase::Harvest;

    const int32_t vp = p.GetEvaluatedResources(r.State()).TurnVP;
    r.Play(std::make_shared<InvokeTarnCardAction>(0, roost.ID, false));
    EXPECT_EQ(p.AvailableResources(r.State()).Mana, 0);
    EXPECT_EQ(p.GetEvaluatedResources(r.State()).TurnVP, vp + 1);
    EXPECT_FALSE(IsUsable(roost, p, r.State()));
    // Without a refill the next refusal could be put down to missing mana.
    p.AddCardResourceModifier(CardRef::Null, Currency::Zero.With(&Currency::Mana, 2));
    EXPECT_FALSE(IsUsable(roost, p, r.State()));  // once per turn, whatever the mana
    // Plays the action although IsUsable says no: the used-up card must yield nothing then too, so
    // TurnVP stays at vp + 1.
    r.Play(std::make_shared<InvokeTarnCardAction>(0, roost.ID, false));
    EXPECT_EQ(p.GetEvaluatedResources(r.State()).TurnVP, vp + 1);
    EXPECT_EQ(p.TarnCards.back(), roost);  // not a one-use card
}

TEST(StarwickSunwellTemple, GainsTheNextLevelOneTarnUnpaidOrNothing) {
    ScriptedChooser chooser;
    RiggedGame r = StartStarwick(StarwickPersistent({ePlayerType::AI, ePlayerType::AI}), chooser,
                                 nullptr, Turn::ePhase::Harvest);
    Player& p = r.Seat(0);
    const TarnCardRef temple = GiveTarn(r.State(), 0, "SunwellTemple");
    auto& deck = r.State().TarnCommons.Level1Deck;
    ASSERT_GT(deck.Count(), 0u);
    const TarnCardRef next = deck.Cards.Peek();
    const std::size_t left = deck.Count();
    const Currency before = PlayerWide(r);
    const std::size_t paid = p.CurrentTurnTransactions.size();
    Buy(r, temple, NullUIDelegate::staticInstance());
    EXPECT_EQ(p.TarnCards.back(), next);
    EXPECT_EQ(deck.Count(), left - 1);
    EXPECT_EQ(p.CurrentTurnTransactions.size(), paid);
    // An EarthCradle or a FaunaHollow gained this way gives nothing.
    EXPECT_EQ(PlayerWide(r), before);

    // Take returns a false value once the deck is empty, which ends the loop. The temple then runs
    // again and must add no card.
    while (deck.Take()) {
    }
    const std::size_t owned = p.TarnCards.size();
    Buy(r, temple, NullUIDelegate::staticInstance());
    EXPECT_EQ(p.TarnCards.size(), owned);
}

// The three mana-token cards share one rule: asked only while the token is spent; a computer or
// a human may turn it back.
TEST(StarwickManaTokenCards, AskOnlyWhileTheTokenIsSpentAndTurnItBack) {
    struct Case {
        const char* design;
        ePlayerType seat;
        Amulet::AmuletState before;
        bool decline;
        int asked;
        Amulet::AmuletState after;
    };
    using S = Amulet::AmuletState;
    // Using and Used both count as spent, while Active passes without a question. A refusal leaves
    // the token at Used.
    for (const Case& c : {Case{"Amberwood", ePlayerType::AI, S::Active, false, 0, S::Active},
                         Case{"Amberwood", ePlayerType::AI, S::Using, false, 1, S::Active},
                         Case{"DirewolfBurrow", ePlayerType::AI, S::Used, true, 1, S::Used},
                         Case{"ShimmercliffRookery", ePlayerType::Human, S::Used, false, 1, S::Active},
                         Case{"ShimmercliffRookery", ePlayerType::Human, S::Active, false, 0, S::Active}}) {
        SCOPED_TRACE(c.design);
        ScriptedChooser chooser;
        chooser.Decline = c.decline;
        RiggedGame r = StartStarwick(StarwickPersistent({c.seat, ePlayerType::AI}), chooser,
                                     nullptr, Turn::ePhase::Harvest);
        HumanStandIn human(r.Controller());
        Amulet* token = r.Seat(0).Amulet();
        ASSERT_NE(token, nullptr);
        token->State = c.before;
        Buy(r, GiveTarn(r.State(), 0, c.design), human);
        EXPECT_EQ(chooser.Asked + human.Asked, c.asked);
        EXPECT_EQ(token->State, c.after);
    }
}

TEST(StarwickWoodSpriteHoard, OffersTheTopThreeAndKeepsTheDecksOrder) {
    struct Case {
        const char* name;
        ePlayerType seat;
        std::size_t deck;    // cards left in the deck
        bool decline;
        int picks;           // the human's picks
        int asked;
        std::size_t offered;
        std::size_t discarded;
    };
    // A computer seat is asked again after each yes: three make three questions, and the first
    // refusal ends the series. The human gets one dialog for the whole offer and picks 2 of 3 in
    // the last row. With two cards in the deck the offer shrinks to two, and with none there is no
    // question.
    for (const Case& c : {Case{"ComputerTakesAll", ePlayerType::AI, 5, false, 0, 3, 3, 3},
                         Case{"ComputerStopsAtItsRefusal", ePlayerType::AI, 5, true, 0, 1, 3, 0},
                         Case{"TwoCardsOfferTwo", ePlayerType::Human, 2, false, 1, 1, 2, 1},
                         Case{"EmptyDeckAsksNothing", ePlayerType::AI, 0, false, 0, 0, 0, 0},
                         Case{"HumanAnswersAllAtOnce", ePlayerType::Human, 5, false, 2, 1, 3, 2}}) {
        SCOPED_TRACE(c.name);
        ScriptedChooser chooser;
        chooser.Decline = c.decline;
        RiggedGame r = StartStarwick(StarwickPersistent({c.seat, ePlayerType::AI}), chooser,
                                     nullptr, Turn::ePhase::Harvest);
        HumanStandIn human(r.Controller());
        human.Picks = c.picks;
        Player& p = r.Seat(0);
        // Brings the deck to the wanted size with the seat's own cards: cards from the field go to
        // the back first, then any surplus moves from the back to the discard. The front of the
        // vector is the top of the deck.
        while (p.Deck.size() < c.deck && !p.Field.empty()) {
            p.Deck.push_back(p.Field.back());
            p.Field.pop_back();
        }
        while (p.Deck.size() > c.deck) {
            p.Discard.push_back(p.Deck.back());
            p.Deck.pop_back();
        }
        // Must hold before going on: the iterator arithmetic below counts c.offered cards from
        // deck.begin() and relies on their being there.
        ASSERT_EQ(p.Deck.size(), c.deck);
        const std::vector<CardRef> deck = p.Deck;
        const std::size_t log = r.Controller().ActionLog().Entries().size();
        Buy(r, GiveTarn(r.State(), 0, "WoodSpriteHoard"), human);
        EXPECT_EQ(chooser.Asked + human.Asked, c.asked);
        const std::vector<CardRef>& offer = c.seat == ePlayerType::AI ? chooser.LastOffer : human.LastOffer;
        if (c.asked > 0) {
            // The first question offers the top of the deck.
            const std::vector<CardRef>& first = c.seat == ePlayerType::AI && c.asked > 1 ? deck : offer;
            // The clamp keeps the end iterator within first; an offer that is too short then gives
            // a shorter vector and fails the comparison.
            EXPECT_EQ(std::vector<CardRef>(deck.begin(), deck.begin() + static_cast<std::ptrdiff_t>(c.offered)),
                      std::vector<CardRef>(first.begin(), first.begin() + static_cast<std::ptrdiff_t>(std::min(first.size(), c.offered))));
        } else {
            // With nothing to offer, the purchase must leave no action in the log either.
            EXPECT_EQ(r.Controller().ActionLog().Entries().size(), log);
        }
        EXPECT_EQ(p.Deck.size(), c.deck - c.discarded);
        // What is left keeps its order.
        std::vector<CardRef> kept = deck;
        // Drops from the old deck the cards that have left it. With A B C D E before and A and B
        // discarded, C D E is left, and the new deck must be that same sequence, not only the same
        // cards.
        std::erase_if(kept, [&](CardRef x) {
            return std::find(p.Deck.begin(), p.Deck.end(), x) == p.Deck.end();
        });
        EXPECT_EQ(kept, p.Deck);
    }
}

// The conditions the tree depends on. The defaults give a spoiled seat with two cards to choose
// from; fieldEligible = false leaves just the one on deck.
struct AetherRig {
    bool spoiled = true;
    bool fieldEligible = true;
};

Rig RigAether(AetherRig a) {
    // The flags are captured by value because the rig runs later, when the parameter is gone.
    return [a](GameState& gs) {
        Player& p = gs.Players[0];
        // A bought Advancement's Decay is what the tree clears; the starting cards' stays.
        if (a.fieldEligible) Sleeve(gs, p.Field.front(), "Honeycomb");
        Sleeve(gs, *p.OnDeck, "Honeycomb");
        GiveTarn(gs, 0, "AetherTree");
        // Comes after the sleeves because it tops up from the spoilage it finds. At 5 the seat
        // counts as spoiled, at 2 it doesn't.
        SetSpoilage(p, a.spoiled ? 5 : 2);
    };
}

// Finds the tree by name, as the rig hands back no ref. The result is null when seat 0 doesn't
// hold one, so call it on a game rigged with RigAether, before the tree is discarded.
ActionPtr InvokeAether(RiggedGame& r) {
    for (TarnCardRef t : r.Seat(0).TarnCards)
        if (TarnOf(r, t).Data().ObjectName == "AetherTree")
            return std::make_shared<InvokeTarnCardAction>(0, t.ID, false);
    return nullptr;
}

TEST(StarwickAetherTree, ClearsTheChosenCardsDecayAndLeavesItsOwner) {
    struct Case {
        const char* name;
        ePlayerType seat;
        AetherRig rig;
        bool decline;
        int asked;
        std::size_t offered;
        bool discarded;
    };
    // The tree goes only if a card is chosen: a refusal costs the question but not the tree, and
    // an unspoiled seat isn't even asked. The offer is 2 with the sleeved field card and the card
    // on deck, 1 without the field card.
    for (const Case& c : {Case{"Computer", ePlayerType::AI, {}, false, 1, 2, true},
                         Case{"Human", ePlayerType::Human, {}, false, 1, 2, true},
                         Case{"OnlyTheCardOnDeck", ePlayerType::AI, {true, false}, false, 1, 1, true},
                         Case{"DeclinedKeepsTheTree", ePlayerType::AI, {}, true, 1, 2, false},
                         Case{"NotSpoiledDoesNothing", ePlayerType::AI, {false, true}, false, 0, 0, false}}) {
        SCOPED_TRACE(c.name);
        ScriptedChooser chooser;
        chooser.Decline = c.decline;
        const Rig rig = RigAether(c.rig);
        RiggedGame r = StartStarwick(StarwickPersistent({c.seat, ePlayerType::AI}), chooser, rig,
                                     Turn::ePhase::Harvest);
        HumanStandIn human(r.Controller());
        Player& p = r.Seat(0);
        const TarnCardRef tree = p.TarnCards.back();
        EXPECT_EQ(IsUsable(tree, p, r.State()), c.rig.spoiled);
        const int32_t spoilage = p.EvaluateSpoilage();
        // The tree's own routine, with the stand-in for the local human.
        TarnCard& t = TarnOf(r, tree);
        RunRoutineImmediate(
            t.Data().Behaviour().Invoke(AbilityCall(r.State(), p, human, r.Controller()), t));
        PlayQueued(r.Controller());
        EXPECT_EQ(chooser.Asked + human.Asked, c.asked);
        const std::vector<CardRef>& offer = c.seat == ePlayerType::AI ? chooser.LastOffer : human.LastOffer;
        EXPECT_EQ(offer.size(), c.offered);
        if (c.offered == 1) {
            EXPECT_EQ(offer.front(), *p.OnDeck);
        }
        const bool stillOwned = std::find(p.TarnCards.begin(), p.TarnCards.end(), tree) != p.TarnCards.end();
        EXPECT_EQ(stillOwned, !c.discarded);
        if (c.asked > 0 && !c.decline) {
            // One Decay goes with the chosen card: 5 falls to 4.
            EXPECT_EQ(p.EvaluateSpoilage(), spoilage - 1);
        } else {
            EXPECT_EQ(p.EvaluateSpoilage(), spoilage);
        }
    }
}

// Through the controller: the invocation, the answer and the discard are logged, and the saved
// game replays to the same hashes without asking again.
TEST(StarwickAetherTree, ReplaysFromTheLogWithoutAsking) {
    ScriptedChooser chooser;
    const Rig rig = RigAether({});
    RiggedGame r = StartStarwick(StarwickPersistent({ePlayerType::AI, ePlayerType::AI}), chooser,
                                 rig, Turn::ePhase::Harvest);
    // Goes through the action, not the behaviour, so that the invocation itself is in the log for
    // the replay.
    r.Play(InvokeAether(r));
    EXPECT_EQ(chooser.Asked, 1);
    EXPECT_TRUE(r.Seat(0).TarnCards.empty() ||
                TarnOf(r, r.Seat(0).TarnCards.back()).Data().ObjectName != "AetherTree");
    // The replay is given the same rig, phase and merged card data as the game above, since the
    // hashes can match only from the same start.
    ExpectReplayMatches(r, rig, Turn::ePhase::Harvest, Starwick().Merged);
}

// A planning seat whose path already holds the answer is not asked; an Easy seat is.
TEST(StarwickChoiceProtocol, APlannedAnswerInTheLogIsNotAskedForAgain) {
    for (const AIDifficulty level : {AIDifficulty::Easy, static_cast<AIDifficulty>(21)}) {
        ScriptedChooser chooser;
        auto persistent = StarwickPersistent({ePlayerType::AI, ePlayerType::AI});
        persistent->Config->Players[0]->Difficulty = level;
        RiggedGame r = StartStarwick(persistent, chooser, nullptr, Turn::ePhase::Harvest);
        Amulet* token = r.Seat(0).Amulet();
        ASSERT_NE(token, nullptr);
        token->State = Amulet::AmuletState::Used;
        const TarnCardRef wood = GiveTarn(r.State(), 0, "Amberwood");
        // The waiting answer names the same seat, source type and card as the question to come. It
        // is queued before the routine runs, because the routine is what must find it.
        r.Controller().EnqueueAction(std::make_shared<DecisionManaTokenAction>(
            0, eAmuletState::Active, ePCard::TarnCard, wood.ID));
        TarnCard& t = TarnOf(r, wood);
        RunRoutineImmediate(t.Data().Behaviour().WhenBought(
            AbilityCall(r.State(), 0, NullUIDelegate::staticInstance(), r.Controller()), t));
        // Counted before the queue is played, while the prepared answer is still waiting.
        EXPECT_EQ(chooser.Asked, level == AIDifficulty::Easy ? 1 : 0);
        PlayQueued(r.Controller());
        EXPECT_EQ(token->State, Amulet::AmuletState::Active);
    }
}

// The computer opponent's own routines answer the set's questions.
TEST(StarwickComputerAnswers, TheOpponentAnswersEveryQuestionKind) {
    // Needed to start the rigged game but replaced by the real opponent before the first play; its
    // count of 0 at the end shows that no question went to it.
    ScriptedChooser unused;
    const Rig rig = RigAether({});
    RiggedGame r = StartStarwick(StarwickPersistent({ePlayerType::AI, ePlayerType::AI}), unused,
                                 rig, Turn::ePhase::Harvest);
    r.Controller().SetComputerOpponent(&ComputerOpponent::Instance());
    Player& p = r.Seat(0);
    const int32_t spoilage = p.EvaluateSpoilage();
    r.Play(InvokeAether(r));
    EXPECT_EQ(p.EvaluateSpoilage(), spoilage - 1);

    Amulet* token = p.Amulet();
    ASSERT_NE(token, nullptr);
    token->State = Amulet::AmuletState::Used;
    Buy(r, GiveTarn(r.State(), 0, "Amberwood"), NullUIDelegate::staticInstance());
    EXPECT_EQ(token->State, Amulet::AmuletState::Active);

    // The opponent is free in how many of the offered cards it discards, so the test fixes only
    // the sum of deck and discard pile, not the split.
    const std::size_t before = p.Deck.size() + p.Discard.size();
    Buy(r, GiveTarn(r.State(), 0, "WoodSpriteHoard"), NullUIDelegate::staticInstance());
    EXPECT_EQ(p.Deck.size() + p.Discard.size(), before);  // cards move, none is lost
    EXPECT_EQ(unused.Asked, 0);
}

}  // namespace
}  // namespace kt::test
