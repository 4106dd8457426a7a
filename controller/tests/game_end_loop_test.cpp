// The end of a game in the round loop: a dead position and the round cap end it after the round,
// live and on replay alike, and a game reloaded at every round end goes on instead of stopping
// again at the round end it was saved at.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>

#include "controller/tests/controller_test_support.h"
#include "engine/log.h"
#include "rules/card.h"
#include "rules/player.h"

namespace kt::test {
namespace {

using Rig = std::function<void(GameState&)>;

// Every free slot of every seat's cards taken by a market Advancement that yields no victory
// points, and the market emptied: nobody can ever gain a token again.
void RigDeadPosition(GameState& gs) {
    Commons& market = gs.Commons;
    AdvancementIndex& advs = gs.GetAdvancementIndex();
    std::vector<AdvancementRef> spare = market.FertileSoils;
    for (Commons::Row* row : {&market.Level1Advancements, &market.Level2Advancements,
                              &market.Level3Advancements})
        for (Commons::Slot& slot : row->Slots)
            if (slot) spare.push_back(*std::exchange(slot, std::nullopt));
    for (Deck<AdvancementRef>* pile : {&market.Level1Deck, &market.Level2Deck, &market.Level3Deck}) {
        for (AdvancementRef a : pile->Cards.ToList()) spare.push_back(a);
        pile->Cards = CowQueue<AdvancementRef>();
    }
    market.FertileSoils.clear();
    for (Player& p : gs.Players) {
        for (CardRef ref : p.AllDeckCards()) {
            Card& card = ref.GetCard(gs.GetCardIndex());
            for (eSlot slot : {eSlot::Upper, eSlot::Middle, eSlot::Lower}) {
                if ((card.FreeSlots & slot) != slot) continue;
                auto it = std::find_if(spare.begin(), spare.end(), [&](AdvancementRef a) {
                    const Advancement& adv = a.GetAdvancement(advs);
                    return adv.Slot() == slot && adv.Data().Resources.TurnVP == 0 &&
                           adv.Data().AbilityBenefits == eAbilityBenefits::None;
                });
                ASSERT_NE(it, spare.end());
                it->GetAdvancement(advs).Active = true;
                card.AddAdvancement(*it, advs);
                spare.erase(it);
            }
        }
    }
}

// A dealt game of two computer seats, rigged before its first turn.
Game RiggedGame(std::shared_ptr<PersistentGameState> persistent, IComputerOpponent& ai,
                const Rig& rig) {
    Game g = NewGame(std::move(persistent), &ai);
    RunRoutineImmediate(g.Controller->RunInitialSetup());
    rig(*g.State);
    return g;
}

std::shared_ptr<PersistentGameState> Fresh(int32_t seed) {
    auto p = std::make_shared<PersistentGameState>(AIConfig(2, seed),
                                                   std::make_shared<GameActionLog>());
    p->SaveVersion = PersistentGameState::CurrentSaveVersion;
    return p;
}

// Plays the rigged game live, then replays its saved text from the same rig: both end the same
// way at the same log entry, with the same hashes.
void ExpectEndingLiveAndOnReplay(const Rig& rig, eGameEnding expected, int32_t rounds) {
    RandomMoveStandIn ai(5);
    Game live = RiggedGame(Fresh(9), ai, rig);
    Preload(*live.Controller);
    RunRoutineImmediate(live.Controller->RunGame());
    ASSERT_TRUE(live.Controller->GameOver);
    EXPECT_EQ(live.Controller->Ending, expected);
    EXPECT_EQ(live.State->Turn.RoundNum, rounds + 1);  // ended after that round, not within it
    const auto& entries = live.Persistent->ActionLog->Entries();
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.back()->Action->ClassName(), GameOverMarker::kClassName);

    RandomMoveStandIn other(6);  // never asked: the log holds every move
    Game replay = RiggedGame(
        PersistentGameState::FromJsonText(live.Persistent->ToJsonText(), "test"), other, rig);
    Preload(*replay.Controller);
    EXPECT_TRUE(replay.Controller->Desyncs().empty());
    RunRoutineImmediate(replay.Controller->RunGame());
    EXPECT_TRUE(replay.Controller->GameOver);
    EXPECT_EQ(replay.Controller->Ending, expected);
    EXPECT_EQ(replay.Persistent->ActionLog->Size(), live.Persistent->ActionLog->Size());
    EXPECT_EQ(replay.State->GetHash(), live.State->GetHash());
    live.Controller->Free();
    replay.Controller->Free();
}

TEST(GameEnd, DeadPositionEndsTheGameAfterThatRoundLiveAndOnReplay) {
    ScopedLogCapture log;
    ExpectEndingLiveAndOnReplay(RigDeadPosition, eGameEnding::DeadPosition, 1);
    EXPECT_GE(log.Count(LogLevel::Warning, "no seat can gain a victory-point token again"), 1);
}

TEST(GameEnd, RoundCapEndsTheGameAndIsLogged) {
    ScopedLogCapture log;
    ExpectEndingLiveAndOnReplay([](GameState& gs) { gs.Turn.RoundNum = kMaxRounds; },
                                eGameEnding::RoundCap, kMaxRounds);
    EXPECT_GE(log.Count(LogLevel::Warning, "round cap of " + std::to_string(kMaxRounds)), 1);
}

TEST(GameEnd, ReloadedAtEveryRoundEndTheGameGoesOnAndEndsAsTheWholeGame) {
    RandomMoveStandIn ai(3);
    Game whole = PlayWholeGame(2, 14, ai);
    ASSERT_TRUE(whole.Controller->GameOver);

    auto config = AIConfig(2, 14);
    config->ChangeSoakConfig(std::make_shared<SoakConfig>(false, true, true));
    auto persistent = std::make_shared<PersistentGameState>(config, std::make_shared<GameActionLog>());
    int reloads = 0, resumedInDiscard = 0;
    for (;;) {
        const int32_t before = persistent->ActionLog->Size();
        Game g = NewGame(PersistentGameState::FromJsonText(persistent->ToJsonText(), "reload"), &ai);
        Preload(*g.Controller);
        if (g.State->Turn.Phase == Turn::ePhase::Discard) ++resumedInDiscard;
        g.Controller->Saves().Reload = false;
        RunRoutineImmediate(g.Controller->RunGame());
        persistent = g.Persistent;
        if (g.Controller->GameOver) {
            EXPECT_EQ(persistent->ActionLog->Size(), whole.Persistent->ActionLog->Size());
            EXPECT_EQ(g.State->GetHash(), whole.State->GetHash());
            g.Controller->Free();
            break;
        }
        ASSERT_TRUE(g.Controller->Saves().Reload);
        // Every stop is at a new round end: the log has grown since the save it resumed.
        ASSERT_GT(persistent->ActionLog->Size(), before) << "stopped again at reload " << reloads;
        ASSERT_LT(++reloads, 500);
    }
    // The case that used to stop again: a save whose last turn's discard phase logged nothing.
    EXPECT_GT(resumedInDiscard, 0);
    whole.Controller->Free();
}

}  // namespace
}  // namespace kt::test
