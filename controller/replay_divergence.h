#pragma once
// Where the replay of a stored log stopped playing the recorded game: a stored hash it did not
// reproduce, or a card's question whose answer is not the next entry. The replay stops there
// instead of playing on into another game; what is kept is the game up to the entry before.

#include <cstdint>
#include <stdexcept>
#include <string>

#include "engine/errors.h"

namespace kt {

struct ReplayDivergence {
    int32_t EntryIndex = -1;  // the first log entry the replay did not reproduce
    int32_t KeptEntries = 0;  // the entries before it, the part of the game that matched
    std::string Reason;
    // "the save diverged at entry N (reason); kept the game up to entry M" (or "kept nothing")
    std::string Text() const {
        std::string text = "the save diverged at entry " + std::to_string(EntryIndex) + " (" +
                           Reason + "); ";
        if (KeptEntries <= 0) return text + "kept none of its entries";
        return text + "kept the game up to entry " + std::to_string(KeptEntries - 1) + " (" +
               std::to_string(KeptEntries) + " of its entries)";
    }
};

// Thrown out of a replay of the real game (not of a look-ahead copy) at its first divergence.
class ReplayDivergedError : public DataErrorOf<std::runtime_error> {
public:
    explicit ReplayDivergedError(ReplayDivergence d)
        : KindedError(d.Text()), Divergence(std::move(d)) {}
    ReplayDivergence Divergence;
};

}  // namespace kt
