// The turn driver and the random player: which levels play, the steps of a request, the
// candidate moves of each phase, and draws that repeat from the seat's own generator.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>
#include <string>

#include "opponent/ai_errors.h"
#include "opponent/tests/opponent_fixture.h"
#include "rules/card.h"
#include "rules/player.h"
#include "rules/rules_extensions.h"
#include "rules/tarn_card.h"

namespace kt::test {
namespace {

Currency Of(int32_t Currency::*counter, int32_t value) {
    return Currency::Zero.With(counter, value);
}

template <class T>
int Count(const std::vector<ActionPtr>& actions) {
    int n = 0;
    for (const ActionPtr& a : actions) n += dynamic_cast<const T*>(a.get()) != nullptr;
    return n;
}

class Moves : public ::testing::Test {
protected:
    void SetUp() override {
        g = DealtGame(2, 777);
        player = &g.State->Players[0];
    }
    std::vector<ActionPtr> Candidates() {
        const std::vector<AdvancementRef> affordable =
            player->EvaluatePurchasableAdvancements(*g.State);
        return AI::AssessActionsForRandom(0, *player, affordable, *g.State);
    }
    // One request through the driver with a collecting callback; returns the frames it took.
    int64_t Request(std::vector<ActionPtr>& out) {
        return RunRoutineStepped(AI::EnqueueAIMove_Internal(
            0, *g.State, [&](ActionPtr a) { out.push_back(std::move(a)); },
            NullUIDelegate::staticInstance()));
    }
    void Level(AIDifficulty d) { player->Config->Difficulty = d; }

    Game g;
    Player* player = nullptr;
};

TEST_F(Moves, DriverPlaysEasyAndRefusesEveryOtherLevel) {
    std::vector<ActionPtr> queued;
    EXPECT_EQ(Request(queued), 1);  // two steps: the move, then one pause
    EXPECT_EQ(queued.size(), 1u);

    struct Case {
        AIDifficulty level;
        const char* message;
    } cases[] = {
        {AIDifficulty::Tutorial, "AI set to Tutorial"},
        {AIDifficulty::Medium, "AI set to Medium"},
        {AIDifficulty::Tier20, "AI set to Tier20"},
        {static_cast<AIDifficulty>(33), "AI set to 33"},
    };
    for (const Case& c : cases) {
        Level(c.level);
        try {
            Request(queued);
            ADD_FAILURE() << c.message;
        } catch (const NotImplementedError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    EXPECT_EQ(queued.size(), 1u);

    // In the discard phase a request ends at once and queues nothing, whatever the level.
    g.State->Turn.Phase = Turn::ePhase::Discard;
    EXPECT_EQ(Request(queued), 0);
    EXPECT_EQ(queued.size(), 1u);
}

TEST_F(Moves, PlantingPushesWhileSafe) {
    // One card in play: spoilage at most 2, so the push is offered and always chosen.
    player->Field.clear();
    ASSERT_TRUE(player->OnDeckAvailable());
    const Currency res = player->GetEvaluatedResources(*g.State);
    ASSERT_LE(res.Decay - res.Growth, 2);
    const auto actions = Candidates();
    ASSERT_EQ(actions.size(), 2u);
    EXPECT_TRUE(IsPassAction(actions[0].get()));
    EXPECT_EQ(actions[1]->ClassName(), "PlantingPushStartMarker");
    for (int i = 0; i < 5; ++i) {
        std::vector<ActionPtr> queued;
        AI::EnqueueRandomAction(0, *player, {}, *g.State,
                                [&](ActionPtr a) { queued.push_back(a); });
        ASSERT_EQ(queued.size(), 1u);
        EXPECT_EQ(queued[0]->ClassName(), "PlantingPushStartMarker");
    }

    // Spoiled: the pass alone, queued without a draw.
    player->AddCardResourceModifier(CardRef::Null, Of(&Currency::Decay, 10));
    const AnvilRandom before = player->Rand->Clone();
    std::vector<ActionPtr> queued;
    AI::EnqueueRandomAction(0, *player, {}, *g.State, [&](ActionPtr a) { queued.push_back(a); });
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0]->ClassName(), "PlantingPassAction");
    AnvilRandom expected = before.Clone();
    EXPECT_EQ(player->Rand->Next(), expected.Next());
}

TEST_F(Moves, PlantingAtSpoilageThreePushesOnlyWithNothingToLose) {
    player->Field.clear();
    const Currency res = player->GetEvaluatedResources(*g.State);
    // Bring the spoilage to exactly 3 with no TurnVP.
    player->AddCardResourceModifier(
        CardRef::Null,
        Of(&Currency::Decay, 3 - (res.Decay - res.Growth)) - Of(&Currency::TurnVP, res.TurnVP));
    // No field card to buy onto: nothing the harvest would buy holds the push back.
    const bool expectPush = !g.State->Commons.IsEmpty();
    EXPECT_EQ(Count<PlantingPushStartMarker>(Candidates()), expectPush ? 1 : 0);
    player->AddCardResourceModifier(CardRef::Null, Of(&Currency::TurnVP, 1));
    EXPECT_EQ(Count<PlantingPushStartMarker>(Candidates()), 0);
}

// At spoilage 3 the seat holds back its push only for a purchase its harvest would make: an
// affordable Advancement that no field card could take without nearly spoiling is none, or the
// seat would neither push nor buy, turn after turn. Over dealt games and field sizes, with mana
// enough for the market, both answers come up.
TEST(RandomPlanting, AtSpoilageThreeHoldsBackOnlyForAPurchaseTheHarvestWouldMake) {
    int held = 0, pushed = 0;
    for (int32_t seed = 700; seed < 710; ++seed) {
        for (std::size_t fieldSize : {1u, 2u, 3u}) {
            for (const bool rotting : {false, true}) {
                SCOPED_TRACE("seed " + std::to_string(seed) + ", " + std::to_string(fieldSize) +
                             " field cards" + (rotting ? " laden with decay" : ""));
                Game g = DealtGame(2, seed);
                Player& player = g.State->Players[0];
                if (player.Field.size() < fieldSize) continue;
                player.Field.resize(fieldSize);
                // Laden: each field card carries an Advancement of the pile that decays, and no
                // Fertile Soil is left to offset it.
                if (rotting) {
                    g.State->Commons.FertileSoils.clear();
                    AdvancementIndex& advs = g.State->GetAdvancementIndex();
                    std::vector<AdvancementRef> pile = g.State->Commons.Level1Deck.Cards.ToList();
                    for (CardRef c : player.Field) {
                        const auto decaying =
                            std::find_if(pile.begin(), pile.end(), [&](AdvancementRef r) {
                                return r.GetAdvancement(advs).Data().Resources.Decay >= 2;
                            });
                        if (decaying == pile.end()) break;
                        c.GetCard(g.State->GetCardIndex()).InsertAdvancement(0, *decaying, advs);
                        advs.Get(decaying->ID).Active = true;
                        pile.erase(decaying);
                    }
                }
                player.AddCardResourceModifier(CardRef::Null, Of(&Currency::Mana, 30));
                // The cards that may come on deck next would not spoil the seat: that hold-back
                // is another's.
                for (CardRef c : player.Deck) player.AddCardResourceModifier(c, Of(&Currency::Growth, 9));
                const Currency res = player.GetEvaluatedResources(*g.State);
                player.AddCardResourceModifier(CardRef::Null,
                                               Of(&Currency::Decay, 3 - (res.Decay - res.Growth)) -
                                                   Of(&Currency::TurnVP, res.TurnVP));
                auto affordable = player.EvaluatePurchasableAdvancements(*g.State);
                // Laden, the market offers only what brings Decay and no TurnVP: the harvest
                // takes such an Advancement only onto a card it leaves healthy.
                if (rotting)
                    std::erase_if(affordable, [&](AdvancementRef a) {
                        const AdvancementData& d =
                            a.GetAdvancement(g.State->GetAdvancementIndex()).Data();
                        return d.Resources.Decay <= d.Resources.Growth || d.Resources.TurnVP > 0 ||
                               (d.AbilityBenefits & eAbilityBenefits::TurnVP) ==
                                   eAbilityBenefits::TurnVP;
                    });
                if (affordable.empty()) continue;
                const bool push = Count<PlantingPushStartMarker>(AI::AssessActionsForRandom(
                                      0, player, affordable, *g.State)) > 0;
                g.State->Turn.Phase = Turn::ePhase::Harvest;
                const bool buys = Count<PurchaseAdvancementAction>(AI::AssessActionsForRandom(
                                      0, player, affordable, *g.State)) > 0;
                EXPECT_EQ(push, !buys);
                (push ? pushed : held) += 1;
            }
        }
    }
    EXPECT_GT(held, 0);
    EXPECT_GT(pushed, 0);
}

// From spoilage 2 a seat with a field to harvest holds back a push that most of the cards that
// may come on deck next would spoil; with an empty field, or below 2, it pushes as before. Games
// of the versions before this push as they did.
TEST_F(Moves, PlantingHoldsBackAPushThatMostLikelySpoils) {
    struct Case {
        int32_t spoilage;
        int32_t spoilingCards;  // of the four in the deck, those whose Decay alone adds 2
        bool field;
        bool keepsBuying;  // the save version has the hold-back
        bool push;
    };
    const Case cases[] = {
        {2, 3, true, true, false},  {2, 2, true, true, true},   {2, 3, false, true, true},
        {1, 4, true, true, true},   {3, 3, true, true, false},  {2, 4, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("spoilage " + std::to_string(c.spoilage) + ", " + std::to_string(c.spoilingCards) +
                     " spoiling, field " + std::to_string(c.field) + ", version " +
                     std::to_string(c.keepsBuying));
        g = DealtGame(2, 777);
        player = &g.State->Players[0];
        g.State->EasyLevelKeepsBuying = c.keepsBuying;
        player->Field.resize(c.field ? 1 : 0);
        while (player->Deck.size() > 4) player->Deck.pop_back();
        ASSERT_EQ(player->Deck.size(), 4u);
        // Each deck card adds no spoilage of its own, or 2.
        for (std::size_t i = 0; i < player->Deck.size(); ++i) {
            const CardRef card = player->Deck[i];
            const Currency own = card.GetCard(g.State->GetCardIndex()).Resources();
            const int32_t wanted = static_cast<int32_t>(i) < c.spoilingCards ? 2 : 0;
            player->AddCardResourceModifier(card, Of(&Currency::Decay, wanted - (own.Decay - own.Growth)));
        }
        const Currency res = player->GetEvaluatedResources(*g.State);
        player->AddCardResourceModifier(
            CardRef::Null,
            Of(&Currency::Decay, c.spoilage - (res.Decay - res.Growth)) - Of(&Currency::TurnVP, res.TurnVP));
        ASSERT_EQ(player->EvaluateSpoilage(), c.spoilage);
        // Nothing to buy: at spoilage 3 that alone would not hold the push back.
        EXPECT_EQ(Count<PlantingPushStartMarker>(AI::AssessActionsForRandom(0, *player, {}, *g.State)),
                  c.push ? 1 : 0);
    }
}

TEST_F(Moves, HarvestOffersPurchasesThatFitAndStopsAtTheLimit) {
    g.State->Turn.Phase = Turn::ePhase::Harvest;
    player->AddCardResourceModifier(
        CardRef::Null, Of(&Currency::Mana, 30) + Of(&Currency::AnimalSpirit, 5) +
                           Of(&Currency::ForestSpirit, 5) + Of(&Currency::SkySpirit, 5) +
                           Of(&Currency::WildSpirit, 5) + Of(&Currency::Growth, 20));
    const auto actions = Candidates();
    EXPECT_TRUE(IsPassAction(actions[0].get()));
    EXPECT_GT(Count<PurchaseAdvancementAction>(actions), 0);
    EXPECT_GT(Count<PurchaseTarnCardAction>(actions), 0);
    for (const ActionPtr& a : actions) {
        if (const auto* p = dynamic_cast<const PurchaseAdvancementAction*>(a.get())) {
            EXPECT_TRUE(
                GameEnumerableExtensions::Contains(player->Field, CardRef(p->TargetCardID).Key()));
            const Card& card = CardRef(p->TargetCardID).GetCard(g.State->GetCardIndex());
            const bool eclipsable = AdvancementRef(p->AdvancementID)
                                        .GetAdvancement(g.State->GetAdvancementIndex())
                                        .Data()
                                        .Eclipsable();
            EXPECT_EQ(p->IndexInCard,
                      eclipsable ? 0 : static_cast<int32_t>(card.Advancements().size()));
        }
        if (const auto* t = dynamic_cast<const PurchaseTarnCardAction*>(a.get())) {
            ASSERT_TRUE(t->Transaction.has_value());
            EXPECT_TRUE(t->Transaction->Valid());
        }
    }
    // The turn's purchase limits reached: no purchase is offered.
    player->MaxAdvancementPurchase = 0;
    player->MaxTarnCardPurchase = 0;
    const auto limited = Candidates();
    EXPECT_EQ(Count<PurchaseAdvancementAction>(limited), 0);
    EXPECT_EQ(Count<PurchaseTarnCardAction>(limited), 0);
}

TEST_F(Moves, PeacekeeperDruidsSharingAnAbilityAreInvokedOnce) {
    // Sleeve three market Peacekeeper Druids, active, onto the field cards.
    AdvancementIndex& index = g.State->GetAdvancementIndex();
    std::vector<int32_t> druids;
    for (std::size_t id = 0; id < index.Count() && druids.size() < 3; ++id) {
        Advancement& a = AdvancementRef(static_cast<int32_t>(id)).GetAdvancement(index);
        if (a.Data().ObjectName != "PeacekeeperDruid") continue;
        a.Active = true;
        Card& card =
            player->Field[druids.size() % player->Field.size()].GetCard(g.State->GetCardIndex());
        card.AddAdvancement(AdvancementRef(a), index);
        druids.push_back(a.ID);
    }
    ASSERT_EQ(druids.size(), 3u);
    // A druid is usable only by a spoiled player on its own turn outside the harvest.
    player->AddCardResourceModifier(CardRef::Null, Of(&Currency::Decay, 10));
    ASSERT_TRUE(player->HasSpoiled());
    std::vector<int32_t> invoked;
    for (const ActionPtr& a : Candidates())
        if (const auto* inv = dynamic_cast<const InvokeAdvancementAction*>(a.get());
            inv && a->ClassName() == "InvokeAdvancementAction" &&
            std::find(druids.begin(), druids.end(), inv->AdvancementID) != druids.end())
            invoked.push_back(inv->AdvancementID);
    // The last collected in field order stays.
    ASSERT_EQ(invoked.size(), 1u);
    std::vector<int32_t> fieldOrder;
    for (CardRef c : player->Field)
        for (const Advancement* a : c.GetCard(g.State->GetCardIndex()).Advancements())
            if (std::find(druids.begin(), druids.end(), a->ID) != druids.end())
                fieldOrder.push_back(a->ID);
    EXPECT_EQ(invoked[0], fieldOrder.back());
}

TEST_F(Moves, RandomDrawsRepeatFromTheSeatsGenerator) {
    g.State->Turn.Phase = Turn::ePhase::Harvest;
    player->AddCardResourceModifier(CardRef::Null,
                                    Of(&Currency::Mana, 30) + Of(&Currency::Growth, 20));
    ASSERT_GT(Candidates().size(), 3u);
    const auto draws = [&](int32_t seed) {
        player->Rand = std::make_shared<AnvilRandom>(seed);
        std::vector<std::string> picked;
        for (int i = 0; i < 8; ++i)
            AI::EnqueueRandomAction(0, *player, player->EvaluatePurchasableAdvancements(*g.State),
                                    *g.State,
                                    [&](ActionPtr a) { picked.push_back(a->ToJson().dump()); });
        return picked;
    };
    const auto first = draws(11);
    EXPECT_EQ(draws(11), first);
    EXPECT_NE(draws(12), first);
    for (const std::string& p : first) EXPECT_EQ(p.find("Pass"), std::string::npos);
}

// The random player lists its candidates as ids and builds only the drawn one: the queued move
// is, field for field, the listed move at the place the seat's generator draws (the phase's pass
// left out of the draw), in each phase and for every kind a harvest offers.
TEST_F(Moves, TheQueuedMoveIsTheListedOneAtTheDrawnPlace) {
    player->AddCardResourceModifier(
        CardRef::Null, Of(&Currency::Mana, 30) + Of(&Currency::AnimalSpirit, 5) +
                           Of(&Currency::ForestSpirit, 5) + Of(&Currency::SkySpirit, 5) +
                           Of(&Currency::WildSpirit, 5) + Of(&Currency::Growth, 20));
    for (const Turn::ePhase phase : {Turn::ePhase::Planting, Turn::ePhase::Harvest}) {
        g.State->Turn.Phase = phase;
        std::set<std::string> kinds;
        for (int32_t seed = 1; seed <= 40; ++seed) {
            player->Rand = std::make_shared<AnvilRandom>(seed);
            const std::vector<ActionPtr> listed = Candidates();
            ASSERT_GE(listed.size(), 2u);
            AnvilRandom draw = player->Rand->Clone();
            const int32_t low = IsPassAction(listed.front().get()) ? 1 : 0;
            const auto at = static_cast<std::size_t>(
                draw.Range(low, static_cast<int32_t>(listed.size())));
            std::vector<ActionPtr> queued;
            AI::EnqueueRandomAction(0, *player, player->EvaluatePurchasableAdvancements(*g.State),
                                    *g.State, [&](ActionPtr a) { queued.push_back(a); });
            ASSERT_EQ(queued.size(), 1u);
            EXPECT_EQ(queued[0]->ToJson().dump(), listed[at]->ToJson().dump())
                << "seed " << seed;
            EXPECT_EQ(player->Rand->Next(), draw.Next()) << "one draw, seed " << seed;
            for (const ActionPtr& a : listed) kinds.insert(std::string(a->ClassName()));
        }
        if (phase == Turn::ePhase::Harvest) {
            EXPECT_TRUE(kinds.count("PurchaseAdvancementAction")) << "no Advancement offered";
            EXPECT_TRUE(kinds.count("PurchaseTarnCardAction")) << "no Tarn card offered";
        }
    }
}

TEST(AIStatics, RealityIndicesCountOnWithoutEverNamingTheRealGame) {
    auto game = std::make_shared<GameContext>();
    GameContext::Scope bound(game);
    AI::ResetStatics();
    EXPECT_EQ(AI::NewRealityIndex(), 1);
    EXPECT_EQ(AI::NewRealityIndex(), 2);
    EXPECT_EQ(AI::RealityCount(), 2);
    // Far past the range of an int: the counter goes on, the copies' indices start again at 1.
    AI::RealityCount() = int64_t{3} * std::numeric_limits<int32_t>::max();
    EXPECT_EQ(AI::NewRealityIndex(), 1);
    EXPECT_EQ(AI::RealityCount(), int64_t{3} * std::numeric_limits<int32_t>::max() + 1);
    AI::RealityCount() = std::numeric_limits<int32_t>::max() - 1;
    EXPECT_EQ(AI::NewRealityIndex(), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(AI::NewRealityIndex(), 1);

    EXPECT_EQ(AI::TargetFrameTime(), 32);
    AI::SmoothedFrameDurationMs() = 40.4;
    EXPECT_EQ(AI::TargetFrameTime(), 40);

    AI::SeedTieBreakRandom(5);
    const int32_t a = AI::TieBreakRandom().Next();
    AI::SeedTieBreakRandom(5);
    EXPECT_EQ(AI::TieBreakRandom().Next(), a);
    AI::ResetStatics();
    EXPECT_EQ(AI::RealityCount(), 0);
    EXPECT_EQ(AI::TargetFrameTime(), 32);
}

TEST(AIStatics, EachGameCountsAndDrawsForItself) {
    auto one = std::make_shared<GameContext>();
    auto two = std::make_shared<GameContext>();
    int32_t drawn = 0;
    {
        GameContext::Scope bound(one);
        AI::NewRealityIndex();
        AI::NewRealityIndex();
        drawn = AI::TieBreakRandom().Next();
    }
    GameContext::Scope bound(two);
    EXPECT_EQ(AI::NewRealityIndex(), 1);  // the other game's copies do not count here
    EXPECT_EQ(AI::TieBreakRandom().Next(), drawn);
    EXPECT_EQ(one->LookAhead.RealityCount, 2);
}

}  // namespace
}  // namespace kt::test

namespace kt::test {
namespace {

// The opening leader choice of a seat holding the Darksoul Ember, offered Hempero and another.
class LeaderChoice : public ::testing::Test {
protected:
    void SetUp() override {
        g = DealtGame(2, 31);
        ember->Name = "Darksoul Ember";
        hemperoSide->Name = "Hempero";
        otherSide->Name = "Ashae";
        AmuletIndex& amulets = g.State->GetAmuletIndex();
        const auto id = static_cast<int32_t>(amulets.Count());
        amulets.Add(Amulet::Create(id, ember.get()));
        g.State->Players[0].AmuletRef = AmuletRef(id);
        AdvancementIndex& advs = g.State->GetAdvancementIndex();
        hempero = LeaderRef(advs.CreateAndAddLeaderFromData(*hemperoSide, *hemperoSide).ID);
        other = LeaderRef(advs.CreateAndAddLeaderFromData(*otherSide, *otherSide).ID);
        g.State->Config->EnableAmuletsPerExpansion = Expansions::Skyloom;
    }
    // The leaders chosen over several seeds of the seat's generator.
    std::set<int32_t> Chosen() {
        std::set<int32_t> chosen;
        for (int32_t seed = 0; seed < 16; ++seed) {
            g.State->Players[0].Rand = std::make_shared<AnvilRandom>(seed);
            RunRoutineImmediate(AI::ChooseLeader({hempero, other}, 0, *g.State, *g.Controller));
            chosen.insert(dynamic_cast<const LeaderSelectionAction&>(
                              *g.Controller->ActionLog().Entries().back()->Action)
                              .LeaderID);
        }
        return chosen;
    }

    Game g;
    std::shared_ptr<AmuletData> ember = std::make_shared<AmuletData>();
    std::shared_ptr<LeaderData> hemperoSide = std::make_shared<LeaderData>();
    std::shared_ptr<LeaderData> otherSide = std::make_shared<LeaderData>();
    LeaderRef hempero, other;
};

TEST_F(LeaderChoice, DarksoulEmberNeverTakesHemperoFromBriarmoor) {
    g.State->Config->EnableLeadersPerExpansion = Expansions::Briarmoor;
    EXPECT_EQ(Chosen(), std::set<int32_t>{other.ID});
    // Leaders from Skyloom only: Hempero stays on offer.
    g.State->Config->EnableLeadersPerExpansion = Expansions::Skyloom;
    EXPECT_EQ(Chosen(), (std::set<int32_t>{hempero.ID, other.ID}));
}

}  // namespace
}  // namespace kt::test
