// The handlers of the decisions that move Advancements, act on deck and field cards and use the
// market and workshops: each answer as a small fixture of a rigged game, and the answers that name
// what no question offered, skipped with a logged error and no change.

#include <gtest/gtest.h>

#include "controller/tests/ability_fixture.h"
#include "engine/log.h"
#include "rules/rules_extensions.h"

namespace kt::test {
namespace {

// Harvest is the phase in which the answers below are expected to take effect. Planting serves a
// single test, which shows a discounted answer having no effect outside the Harvest.
constexpr auto Harvest = Turn::ePhase::Harvest;
constexpr auto Planting = Turn::ePhase::Planting;

// Starts a game in the given phase with fixed defaults: two computer seats, version 26 and no
// extra rigging. The chooser is static, so it still exists after this function returns, and all
// games started here share that one object.
RiggedGame Rigged(Turn::ePhase phase, std::vector<ePlayerType> types = {ePlayerType::AI,
                                                                          ePlayerType::AI},
                  int32_t version = 26, const Rig& rig = nullptr) {
    static ScriptedChooser chooser;
    return StartRigged(FreshPersistent(std::move(types), version), chooser, rig, phase);
}

// The first slot of row 1 must be filled, since the optional is dereferenced unchecked. The
// reference is returned by value, so a test can still use it to look for the card after an answer
// has taken it out of the market.
AdvancementRef MarketCard(GameState& gs) { return *gs.Commons.Level1Advancements.Slots[0]; }

// An Advancement on the seat's first field card, the ability source of the answers below.
AdvancementRef SourceOnField(RiggedGame& r) {
    // Needs a field card that carries at least one Advancement, as neither front() nor [0] is
    // checked. The lookup is repeated at each call, so a test that changes the first field card
    // should keep the result instead of asking again.
    return r.Seat(0).Field.front().GetCard(r.State().GetCardIndex()).AdvancementRefs()[0];
}

// --- answers that name what no question offered ----------------------------------------------

struct SkippedCase {
    // Becomes the last part of the generated test name, so it must be unique in the table and hold
    // only letters, digits and underscores.
    const char* name;
    Turn::ePhase phase;
    // Builds the answer from the running game, because the ids it needs exist only once the test
    // has started its own game.
    std::function<ActionPtr(RiggedGame&)> answer;
    // Text looked for in the captured errors. It ties the row to one particular check, so an
    // answer refused for some other reason fails the test.
    const char* logged;
};

class SkippedAnswer : public ::testing::TestWithParam<SkippedCase> {};

// Compares the state hash before and after the answer, so a change to anything the hash covers is
// caught without naming the fields.
TEST_P(SkippedAnswer, ChangesNothingAndLogsAnError) {
    const SkippedCase& c = GetParam();
    RiggedGame r = Rigged(c.phase);
    const uint32_t before = r.State().GetHash();
    // Capturing starts after the game is set up, so an error logged while rigging cannot satisfy
    // the count below.
    ScopedLogCapture capture;
    r.Play(c.answer(r));
    EXPECT_EQ(r.State().GetHash(), before);
    EXPECT_GE(capture.Count(LogLevel::Error, c.logged), 1);
}

// Each row spoils one thing about an answer and fills the remaining arguments from the running
// game where it can, so that the handler gets as far as the check whose message the row names.
std::vector<SkippedCase> SkippedCases() {
    return {
        {"AmuletSourceOfAWorkshopAnswer", Harvest,
         [](RiggedGame& r) {
             // The market card and the field card both exist. What is wrong is the source, given
             // as an amulet with id 0.
             return std::make_shared<DecisionAddToWorkshopAction>(
                 0, MarketCard(r.State()).ID, ePCard::Amulet, 0, r.Seat(0).Field.front().ID);
         },
         "source is an amulet"},
        {"AmuletSourceOfAMove", Harvest,
         [](RiggedGame& r) {
             // The move itself would be possible, since the Advancement does lie on the first
             // field card and the second is a real target. Only the amulet source rules it out.
             return std::make_shared<DecisionMoveAdvancementAction>(
                 0, r.Seat(0).Field[0].ID, r.Seat(0).Field[1].ID, SourceOnField(r).ID, 0,
                 ePCard::Amulet, 0);
         },
         "source is an amulet"},
        {"WorkshopOwnerWithoutAWorkshop", Harvest,
         [](RiggedGame& r) {
             const AdvancementRef src = SourceOnField(r);
             // The owner is a real Advancement on the seat's field, but no answer has put a card
             // into a workshop for it yet, so there is no workshop to take the market card from.
             return std::make_shared<DecisionBarkarbWorkshopAction>(
                 0, std::vector<int32_t>{MarketCard(r.State()).ID}, r.Seat(0).Field[1].ID,
                 std::vector<int32_t>{0}, ePCard::Advancement, src.ID, r.Seat(0).Field[0].ID);
         },
         "without its workshop"},
        {"DiscountedCardOutsideTheMarket", Harvest,
         [](RiggedGame& r) {
             // The wanted Advancement is the source itself, which lies on a field card and not in
             // a market row. The target card is in the field, so it cannot be the cause of the
             // error.
             return std::make_shared<DecisionObtainDiscountedAdvancementAction>(
                 0, SourceOnField(r).ID, r.Seat(0).Field[1].ID, 0, 5,
                 Transaction::ePCardType::Advancement, ePCard::Advancement, SourceOnField(r).ID);
         },
         "outside the field or market"},
        {"ResourceModOnACardNotHeld", Harvest,
         [](RiggedGame& r) {
             // Seat 0 answers, but the card to be modified is on seat 1's field.
             return std::make_shared<DecisionResourceModAction>(
                 0, r.Seat(1).Field.front().ID, Currency::Zero.With(&Currency::Mana, 4),
                 ePCard::Advancement, SourceOnField(r).ID);
         },
         "does not hold"},
        {"PutInDeckOfACardOfAnotherSeat", Harvest,
         [](RiggedGame& r) {
             // The card is on a field, but on that of seat 1. The search must therefore cover the
             // answering seat's own piles only.
             return std::make_shared<DecisionPutInDeckAction>(
                 0, std::vector<int32_t>{r.Seat(1).Field.front().ID}, ePCard::Advancement,
                 SourceOnField(r).ID, kNullCardId);
         },
         "not in the field or discard pile"},
        {"MarketDiscardOfACardNotInTheMarket", Harvest,
         [](RiggedGame& r) {
             // Names an Advancement that exists in the game but lies on a field card, so a valid
             // id alone is not enough to be discarded from the market.
             return std::make_shared<DecisionDiscardCommonsAction>(
                 0, std::vector<int32_t>{SourceOnField(r).ID}, ePCard::Advancement,
                 SourceOnField(r).ID);
         },
         "outside the market"},
    };
}

INSTANTIATE_TEST_SUITE_P(Cases, SkippedAnswer, ::testing::ValuesIn(SkippedCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the discounted Advancement ---------------------------------------------------------------

TEST(DiscountedAdvancement, ADiscountNeverMakesThePriceNegative) {
    // One purchase: the game version, the discount in the answer, the transaction type the answer
    // asks for and the type the game is expected to record.
    struct Row {
        int32_t version;
        int32_t discount;
        Transaction::ePCardType requested, recorded;
    };
    // A discount of 1000 must stop at a price of 0, and one of -5 must leave the full cost, not
    // cost plus 5. The version 5 row shows an old game recording another type than the one
    // requested.
    const Row rows[] = {
        {26, 1000, Transaction::ePCardType::Advancement, Transaction::ePCardType::Advancement},
        {26, -5, Transaction::ePCardType::Advancement, Transaction::ePCardType::Advancement},
        {5, 1000, Transaction::ePCardType::Advancement, Transaction::ePCardType::AbilityInvokation},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.discount);
        RiggedGame r = Rigged(Harvest, {ePlayerType::AI, ePlayerType::AI}, row.version);
        Player& p = r.Seat(0);
        // A modifier on the null card counts for the whole player. The 20 Mana give the seat means
        // to pay in the row where the full cost is due.
        p.AddCardResourceModifier(CardRef::Null, Currency::Zero.With(&Currency::Mana, 20));
        const AdvancementRef adv = MarketCard(r.State());
        Card& target = p.Field.back().GetCard(r.State().GetCardIndex());
        // Make room for the card whatever its slot.
        while (!target.AdvancementRefs().empty())
            target.RemoveAdvancement(target.AdvancementRefs()[0], r.State().GetAdvancementIndex());
        // Asked after the card is stripped and before the answer is played, so the cost is that of
        // the target as the handler will find it.
        const int32_t cost =
            target.GetAlteredCost(adv.GetAdvancement(r.State().GetAdvancementIndex()).Data().Cost);
        r.Play(std::make_shared<DecisionObtainDiscountedAdvancementAction>(
            0, adv.ID, target.ID, 0, row.discount, row.requested, ePCard::Advancement,
            SourceOnField(r).ID));
        // Stops the test here unless exactly one transaction was recorded, because the checks
        // below index the first one.
        ASSERT_EQ(p.CurrentTurnTransactions.size(), 1u);
        const int32_t paid = p.CurrentTurnTransactions[0].GetCurrency().Mana;
        EXPECT_EQ(paid, row.discount > 0 ? 0 : cost);
        EXPECT_EQ(p.CurrentTurnTransactions[0].PCardType(), row.recorded);
        EXPECT_EQ(target.AdvancementRefs().back(), adv);
        EXPECT_FALSE(r.State().Commons.Level1Advancements.Contains(adv));
    }
}

// The answer names no Advancement and no card, the declined form. The seat is human, for whom
// other declined answers give the invocation back during the Harvest, so an invocation that is
// still set shows that the phase was checked first.
TEST(DiscountedAdvancement, DoesNothingOutsideTheHarvestEvenWhenDeclined) {
    RiggedGame r = Rigged(Planting, {ePlayerType::Human, ePlayerType::AI});
    const AdvancementRef src = SourceOnField(r);
    r.Seat(0).CurrentTurnInvocations.Set(src, 1);
    // Taken after the invocation is set, so that this preparation does not count as a change.
    const uint32_t before = r.State().GetHash();
    r.Play(std::make_shared<DecisionObtainDiscountedAdvancementAction>(
        0, 0, kNullCardId, 0, 0, Transaction::ePCardType::AbilityInvokation, ePCard::Advancement,
        src.ID));
    EXPECT_EQ(r.State().GetHash(), before);
    EXPECT_TRUE(r.Seat(0).HasInvoked(src));
}

// --- declined answers give the invocation back to humans only ---------------------------------

TEST(DeclinedAnswers, GiveTheInvocationBackToAHumanOnly) {
    using Make = std::function<ActionPtr(int32_t srcId)>;
    // The four ways to decline, with null card ids or an empty list in place of a choice. They
    // take the source id as a parameter because each is played in several games, each with its own
    // source.
    const std::pair<const char*, Make> answers[] = {
        {"move", [](int32_t s) {
             return std::make_shared<DecisionMoveAdvancementAction>(
                 0, kNullCardId, kNullCardId, 0, 0, ePCard::Advancement, s);
         }},
        {"market discard", [](int32_t s) {
             return std::make_shared<DecisionDiscardCommonsAction>(0, std::vector<int32_t>{},
                                                                   ePCard::Advancement, s);
         }},
        {"put in deck", [](int32_t s) {
             return std::make_shared<DecisionPutInDeckAction>(0, std::vector<int32_t>{},
                                                              ePCard::Advancement, s, kNullCardId);
         }},
        {"replay", [](int32_t s) {
             return std::make_shared<DecisionRePlayAdvancementAction>(0, kNullCardId,
                                                                      ePCard::Advancement, s);
         }},
    };
    for (const auto& [name, make] : answers) {
        // Only seat 0, which answers, changes its type. Four answers and two types make eight
        // separate games, so no invocation carries over from one to the next.
        for (const ePlayerType type : {ePlayerType::Human, ePlayerType::AI}) {
            SCOPED_TRACE(std::string(name) + (type == ePlayerType::AI ? " computer" : " human"));
            RiggedGame r = Rigged(Harvest, {type, ePlayerType::AI});
            const AdvancementRef src = SourceOnField(r);
            r.Seat(0).CurrentTurnInvocations.Set(src, 1);
            r.Play(make(src.ID));
            // A human may use the ability again after declining, so the mark is gone. For a
            // computer seat it stays, which keeps the same ability from being offered and declined
            // over and over in one turn.
            EXPECT_EQ(r.Seat(0).HasInvoked(src), type == ePlayerType::AI);
        }
    }
}

// --- the card answers -------------------------------------------------------------------------

TEST(CardAnswers, ResourceModifierForTheNullCardIsPlayerWide) {
    RiggedGame r = Rigged(Harvest);
    const Currency mod = Currency::Zero.With(&Currency::Growth, 2);
    r.Play(std::make_shared<DecisionResourceModAction>(0, kNullCardId, mod, ePCard::Advancement,
                                                       SourceOnField(r).ID));
    // Comparing the whole value, not just Growth, also requires that the seat had no other
    // player-wide modifier before the answer.
    EXPECT_EQ(r.Seat(0).GetCardResourceModifier(CardRef::Null), mod);
}

TEST(CardAnswers, PutInDeckTakesFieldAndDiscardCardsAndShuffles) {
    RiggedGame r = Rigged(Harvest);
    Player& p = r.Seat(0);
    const CardRef field = p.Field.front();
    // The last field card is moved to the discard pile by hand, so that one answer draws from both
    // piles. This needs at least two field cards, or both references would name the same card.
    const CardRef discard = p.Field.back();
    p.Field.pop_back();
    p.Discard.push_back(discard);
    const std::size_t deck = p.Deck.size();
    r.Play(std::make_shared<DecisionPutInDeckAction>(
        0, std::vector<int32_t>{discard.ID, field.ID}, ePCard::Advancement, 0, kNullCardId));
    EXPECT_EQ(p.Deck.size(), deck + 2);
    // Only membership is checked, not position, because the deck is shuffled after the cards go
    // in.
    EXPECT_TRUE(GameEnumerableExtensions::Contains(p.Deck, field));
    EXPECT_TRUE(GameEnumerableExtensions::Contains(p.Deck, discard));
    EXPECT_FALSE(GameEnumerableExtensions::Contains(p.Field, field));
    EXPECT_TRUE(p.Discard.empty());
}

// The rule changes between two neighbouring versions: in 23 the card ends in the discard pile, in
// 24 it does not. Only that pile is examined, so the test does not say where the card goes in 24.
TEST(CardAnswers, BurrowWyrmLeavesOrDiscardsByVersion) {
    for (const int32_t version : {23, 24}) {
        SCOPED_TRACE(version);
        RiggedGame r = Rigged(Harvest, {ePlayerType::AI, ePlayerType::AI}, version);
        const CardRef card = r.Seat(0).Field.front();
        r.Play(std::make_shared<DecisionBurrowWyrmAction>(0, false, card.ID, false,
                                                          ePCard::Advancement, 0));
        EXPECT_EQ(GameEnumerableExtensions::Contains(r.Seat(0).Discard, card), version < 24);
    }
}

TEST(CardAnswers, SleevingCancelsTheAdvancementsPrintedDecayForTheTurn) {
    RiggedGame r = Rigged(Harvest);
    const CardRef card = r.Seat(0).Field.front();
    const AdvancementRef seed = Sleeve(r.State(), card, "MagicSeed");  // printed Decay 1
    // Switched off before the abilities are updated, so the card starts without this Advancement's
    // effects and the answer itself has to activate it.
    seed.GetAdvancement(r.State().GetAdvancementIndex()).Active = false;
    card.GetCard(r.State().GetCardIndex()).UpdateAllAbilities();
    r.Play(std::make_shared<DecisionSleeveAdvancementAction>(0, seed.ID, ePCard::Advancement, 0));
    EXPECT_TRUE(seed.GetAdvancement(r.State().GetAdvancementIndex()).Active);
    // The modifier of -1 offsets the printed Decay of 1, which leaves 0 for the turn.
    EXPECT_EQ(r.Seat(0).GetCardResourceModifier(card).Decay, -1);
}

TEST(CardAnswers, MovingAnAdvancementBetweenFieldCards) {
    RiggedGame r = Rigged(Harvest);
    Player& p = r.Seat(0);
    CardIndex& cards = r.State().GetCardIndex();
    Card& from = p.Field[0].GetCard(cards);
    Card& to = p.Field[1].GetCard(cards);
    const AdvancementRef moved = Sleeve(r.State(), p.Field[0], "Aurora");
    // Counted after the extra Advancement is sleeved onto the other card, so the only difference
    // expected later is the one that moves.
    const std::size_t toCount = to.AdvancementRefs().size();
    r.Play(std::make_shared<DecisionMoveAdvancementAction>(0, from.ID, to.ID, moved.ID, 99,
                                                           ePCard::Advancement, moved.ID));
    EXPECT_EQ(to.AdvancementRefs().size(), toCount + 1);
    EXPECT_EQ(to.AdvancementRefs().back(), moved);  // past the end places it last
    for (AdvancementRef a : from.AdvancementRefs()) EXPECT_NE(a, moved);
}

// --- market and workshop answers ----------------------------------------------------------------

TEST(MarketAnswers, DiscardingRefillsOnlyTheRowsTakenFromExceptInOldGames) {
    // Version 7 stands for the old rule and 26 for the present one, in which a row that gave up no
    // card keeps its holes.
    for (const int32_t version : {7, 26}) {
        SCOPED_TRACE(version);
        RiggedGame r = Rigged(Harvest, {ePlayerType::AI, ePlayerType::AI}, version);
        Commons& m = r.State().Commons;
        // Two holes in row 2 before the answer; it takes one card of row 1.
        m.Take(*m.Level2Advancements.Slots[0]);
        m.Take(*m.Level2Advancements.Slots[1]);
        const AdvancementRef taken = *m.Level1Advancements.Slots[0];
        r.Play(std::make_shared<DecisionDiscardCommonsAction>(0, std::vector<int32_t>{taken.ID},
                                                              ePCard::Advancement, 0));
        EXPECT_FALSE(m.Level1Advancements.Contains(taken));
        EXPECT_TRUE(m.Level1Advancements.Slots[0].has_value());
        // In version 7 the first hole of row 2 is filled along with row 1. In version 26 it stays
        // empty, because the answer took nothing from that row.
        EXPECT_EQ(m.Level2Advancements.Slots[0].has_value(), version <= 7);
    }
}

// Plays two answers in order, since the second can only take from the workshop that the first one
// creates. The workshop belongs to the Advancement that is the source of both.
TEST(WorkshopAnswers, AMarketCardGoesIntoTheWorkshopAndOntoACardWhichGoesIntoTheDeck) {
    RiggedGame r = Rigged(Harvest);
    Player& p = r.Seat(0);
    const AdvancementRef owner = SourceOnField(r);
    const CardRef workshopCard = p.Field.front();
    const AdvancementRef adv = MarketCard(r.State());
    r.Play(std::make_shared<DecisionAddToWorkshopAction>(0, adv.ID, ePCard::Advancement, owner.ID,
                                                         workshopCard.ID));
    // Must hold before the size is read through the pointer.
    ASSERT_NE(p.GetWorkshop(owner), nullptr);
    EXPECT_EQ(p.GetWorkshop(owner)->size(), 1u);
    EXPECT_FALSE(r.State().Commons.Level1Advancements.Contains(adv));

    // Has to be another card than the one holding the owner, because stripping it would otherwise
    // remove the source of the second answer.
    const CardRef target = p.Field.back();
    Card& t = target.GetCard(r.State().GetCardIndex());
    while (!t.AdvancementRefs().empty())
        t.RemoveAdvancement(t.AdvancementRefs()[0], r.State().GetAdvancementIndex());
    r.Play(std::make_shared<DecisionBarkarbWorkshopAction>(
        0, std::vector<int32_t>{adv.ID}, target.ID, std::vector<int32_t>{0}, ePCard::Advancement,
        owner.ID, workshopCard.ID));
    // The workshop itself still exists, but its only card has moved on.
    EXPECT_TRUE(p.GetWorkshop(owner)->empty());
    EXPECT_EQ(t.AdvancementRefs().back(), adv);
    // The target goes to the end of the deck and is not shuffled in, so its exact position can be
    // checked.
    EXPECT_EQ(p.Deck.back(), target);
    EXPECT_FALSE(GameEnumerableExtensions::Contains(p.Field, target));
}

}  // namespace
}  // namespace kt::test
