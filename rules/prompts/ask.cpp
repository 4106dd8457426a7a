/*
 * Gets a question answered and passes the result to the sink. A person's answer goes through a
 * loop that presents the prompt again until the sink accepts it; a computer's answer skips that
 * check. Ask and PresentTo share the loop and differ when the presenter leaves the answer to the
 * computer: Ask fills it through the ability's chooser and plays it, PresentTo hands over to the
 * game's opponent.
 */
#include "rules/prompts/ask.h"

#include <stdexcept>

#include "engine/log.h"
#include "rules/contracts/ui_delegate.h"
#include "rules/player.h"

namespace kt {

namespace {

// FamilyOf's visit needs an overload for every alternative of Prompt, so a new alternative without
// one does not compile.
constexpr PromptFamily FamilyOfType(const BurrowWyrmPrompt&) { return PromptFamily::BurrowWyrm; }
constexpr PromptFamily FamilyOfType(const CardChoicePrompt&) { return PromptFamily::SelectCard; }
constexpr PromptFamily FamilyOfType(const ChoicePrompt&) { return PromptFamily::Choice; }
constexpr PromptFamily FamilyOfType(const GrantPrompt&) { return PromptFamily::AbilityAndResourceGrant; }
constexpr PromptFamily FamilyOfType(const MoveAdvancementPrompt&) { return PromptFamily::MoveAdvancement; }

// Presents the prompt until the rules accept the answer given (a declined one is always taken);
// ends with the answer to play, unanswered when there was nobody left to answer.
Routine Presented(const Prompt& prompt, IUIDelegate& ui, IAnswerSink& sink, Answer& answer) {
    answer = Answer{};
    for (;;) {
        co_await ui.Present(prompt, answer);
        if (answer.State != Answer::Is::Given || sink.Accepts(answer)) co_return;
        Log::Warning("Refused the answer to the " + std::string(ToString(FamilyOf(prompt))) +
                     " question: it is asked again");
        // Wiping the refused answer first means a presenter that then fills nothing ends the loop
        // as unanswered.
        answer = Answer{};
        answer.RefusedKey = "ui_answer_refused";
    }
}

}  // namespace

PromptFamily FamilyOf(const Prompt& prompt) {
    return std::visit([](const auto& p) { return FamilyOfType(p); }, prompt);
}

Routine Ask(const Question& question, const Prompt& prompt, IAbilityHost& host, IUIDelegate& ui,
            FunctionRef<void(Answer&)> computer, IAnswerSink& sink) {
    // The captured references stay valid because Ask's frame, which holds both lambdas, is
    // suspended until RouteQuestion ends.
    auto chosen = [&]() -> Routine {
        Answer answer;
        computer(answer);
        if (answer.Answered()) sink.Play(answer);
        co_return;
    };
    auto presented = [&]() -> Routine {
        Answer answer;
        co_await Presented(prompt, ui, sink, answer);
        if (answer.State == Answer::Is::LeftToComputer) {
            answer = Answer{};
            computer(answer);
        }
        // Declined counts as answered, so a cancelled dialog reaches Play too.
        if (answer.Answered()) sink.Play(answer);
    };
    co_await RouteQuestion(question, host, {chosen, presented});
}

// Taking the prompt by value keeps it in the coroutine frame while the presentation is suspended.
Routine PresentTo(Prompt prompt, IUIDelegate& ui, IAnswerSink& sink, IAbilityHost& host,
                  FunctionRef<Routine(IComputerOpponent&)> computer) {
    Answer answer;
    co_await Presented(prompt, ui, sink, answer);
    if (answer.State == Answer::Is::LeftToComputer) {
        IComputerOpponent* opponent = host.ComputerOpponent();
        if (!opponent)
            throw std::logic_error("No computer opponent to answer the " +
                                   std::string(ToString(FamilyOf(prompt))) + " question");
        co_await computer(*opponent);
    } else if (answer.Answered()) {
        sink.Play(answer);
    }
}

}  // namespace kt
