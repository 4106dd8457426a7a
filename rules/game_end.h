#pragma once
// When a game ends. The ordinary end is the victory-point pool running dry: the tokens the seats
// have taken reach the configuration's VPTokenCount. Tokens come only from the harvest's TurnVP,
// so a game in which no seat can ever gain TurnVP again would never end; it ends instead as
// after its last round (a dead position). The round cap is the last backstop for a game that
// stalls in some way the dead-position test does not see.
//
// Every test reads the game state alone, after a whole round, so each peer and each replay end
// the game at the same log entry.

#include <cstdint>
#include <string>
#include <string_view>

namespace kt {

class GameState;

enum class eGameEnding : int32_t {
    None = 0,          // the game goes on
    TokensTaken = 1,   // the pool of victory-point tokens ran dry
    DeadPosition = 2,  // no seat can ever gain a victory-point token again
    RoundCap = 3,      // the game reached kMaxRounds rounds
};

std::string_view ToString(eGameEnding ending);

// What the players are told of a game that ended otherwise than by its tokens, after its last
// round `lastRound`: the dead position or the round cap, each with its reason. Empty for a game
// that ended by its tokens or goes on.
std::string EndingNote(eGameEnding ending, int32_t lastRound);
// The same in a word or two for a line that counts the rounds ("round cap", "dead position");
// empty where EndingNote is.
std::string_view EndingShortNote(eGameEnding ending);

// No ordinary game comes near it: over many thousands of soak games none passed 110 rounds.
inline constexpr int32_t kMaxRounds = 200;

// Whether some seat could still gain TurnVP: a card of any seat (deck, discard pile, field, on
// deck) carrying a TurnVP source, a Tarn card with TurnVP that a seat owns (from version 32 not
// one whose TurnVP came only with its purchase) or could still buy,
// or a TurnVP Advancement of the market that fits a free slot of some seat's card, whatever its
// cost. An Advancement in a pile counts when a row card fits somewhere (buying it refills the
// row) and it still fits beside that row card (the purchase takes a free slot too; not so for
// the games of the save versions before 32). Cautious by design: it never calls a position dead
// that one legal play could revive.
bool CanAnySeatGainVPTokens(const GameState& gameState);

// The ending due after the round just played (the turn has moved on to the next round); None
// when the game goes on. The pool running dry comes first, then the dead position, then the cap.
eGameEnding GameEndingAfterRound(const GameState& gameState);

}  // namespace kt
