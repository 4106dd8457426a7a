/*
 * Answers what several cards ask without keeping any state: who decides a question, who sits
 * beside a seat, and how printed Decay compares between seats. AskAtOffset only packs its
 * arguments for RouteQuestion. The Decay functions read the seats' card lists through the card
 * index, and SoleMostPrintedDecay calls PrintedDecay again for each seat it compares.
 */
#include "expansions/briarmoor/briarmoor_support.h"

#include <algorithm>
#include <string>

#include "controller/game_controller.h"
#include "rules/ability_host.h"
#include "rules/card.h"
#include "rules/game_state.h"
#include "rules/player.h"

namespace kt::Briarmoor {

Routine AskAtOffset(Player& player, IPhysicalCard& source, IAbilityHost& host, int32_t offset,
                    FunctionRef<Routine()> computer, FunctionRef<Routine()> dialog) {
    return RouteQuestion({player, source.Key(), AnswerPlay::Later, offset}, host,
                         {computer, dialog});
}

std::vector<Player*> Neighbours(const Player& player, GameState& gameState) {
    const int32_t n = gameState.NumPlayers();
    const int32_t seat = gameState.SeatOf(player);
    std::vector<Player*> out;
    if (n < 2 || seat < 0) return out;
    // Adding n - 1 rather than subtracting 1 keeps the remainder from going negative: seat 0 of 4
    // gets 3 on its left.
    const int32_t left = (seat + n - 1) % n;
    const int32_t right = (seat + 1) % n;
    out.push_back(&gameState.Players.at(static_cast<std::size_t>(left)));
    if (right != left) out.push_back(&gameState.Players.at(static_cast<std::size_t>(right)));
    return out;
}

int32_t PrintedDecay(const Player& player, GameState& gameState) {
    CardIndex& cards = gameState.GetCardIndex();
    int32_t sum = 0;
    auto add = [&](CardRef r) { sum += r.GetCard(cards).Resources().Decay; };
    if (player.OnDeck) add(*player.OnDeck);
    for (CardRef r : player.Field) add(r);
    for (CardRef r : player.Discard) add(r);
    for (CardRef r : player.Deck) add(r);
    return sum;
}

bool SoleMostPrintedDecay(const Player& player, GameState& gameState) {
    const int32_t mine = PrintedDecay(player, gameState);
    int32_t atMost = 0;
    for (const Player& p : gameState.Players) {
        const int32_t d = PrintedDecay(p, gameState);
        if (d > mine) return false;
        // The player's own seat is counted here too, so 1 means alone: totals of 5, 5 and 3 reach
        // 2 and give false.
        if (d == mine) ++atMost;
    }
    return atMost == 1;
}

}  // namespace kt::Briarmoor
