// When a game ends: the victory-point pool running dry, a position in which no seat can ever
// gain a token again, and the round cap, over small positions built from the base set's designs.

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "rules/card.h"
#include "rules/card_loader.h"
#include "rules/game_end.h"
#include "rules/tests/base_bundle.h"
#include "rules/tests/rules_test_support.h"

namespace kt {
namespace {

const CardBundle& BaseBundle() { return test::BaseCardBundle(); }

using Placed = std::pair<std::string, eSlot>;  // a design and the slot it takes

class GameEndTest : public ::testing::Test {
protected:
    void SetUp() override { gs = test::NewState(2); }
    void TearDown() override { gs->Free(); }

    AdvancementRef NewAdvancement(const Placed& p) {
        const AdvancementDataPtr data = BaseBundle().FindAdvancement(p.first);
        if (!data) throw std::logic_error("no design " + p.first);
        return AdvancementRef(gs->GetAdvancementIndex().CreateAndAddSingleFromData(*data, p.second));
    }
    // A deck card holding the Advancements; the slots it does not name stay free.
    CardRef NewCard(const std::vector<Placed>& advancements) {
        CardIndex& cards = gs->GetCardIndex();
        Card& card = cards.Add(Card::Create(cards.GetNextId(), 0));
        for (const Placed& p : advancements) card.AddAdvancement(NewAdvancement(p), gs->GetAdvancementIndex());
        return CardRef(card);
    }
    // Every seat holds two cards with all slots taken by Moss Carpets.
    void FillEverySeat() {
        for (Player& p : gs->Players)
            for (int i = 0; i < 2; ++i)
                p.Deck.push_back(NewCard({{"MossCarpet", eSlot::Upper},
                                          {"MossCarpet", eSlot::Middle},
                                          {"MossCarpet", eSlot::Lower}}));
    }

    std::unique_ptr<GameState> gs;
};

TEST_F(GameEndTest, DeadPositionOnlyWhenNoPlayCouldEverScore) {
    struct Case {
        const char* name;
        std::vector<Placed> seatCard;  // one more card of seat 1, in its discard pile
        std::vector<Placed> row;       // the level-1 row
        std::vector<Placed> pile;      // the level-1 pile
        bool live;
        // The games of the save versions before the refill's slot was counted, where it differs.
        std::optional<bool> liveBefore = std::nullopt;
    };
    const eSlot U = eSlot::Upper, M = eSlot::Middle, L = eSlot::Lower;
    const std::vector<Case> cases = {
        {"every slot taken, empty market", {}, {}, {}, false},
        {"printed TurnVP on a seat's card", {{"StandingStones", U}}, {}, {}, true},
        {"an ability's TurnVP (Aurora)", {{"Aurora", M}}, {}, {}, true},
        {"guardian VP (Feral Chieftain)", {{"FeralChieftain", L}}, {}, {}, true},
        {"a TurnVP row card fits a free slot, whatever its cost",
         {{"MossCarpet", M}, {"MossCarpet", L}}, {{"AncientMonolith", U}}, {}, true},
        {"a TurnVP row card that fits no free slot",
         {{"MossCarpet", M}, {"MossCarpet", L}}, {{"StandingStones", L}}, {}, false},
        {"a fitting row card would refill from a pile holding TurnVP, with room left for it",
         {{"MossCarpet", L}}, {{"Honeycomb", M}}, {{"StandingStones", U}}, true},
        {"the one free slot on the table, which the refilling purchase would take",
         {{"MossCarpet", M}, {"MossCarpet", L}}, {{"Honeycomb", U}}, {{"StandingStones", U}}, false,
         true},
        {"the pile's TurnVP fits, but no row card can be bought to reveal it",
         {{"MossCarpet", M}, {"MossCarpet", L}}, {{"Honeycomb", L}}, {{"StandingStones", U}}, false},
        {"the pile's TurnVP fits nowhere",
         {{"MossCarpet", M}, {"MossCarpet", L}}, {{"Honeycomb", U}}, {{"StandingStones", L}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gs->Free();
        gs = test::NewState(2);
        FillEverySeat();
        if (!c.seatCard.empty()) {
            std::vector<Placed> full = c.seatCard;
            gs->Players[1].Discard.push_back(NewCard(full));
        }
        std::vector<Commons::Slot> row;
        for (const Placed& p : c.row) row.emplace_back(NewAdvancement(p));
        row.resize(3);
        gs->Commons.Level1Advancements.Slots = row;
        std::vector<AdvancementRef> pile;
        for (const Placed& p : c.pile) pile.push_back(NewAdvancement(p));
        gs->Commons.Level1Deck.Cards = CowQueue<AdvancementRef>(pile);
        for (const bool countsRefillsSlot : {true, false}) {
            SCOPED_TRACE(countsRefillsSlot ? "version 32" : "version 31");
            gs->WiderDeadPosition = countsRefillsSlot;
            const bool live = countsRefillsSlot ? c.live : c.liveBefore.value_or(c.live);
            EXPECT_EQ(CanAnySeatGainVPTokens(*gs), live);
            EXPECT_EQ(GameEndingAfterRound(*gs), live ? eGameEnding::None : eGameEnding::DeadPosition);
        }
    }
}

TEST_F(GameEndTest, EndingsAfterARoundInOrderOfPrecedence) {
    FillEverySeat();  // dead
    gs->Config->VPTokenCount = 10;
    gs->Players[0].VPTokens = 6;
    gs->Players[1].VPTokens = 4;
    EXPECT_EQ(GameEndingAfterRound(*gs), eGameEnding::TokensTaken);  // the pool first
    gs->Players[1].VPTokens = 3;
    EXPECT_EQ(GameEndingAfterRound(*gs), eGameEnding::DeadPosition);

    gs->Players[0].Field.push_back(NewCard({{"StandingStones", eSlot::Upper}}));  // live again
    gs->Turn.RoundNum = kMaxRounds;  // round kMaxRounds - 1 was the last played
    EXPECT_EQ(GameEndingAfterRound(*gs), eGameEnding::None);
    gs->Turn.RoundNum = kMaxRounds + 1;
    EXPECT_EQ(GameEndingAfterRound(*gs), eGameEnding::RoundCap);
}

}  // namespace
}  // namespace kt
