// The look-ahead levels' candidate listing, quick scores and search-backed decisions on a dealt
// base-set game.

#include <algorithm>
#include <optional>

#include <gtest/gtest.h>

#include "opponent/candidates.h"
#include "opponent/computer_opponent.h"
#include "opponent/heuristics.h"
#include "opponent/lookahead.h"
#include "opponent/tests/opponent_fixture.h"
#include "rules/advancement.h"
#include "rules/card.h"
#include "rules/game_state.h"
#include "rules/player.h"
#include "rules/tarn_card.h"

namespace kt::test {
namespace {

template <class T>
int Count(const std::vector<ActionPtr>& actions) {
    int n = 0;
    for (const ActionPtr& a : actions) n += dynamic_cast<const T*>(a.get()) != nullptr;
    return n;
}

Currency Of(int32_t Currency::*counter, int32_t value) {
    return Currency::Zero.With(counter, value);
}

class SmartChoices : public ::testing::Test {
protected:
    void SetUp() override {
        g = DealtGame(2, 777);
        player = &g.State->Players[0];
        player->Config->Difficulty = AIDifficulty::Master;
    }
    void Harvest(const Currency& extra) {
        g.State->Turn.Phase = Turn::ePhase::Harvest;
        player->AddCardResourceModifier(CardRef::Null, extra);
    }
    Currency Rich() const {
        return Of(&Currency::Mana, 30) + Of(&Currency::AnimalSpirit, 5) +
               Of(&Currency::ForestSpirit, 5) + Of(&Currency::SkySpirit, 5) +
               Of(&Currency::Growth, 20);
    }
    // A planting seat at spoilage 0 without Mana (below every market price), whatever the deal;
    // `extra` is added on top for the whole turn.
    void PlantingAtSpoilageZeroWithoutMana(const Currency& extra = Currency::Zero) {
        g.State->Turn.Phase = Turn::ePhase::Planting;
        ASSERT_TRUE(player->OnDeck.has_value());
        ASSERT_FALSE(player->Field.empty());
        const Currency now = player->GetEvaluatedResources(*g.State);
        player->AddCardResourceModifier(
            CardRef::Null,
            Of(&Currency::Mana, -now.Mana) + Of(&Currency::Growth, now.Decay - now.Growth) + extra);
        ASSERT_EQ(player->EvaluateSpoilage(), 0);
        ASSERT_EQ(player->GetEvaluatedResources(*g.State).Mana, 0);
    }
    // One planning request of seat 0 on the live state: what it queues.
    std::vector<ActionPtr> Plan(LookaheadContext& ctx) {
        std::vector<ActionPtr> queued;
        RunRoutineImmediate(AI::EnqueueAIMove_Internal(
            0, *g.State, [&](ActionPtr a) { queued.push_back(std::move(a)); },
            NullUIDelegate::staticInstance(), &ctx));
        return queued;
    }
    std::vector<ActionPtr> List() {
        const std::vector<AdvancementRef> advs = player->EvaluatePurchasableAdvancements(*g.State);
        return Candidates::AssessActionsSmart(0, *player, advs, *g.State);
    }
    Game g;
    Player* player = nullptr;
};

TEST_F(SmartChoices, HarvestListsPurchasesWithoutThePassAndOnlyThePassWhenSpoiled) {
    Harvest(Rich());
    const auto rich = List();
    EXPECT_GT(Count<PurchaseAdvancementAction>(rich) + Count<PurchaseTarnCardAction>(rich), 0);
    EXPECT_EQ(Count<HarvestPassAction>(rich), 0);

    player->AddCardResourceModifier(CardRef::Null, Of(&Currency::Decay, 40));
    const auto spoiled = List();
    EXPECT_EQ(Count<PurchaseAdvancementAction>(spoiled) + Count<PurchaseTarnCardAction>(spoiled), 0);
    EXPECT_EQ(Count<HarvestPassAction>(spoiled), 1);
}

// Listing a copy's purchases draws which empty card keeps them from the copy's own generator:
// the state it was copied from still stands where it stood.
TEST_F(SmartChoices, ListingOnACopyLeavesTheRealSeatsGenerator) {
    Harvest(Rich());
    // Two empty field cards, so that the listing draws which of them keeps its purchases.
    ASSERT_GE(player->Field.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        Card& card = player->Field[i].GetCard(g.State->GetCardIndex());
        while (!card.AdvancementRefs().empty())
            card.RemoveAdvancement(*card.AdvancementRefs().begin(), g.State->GetAdvancementIndex());
    }
    const AnvilRandom untouched = player->Rand->Clone();

    std::unique_ptr<GameState> copy = g.State->Clone();
    Player& seat = copy->Players[0];
    const std::vector<AdvancementRef> advs = seat.EvaluatePurchasableAdvancements(*copy);
    EXPECT_FALSE(Candidates::AssessActionsSmart(0, seat, advs, *copy).empty());
    copy->Free();

    AnvilRandom expected = untouched.Clone();
    EXPECT_EQ(player->Rand->Next(), expected.Next());
}

TEST_F(SmartChoices, PlantingWithAnEmptyFieldOnlyPushes) {
    player->Field.clear();
    const auto actions = List();
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(Count<PlantingPushStartMarker>(actions), 1);
}

// A seat short of Mana that may push can still pass: with a card on deck that spoils the
// field, the look-ahead keeps the harvest instead of having the push forced on it.
TEST_F(SmartChoices, PlantingShortOfManaListsThePassBesideThePushAndAvoidsASpoilingPush) {
    PlantingAtSpoilageZeroWithoutMana();
    if (HasFatalFailure()) return;

    const auto listed = List();
    EXPECT_EQ(Count<PlantingPushStartMarker>(listed), 1);
    EXPECT_EQ(Count<PlantingPassAction>(listed), 1);
    // The pass comes first, so that the push the seat is short of Mana for wins a tie.
    EXPECT_NE(dynamic_cast<const PlantingPassAction*>(listed.front().get()), nullptr);

    // The card on deck now brings Decay 9 into the field: pushing it spoils the harvest.
    player->AddCardResourceModifier(*player->OnDeck, Of(&Currency::Decay, 9));
    FakeSearchClock clock;
    LookaheadContext ctx(1, SearchSettings{&clock, 32, false});
    const std::vector<ActionPtr> queued = Plan(ctx);
    ASSERT_FALSE(queued.empty());
    EXPECT_NE(dynamic_cast<const PlantingPassAction*>(queued.front().get()), nullptr)
        << queued.front()->ToString();
}

// At spoilage 3, with Mana enough for the market and a card on deck that brings nothing, the
// levels that play the full planting rules list the push beside the pass, whatever the deck's
// risk, so the look-ahead finds out whether the card it turns up spoils the field; Adept only
// passes there.
TEST_F(SmartChoices, PlantingAtSpoilageThreeListsThePushFromExpertOn) {
    g.State->Turn.Phase = Turn::ePhase::Planting;
    ASSERT_TRUE(player->OnDeck.has_value());
    for (const Advancement* a : player->OnDeck->GetCard(g.State->GetCardIndex()).Advancements())
        ASSERT_EQ(static_cast<int32_t>(a->Data().AbilityBenefits), 0);
    ASSERT_FALSE(player->Field.empty());
    ASSERT_FALSE(player->OutOfCards());
    const Currency now = player->GetEvaluatedResources(*g.State);
    player->AddCardResourceModifier(
        CardRef::Null, Of(&Currency::Mana, 20) + Of(&Currency::Growth, now.Decay - now.Growth - 3) +
                           Of(&Currency::TurnVP, 1));
    ASSERT_EQ(player->EvaluateSpoilage(), 3);
    const struct {
        AIDifficulty level;
        int pushes;
    } cases[] = {{AIDifficulty::Adept, 0}, {AIDifficulty::Expert, 1}, {AIDifficulty::Master, 1}};
    for (const auto& c : cases) {
        player->Config->Difficulty = c.level;
        const auto listed = List();
        EXPECT_EQ(Count<PlantingPushStartMarker>(listed), c.pushes) << ToString(c.level);
        EXPECT_EQ(Count<PlantingPassAction>(listed), 1) << ToString(c.level);
    }
}

// A pass beside a field too poor to buy anything and a push that spoils the field both leave
// the harvest with the pass alone; only the harvest itself shows that the pass keeps the turn's
// victory points and the spoiled field loses them. The look-ahead plays the copy through it.
TEST_F(SmartChoices, PlantingIsWeighedByWhatTheSeatsHarvestMakesOfIt) {
    // Nothing to pay with (no spirit either) and 3 victory points this turn.
    const Currency now = player->GetEvaluatedResources(*g.State);
    PlantingAtSpoilageZeroWithoutMana(Of(&Currency::AnimalSpirit, -now.AnimalSpirit) +
                                      Of(&Currency::ForestSpirit, -now.ForestSpirit) +
                                      Of(&Currency::SkySpirit, -now.SkySpirit) +
                                      Of(&Currency::WildSpirit, -now.WildSpirit) +
                                      Of(&Currency::TurnVP, 3 - now.TurnVP));
    if (HasFatalFailure()) return;
    // The card a push turns up next brings Decay 9: the push spoils the field.
    ASSERT_FALSE(player->Deck.empty());
    player->AddCardResourceModifier(player->Deck.front(), Of(&Currency::Decay, 9));
    ASSERT_EQ(player->EvaluateSpoilage(), 0);
    const auto listed = List();
    ASSERT_EQ(listed.size(), 2u);
    // The listing puts the pass first, so a tie of the two outcomes would go to the push.
    ASSERT_NE(dynamic_cast<const PlantingPassAction*>(listed.front().get()), nullptr);

    FakeSearchClock clock;
    LookaheadContext ctx(1, SearchSettings{&clock, 32, false});
    const std::vector<ActionPtr> queued = Plan(ctx);
    EXPECT_GE(ctx.Copies(), 2);
    // Only the planting is queued, not the harvest the copy played to score it.
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_NE(dynamic_cast<const PlantingPassAction*>(queued.front().get()), nullptr)
        << queued.front()->ToString();
}

TEST_F(SmartChoices, ACardToBeDismissedIsNeverATarget) {
    Harvest(Rich());
    const CardRef target = player->Field.front();
    player->CardsToDismiss.push_back(target);
    AdvancementIndex scratch = g.State->GetAdvancementIndex().Clone();
    for (AdvancementRef a : player->EvaluatePurchasableAdvancements(*g.State)) {
        Candidates::PlacementLists lists;
        Candidates::AssessAdvancementPlacement(a.GetAdvancement(g.State->GetAdvancementIndex()),
                                               target, lists, *player, *g.State, scratch, Rich(),
                                               0.9f, eSlot::None);
        EXPECT_TRUE(lists.Good.empty() && lists.Reserve.empty() && lists.Eligible.empty() &&
                    lists.Emergency.empty());
    }
    scratch.Free();
}

// Tarn card purchases are weighed without the Mana while an Advancement purchase is listed, so
// the Mana goes to the Advancements. When none of the affordable Advancements is listed (here
// every field card is to be dismissed, so none is a target), the Mana is free for a Tarn card
// that costs Mana: keeping it back would leave it unspent.
TEST_F(SmartChoices, ManaIsKeptFromTarnCardsOnlyWhileAnAdvancementPurchaseIsListed) {
    Harvest(Rich());
    std::optional<TarnCardRef> manaTarn;
    g.State->GetTarnCardIndex().ForEach([&](const TarnCard& t) {
        if (!manaTarn && t.Data().Cost.Mana > 0 && t.Data().OwnershipLimit != 0)
            manaTarn = TarnCardRef(t);
    });
    ASSERT_TRUE(manaTarn.has_value());
    g.State->TarnCommons.Level2TarnCards.Slots.front() = *manaTarn;
    ASSERT_FALSE(player->EvaluatePurchasableAdvancements(*g.State).empty());
    const auto listsManaTarn = [&](const std::vector<ActionPtr>& listed) {
        return std::any_of(listed.begin(), listed.end(), [&](const ActionPtr& a) {
            const auto* p = dynamic_cast<const PurchaseTarnCardAction*>(a.get());
            return p && p->TarnCardID == manaTarn->ID;
        });
    };
    const struct {
        bool dismissField;
        bool advancementListed;
    } cases[] = {{false, true}, {true, false}};
    for (const auto& c : cases) {
        if (c.dismissField) player->CardsToDismiss = player->Field;
        const auto listed = List();
        EXPECT_EQ(Count<PurchaseAdvancementAction>(listed) > 0, c.advancementListed)
            << "dismissed field " << c.dismissField;
        EXPECT_EQ(listsManaTarn(listed), !c.advancementListed)
            << "dismissed field " << c.dismissField;
    }
}

// Scoring asks card hooks that may change what they are asked on: the live game keeps its
// hash, its purchase limit and every Advancement's flags.
TEST_F(SmartChoices, ScoringLeavesTheLiveGameUntouched) {
    Harvest(Rich());
    std::vector<ActionPtr> actions = List();
    // Every Tarn card of the game, so the ones whose hooks change the state are among them.
    g.State->GetTarnCardIndex().ForEach([&](const TarnCard& t) {
        actions.push_back(std::make_shared<PurchaseTarnCardAction>(0, t.ID, std::nullopt));
    });
    ASSERT_GT(actions.size(), 1u);
    actions.insert(actions.begin() + 1, std::make_shared<HarvestPassAction>(0));
    std::vector<bool> active;
    g.State->GetAdvancementIndex().ForEach([&](const Advancement& a) { active.push_back(a.Active); });
    const uint32_t hash = g.State->GetHash();
    const int32_t limit = player->MaxAdvancementPurchase;

    const std::vector<float> scores = Heuristics::EvaluateActions(actions, 0, *player, *g.State);
    ASSERT_EQ(scores.size(), actions.size());
    EXPECT_EQ(scores[1], scores[0]);  // an unscored action takes the score before it
    for (float s : scores) EXPECT_TRUE(std::isfinite(s));

    EXPECT_EQ(g.State->GetHash(), hash);
    EXPECT_EQ(player->MaxAdvancementPurchase, limit);
    std::vector<bool> after;
    g.State->GetAdvancementIndex().ForEach([&](const Advancement& a) { after.push_back(a.Active); });
    EXPECT_EQ(after, active);
}

TEST_F(SmartChoices, ARequestWithOneCandidateMakesNoCopyAndOneWithSeveralCopiesEach) {
    const auto request = [&](LookaheadContext& ctx) {
        std::vector<ActionPtr> queued;
        RunRoutineImmediate(AI::EnqueueAIMove_Internal(
            0, *g.State, [&](ActionPtr a) { queued.push_back(std::move(a)); },
            NullUIDelegate::staticInstance(), &ctx));
        return queued;
    };
    FakeSearchClock clock;
    Harvest(Of(&Currency::Decay, 40));  // spoiled: the pass alone
    LookaheadContext one(1, SearchSettings{&clock, 32, false});
    ASSERT_EQ(request(one).size(), 1u);
    EXPECT_EQ(one.Copies(), 0);

    player->ClearCardResourceModifiers();
    Harvest(Rich());
    const std::size_t listed = List().size();
    ASSERT_GT(listed, 1u);
    LookaheadContext several(1, SearchSettings{&clock, 32, false});
    EXPECT_FALSE(request(several).empty());
    EXPECT_GE(several.Copies(), static_cast<int64_t>(std::min<std::size_t>(listed, 2)));
}

// Inside a copy, a request whose search has spent its copy budget ends the seat's phase at
// once instead of planning it further; the real game always plans.
TEST_F(SmartChoices, ACopyPastTheCopyBudgetEndsItsPhaseWithoutPlanning) {
    Harvest(Rich());
    ASSERT_GT(List().size(), 1u);
    FakeSearchClock clock;
    LookaheadContext ctx(1, SearchSettings{&clock, 32, false});
    while (ctx.Copies() < Lookahead::kCopyBudget) ctx.NewRealityIndex();
    const auto request = [&] {
        std::vector<ActionPtr> queued;
        RunRoutineImmediate(AI::EnqueueAIMove_Internal(
            0, *g.State, [&](ActionPtr a) { queued.push_back(std::move(a)); },
            NullUIDelegate::staticInstance(), &ctx));
        return queued;
    };
    g.State->RealityIndex = 1;
    const std::vector<ActionPtr> inCopy = request();
    ASSERT_EQ(inCopy.size(), 1u);
    EXPECT_NE(dynamic_cast<const HarvestPassAction*>(inCopy.front().get()), nullptr);
    EXPECT_EQ(ctx.Copies(), Lookahead::kCopyBudget);

    g.State->RealityIndex = 0;
    EXPECT_FALSE(request().empty());
    EXPECT_GT(ctx.Copies(), Lookahead::kCopyBudget);
}

TEST_F(SmartChoices, ADecisionInsideACopyCountsItsCopiesInTheRequestAndKeepsItsBudget) {
    // A decision met inside a copy plays its answers out on further copies. Counted in a fresh
    // context of their own, every copy nested below could plan again with a full budget, and a
    // card whose decision comes up in every copy made one request grow without end.
    Harvest(Rich());
    GameController& c = *g.Controller;
    const std::vector<AdvancementRef> offered = player->EvaluatePurchasableAdvancements(*g.State);
    ASSERT_FALSE(offered.empty());
    const Advancement& source = g.State->GetAdvancementIndex().Get(offered.front().ID);
    FakeSearchClock clock;
    LookaheadContext ctx(1, SearchSettings{&clock, 32, false});
    ComputerOpponent inCopy(ctx.Settings(), &ctx);
    IComputerOpponent* const before = c.ComputerOpponent();
    c.SetComputerOpponent(&inCopy);
    g.State->RealityIndex = 1;
    const auto answer = [&] {
        RunRoutineImmediate(AI::MakeResourceChoiceDecision(
            *player, Of(&Currency::TurnVP, 6), Currency::Zero, source, nullptr, *g.State, c));
        const auto* grant =
            dynamic_cast<const DecisionResourceModAction*>(c.ActionLog().Entries().back()->Action.get());
        return grant ? grant->ResourceModifier : Of(&Currency::Decay, 99);
    };

    EXPECT_EQ(answer(), Of(&Currency::TurnVP, 6));
    const int64_t counted = ctx.Copies();
    EXPECT_GE(counted, 2);

    // Past the budget the copy's decision takes the second grant without a copy.
    while (ctx.Copies() < Lookahead::kCopyBudget) ctx.NewRealityIndex();
    EXPECT_EQ(answer(), Currency::Zero);
    EXPECT_EQ(ctx.Copies(), Lookahead::kCopyBudget);

    c.SetComputerOpponent(before);
    g.State->RealityIndex = 0;
}

TEST_F(SmartChoices, ACopyAskedForMovesWithoutEndPastTheBudgetIsGivenUp) {
    // Past the budget a copy's seat answers without copies, so a seat asked again and again
    // (its phase taking none of its answers) would hold the request for ever: a bounded number
    // of answers per copy, then the copy is given up. Another copy is answered afresh.
    Harvest(Rich());
    FakeSearchClock clock;
    LookaheadContext ctx(1, SearchSettings{&clock, 32, false});
    while (ctx.Copies() < Lookahead::kCopyBudget) ctx.NewRealityIndex();
    int answers = 0;
    const auto ask = [&](int32_t copy) {
        g.State->RealityIndex = copy;
        RunRoutineImmediate(Lookahead::DetermineAndEnqueueAIBestTurn(
            ctx, 0, *player, player->EvaluatePurchasableAdvancements(*g.State), *g.State,
            [&](ActionPtr a) { answers += a ? 1 : 0; }));
    };
    for (int32_t i = 0; i < Lookahead::kAnswersPastBudget; ++i) ask(7);
    EXPECT_EQ(answers, Lookahead::kAnswersPastBudget);
    EXPECT_THROW(ask(7), StalledCopy);
    EXPECT_NO_THROW(ask(8));
    EXPECT_EQ(answers, Lookahead::kAnswersPastBudget + 1);
    EXPECT_EQ(ctx.Copies(), Lookahead::kCopyBudget);
    g.State->RealityIndex = 0;
}

TEST_F(SmartChoices, AnUnpayablePurchaseIsRefusedAndTheSeatPlansOn) {
    // A purchase planned from a state that no longer holds (as an appended second path can be)
    // is refused by the purchase check; the seat then plans afresh and the game goes on.
    const TarnCardRef tarn = *g.State->TarnCommons.Level1TarnCards.Slots.front();
    g.Controller->EnqueueAction(std::make_shared<PlantingPassAction>(0));
    g.Controller->EnqueueAction(std::make_shared<PurchaseTarnCardAction>(
        0, tarn.ID, Transaction(Of(&Currency::Mana, 999), Transaction::ePCardType::TarnCard)));
    ScopedLogCapture quiet;
    OnDeepStack([&] { RunRoutineStepped(g.Controller->RunGame(), 10'000'000); });
    EXPECT_TRUE(g.Controller->GameOver);
    ExpectReplayMatches(g);
}

TEST_F(SmartChoices, DecisionsAnswerWithTheBetterChoiceOrTheDeclinedForm) {
    Harvest(Rich());
    GameController& c = *g.Controller;
    const std::vector<AdvancementRef> offered = player->EvaluatePurchasableAdvancements(*g.State);
    ASSERT_FALSE(offered.empty());
    const Advancement& source = g.State->GetAdvancementIndex().Get(offered.front().ID);
    const auto last = [&] { return c.ActionLog().Entries().back()->Action; };

    // Of two grants the one worth victory points now.
    RunRoutineImmediate(AI::MakeResourceChoiceDecision(*player, Of(&Currency::TurnVP, 6),
                                                       Currency::Zero, source, nullptr, *g.State, c));
    const auto* grant = dynamic_cast<const DecisionResourceModAction*>(last().get());
    ASSERT_NE(grant, nullptr);
    EXPECT_EQ(grant->ResourceModifier, Of(&Currency::TurnVP, 6));

    // A free Advancement worth less than it costs is declined.
    RunRoutineImmediate(AI::MakeFreeAdvancementDecision(
        offered, Of(&Currency::FinalVP, 100), true,
        *player, source, *g.State, c));
    const auto* free = dynamic_cast<const DecisionObtainDiscountedAdvancementAction*>(last().get());
    ASSERT_NE(free, nullptr);
    EXPECT_EQ(free->AdvancementID, 0);
    EXPECT_EQ(free->TargetCardID, kNullCardId);

    // Nothing to re-play: the null card.
    RunRoutineImmediate(AI::MakeRePlayAdvancementDecision({}, *player, source, *g.State, c));
    const auto* replay = dynamic_cast<const DecisionRePlayAdvancementAction*>(last().get());
    ASSERT_NE(replay, nullptr);
    EXPECT_EQ(replay->AdvancementID, kNullCardId);

    // Outside the harvest nothing can be bought, so nothing is discarded from the market.
    g.State->Turn.Phase = Turn::ePhase::Planting;
    std::vector<AdvancementRef> market;
    for (const auto& slot : g.State->Commons.Level1Advancements.Slots)
        if (slot) market.push_back(*slot);
    RunRoutineImmediate(
        AI::MakeDiscardCommonsDecision(market, 2, *player, source, nullptr, *g.State, c));
    const auto* discard = dynamic_cast<const DecisionDiscardCommonsAction*>(last().get());
    ASSERT_NE(discard, nullptr);
    EXPECT_TRUE(discard->AdvancementIDs.empty());
}

}  // namespace
}  // namespace kt::test
