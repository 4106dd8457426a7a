#pragma once
// The network soak: one process is one member of a room on the room server. When the room's
// leader starts a game, every member builds the same network game from the start event (seed,
// sets and the seats it names) and plays it in lockstep: each member's computer player plays the
// member's own seat, the leader also plays the computer seats and the seats of players who left.
// After a game every member asks for a rematch; once all have, the leader starts the next game on
// a seed derived from the last one. A spectator joins at any time, catches up from the room's
// cache and plays nothing.
//
// Each finished game prints one line with its seed, seats, log size, final hash and a digest of
// every log entry with its stored hash: peers of one room must print the same lines.
//
// Faults can be planted to watch the connection monitor at work: cut the link once the log
// reaches a size (the member rejoins and sends its unechoed actions again), an outage of the
// network for a while (past the time-to-live plus grace the member reports 32748 and leaves), or
// leaving the room for good (the leader takes the seat over).

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "setup/game_setup.h"

namespace kt {

struct NetSoakOptions {
    std::string Host = "127.0.0.1";
    uint16_t Port = 9300;
    int32_t Room = 1;        // the soak room "SOAK<n>"
    std::string User;        // this member's user id
    int32_t Members = 2;     // the players the leader waits for before the first start
    bool Spectator = false;
    int32_t Games = 1;       // games a player plays (the leader starts this many)
    int32_t Seed = 1;        // the first game's seed (the leader's)
    int32_t SeatsMin = 2, SeatsMax = 4;
    AIDifficulty Level = AIDifficulty::Easy;
    int32_t CutAtAction = -1;     // drop the link once the log holds this many entries
    int32_t OutageAtAction = -1;  // from this log size the network is gone for OutageMs
    int32_t OutageMs = 0;
    int32_t LeaveAtAction = -1;   // leave the room for good at this log size
    // A hostile member: besides its own game, it sends each pass that ends the log again under
    // the next number (a repeat, or another's seat), now and then the last action under a number
    // ahead (a gap). The room must refuse them all, and the honest members play on unaware.
    bool Hostile = false;
    int32_t TtlMs = 60000, GraceMs = 10000;
    double TimeoutSeconds = 120;
    int32_t FrameMicros = 100;  // the pause after each frame
    std::filesystem::path Bundles, DataFolder;
    bool Help = false;
};

// SetupError for a bad argument.
NetSoakOptions ParseNetSoakArgs(const std::vector<std::string>& args, const std::string& defaultBundles);
std::string NetSoakUsage();

// The next game's seed: every member derives the same from the same seed.
int32_t NextSoakSeed(int32_t seed);

struct NetSoakGame {
    int32_t Seed = 0, Seats = 0, Actions = 0;
    uint32_t FinalHash = 0;
    uint64_t Digest = 0;
    int32_t Errors = 0, Desyncs = 0, Refused = 0;
    std::string Line() const;  // "GAME seed=... seats=... actions=... hash=... digest=..."
};

struct NetSoakResult {
    std::vector<NetSoakGame> Games;
    int32_t Errors = 0, Desyncs = 0, Refused = 0;
    int32_t Rejoins = 0, Resends = 0, ResentAfterRejoin = 0;
    int32_t FailedWith = 0;  // the error the connection monitor ended with, or 0
    int64_t RoundTrips = 0;
    double RoundTripMicros = 0;  // mean, over this member's echoed actions
    int32_t PeakSentPerSecond = 0;  // the most actions this member sent within one second
    double Seconds = 0;
    bool TimedOut = false;
    std::string Summary() const;  // "SUMMARY games=... errors=... desyncs=... ..."
};

// Plays as one member until its games are done (a spectator: until no player is left), the
// monitor gives up, or the time runs out. Writes the game lines and the summary to `out`.
NetSoakResult RunNetSoakMember(const NetSoakOptions& options, std::ostream& out);

// A digest of every log entry: the action in its saved form and the hash stored after it.
uint64_t LogDigest(const class GameActionLog& log);

}  // namespace kt
