// The Briarmoor Advancements on rigged games: the eclipsable yields (changed through the first
// entry only), the field filled at harvest, the small-field rewards with latent cards, the wyrms
// kept back by a computer and a human, the spoiled turn started over, the most-Decay reward and
// the Mana exchanged for VP; and an answer at an offset awaited from a player who leaves.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "controller/decision_actions.h"
#include "controller/tests/remote_seat_fixture.h"
#include "expansions/briarmoor/advancement_abilities.h"
#include "expansions/briarmoor/briarmoor_support.h"
#include "expansions/briarmoor/tests/briarmoor_fixture.h"
#include "rules/advancement.h"
#include "rules/card.h"
#include "rules/game_state.h"
#include "foundation/collection_ext.h"
#include "rules/player.h"
#include "rules/yield_evaluation.h"

namespace kt::test {
namespace {

using namespace Briarmoor::Advancements;

// Resolves the reference through the game's own card index and returns the card itself, so a
// change made through the result is a change to the rigged game.
Card& CardOf(RiggedGame& r, CardRef ref) { return ref.GetCard(r.State().GetCardIndex()); }
Advancement& Adv(RiggedGame& r, AdvancementRef ref) {
    return ref.GetAdvancement(r.State().GetAdvancementIndex());
}

// Starts a rigged Briarmoor game with the given seats. The phase defaults to Harvest, so a test
// about planting or discarding must pass its own phase.
RiggedGame Rigged(std::vector<ePlayerType> seats, ScriptedChooser& chooser,
                  Turn::ePhase phase = Turn::ePhase::Harvest) {
    return StartBriarmoor(BriarmoorPersistent(std::move(seats)), chooser, nullptr, phase);
}

// Builds a Currency from pairs of member pointer and value. Each value is assigned, not added, so
// a counter named twice keeps the later value, and counters not named keep what Currency::Zero
// holds.
Currency With(std::initializer_list<std::pair<int32_t Currency::*, int32_t>> counters) {
    Currency c = Currency::Zero;
    for (const auto& [k, v] : counters) c.*k = v;
    return c;
}

// Makes the seat's spoilage exceed the limit through its first field card.
void Spoil(Player& p) {
    // The field must hold at least one card here, since front() of an empty list is undefined.
    p.AddCardResourceModifier(p.Field.front(), Currency::Zero.With(&Currency::Decay, 6));
    // A fatal assertion leaves only the function it stands in, so on failure this helper returns
    // and the calling test runs on with a seat that has not spoiled.
    ASSERT_TRUE(p.HasSpoiled());
}

TEST(BriarmoorEclipsable, ChangeTheCardsYieldThroughTheirFirstEntryOnly) {
    using C = Currency;
    // The fields first and second are the changes expected from the ability at its first and
    // second entry on the card, not the yields that result from them.
    struct Case {
        const char* design;
        Currency yield;
        bool copy;  // a temporary copy of the same ability on the card
        Currency first, second;
    };
    // StagChampion turns 3 TurnVP into 6, a change of +3. With a copy the 3 is doubled twice to
    // 12, and the first entry reports the whole +9 while the second reports nothing.
    // StormElemental takes 4 Decay down to 0 but leaves -1 as it is. WindWhisperer turns 2 animal
    // and 1 sky spirit into 3 wild ones, so the number of spirits stays the same.
    for (const Case& c : {
             Case{"StagChampion", With({{&C::TurnVP, 3}}), false, With({{&C::TurnVP, 3}}), C::Zero},
             Case{"StagChampion", With({{&C::TurnVP, 3}}), true, With({{&C::TurnVP, 9}}), C::Zero},
             Case{"StormElemental", With({{&C::Decay, 4}}), false, With({{&C::Decay, -4}}), C::Zero},
             Case{"StormElemental", With({{&C::Decay, -1}}), false, C::Zero, C::Zero},
             Case{"WindWhisperer", With({{&C::AnimalSpirit, 2}, {&C::SkySpirit, 1}}), false,
                  With({{&C::AnimalSpirit, -2}, {&C::SkySpirit, -1}, {&C::WildSpirit, 3}}), C::Zero},
         }) {
        SCOPED_TRACE(std::string(c.design) + (c.copy ? " with a copy" : ""));
        ScriptedChooser chooser;
        RiggedGame r = Rigged({ePlayerType::AI, ePlayerType::AI}, chooser);
        Player& p = r.Seat(0);
        const CardRef ref = p.Field.front();
        Advancement& adv = Adv(r, Sleeve(r.State(), ref, c.design));
        Card& card = CardOf(r, ref);
        const auto& ability = adv.Data().VerticalBehaviour();
        // The copy is the same behaviour object injected again, so the card's ability list then
        // holds one address twice and only the position tells the two entries apart.
        if (c.copy) card.InjectTempAbility(&ability, adv);
        // Positions are gathered in ascending order, which makes entries[0] the first entry, the
        // one expected to carry the change.
        std::vector<int32_t> entries;
        for (std::size_t i = 0; i < card.AllAbilities().size(); ++i)
            if (card.AllAbilities()[i] == &ability) entries.push_back(static_cast<int32_t>(i));
        // This count must hold before entries[0] and entries[1] are read below, or the indexing
        // would run past the end of the vector.
        ASSERT_EQ(entries.size(), c.copy ? 2u : 1u);
        // The rest of the card yields nothing of its own beyond `yield`.
        EXPECT_EQ(ability.OnHarvest(c.yield, p.Field, p, r.State(), card, entries[0], adv, {}),
                  c.first);
        if (c.copy) {
            EXPECT_EQ(ability.OnHarvest(c.yield, p.Field, p, r.State(), card, entries[1], adv, {}),
                      c.second);
        }
    }
}

// A leader's grant can put a second yield-changing eclipsable ability on a card beside its own
// vertical one. Each works out the card's total without the other (which would ask it back,
// without end) and changes only its own counters; the card's whole yield is both changes.
TEST(BriarmoorEclipsable, TwoYieldChangersOnOneCardEachChangeTheirOwnCounters) {
    using C = Currency;
    // The yield has something in each counter the three designs act on, so none of the expected
    // changes is zero merely for want of input.
    const Currency yield = With({{&C::TurnVP, 3}, {&C::Decay, 4}, {&C::AnimalSpirit, 2},
                                 {&C::SkySpirit, 1}});
    // The three changes touch separate counters, so they can simply be added. StagChampion with
    // StormElemental, for example, comes to +3 TurnVP and -4 Decay.
    const std::map<std::string, Currency> change{
        {"StagChampion", With({{&C::TurnVP, 3}})},
        {"StormElemental", With({{&C::Decay, -4}})},
        {"WindWhisperer", With({{&C::AnimalSpirit, -2}, {&C::SkySpirit, -1}, {&C::WildSpirit, 3}})},
    };
    // The two loops give six ordered pairs, so each design is tried both as the card's own ability
    // and as the granted one.
    for (const auto& [own, ownChange] : change) {
        for (const auto& [granted, grantedChange] : change) {
            // A design paired with itself would put the same behaviour on the card twice, which is
            // the copy case of the test above and has other expected numbers.
            if (own == granted) continue;
            SCOPED_TRACE(own + " with a granted " + granted);
            ScriptedChooser chooser;
            RiggedGame r = Rigged({ePlayerType::AI, ePlayerType::AI}, chooser);
            Player& p = r.Seat(0);
            const CardRef ref = p.Field.front();
            // The granted ability's Advancement sits on another card of the seat.
            const auto cards = p.AllDeckCards();
            // Looks for a card with another ID to carry the granted Advancement, so that the card
            // under test has only its own one sleeved and gets the second ability by injection
            // alone.
            const auto other = std::find_if(cards.begin(), cards.end(),
                                            [&](CardRef c) { return c.ID != ref.ID; });
            ASSERT_NE(other, cards.end());
            Advancement& ownAdv = Adv(r, Sleeve(r.State(), ref, own));
            Advancement& grantedAdv = Adv(r, Sleeve(r.State(), *other, granted));
            Card& card = CardOf(r, ref);
            const auto& ownAbility = ownAdv.Data().VerticalBehaviour();
            const auto& grantedAbility = grantedAdv.Data().VerticalBehaviour();
            card.InjectTempAbility(&grantedAbility, grantedAdv);
            // Taken after the injection, so the list searched below already includes the granted
            // ability.
            const auto& all = card.AllAbilities();
            // Finds an ability by address and gives its position in the card's list, or -1 when it
            // is absent. The assertions on both positions stop the test before a -1 could be
            // passed on as an entry.
            const auto at = [&](const AdvancementAbilityBehaviour* a) {
                const auto it = std::find(all.begin(), all.end(), a);
                return it == all.end() ? -1 : static_cast<int32_t>(it - all.begin());
            };
            const int32_t ownAt = at(&ownAbility);
            const int32_t grantedAt = at(&grantedAbility);
            ASSERT_GE(ownAt, 0);
            ASSERT_GE(grantedAt, 0);
            // Both abilities are given the same full yield, and each must answer with its own
            // change alone, with no trace of the other's.
            EXPECT_EQ(ownAbility.OnHarvest(yield, p.Field, p, r.State(), card, ownAt, ownAdv, {}),
                      ownChange);
            EXPECT_EQ(grantedAbility.OnHarvest(yield, p.Field, p, r.State(), card, grantedAt,
                                               grantedAdv, {}),
                      grantedChange);
            // The whole card and the seat's resources are worked out to an end, and nothing of
            // the evaluation is left behind.
            const Currency mods = yield - card.Resources();
            // The bonuses are asked for with modifiers that exclude the card's printed resources,
            // so that both together make up the yield used above. If the card itself gave 1
            // TurnVP, the modifiers would hold 2 to reach 3.
            EXPECT_EQ(card.GetOnHarvestBonuses(mods, p.Field, p, r.State()),
                      ownChange + grantedChange);
            // The result is not looked at: the point is that evaluating the whole seat comes to an
            // end, after which the depth must be back at 0.
            p.GetEvaluatedResources(r.State());
            EXPECT_EQ(r.State().Evaluation.Depth(), 0);
        }
    }
}

// An ability that works its card's yield out with itself in it asks itself for ever.
class AsksItsOwnCardAgain final : public AdvancementAbilityBehaviour {
public:
    Currency OnHarvest(Currency, const CardRefList& field, Player& player, GameState& gameState,
                       const IPhysicalCard& context, int32_t, const Advancement&,
                       Exclusions exclusions) const override {
        // The exclusions are handed on just as they came, without adding this ability to them, so
        // the card asks this same hook again and the recursion has nothing to stop it. The cast
        // relies on the ability being injected into a Card.
        return static_cast<const Card&>(context).GetOnHarvestBonuses(Currency::Zero, field,
                                                                     player, gameState, exclusions);
    }
};

// Hooks that ask each other without end fail the evaluation with an error naming the card, not
// the stack: the game stops with that error, and the state's evaluation is whole again after.
TEST(BriarmoorEclipsable, HooksThatAskEachOtherWithoutEndFailWithAnError) {
    ScriptedChooser chooser;
    RiggedGame r = Rigged({ePlayerType::AI, ePlayerType::AI}, chooser);
    Player& p = r.Seat(0);
    const CardRef ref = p.Field.front();
    Card& card = CardOf(r, ref);
    const AsksItsOwnCardAgain endless;
    // The card is given the address of a local object that is destroyed before the game is, so the
    // ability has to come off the card again before the test ends.
    card.InjectTempAbility(&endless, Adv(r, Sleeve(r.State(), ref, "StagChampion")));
    try {
        p.GetEvaluatedResources(r.State());
        // Reached only when no exception was thrown. The failure is not fatal, so the checks after
        // the try block still run.
        ADD_FAILURE() << "the evaluation ended";
    } catch (const YieldEvaluationDepthError& e) {
        // The message has to name the card by its ID, so that whoever reads the error can tell
        // where the endless hooks sit.
        EXPECT_NE(std::string(e.what()).find("card " + std::to_string(card.ID)),
                  std::string::npos)
            << e.what();
    }
    // The exception leaves from deep inside nested evaluations, so a depth of 0 shows that each
    // level was undone on the way out.
    EXPECT_EQ(r.State().Evaluation.Depth(), 0);
    // With the endless ability gone the same evaluation must succeed. An exception from the second
    // call is not caught here and would fail the test.
    card.RemoveTempAbility();
    p.GetEvaluatedResources(r.State());
}

TEST(BriarmoorEclipsable, AnActiveUnicornOnDeckKeepsTheOwnerUnspoiled) {
    ScriptedChooser chooser;
    RiggedGame r = Rigged({ePlayerType::AI, ePlayerType::AI}, chooser, Turn::ePhase::Planting);
    Player& p = r.Seat(0);
    ASSERT_TRUE(p.OnDeck);
    // Spoiling comes before the Unicorn is sleeved, because the helper itself asserts that the
    // seat has spoiled. It also shows that the Unicorn alone turns the answer around.
    Spoil(p);
    Sleeve(r.State(), *p.OnDeck, "Unicorn");
    // The card's abilities are brought up to date after the sleeving, before the seat is asked
    // again whether it has spoiled.
    CardOf(r, *p.OnDeck).UpdateAllAbilities();
    EXPECT_FALSE(p.HasSpoiled());
}

TEST(BriarmoorCallOfTheHunt, FillsTheFieldToEightWithLatentCards) {
    // A field of 5 needs 3 more cards to reach 8, while a field of 8 is already full and must gain
    // none.
    for (const std::size_t field : {5u, 8u}) {
        SCOPED_TRACE(field);
        ScriptedChooser chooser;
        RiggedGame r = Rigged({ePlayerType::AI, ePlayerType::AI}, chooser);
        Player& p = r.Seat(0);
        // This loop only adds cards, so the rigged field has to start with no more than 5 for the
        // expected count of 3 to hold.
        while (p.Field.size() < field) {
            ASSERT_FALSE(p.Deck.empty());
            // The card is moved directly between the two lists, which leaves the latent count
            // alone, so these cards stand for ordinary field cards.
            p.Field.push_back(p.Deck.back());
            p.Deck.pop_back();
        }
        const CardRef hunter = p.Field.front();
        const AdvancementRef call = Sleeve(r.State(), hunter, "CallOfTheHunt");
        // The count is read just before the routine runs, so that only cards added by the routine
        // appear in the difference.
        const int32_t latent = p.TotalLatentFieldCardsCount;
        RunRoutineImmediate(Adv(r, call).Data().VerticalBehaviour().WhenHarvested(
            AbilityCall(r.State(), p, NullUIDelegate::staticInstance(), r.Controller()),
            CardOf(r, hunter), -1));
        EXPECT_EQ(p.Field.size(), std::max<std::size_t>(field, 8));
        // Cards that join have to be counted as latent as well: 8 - 5 = 3 in the first round and 8
        // - 8 = 0 in the second.
        EXPECT_EQ(p.TotalLatentFieldCardsCount - latent, static_cast<int32_t>(8 - field));
    }
}

TEST(BriarmoorBeastbrotherHunter, RewardsEachFieldCardFewerThanSevenLatentCardsNotCounted) {
    ScriptedChooser chooser;
    RiggedGame r = Rigged({ePlayerType::AI, ePlayerType::AI}, chooser);
    Player& p = r.Seat(0);
    // Together the two loops bring the field to exactly 4 cards, whether the rigged game dealt
    // more or fewer.
    while (p.Field.size() > 4) {
        p.Deck.push_back(p.Field.back());
        p.Field.pop_back();
    }
    while (p.Field.size() < 4) {
        p.Field.push_back(p.Deck.back());
        p.Deck.pop_back();
    }
    const CardRef ref = p.Field.front();
    Sleeve(r.State(), ref, "BeastbrotherHunter");
    // Two latent cards join: the card still yields 3, as with 4 cards not latent.
    for (int i = 0; i < 2; ++i) p.AddToFieldInHarvest(EnumerableExtensions::Pop(p.Deck), r.State(), true);
    ASSERT_EQ(p.Field.size(), 6u);
    const BeastbrotherHunter hunter;
    // The expected 3 is 7 less the 4 ordinary cards, although the field now holds 6. The test
    // fixes only the sum, since part of the yield may come from the field's size and part from the
    // modifier on the card.
    EXPECT_EQ(hunter.GetYieldModifier(p.Field).TurnVP + p.GetCardResourceModifier(ref).TurnVP, 3);
    // The same card listed eight times is enough to make a field of 8. One above seven must give
    // nothing, not a yield of -1.
    CardRefList eight(8, ref);
    EXPECT_EQ(hunter.GetYieldModifier(eight), Currency::Zero);
    EXPECT_EQ(WolfRider().GetYieldModifier(p.Field), Currency::Zero.With(&Currency::Mana, 1));
}

TEST(BriarmoorBurrowWyrm, EachWyrmAnswersAtItsOwnOffsetAndStaysInTheField) {
    // Both kinds of seat must end with the same retained cards and the same log. They differ only
    // in whether the human delegate was asked.
    for (const ePlayerType seat : {ePlayerType::AI, ePlayerType::Human}) {
        SCOPED_TRACE(seat == ePlayerType::AI ? "computer" : "human");
        ScriptedChooser chooser;
        RiggedGame r = Rigged({seat, ePlayerType::AI}, chooser, Turn::ePhase::Discard);
        BriarmoorHuman human(r.Controller());
        Player& p = r.Seat(0);
        while (p.Field.size() < 2) p.Field.push_back(EnumerableExtensions::Pop(p.Deck));
        const AdvancementRef first = Sleeve(r.State(), p.Field[0], "BurrowWyrm");
        const AdvancementRef second = Sleeve(r.State(), p.Field[1], "BurrowWyrm");
        // The wyrms run one after the other in field order, so the first one's answer is already
        // in the log when the second looks for its own.
        for (const auto& [card, wyrm] : {std::pair{p.Field[0], first}, std::pair{p.Field[1], second}})
            RunRoutineImmediate(Adv(r, wyrm).Data().Behaviour().WhenDiscarding(
                AbilityCall(r.State(), p, human, r.Controller()), CardOf(r, card), Adv(r, wyrm)));
        EXPECT_EQ(p.CardsToRetain, (std::vector<CardRef>{p.Field[0], p.Field[1]}));
        // The delegate is handed to both kinds of seat, so a count of 0 for the computer shows
        // that it decided without asking.
        EXPECT_EQ(human.Asked, seat == ePlayerType::Human ? 2 : 0);
        // Both answers wait in the log in field order, one for each wyrm card.
        std::vector<int32_t> targets;
        // The walk ends at the first offset with no action. A higher offset lies further on in the
        // log, which is why the answers are expected in field order.
        for (int32_t k = 1; r.Controller().GetLastAction(k); ++k)
            if (const auto* d =
                    dynamic_cast<const DecisionBurrowWyrmAction*>(r.Controller().GetLastAction(k).get()))
                targets.push_back(d->TargetCardID);
        EXPECT_EQ(targets, (std::vector<int32_t>{p.Field[0].ID, p.Field[1].ID}));
    }
}

TEST(BriarmoorCentaur, AfterASpoilingStartsTheTurnOverOnceAndPaysItsBonus) {
    struct Case {
        const char* name;
        const char* design;
        bool spoiled, resetBefore, amulet, stag;
        int32_t tokens;
        bool reset;  // the turn started over (Planting, TurnReset newly set)
    };
    // Centaur pays 2 tokens and PrimalPower 4, which a StagChampion on the same card doubles to 8.
    // Without spoiling nothing happens. With TurnReset already set the bonus is still paid, but
    // the turn does not start over.
    for (const Case& c : {Case{"NotSpoiled", "Centaur", false, false, true, false, 0, false},
                         Case{"Spoiled", "Centaur", true, false, true, false, 2, true},
                         Case{"SecondTimeBonusOnly", "Centaur", true, true, true, false, 2, false},
                         Case{"NoAmuletStillStartsOver", "PrimalPower", true, false, false, false, 4, true},
                         Case{"DoubledByStagChampion", "PrimalPower", true, false, true, true, 8, true}}) {
        SCOPED_TRACE(c.name);
        ScriptedChooser chooser;
        RiggedGame r = Rigged({ePlayerType::AI, ePlayerType::AI}, chooser);
        Player& p = r.Seat(0);
        ASSERT_TRUE(p.OnDeck);
        const CardRef deck = *p.OnDeck;
        const AdvancementRef centaur = Sleeve(r.State(), deck, c.design);
        // Sleeved on the same card as the ability under test, since the doubling is expected from
        // a StagChampion beside it.
        if (c.stag) Sleeve(r.State(), deck, "StagChampion");
        if (c.spoiled) {
            Spoil(p);
        } else {
            // Growth raises the seat's limit far enough that the Decay it already has cannot spoil
            // it, and the assertion below confirms this.
            p.AddCardResourceModifier(p.Field.front(), Currency::Zero.With(&Currency::Growth, 10));
            ASSERT_FALSE(p.HasSpoiled());
        }
        p.TurnReset = c.resetBefore;
        // A seat with an amulet gets it marked as used, so that finding it active afterwards can
        // only be the work of the restart.
        if (!c.amulet) p.AmuletRef.reset();
        else p.Amulet()->State = Amulet::AmuletState::Used;
        const int32_t tokens = p.VPTokens;
        RunRoutineImmediate(
            Adv(r, centaur)
                .Data()
                .Behaviour()
                .WhenBroughtOnDeck(
                    AbilityCall(r.State(), p, NullUIDelegate::staticInstance(), r.Controller()),
                    Adv(r, centaur), CardOf(r, deck)));
        EXPECT_EQ(p.VPTokens - tokens, c.tokens);
        // The game is rigged to the harvest, so a Planting phase here shows that the routine
        // itself moved the turn back.
        EXPECT_EQ(r.State().Turn.Phase == Turn::ePhase::Planting, c.reset);
        // The flag stays set when it was set before, which is what limits the restart to once a
        // turn.
        EXPECT_EQ(p.TurnReset, c.reset || c.resetBefore);
        if (c.reset && c.amulet) {
            EXPECT_EQ(p.Amulet()->State, Amulet::AmuletState::Active);
        }
    }
}

TEST(BriarmoorGaiasOutcast, RewardsOnlyTheOneSeatWithTheMostPrintedDecay) {
    ScriptedChooser chooser;
    RiggedGame r = Rigged({ePlayerType::AI, ePlayerType::AI}, chooser);
    Player& p = r.Seat(0);
    const CardRef ref = p.Field.front();
    Advancement& outcast = Adv(r, Sleeve(r.State(), ref, "GaiasOutcast"));
    const auto& ability = outcast.Data().Behaviour();
    // The reward is worked out afresh on each call, so the same lambda gives the answer for the
    // decks as they stand after each sleeving below.
    auto finalVP = [&] {
        return ability.AtEndOfGame(Currency::Zero, p, r.State(), CardOf(r, ref), outcast).FinalVP;
    };
    // Both seats start with the same deck: the Outcast's own Decay puts its owner ahead, a tie
    // gives nothing, and a seat ahead of the owner leaves it nothing.
    EXPECT_EQ(finalVP(), 6);
    Sleeve(r.State(), r.Seat(1).Deck.front(), "Honeycomb");
    EXPECT_EQ(finalVP(), 0);
    // The same Advancement on both seats cancels out, so the Outcast's own Decay decides again and
    // the reward returns.
    Sleeve(r.State(), p.Deck.front(), "Honeycomb");
    EXPECT_EQ(finalVP(), 6);
    Sleeve(r.State(), r.Seat(1).Deck.back(), "MushroomRing");
    EXPECT_EQ(finalVP(), 0);
}

TEST(BriarmoorSeedSowers, ExchangesManaInStepsOfTwoAndChargesOnlyAnExchangeAnswer) {
    struct Case {
        const char* name;
        ePlayerType seat;
        bool cancel;
        int32_t vp, charged;
    };
    // A value of -1 means that the computer's choice is not fixed in advance: its row checks only
    // that the Mana charged matches the VP in its answer.
    for (const Case& c : {Case{"HumanSpendsFour", ePlayerType::Human, false, 2, 4},
                         Case{"HumanCancels", ePlayerType::Human, true, 0, 0},
                         Case{"Computer", ePlayerType::AI, false, -1, -1}}) {
        SCOPED_TRACE(c.name);
        ScriptedChooser chooser;
        RiggedGame r = Rigged({c.seat, ePlayerType::AI}, chooser);
        BriarmoorHuman human(r.Controller());
        human.Cancel = c.cancel;
        Player& p = r.Seat(0);
        const CardRef ref = p.Field.front();
        Advancement& sowers = Adv(r, Sleeve(r.State(), ref, "SeedSowers"));
        // The modifier is the difference to 5, so the seat has exactly 5 Mana whatever its field
        // yields: with 2 available it adds 3. As 5 is odd, at most 4 can be exchanged in steps of
        // two.
        p.AddCardResourceModifier(CardRef::Null,
                                  Currency::Zero.With(&Currency::Mana,
                                                      5 - p.AvailableResources(r.State()).Mana));
        const auto& ability = sowers.Data().VerticalBehaviour();
        ASSERT_TRUE(ability.IsUsable(p, r.State(), ref.Key()));
        // Kept to tell later whether the ability added a transaction at all.
        const std::size_t paid = p.CurrentTurnTransactions.size();
        RunRoutineImmediate(ability.Invoke(AbilityCall(r.State(), p, human, r.Controller()), sowers,
                                           CardOf(r, ref)));
        if (c.seat == ePlayerType::Human) {
            EXPECT_EQ(human.LastMax, 5);
        }
        // An answer is expected in the log after a cancel too, with 0 TurnVP, so the pointer must
        // not be null in any of the cases.
        const auto* answer = dynamic_cast<const DecisionResourceModAction*>(
            r.Controller().GetLastAction(1).get());
        ASSERT_NE(answer, nullptr);
        const int32_t vp = c.vp >= 0 ? c.vp : answer->ResourceModifier.TurnVP;
        EXPECT_EQ(answer->ResourceModifier.TurnVP, vp);
        // The last transaction is read only when the list has grown. Otherwise it could be an
        // earlier payment, or the list could be empty.
        const int32_t charged = p.CurrentTurnTransactions.size() > paid
                                    ? p.CurrentTurnTransactions.back().GetCurrency().Mana
                                    : 0;
        // Each TurnVP costs 2 Mana, so the human's 2 TurnVP must be charged as 4.
        EXPECT_EQ(charged, c.charged >= 0 ? c.charged : 2 * vp);
    }
}

TEST(BriarmoorSeedSowers, AnEntryOfAnotherKindIsNoAnswerAndCostsNothing) {
    ScriptedChooser chooser;
    RiggedGame r = Rigged({ePlayerType::AI, ePlayerType::AI}, chooser);
    Player& p = r.Seat(0);
    const std::size_t paid = p.CurrentTurnTransactions.size();
    // A pass is a valid action but not an exchange. Both it and a null answer must leave the
    // transactions as they were.
    const HarvestPassAction other(0);
    RunRoutineImmediate(SeedSowers::ChargeCost(&other, p, r.State(), NullUIDelegate::staticInstance()));
    RunRoutineImmediate(SeedSowers::ChargeCost(nullptr, p, r.State(), NullUIDelegate::staticInstance()));
    EXPECT_EQ(p.CurrentTurnTransactions.size(), paid);
    // An answer worth 2 TurnVP is the counterpart to the two calls above: it must add exactly one
    // transaction, of 2 * 2 = 4 Mana.
    const DecisionResourceModAction exchange(0, kNullCardId, Currency::Zero.With(&Currency::TurnVP, 2),
                                             ePCard::Advancement, 0);
    RunRoutineImmediate(SeedSowers::ChargeCost(&exchange, p, r.State(), NullUIDelegate::staticInstance()));
    ASSERT_EQ(p.CurrentTurnTransactions.size(), paid + 1);
    EXPECT_EQ(p.CurrentTurnTransactions.back().GetCurrency().Mana, 4);
}

TEST(BriarmoorSeedSowers, ACopyNotInPlayIsNotInvocable) {
    ScriptedChooser chooser;
    RiggedGame r = Rigged({ePlayerType::AI, ePlayerType::AI}, chooser);
    Player& p = r.Seat(0);
    // Gives the seat Mana to exchange, so that the refusals below come from the copies on the card
    // and not from the price.
    p.AddCardResourceModifier(CardRef::Null, Currency::Zero.With(&Currency::Mana, 4));
    const CardRef ref = p.Field.front();
    Advancement& first = Adv(r, Sleeve(r.State(), ref, "SeedSowers"));
    const auto& ability = first.Data().VerticalBehaviour();
    EXPECT_TRUE(ability.IsUsable(p, r.State(), ref.Key()));
    // A second copy bought this turn is not active yet: the card's last copy is not in play.
    Advancement& second = Adv(r, Sleeve(r.State(), ref, "SeedSowers"));
    second.Active = false;
    // The flag was changed directly on the Advancement, so the card has to work out its abilities
    // again before it is asked.
    CardOf(r, ref).UpdateAllAbilities();
    EXPECT_FALSE(ability.IsUsable(p, r.State(), ref.Key()));
    EXPECT_FALSE(ability.IsUsable(p, r.State(), p.Field.back().Key()));
}


// B waits for A's answer at an offset (a second wyrm's, say); then A can no longer give it. When
// the seat passes to B, B's computer answers, unless A's answer at that very offset came first.
TEST(BriarmoorRemoteAnswer, AWaitForTheAnswerAtAnOffsetEndsWhenTheSeatCanNoLongerAnswerThere) {
    struct Case {
        std::string what;
        int32_t offset;
        Meanwhile meanwhile;
        int answersFromA;  // sent before A leaves, one per offset from 1
        bool computerAnswers;
    };
    // The offset decides whose answer counts. With offset 2, one answer from A belongs to an
    // earlier question, so the computer still has to answer, while two answers cover it. When B
    // leaves or the game ends, the wait is over without an answer from anyone.
    const std::vector<Case> cases = {
        {"A leaves without answering", 1, Meanwhile::ALeaves, 0, true},
        {"A answers, then leaves", 1, Meanwhile::ALeaves, 1, false},
        {"A answers at offset 2, then leaves", 2, Meanwhile::ALeaves, 2, false},
        {"A answers only at offset 1, then leaves", 2, Meanwhile::ALeaves, 1, true},
        {"B leaves the room", 1, Meanwhile::BLeavesTheRoom, 0, false},
        {"the game ends", 1, Meanwhile::TheGameEnds, 0, false},
    };
    for (const Case& c : cases) {
        // Declared before the game, which holds a pointer into it, so that it is destroyed after
        // the game.
        RemoteSeatRoom room;
        auto config = AIConfig(2, 99, true, {ePlayerType::Human, ePlayerType::Human});
        RemoteSeatRoom::SeatPeers(*config);
        Game g = NewGame(config, nullptr, nullptr, &room.net);
        g.Controller->SetLoggingEnabled(false);
        Preload(*g.Controller);
        Player& seatA = g.State->Players[0];
        Card& source = seatA.Field[0].GetCard(g.State->GetCardIndex());
        // The log may already hold entries from the start of the game, so new ones are counted
        // from this size.
        const int32_t before = g.Controller->ActionLog().Size();
        // The keep flag marks who answered: A's answers carry true and the computer's false, while
        // the rest of the action is the same.
        auto answer = [&](bool keep) {
            return std::make_shared<DecisionBurrowWyrmAction>(0, keep, source.ID, false,
                                                              source.Type(), source.ID);
        };
        int computerAsked = 0, dialogs = 0;
        // A coroutine lambda reaches its captures through the closure object, so the closure has
        // to outlive the routine. Being a named local of the loop body, it does.
        auto computer = [&]() -> Routine {
            ++computerAsked;
            g.Controller->EnqueueAction(answer(false));
            co_return;
        };
        // Only counts its calls. A's seat is played from elsewhere, so no dialog may open on this
        // side in any of the cases.
        auto dialog = [&]() -> Routine {
            ++dialogs;
            co_return;
        };
        std::vector<ActionPtr> fromA;
        for (int i = 0; i < c.answersFromA; ++i) fromA.push_back(answer(true));

        // The wait has to be running before the event takes place, so the event is passed in as a
        // callback and not performed beforehand.
        EXPECT_EQ(EndsAfter(Briarmoor::AskAtOffset(seatA, source, *g.Controller, c.offset,
                                                   computer, dialog),
                            [&] { Happen(c.meanwhile, room, *g.Controller, fromA); }),
                  "ended")
            << c.what;
        EXPECT_EQ(computerAsked, c.computerAnswers ? 1 : 0) << c.what;
        EXPECT_EQ(dialogs, 0) << c.what;
        const auto& entries = g.Controller->ActionLog().Entries();
        // A's answers stay in the log even when the computer adds its own: one answer from A at
        // offset 1 with the wait at offset 2 makes 1 + 1 = 2 new entries. Being fatal, the check
        // also guards the use of back() below.
        ASSERT_EQ(static_cast<int>(entries.size()) - before,
                  c.answersFromA + (c.computerAnswers ? 1 : 0))
            << c.what;
        if (c.computerAnswers) {
            const auto* mine = dynamic_cast<const DecisionBurrowWyrmAction*>(entries.back()->Action.get());
            ASSERT_NE(mine, nullptr) << c.what;
            EXPECT_FALSE(mine->SetFlag) << c.what << ": the computer's answer follows A's";
            // B has become the leader by now, so the computer's answer must go out to the others
            // exactly once.
            EXPECT_EQ(room.b.SentCount(), 1) << c.what << ": the new leader sends it";
        }
    }
}

}  // namespace
}  // namespace kt::test
