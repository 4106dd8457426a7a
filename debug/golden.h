#pragma once
// Golden playthroughs: a few seeded games between computer seats, committed as data (the saved
// game — configuration, every action, every stored hash — and the final scores): base-set games
// between Easy seats, one per table size; one game per expansion (with its leaders and amulets
// where the set has them); and one at a look-ahead level. They
// pin how the game plays: a change of behaviour shows up as a diff of these files that a reviewer
// reads, never as a silent drift. `scripts/golden.sh` regenerates them with kt-golden; the test
// plays each game again and compares the document byte for byte, and replays each stored log.

#include <cstdint>
#include <string>
#include <vector>

#include "setup/game_setup.h"

namespace kt {

struct GoldenGame {
    int32_t Seats = 4;
    int32_t Seed = 0;
    // Empty for the base-set games named by their table size.
    std::string Name = {};
    AIDifficulty Level = AIDifficulty::Easy;
    Expansions Sets = Expansions::None;
    bool Leaders = false;
    bool Amulets = false;
    // "golden-4-seats.json", or "golden-<Name>.json"
    std::string FileName() const;
    // "golden-4", or "golden-<Name>": the game's id in its configuration.
    std::string GameId() const;
};

// The games that are committed.
const std::vector<GoldenGame>& GoldenGames();

// Plays the game headless from its configuration to its end and returns its document: the
// saved game under "Game" and one entry per seat under "Scores" (victory points, tie-break
// score, place), indented by two blanks, ending in a newline.
std::string PlayGolden(const CardCatalogues& catalogues, const GoldenGame& game);

// Replays the saved game of a document from its log; the number of stored hashes it did not
// reproduce, plus one when the replay stopped before the log's end.
int32_t ReplayGolden(const CardCatalogues& catalogues, const std::string& document);

}  // namespace kt
