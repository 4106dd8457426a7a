#pragma once
// A small rigged game for the achievement tests: a dealt two-seat game whose seat 0 holds one
// blank card in its field and nothing else, so every sum an achievement reads is the rig's own,
// with an achievement service loaded from the shipped bundle and a listener on the game.

#include <functional>
#include <memory>
#include <string>

#include "controller/tests/ability_fixture.h"
#include "social/tests/social_test_support.h"

namespace kt::test {

// A local game, seat 0 the human, not a soak game.
inline std::shared_ptr<GameConfig> LocalGame(std::vector<ePlayerType> types = {ePlayerType::Human, ePlayerType::AI}) {
    const int seats = static_cast<int>(types.size());
    return AIConfig(seats, 31, /*not a soak game*/ true, std::move(types));
}

struct Fixture {
    MemoryPrefs Prefs;
    std::unique_ptr<KTAchievementService> Service;
    ScriptedChooser Chooser;
    RiggedGame Game;
    std::unique_ptr<KTAchievementEventListener> Listener;
    CardRef C{0};

    // `cards`: the catalogue of the game (none: the base set's).
    explicit Fixture(Turn::ePhase phase, std::shared_ptr<GameConfig> config = LocalGame(),
                     IAchievementServiceProvider* provider = nullptr,
                     std::shared_ptr<const ComponentRepository> cards = nullptr)
        : Service(LoadedService(Prefs, provider)),
          Game(StartRigged(std::make_shared<PersistentGameState>(std::move(config), std::make_shared<GameActionLog>()),
                           Chooser, nullptr, phase, std::move(cards))) {
        Listener = std::make_unique<KTAchievementEventListener>(*Service, Game.State(), Game.Controller());
        Player& p = Game.Seat(0);
        C = p.AllDeckCards().front();
        p.Deck.clear();
        p.Discard.clear();
        p.OnDeck.reset();
        p.Field.clear();
        p.Field.push_back(C);
        p.TarnCards.clear();
        Card& card = Card0();
        while (!card.AdvancementRefs().empty())
            card.RemoveAdvancement(card.AdvancementRefs()[0], Game.State().GetAdvancementIndex());
    }
    ~Fixture() { Game.State().Context().Events.RemoveHandlers(); }

    Card& Card0() { return C.GetCard(Game.State().GetCardIndex()); }
    void Sleeve(const std::string& design, int times = 1) {
        for (int i = 0; i < times; ++i) test::Sleeve(Game.State(), C, design);
    }
    // Each time the first of the designs (alike in what the test reads) with a copy left.
    void SleeveAny(std::initializer_list<const char*> designs, int times) {
        for (int i = 0; i < times; ++i) {
            bool done = false;
            for (const char* d : designs) {
                try {
                    test::Sleeve(Game.State(), C, d);
                    done = true;
                    break;
                } catch (const std::logic_error&) {
                }
            }
            ASSERT_TRUE(done) << "no design left";
        }
    }
    void Growth(int n) { SleeveAny({"DewdropSpring", "CalmWeather", "FertileSoil"}, n); }
    void Decay(int n) { SleeveAny({"TangledRoots"}, n); }
    void LevelThree(int n) {
        SleeveAny({"WoodlandWarden", "FeralChieftain", "PeacekeeperDruid", "GaiasChosen", "StarlitGlade"}, n);
    }
    void Act(const IGameAction& a) { RunRoutineImmediate(Listener->ProcessAchievementEvent(a)); }
    void Event(GameEventPtr e) { RunRoutineImmediate(Listener->ProcessAchievementEvent(std::move(e))); }
    void Win(int seat) {
        Game.Seat(seat).VPTokens = 30;
        Event(GameCompleteEvent::staticInstance());
    }
    void Modify(Currency c) { Game.Seat(0).AddCardResourceModifier(C, c); }
    int32_t AdvancementOf(const std::string& design) { return FreeAdvancement(Game.State(), design).ID; }
    std::shared_ptr<PurchaseAdvancementAction> Buy(const std::string& design) {
        return std::make_shared<PurchaseAdvancementAction>(0, AdvancementOf(design), C.ID, 0);
    }
    std::shared_ptr<PurchaseTarnCardAction> BuyTarn(const std::string& design) {
        return std::make_shared<PurchaseTarnCardAction>(0, FreeTarn(Game.State(), design).ID, std::nullopt);
    }
    void Undo(std::shared_ptr<HarvestPhaseAction> purchase) { Act(UndoPurchaseAction(std::move(purchase))); }
    void Spoil() { Modify(Currency{}.With(&Currency::Decay, 20)); }
    void Unspoil() { Modify(Currency{}.With(&Currency::Decay, -20)); }
};

// One row of an achievement table: the smallest rig that earns the achievement and a close miss.
struct AchievementRow {
    const char* Id;
    Turn::ePhase Phase;
    std::function<void(Fixture&)> Earn;
    std::function<void(Fixture&)> Miss;
};

// Plays each row both ways, each on a fresh fixture from `make`.
inline void ExpectEarnedOnlyByTheRig(const std::vector<AchievementRow>& rows,
                                     const std::function<std::unique_ptr<Fixture>(Turn::ePhase)>& make) {
    for (const AchievementRow& row : rows) {
        for (const bool earn : {true, false}) {
            SCOPED_TRACE(std::string(row.Id) + (earn ? " earned" : " close miss"));
            std::unique_ptr<Fixture> f = make(row.Phase);
            (earn ? row.Earn : row.Miss)(*f);
            EXPECT_EQ(f->Service->GetAchievement(row.Id)->currentStateData().IsComplete, earn);
        }
    }
}
}  // namespace kt::test
