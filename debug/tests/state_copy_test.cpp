// A game state's copy at the end of a real game of every set (leaders and amulets in play):
// every card of the copy holds the copy's own Advancements, and changing either state leaves
// the other's hash and cards as they were.

#include <vector>

#include "debug/soak_runner.h"
#include "debug/tests/debug_test_support.h"
#include "rules/game_state.h"

namespace kt::test {
namespace {

// Every Advancement the cards of `gs` point at (their lists, ability sources and temporary
// ability's source) is the object `gs`'s own index holds at that id.
void ExpectCardsHoldTheirOwnIndexObjects(GameState& gs) {
    AdvancementIndex& advs = gs.GetAdvancementIndex();
    gs.GetCardIndex().ForEach([&](const Card& card) {
        SCOPED_TRACE("card " + std::to_string(card.ID));
        for (const Advancement* a : card.Advancements()) EXPECT_EQ(a, &advs.Get(a->ID));
        for (const Advancement* a : card.AllAbilitiesSources()) EXPECT_EQ(a, &advs.Get(a->ID));
        if (const auto& temp = card.TempAbility()) {
            EXPECT_EQ(temp->Source, &advs.Get(temp->Source->ID));
        }
    });
}

std::vector<bool> ActiveFlags(GameState& gs) {
    std::vector<bool> flags;
    gs.GetAdvancementIndex().ForEach([&](const Advancement& a) { flags.push_back(a.Active); });
    return flags;
}

// Turns every Advancement on every card the other way through the card's own pointers, and
// gives every seat a token more.
void FlipEveryCard(GameState& gs) {
    gs.GetCardIndex().ForEach([](Card& card) {
        for (Advancement* a : card.Advancements()) a->Active = !a->Active;
        card.UpdateAllAbilities();
    });
    for (Player& p : gs.Players) ++p.VPTokens;
}

void ExpectCopiesIndependent(GameState& gs) {
    for (bool changeTheCopy : {true, false}) {
        SCOPED_TRACE(changeTheCopy ? "the copy changed" : "the source changed");
        std::unique_ptr<GameState> copy = gs.Clone();
        ExpectCardsHoldTheirOwnIndexObjects(*copy);
        ASSERT_EQ(copy->GetHash(), gs.GetHash());
        GameState& changed = changeTheCopy ? *copy : gs;
        GameState& kept = changeTheCopy ? gs : *copy;
        const uint32_t keptHash = kept.GetHash();
        const std::vector<bool> keptFlags = ActiveFlags(kept);
        FlipEveryCard(changed);
        EXPECT_NE(changed.GetHash(), keptHash);
        EXPECT_EQ(kept.GetHash(), keptHash);
        EXPECT_EQ(ActiveFlags(kept), keptFlags);
        if (!changeTheCopy) FlipEveryCard(gs);  // the finished game back as it ended
        copy->Free();
    }
}

class StateCopy : public DataFolderTest {};

TEST_F(StateCopy, ACopyAndItsSourceChangeApartInGamesOfEverySet) {
    CardCatalogues catalogues(Bundles());
    auto saves = MakeSoakSaveGameUtils(Data());
    ExceptionService exceptions({}, [] { return 0.0f; });
    exceptions.Initialize();
    for (Expansions set : {Expansions::None, Expansions::Starwick, Expansions::Briarmoor,
                           Expansions::Skyloom}) {
        SCOPED_TRACE("set " + std::to_string(static_cast<int>(set)));
        SoakGCRunner runner(catalogues, *saves, exceptions);
        SoakOptions o;
        int checked = 0;
        o.AfterGame = [&](GameState& gs) {
            ExpectCopiesIndependent(gs);
            ++checked;
        };
        const DrawnGame game{4, 4646 + static_cast<int32_t>(set), AIDifficulty::Easy, set, true,
                             true};
        EXPECT_TRUE(runner.PlayGame(game, 0, o).Finished);
        EXPECT_EQ(checked, 1);
    }
}

}  // namespace
}  // namespace kt::test
