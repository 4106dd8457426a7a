// The action handlers on a dealt game: purchases and their undo, and the checks that skip a
// crafted or damaged action without any change.

#include <gtest/gtest.h>

#include "controller/action_kinds.h"
#include "controller/legality.h"
#include "controller/tests/controller_test_support.h"
#include "engine/log.h"
#include "rules/advancement_ability.h"
#include "rules/card.h"
#include "rules/player.h"
#include "rules/rules_extensions.h"
#include "rules/save_versions.h"
#include "rules/tarn_card.h"

namespace kt::test {
namespace {

// An inline ability that acts when bought; counts its runs.
class CountingWhenBought final : public InlineAdvancementAbilityBehaviour {
public:
    // HasWhenBoughtFunction is inherited data, separate from the override below, so a behaviour
    // has to do both: set the flag and supply WhenBought. The test that uses this class expects
    // one run of the hook and a purchase that can't be undone.
    CountingWhenBought() { HasWhenBoughtFunction = true; }
    Routine WhenBought(AbilityCall, Advancement&, IPhysicalCardRef) const override {
        ++Runs;
        // The co_return is what makes this body a coroutine. Without it the function would have to
        // build and return a Routine itself.
        co_return;
    }
    // Mutable because WhenBought is const and the catalogue holds the ability as a pointer to
    // const. The test keeps its own shared_ptr to the same object and reads the count through it.
    mutable int Runs = 0;
};

// An inline ability that may be invoked whenever it is its owner's turn; counts its runs.
class CountingAdvancementInvocation final : public InlineAdvancementAbilityBehaviour {
public:
    CountingAdvancementInvocation() { CanEverBeManuallyInvoked = true; }
    Routine Invoke(AbilityCall, Advancement&, IPhysicalCard&) const override {
        ++Runs;
        co_return;
    }
    mutable int Runs = 0;
};

// The base catalogue with every level-1 Advancement design given the inline ability a.
std::shared_ptr<const ComponentRepository> WhenBoughtRepo(
    std::shared_ptr<const InlineAdvancementAbilityBehaviour> a) {
    // Copying the repository copies pointers to the designs, not the designs themselves. That is
    // why the loop clones a design before changing it; writing through the copied pointer would
    // alter the base catalogue that other tests deal from.
    auto repo = std::make_shared<ComponentRepository>(*BaseRepo());
    for (auto& [data, counts] : repo->Level1Advancements) {
        auto d = std::make_shared<AdvancementData>(*data);
        d->InlineAbility = a;
        // Binding comes after InlineAbility is replaced, so that it works on the new ability and
        // not on the one the clone brought along.
        d->BindAbilities();
        data = d;
    }
    return repo;
}

// A Tarn card ability that may be invoked whenever it is its owner's turn; counts its runs.
class CountingInvocation final : public TarnCardAbilityBehaviour {
public:
    CountingInvocation() { CanEverBeManuallyInvoked = true; }
    Routine Invoke(AbilityCall, TarnCard&) const override {
        ++Runs;
        co_return;
    }
    mutable int Runs = 0;
};

// The base catalogue with every Tarn card design of both levels invocable that way.
std::shared_ptr<const ComponentRepository> InvocableTarnRepo(std::shared_ptr<CountingInvocation> a) {
    auto repo = std::make_shared<ComponentRepository>(*BaseRepo());
    // The two levels are reached through pointers to the repository's own members, so the
    // assignment at the end of the loop body replaces the array inside the copy.
    for (TarnCardArray* level : {&repo->Level1TarnCards, &repo->Level2TarnCards}) {
        // A TarnCardArray is itself a shared pointer to a vector, so two things need cloning: the
        // vector here and the designs in the inner loop. Changing an element in place would reach
        // the base catalogue through the shared vector.
        auto designs = std::make_shared<std::vector<TarnCardDataPtr>>(**level);
        for (auto& data : *designs) {
            auto d = std::make_shared<TarnCardData>(*data);
            d->Ability = a;
            data = d;
        }
        *level = designs;
    }
    return repo;
}

// Fixture holding one two-seat game, dealt anew before a test body starts. Tests set the turn and
// the resources directly, then send actions through Play, which takes them through the log and the
// controller. Both the legality check and the handler can thus be asked about the same state.
class Handlers : public ::testing::Test {
public:
    void SetUp() override { Deal(BaseRepo()); }

    // May be called again within a test to start over with another catalogue or save version.
    // References into the earlier game (cards, players, Advancements) dangle afterwards and must
    // be fetched again.
    void Deal(std::shared_ptr<const ComponentRepository> repo,
              int32_t saveVersion = PersistentGameState::CurrentSaveVersion) {
        // The old game goes first, while the old catalogue is still held, because its card objects
        // point into that catalogue.
        g = Game{};
        g.Persistent = std::make_shared<PersistentGameState>(AIConfig(2, 555),
                                                             std::make_shared<GameActionLog>());
        // Set before the state is created, since the factory is given this version a few lines
        // below.
        g.Persistent->SaveVersion = saveVersion;
        // Must stay ahead of the next line, which moves repo away and leaves it empty.
        catalogue = repo;  // the card objects point into it
        GameStateFactory factory(std::move(repo));
        g.State = factory.CreateGameState(g.Persistent->Config, g.Persistent->SaveVersion);
        g.Controller = std::make_unique<GameController>(g.State, g.Persistent, nullptr, nullptr,
                                                        nullptr);
        g.Controller->SetComputerOpponent(&ai);
        Preload(*g.Controller);
    }
    GameController& C() { return *g.Controller; }
    GameState& S() { return *g.State; }
    Player& P(int seat = 0) { return S().Players[static_cast<std::size_t>(seat)]; }
    // Writes the turn fields directly. No phase routine runs, so nothing that normally goes with a
    // phase change happens; a test that needs such an effect makes it by hand, as with Active on a
    // bought card.
    void Phase(Turn::ePhase phase, int seat = 0) {
        S().Turn.PlayerIdx = seat;
        S().Turn.Phase = phase;
    }
    // Adds to what the seat already has instead of setting a total. To reach an exact amount, pass
    // the difference from Mana(): with 1 held and 4 wanted, n is 3.
    void GiveMana(int n, int seat = 0) {
        P(seat).AddCardResourceModifier(CardRef::Null, Currency::Zero.With(&Currency::Mana, n));
    }
    // Reads the total that AvailableResources works out for the seat, not merely what GiveMana
    // added.
    int Mana(int seat = 0) { return AvailableResources(P(seat), S()).Mana; }
    // Queues the action and plays it as the game loop does.
    void Play(ActionPtr action) {
        // Queuing accepts illegal actions as well, so a refusal seen after Play is the handler's
        // own. A failed ASSERT here returns from Play alone; the calling test carries on.
        ASSERT_TRUE(C().EnqueueAction(action));
        ActionPtr next = g.Persistent->ActionLog->Dequeue();
        RunRoutineImmediate(C().ProcessEvent(*next));
        C().DoHash();
    }
    // A market Advancement of level 1 and a field card of seat 0 that takes it.
    std::pair<AdvancementRef, CardRef> Purchasable() {
        // Takes the first match going by level, then slot, then field card, so a level 1
        // Advancement is preferred. It checks that the slot on the card is free, not that the seat
        // can pay.
        for (int level = 1; level <= 3; ++level)
        for (const auto& slot : S().Commons.RowOfLevel(level).Slots) {
            if (!slot) continue;
            const Advancement& adv = slot->GetAdvancement(S().GetAdvancementIndex());
            for (CardRef c : P().Field)
                if (MiscExtensions::FreeSlotsContains(c.GetCard(S().GetCardIndex()), adv.Slot(),
                                                      adv.Data().Eclipsable()))
                    return {*slot, c};
        }
        // Records the failure without leaving the function, because the ASSERT macros can't be
        // used where a value is returned. The caller then receives a default pair and goes on with
        // it.
        ADD_FAILURE() << "no purchasable Advancement";
        return {};
    }
    // The price depends on the card as well as on the Advancement, because the card may alter the
    // base cost. It must be asked for the same pair that is then bought.
    int Price(AdvancementRef a, CardRef c) {
        return c.GetCard(S().GetCardIndex())
            .GetAlteredCost(a.GetAdvancement(S().GetAdvancementIndex()).Data().Cost);
    }
    // The seat is a parameter so that a test can name a buyer who doesn't own the card or whose
    // turn it isn't. The last argument is the position on the card, chosen to lie beyond the
    // Advancements it holds.
    std::shared_ptr<PurchaseAdvancementAction> Buy(AdvancementRef a, CardRef c, int seat = 0) {
        return std::make_shared<PurchaseAdvancementAction>(seat, a.ID, c.ID, 99);
    }
    // Reads slot 0 anew at each call and needs it to be filled. Once that card is bought the slot
    // no longer holds it, so keep the result from before the purchase.
    TarnCardRef MarketTarn() { return *S().TarnCommons.Level1TarnCards.Slots[0]; }

    // The controller holds the address of this member. Members are destroyed in reverse order, so
    // being declared before g lets it outlive the controller.
    RandomMoveStandIn ai{1};
    std::shared_ptr<const ComponentRepository> catalogue;
    Game g;
};

// ---- purchases and undo ----------------------------------------------------------------------

TEST_F(Handlers, BuyingAndUndoingAnAdvancementRestoresCardMarketAndPayments) {
    Phase(Turn::ePhase::Harvest);
    auto [adv, card] = Purchasable();
    // One Mana more than the price, so the purchase can't use up the whole supply. The case that
    // does is tested with the mana token further down.
    GiveMana(Price(adv, card) + 1);
    // The reference stays good through the purchase and the undo, so the later checks read the
    // card's current contents through it.
    const Card& c = card.GetCard(S().GetCardIndex());
    const eSlot freeBefore = c.FreeSlots;
    const auto refsBefore = c.AdvancementRefs().size();
    // Taken after the Mana is granted, so a match at the end means the undo returned to this
    // point, not to the fresh deal.
    const uint32_t hashBefore = S().GetHash();

    Play(Buy(adv, card));
    ASSERT_EQ(P().CurrentTurnTransactions.size(), 1u);
    EXPECT_EQ(P().CurrentTurnTransactions[0].GetCurrency().Mana, Price(adv, card));
    EXPECT_EQ(c.AdvancementRefs().size(), refsBefore + 1);
    EXPECT_EQ(c.AdvancementRefs().back(), adv);  // an index past the end appends
    EXPECT_FALSE(InAdvancementMarket(S().Commons, adv));
    ASSERT_TRUE(C().CanUndoLastAction());

    // This merely queues an undo action. The purchase is still in force until that action is taken
    // from the log and processed below.
    C().UndoLastAction();
    ActionPtr undo = g.Persistent->ActionLog->Dequeue();
    RunRoutineImmediate(C().ProcessEvent(*undo));
    C().DoHash();
    EXPECT_TRUE(P().CurrentTurnTransactions.empty());
    EXPECT_EQ(c.AdvancementRefs().size(), refsBefore);
    EXPECT_EQ(c.FreeSlots, freeBefore);
    EXPECT_TRUE(InAdvancementMarket(S().Commons, adv));
    EXPECT_EQ(S().GetHash(), hashBefore);
    // Only once: the last played action is now the undo itself.
    EXPECT_FALSE(C().CanUndoLastAction());
    EXPECT_THROW(C().UndoLastAction(), std::logic_error);
    // The log keeps actions after they are dequeued: the purchase and its undo make 2. The refused
    // second undo has added nothing.
    EXPECT_EQ(g.Persistent->ActionLog->Size(), 2);
}

TEST_F(Handlers, BuyingAndUndoingATarnCard) {
    Phase(Turn::ePhase::Harvest);
    const TarnCardRef tarn = MarketTarn();
    const TarnCard& t = tarn.GetTarnCard(S().GetTarnCardIndex());
    P().AddCardResourceModifier(CardRef::Null, t.Data().Cost);  // exactly what it costs
    // The payment is worked out from the seat's resources and travels inside the action, unlike an
    // Advancement purchase, whose price the handler has to find itself. The crafted payments
    // further down rely on this difference.
    const Transaction pay = t.CreatePurchaseTransaction(AvailableResources(P(), S()));
    ASSERT_TRUE(pay.Valid());
    Play(std::make_shared<PurchaseTarnCardAction>(0, tarn.ID, pay));
    ASSERT_EQ(P().TarnCards.size(), 1u);
    EXPECT_FALSE(S().TarnCommons.Level1TarnCards.Contains(tarn));
    C().UndoLastAction();
    ActionPtr undo = g.Persistent->ActionLog->Dequeue();
    RunRoutineImmediate(C().ProcessEvent(*undo));
    EXPECT_TRUE(P().TarnCards.empty());
    EXPECT_TRUE(P().CurrentTurnTransactions.empty());
    // Compares the slot, not just membership: the card must return to the place it was taken from,
    // which the purchase had left without it.
    EXPECT_EQ(S().TarnCommons.Level1TarnCards.Slots[0], std::optional<TarnCardRef>(tarn));
}

// A use that could only be logged (the card already used, inactive, or not its seat's turn) is
// not legal, and its handler leaves the game as it was: such an entry could otherwise be
// repeated without end.
TEST_F(Handlers, ATarnCardUseThatCanDoNothingIsNotLegal) {
    auto ability = std::make_shared<CountingInvocation>();
    Deal(InvocableTarnRepo(ability));
    Phase(Turn::ePhase::Harvest);
    // The reference is taken while the card is still in the market and keeps referring to the same
    // card once the seat holds it.
    TarnCard& tarn = MarketTarn().GetTarnCard(S().GetTarnCardIndex());
    P().AddCardResourceModifier(CardRef::Null, tarn.Data().Cost);
    Play(std::make_shared<PurchaseTarnCardAction>(
        0, tarn.ID, tarn.CreatePurchaseTransaction(AvailableResources(P(), S()))));
    ASSERT_EQ(P().TarnCards.size(), 1u);
    tarn.Active = true;  // as the end of the turn makes it
    const auto invoke = std::make_shared<InvokeTarnCardAction>(0, tarn.ID, false);
    ASSERT_TRUE(IsLegalAction(S(), *invoke));
    Play(invoke);
    // Proves that the ability works when nothing stands in the way. The cases below then expect
    // the count to stay at 1.
    ASSERT_EQ(ability->Runs, 1);

    struct Case {
        const char* name;
        int32_t turn;      // the seat whose harvest it is
        int32_t invoking;  // the seat the invocation names
        // Applied after the loop has restored a usable card, so it has to bring in just the one
        // obstacle the case is about.
        std::function<void(Handlers&, TarnCard&)> make;
    };
    const auto nothing = [](Handlers&, TarnCard&) {};
    const Case cases[] = {
        {"invoked already this turn", 0, 0,
         [](Handlers& h, TarnCard& t) { h.P().CurrentTurnInvocations.Set(*h.P().FindRef(t), 1); }},
        {"inactive", 0, 0, [](Handlers&, TarnCard& t) { t.Active = false; }},
        {"the other seat's turn", 1, 0, nothing},
        {"named by the seat that does not hold it", 1, 1, nothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Phase(Turn::ePhase::Harvest, c.turn);
        // Clears the use recorded by the first invocation or by an earlier case. Without this,
        // later cases would be refused for that reason and would prove nothing about their own.
        P().CurrentTurnInvocations.Remove(*P().FindRef(tarn));
        tarn.Active = true;
        c.make(*this, tarn);
        const auto action = std::make_shared<InvokeTarnCardAction>(c.invoking, tarn.ID, false);
        EXPECT_FALSE(IsLegalAction(S(), *action));
        // Taken after the case has altered the card and the turn, so the comparison covers the
        // action alone.
        const uint32_t hash = S().GetHash();
        const auto invocations = P().CurrentTurnInvocations.Count();
        Play(action);
        EXPECT_EQ(S().GetHash(), hash);
        EXPECT_EQ(P().CurrentTurnInvocations.Count(), invocations);
        EXPECT_EQ(ability->Runs, 1);
    }
}

TEST_F(Handlers, ManaTokenTurnsWhenAPurchaseSpendsAllManaAndBackOnUndo) {
    Phase(Turn::ePhase::Harvest);
    Amulet* token = P().Amulet();
    ASSERT_NE(token, nullptr);
    // Set by hand as the known starting state. The purchase should move it to Using and the undo
    // back to Active.
    token->State = Amulet::AmuletState::Active;
    auto [adv, card] = Purchasable();
    const int price = Price(adv, card);
    // Tops the seat up to exactly the price, whatever it already has: at a price of 4 with 1 Mana
    // held, it grants 3. One Mana too many would leave something unspent and the token would have
    // no reason to turn.
    GiveMana(price - Mana());  // the purchase spends every Mana
    ASSERT_EQ(Mana(), price);
    Play(Buy(adv, card));
    EXPECT_EQ(token->State, Amulet::AmuletState::Using);
    C().UndoLastAction();
    ActionPtr undo = g.Persistent->ActionLog->Dequeue();
    RunRoutineImmediate(C().ProcessEvent(*undo));
    EXPECT_EQ(token->State, Amulet::AmuletState::Active);
}

TEST_F(Handlers, UndoPlayedAfterTheHarvestRevertsNothing) {
    Phase(Turn::ePhase::Harvest);
    auto [adv, card] = Purchasable();
    GiveMana(Price(adv, card));
    Play(Buy(adv, card));
    C().UndoLastAction();
    // The undo is queued during the harvest, when it is still allowed, and the phase changes
    // before it is processed. The handler therefore has to check the phase again on its own.
    Phase(Turn::ePhase::Discard);
    const uint32_t hash = S().GetHash();
    ActionPtr undo = g.Persistent->ActionLog->Dequeue();
    RunRoutineImmediate(C().ProcessEvent(*undo));
    EXPECT_EQ(S().GetHash(), hash);
    EXPECT_EQ(P().CurrentTurnTransactions.size(), 1u);
}

// An undo naming a purchase that is not the one played just before it is skipped: it could
// otherwise take back an older Advancement and refund a payment that is not its own.
TEST_F(Handlers, UndoOfAnOlderPurchaseIsSkipped) {
    Phase(Turn::ePhase::Harvest);
    auto [adv, card] = Purchasable();
    GiveMana(20);
    auto purchase = Buy(adv, card);
    Play(purchase);
    // The pass becomes the last action played, so the purchase is no longer the one directly
    // before the undo.
    Play(std::make_shared<HarvestPassAction>(0));
    const uint32_t hash = S().GetHash();
    // Built by hand, because UndoLastAction works on the last action and could not name the older
    // purchase.
    Play(std::make_shared<UndoPurchaseAction>(purchase));
    EXPECT_EQ(S().GetHash(), hash);
    EXPECT_EQ(P().CurrentTurnTransactions.size(), 1u);
}

// A harvest action that the undo check doesn't know. CanUndoAction is expected to throw
// InvalidCastError for it instead of answering false, so a new action class can't go unnoticed
// there.
class OddHarvestAction final : public Record<OddHarvestAction, HarvestPhaseAction> {
public:
    static constexpr std::string_view kClassName = "OddHarvestAction";
    OddHarvestAction() : Record(0) {}
};

// A pass that ends no phase would only be logged, without end: it may be played only by the turn
// seat in the phase it ends.
TEST_F(Handlers, APassIsLegalOnlyInThePhaseItEndsOfTheTurnSeat) {
    using P = Turn::ePhase;
    // Within this test P names the phase enum and hides the fixture's P(). The turn stays with
    // seat 0, so of the six combinations each kind of pass is legal in exactly one.
    for (const P phase : {P::Planting, P::Harvest, P::Discard})
        for (const int seat : {0, 1}) {
            Phase(phase, 0);
            SCOPED_TRACE(std::string(ToString(phase)) + ", seat " + std::to_string(seat));
            EXPECT_EQ(IsLegalAction(S(), PlantingPassAction(seat)), phase == P::Planting && seat == 0);
            EXPECT_EQ(IsLegalAction(S(), HarvestPassAction(seat)), phase == P::Harvest && seat == 0);
        }
}

TEST_F(Handlers, UndoIsRefusedForPassesLeadersPlantingAndUnknownClasses) {
    EXPECT_FALSE(C().CanUndoAction(nullptr));
    // The temporary shared_ptr lives until the end of the full expression, so the raw pointer is
    // valid for the length of the call. Don't store it in a variable.
    EXPECT_FALSE(C().CanUndoAction(std::make_shared<HarvestPassAction>(0).get()));
    EXPECT_FALSE(C().CanUndoAction(std::make_shared<PlantingPushStartMarker>(0).get()));
    const int32_t someAdv = S().Commons.Level1Advancements.Slots[0]->ID;
    EXPECT_FALSE(C().CanUndoAction(
        std::make_shared<UpgradeLeaderAction>(0, someAdv, 0, false, std::nullopt).get()));
    // An ID that matches no Advancement gives a plain false, whereas an unknown action class
    // throws.
    EXPECT_FALSE(C().CanUndoAction(std::make_shared<PurchaseAdvancementAction>(0, 99999, 0, 0).get()));
    EXPECT_THROW(C().CanUndoAction(std::make_shared<OddHarvestAction>().get()), InvalidCastError);
    // Nothing has been played yet in this game, so there is no last action to take back and asking
    // for an undo throws.
    EXPECT_FALSE(C().CanUndoLastAction());
    EXPECT_THROW(C().UndoLastAction(), std::logic_error);
}

TEST_F(Handlers, AnAdvancementActingWhenBoughtRunsItsHookAndCannotBeUndone) {
    auto ability = std::make_shared<CountingWhenBought>();
    Deal(WhenBoughtRepo(ability));
    Phase(Turn::ePhase::Harvest);
    auto [adv, card] = Purchasable();
    GiveMana(Price(adv, card));
    Play(Buy(adv, card));
    EXPECT_EQ(ability->Runs, 1);
    EXPECT_FALSE(C().CanUndoLastAction());
    // A crafted undo is skipped by its handler too.
    const uint32_t hash = S().GetHash();
    // The static cast is unchecked. It holds because the last action played is the purchase above;
    // playing something else in between could make it invalid.
    Play(std::make_shared<UndoPurchaseAction>(
        std::static_pointer_cast<HarvestPhaseAction>(C().GetLastAction(0))));
    EXPECT_EQ(S().GetHash(), hash);
}

// ---- checks: a crafted or damaged action changes nothing -------------------------------------

struct Crafted {
    const char* name;
    Turn::ePhase phase;
    // A function instead of a finished action, because the IDs must come from the deal made for
    // this case. The loop deals first and calls this afterwards.
    std::function<ActionPtr(Handlers&)> make;
};

TEST_F(Handlers, CraftedActionsAreSkippedWithoutAnyChange) {
    auto advInMarket = [](Handlers& h) { return h.Purchasable(); };
    // The cases take their IDs from the real game wherever possible, so that the one wrong detail
    // is what gets them refused.
    const std::vector<Crafted> cases = {
        {"purchase in planting", Turn::ePhase::Planting,
         [&](Handlers& h) { auto [a, c] = advInMarket(h); return h.Buy(a, c); }},
        {"purchase by the other seat", Turn::ePhase::Harvest,
         [&](Handlers& h) { auto [a, c] = advInMarket(h); return h.Buy(a, c, 1); }},
        {"purchase of an unknown Advancement", Turn::ePhase::Harvest,
         [&](Handlers& h) { return std::make_shared<PurchaseAdvancementAction>(0, 123456, h.P().Field[0].ID, 0); }},
        {"purchase for an unknown card", Turn::ePhase::Harvest,
         [&](Handlers& h) { return std::make_shared<PurchaseAdvancementAction>(0, advInMarket(h).first.ID, -7, 0); }},
        {"purchase of an Advancement on a card", Turn::ePhase::Harvest,
         [&](Handlers& h) {
             // Picks an Advancement that exists but already sits on a card of the other seat. This
             // needs that card to hold at least one.
             const Card& c = h.P(1).Field[0].GetCard(h.S().GetCardIndex());
             return std::make_shared<PurchaseAdvancementAction>(0, c.AdvancementRefs()[0].ID, h.P().Field[0].ID, 0);
         }},
        {"purchase for a card of the other seat", Turn::ePhase::Harvest,
         [&](Handlers& h) { return std::make_shared<PurchaseAdvancementAction>(0, advInMarket(h).first.ID, h.P(1).Field[0].ID, 0); }},
        {"Tarn card paid with more than held", Turn::ePhase::Harvest,
         [&](Handlers& h) {
             return std::make_shared<PurchaseTarnCardAction>(
                 0, h.MarketTarn().ID,
                 Transaction(Currency::Zero.With(&Currency::WildSpirit, 50), Transaction::ePCardType::TarnCard));
         }},
        {"Tarn card paid with negative counters", Turn::ePhase::Harvest,
         [&](Handlers& h) {
             return std::make_shared<PurchaseTarnCardAction>(
                 0, h.MarketTarn().ID,
                 Transaction(Currency::Zero.With(&Currency::Mana, -5), Transaction::ePCardType::TarnCard));
         }},
        {"Tarn card paid with nothing", Turn::ePhase::Harvest,
         [&](Handlers& h) {
             return std::make_shared<PurchaseTarnCardAction>(0, h.MarketTarn().ID,
                 Transaction(Currency::Zero, Transaction::ePCardType::TarnCard));
         }},
        {"Tarn card without payment", Turn::ePhase::Harvest,
         [&](Handlers& h) { return std::make_shared<PurchaseTarnCardAction>(0, h.MarketTarn().ID, std::nullopt); }},
        {"unknown Tarn card", Turn::ePhase::Harvest,
         [&](Handlers&) { return std::make_shared<PurchaseTarnCardAction>(0, 4444, Transaction::Invalid); }},
        {"leader upgrade of an Advancement", Turn::ePhase::Harvest,
         [&](Handlers& h) {
             const Card& c = h.P().Field[0].GetCard(h.S().GetCardIndex());
             return std::make_shared<UpgradeLeaderAction>(0, c.AdvancementRefs()[0].ID, c.ID, false, std::nullopt);
         }},
        {"evoke of the mana token with amulets off", Turn::ePhase::Harvest,
         [&](Handlers& h) { return std::make_shared<EvokeAmuletAction>(0, h.P().Amulet()->ID, false); }},
        {"evoke of another seat's amulet", Turn::ePhase::Harvest,
         [&](Handlers& h) { return std::make_shared<EvokeAmuletAction>(0, h.P(1).Amulet()->ID, false); }},
        {"mana token flipped to Using", Turn::ePhase::Harvest,
         [&](Handlers&) { return std::make_shared<DecisionManaTokenAction>(0, eAmuletState::Using, ePCard::Amulet, 0); }},
        {"invocation of an unknown Advancement", Turn::ePhase::Harvest,
         [&](Handlers&) { return std::make_shared<InvokeAdvancementAction>(0, -3, false); }},
        {"invocation of another seat's Tarn card", Turn::ePhase::Harvest,
         [&](Handlers& h) { return std::make_shared<InvokeTarnCardAction>(0, h.MarketTarn().ID, false); }},
        {"amulet selection of an unknown amulet", Turn::ePhase::Planting,
         [&](Handlers&) { return std::make_shared<AmuletSelectionAction>(0, 777); }},
        {"amulet selection of the other seat's amulet", Turn::ePhase::Planting,
         [&](Handlers& h) { return std::make_shared<AmuletSelectionAction>(0, h.P(1).Amulet()->ID); }},
        {"leader selection of a plain Advancement", Turn::ePhase::Planting,
         [&](Handlers& h) { return std::make_shared<LeaderSelectionAction>(0, advInMarket(h).first.ID); }},
        {"field reorder with a card too few", Turn::ePhase::Discard,
         [&](Handlers& h) {
             std::vector<int32_t> ids;
             // Starts at 1 and so leaves out the first card: a field of three cards gives two IDs.
             for (std::size_t i = 1; i < h.P().Field.size(); ++i) ids.push_back(h.P().Field[i].ID);
             return std::make_shared<ReorderFieldAction>(0, ids);
         }},
        {"deck reorder naming another seat's cards", Turn::ePhase::Discard,
         [&](Handlers& h) {
             std::vector<int32_t> ids;
             for (CardRef r : h.P(1).Deck) ids.push_back(r.ID);
             // Cuts or pads the list to the length of seat 0's own deck, repeating the first ID if
             // it is too short. The count then fits, and the refusal must come from whose cards
             // they are.
             ids.resize(h.P().Deck.size(), ids.empty() ? 0 : ids[0]);
             return std::make_shared<ReorderDeckAction>(0, ids);
         }},
        {"discard of a card the seat does not hold", Turn::ePhase::Harvest,
         [&](Handlers& h) {
             return std::make_shared<DecisionDiscardAction>(0, h.P(1).Field[0].ID, ePCard::Card, 0, false);
         }},
        {"discard of an unknown card", Turn::ePhase::Harvest,
         [&](Handlers&) { return std::make_shared<DecisionDiscardAction>(0, 31337, ePCard::Card, 0, false); }},
        {"discard of another seat's Tarn card", Turn::ePhase::Harvest,
         [&](Handlers& h) { return std::make_shared<DecisionDiscardTarnAction>(0, h.MarketTarn().ID, ePCard::Card, 0); }},
    };
    for (const Crafted& k : cases) {
        SCOPED_TRACE(k.name);
        // A fresh deal per case, so a change let through by one case can't affect the next.
        Deal(BaseRepo());
        GiveMana(3);
        Phase(k.phase);
        // Built before the hash and the other values are recorded, so nothing done while making
        // the action counts as a change.
        ActionPtr action = k.make(*this);
        const uint32_t hash = S().GetHash();
        const auto payments = P().CurrentTurnTransactions.size();
        const auto field = P().Field;
        const auto deck = P().Deck;
        const Amulet::AmuletState token = P().Amulet()->State;
        const int mana = Mana();
        // The check the opponents ask refuses what the handler skips.
        const ActionKind* kind = ActionKinds().Of(*action);
        ASSERT_NE(kind, nullptr);
        // Not every kind of action has a legality check. For those without one, the handler's
        // behaviour alone is tested.
        if (kind->Check) {
            EXPECT_FALSE(IsLegalAction(S(), *action));
        }
        EXPECT_NO_THROW(Play(action));
        EXPECT_EQ(S().GetHash(), hash);
        // The hash should already cover a change, but these separate comparisons show which part
        // of the game moved when a case fails.
        EXPECT_EQ(P().CurrentTurnTransactions.size(), payments);
        EXPECT_EQ(P().Field, field);
        EXPECT_EQ(P().Deck, deck);
        EXPECT_EQ(P().Amulet()->State, token);
        EXPECT_EQ(Mana(), mana);
    }
}

TEST_F(Handlers, PurchaseNeedsTheFullPriceAndRespectsTheLimit) {
    Phase(Turn::ePhase::Harvest);
    auto [adv, card] = Purchasable();
    const int price = Price(adv, card);
    // A price of zero would make the next step meaningless, since there is no amount one short of
    // it.
    ASSERT_GT(price, 0);
    // Brings the seat to one Mana below the price: at a price of 3 with 1 held, it adds 1 and the
    // seat has 2. The single Mana granted later then makes the same purchase legal.
    GiveMana(price - 1 - Mana());
    EXPECT_FALSE(IsLegalAction(S(), *Buy(adv, card)));
    Play(Buy(adv, card));
    EXPECT_TRUE(P().CurrentTurnTransactions.empty());
    GiveMana(1);
    EXPECT_TRUE(IsLegalAction(S(), *Buy(adv, card)));
    EXPECT_TRUE(InAdvancementMarket(S().Commons, adv));

    // With Mana enough for many, the per-turn limit holds.
    GiveMana(100);
    int bought = 0;
    // Scans the market again on each attempt, because a purchase changes both the rows and the
    // free slots. Six attempts can buy six Advancements at most, so the final comparison needs a
    // limit no higher than that.
    for (int attempt = 0; attempt < 6; ++attempt) {
        for (int level = 1; level <= 3; ++level) {
            for (const auto& slot : S().Commons.RowOfLevel(level).Slots) {
                if (!slot) continue;
                const Advancement& a = slot->GetAdvancement(S().GetAdvancementIndex());
                for (CardRef c : P().Field)
                    if (MiscExtensions::FreeSlotsContains(c.GetCard(S().GetCardIndex()), a.Slot(),
                                                          a.Data().Eclipsable())) {
                        Play(Buy(*slot, c));
                        // Leaves all the loops right after the play, whether or not it was
                        // accepted. They hold references into the market and the field, which the
                        // purchase may have changed.
                        goto next;
                    }
            }
        }
    next:
        // Counts payments made, not attempts, so the purchases refused beyond the limit don't
        // raise the number.
        bought = static_cast<int>(P().CurrentTurnTransactions.size());
    }
    EXPECT_EQ(bought, P().MaxAdvancementPurchase);
}

TEST_F(Handlers, SecondTarnCardBeyondTheLimitIsSkipped) {
    Phase(Turn::ePhase::Harvest);
    // Fixes the limit so that the second purchase is the one beyond it, whatever the rules
    // normally grant.
    P().MaxTarnCardPurchase = 1;
    P().AddCardResourceModifier(CardRef::Null, Currency::Zero.With(&Currency::WildSpirit, 30));
    for (int i = 0; i < 2; ++i) {
        // Uses slot 0 and then slot 1, so the second purchase names a different card. Its payment
        // is worked out from what remains after the first, which leaves the limit as the reason to
        // skip it.
        const TarnCardRef tarn = *S().TarnCommons.Level1TarnCards.Slots[static_cast<std::size_t>(i)];
        const Transaction pay = tarn.GetTarnCard(S().GetTarnCardIndex())
                                    .CreatePurchaseTransaction(AvailableResources(P(), S()));
        Play(std::make_shared<PurchaseTarnCardAction>(0, tarn.ID, pay));
    }
    EXPECT_EQ(P().TarnCards.size(), 1u);
}

TEST_F(Handlers, ReorderingAndDiscardCrashPathsAreLoggedErrors) {
    // Has to exist before the plays whose errors it counts.
    ScopedLogCapture log;
    Phase(Turn::ePhase::Discard);
    // A single ID, fewer than the field holds, so the lengths don't match. The empty deck list
    // below is refused for the same reason.
    std::vector<int32_t> two{P().Field[0].ID};
    Play(std::make_shared<ReorderFieldAction>(0, two));
    EXPECT_EQ(log.Count(LogLevel::Error, "Mismatched field reorder source/destination source"), 1);
    Play(std::make_shared<ReorderDeckAction>(0, std::vector<int32_t>{}));
    EXPECT_EQ(log.Count(LogLevel::Error, "Mismatched deck reorder source/destination source"), 1);
    // The card exists, but it is in the other seat's deck, so the search among seat 0's cards
    // finds nothing.
    Play(std::make_shared<DecisionDiscardAction>(0, P(1).Deck[0].ID, ePCard::Card, 0, false));
    EXPECT_EQ(log.Count(LogLevel::Error, "Card not found while attempting to discard"), 1);

    // A proper reorder takes the order given.
    std::vector<int32_t> reversed;
    // Reversing keeps the same cards and the same count, which is what makes this reorder
    // acceptable. That it works also shows that the refused actions above did no lasting harm.
    for (auto it = P().Field.rbegin(); it != P().Field.rend(); ++it) reversed.push_back(it->ID);
    Play(std::make_shared<ReorderFieldAction>(0, reversed));
    for (std::size_t i = 0; i < reversed.size(); ++i) EXPECT_EQ(P().Field[i].ID, reversed[i]);
}

TEST_F(Handlers, LeaderWithoutABlankCardIsALoggedErrorAndSkipped) {
    // A leader made for the test; every starting card already holds an Advancement, or is given
    // one, so the seat has no blank card.
    auto side = std::make_shared<LeaderData>();
    side->ObjectName = side->Name = "TestLeader";
    side->InlineAbility = std::make_shared<InlineAdvancementAbilityBehaviour>();
    side->VerticalAbility = std::make_shared<VerticalAdvancementAbilityBehaviour>();
    side->BindAbilities();
    // The same data serves as both sides, because this leader is not upgraded here.
    Advancement& leader = S().GetAdvancementIndex().CreateAndAddLeaderFromData(*side, *side);
    const AdvancementRef filler = P().Field[0].GetCard(S().GetCardIndex()).AdvancementRefs()[0];
    for (CardRef r : P().AllDeckCards()) {
        Card& c = r.GetCard(S().GetCardIndex());
        // The filler already sits on the first field card. Adding it to others as well is enough
        // here, since the test only needs the cards not to be blank.
        if (c.AdvancementRefs().empty()) c.AddAdvancement(filler, S().GetAdvancementIndex());
    }
    ScopedLogCapture log;
    // Taken after the leader and the fillers are in place, so the comparison covers the selection
    // alone.
    const uint32_t hash = S().GetHash();
    EXPECT_NO_THROW(Play(std::make_shared<LeaderSelectionAction>(0, leader.ID)));
    EXPECT_EQ(S().GetHash(), hash);
    EXPECT_EQ(log.Count(LogLevel::Error, "no card without Advancements"), 1);
}

// A leader upgraded by a purchase turns inactive on its new side: its card no longer lists the
// side it left (the list is what working it out afresh gives), except in a log recorded before
// that, which replays as it was played. Either way a copy of the game (the computer's look-ahead)
// lists on that card what the game lists.
TEST_F(Handlers, AnUpgradedLeaderLeavesItsCardsAbilityList) {
    struct Case {
        int32_t version;
        bool startSideListed;
    };
    // The older version is the one expected to keep listing the start side after the upgrade. Both
    // versions run through the same steps, and just that one expectation differs.
    for (const Case& c : {Case{save_versions::kCurrent, false}, Case{28, true}}) {
        SCOPED_TRACE(c.version);
        Deal(BaseRepo(), c.version);
        // Each call makes its own ability objects, so the two sides can be told apart by address
        // even though their abilities do nothing.
        const auto side = [](const char* name, int number) {
            auto d = std::make_shared<LeaderData>();
            d->ObjectName = d->Name = name;
            d->Side = number;
            d->InlineAbility = std::make_shared<InlineAdvancementAbilityBehaviour>();
            d->VerticalAbility = std::make_shared<VerticalAdvancementAbilityBehaviour>();
            d->BindAbilities();
            return d;
        };
        const auto start = side("TestLeader", 1), upgraded = side("TestLeaderUpgraded", 2);
        Advancement& leader = S().GetAdvancementIndex().CreateAndAddLeaderFromData(*start, *upgraded);
        // Made active before it is put on the card, so that the card lists the start side. The
        // assertion below confirms this before the upgrade is played.
        leader.Active = true;
        Card& card = P().Field[0].GetCard(S().GetCardIndex());
        card.AddAdvancement(AdvancementRef(leader), S().GetAdvancementIndex());
        const auto listed = [&](const LeaderData& d) {
            const auto& all = card.AllAbilities();
            // Compares addresses, not contents: the question is whether this very behaviour object
            // is in the card's list.
            return std::find(all.begin(), all.end(), &d.Behaviour()) != all.end();
        };
        ASSERT_TRUE(listed(*start));
        Phase(Turn::ePhase::Harvest);
        Play(std::make_shared<UpgradeLeaderAction>(0, leader.ID, card.ID, false, std::nullopt));
        ASSERT_TRUE(leader.Upgraded());
        EXPECT_FALSE(leader.Active);
        EXPECT_EQ(listed(*start), c.startSideListed);
        EXPECT_FALSE(listed(*upgraded));
        {
            std::unique_ptr<GameState> copy = S().Clone();
            const Card& copied = copy->GetCardIndex().Get(card.ID);
            // An ASSERT, because the loop below indexes the copied lists by the original's length.
            ASSERT_EQ(copied.AllAbilities().size(), card.AllAbilities().size());
            for (std::size_t i = 0; i < card.AllAbilities().size(); ++i) {
                EXPECT_EQ(copied.AllAbilities()[i], card.AllAbilities()[i]) << i;
                EXPECT_EQ(copied.AllAbilitiesSources()[i]->ID, card.AllAbilitiesSources()[i]->ID);
                // The ability objects are shared between the game and its copy, but the source
                // must be the copy's own Advancement. A pointer back into the original would tie
                // the copy to a game that changes separately.
                EXPECT_EQ(copied.AllAbilitiesSources()[i],
                          &copy->GetAdvancementIndex().Get(card.AllAbilitiesSources()[i]->ID));
            }
            EXPECT_EQ(AvailableResources(copy->Players[0], *copy), AvailableResources(P(), S()));
            copy->Free();
        }
        // Once active again, the side it is on is the one its card uses.
        leader.Active = true;
        // Setting Active directly doesn't refresh the card's list, so this call rebuilds it. For
        // the older version, this is also the point at which the start side drops out.
        card.UpdateAllAbilities();
        EXPECT_FALSE(listed(*start));
        EXPECT_TRUE(listed(*upgraded));
    }
}

TEST_F(Handlers, AnAdvancementIsInvokedOncePerTurn) {
    auto ability = std::make_shared<CountingAdvancementInvocation>();
    // The helper accepts whichever inline ability it is given. This one has no hook on buying and
    // is invoked by hand instead.
    Deal(WhenBoughtRepo(ability));
    Phase(Turn::ePhase::Harvest);
    // Works because the search begins at level 1, and just the designs of that level carry the
    // ability. A pick from a higher level would fail the legality assertion below.
    auto [adv, card] = Purchasable();
    GiveMana(Price(adv, card));
    Play(Buy(adv, card));
    adv.GetAdvancement(S().GetAdvancementIndex()).Active = true;  // as the end of the turn makes it
    const auto invoke = std::make_shared<InvokeAdvancementAction>(0, adv.ID, false);
    ASSERT_TRUE(IsLegalAction(S(), *invoke));
    Play(invoke);
    // The second use is not legal, and skipped by its handler without a change.
    EXPECT_FALSE(IsLegalAction(S(), *invoke));
    const uint32_t hash = S().GetHash();
    Play(invoke);
    EXPECT_EQ(S().GetHash(), hash);
    EXPECT_EQ(ability->Runs, 1);
    // Find returns a pointer that is null when there is no entry, so it is checked before the next
    // line reads through it.
    ASSERT_NE(P().CurrentTurnInvocations.Find(adv), nullptr);
    // Still 1 after two plays: the skipped use isn't counted.
    EXPECT_EQ(*P().CurrentTurnInvocations.Find(adv), 1);
    EXPECT_EQ(P().CurrentTurnInvocations.Count(), 1u);
    // An Advancement no one can invoke by hand is not legal to invoke either.
    const AdvancementRef plain = P().Field[0].GetCard(S().GetCardIndex()).AdvancementRefs()[0];
    ASSERT_FALSE(plain.GetAdvancement(S().GetAdvancementIndex()).Data().Behaviour().CanEverBeManuallyInvoked);
    EXPECT_FALSE(IsLegalAction(S(), InvokeAdvancementAction(0, plain.ID, false)));
}

}  // namespace
}  // namespace kt::test
