#pragma once
// The best scores of the games finished on this machine, kept in the player's preferences: what
// the title's leaderboards show while no online leaderboard is set up. No Qt here.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kt {

class IPlayerPrefs;

struct LocalScore {
    std::string name;    // the seat's player name
    int32_t score = 0;   // victory points at the end
    int32_t place = 1;   // 1 for the winner
    int32_t seats = 1;   // players in the game
    int32_t rounds = 0;  // rounds played
    bool operator==(const LocalScore&) const = default;
};

class LocalScores {
public:
    static constexpr const char* kPrefsKey = "local_scores";
    static constexpr std::size_t kKept = 10;

    // Reads the stored scores; a stored text that cannot be read is logged and left as it is
    // until a new score replaces it.
    explicit LocalScores(IPlayerPrefs& prefs);

    // Highest score first; equal scores by the better place, then the older first.
    const std::vector<LocalScore>& Best() const { return _best; }
    // Keeps `score` when it is among the kKept best and writes the list; its rank (1 for the
    // best), or none when it did not make the list.
    std::optional<std::size_t> Record(const LocalScore& score);

private:
    IPlayerPrefs& _prefs;
    std::vector<LocalScore> _best;
};

}  // namespace kt
