// The whole game state built from the base catalogue: the set-up's ids, orders and draws, the
// turn, the copy for look-ahead and the state hash.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/routine.h"
#include "rules/card_loader.h"
#include "rules/game_state_factory.h"
#include "rules/tests/recording_ui_delegate.h"
#include "rules/tests/rules_test_support.h"

namespace kt {
namespace {

// The environment variable is read at run time and wins over the path compiled in through the
// macro of the same name, so the tests can find the assets after the source tree has moved.
std::filesystem::path Source() {
    const char* env = std::getenv("KT_SOURCE_DIR");
    return env ? std::filesystem::path(env) : std::filesystem::path(KT_SOURCE_DIR);
}

// Seat 0 is the human and the others are easy AI players, named "Seat0", "Seat1" and so on. The
// card sets and the amulets are separate masks, which lets a test switch amulets on without the
// set that would supply their designs.
std::shared_ptr<GameConfig> Config(int seats, int32_t seed, eGameType type = eGameType::Local,
                                   Expansions sets = Expansions::None,
                                   Expansions amulets = Expansions::None) {
    PlayerConfigs pcs;
    for (int i = 0; i < seats; ++i)
        pcs.push_back(std::make_shared<GamePlayerConfig>(
            i, i == 0 ? ePlayerType::Human : ePlayerType::AI, "Seat" + std::to_string(i),
            AIDifficulty::Easy, i == 0));
    return std::make_shared<GameConfig>(pcs, type, seed, eVPScalar::Standard, 1, sets,
                                        Expansions::None, amulets, nullptr);
}

// Loads the card catalogue once for the suite and shares it read-only; a test that needs another
// catalogue changes a copy. The states of a test are held by unique_ptr, so a reference returned
// by Build or Keep stays valid when the vector grows.
class GameSetUp : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        bundle = std::make_unique<CardBundle>(CardBundle::Load(Source() / "assets/bundles/cards"));
        repo = bundle->Repository("ComponentRepository");
    }
    static void TearDownTestSuite() {
        repo.reset();
        bundle.reset();
    }
    // A test may have freed a state itself, so IsFreed is asked first and Free runs once per
    // state.
    void TearDown() override {
        for (auto& s : states)
            if (!s->IsFreed()) s->Free();
        states.clear();
    }

    // Uses a new factory for every call, since a factory refuses to build a second state. Passing
    // no catalogue selects the shared one. The returned reference lasts until TearDown.
    GameState& Build(std::shared_ptr<GameConfig> config, int32_t saveVersion = 26,
                     bool shuffle = true,
                     std::shared_ptr<const ComponentRepository> catalogue = nullptr) {
        GameStateFactory factory(catalogue ? catalogue : repo);
        states.push_back(factory.CreateGameState(std::move(config), saveVersion, shuffle));
        return *states.back();
    }
    // Takes over a state made elsewhere, usually a clone, so that TearDown frees it with the
    // others.
    GameState& Keep(std::unique_ptr<GameState> s) {
        states.push_back(std::move(s));
        return *states.back();
    }

    static inline std::unique_ptr<CardBundle> bundle;
    static inline std::shared_ptr<const ComponentRepository> repo;
    std::vector<std::unique_ptr<GameState>> states;
};

// Every order the set-up decides, as ids.
struct Layout {
    std::vector<std::vector<int32_t>> decks;
    // One flat list for the whole market: the three Advancement piles, their rows, the two Tarn
    // piles, their rows. Advancement and Tarn ids both count from 0, so it is the position that
    // tells them apart.
    std::vector<int32_t> market;
    std::vector<int32_t> amulets;
    std::size_t advancements = 0, cards = 0, tarns = 0, amuletObjects = 0;
    friend bool operator==(const Layout&, const Layout&) = default;
};

// Walks seats, piles and rows in one fixed order without taking a card, so two layouts compare
// equal just when each order agrees. An empty slot or a missing amulet is entered as -1, because
// leaving it out would shift the entries behind it and hide where the gap was.
Layout LayoutOf(const GameState& gs) {
    Layout l;
    for (const Player& p : gs.Players) {
        std::vector<int32_t> d;
        for (CardRef c : p.Deck) d.push_back(c.ID);
        l.decks.push_back(d);
        l.amulets.push_back(p.AmuletRef ? p.AmuletRef->ID : -1);
    }
    for (const auto* deck :
         {&gs.Commons.Level1Deck, &gs.Commons.Level2Deck, &gs.Commons.Level3Deck})
        for (AdvancementRef a : deck->Cards.ToList()) l.market.push_back(a.ID);
    for (const auto* row : {&gs.Commons.Level1Advancements, &gs.Commons.Level2Advancements,
                            &gs.Commons.Level3Advancements})
        for (const auto& s : row->Slots) l.market.push_back(s ? s->ID : -1);
    for (const auto* deck : {&gs.TarnCommons.Level1Deck, &gs.TarnCommons.Level2Deck})
        for (TarnCardRef t : deck->Cards.ToList()) l.market.push_back(t.ID);
    for (const auto* row : {&gs.TarnCommons.Level1TarnCards, &gs.TarnCommons.Level2TarnCards})
        for (const auto& s : row->Slots) l.market.push_back(s ? s->ID : -1);
    l.advancements = gs.GetAdvancementIndex().Count();
    l.cards = gs.GetCardIndex().Count();
    l.tarns = gs.GetTarnCardIndex().Count();
    l.amuletObjects = gs.GetAmuletIndex().Count();
    return l;
}

TEST_F(GameSetUp, SameConfigurationAndSeedGiveTheSameGame) {
    GameState& a = Build(Config(4, 77));
    GameState& b = Build(Config(4, 77));
    EXPECT_EQ(LayoutOf(a), LayoutOf(b));
    EXPECT_EQ(a.GetHash(), b.GetHash());
    // The state hash leaves the generators out, so their next draws are compared separately, for
    // the game and for a seat.
    EXPECT_EQ(a.Rand.Next(), b.Rand.Next());
    EXPECT_EQ(a.Players[2].Rand->Next(), b.Players[2].Rand->Next());
}

TEST_F(GameSetUp, AnotherSeedChangesOrdersButNoId) {
    GameState& a = Build(Config(4, 77));
    GameState& b = Build(Config(4, 78));
    const Layout la = LayoutOf(a), lb = LayoutOf(b);
    EXPECT_EQ(la.advancements, lb.advancements);
    EXPECT_EQ(la.cards, lb.cards);
    EXPECT_EQ(la.tarns, lb.tarns);
    EXPECT_EQ(la.amuletObjects, lb.amuletObjects);
    EXPECT_NE(la.market, lb.market);
    // Two shuffles could in principle agree by chance; the fixed seeds 77 and 78 make the outcome
    // the same on every run.
    for (std::size_t s = 0; s < 4; ++s) {
        EXPECT_NE(la.decks[s], lb.decks[s]) << "seat " << s;
        // The same cards, in another order.
        EXPECT_EQ(std::multiset<int32_t>(la.decks[s].begin(), la.decks[s].end()),
                  std::multiset<int32_t>(lb.decks[s].begin(), lb.decks[s].end()));
        // Every id names a card with the same design and clan in both games.
        for (int32_t id : la.decks[s]) {
            const Card& ca = a.GetCardIndex().Get(id);
            const Card& cb = b.GetCardIndex().Get(id);
            EXPECT_EQ(ca.ClanID, cb.ClanID);
            ASSERT_EQ(ca.Advancements().size(), cb.Advancements().size());
            for (std::size_t i = 0; i < ca.Advancements().size(); ++i)
                EXPECT_EQ(&ca.Advancements()[i]->Data(), &cb.Advancements()[i]->Data());
        }
    }
    // The seats' own generators follow the game seed as well, not just the shuffles.
    EXPECT_NE(a.Players[0].Rand->Next(), b.Players[0].Rand->Next());
}

TEST_F(GameSetUp, IdsFollowTheCreationOrder) {
    GameState& gs = Build(Config(3, 5));
    // Cards: seat by seat in template order, each with its default Advancements active.
    std::size_t perSeat = 0;
    // The deck size is summed from the template, so the test keeps working when the catalogue
    // changes.
    for (const StartingCardData& t : *repo->PlayerDeckTemplate)
        perSeat += static_cast<std::size_t>(t.DeckCount);
    ASSERT_EQ(gs.GetCardIndex().Count(), perSeat * 3);
    int32_t nextAdv = 0;
    for (int32_t id = 0; id < static_cast<int32_t>(perSeat * 3); ++id) {
        const Card& c = gs.GetCardIndex().Get(id);
        // Cards are numbered seat after seat, so integer division gives the seat: were perSeat 10,
        // card 25 would belong to clan 2.
        EXPECT_EQ(c.ClanID, id / static_cast<int32_t>(perSeat));
        for (const Advancement* a : c.Advancements()) {
            // The counter runs on across cards and seats, so this also proves that the ids have no
            // gaps. After the loop it holds the first id that no starting card uses.
            EXPECT_EQ(a->ID, nextAdv++);
            EXPECT_TRUE(a->Active);
        }
    }
    // Then the market Advancements by level, then the Fertile Soils, all inactive.
    const Advancement& firstMarket = gs.GetAdvancementIndex().Get(nextAdv);
    EXPECT_EQ(firstMarket.Data().Level, 1);
    EXPECT_FALSE(firstMarket.Active);
    // Ids start at 0, so the last one is the count minus one.
    const int32_t last = static_cast<int32_t>(gs.GetAdvancementIndex().Count()) - 1;
    EXPECT_EQ(gs.GetAdvancementIndex().Get(last).Data().Name, "Fertile Soil");
    EXPECT_EQ(gs.Commons.FertileSoils.size(), 6u);
    EXPECT_EQ(gs.Commons.FertileSoilCount(eSlot::Upper), 2);
    // Tarn cards: level 1 then level 2.
    EXPECT_EQ(gs.GetTarnCardIndex().Get(0).Data().Level, 1);
    EXPECT_EQ(gs.GetTarnCardIndex()
                  .Get(static_cast<int32_t>(gs.GetTarnCardIndex().Count()) - 1)
                  .Data()
                  .Level,
              2);
    // Four slots per Tarn row, three per Advancement row, all filled.
    for (const auto& s : gs.TarnCommons.Level1TarnCards.Slots) EXPECT_TRUE(s.has_value());
    for (const auto& s : gs.Commons.Level3Advancements.Slots) EXPECT_TRUE(s.has_value());
    // Each seat's configuration is its own.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(gs.Players[static_cast<std::size_t>(i)].Config,
                  gs.Config->Players[static_cast<std::size_t>(i)]);
}

TEST_F(GameSetUp, AmuletsOffGiveEverySeatItsOwnManaToken) {
    GameState& gs = Build(Config(4, 9));
    // One object per seat: the seats share the design but not the token, so the state of one
    // seat's amulet cannot leak into another's.
    ASSERT_EQ(gs.GetAmuletIndex().Count(), 4u);
    for (int32_t i = 0; i < 4; ++i) {
        ASSERT_TRUE(gs.Players[static_cast<std::size_t>(i)].AmuletRef);
        EXPECT_EQ(gs.Players[static_cast<std::size_t>(i)].AmuletRef->ID, i);
        EXPECT_EQ(gs.Players[static_cast<std::size_t>(i)].Amulet()->Data().ObjectName, "ManaToken");
    }
    EXPECT_TRUE(gs.Amulets.empty());
}

// The Skyloom amulet mask without the Skyloom set: the pool holds the mana token alone, too few
// for the game loop's choice, which is then skipped. Every seat still gets an amulet.
TEST_F(GameSetUp, AmuletsOnWithTooFewDesignsDealTheManaTokenToEverySeat) {
    auto config = Config(3, 9, eGameType::Local, Expansions::None, Expansions::Skyloom);
    // The amulet mask alone switches amulets on; the missing card set merely leaves the pool
    // short.
    ASSERT_TRUE(config->EnableAmulets());
    GameState& gs = Build(config);
    EXPECT_FALSE(GameStateFactory::AmuletsChosen(*gs.Config, gs.Amulets.size()));
    std::set<int32_t> ids;
    for (Player& p : gs.Players) {
        ASSERT_NE(p.Amulet(), nullptr);
        EXPECT_EQ(p.Amulet()->Data().ObjectName, "ManaToken");
        ids.insert(p.AmuletRef->ID);
    }
    // A set drops duplicates, so three ids for three seats mean that no token was dealt twice.
    EXPECT_EQ(ids.size(), 3u);
    // The pool's own token stays undealt, with the id it had before.
    ASSERT_EQ(gs.Amulets.size(), 1u);
    EXPECT_EQ(gs.Amulets[0].ID, 0);
}

TEST_F(GameSetUp, AmuletsOnWithAFullPoolLeaveTheChoiceToTheGameLoop) {
    // A copy of the catalogue, because the shared one serves the other tests. Its amulet list is
    // replaced by a new vector and not edited in place.
    auto wide = std::make_shared<ComponentRepository>(*repo);
    auto designs = std::make_shared<std::vector<AmuletDataPtr>>();
    // The same design four times is enough, since the pool counts objects: four for two seats lets
    // the choice take place.
    for (int i = 0; i < 4; ++i) designs->push_back((*repo->Amulets)[0]);
    wide->Amulets = designs;
    GameState& gs = Build(Config(2, 9, eGameType::Local, Expansions::None, Expansions::Skyloom), 26,
                          true, wide);
    EXPECT_TRUE(GameStateFactory::AmuletsChosen(*gs.Config, gs.Amulets.size()));
    // The seats stay without an amulet after the set-up, so code that runs before the choice must
    // allow for an empty AmuletRef.
    for (Player& p : gs.Players) EXPECT_FALSE(p.AmuletRef);
    EXPECT_EQ(gs.Amulets.size(), 4u);
}

TEST_F(GameSetUp, TutorialWithoutShufflingKeepsTheTemplateOrder) {
    // With shuffling off the ids lie in creation order: in decks of n cards, seat 1 starts at id
    // n.
    GameState& gs = Build(Config(2, 3, eGameType::Tutorial), 26, false);
    for (std::size_t s = 0; s < 2; ++s)
        for (std::size_t i = 0; i < gs.Players[s].Deck.size(); ++i)
            EXPECT_EQ(gs.Players[s].Deck[i].ID,
                      static_cast<int32_t>(s * gs.Players[s].Deck.size() + i));
    // The generator's first draws were the seat seeds: a generator of the same seed makes them.
    AnvilRandom r(3);
    // Seat 0's generator is seeded with the first number drawn from the game's generator. A new
    // draw placed ahead of the seat seeds would therefore change every later number of that seat
    // for the same game seed.
    const int32_t seed0 = r.Next();
    AnvilRandom own(seed0);
    EXPECT_EQ(gs.Players[0].Rand->Next(), own.Next());
}

TEST_F(GameSetUp, SaveVersionDecidesTheLevel1MarketSize) {
    GameState& old = Build(Config(2, 4), 0);
    GameState& now = Build(Config(2, 4), 26);
    // The three cards lying in the row have left the pile, so they are added back to get the size
    // of the market.
    const std::size_t all = old.Commons.Level1Deck.Count() + 3;
    std::size_t expected = 0;
    for (const auto& [d, counts] : repo->Level1Advancements)
        expected += static_cast<std::size_t>(counts.Total());
    // Save version 0 deals every level-1 card in the catalogue, while version 26 cuts the pile to
    // the configured count. A stored game replays alike only if its version is passed on.
    EXPECT_EQ(all, expected);
    EXPECT_EQ(static_cast<int32_t>(now.Commons.Level1Deck.Count()) + 3,
              now.Config->Level1AdvancementCount());
    EXPECT_LE(now.Config->Level1AdvancementCount(), 12);
    // The dropped cards keep their objects and ids.
    EXPECT_EQ(old.GetAdvancementIndex().Count(), now.GetAdvancementIndex().Count());
}

TEST_F(GameSetUp, AFactoryBuildsOneState) {
    GameStateFactory factory(repo);
    states.push_back(factory.CreateGameState(Config(2, 1), 26));
    // The second call throws and does not hand back a state that continues the first one's
    // numbering.
    EXPECT_THROW(factory.CreateGameState(Config(2, 1), 26), std::logic_error);
    // Advancements have levels 1 to 3 and Tarn cards 1 and 2, so 4 and 3 are the first levels
    // beyond each range.
    EXPECT_THROW(factory.Advancements().CreateForLevel(4), BadLevelError);
    EXPECT_THROW(factory.TarnCards().CreateForLevel(3), BadLevelError);
}

// --- turn ---------------------------------------------------------------------------------------

TEST(TurnTest, IncrementsWrapSeatsAndPhases) {
    auto gs = test::NewState(3);
    Turn& t = gs->Turn;
    // The text gives the round, the seat and the phase; a new turn starts at round 1, seat 0,
    // Planting.
    EXPECT_EQ(t.ToString(), "1: P0: Planting");
    t.PlayerIdx = 2;
    t.RoundNum = 4;
    t.Num = 12;
    t.Phase = Turn::ePhase::Discard;
    // From the last of three seats the index wraps from 2 to 0, and the wrap raises the round from
    // 4 to 5. Num goes up by one per seat step. The phase is left alone, so whoever ends a turn
    // has to advance it separately.
    t.IncrementTurn();
    EXPECT_EQ(t.PlayerIdx, 0);
    EXPECT_EQ(t.RoundNum, 5);
    EXPECT_EQ(t.Num, 13);
    EXPECT_EQ(t.Phase, Turn::ePhase::Discard);
    // Stepping past Discard returns to Planting without moving on to the next seat.
    t.IncrementPhase();
    EXPECT_EQ(t.Phase, Turn::ePhase::Planting);
    EXPECT_EQ(t.PlayerIdx, 0);
    t.IncrementPhase();
    EXPECT_EQ(t.ToString(), "5: P0: Harvest");
}

TEST(TurnTest, VPPoolCountsPoolTokensOnly) {
    auto gs = test::NewState(2);
    gs->Config->VPTokenCount = 13;
    gs->Players[0].VPTokens = 5;
    gs->Players[1].VPTokens = 8;
    gs->Players[1].BoxVPTokens = 4;
    // 13 - (5 + 8) = 0: the 4 box tokens are not charged to the pool.
    EXPECT_EQ(gs->VPPool(), 0);
    gs->Players[0].VPTokens = 7;
    // 13 - (7 + 8) = -2. The pool is not held at zero, so a check for its end has to accept
    // negative values.
    EXPECT_EQ(gs->VPPool(), -2);
}

// --- copies and hashes --------------------------------------------------------------------------

// Plays a few cards for every seat so the state has fields, piles and modifiers.
void PlayAFewCards(GameState& gs) {
    test::RecordingUIDelegate ui;
    for (Player& p : gs.Players) {
        // The pushes come first because the lines below use Field[0] and Field[1].
        for (int i = 0; i < 3; ++i) RunRoutineImmediate(p.Push(ui, gs, test::NoHost()));
        p.AddCardResourceModifier(p.Field[0], test::C({{&Currency::Mana, 1}}));
        p.CurrentTurnInvocations.Set(p.Field[1].Key(), 1);
    }
}

TEST_F(GameSetUp, CloneKeepsTheTurnAndDrawsTheSameNumbers) {
    GameState& gs = Build(Config(4, 21));
    gs.Turn.PlayerIdx = 1;
    gs.Turn.RoundNum = 3;
    gs.Turn.Phase = Turn::ePhase::Harvest;
    gs.Preloading = true;
    gs.RealityIndex = 0;
    GameState& copy = Keep(gs.Clone());
    EXPECT_EQ(copy.Turn.PlayerIdx, 1);
    EXPECT_EQ(copy.Turn.RoundNum, 3);
    EXPECT_EQ(copy.Turn.Phase, Turn::ePhase::Harvest);
    // The clone derives Num from seat and round instead of copying it: two full rounds of 4 seats
    // plus 1 step make 9, and counting starts at 1.
    EXPECT_EQ(copy.Turn.Num, 10);  // walked from seat 0 of round 1: 9 seat steps
    EXPECT_TRUE(copy.Preloading);
    EXPECT_EQ(copy.RealityIndex, 0);
    // Each pass draws once from both states. Were the generator shared, the two calls would return
    // successive numbers and not the same one.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(copy.Rand.Next(), gs.Rand.Next());
    EXPECT_EQ(copy.GetHash(), gs.GetHash());
}

TEST_F(GameSetUp, CloneRefusesATurnNoWalkFromTheFirstTurnReaches) {
    // Such a turn once sent the copy's walk round the table for ever.
    GameState& gs = Build(Config(4, 21));
    // Four seats are numbered 0 to 3, so 4 and -1 lie just outside. The third case has a proper
    // seat and fails on the phase value alone.
    for (auto [seat, phase] : {std::pair{4, 0}, std::pair{-1, 0}, std::pair{0, 3}}) {
        SCOPED_TRACE("seat " + std::to_string(seat) + ", phase " + std::to_string(phase));
        gs.Turn.PlayerIdx = seat;
        gs.Turn.Phase = static_cast<Turn::ePhase>(phase);
        EXPECT_THROW(gs.Clone(), std::logic_error);
    }
}

TEST_F(GameSetUp, MutatingACloneNeverChangesItsSource) {
    GameState& gs = Build(Config(4, 21));
    // Without played cards the source would have no field, modifier or invocation that a shallow
    // copy could damage.
    PlayAFewCards(gs);
    // Three separate snapshots, because the hash does not cover everything: the layout shows moved
    // cards, and the resources show changed modifiers.
    const Layout before = LayoutOf(gs);
    const uint32_t hash = gs.GetHash();
    const Currency res = gs.Players[0].EvaluateResources(gs);

    GameState& copy = Keep(gs.Clone());
    EXPECT_EQ(copy.GetHash(), hash);
    // The clone has a configuration of its own with the same content, and its back pointers lead
    // to itself. One left pointing at the source would let play on the copy read or change the
    // real game.
    EXPECT_NE(copy.Config, gs.Config);
    EXPECT_EQ(copy.Players[0].Config->PlayerName, "Seat0");
    EXPECT_EQ(copy.Players[0].GetGameState(), &copy);
    EXPECT_EQ(copy.Commons.Index(), &copy.GetAdvancementIndex());

    // Piles, markets, card objects, modifiers and invocations of the copy.
    test::RecordingUIDelegate ui;
    Player& cp = copy.Players[0];
    RunRoutineImmediate(cp.Push(ui, copy, test::NoHost()));
    cp.Discard.push_back(cp.Field.back());
    cp.Field.pop_back();
    // Holds an id and not an object, so the same reference can be looked up in either state's
    // index further down. The dereference needs a filled slot, which a fresh market has.
    const AdvancementRef bought = *copy.Commons.Level1Advancements.Slots[0];
    copy.Commons.Take(bought);
    Advancement& adv = bought.GetAdvancement(copy.GetAdvancementIndex());
    adv.Active = true;
    cp.Field[0].GetCard(copy.GetCardIndex()).AddAdvancement(bought, copy.GetAdvancementIndex());
    // Replenish follows Take so that the piles are changed too, not just the rows.
    copy.Commons.Replenish(3, 3, 3);
    copy.TarnCommons.Take(*copy.TarnCommons.Level1TarnCards.Slots[0]);
    copy.TarnCommons.Replenish();
    cp.AddCardResourceModifier(cp.Field[0], test::C({{&Currency::Decay, 2}}));
    cp.CurrentTurnInvocations.Set(cp.Field[0].Key(), 1);
    cp.VPTokens += 3;
    cp.Amulet()->State = Amulet::AmuletState::Using;
    copy.Turn.IncrementTurn();
    // Proves that the changes reached the copy; otherwise an untouched source would prove nothing.
    EXPECT_NE(copy.GetHash(), hash);

    EXPECT_EQ(LayoutOf(gs), before);
    EXPECT_EQ(gs.GetHash(), hash);
    EXPECT_EQ(gs.Players[0].EvaluateResources(gs), res);
    // The same id leads to a different object in the source, where the card is still inactive.
    EXPECT_FALSE(bought.GetAdvancement(gs.GetAdvancementIndex()).Active);
    EXPECT_EQ(gs.Players[0].Amulet()->State, Amulet::AmuletState::Used);
    EXPECT_EQ(gs.Turn.PlayerIdx, 0);
    // Ids handed out before the copy name cards with the same data in both states.
    EXPECT_EQ(&bought.GetAdvancement(gs.GetAdvancementIndex()).Data(), &adv.Data());
}

TEST_F(GameSetUp, CloneCopiesThePlayersGeneratorsAndSharesMarketPiles) {
    GameState& gs = Build(Config(2, 21));
    GameState& copy = Keep(gs.Clone());
    // Draws from a clone of the generator, which reveals the seat's next number without using it
    // up.
    const int32_t seatsNext = gs.Players[1].Rand->Clone().Next();
    EXPECT_EQ(copy.Players[1].DrawingRand().Next(), seatsNext);  // the copy starts where the seat stands
    for (int i = 0; i < 50; ++i) copy.Players[1].DrawingRand().Next();
    EXPECT_EQ(gs.Players[1].DrawingRand().Next(), seatsNext);  // whatever a search drew on the copy
    // The clone shares the pile until one side changes it; the first Take gives the copy a pile of
    // its own, and the source keeps its card.
    EXPECT_TRUE(gs.Commons.Level2Deck.Cards.IsShared());
    copy.Commons.Level2Deck.Take();
    EXPECT_FALSE(gs.Commons.Level2Deck.Cards.IsShared());
    EXPECT_EQ(gs.Commons.Level2Deck.Count(), copy.Commons.Level2Deck.Count() + 1);
    // The other way round: the seat draws first, and a copy made before still starts before it.
    GameState& second = Keep(gs.Clone());
    // The earlier check drew from the seat's generator, so its next number is now another one and
    // is looked up again.
    const int32_t after = gs.Players[1].Rand->Clone().Next();
    gs.Players[1].DrawingRand().Next();
    EXPECT_EQ(second.Players[1].DrawingRand().Next(), after);
}

TEST_F(GameSetUp, HashLeavesOutTurnGeneratorAndUndealtCards) {
    GameState& gs = Build(Config(3, 2));
    PlayAFewCards(gs);
    const uint32_t h = gs.GetHash();
    gs.Turn.IncrementPhase();
    // The turn, the generators, the turn's transactions, the purchase limit and the preloading
    // fields are left out of the hash. Equal hashes therefore do not mean that two states stand at
    // the same point of play.
    gs.Turn.IncrementTurn();
    gs.Rand.Next();
    gs.Players[0].Rand->Next();
    gs.Players[0].CurrentTurnTransactions.emplace_back(Currency::Zero,
                                                       Transaction::ePCardType::Advancement);
    gs.Players[0].MaxAdvancementPurchase = 3;
    gs.Preloading = true;
    gs.RealityIndex = 2;
    EXPECT_EQ(gs.GetHash(), h);
    // What it covers, one change at a time.
    gs.Players[2].BoxVPTokens = 1;
    // Taken as a new baseline, so that the next change is measured by itself.
    const uint32_t h2 = gs.GetHash();
    EXPECT_NE(h2, h);
    // Cards still in the pile count as well, even though no seat has seen them.
    gs.Commons.Level3Deck.Take();
    EXPECT_NE(gs.GetHash(), h2);
}

// The undealt amulets decide what the opening choice offers, so the hash covers them; the logs
// written before that keep the hashes they stored, and an empty pile changes no hash.
TEST_F(GameSetUp, HashCoversTheUndealtAmuletsFromSaveVersion27) {
    auto wide = std::make_shared<ComponentRepository>(*repo);
    auto designs = std::make_shared<std::vector<AmuletDataPtr>>();
    for (int i = 0; i < 4; ++i) designs->push_back((*repo->Amulets)[0]);
    wide->Amulets = designs;
    // Makes a new configuration per call, so the states of the two versions share none.
    const auto config = [] { return Config(2, 9, eGameType::Local, Expansions::None, Expansions::Skyloom); };
    for (const int32_t version : {26, 27}) {
        SCOPED_TRACE("save version " + std::to_string(version));
        GameState& gs = Build(config(), version, true, wide);
        ASSERT_EQ(gs.Amulets.size(), 4u);
        const uint32_t full = gs.GetHash();
        GameState& copy = Keep(gs.Clone());
        // The copy has to follow the same version rule as its source, or the comparisons below
        // would mix two ways of hashing.
        EXPECT_EQ(copy.GetHash(), full);
        copy.Amulets.pop_back();
        // One line covers both versions: 26 expects the hash to stay the same, 27 expects it to
        // change.
        EXPECT_EQ(copy.GetHash() != full, version >= 27);
        // From positions 0, 1, 2 the swap makes 2, 1, 0, and the card removed before is put back
        // at the end. The pile again has its four amulets, now as 2, 1, 0, 3, so order is all that
        // differs.
        std::swap(copy.Amulets.front(), copy.Amulets.back());
        copy.Amulets.push_back(gs.Amulets.back());
        EXPECT_EQ(copy.GetHash() != full, version >= 27) << "the order counts";
    }
    // Amulets are off here and the pile is empty, so the newer version must not add even a length
    // to the hash.
    EXPECT_EQ(Build(Config(3, 2), 26).GetHash(), Build(Config(3, 2), 27).GetHash());
}

TEST_F(GameSetUp, TheStateKeepsItsCatalogueAlive) {
    // A separate copy, because the fixture's pointer would keep the shared catalogue alive
    // whatever the state does. The weak pointer watches without holding.
    auto own = std::make_shared<ComponentRepository>(*repo);
    std::weak_ptr<const ComponentRepository> watch = own;
    // The move gives up the test's own reference, and the factory's is gone when Build returns.
    GameState& gs = Build(Config(2, 9), 26, true, std::move(own));
    ASSERT_FALSE(watch.expired());  // nothing but the state holds it now
    // A clone of a clone: the catalogue has to be handed on at each copy. The first clone goes to
    // the fixture, the second stays local and is freed by hand at the end.
    auto copy = Keep(gs.Clone()).Clone();
    const Player& p = gs.Players[0];
    ASSERT_FALSE(p.Deck.empty());
    const Card& card = p.Deck.front().GetCard(gs.GetCardIndex());
    ASSERT_FALSE(card.Advancements().empty());
    // Reads the design's name through the card, which would touch released memory had the
    // catalogue gone.
    EXPECT_FALSE(card.Advancements()[0]->Data().Name.empty());
    EXPECT_EQ(copy->GetHash(), gs.GetHash());
    copy->Free();
}

}  // namespace
}  // namespace kt
