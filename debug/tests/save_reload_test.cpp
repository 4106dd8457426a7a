// Saves reloaded as the games that were saved: at an open question, in the extra planting phase
// after the end of the game, and damaged or edited saves, which load as the saved game or are
// refused.

#include <gtest/gtest.h>

#include <iostream>
#include <optional>
#include <set>
#include <string>

#include "controller/persistent_game_state.h"
#include "debug/tests/debug_test_support.h"
#include "debug/tests/human_game.h"

namespace kt::test {
namespace {

// A game saved where it waits, also while a card's question is open (asked by a move, a push, a
// phase's end), reloads to the state it was saved in and waits for the same thing: the same card
// asks its question again.
TEST(OpenQuestionReload, ASaveMadeWhereTheGameWaitsReloadsToTheSameHashAndTheSameQuestion) {
    QuietConsole quiet;
    CardCatalogues catalogues(Bundles());
    std::set<std::string> asked;
    std::vector<OpenQuestions::Setup> setups = OpenQuestions::EverySet();
    // A spent token turned back by a card played at the turn's end or in a push, and by
    // Wildfire Ember.
    setups.push_back({"skyloom, token at the discard", Expansions::Skyloom, 11});
    setups.push_back({"skyloom, Wildfire Ember", Expansions::Skyloom, 26});
    setups.push_back({"starwick and skyloom", Expansions::Starwick | Expansions::Skyloom, 18});
    OpenQuestions(catalogues, setups, true)
        .ForEach([&](const OpenQuestions::Place& place, const auto& open, const IGameAction&) {
        SCOPED_TRACE("waiting for " + place.Answered + " (entry " + std::to_string(place.At) + ")");
        const auto g = open();
        ASSERT_TRUE(g);
        const std::optional<IPhysicalCardRef> question = g->Controller().OpenQuestion();
        if (question) asked.insert(place.Setup + ": " + place.Answered);
        const auto saved = PersistentGameState::FromJsonText(
            g->Runner->PersistentState()->ToJsonText(), "save", &catalogues.Kinds());
        HumanGame reloaded(catalogues, saved);
        ASSERT_TRUE(reloaded.Runner->Controller());
        EXPECT_FALSE(reloaded.Runner->Divergence()) << reloaded.Runner->Divergence()->Text();
        EXPECT_EQ(reloaded.Hash(), g->Hash());
        EXPECT_EQ(reloaded.Log().Size(), g->Log().Size());
        EXPECT_EQ(reloaded.Controller().OpenQuestion(), question);
        EXPECT_EQ(reloaded.Runner->State()->Turn.Phase, g->Runner->State()->Turn.Phase);
    });
    std::string list;
    for (const std::string& a : asked) list += "\n  " + a;
    std::cout << "questions saved while open:" << list << "\n";
    EXPECT_GE(asked.size(), 8u) << list;
}

// A Borderwatch Bog's owner plays one more planting phase after the game's end; a save made in
// it reloads into that phase, as the game that was played live there, and the game ends after it.
TEST(ExtraPlantingReload, ASaveMadeInTheBogsPlantingPhaseReloadsIntoIt) {
    QuietConsole quiet;
    CardCatalogues catalogues(Bundles());
    DrawnGame drawn;
    drawn.Seats = 2;
    drawn.Seed = 5;  // seat 1's Bog plays an invocation, its answer, another and the pass
    drawn.Sets = Expansions::Skyloom;
    const auto reference = PlayComputerGame(catalogues, drawn);
    const auto& entries = reference->ActionLog->Entries();
    int32_t marker = -1;
    for (int32_t i = 0; i < static_cast<int32_t>(entries.size()); ++i)
        if (dynamic_cast<const GameOverMarker*>(entries[static_cast<std::size_t>(i)]->Action.get()))
            marker = i;
    ASSERT_GE(marker, 0);
    ASSERT_GE(static_cast<int32_t>(entries.size()) - marker, 4) << "no extra planting phase";
    const int32_t owner = entries.back()->Action->PlayerIdx;

    // Every place of the phase before its pass that a game of human seats reaches: right after
    // the end, and after each of its entries that such a game takes (the silent board gives the
    // Tarn card's question no answer, so it takes the computer's answer no more).
    int32_t places = 0;
    for (int32_t cut = marker + 1; cut < static_cast<int32_t>(entries.size()); ++cut) {
        SCOPED_TRACE("saved with " + std::to_string(cut - marker - 1) + " entries of the phase");
        // Live: the game plays on from its end (the marker is logged at the round's end, with
        // nothing between them), and is given the phase's entries.
        HumanGame live(catalogues, HumanPrefix(*reference, marker + 1));
        bool taken = true;
        for (int32_t e = marker + 1; e < cut && taken; ++e) {
            taken = live.Controller().EnqueueAction(ReadActionText(
                entries[static_cast<std::size_t>(e)]->Action->ToJson().dump(), "again",
                &catalogues.Kinds()));
            live.Settle();
        }
        if (!taken) break;
        ++places;
        ASSERT_EQ(live.Log().Size(), cut);
        ASSERT_FALSE(live.Controller().GameOver);

        const auto saved = PersistentGameState::FromJsonText(
            live.Runner->PersistentState()->ToJsonText(), "save", &catalogues.Kinds());
        HumanGame reloaded(catalogues, saved);
        ASSERT_TRUE(reloaded.Runner->Controller());
        EXPECT_FALSE(reloaded.Runner->Divergence());
        EXPECT_FALSE(reloaded.Controller().GameOver) << "the phase was lost";
        EXPECT_EQ(reloaded.Hash(), live.Hash());
        EXPECT_EQ(reloaded.Log().Size(), cut);
        EXPECT_EQ(reloaded.Runner->State()->Turn.Phase, Turn::ePhase::Planting);
        EXPECT_EQ(reloaded.Runner->State()->Turn.PlayerIdx, owner);

        // The owner's pass ends the game with the phase's points, as live.
        for (HumanGame* g : {&live, &reloaded}) {
            EXPECT_TRUE(g->Controller().EnqueueAction(std::make_shared<PlantingPassAction>(owner)));
            g->Settle();
            EXPECT_TRUE(g->Controller().GameOver);
        }
        EXPECT_EQ(reloaded.Hash(), live.Hash());
        EXPECT_EQ(reloaded.Runner->State()->Players[static_cast<std::size_t>(owner)].BoxVPTokens,
                  live.Runner->State()->Players[static_cast<std::size_t>(owner)].BoxVPTokens);
    }
    EXPECT_GE(places, 2);
}

}  // namespace
}  // namespace kt::test
