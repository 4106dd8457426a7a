#include "rules/prompts/ask.h"

#include "engine/log.h"
#include "rules/contracts/ui_delegate.h"

namespace kt {

namespace {

constexpr PromptFamily FamilyOfType(const BurrowWyrmPrompt&) { return PromptFamily::BurrowWyrm; }

}  // namespace

PromptFamily FamilyOf(const Prompt& prompt) {
    return std::visit([](const auto& p) { return FamilyOfType(p); }, prompt);
}

Routine Ask(const Question& question, const Prompt& prompt, IAbilityHost& host, IUIDelegate& ui,
            FunctionRef<void(Answer&)> computer, IAnswerSink& sink) {
    auto chosen = [&]() -> Routine {
        Answer answer;
        computer(answer);
        if (answer.Answered()) sink.Play(answer);
        co_return;
    };
    auto presented = [&]() -> Routine {
        Answer answer;
        for (;;) {
            co_await ui.Present(prompt, answer);
            if (!answer.Answered()) co_return;
            if (answer.State == Answer::Is::Declined || sink.Accepts(answer)) break;
            Log::Warning("Refused the answer to the " + std::string(ToString(FamilyOf(prompt))) +
                         " question: it is asked again");
            answer = Answer{};
            answer.RefusedKey = "ui_answer_refused";
        }
        sink.Play(answer);
    };
    co_await RouteQuestion(question, host, {chosen, presented});
}

}  // namespace kt
