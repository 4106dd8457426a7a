#pragma once
// What the card abilities use of the game controller: obtaining an answer from the action log,
// who plays a seat, the game's save version and the computer opponent. The controller builds on
// the rules, so the abilities cannot call it directly; it implements this interface, and the
// abilities reach it from the GameController& their hooks receive through Of.
//
// The conversion is installed by the controller library when its first controller is made (a
// fixed function; installing it again changes nothing). Rules tests install their own stand-in
// and remove it with Install(nullptr).

#include <cstdint>
#include <stdexcept>

#include "controller/function_ref.h"
#include "engine/routine.h"
#include "rules/card_refs.h"
#include "rules/rules_fwd.h"

namespace kt {

class IComputerOpponent;

// A seat of a player type that no answering routine exists for, or an operation an
// implementation does not provide.
class AbilityNotImplementedError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class IAbilityHost {
public:
    // The routine that produces a decision's answer when the log holds none.
    using DecisionAsker = FunctionRef<Routine()>;
    using Resolver = IAbilityHost& (*)(GameController&);

    // Obtains the answer to a card's question: plays the answer already waiting in the log, or
    // runs the asker and then plays what it queued. For a Tarn-card source the answer is left in
    // the log for the phase loop.
    virtual Routine ProcessDecision(ePCard currentSourcePcardType, int32_t currentSourcePcardID,
                                    DecisionAsker ifNoActionFunction) = 0;
    // Pumps the room until an answer for the card is in the log.
    virtual Routine WaitForRemoteAction(IPhysicalCardRef context) = 0;
    virtual bool IsLocalHuman(const Player& player) const = 0;
    virtual bool ShouldProcessDisconnectedRemotePlayer(int32_t idx) const = 0;
    // The action at the log position last played + postoffset declined its choice.
    virtual bool IsLastActionCancelledDecision(int32_t postoffset) const = 0;
    virtual int32_t SaveVersion() const = 0;
    // Null when the game has none.
    virtual IComputerOpponent* ComputerOpponent() const = 0;

    // The host behind a controller (std::logic_error when none is installed).
    static IAbilityHost& Of(GameController& controller);
    static void Install(Resolver resolver);

protected:
    IAbilityHost() = default;
    ~IAbilityHost() = default;
};

}  // namespace kt

namespace kt {

class IPhysicalCard;

// Asks the owner of an ability for a choice whose source is `context`, and plays the answer:
// a computer seat is answered by `computer`; a local human by `dialog`; a human seat that left a
// network game whose room this peer leads by `computer` in its place; any other seat is waited
// for until its answer arrives from the room. An answer already waiting in the log is taken
// instead of asking. AbilityNotImplementedError for a seat of another player type.
Routine AskForChoice(Player& player, IPhysicalCard& context, GameController& gameController,
                     FunctionRef<Routine(IComputerOpponent&)> computer,
                     FunctionRef<Routine()> dialog);

// The same choosers, run directly: the answer is left unplayed in the log, and the phase loop
// applies it after the asking routine and its handler have ended. Nothing checks the log first;
// while the log is replayed nothing is asked (its answers are applied from the log).
Routine AskDirect(Player& player, IPhysicalCard& context, GameController& gameController,
                  FunctionRef<Routine(IComputerOpponent&)> computer,
                  FunctionRef<Routine()> dialog);

}  // namespace kt
