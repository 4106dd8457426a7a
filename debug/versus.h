#pragma once
// Strength matches between two computer levels: seeded two-seat base-set games, the seats
// swapped every other game (each seed is played once from each side), headless. A game that
// passes the round cap is stopped and counted as a draw.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "config/game_config.h"

namespace kt {

class ComponentRepository;

struct VersusOptions {
    AIDifficulty A = AIDifficulty::Master;
    AIDifficulty B = AIDifficulty::Easy;
    int32_t Games = 200;
    int32_t Seed = 1;
    int32_t MaxRounds = 150;
    int32_t Jobs = 1;  // games played at once, on threads of their own
};

struct VersusResult {
    AIDifficulty A = AIDifficulty::Easy;
    AIDifficulty B = AIDifficulty::Easy;
    int32_t Games = 0;
    int32_t WinsA = 0;
    int32_t WinsB = 0;
    int32_t Draws = 0;   // equal scores, and capped games
    int32_t Capped = 0;  // stopped at the round cap
    int64_t Rounds = 0;  // over the games
    double Seconds = 0;
    double WinRateA() const { return Games ? static_cast<double>(WinsA) / Games : 0.0; }
    double MeanRounds() const { return Games ? static_cast<double>(Rounds) / Games : 0.0; }
};

VersusResult PlayVersus(const VersusOptions& options,
                        const std::shared_ptr<const ComponentRepository>& base);

// "Master vs Easy: 200 games, Master wins 97.0%, Easy wins 2.0%, draws 1.0% (capped 1),
// mean 31.2 rounds"
std::string ToString(const VersusResult& r);

// SetupError when the options cannot be played: games, rounds or jobs out of their ranges, or a
// first seed whose games would run past the largest seed.
void CheckVersusOptions(const VersusOptions& options);

// kt-versus's arguments (without the program name).
struct VersusArgs {
    VersusOptions Options;
    bool Table = false;   // every pair of the offered levels instead of Options.A and B
    bool Help = false;
    std::optional<std::filesystem::path> Bundles;
};
// SetupError for a bad or missing argument; the numbers take the ranges and messages of kt-soak's.
VersusArgs ParseVersusArgs(const std::vector<std::string>& args);
std::string VersusUsage();

// The levels of a "--versus A,B" argument; SetupError for anything else.
std::pair<AIDifficulty, AIDifficulty> ParseVersus(const std::string& text);

}  // namespace kt
