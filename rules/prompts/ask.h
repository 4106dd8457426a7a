#pragma once
// One way for an ability to ask its question: Ask(question, prompt, ...). The router
// (RouteQuestion, rules/ability_host.h) decides who answers; whoever it is gives an Answer, a
// plain value, and the ability alone turns it into its decision action (IAnswerSink):
//  - a local human: the UI delegate presents the prompt (IUIDelegate::Present) and fills the
//    answer; an answer the rules refuse is presented again with why;
//  - a computer seat this peer plays, or one it took over: the ability's chooser fills it;
//  - another peer's seat, or the log being replayed: nothing is asked here, the answer arrives
//    (or waits in the log) as that peer's action.
// An answer left unanswered (the game or the seat went, nothing was left to ask) plays nothing.
// A presenter may also leave the answer to the seat's computer (the text front end's stand-in):
// the ability's computer answers then, as it would for a computer seat.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "engine/function_ref.h"
#include "engine/routine.h"
#include "rules/ability_host.h"
#include "rules/prompts/prompts.h"

namespace kt {

class IComputerOpponent;
class IUIDelegate;

// The families asked through Ask; the others still have an operation of their own on the UI
// delegate and the computer seam.
using Prompt = std::variant<BurrowWyrmPrompt, CardChoicePrompt, ChoicePrompt, GrantPrompt, MoveAdvancementPrompt>;
PromptFamily FamilyOf(const Prompt& prompt);

// What a prompt was answered: nothing yet, the declined answer (a cancelled dialog, one that went
// away), the family's value, or left to the seat's computer.
struct Answer {
    enum class Is { Unanswered, Declined, Given, LeftToComputer };
    Is State = Is::Unanswered;
    std::variant<std::monostate, bool, std::vector<int32_t>, MoveAdvancementAnswer> Value;
    // Set when the rules refused the answer given before: the key of why, shown as the prompt is
    // presented again.
    std::string RefusedKey;

    void Give(bool yes) {
        State = Is::Given;
        Value = yes;
    }
    // Ids chosen, in the order chosen.
    void Give(std::vector<int32_t> ids) {
        State = Is::Given;
        Value = std::move(ids);
    }
    void Give(const MoveAdvancementAnswer& move) {
        State = Is::Given;
        Value = move;
    }
    void Decline() {
        State = Is::Declined;
        Value = std::monostate{};
    }
    void LeaveToComputer() {
        State = Is::LeftToComputer;
        Value = std::monostate{};
    }
    bool Answered() const { return State != Is::Unanswered; }
    // A yes given; false when declined or unanswered.
    bool Yes() const {
        const bool* yes = std::get_if<bool>(&Value);
        return State == Is::Given && yes && *yes;
    }
    bool Declined() const { return State == Is::Declined; }
    // The ids given; none when declined or unanswered.
    const std::vector<int32_t>& Ids() const {
        static const std::vector<int32_t> kNone;
        const auto* ids = std::get_if<std::vector<int32_t>>(&Value);
        return State == Is::Given && ids ? *ids : kNone;
    }
    // The one id given (the single form of a choice), or kNullCardId when declined, unanswered or
    // given none.
    int32_t Id() const { return Ids().empty() ? kNullCardId : Ids().front(); }
    // The move given; null when declined or unanswered.
    const MoveAdvancementAnswer* Move() const {
        const auto* move = std::get_if<MoveAdvancementAnswer>(&Value);
        return State == Is::Given ? move : nullptr;
    }
};

// Where an ability's answer goes: its decision action, built beside the ability's own code.
class IAnswerSink {
public:
    // The rules would take the action of a person's answer now (asked before it is queued).
    virtual bool Accepts(const Answer& answer) = 0;
    // Queues the answer's decision action.
    virtual void Play(const Answer& answer) = 0;

protected:
    IAnswerSink() = default;
    ~IAnswerSink() = default;
};

// Asks the prompt of the question's seat and ends once the answer is queued (or played, for
// AnswerPlay::Now). `computer` fills the answer of a computer seat (it only decides).
Routine Ask(const Question& question, const Prompt& prompt, IAbilityHost& host, IUIDelegate& ui,
            FunctionRef<void(Answer&)> computer, IAnswerSink& sink);

// The local human's side of a question whose computer still queues its own answer (the
// router's Dialog answerer): presents the prompt until the rules accept the answer and plays it
// through the sink, the declined answer too; an answer left to the computer has the game's
// computer opponent answer (std::logic_error when the game has none).
Routine PresentTo(Prompt prompt, IUIDelegate& ui, IAnswerSink& sink, IAbilityHost& host,
                  FunctionRef<Routine(IComputerOpponent&)> computer);

}  // namespace kt
