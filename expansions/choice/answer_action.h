#pragma once
// An ability's answer turned into its decision action: the ability gives the one function that
// builds the action of an answer (beside its own code), and this sink asks the controller
// whether it would take a person's answer and queues it. The function returns one action, or
// the several actions of one answer (the first stands for them all when the rules are asked).

#include <algorithm>
#include <type_traits>
#include <utility>
#include <vector>

#include "controller/decision_actions.h"
#include "controller/game_controller.h"
#include "rules/advancement.h"
#include "rules/player.h"
#include "rules/prompts/ask.h"
#include "rules/tarn_card.h"

namespace kt {

template <class Make>
class AnswerAction final : public IAnswerSink {
public:
    AnswerAction(GameController& controller, Make make) : _controller(controller), _make(std::move(make)) {}
    bool Accepts(const Answer& answer) override {
        if constexpr (kSeveral) {
            const std::vector<ActionPtr> actions = _make(answer);
            return actions.empty() || _controller.CanQueueAction(*actions.front());
        } else {
            return _controller.CanQueueAction(*_make(answer));
        }
    }
    void Play(const Answer& answer) override {
        if constexpr (kSeveral) {
            for (const ActionPtr& action : _make(answer)) _controller.EnqueueAction(action);
        } else {
            _controller.EnqueueAction(_make(answer));
        }
    }

private:
    static constexpr bool kSeveral =
        std::is_same_v<std::invoke_result_t<Make&, const Answer&>, std::vector<ActionPtr>>;
    GameController& _controller;
    Make _make;
};

// "Discard up to `max` of the cards", asked by the source of its seat (the several form of the
// select-card dialog).
inline CardChoicePrompt DiscardSeveralPrompt(const Player& player, const IPhysicalCard& source,
                                             const std::vector<CardRef>& cards, int32_t max) {
    auto prompt = ChooseAmong(player.Seat(), AskingCard(player, source), IdsOf(cards), "ui_discard_cards",
                              "ui_button_discard");
    prompt.Several = true;
    prompt.MaxSelections = max;
    return prompt;
}

// Its answer: the controller always receives exactly `max` discards, the chosen ones (which
// keep overrideShuffle), then declined ones.
inline std::vector<ActionPtr> DiscardSeveralActions(int32_t seat, const IPhysicalCard& source, const Answer& answer,
                                                    int32_t max, bool overrideShuffle) {
    std::vector<ActionPtr> actions;
    for (int32_t id : answer.Ids())
        if (static_cast<int32_t>(actions.size()) < max)
            actions.push_back(std::make_shared<DecisionDiscardAction>(seat, id, source.Type(), source.ID, overrideShuffle));
    while (static_cast<int32_t>(actions.size()) < max)
        actions.push_back(std::make_shared<DecisionDiscardAction>(seat, kNullCardId, source.Type(), source.ID, false));
    return actions;
}

// The answer to "modify one of the cards": the chosen card gets what `mod` gives it (a card not
// among them, or the declined answer, nothing).
template <class Mod>
std::shared_ptr<DecisionResourceModAction> ModifiedCard(int32_t seat, const IPhysicalCard& source, const Answer& answer,
                                                        const std::vector<CardRef>& cards, const Mod& mod) {
    const int32_t id = answer.Id();
    const auto it = std::find_if(cards.begin(), cards.end(), [id](CardRef c) { return c.ID == id; });
    return std::make_shared<DecisionResourceModAction>(seat, id, it == cards.end() ? Currency::Zero : mod(*it),
                                                       source.Type(), source.ID);
}

// "Gain `yes` or `no`?", asked by the source (an Advancement or an amulet) working for `context`
// (the field card an Advancement works for), and its answer: the tokens chosen; a dialog that
// goes away reads as the second.
template <class Source>
ChoicePrompt ResourceChoicePrompt(const Player& player, const Source& source, const IPhysicalCard& context,
                                  const Currency& yes, const Currency& no) {
    auto prompt = PromptOf<ChoicePrompt>(player.Seat(), AskingCard(player, source, &context));
    prompt.Title = PromptText::Of(source.Data().NameKey());
    prompt.Message = PromptText::Of("ui_resource_choice_msg").WithTokens("{{1}}", yes).WithTokens("{{2}}", no);
    prompt.Yes = PromptText::OfTokens(yes);
    prompt.No = PromptText::OfTokens(no);
    return prompt;
}
inline ActionPtr ResourceChoiceAction(int32_t seat, const IPhysicalCard& source, const IPhysicalCard& context,
                                      const Answer& answer, const Currency& yes, const Currency& no) {
    const int32_t on = source.Type() == ePCard::Advancement && context.Type() == ePCard::Card ? context.ID : kNullCardId;
    return std::make_shared<DecisionResourceModAction>(seat, kNullCardId, answer.Yes() ? yes : no, source.Type(),
                                                       source.ID, on);
}

// "Discard the Tarn card for `tokens`?" (a Tarn card that trades its points for what the seat has
// spare when bought), and its answer: the tokens for yes, nothing for no or a dialog gone.
inline ChoicePrompt TokensForTarnPrompt(const Player& player, const TarnCard& source, const Currency& tokens) {
    auto prompt = PromptOf<ChoicePrompt>(player.Seat(), AskingCard(player, source));
    const std::string name = source.Data().NameKey();
    prompt.Title = PromptText::Of(name);
    prompt.Message = PromptText::Of("ui_discard_card_for_currency_msg").WithKey("{{cardName}}", name).WithTokens("{{n}}", tokens);
    return prompt;
}
inline ActionPtr TokensForTarnAction(int32_t seat, const TarnCard& source, const Answer& answer, const Currency& tokens) {
    return std::make_shared<DecisionResourceModAction>(seat, kNullCardId, answer.Yes() ? tokens : Currency::Zero,
                                                       source.Type(), source.ID);
}

}  // namespace kt
