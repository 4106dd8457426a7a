#pragma once
// The dialogs a decision flow opens, as the flows see them: one prompt per family of dialog
// (rules/prompts/prompts.h: seats, card ids, text keys; never a view or a Qt item) and one answer
// callback. The decision flows (decision_flows.h) turn an answer into the decision action they
// queue; a dialog never queues anything and never writes the game state.
//
// Answers. Each Open… call shows its dialog and returns at once. The dialog calls its callback
// exactly once, on the main thread, on a later frame: with a value when the player confirms,
// with std::nullopt when the player cancels, or when the dialog goes away without an answer
// (its scene unloaded, Close called, the implementation destroyed). A dialog kind the
// implementation cannot show answers std::nullopt too, at once or later; the flow then queues
// its declined answer, so nothing waits for ever. Kinds without a cancel button (leader, amulet,
// Burrow Wyrm, the yes/no choice) still answer std::nullopt when they go away.
//
// Refusals. Before queueing, a flow asks the rules whether they accept the answer; a refused
// answer is shown (ShowRefusal) and the same dialog opens again, so a refused value never
// reaches the log.
//
// Waiting. Each kind is one dialog instance, reused by successive decisions; a flow opens it only
// once its show or hide transition is over (IsTransitioning), and the game-start choices only once
// the previous seat's dialog is no longer active (IsActive). The yes/no choice is the dialog
// service's; IsChoiceOpen is true while any of its dialogs is up.
//
// The implementation lives elsewhere (the board's dialogs; a fake in the tests).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/prompts/prompts.h"

namespace kt {

template <class T>
using DecisionAnswer = std::function<void(std::optional<T>)>;

class IDecisionDialogs {
public:
    virtual ~IDecisionDialogs() = default;

    virtual bool IsTransitioning(PromptFamily kind) const = 0;
    virtual bool IsActive(PromptFamily kind) const = 0;
    virtual bool IsChoiceOpen() const = 0;
    // Hides the dialog without an answer: its callback gets std::nullopt.
    virtual void Close(PromptFamily kind) = 0;
    // The rules refused the answer the dialog gave (an overspend, a slot that does not fit):
    // shows why (a localisation key) before the flow opens the dialog again for another answer.
    virtual void ShowRefusal(PromptFamily kind, const std::string& reasonKey) = 0;

    virtual void OpenSelectCard(const CardChoicePrompt& prompt,
                                DecisionAnswer<std::vector<int32_t>> answer) = 0;
    virtual void OpenSelectLeader(const LeaderPrompt& prompt,
                                  DecisionAnswer<int32_t> answer) = 0;
    virtual void OpenSelectAmulet(const AmuletPrompt& prompt,
                                  DecisionAnswer<int32_t> answer) = 0;
    virtual void OpenFlipAmulet(const FlipAmuletPrompt& prompt, DecisionAnswer<bool> answer) = 0;
    virtual void OpenReorderCards(const ReorderPrompt& prompt,
                                  DecisionAnswer<std::vector<int32_t>> answer) = 0;
    virtual void ShowPassDevice(const PassDevicePrompt& prompt) = 0;
    virtual void OpenChoice(const ChoicePrompt& prompt, DecisionAnswer<bool> answer) = 0;
    virtual void OpenAbilityAndResourceGrant(const GrantPrompt& prompt,
                                             DecisionAnswer<std::vector<int32_t>> answer) = 0;
    virtual void OpenMoveAdvancement(const MoveAdvancementPrompt& prompt,
                                     DecisionAnswer<MoveAdvancementAnswer> answer) = 0;
    virtual void OpenSelectAbility(const AbilityPrompt& prompt,
                                   DecisionAnswer<AbilityAnswer> answer) = 0;
    virtual void OpenDiscountAdvancement(const DiscountPrompt& prompt,
                                         DecisionAnswer<std::vector<Placement>> answer) = 0;
    virtual void OpenCurrencyExchange(const CurrencyExchangePrompt& prompt,
                                      DecisionAnswer<Currency> answer) = 0;
    virtual void OpenSpiritToWild(const SpiritToWildPrompt& prompt,
                                  DecisionAnswer<Currency> answer) = 0;
    virtual void OpenBurrowWyrm(const BurrowWyrmPrompt& prompt, DecisionAnswer<bool> answer) = 0;
    virtual void OpenAdvancementPriority(const PriorityPrompt& prompt,
                                         DecisionAnswer<int32_t> answer) = 0;

protected:
    IDecisionDialogs() = default;
    IDecisionDialogs(const IDecisionDialogs&) = default;
    IDecisionDialogs& operator=(const IDecisionDialogs&) = default;
};

}  // namespace kt
