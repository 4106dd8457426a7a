#pragma once
// What the card abilities use of the game controller: obtaining an answer from the action log,
// who plays a seat (read by the answer router below), the game's save version and the computer opponent. The controller builds on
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
    // Runs the asker of a question whose answer the phase loop plays later. While it runs the
    // question is open as one ProcessDecision asks: only an answer to `source` may be queued.
    virtual Routine AskLeavingAnswer(IPhysicalCardRef source, DecisionAsker ask) = 0;
    // Waits for another peer's answer for `seat` (with `unplayedOffset`: one not yet played).
    // Ends with `answerHere` set when the seat passes to this peer meanwhile (its player left),
    // and without it once the answer is queued or there is no game left to answer in.
    virtual Routine WaitForRemoteAnswer(int32_t seat, IPhysicalCardRef context, bool& answerHere,
                                        std::optional<int32_t> unplayedOffset = std::nullopt) = 0;
    virtual bool IsLocalHuman(const Player& player) const = 0;
    // This peer plays the seat for another: a departed player's seat, as the room's leader.
    virtual bool ShouldProcessDisconnectedRemotePlayer(int32_t idx) const = 0;
    // This peer decides the seat's answers: its own computer seat, or one it plays for another.
    virtual bool AnswersSeatHere(int32_t idx) const = 0;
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
    Routine AskLeavingAnswer(IPhysicalCardRef, DecisionAsker) override;
    Routine WaitForRemoteAnswer(int32_t, IPhysicalCardRef, bool&, std::optional<int32_t>) override;
    bool IsLocalHuman(const Player&) const override;
    bool ShouldProcessDisconnectedRemotePlayer(int32_t) const override;
    bool AnswersSeatHere(int32_t) const override;
    bool IsLastActionCancelledDecision(int32_t) const override;
    int32_t SaveVersion() const override;
    IComputerOpponent* ComputerOpponent() const override { return nullptr; }
    GameController& Controller() override;
};

}  // namespace kt

namespace kt {

class IPhysicalCard;

// ---- The answer router ----------------------------------------------------------------------
// Every card's question reaches its answerer here and nowhere else. An ability says what to ask
// (the computer opponent's routine and the UI delegate's dialog); the router decides who answers:
//  - the log, while it is replayed: it holds every answer the game gave, so nothing is asked
//    (a question whose answer is played at once takes the answer waiting in the log instead);
//  - a local human: the dialog;
//  - a computer seat this peer plays: the computer's routine, which only decides;
//  - a seat another peer plays (a remote player's, or a computer seat the room's leader plays):
//    a wait until that peer's answer arrives from the room;
//  - a seat this peer took over after a departure (its player left, or the leader that played it
//    did, and this peer leads now): this peer's computer, also when the seat passes to it while
//    it waits.
// Whatever answers ends with its answer queued on the controller; a wait ends without one when
// there is nothing left to answer in (the room left, the game over).

// Who answers a seat's question now, the replayed log aside. AbilityNotImplementedError for a
// seat of a player type no answering routine exists for.
enum class Answerer { Computer, Dialog, Remote };
Answerer AnswererOf(const Player& player, IAbilityHost& host);

// How a question's answer is played.
enum class AnswerPlay {
    // At once, through the host's ProcessDecision; an answer already waiting in the log is
    // taken instead of asking.
    Now,
    // Left unplayed in the log for the phase loop, which applies it after the asking routine and
    // its handler have ended. Nothing checks the log first; while the log is replayed nothing is
    // asked (its answers are applied from the log).
    Later,
};

struct Question {
    Player& Seat;
    IPhysicalCardRef Source;
    AnswerPlay Play = AnswerPlay::Now;
    // Where the answer stands among several one ability collects in a row for the same source,
    // counted from 1 past the entry being played: a wait for another peer's answer looks past
    // the answers received before it. None: any answer for the source.
    std::optional<int32_t> SeriesOffset;
};

struct Answerers {
    FunctionRef<Routine()> Computer;
    FunctionRef<Routine()> Dialog;
};

// Routes the question to its answerer (see above) and ends once the answer is queued, or played
// for AnswerPlay::Now.
Routine RouteQuestion(const Question& question, IAbilityHost& host, Answerers answerers);

// The abilities' forms of the router: AskForChoice plays the answer at once, AskDirect leaves it
// for the phase loop. The computer's routine gets the game's computer opponent
// (std::logic_error when the game has none).
Routine AskForChoice(Player& player, IPhysicalCard& context, IAbilityHost& host,
                     FunctionRef<Routine(IComputerOpponent&)> computer,
                     FunctionRef<Routine()> dialog);
Routine AskDirect(Player& player, IPhysicalCard& context, IAbilityHost& host,
                  FunctionRef<Routine(IComputerOpponent&)> computer,
                  FunctionRef<Routine()> dialog);

}  // namespace kt
