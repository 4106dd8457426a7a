#pragma once
// How an expansion card's ability obtains its owner's decision. The card never reads input: it
// builds the chooser for the seat (a dialog for a local human, the computer opponent's routine
// for a computer seat or a departed seat this peer stands in for, a wait for the owning peer
// otherwise; rules/ability_host.h) and the chooser queues the answer on the action log, where
// the controller's handler applies it. Because the answer is logged, a replay, a restored game
// and every peer apply the same answer without asking again; the checks here let a card skip
// the question whenever the log already holds its answer.
//
//   1. AnsweredSkip: the card's routine ends at once when its answer is already waiting.
//   2/3. AskDirect or AskForChoice (rules/ability_host.h): build the chooser and run it.
//   4. QueueTarnDiscard, or read the answer back with GameController::GetLastAction(k).

#include <cstdint>

#include "engine/function_ref.h"
#include "engine/routine.h"
#include "rules/currency.h"
#include "rules/rules_fwd.h"

namespace kt {
class IAbilityHost;
class IComputerOpponent;
}

namespace kt {

class IPhysicalCard;
class IGameEvent;

namespace Choice {

// A seat of this difficulty or more plans its answers ahead (the look-ahead levels 21 to 32):
// its planned path already holds them. An Easy seat plans nothing and is asked every time.
inline constexpr int32_t kPlanningDifficulty = 8;

// The answer to the source card's question is already on the log and will be applied from there:
// the game is being replayed, or the seat is a planning computer seat answered by this peer;
// and an entry from the last played one onward answers the source.
bool AnsweredSkip(const Player& player, const IPhysicalCard& source, const GameState& gameState,
                  const GameController& gameController);

// A one-use Tarn card leaves its owner after its ability was used: queues the discard unless the
// answer just asked declined it, the game is replaying (the log holds the discard), or the seat
// is another peer's (its owner queues the discard and the room delivers it).
void QueueTarnDiscard(const Player& player, const TarnCard& me, const GameState& gameState,
                      GameController& gameController);

// A Tarn card bought trades itself for what `mapping` makes of the tokens its owner has spare: a
// person is asked "discard it for them?" (yes plays them), a computer seat answers through
// `computer`, and an answer that gave something discards the card (QueueTarnDiscard).
Routine TradeTarnForTokens(Player& player, TarnCard& me, GameState& gameState, IUIDelegate& uiDelegate,
                           IAbilityHost& host, FunctionRef<Currency(const Currency&)> mapping,
                           FunctionRef<Routine(IComputerOpponent&)> computer);

// How the chooser's answer is applied: left in the log for the phase loop (Direct), or at once
// through the controller (Processed, rules/ability_host.h AskForChoice).
enum class eChoiceForm { Direct, Processed };

// Offers the owner to turn a spent mana token back to active; asks nothing when the player has
// no token or it is still unspent.
Routine AskToTurnTokenBack(Player& player, IPhysicalCard& source, IUIDelegate& uiDelegate,
                           GameState& gameState, IAbilityHost& host, eChoiceForm form);

// Raises an achievement event on the game's own bus, only in the real game: a look-ahead copy
// never raises one.
Routine RaiseInRealGame(const GameState& gameState, std::shared_ptr<const IGameEvent> gameEvent);

}  // namespace Choice
}  // namespace kt
