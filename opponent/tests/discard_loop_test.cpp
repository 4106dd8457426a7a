// Cards that discard a card from the field when played (Mindful Owl, Deadwood Harvester) must
// not keep a computer's turn going for ever: the computer discards only while its deck holds a
// card, so the turn runs out of cards and ends.

#include <gtest/gtest.h>

#include <stdexcept>

#include "opponent/tests/opponent_fixture.h"
#include "rules/card.h"
#include "rules/player.h"

namespace kt::test {
namespace {

// A new Advancement of a design already dealt in the game.
AdvancementRef NewAdvancement(GameState& gs, const std::string& design, eSlot slot) {
    AdvancementIndex& advs = gs.GetAdvancementIndex();
    for (int32_t id = 0; id < advs.GetNextId(); ++id) {
        if (!advs.Contains(id) || advs.Get(id).Data().ObjectName != design) continue;
        const AdvancementData* data = &advs.Get(id).Data();
        Advancement& made = advs.CreateAndAddSingleFromData(*data, slot);
        made.Active = true;
        return AdvancementRef(made);
    }
    throw std::logic_error("no design " + design);
}

CardRef NewCard(GameState& gs, const std::vector<std::pair<std::string, eSlot>>& advancements) {
    CardIndex& cards = gs.GetCardIndex();
    Card& card = cards.Add(Card::Create(cards.GetNextId(), 0));
    for (const auto& [design, slot] : advancements)
        card.AddAdvancement(NewAdvancement(gs, design, slot), gs.GetAdvancementIndex());
    return CardRef(card);
}

TEST(DiscardLoop, FieldDiscardersEndTheirTurn) {
    Game g = DealtGame(2, 8);
    GameState& gs = *g.State;
    Player& seat = gs.Players[0];
    // Three cards that each discard one from the field, each with a decay so that the computer
    // would gladly discard any of them: one in the field, one on deck, one below it. Each one
    // played discards the one before, which is shuffled back and played again.
    auto discarder = [&](const char* design) {
        return NewCard(gs, {{design, eSlot::Upper}, {"TangledRoots", eSlot::Lower}});
    };
    const CardRef harvester = discarder("DeadwoodHarvester");
    const CardRef owl = discarder("MindfulOwl");
    const CardRef secondOwl = discarder("MindfulOwl");
    seat.Field = {harvester};
    seat.Discard.clear();
    seat.Deck = {secondOwl};
    seat.OnDeck = owl;
    gs.Turn.PlayerIdx = 0;
    gs.Turn.Phase = Turn::ePhase::Planting;

    // Bounded, so that the fault fails the test instead of hanging it.
    Routine round = g.Controller->RunRound();
    int64_t steps = 0;
    while (!round.ResumeTree() && ++steps < 200'000)
        while (!round.WaitIsOver()) {
        }
    ASSERT_TRUE(round.Done()) << "the round never ended";
    if (auto e = round.Error()) std::rethrow_exception(e);
    EXPECT_EQ(gs.Turn.RoundNum, 2);
    // The turn ended with all three cards played and gone to the discard pile.
    EXPECT_EQ(seat.Discard.size() + seat.Field.size() + seat.Deck.size() + (seat.OnDeck ? 1u : 0u),
              3u);
    g.Controller->Free();
}

}  // namespace
}  // namespace kt::test
