// Merging catalogues, removing amulets, loading errors, and the Tarn card and amulet objects.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/scheduler.h"
#include "rules/card_loader.h"
#include "foundation/symbols.h"
#include "rules/indices.h"
#include "rules/rules_extensions.h"
#include "rules/tests/rules_test_support.h"

namespace kt {
namespace {

using test::C;

// Builds a card record whose ObjectName and Name are the same string, with a fresh default ability
// so that no two records share one. The caller must keep the returned pointer alive while it uses
// a TarnCard made from its raw address.
TarnCardDataPtr Tarn(const std::string& name, Currency cost = Currency::Zero, int vp = 0, int neg = 0) {
    auto t = std::make_shared<TarnCardData>();
    t->ObjectName = t->Name = name;
    t->Cost = cost;
    t->FinalVP = vp;
    t->NegativeVP = neg;
    t->Ability = std::make_shared<TarnCardAbilityBehaviour>();
    return t;
}

// Gives the amulet two separate behaviour objects, so a test can tell which face was picked by
// comparing addresses. Both faces carry the amulet's name, which the description key check expects
// to find in the key.
AmuletDataPtr Amu(const std::string& name) {
    auto a = std::make_shared<AmuletData>();
    a->ObjectName = a->Name = name;
    auto active = std::make_shared<AmuletActiveAbilityBehaviour>();
    auto used = std::make_shared<AmuletUsedAbilityBehaviour>();
    active->Name = used->Name = name;
    a->ActiveAbility = active;
    a->UsedAbility = used;
    return a;
}

// Keeps the array's order, because the merge checks compare positions as well as contents. The
// array pointer is dereferenced, so it must not be null.
std::vector<std::string> Names(const TarnCardArray& a) {
    std::vector<std::string> out;
    for (const auto& t : *a) out.push_back(t->Name);
    return out;
}

TEST(Repository, AddExpansionMergeOrders) {
    ComponentRepository base;
    base.FertileSoil = test::Design("FertileSoil", C({{&Currency::Growth, 1}}));
    base.Level1Advancements = {{test::Design("BaseA", Currency::Zero), {}}};
    base.Level1TarnCards = std::make_shared<std::vector<TarnCardDataPtr>>(
        std::vector<TarnCardDataPtr>{Tarn("A"), Tarn("B")});
    base.Amulets = std::make_shared<std::vector<AmuletDataPtr>>(std::vector<AmuletDataPtr>{Amu("Token")});
    BasicComponentRepository exp;
    // The counts 2, 0, 1 differ from the default ones used for BaseA, so the check on the merged
    // entry shows that a design's counts travel with it.
    exp.Level1Advancements = {{test::Design("ExpA", Currency::Zero), {2, 0, 1}}};
    exp.Level1TarnCards = std::make_shared<std::vector<TarnCardDataPtr>>(
        std::vector<TarnCardDataPtr>{Tarn("X"), Tarn("Y")});
    auto side = std::make_shared<LeaderData>();
    exp.LeaderStartUpgradedPairs = std::make_shared<std::vector<LeaderPair>>(
        std::vector<LeaderPair>{{side, side}});
    exp.Amulets = std::make_shared<std::vector<AmuletDataPtr>>(std::vector<AmuletDataPtr>{Amu("Sky1"), Amu("Sky2")});

    // The first flag covers the leader pairs and the second the amulets. With both off, the result
    // keeps the base's own arrays for these two.
    auto merged = base.AddExpansion(exp, false, false);
    // Tarn cards from the expansion go in front of the base's, whereas advancements go behind
    // them: BaseA stays at index 0 and ExpA lands at 1.
    EXPECT_EQ(Names(merged->Level1TarnCards), (std::vector<std::string>{"X", "Y", "A", "B"}));
    ASSERT_EQ(merged->Level1Advancements.size(), 2u);
    EXPECT_EQ(merged->Level1Advancements[0].first->Name, "BaseA");
    EXPECT_EQ(merged->Level1Advancements[1].second, (DeckConstructionInfo{2, 0, 1}));
    EXPECT_EQ(merged->LeaderStartUpgradedPairs, base.LeaderStartUpgradedPairs);  // the same array
    EXPECT_EQ(merged->Amulets, base.Amulets);
    EXPECT_EQ(merged->FertileSoil, base.FertileSoil);
    EXPECT_EQ(base.Level1TarnCards->size(), 2u);  // the source is unchanged

    auto withLeaders = base.AddExpansion(exp, true, true);
    ASSERT_EQ(withLeaders->LeaderStartUpgradedPairs->size(), 1u);
    // Two expansion amulets plus the base's one make three, with the expansion's first: Sky1,
    // Sky2, Token.
    ASSERT_EQ(withLeaders->Amulets->size(), 3u);
    EXPECT_EQ((*withLeaders->Amulets)[0]->Name, "Sky1");
    EXPECT_EQ((*withLeaders->Amulets)[2]->Name, "Token");

    // Removing amulets first leaves exactly the expansion's.
    auto noAmulets = base.RemoveAmuletsRepo();
    // The amulet array is emptied but still present, so it can be dereferenced and merged into.
    EXPECT_TRUE(noAmulets->Amulets->empty());
    EXPECT_EQ(noAmulets->Level1TarnCards, base.Level1TarnCards);
    EXPECT_EQ(noAmulets->Level1Advancements, base.Level1Advancements);
    EXPECT_EQ(noAmulets->FertileSoil, base.FertileSoil);
    auto sky = noAmulets->AddExpansion(exp, false, true);
    // With Token removed beforehand, the merge gives 0 + 2 amulets rather than 3.
    ASSERT_EQ(sky->Amulets->size(), 2u);
    EXPECT_EQ((*sky->Amulets)[1]->Name, "Sky2");
    // The result is held through the basic type, and the cast proves that the object behind it is
    // still a full ComponentRepository.
    std::shared_ptr<BasicComponentRepository> poly = base.RemoveAmulets();
    EXPECT_NE(std::dynamic_pointer_cast<ComponentRepository>(poly), nullptr);

    // A design already in the catalogue cannot be merged again.
    EXPECT_THROW(merged->AddExpansion(exp, false, false), DuplicateDesignError);
}

TEST(Repository, DataRecordsAndTextKeys) {
    auto t = Tarn("T", Currency::Zero, 3, -1);
    // NegativeVP is stored as a negative number and added, not subtracted: 3 + (-1) = 2.
    EXPECT_EQ(t->NetFinalVP(), 2);
    auto fs = test::Design("FertileSoil", Currency::Zero);
    std::string asked;
    // The lookup records the key it is asked for, so the check sees the key itself and needs no
    // real texts.
    fs->LocalisedName([&](std::string_view k) { return asked = std::string(k); });
    EXPECT_EQ(asked, "card_name_FertileSoil");
    EXPECT_EQ(Amu("M")->NameKey(), "amulet_name_M");
    // An entry with default counts stands for three copies, not none, which is what the empty
    // braces after BaseA mean in the merge test.
    EXPECT_EQ(DeckConstructionInfo{}.Total(), 3);
    AdvancementData bare;
    bare.ObjectName = "Bare";
    EXPECT_THROW(bare.Behaviour(), std::logic_error);
}

TEST(Repository, LoaderReportsBadData) {
    const auto dir = std::filesystem::temp_directory_path() / "kt_bad_bundle";
    std::filesystem::create_directories(dir);
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before the loader reads it. Opening it also truncates what the previous case wrote.
    auto write = [&](const char* file, const std::string& text) {
        std::ofstream(dir / file) << text;
    };
    // A valid advancements file. The cases about repositories use it so that their error can come
    // only from the repositories file.
    const std::string good =
        R"({"Advancements":[{"ObjectName":"A","Name":"A","Level":1,"Inline":{"Class":"InlineAdvancementAbilityBehaviour"},"Vertical":{"Class":"VerticalAdvancementAbilityBehaviour"}}]})";
    // The message is a fragment to be found in the error text, not the whole text, so the wording
    // around it may change freely.
    struct Case {
        const char* name;
        std::string advancements;
        std::string repositories;
        const char* message;
    } cases[] = {
        {"malformed", "{", "{}", "malformed JSON"},
        {"level", R"({"Advancements":[{"ObjectName":"A","Name":"A","Level":4,"Inline":{"Class":"InlineAdvancementAbilityBehaviour"},"Vertical":{"Class":"VerticalAdvancementAbilityBehaviour"}}]})", "{}", "level"},
        {"no vertical", R"({"Advancements":[{"ObjectName":"A","Name":"A","Inline":{"Class":"InlineAdvancementAbilityBehaviour"}}]})", "{}", "Vertical"},
        {"wrong kind", R"({"Advancements":[{"ObjectName":"A","Name":"A","Inline":{"Class":"VerticalAdvancementAbilityBehaviour"},"Vertical":{"Class":"VerticalAdvancementAbilityBehaviour"}}]})", "{}", "vertical ability"},
        {"unknown class", R"({"Advancements":[{"ObjectName":"A","Name":"A","Inline":{"Class":"Nope"},"Vertical":{"Class":"VerticalAdvancementAbilityBehaviour"}}]})", "{}", "not registered"},
        {"unknown design", good, R"({"R":{"Level1Advancements":[{"Design":"B"}]}})", "unknown Advancement design"},
        {"negative count", good, R"({"R":{"Level1Advancements":[{"Design":"A","DeckUpperCount":-1}]}})", "negative"},
        {"counter type", R"({"Advancements":[{"ObjectName":"A","Name":"A","Resources":{"Mana":"x"},"Inline":{"Class":"InlineAdvancementAbilityBehaviour"},"Vertical":{"Class":"VerticalAdvancementAbilityBehaviour"}}]})", "{}", "Mana"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write("advancements.json", c.advancements);
        write("repositories.json", c.repositories);
        // A plain try block is used because the error's text is checked too. Reaching the line
        // after Load means that bad data was accepted.
        try {
            CardBundle::Load(dir);
            ADD_FAILURE() << "loaded";
        } catch (const CardDataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    write("advancements.json", good);
    write("repositories.json", R"({"R":{"Level2Advancements":[{"Design":"A","DeckLowerCount":0}]}})");
    const CardBundle b = CardBundle::Load(dir);
    // Counts left out of the JSON become 1, while an explicit 0 is kept, giving 1, 1, 0. The
    // design has Level 1 yet is listed under level 2, and the loader accepts that.
    EXPECT_EQ(b.BasicRepository("R")->Level2Advancements[0].second, (DeckConstructionInfo{1, 1, 0}));
    EXPECT_THROW(b.Repository("R"), CardDataError);  // no Fertile Soil: not a base catalogue
    // Asking for an unknown catalogue throws instead of returning null.
    EXPECT_THROW(b.BasicRepository("Other"), CardDataError);
    std::filesystem::remove_all(dir);
    EXPECT_THROW(CardBundle::Load(dir), CardDataError);
}

TEST(TarnAndAmulet, ObjectsPaymentsAndTexts) {
    auto t = Tarn("Lake", C({{&Currency::SkySpirit, 1}, {&Currency::WildSpirit, 1}}), 1, -3);
    TarnCard card = TarnCard::Create(3, t.get());
    EXPECT_FALSE(card.Active);
    card.Active = true;
    EXPECT_TRUE(card.Clone().Active);
    // One SkySpirit covers the SkySpirit part of the cost but leaves the wild part unpaid. With
    // two, the second one pays for the wild part.
    EXPECT_EQ(card.CreatePurchaseTransaction(C({{&Currency::SkySpirit, 1}})), Transaction::Invalid);
    EXPECT_TRUE(card.CreatePurchaseTransaction(C({{&Currency::SkySpirit, 2}})).Valid());
    // The score shown is the net one, 1 + (-3) = -2, and the 3 before the name is the id given to
    // Create. An inactive card has its id and name in parentheses.
    EXPECT_EQ(card.ToString(), "S:1 W:1 3-Lake: V:-2");
    EXPECT_EQ(Symbols::ToAscii(card.ToRichString()), "[S]:1 [*]:1 3-Lake: [-VP]:-2");
    card.Active = false;
    EXPECT_EQ(card.ToString(), "S:1 W:1 (3-Lake): V:-2");

    auto m = Amu("Token");
    Amulet a = Amulet::Create(0, m.get());
    EXPECT_EQ(a.State, Amulet::AmuletState::Used);
    EXPECT_FALSE(a.Active());
    EXPECT_EQ(&a.Behaviour(), m->UsedAbility.get());
    MurmurHash3_int h1, h2;
    // Both hashes start from the same seed and cover the same amulet, so the state is the sole
    // difference between the digests.
    h1.Reset(1234);
    a.CalculateHash(h1);
    a.State = Amulet::AmuletState::Active;
    EXPECT_EQ(&a.Behaviour(), m->ActiveAbility.get());
    h2.Reset(1234);
    a.CalculateHash(h2);
    EXPECT_NE(h1.Digest(), h2.Digest());
    a.State = Amulet::AmuletState::Using;
    // Using selects the same face as Used; of the three states, Active alone selects the active
    // ability.
    EXPECT_EQ(&a.Behaviour(), m->UsedAbility.get());
    EXPECT_EQ(a.ToString(), "0-Token-Using");
    EXPECT_EQ(m->ActiveBehaviour().DescriptionKey(), "amulet_active_desc_Token");

    // The default faces: the active one is usable on the owner's turn only.
    auto gs = test::NewState(2);
    EXPECT_TRUE(m->ActiveBehaviour().IsUsable(gs->Players[0], *gs));
    EXPECT_FALSE(m->ActiveBehaviour().IsUsable(gs->Players[1], *gs));
    EXPECT_FALSE(m->UsedBehaviour().IsUsable(gs->Players[0], *gs));
    int steps = 0;
    auto r = m->ActiveBehaviour().Evoke(
        AbilityCall(*gs, gs->Players[0], test::NoUi(), test::NoHost()), a);
    RoutineScheduler sched;
    sched.Start(std::move(r));
    // The cap of five turns a routine that never ends into a failed check instead of a hang.
    while (sched.RunningCount() > 0 && steps < 5) {
        sched.Tick();
        ++steps;
    }
    EXPECT_EQ(steps, 1);  // one empty step, then done
}

TEST(Extensions, FlagsSlotsAndReordering) {
    EXPECT_TRUE(MiscExtensions::Overlaps(eSlot::All, eSlot::Middle));
    // Sharing Middle is not enough here. The results fit a test that the first set contains all of
    // the second: All contains Middle, but Upper and Middle do not contain Lower.
    EXPECT_FALSE(MiscExtensions::Overlaps(eSlot::Upper | eSlot::Middle, eSlot::Middle | eSlot::Lower));
    EXPECT_EQ(MiscExtensions::Count(eSlot::All), 3);
    EXPECT_TRUE(MiscExtensions::OnlyOneLeft(eSlot::Lower));
    EXPECT_THROW(MiscExtensions::HasFlagged(eAbilityBenefits::Mana, static_cast<eCurrencyExchangeTokenType>(3)),
                 std::out_of_range);
    // 484 is 480 plus 4, so lacking that one bit is enough to fail the test for All.
    EXPECT_TRUE(MiscExtensions::HasFlagged(static_cast<eAbilityBenefits>(484), eCurrencyExchangeTokenType::All));
    EXPECT_FALSE(MiscExtensions::HasFlagged(static_cast<eAbilityBenefits>(480), eCurrencyExchangeTokenType::All));
    // Asking for no flags at all succeeds, whatever the value holds.
    EXPECT_TRUE(MiscExtensions::HasFlagged(eAbilityBenefits::Guardian, eAbilityBenefits::None));
    EXPECT_EQ(MiscExtensions::ToGameConfigExpansion(3), 4);
    // A number without a counterpart gives 0 rather than an exception.
    EXPECT_EQ(MiscExtensions::ToGameConfigExpansion(7), 0);
    EXPECT_EQ(MiscExtensions::ToRichString(20, "Hard"), "Hard");
    // At 20 the given label is shown. At 23 it is ignored in favour of three Decay symbols,
    // matching the distance from 20.
    EXPECT_EQ(MiscExtensions::ToRichString(23, "x"), Symbols::Decay + Symbols::Decay + Symbols::Decay);
    EXPECT_EQ(MiscExtensions::ToUnparsedRichString("a<b"), "a<noparse><</noparse>b");
    EXPECT_THROW(UnreimplementedExtensions::First(std::vector<int>{}), std::out_of_range);
    const std::vector<std::pair<int, int>> v{{1, 0}, {0, 1}, {1, 2}};
    auto sorted = UnreimplementedExtensions::OrderByDescending(v, [](auto p) { return p.first; });
    // The two pairs with key 1 keep their original order, 0 before 2, so the sort must be stable.
    EXPECT_EQ(sorted[0].second, 0);
    EXPECT_EQ(sorted[1].second, 2);

    auto gs = test::NewState();
    auto order = [](int o) {
        auto d = test::Design("O" + std::to_string(o), Currency::Zero);
        d->WhenRetainedSortingOrder = o;
        return d;
    };
    auto o0 = order(0), o1 = order(1), o2 = order(2), o3 = order(3);
    // Puts one new card per inner list into the shared state and asks about those cards alone, so
    // cards from earlier calls do not affect the answer. The designs are passed as raw pointers,
    // which o0 to o3 keep alive.
    auto field = [&](std::vector<std::vector<const AdvancementData*>> cards) {
        CardIndex& ci = gs->Indices.Cards;
        std::vector<CardRef> refs;
        for (auto& advs : cards) {
            Card& c = ci.Add(Card::Create(ci.GetNextId(), 0));
            for (const AdvancementData* d : advs)
                c.AddAdvancement(AdvancementRef(gs->Indices.Advancements.CreateAndAddSingleFromData(*d, eSlot::Upper)),
                                 gs->Indices.Advancements);
            refs.push_back(CardRef(c));
        }
        return GameEnumerableExtensions::CanBeReordered(refs, ci);
    };
    // Cards without advancements give no reason to offer a reordering.
    EXPECT_FALSE(field({{}, {}}));
    EXPECT_TRUE(field({{o0.get()}, {o0.get()}}));
    // Different sorting orders already settle the sequence, so there is nothing to choose. One tie
    // is enough to change that, as with 1, 1, 3 below.
    EXPECT_FALSE(field({{o1.get()}, {o2.get()}}));
    EXPECT_TRUE(field({{o1.get()}, {o1.get()}, {o3.get()}}));
    EXPECT_EQ(GameEnumerableExtensions::IndexOf(std::vector<CardRef>{CardRef(4), CardRef(2)},
                                                CardRef(2)),
              1);
    // The number matches but the kind of reference does not, so a card is never taken for an
    // advancement, and -1 means not found.
    EXPECT_EQ(GameEnumerableExtensions::IndexOf(std::vector<CardRef>{CardRef(2)}, AdvancementRef(2)), -1);
}

}  // namespace
}  // namespace kt
