#pragma once
// The decision dialogs of the mounted board behind the decision flows' seam: each request goes to
// the dialog scene of its kind, found among the board's scenes when it is asked (a dialog that
// has not arrived, or a kind the board does not show yet, answers "cancelled", logged). The
// yes/no choice is the framework's dialog service's, drawn over its owner item and waited for on
// the board's scheduler; without them it answers "cancelled" too.
//
// The dialogs whose copy of a field card flies out of the board and back (Burrow Wyrm, the
// ability choice) are given the board's card places: the item of the player area that draws the
// card, found in the board's scenes. The priority question shows its conflict through the
// dialog service's message when there is one.

#include "ui/delegate/decision_dialogs.h"

#include <functional>
#include <memory>

#include "ui/delegate/board_scenes.h"

class QObject;
class QQuickItem;

namespace kt {

class GameState;
class IBoardCardPlaces;
class IDialogService;
class RoutineScheduler;

// Where the yes/no choice is asked; any of the three null: it is not asked.
struct ChoiceDialogs {
    IDialogService* service = nullptr;
    QQuickItem* owner = nullptr;  // the dialog goes (answering "cancelled") when its owner goes
    RoutineScheduler* routines = nullptr;
};

class BoardDecisionDialogs final : public IDecisionDialogs {
public:
    using SceneLookup = std::function<QObject*(BoardScene)>;
    using StateLookup = std::function<GameState*()>;
    using ChoiceLookup = std::function<ChoiceDialogs()>;
    // text localises the prompts' keys; none: the keys themselves.
    BoardDecisionDialogs(SceneLookup scenes, StateLookup state, ChoiceLookup choice = {}, TextLookup text = {});

    bool IsTransitioning(PromptFamily kind) const override;
    bool IsActive(PromptFamily kind) const override;
    bool IsChoiceOpen() const override;
    void Close(PromptFamily kind) override;
    void ShowRefusal(PromptFamily kind, const std::string& reasonKey) override;

    void OpenSelectCard(const CardChoicePrompt& request, DecisionAnswer<std::vector<int32_t>> answer) override;
    void OpenSelectLeader(const LeaderPrompt& request, DecisionAnswer<int32_t> answer) override;
    void OpenSelectAmulet(const AmuletPrompt& request, DecisionAnswer<int32_t> answer) override;
    void OpenFlipAmulet(const FlipAmuletPrompt& request, DecisionAnswer<bool> answer) override;
    void OpenReorderCards(const ReorderPrompt& request, DecisionAnswer<std::vector<int32_t>> answer) override;
    void ShowPassDevice(const PassDevicePrompt& request) override;
    void OpenChoice(const ChoicePrompt& request, DecisionAnswer<bool> answer) override;
    void OpenAbilityAndResourceGrant(const GrantPrompt& request,
                                     DecisionAnswer<std::vector<int32_t>> answer) override;
    void OpenMoveAdvancement(const MoveAdvancementPrompt& request, DecisionAnswer<MoveAdvancementAnswer> answer) override;
    void OpenSelectAbility(const AbilityPrompt& request, DecisionAnswer<AbilityAnswer> answer) override;
    void OpenDiscountAdvancement(const DiscountPrompt& request,
                                 DecisionAnswer<std::vector<Placement>> answer) override;
    void OpenCurrencyExchange(const CurrencyExchangePrompt& request, DecisionAnswer<Currency> answer) override;
    void OpenSpiritToWild(const SpiritToWildPrompt& request, DecisionAnswer<Currency> answer) override;
    void OpenBurrowWyrm(const BurrowWyrmPrompt& request, DecisionAnswer<bool> answer) override;
    void OpenAdvancementPriority(const PriorityPrompt& request, DecisionAnswer<int32_t> answer) override;

    // Where the board draws its field cards (what the flying dialogs are given).
    const std::shared_ptr<IBoardCardPlaces>& CardPlaces() const { return _places; }

private:
    QObject* Root(PromptFamily kind) const;
    SceneLookup _scenes;
    StateLookup _state;
    ChoiceLookup _choice;
    TextLookup _text;
    std::shared_ptr<IBoardCardPlaces> _places;
};

}  // namespace kt
