// The Skyloom catalogue against the rules its abilities rely on, and whole Skyloom games of
// computer seats with leaders and amulets: they reach their end, a replay of the saved text
// reproduces every stored hash, and no pooled card outlives its game.

#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "controller/testing/random_move_opponent.h"
#include "expansions/skyloom/tests/skyloom_fixture.h"
#include "opponent/computer_opponent.h"
#include "rules/advancement.h"
#include "rules/card.h"
#include "rules/card_data.h"
#include "rules/game_state.h"
#include "rules/indices.h"

namespace kt::test {
namespace {

// The static catalogue in SkyloomSet() owns this bundle and loads it on the first call, so the raw
// design pointers the tests take from it stay valid for the whole run.
const CardBundle& Set() { return *SkyloomSet().Set; }

TEST(SkyloomCatalogue, DesignsCarryTheirClassesAndTheRangesTheAbilitiesName) {
    std::map<std::string, const TarnCardData*> tarns;
    // Keyed by ObjectName, so two designs sharing a name leave one entry: 14 designs with one
    // repeated name would give 13 and fail the count below.
    for (const auto& t : Set().TarnCardDesigns()) tarns[t->ObjectName] = t.get();
    ASSERT_EQ(tarns.size(), 14u);
    for (const auto& [name, t] : tarns) EXPECT_EQ(t->Behaviour().ClassName, name);
    // The computer's exchange chooser needs a penalty to weigh.
    for (const char* name : {"HaloMountain", "SkyGarden"}) EXPECT_NE(tarns.at(name)->NetFinalVP(), 0);
    // It goes back on top of the level-1 pile.
    EXPECT_EQ(tarns.at("CrystalCavern")->Level, 1);
    for (const char* name : {"CrystalCavern", "HarpyCanyon", "SilverTree"})
        EXPECT_TRUE(tarns.at(name)->Behaviour().CanEverBeManuallyInvoked) << name;
    for (const char* name : {"HaloMountain", "SkyGarden", "SunweaverCopse"})
        EXPECT_TRUE(tarns.at(name)->Behaviour().HasWhenBoughtFunction) << name;

    std::set<int32_t> guardianFlags, levels;
    for (const auto& a : Set().AdvancementDesigns()) {
        // Leaders stand in the same list; the cast drops them, so the levels and flags gathered
        // here describe the other Advancements only.
        if (dynamic_cast<const LeaderData*>(a.get())) continue;
        const std::string inlineClass = a->Behaviour().ClassName;
        const std::string verticalClass = a->VerticalBehaviour().ClassName;
        // An Advancement may carry its ability on the inline or the vertical side, so it is enough
        // that one of the two is bound to the class named after the design.
        EXPECT_TRUE(inlineClass == a->ObjectName || verticalClass == a->ObjectName) << a->ObjectName;
        levels.insert(a->Level);
        // The whole combination is kept, not its separate bits: 528 is found only if a single
        // design has exactly 512 + 16, not if two designs have one each.
        guardianFlags.insert(static_cast<int32_t>(a->AbilityBenefits));
    }
    EXPECT_EQ(levels, (std::set<int32_t>{1, 2, 3}));
    // The Wildfire Ember scores these combinations: the set brings the ones the base lacks.
    for (int32_t flags : {521, 528, 544, 576, 640, 736, 2560}) EXPECT_TRUE(guardianFlags.count(flags)) << flags;
    EXPECT_EQ(Set().LeaderDesigns().size(), 16u);
    EXPECT_EQ(Set().AmuletDesigns().size(), 8u);
    for (const auto& a : Set().AmuletDesigns())
        if (a->Name == "Darksoul Ember" || a->Name == "Wildfire Ember") {
            EXPECT_NE(a->UsedBehaviour().ClassName, "AmuletUsedAbilityBehaviour");
        }
}

TEST(SkyloomCatalogue, EveryTextKeyHasAnEnglishText) {
    std::ifstream in(SourceDir() / "assets/bundles/skyloom/texts_en.json");
    // parse throws on an empty or unreadable stream, so an absent text file fails the test.
    const nlohmann::json texts = nlohmann::json::parse(in);
    auto has = [&](const std::string& key) { return texts.contains(key); };
    for (const auto& t : Set().TarnCardDesigns()) EXPECT_TRUE(has("card_name_" + t->ObjectName));
    // Each amulet needs a name and a description for both its active and its used side, so 8
    // designs take 24 keys.
    for (const auto& a : Set().AmuletDesigns())
        for (const char* k : {"amulet_name_", "amulet_active_desc_", "amulet_used_desc_"})
            EXPECT_TRUE(has(k + a->ObjectName)) << k << a->ObjectName;
    for (const char* k : {"ui_wildfire_ember_moss_troll_msg", "ui_deepriver_crystal_msg"})
        EXPECT_TRUE(has(k));
}

TEST(SkyloomCatalogue, AmuletsReplaceTheManaTokenOnlyWhenOn) {
    auto names = [](const ComponentRepository& r) {
        std::set<std::string> out;
        for (const auto& a : *r.Amulets) out.insert(a->ObjectName);
        return out;
    };
    EXPECT_EQ(names(*SkyloomSet().WithAmulets).count("ManaToken"), 0u);
    EXPECT_EQ(names(*SkyloomSet().WithAmulets).size(), 8u);
    // Exact equality also proves that none of the set's amulets slip in when the token is kept.
    EXPECT_EQ(names(*SkyloomSet().WithManaToken), (std::set<std::string>{"ManaToken"}));
    // Strict loading refuses the bundle without the set's abilities.
    AbilityRegistry baseOnly;
    // The fixture's registry adds the Starwick and Skyloom modules as well; with only the
    // framework and base classes here, the bundle names abilities that cannot be resolved.
    baseOnly.RegisterFramework();
    BaseSetModule().RegisterAbilities(baseOnly);
    EXPECT_THROW(CardBundle::Load(SourceDir() / "assets/bundles/skyloom", baseOnly,
                                  eAbilityBinding::Strict),
                 CardDataError);
}

// Plays one game with leaders on to its end. The opponent is passed on by address, so it must
// outlive the returned Game, and the caller has to call Free on the controller before the pool is
// checked.
Game PlaySkyloom(int seats, int32_t seed, IComputerOpponent& ai, bool amulets) {
    auto config = AIConfig(seats, seed);
    config->EnabledExpansions = Expansions::Skyloom;
    config->EnableLeadersPerExpansion = Expansions::Skyloom;
    config->EnableAmuletsPerExpansion = amulets ? Expansions::Skyloom : Expansions::None;
    Game g = NewGameOf(amulets ? SkyloomSet().WithAmulets : SkyloomSet().WithManaToken,
                       std::make_shared<PersistentGameState>(config, std::make_shared<GameActionLog>()),
                       &ai);
    Preload(*g.Controller);
    RunRoutineImmediate(g.Controller->RunGame());
    return g;
}

TEST(SkyloomWholeGames, EndReplayAndLeaveNoPooledCard) {
    for (int seats = 2; seats <= 4; ++seats) {
        for (bool amulets : {false, true}) {
            // Seeds are 13, 14 and 15 for two, three and four seats; both amulet settings and both
            // opponents share them.
            const int32_t seed = 11 + seats;
            SCOPED_TRACE("seats " + std::to_string(seats) + (amulets ? " amulets" : " token"));
            RandomMoveStandIn random(static_cast<uint64_t>(seed));
            for (IComputerOpponent* ai : {static_cast<IComputerOpponent*>(&random),
                                          static_cast<IComputerOpponent*>(&ComputerOpponent::Instance())}) {
                // Declared outside the inner block so that the states outlive both Game objects
                // and their pools can still be inspected.
                std::vector<std::shared_ptr<GameState>> states;
                {
                    Game g = PlaySkyloom(seats, seed, *ai, amulets);
                    ASSERT_TRUE(g.Controller->GameOver);
                    // Every seat chose a leader, and with amulets on holds a Skyloom amulet.
                    for (Player& p : g.State->Players) {
                        bool led = false;
                        for (CardRef c : p.AllDeckCards())
                            for (const Advancement* a : c.GetCard(g.State->GetCardIndex()).Advancements())
                                led = led || a->IsLeader();
                        EXPECT_TRUE(led);
                        if (amulets) {
                            ASSERT_NE(p.Amulet(), nullptr);
                            EXPECT_NE(p.Amulet()->Data().ObjectName, "ManaToken");
                        }
                    }
                    const std::vector<uint32_t> stored = Hashes(*g.Persistent->ActionLog);
                    // The save goes through its text form, so the replay is built from what was
                    // serialised and not from the first game's live state.
                    auto saved = SaveGameUtils::PostProcess(PersistentGameState::FromJsonText(
                        g.Persistent->ToJsonText(), "test"));
                    Game replay = NewGameOf(amulets ? SkyloomSet().WithAmulets : SkyloomSet().WithManaToken,
                                            saved, ai);
                    // RunGame is not called on the replay: Preload has worked through the saved
                    // log by the time it returns, so desyncs and hashes can be read directly after
                    // it.
                    Preload(*replay.Controller);
                    EXPECT_TRUE(replay.Controller->Desyncs().empty());
                    EXPECT_EQ(Hashes(*replay.Persistent->ActionLog), stored);
                    // The pointers are copied while both games are alive; Free then runs on each
                    // controller, and the closing brace destroys the games before the pools are
                    // checked.
                    states = {g.State, replay.State};
                    g.Controller->Free();
                    replay.Controller->Free();
                }
                for (const auto& state : states) EXPECT_TRUE(state->Indices.PoolFigures().Empty());
            }
        }
    }
}

}  // namespace
}  // namespace kt::test
