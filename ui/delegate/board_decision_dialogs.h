#pragma once
// The decision dialogs of the mounted board behind the decision flows' seam: each request goes to
// the dialog scene of its kind, found among the board's scenes when it is asked (a dialog that
// has not arrived, or a kind the board does not show yet, answers "cancelled", logged).

#include "ui/delegate/decision_dialogs.h"

#include <functional>

#include "ui/delegate/board_scenes.h"

class QObject;

namespace kt {

class GameState;

class BoardDecisionDialogs final : public IDecisionDialogs {
public:
    using SceneLookup = std::function<QObject*(BoardScene)>;
    using StateLookup = std::function<GameState*()>;
    BoardDecisionDialogs(SceneLookup scenes, StateLookup state);

    bool IsTransitioning(DecisionDialog kind) const override;
    bool IsActive(DecisionDialog kind) const override;
    bool IsChoiceOpen() const override { return false; }
    void Close(DecisionDialog kind) override;
    void ShowRefusal(DecisionDialog kind, const std::string& reasonKey) override;

    void OpenSelectCard(const CardChoiceRequest& request, DecisionAnswer<std::vector<int32_t>> answer) override;
    void OpenSelectLeader(const SelectLeaderRequest& request, DecisionAnswer<int32_t> answer) override;
    void OpenSelectAmulet(const SelectAmuletRequest& request, DecisionAnswer<int32_t> answer) override;
    void OpenFlipAmulet(const FlipAmuletRequest& request, DecisionAnswer<bool> answer) override;
    void OpenReorderCards(const ReorderCardsRequest& request, DecisionAnswer<std::vector<int32_t>> answer) override;
    void ShowPassDevice(const PassDeviceRequest& request) override;
    void OpenChoice(const ChoiceRequest& request, DecisionAnswer<bool> answer) override;
    void OpenAbilityAndResourceGrant(const AbilityAndResourceGrantRequest& request,
                                     DecisionAnswer<std::vector<int32_t>> answer) override;
    void OpenMoveAdvancement(const MoveAdvancementRequest& request, DecisionAnswer<MoveAdvancementAnswer> answer) override;
    void OpenSelectAbility(const SelectAbilityRequest& request, DecisionAnswer<SelectAbilityAnswer> answer) override;
    void OpenDiscountAdvancement(const DiscountAdvancementRequest& request,
                                 DecisionAnswer<std::vector<Placement>> answer) override;
    void OpenCurrencyExchange(const CurrencyExchangeRequest& request, DecisionAnswer<Currency> answer) override;
    void OpenSpiritToWild(const SpiritToWildRequest& request, DecisionAnswer<Currency> answer) override;
    void OpenBurrowWyrm(const BurrowWyrmRequest& request, DecisionAnswer<bool> answer) override;
    void OpenAdvancementPriority(const AdvancementPriorityRequest& request, DecisionAnswer<int32_t> answer) override;

private:
    QObject* Root(DecisionDialog kind) const;
    SceneLookup _scenes;
    StateLookup _state;
};

}  // namespace kt
