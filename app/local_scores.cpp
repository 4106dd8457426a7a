/*
 * Keeps a short ranked list in memory and mirrors it to one preference as a JSON array. The
 * constructor loads and sorts it; Record relies on that order to find a new score's place and
 * rewrites the whole array when the score gets in.
 */
#include "app/local_scores.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/log.h"
#include "foundation/player_prefs.h"

namespace kt {

namespace {

// Two scores equal in points and place rank neither way, so their order is left to the stable sort
// and to Record.
bool RanksBefore(const LocalScore& a, const LocalScore& b) {
    if (a.score != b.score) return a.score > b.score;
    return a.place < b.place;
}

}  // namespace

LocalScores::LocalScores(IPlayerPrefs& prefs) : _prefs(prefs) {
    const std::optional<std::string> stored = _prefs.GetString(kPrefsKey);
    if (!stored || stored->empty()) return;
    // With exceptions off, malformed text gives a discarded value, which the array test below also
    // catches.
    const nlohmann::json j = nlohmann::json::parse(*stored, nullptr, false);
    if (!j.is_array()) {
        Log::Warning("The stored scores cannot be read; the leaderboard starts empty");
        return;
    }
    for (const nlohmann::json& row : j) {
        if (!row.is_object() || !row.contains("name") || !row["name"].is_string() || !row.contains("score") ||
            !row["score"].is_number_integer()) {
            Log::Warning("A stored score without a name or points was left out");
            continue;
        }
        LocalScore s;
        s.name = row["name"].get<std::string>();
        s.score = row["score"].get<int32_t>();
        auto count = [&row](const char* key, int32_t fallback) {
            return row.contains(key) && row[key].is_number_integer() ? row[key].get<int32_t>() : fallback;
        };
        s.place = count("place", 1);
        s.seats = count("seats", 1);
        s.rounds = count("rounds", 0);
        _best.push_back(std::move(s));
    }
    // Stable, so full ties keep their stored order, which Record writes with the older first.
    std::stable_sort(_best.begin(), _best.end(), RanksBefore);
    if (_best.size() > kKept) _best.resize(kKept);
}

std::optional<std::size_t> LocalScores::Record(const LocalScore& score) {
    // After every score it does not beat: an equal one set earlier stays ahead.
    const auto at = std::upper_bound(_best.begin(), _best.end(), score, RanksBefore);
    // Taken before the insert, which may invalidate `at`. With 90, 80, 80 kept, all at place 1,
    // another such 80 gets index 3 and is returned as rank 4.
    const auto rank = static_cast<std::size_t>(at - _best.begin());
    // A full list that the score does not beat gives index 10, and nothing is changed or written.
    if (rank >= kKept) return std::nullopt;
    _best.insert(at, score);
    if (_best.size() > kKept) _best.resize(kKept);
    nlohmann::json j = nlohmann::json::array();
    for (const LocalScore& s : _best)
        j.push_back({{"name", s.name}, {"score", s.score}, {"place", s.place}, {"seats", s.seats}, {"rounds", s.rounds}});
    _prefs.SetString(kPrefsKey, j.dump());
    _prefs.Save();
    return rank + 1;
}

}  // namespace kt
