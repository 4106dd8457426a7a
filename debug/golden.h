#pragma once
// Golden playthroughs: a few seeded base-set games between Easy computer seats, committed as data
// (the saved game — configuration, every action, every stored hash — and the final scores). They
// pin how the game plays: a change of behaviour shows up as a diff of these files that a reviewer
// reads, never as a silent drift. `scripts/golden.sh` regenerates them with kt-golden; the test
// plays each game again and compares the document byte for byte, and replays each stored log.

#include <cstdint>
#include <string>
#include <vector>

#include "debug/game_setup.h"

namespace kt {

struct GoldenGame {
    int32_t Seats = 4;
    int32_t Seed = 0;
    // "golden-4-seats.json"
    std::string FileName() const;
};

// The games that are committed: one per table size.
const std::vector<GoldenGame>& GoldenGames();

// Plays the game headless from its configuration to its end and returns its document: the
// saved game under "Game" and one entry per seat under "Scores" (victory points, tie-break
// score, place), indented by two blanks, ending in a newline.
std::string PlayGolden(const CardCatalogues& catalogues, const GoldenGame& game);

// Replays the saved game of a document from its log; the number of stored hashes it did not
// reproduce, plus one when the replay stopped before the log's end.
int32_t ReplayGolden(const CardCatalogues& catalogues, const std::string& document);

}  // namespace kt
