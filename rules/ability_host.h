#pragma once
// What the card abilities use of the game controller: obtaining an answer from the action log,
// who plays a seat, the game's save version and the computer opponent. The controller builds on
// the rules, so the abilities cannot call it directly: it implements this interface, and every
// card hook receives the game's host. Rules tests and tools pass a stand-in of their own
// (UnavailableAbilityHost when the hooks under test ask nothing).

#include <cstdint>
#include <optional>
#include <stdexcept>

#include "engine/function_ref.h"
#include "engine/routine.h"
#include "rules/card_refs.h"
#include "rules/rules_fwd.h"
#include "engine/errors.h"

namespace kt {

class IComputerOpponent;

// A seat of a player type that no answering routine exists for, or an operation an
// implementation does not provide.
class AbilityNotImplementedError : public ContractErrorOf<std::logic_error> {
public:
    using KindedError::KindedError;
};

class IAbilityHost {
public:
    // The routine that produces a decision's answer when the log holds none.
    using DecisionAsker = FunctionRef<Routine()>;

    // Obtains the answer to a card's question: plays the answer already waiting in the log, or
    // runs the asker and then plays what it queued. For a Tarn-card source the answer is left in
    // the log for the phase loop.
    virtual Routine ProcessDecision(ePCard currentSourcePcardType, int32_t currentSourcePcardID,
                                    DecisionAsker ifNoActionFunction) = 0;
    // Waits for another peer's answer for `seat` (with `unplayedOffset`: one not yet played).
    // Ends with `answerHere` set when the seat passes to this peer meanwhile (its player left),
    // and without it once the answer is queued or there is no game left to answer in.
    virtual Routine WaitForRemoteAnswer(int32_t seat, IPhysicalCardRef context, bool& answerHere,
                                        std::optional<int32_t> unplayedOffset = std::nullopt) = 0;
    virtual bool IsLocalHuman(const Player& player) const = 0;
    virtual bool ShouldProcessDisconnectedRemotePlayer(int32_t idx) const = 0;
    // The action at the log position last played + postoffset declined its choice.
    virtual bool IsLastActionCancelledDecision(int32_t postoffset) const = 0;
    virtual int32_t SaveVersion() const = 0;
    // Null when the game has none.
    virtual IComputerOpponent* ComputerOpponent() const = 0;
    // The controller, which the computer opponent's answers are given (AbilityNotImplementedError
    // for a host that has none).
    virtual GameController& Controller() = 0;

protected:
    IAbilityHost() = default;
    ~IAbilityHost() = default;
};

// The host of hooks run without a game controller: every call fails with
// AbilityNotImplementedError naming it.
class UnavailableAbilityHost final : public IAbilityHost {
public:
    Routine ProcessDecision(ePCard, int32_t, DecisionAsker) override;
    Routine WaitForRemoteAnswer(int32_t, IPhysicalCardRef, bool&, std::optional<int32_t>) override;
    bool IsLocalHuman(const Player&) const override;
    bool ShouldProcessDisconnectedRemotePlayer(int32_t) const override;
    bool IsLastActionCancelledDecision(int32_t) const override;
    int32_t SaveVersion() const override;
    IComputerOpponent* ComputerOpponent() const override { return nullptr; }
    GameController& Controller() override;
};

}  // namespace kt

namespace kt {

class IPhysicalCard;

// Who answers a seat's question: the computer (a computer seat, or a human seat that left a
// network game whose room this peer leads), the local player's dialog, or the remote peer that
// plays the seat. AbilityNotImplementedError for a seat of another player type.
enum class Answerer { Computer, Dialog, Remote };
Answerer AnswererOf(const Player& player, IAbilityHost& host);

// Asks the owner of an ability for a choice whose source is `context`, and plays the answer:
// a computer seat is answered by `computer`; a local human by `dialog`; a human seat that left a
// network game whose room this peer leads by `computer` in its place; any other seat is waited
// for until its answer arrives from the room. An answer already waiting in the log is taken
// instead of asking. AbilityNotImplementedError for a seat of another player type.
Routine AskForChoice(Player& player, IPhysicalCard& context, IAbilityHost& host,
                     FunctionRef<Routine(IComputerOpponent&)> computer,
                     FunctionRef<Routine()> dialog);

// The same choosers, run directly: the answer is left unplayed in the log, and the phase loop
// applies it after the asking routine and its handler have ended. Nothing checks the log first;
// while the log is replayed nothing is asked (its answers are applied from the log).
Routine AskDirect(Player& player, IPhysicalCard& context, IAbilityHost& host,
                  FunctionRef<Routine(IComputerOpponent&)> computer,
                  FunctionRef<Routine()> dialog);

}  // namespace kt
