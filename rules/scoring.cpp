/*
 * Builds a result for each seat in seat order, sorts the results, then walks neighbouring pairs to
 * number the places and mark ties. Each result points into gameState.Players, so the standings are
 * usable only while that state lives and its player list stays put.
 */
#include "rules/scoring.h"

#include <algorithm>

#include "rules/card.h"
#include "rules/game_state.h"
#include "rules/tarn_card.h"

namespace kt {

int32_t Scoring::CalcTieBreakerScore(const PlayerResult& playerResult, const GameState& gameState) {
    const Player& p = *playerResult.Player;
    int32_t score = 0;
    for (TarnCardRef t : p.TarnCards)
        if (t.GetTarnCard(gameState.GetTarnCardIndex()).Data().Level > 1) ++score;
    // Counts by design level alone and reads no active flag. A card with two level 3 Advancements
    // adds 2.
    const auto level3 = [&](CardRef ref) {
        for (const Advancement* a : ref.GetCard(gameState.GetCardIndex()).Advancements())
            if (a->Data().Level > 2) ++score;
    };
    for (CardRef c : p.Field) level3(c);
    for (CardRef c : p.Deck) level3(c);
    for (CardRef c : p.Discard) level3(c);
    if (p.OnDeck) level3(*p.OnDeck);
    return score;
}

std::vector<PlayerResult> Scoring::CalcResults(const GameState& gameState) {
    std::vector<PlayerResult> results;
    results.reserve(gameState.Players.size());
    for (std::size_t i = 0; i < gameState.Players.size(); ++i) {
        PlayerResult r;
        r.PlayerIdx = static_cast<int32_t>(i);
        // Must be set before CalcTieBreakerScore, which dereferences it.
        r.Player = &gameState.Players[i];
        r.TieBreakScore = CalcTieBreakerScore(r, gameState);
        results.push_back(r);
    }
    std::stable_sort(results.begin(), results.end(), [](const PlayerResult& a, const PlayerResult& b) {
        if (a.Player->BlueVPTokens() != b.Player->BlueVPTokens())
            return a.Player->BlueVPTokens() > b.Player->BlueVPTokens();
        return a.TieBreakScore > b.TieBreakScore;
    });
    // Token and tie-break pairs 40/3, 40/1, 40/1, 25/0 get places 0, 1, 1, 2, and Drew is set on
    // the middle two.
    int32_t place = 0;
    for (std::size_t i = 0; i < results.size(); ++i) {
        results[i].PositionIdx = place;
        // The last seat has its place by now and no neighbour to compare with; going on would
        // index past the end.
        if (i + 1 == results.size()) break;
        PlayerResult& next = results[i + 1];
        if (results[i].Player->BlueVPTokens() == next.Player->BlueVPTokens() &&
            results[i].TieBreakScore == next.TieBreakScore) {
            results[i].Drew = true;
            next.Drew = true;
        } else {
            ++place;
        }
    }
    return results;
}

}  // namespace kt
