// Card objects, references and indices: ids, pools, copies, release errors, slots, eclipsing,
// the ability list and its walks.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "rules/ability_registry.h"
#include "rules/base_abilities.h"
#include "rules/card_data.h"
#include "rules/indices.h"
#include "rules/rules_extensions.h"
#include "rules/tests/rules_test_support.h"

namespace kt {
namespace {

using test::C;
using test::Design;

// Start has level 0 and Growth level 2 because the level decides whether an eclipsable Advancement
// may go over them. Eclipse yields 5 mana of its own and 1 sky spirit through its vertical
// ability, so the tests can tell which of the two parts is covered.
struct Designs {
    std::shared_ptr<AdvancementData> mana = Design("Mana", C({{&Currency::Mana, 2}}));
    std::shared_ptr<AdvancementData> growth = Design("Growth", C({{&Currency::Growth, 1}}), 2);
    std::shared_ptr<AdvancementData> start = Design("Start", C({{&Currency::Decay, 1}}), 0);
    std::shared_ptr<AdvancementData> eclipse =
        Design("Eclipse", C({{&Currency::Mana, 5}}), 1, nullptr, test::Eclipse(C({{&Currency::SkySpirit, 1}})));
};

// Records each hook call as "<design>:<hook>".
struct Recorder : InlineAdvancementAbilityBehaviour {
    // Shared by Recorder and RecorderV, so calls to both land in one list in the order they
    // happen. The fixture points it at its own vector; a hook that runs without that would write
    // through a null pointer.
    static inline std::vector<std::string>* log = nullptr;
    Routine WhenPlayed(AbilityCall, IPhysicalCard& context) const override {
        // The kind of the context is logged too, which shows whether the ability was handed its
        // Advancement or the whole card.
        log->push_back(Name + ":played@" + std::string(ToString(context.Type())));
        co_return;
    }
    Routine WhenDiscarding(AbilityCall, Card&, Advancement&) const override {
        log->push_back(Name + ":discard");
        co_return;
    }
    bool ShouldDiscard(Player&, const Card&) const override {
        log->push_back(Name + ":should");
        // The call is logged whatever the answer, so a test can count how many abilities were
        // asked even when the first answer would have settled the matter.
        return keep ? false : true;
    }
    // Appends a digit 1 to the cost, so the result tells how many times the hook ran: 1 becomes 11
    // after one call and 111 after two.
    int32_t GetAlteredCost(int32_t cost) const override { return cost * 10 + 1; }
    bool keep = false;
};
struct RecorderV : VerticalAdvancementAbilityBehaviour {
    RecorderV() { HasFunctions = true; }
    Routine WhenPlayed(AbilityCall, IPhysicalCard& context) const override {
        Recorder::log->push_back(Name + ":vplayed@" + std::string(ToString(context.Type())));
        co_return;
    }
};

// Acts when its card comes on deck, and through nothing else.
struct OnDeckArrival : InlineAdvancementAbilityBehaviour {
    // Overrides this single hook, so the set of hooks read from the class must hold exactly one
    // bit.
    Routine WhenBroughtOnDeck(AbilityCall, IPhysicalCard&, Card&) const override { co_return; }
};

// Besides making cards, the fixture checks for leaks: a test has to give back the copies and
// temporary objects that it makes from the game's pools.
class CardsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Recorder::log = &log;
        gs = test::NewState(2);
    }
    void TearDown() override {
        // A second Free is avoided, so a test may free the state itself.
        if (!gs->IsFreed()) gs->Free();
        // After the release no object of the game may still be in use. A clone a test forgot to
        // free would draw on the same pool and fail here.
        EXPECT_TRUE(gs->Indices.PoolFigures().Empty());
        gs.reset();
    }
    AdvancementIndex& advs() { return gs->Indices.Advancements; }
    CardIndex& cards() { return gs->Indices.Cards; }
    Card& NewCard(int clan = 0) { return cards().Add(Card::Create(cards().GetNextId(), clan)); }
    // Puts an Advancement of the design on the card without asking whether the slot is free, so
    // tests can stack several in one slot. The flag is set before the card gets the Advancement,
    // so the ability list counts it correctly from the start.
    AdvancementRef Sleeve(Card& c, const AdvancementData& d, eSlot slot, bool active = true) {
        Advancement& a = advs().CreateAndAddSingleFromData(d, slot);
        a.Active = active;
        c.AddAdvancement(AdvancementRef(a), advs());
        return AdvancementRef(a);
    }
    // Declared before the state, so the designs and the log are destroyed after it and outlive the
    // cards made from them.
    Designs d;
    std::vector<std::string> log;
    std::unique_ptr<GameState> gs;
};

TEST_F(CardsTest, IdsInCreationOrderAndReferencesResolve) {
    EXPECT_EQ(cards().GetNextId(), 0);
    Card& c0 = NewCard();
    Card& c1 = NewCard();
    EXPECT_EQ(c0.ID, 0);
    EXPECT_EQ(c1.ID, 1);
    EXPECT_EQ(&CardRef(1).GetCard(cards()), &c1);
    // The null reference resolves to one shared null card, whichever index is asked, and so it
    // works with an empty index too.
    EXPECT_EQ(&CardRef::Null.GetCard(cards()), &Card::Null());
    CardIndex empty;
    EXPECT_EQ(CardRef::Null.GetCard(empty).ID, kNullCardId);
    EXPECT_EQ(Card::Null().ClanID, -1);
    // Two cards exist, so the next id is 2 and a card made with 7 is refused. Ids thus stay equal
    // to the order of creation.
    EXPECT_THROW(cards().Add(Card::Create(7, 0)), CardRefError);  // not the next id
    try {
        CardRef(5).GetCard(cards());
        FAIL();
    } catch (const CardRefError& e) {
        EXPECT_EQ(e.Kind(), ePCard::Card);
        EXPECT_EQ(e.Id(), 5);
    }
    EXPECT_EQ(TarnCardRef(3).ToString(), "TarnCardRef:3");
    // A leader is an Advancement with an id from the same index, and its reference prints as one.
    EXPECT_EQ(LeaderRef(2).ToString(), "AdvancementRef:2");
}

TEST_F(CardsTest, LeaderReferencesNameOnlyLeaders) {
    auto side1 = std::make_shared<LeaderData>();
    side1->Name = "L1";
    side1->SlotOccupation = eSlot::Upper | eSlot::Middle;
    side1->AltUpgradeCost = C({{&Currency::AnimalSpirit, 1}});
    side1->InlineAbility = std::make_shared<LeaderBehaviour>();
    side1->VerticalAbility = std::make_shared<VerticalAdvancementAbilityBehaviour>();
    // Copied after the cost and abilities are set, so both sides share them and differ in name and
    // slots.
    auto side2 = std::make_shared<LeaderData>(*side1);
    side2->Name = "L2";
    side2->SlotOccupation = eSlot::Lower;
    // Takes id 0, so the leader gets id 1. The same index then holds both kinds, and a leader
    // reference to id 0 must give null instead of treating the plain Advancement as a leader.
    advs().CreateAndAddSingleFromData(*d.mana, eSlot::Upper);
    Advancement& leader = advs().CreateAndAddLeaderFromData(*side1, *side2);
    EXPECT_EQ(LeaderRef(0).GetLeader(advs()), nullptr);
    EXPECT_EQ(LeaderRef(1).GetLeader(advs()), &leader);
    EXPECT_EQ(&AdvancementRef(1).GetAdvancement(advs()), &leader);
    EXPECT_NE(side1->GetLeaderBehaviour(), nullptr);

    EXPECT_FALSE(leader.CanAffordUpgradeAltCost(C({{&Currency::AnimalSpirit, 3}})));  // inactive
    leader.Active = true;
    // One animal spirit pays the cost of one exactly; with nothing the leader cannot be turned.
    EXPECT_TRUE(leader.CanAffordUpgradeAltCost(C({{&Currency::AnimalSpirit, 1}})));
    EXPECT_FALSE(leader.CanAffordUpgradeAltCost(Currency::Zero));
    MurmurHash3_int h1, h2;
    h1.Reset(1234);
    leader.CalculateHash(h1);
    // Turning swaps the two sides and makes the leader inactive: it now shows L2 in the lower
    // slot, and the other side on offer is L1.
    leader.SetUpgraded(true);
    EXPECT_FALSE(leader.Active);
    EXPECT_EQ(leader.Data().Name, "L2");
    EXPECT_EQ(leader.Slot(), eSlot::Lower);
    EXPECT_EQ(leader.UpgradedLeaderData().Name, "L1");
    // Switched on again before the second hash, so that the two hashes differ because of the side
    // showing and not because of the Active flag.
    leader.Active = true;
    h2.Reset(1234);
    leader.CalculateHash(h2);
    EXPECT_NE(h1.Digest(), h2.Digest());
    // Asking for the side that already shows must not run the turn again, which would have made
    // the leader inactive.
    leader.SetUpgraded(true);
    EXPECT_TRUE(leader.Active);  // the same side changes nothing
    // Id 0 is the plain Advancement; asking it for a side is an error, not a plain false.
    EXPECT_THROW(advs().Get(0).Upgraded(), std::logic_error);
}

TEST_F(CardsTest, PooledObjectsAreReusedAndReleasesAreChecked) {
    const std::size_t memBefore = cards().PoolInMem();
    Card& a = NewCard();
    NewCard();
    Card& newest = NewCard();
    // Kept so that the address can be compared once the storage is handed out again.
    const Card* slot = &newest;
    EXPECT_EQ(cards().PoolInUse(), 3u);
    cards().Free(newest);
    // Releasing the newest card gives its id back as well: three cards had ids 0 to 2, and the
    // next one is 2 again.
    EXPECT_EQ(cards().GetNextId(), 2);
    EXPECT_EQ(cards().PoolInUse(), 2u);
    try {
        // The reference still leads to storage the pool owns, so the index can recognise the card
        // as released and report its id instead of putting it in the pool twice.
        cards().Free(newest);  // a stale reference to a released card
        FAIL();
    } catch (const CardReleaseError& e) {
        EXPECT_EQ(e.Id(), 2);
        EXPECT_EQ(e.Kind(), ePCard::Card);
    }
    EXPECT_THROW(CardRef(2).GetCard(cards()), CardRefError);
    Card& again = NewCard(5);
    EXPECT_EQ(&again, slot);  // the freed object's storage is handed out again, reset
    EXPECT_EQ(again.ID, 2);
    EXPECT_EQ(again.ClanID, 5);
    EXPECT_TRUE(again.Advancements().empty());

    // A whole index goes back to the pool; a copy made afterwards reuses its chunks.
    (void)a;
    {
        // The copy draws its objects from the same pool. Once freed, an index counts as released
        // as a whole: freeing it again or resolving an id in it is an error.
        CardIndex copy = cards().Clone(advs());
        copy.Free();
        EXPECT_THROW(copy.Free(), CardReleaseError);
        EXPECT_THROW(CardRef(0).GetCard(copy), CardRefError);
    }
    // Measured after one copy has been made and freed, when the pool has grown to what a copy
    // needs. The 20 copies below must then reuse that storage; growth here would mean objects that
    // were not given back.
    const std::size_t mem = cards().PoolInMem();
    for (int i = 0; i < 20; ++i) {
        CardIndex copy = cards().Clone(advs());
        copy.Free();
    }
    EXPECT_EQ(cards().PoolInMem(), mem);  // warm pool: copies allocate no new objects
    EXPECT_GE(mem, memBefore);
}

TEST_F(CardsTest, TemporaryGroupsReleaseNewestLastInAnyOrder) {
    Card& original = NewCard();
    Sleeve(original, *d.mana, eSlot::Upper);
    Sleeve(original, *d.growth, eSlot::Lower);
    // The original's two Advancements hold ids 0 and 1, so the duplicates will start at 2.
    const int32_t firstDup = advs().GetNextId();
    // The duplicated Advancements enter their index at once, while the card comes back by value
    // and still has to be added. It carries the id passed in, so no other card may be added in
    // between or Add would refuse it.
    Card dup = original.Duplicate(cards().GetNextId(), advs());
    Card& added = cards().Add(std::move(dup));
    EXPECT_EQ(added.DuplicateOf, original.ID);
    ASSERT_EQ(added.Advancements().size(), 2u);
    EXPECT_EQ(added.Advancements()[0]->ID, firstDup);
    // A duplicate is marked as such on each Advancement, while the card names its original through
    // DuplicateOf. Slots and Active flags are carried over.
    EXPECT_TRUE(added.Advancements()[0]->IsDuplicate);
    EXPECT_TRUE(added.Advancements()[1]->Active);
    EXPECT_EQ(added.FreeSlots, eSlot::Middle);
    // The discard phase frees the duplicated Advancements in card order, then the card.
    for (const Advancement* a : added.Advancements()) advs().Free(*a);
    cards().Free(CardRef(added));
    // Ids 2 and 3 were released with the older one first, yet the next id is back at 2. The order
    // of release within a group at the end of the index therefore does not matter.
    EXPECT_EQ(advs().GetNextId(), firstDup);
    EXPECT_EQ(cards().GetNextId(), 1);
    EXPECT_THROW(cards().Free(CardRef(1)), CardReleaseError);
    EXPECT_THROW(cards().Free(CardRef::Null), CardReleaseError);
}

// A cloned set of indices must keep the ids, so that references stay good in either one, while its
// objects point only at each other.
TEST_F(CardsTest, IndexCloneKeepsIdsAndIsIndependent) {
    Card& c = NewCard(3);
    Sleeve(c, *d.start, eSlot::Upper);
    // Inactive, so that switching it on later in one of the two shows in that one's resources.
    Sleeve(c, *d.mana, eSlot::Middle, false);
    // A temporary ability remembers the Advancement it came from. The clone has to point this at
    // its own Advancement with the same id, or it would reach into the original state.
    c.InjectTempAbility(&d.growth->Behaviour(), *c.Advancements()[0]);
    TarnCardData tarn;
    tarn.Name = "T";
    gs->Indices.TarnCards.Add(TarnCard::Create(0, &tarn));
    CardIndices copy = gs->Indices.Clone();
    Card& cc = CardRef(0).GetCard(copy.Cards);
    EXPECT_EQ(cc.ID, 0);
    EXPECT_EQ(cc.ClanID, 3);
    EXPECT_EQ(cc.FreeSlots, c.FreeSlots);
    ASSERT_EQ(cc.Advancements().size(), 2u);
    EXPECT_EQ(cc.Advancements()[1], &copy.Advancements.Get(1));  // the copy's own Advancement
    EXPECT_NE(cc.Advancements()[1], c.Advancements()[1]);
    EXPECT_EQ(cc.TempAbility()->Source, &copy.Advancements.Get(0));
    MurmurHash3_int h1, h2;
    h1.Reset(1234);
    h2.Reset(1234);
    c.CalculateHash(h1);
    cc.CalculateHash(h2);
    // The hashes agree although every object lies at another address, so the hash follows content
    // and ids.
    EXPECT_EQ(h1.Digest(), h2.Digest());
    // Changes on either side stay on that side.
    copy.Advancements.Get(1).Active = true;
    // The flag was written directly on the Advancement, so the copy's ability list is rebuilt
    // before its resources are compared.
    cc.UpdateAllAbilities();
    EXPECT_FALSE(advs().Get(1).Active);
    // Start gives 1 decay on both sides. The 2 mana of the middle Advancement count in the copy
    // alone, where it is active.
    EXPECT_EQ(c.Resources(), C({{&Currency::Decay, 1}}));
    EXPECT_EQ(cc.Resources(), C({{&Currency::Decay, 1}, {&Currency::Mana, 2}}));
    copy.TarnCards.Get(0).Active = true;
    EXPECT_FALSE(gs->Indices.TarnCards.Get(0).Active);
    copy.Free();
    // The Tarn design is a local of this test and is gone when TearDown runs, so its card is freed
    // here. The released index is then replaced by an empty one, because freeing an index twice is
    // an error.
    gs->Indices.TarnCards.Free();
    gs->Indices.TarnCards = TarnCardIndex();
}

TEST_F(CardsTest, SlotsEclipseAndFreeSlots) {
    Card& c = NewCard();
    EXPECT_EQ(c.FreeSlots, eSlot::All);
    EXPECT_EQ(c.DuplicateOf, kNullCardId);
    AdvancementRef upper = Sleeve(c, *d.mana, eSlot::Upper);
    Sleeve(c, *d.start, eSlot::Lower);
    EXPECT_EQ(c.FreeSlots, eSlot::Middle);
    // Taking the Advancement off gives its slot back but does not release it from the index, which
    // is why the same reference can be used again in the next check.
    c.RemoveAdvancement(upper, advs());
    EXPECT_EQ(c.FreeSlots, eSlot::Middle | eSlot::Upper);
    EXPECT_THROW(c.RemoveAdvancement(upper, advs()), CardRefError);  // not on the card
    // One Advancement is left on the card, so position 3 does not exist.
    EXPECT_THROW(c.MoveAdvancement(3, 0), std::out_of_range);

    // Eclipsing: no slot bits; covered by a later active Advancement of the same slot.
    Card& e = NewCard();
    // The last argument says whether the Advancement to be placed is eclipsable, which allows it
    // more places than a free slot.
    EXPECT_TRUE(MiscExtensions::FreeSlotsContains(e, eSlot::Middle, true));
    AdvancementRef ecl = Sleeve(e, *d.eclipse, eSlot::Middle);
    EXPECT_EQ(e.FreeSlots, eSlot::All);
    EXPECT_EQ(e.Resources(), C({{&Currency::Mana, 5}, {&Currency::SkySpirit, 1}}));
    AdvancementRef cover = Sleeve(e, *d.mana, eSlot::Middle, false);
    EXPECT_EQ(e.Resources(), C({{&Currency::Mana, 5}, {&Currency::SkySpirit, 1}}));  // inactive cover
    cover.GetAdvancement(advs()).Active = true;
    e.UpdateAllAbilities();
    // The cover replaces the covered Advancement's own 5 mana with its 2, but the sky spirit from
    // the vertical ability stays. Being covered and being inactive are thus different: the latter
    // loses both parts.
    EXPECT_EQ(e.Resources(), C({{&Currency::Mana, 2}, {&Currency::SkySpirit, 1}}));
    ecl.GetAdvancement(advs()).Active = false;
    e.UpdateAllAbilities();
    EXPECT_EQ(e.Resources(), C({{&Currency::Mana, 2}}));  // inactive: nothing, vertical included
    // Leaving the cover out of the sum drops its 2 mana without uncovering what lies below, so the
    // 5 mana do not come back and the sky spirit is all that remains.
    const PCardKey excluded[] = {cover.Key()};
    ecl.GetAdvancement(advs()).Active = true;
    e.UpdateAllAbilities();
    EXPECT_EQ(e.GetResources(excluded), C({{&Currency::SkySpirit, 1}}));  // still covered

    // An eclipsable Advancement may go over one non-eclipsable Advancement of level 1 or more.
    Card& f = NewCard();
    Sleeve(f, *d.start, eSlot::Middle);
    // Start has level 0, so nothing eclipsable may go over it, whereas Growth with level 2 below
    // allows it.
    EXPECT_FALSE(MiscExtensions::FreeSlotsContains(f, eSlot::Middle, true));
    Card& g = NewCard();
    Sleeve(g, *d.growth, eSlot::Middle);
    EXPECT_TRUE(MiscExtensions::FreeSlotsContains(g, eSlot::Middle, true));
    EXPECT_FALSE(MiscExtensions::FreeSlotsContains(g, eSlot::Middle, false));
    // A plain Advancement that needs two slots fits when both are free; just the middle one is
    // taken on this card.
    EXPECT_TRUE(MiscExtensions::FreeSlotsContains(g, eSlot::Upper | eSlot::Lower, false));
    EXPECT_FALSE(MiscExtensions::FreeSlotsContains(e, eSlot::Middle, true));  // over an eclipsable
    EXPECT_EQ(g.ShortString(), std::to_string(g.ID) + "-" + std::to_string(g.Advancements()[0]->ID));
    EXPECT_EQ(advs().Get(c.Advancements()[0]->ID).ToString(),
              "Lower:" + std::to_string(c.Advancements()[0]->ID) + "-Start");
}

// The printed yield is kept between calls. Each change a card's yield can see, made as the rules
// make it (a flag written directly, a leader turned, the list reordered or changed, a copy), is
// followed by the kept sum: it equals the sum worked out afresh, which an exclusion of nothing
// on the card forces, and the value the change gives.
TEST_F(CardsTest, KeptYieldFollowsEveryChangeOfTheCard) {
    auto side1 = std::make_shared<LeaderData>();
    side1->Name = "L1";
    side1->SlotOccupation = eSlot::Lower;
    side1->Resources = C({{&Currency::Growth, 3}});
    side1->InlineAbility = std::make_shared<LeaderBehaviour>();
    side1->VerticalAbility = std::make_shared<VerticalAdvancementAbilityBehaviour>();
    auto side2 = std::make_shared<LeaderData>(*side1);
    side2->Name = "L2";
    side2->Resources = C({{&Currency::Mana, 7}});

    Card& c = NewCard();
    // The exclusion names the card itself, and no Advancement on it has that key. It leaves
    // nothing out of the sum but makes GetResources work the sum out instead of using the kept
    // one.
    const PCardKey nothingOnTheCard[] = {CardRef(c).Key()};
    const auto fresh = [&](const Card& card) { return card.GetResources(nothingOnTheCard); };
    AdvancementRef mana = Sleeve(c, *d.mana, eSlot::Upper);
    AdvancementRef eclipse = Sleeve(c, *d.eclipse, eSlot::Middle);
    Advancement& leader = advs().CreateAndAddLeaderFromData(*side1, *side2);
    leader.Active = true;
    c.AddAdvancement(AdvancementRef(leader), advs());
    // The first call fills the kept sum. Without it the steps below would start with nothing kept
    // and could not show a stale value.
    ASSERT_EQ(c.Resources(), fresh(c));  // kept from here on

    struct Step {
        const char* change;
        std::function<void()> make;
        Currency expected;
    };
    // Mana 2 and the eclipsable 5 make 7; the sky spirit comes from the vertical ability and the 3
    // growth from the leader's first side.
    const Currency base = C({{&Currency::Mana, 7}, {&Currency::SkySpirit, 1}, {&Currency::Growth, 3}});
    // The steps build on one another, so each expected value starts from what the earlier steps
    // left. Turning the leader swaps 3 growth for 7 mana: 14 mana, 1 sky spirit. Covering gives 14
    // - 5 = 9 mana and 1 growth. Taking the plain one off leaves 7 mana. The last step drops the
    // sky spirit.
    const std::vector<Step> steps = {
        {"an Advancement's flag written, no list rebuilt",
         [&] { mana.GetAdvancement(advs()).Active = false; }, base - d.mana->Resources},
        {"written back", [&] { mana.GetAdvancement(advs()).Active = true; }, base},
        {"the leader turned, and active again at once (every flag as before)",
         [&] {
             leader.SetUpgraded(true);
             // Turning clears the flag, and setting it again leaves every flag as it was. A kept
             // sum that watched only the flags would miss that the leader's resources have
             // changed.
             leader.Active = true;
         },
         base - side1->Resources + side2->Resources},
        {"the list reordered", [&] { c.MoveAdvancement(2, 0); },
         base - side1->Resources + side2->Resources},
        {"an Advancement covering the eclipsable one",
         [&] { Sleeve(c, *d.growth, eSlot::Middle); },
         base - side1->Resources + side2->Resources - C({{&Currency::Mana, 5}}) +
             d.growth->Resources},
        {"one taken off", [&] { c.RemoveAdvancement(mana, advs()); },
         base - side1->Resources + side2->Resources - C({{&Currency::Mana, 5}}) +
             d.growth->Resources - d.mana->Resources},
        {"the eclipsable one inactive, the list rebuilt",
         [&] {
             eclipse.GetAdvancement(advs()).Active = false;
             c.UpdateAllAbilities();
         },
         side2->Resources + d.growth->Resources},
    };
    for (const Step& step : steps) {
        step.make();
        // Two checks are needed: the first catches a wrong value, the second a kept sum that
        // differs from one worked out at that moment.
        EXPECT_EQ(c.Resources(), step.expected) << step.change;
        EXPECT_EQ(c.Resources(), fresh(c)) << step.change;
    }

    // A copied state's card, then its Advancement changed: the copy keeps its own sum.
    auto copy = gs->Clone();
    // The copy keeps the ids, so the same id finds the matching card in it.
    Card& copied = copy->GetCardIndex().Get(c.ID);
    EXPECT_EQ(copied.Resources(), c.Resources());
    // Written directly, with no list rebuilt, so the copy must notice the change by itself while
    // the original keeps its value.
    copied.Advancements()[0]->Active = !copied.Advancements()[0]->Active;
    EXPECT_EQ(copied.Resources(), fresh(copied));
    EXPECT_NE(copied.Resources(), c.Resources());
    // The copy took its objects from the game's own pool and has to return them, or the check in
    // TearDown would fail.
    copy->Free();

    // The null card and a card without Advancements yield nothing.
    EXPECT_EQ(Card::Null().Resources(), Currency::Zero);
    EXPECT_EQ(NewCard().Resources(), Currency::Zero);
}

TEST_F(CardsTest, AbilityListOrderAndDeduplication) {
    auto rec = std::make_shared<Recorder>();
    rec->Name = "R";
    auto v1 = std::make_shared<RecorderV>();
    v1->Name = "V1";
    auto v2 = std::make_shared<RecorderV>();
    v2->Name = "V2";
    auto a = Design("A", Currency::Zero, 1, rec, v1);
    auto b = Design("B", Currency::Zero, 1, nullptr, v2);
    Card& c = NewCard();
    // With no abilities the questions fall back on defaults: the card is discarded, costs stay as
    // they are and there is nothing to use.
    EXPECT_TRUE(c.AllAbilities().empty());
    EXPECT_TRUE(c.ShouldDiscard(gs->Players[0]));
    EXPECT_EQ(c.GetAlteredCost(4), 4);
    EXPECT_FALSE(c.IsUsable(gs->Players[0], *gs, CardRef(c)));

    Sleeve(c, *a, eSlot::Upper);
    Sleeve(c, *a, eSlot::Middle);                // a second copy of the design
    Sleeve(c, *b, eSlot::Lower, false);          // inactive, with a functional vertical
    ASSERT_EQ(c.AllAbilities().size(), 3u);      // R, R, then the last active vertical
    EXPECT_EQ(c.AllAbilities()[0], rec.get());
    EXPECT_EQ(c.AllAbilities()[1], rec.get());
    EXPECT_EQ(c.AllAbilities()[2], v1.get());
    EXPECT_EQ(c.ActiveVerticalAbility(), v1.get());
    // Two active Advancements carry V1, and the later one on the card counts as its source.
    EXPECT_EQ(c.ActiveVerticalAbilitySource(), c.Advancements()[1]);
    // TopVerticalAbility does not look at the Active flag, so it names V2 while its Advancement is
    // still inactive.
    EXPECT_EQ(c.TopVerticalAbility(), v2.get());
    c.Advancements()[2]->Active = true;
    // The active vertical ability is settled when the list is built, so a change of the flag is
    // followed by a rebuild.
    c.UpdateAllAbilities();
    EXPECT_EQ(c.ActiveVerticalAbility(), v2.get());
    c.Advancements()[2]->Active = false;
    c.UpdateAllAbilities();

    // The injected ability takes over as the active vertical one, while the card's own stays
    // available as the main one. V2 fits here because its own Advancement has just been made
    // inactive again.
    c.InjectTempAbility(v2.get(), *c.Advancements()[0]);
    EXPECT_EQ(c.ActiveVerticalAbility(), v2.get());
    EXPECT_EQ(c.ActiveMainVerticalAbility(), v1.get());

    RunRoutineImmediate(c.OnPlayed(gs->Players[0], test::NoUi(), *gs, test::NoHost()));
    // Played abilities run in list order, with the temporary one last. The inline ability sits on
    // two Advancements and runs for both, each time with that Advancement as context; the vertical
    // ones receive the card.
    EXPECT_EQ(log, (std::vector<std::string>{"R:played@Advancement", "R:played@Advancement",
                                             "V1:vplayed@Card", "V2:vplayed@Card"}));
    log.clear();
    RunRoutineImmediate(c.OnEnterDiscardPhase(gs->Players[0], test::NoUi(), *gs, test::NoHost()));
    EXPECT_EQ(log, (std::vector<std::string>{"R:discard"}));  // once per ability object
    log.clear();
    // With keep set, the answer is no from the first entry on, and the second is still asked.
    rec->keep = true;
    EXPECT_FALSE(c.ShouldDiscard(gs->Players[0]));
    EXPECT_EQ(log.size(), 2u);  // every entry is asked
    EXPECT_EQ(c.GetAlteredCost(1), 111);  // each entry receives the previous result
    c.RemoveTempAbility();
    // Back to R, R and V1, the list as it was before the injection.
    EXPECT_EQ(c.AllAbilities().size(), 3u);
}

// LifebringerSeed removes the decay printed on its card and Dawnsinger gives mana for guardians.
// The bonuses returned are what comes on top of the printed resources, hence negative decay.
TEST_F(CardsTest, EvaluationsWalkTheListWithExclusions) {
    auto lifebringer = std::make_shared<LifebringerSeed>();
    auto dawn = std::make_shared<Dawnsinger>();
    auto grass = std::make_shared<Grassland>();
    auto seed = Design("Seed", C({{&Currency::Decay, 3}}), 1, lifebringer);
    auto guard = Design("Guard", C({{&Currency::Guardian, 1}, {&Currency::Decay, 1}}), 1, dawn);
    auto field = Design("Grass", C({{&Currency::Growth, 1}}), 1, grass);
    field->PostDeterminingModifierPrecedence = 2;
    Card& c = NewCard();
    AdvancementRef s1 = Sleeve(c, *seed, eSlot::Upper);
    Sleeve(c, *seed, eSlot::Middle);
    AdvancementRef g = Sleeve(c, *guard, eSlot::Lower);
    Player& p = gs->Players[0];
    // Decay 7, two seeds act once: -7 decay; Dawnsinger: mana = guardian 1.
    EXPECT_EQ(c.GetOnDeckBonuses(Currency::Zero, p, *gs),
              C({{&Currency::Decay, -7}, {&Currency::Mana, 1}}));
    // Without the guard the printed decay is 3 + 3 = 6, so -6 cancels it on deck and at harvest.
    // In the field the guard's 1 still counts, which gives -7. No mana appears in these results,
    // because the guard's own hook does not run.
    const PCardKey noGuard[] = {g.Key()};
    // Excluded: its hook is skipped, and on deck / at harvest its printed decay is gone too.
    EXPECT_EQ(c.GetOnDeckBonuses(Currency::Zero, p, *gs, noGuard), C({{&Currency::Decay, -6}}));
    EXPECT_EQ(c.GetOnHarvestBonuses(Currency::Zero, {}, p, *gs, noGuard), C({{&Currency::Decay, -6}}));
    // In the field the card yield keeps the excluded Advancement's resources.
    EXPECT_EQ(c.GetInFieldBonuses(Currency::Zero, {}, p, *gs, noGuard), C({{&Currency::Decay, -7}}));
    EXPECT_EQ(c.GetEndOfGameBonuses(p, *gs), Currency::Zero);  // ongoing inline: not at the end
    (void)s1;

    Card& m = NewCard();
    Sleeve(m, *field, eSlot::Upper);
    // Starting from nothing the result is -1, so the modifier itself does not stop at zero.
    EXPECT_EQ(m.ApplyPostDeterminingModifier(Currency::Zero, *gs), C({{&Currency::Mana, -1}}));
}


// The evaluations skip a resource or cost hook that an ability's class leaves at its default. The hooks
// are read from the class, the registry's objects carry them, any other object is asked all.
TEST(AbilityYieldHooks, ReadFromTheClassAndCarriedByTheRegistrysObjects) {
    using B = AdvancementAbilityBehaviour;
    // The three evaluations of a card in play, which an ongoing ability answers through one shared
    // rule; a vertical one also answers at the end of the game.
    constexpr uint32_t ongoing = B::kWhenOnDeckHook | B::kWhenInFieldHook | B::kOnHarvestHook;
    struct Case {
        const char* name;
        uint32_t hooks;
        uint32_t expected;
    };
    // Dawnsinger has its hooks by way of the ongoing base class, so the reading must see overrides
    // made in a base and not just in the class itself. Recorder overrides several other methods,
    // but of the hooks counted here only the cost.
    const Case cases[] = {
        {"the inline base", B::HooksOf<InlineAdvancementAbilityBehaviour>(), 0},
        {"a cost hook only", B::HooksOf<Recorder>(), B::kAlteredCostHook},
        {"ongoing inline", B::HooksOf<OngoingInlineAbilityBehaviour>(), ongoing},
        {"ongoing vertical", B::HooksOf<OngoingVerticalAbilityBehaviour>(),
         ongoing | B::kAtEndOfGameHook},
        {"through a base that overrides", B::HooksOf<Dawnsinger>(), ongoing},
        {"post-determining only", B::HooksOf<Grassland>(), B::kPostDeterminingHook},
        {"coming on deck only", B::HooksOf<OnDeckArrival>(), B::kWhenBroughtOnDeckHook},
    };
    for (const Case& c : cases) EXPECT_EQ(c.hooks, c.expected) << c.name;

    AbilityRegistry registry;
    registry.Register<Grassland>("Grassland");
    const auto made = registry.Find("Grassland")->MakeAdvancement();
    // Built without the registry, so nobody has worked out its hooks. It must claim them all,
    // since a missing bit would make an evaluation skip a hook that does something.
    const Grassland direct;
    for (const auto hook : {B::kWhenOnDeckHook, B::kWhenInFieldHook, B::kOnHarvestHook,
                            B::kPostDeterminingHook, B::kAtEndOfGameHook,
                            B::kAlteredCostHook, B::kWhenBroughtOnDeckHook}) {
        // The registry's object says yes to the one hook Grassland overrides and no to the rest,
        // which is what lets the evaluations pass it by.
        EXPECT_EQ(made->HasHook(hook), hook == B::kPostDeterminingHook) << hook;
        EXPECT_TRUE(direct.HasHook(hook)) << hook;
    }
}

// Registry-made abilities beside one without resource hooks yield what the hooks say, and the
// one cost hook among them alters the cost.
TEST_F(CardsTest, RegistryMadeAbilitiesYieldInEveryEvaluation) {
    AbilityRegistry registry;
    registry.Register<LifebringerSeed>("LifebringerSeed");
    registry.Register<Dawnsinger>("Dawnsinger");
    registry.Register<Grassland>("Grassland");
    registry.Register<Recorder>("Recorder");
    const auto make = [&](const char* cls) {
        // The registry hands out the common base type. The cast is unchecked, so this helper may
        // be used for inline ability classes alone, as the four registered above are.
        return std::static_pointer_cast<const InlineAdvancementAbilityBehaviour>(
            registry.Find(cls)->MakeAdvancement());
    };
    auto seed = Design("Seed", C({{&Currency::Decay, 3}}), 1, make("LifebringerSeed"));
    auto guard = Design("Guard", C({{&Currency::Guardian, 1}, {&Currency::Decay, 1}}), 1,
                        make("Dawnsinger"));
    auto quiet = Design("Quiet", C({{&Currency::Mana, 1}}), 1, make("Recorder"));
    auto grass = Design("Grass", C({{&Currency::Growth, 1}}), 1, make("Grassland"));
    Card& c = NewCard();
    Sleeve(c, *quiet, eSlot::Upper);
    Sleeve(c, *seed, eSlot::Middle);
    Sleeve(c, *guard, eSlot::Lower);
    Player& p = gs->Players[0];
    // The card prints 3 + 1 = 4 decay, which the seed cancels, and one guardian gives 1 mana.
    // Quiet's own mana is printed and therefore no part of the bonus.
    const Currency bonus = C({{&Currency::Decay, -4}, {&Currency::Mana, 1}});
    EXPECT_EQ(c.GetOnDeckBonuses(Currency::Zero, p, *gs), bonus);
    EXPECT_EQ(c.GetInFieldBonuses(Currency::Zero, {}, p, *gs), bonus);
    EXPECT_EQ(c.GetOnHarvestBonuses(Currency::Zero, {}, p, *gs), bonus);
    EXPECT_EQ(c.GetEndOfGameBonuses(p, *gs), Currency::Zero);
    EXPECT_FALSE(c.HasPostDeterminingModifier());
    // With no such hook on the card the amount passes through unchanged.
    EXPECT_EQ(c.ApplyPostDeterminingModifier(bonus, *gs), bonus);
    // Of the three abilities only Recorder alters costs, and it does so once: 1 * 10 + 1 = 11.
    EXPECT_EQ(c.GetAlteredCost(1), 11);

    Card& m = NewCard();
    Sleeve(m, *quiet, eSlot::Upper);
    Sleeve(m, *grass, eSlot::Middle);
    // Next to Recorder, whose class lacks this hook, Grassland must still be found and applied.
    EXPECT_TRUE(m.HasPostDeterminingModifier());
    EXPECT_EQ(m.ApplyPostDeterminingModifier(Currency::Zero, *gs), C({{&Currency::Mana, -1}}));
}


// A bare object for the store alone: resolving must tell a hole, an id outside the store and a
// released store apart, and a good id next to a hole must still resolve.
struct StoredThing {
    // The store takes the kind from the type, and it is the word at the start of the messages
    // checked below.
    static constexpr ePCard kKind = ePCard::TarnCard;
    int32_t ID = 0;
};

TEST(PCardStoreTest, ResolvingABadIdSaysWhy) {
    PCardStore<StoredThing> store;
    for (int32_t id = 0; id < 3; ++id) store.Add(StoredThing{id});
    // A release in the middle leaves the ids after it alone: id 2 still resolves, and the store
    // goes on counting 3 places in its messages.
    store.Release(1);  // a hole in the middle
    EXPECT_EQ(store.Get(2).ID, 2);
    // One id for the hole, one just past the end and one below zero. The last two share a message,
    // as neither was ever given out.
    const struct {
        int32_t id;
        const char* message;
    } cases[] = {
        {1, "TarnCard 1: the object was released"},
        {3, "TarnCard 3: no such id in the index (it holds 3)"},
        {-1, "TarnCard -1: no such id in the index (it holds 3)"},
    };
    for (const auto& c : cases) {
        try {
            (void)store.Get(c.id);
            // Does not leave the function, so the other ids are tried as well.
            ADD_FAILURE() << "resolved " << c.id;
        } catch (const CardRefError& e) {
            EXPECT_STREQ(e.what(), c.message);
            EXPECT_EQ(e.Id(), c.id);
        }
    }
    // Id 0 was good until now, so the different message must come from the release of the whole
    // store and not from the id.
    store.ReleaseAll();
    try {
        (void)store.Get(0);
        ADD_FAILURE() << "resolved against a released store";
    } catch (const CardRefError& e) {
        EXPECT_STREQ(e.what(), "TarnCard 0: resolved against a released index");
    }
}
// The value is -1 while no Advancement on the card sets an order, which holds for an empty card
// and for one with design A alone. Once B is added, its 5 is found although it is not the first on
// the card.
TEST(CardTexts, RetainedSortingOrder) {
    auto gs = test::NewState();
    auto a = Design("A", Currency::Zero);
    auto b = Design("B", Currency::Zero);
    b->WhenRetainedSortingOrder = 5;
    AdvancementIndex& advs = gs->Indices.Advancements;
    Card& c = gs->Indices.Cards.Add(Card::Create(0, 0));
    EXPECT_EQ(c.WhenRetainedSortingOrder(), -1);
    c.AddAdvancement(AdvancementRef(advs.CreateAndAddSingleFromData(*a, eSlot::Upper)), advs);
    EXPECT_EQ(c.WhenRetainedSortingOrder(), -1);
    c.AddAdvancement(AdvancementRef(advs.CreateAndAddSingleFromData(*b, eSlot::Middle)), advs);
    EXPECT_EQ(c.WhenRetainedSortingOrder(), 5);
}

}  // namespace
}  // namespace kt

namespace kt {
namespace {

// Two games and a copy of the first: the copy must draw on its original's pool, and neither game
// may touch the other's figures.
TEST(CardPools, ACopySharesItsGamesPoolAndAnotherGameHasItsOwn) {
    auto one = test::NewState(2);
    auto two = test::NewState(2);
    CardIndex& cards = one->Indices.Cards;
    cards.Add(Card::Create(cards.GetNextId(), 0));
    two->Indices.Cards.Add(Card::Create(0, 0));
    std::unique_ptr<GameState> copy = one->Clone();
    EXPECT_EQ(cards.PoolInUse(), 2u);  // the game's card and its copy's
    EXPECT_EQ(two->Indices.Cards.PoolInUse(), 1u);
    copy->Free();
    // Freeing the copy returns its own card and leaves the one of the original in use.
    EXPECT_EQ(cards.PoolInUse(), 1u);
    // Freeing one game leaves the other's objects and figures alone.
    one->Free();
    EXPECT_TRUE(one->Indices.PoolFigures().Empty());
    // The first figure is that of the cards, and the second game still has its single card after
    // the first game is gone.
    EXPECT_EQ(two->Indices.PoolFigures().InUse[0], 1u);
    two->Free();
}

}  // namespace
}  // namespace kt
