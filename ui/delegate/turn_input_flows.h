#pragma once
// The local player's other turn input: the pass (with its two reminders first), the push by
// button or swipe, a press on a field card (use one of its abilities, or look at it) and the use
// of an owned Tarn card.
//
// Pass. The HUD has dimmed its pass control before the press arrives. With the usable-card
// reminder on, a field card with an ability usable now asks whether to end the turn (to go on to
// the harvest in the planting phase of a seat that has not spoiled); with the purchasable-card
// reminder on, in the harvest phase, a card the seat can still afford asks too ("Fertile Soil"
// counts only with its own preference). With both off, or nothing to remind of, the pass is
// queued at once, in the same frame. A cancelled reminder, or a pass the controller refuses,
// gives the controls back; every path ends with the can-pass flag set again. Presses while a
// reminder is open are dropped: the reminder's answer decides.
//
// Use. A press on a card of the turn seat's own field, by the human at this device, outside a
// soak game, uses the card when it (or one of its Advancements, its leader's upgrade, its
// temporary ability) can be used now; the player picks which in the ability dialog. A leader
// the seat can only pay for with its alternative cost is upgraded with that cost, paid in
// spirit tokens. Any other press is a look at the card (the field card zoom's).

#include "ui/delegate/purchase_flows.h"  // first: the rules' headers before Qt's

#include <cstdint>
#include <memory>

namespace kt {

class PlayerHUD;

class TurnInputFlows {
public:
    static constexpr const char* kUsablePromptPref = "kt_enable_usable_card_prompts";
    static constexpr const char* kPurchasablePromptPref = "kt_enable_purchasable_card_prompts";
    static constexpr const char* kFertileSoilPromptPref = "kt_enable_purchasable_card_prompt_soil";
    static constexpr const char* kFertileSoil = "Fertile Soil";

    explicit TurnInputFlows(InputFlowBoard board);
    ~TurnInputFlows();

    void PassPhase();
    bool ReminderOpen() const { return _asking; }
    void DoPushCard();
    void DoSwipePushCard(int32_t seat);

    // True when the press used the card (the ability dialog opened); false: a look.
    bool DoDeckCardPressed(int32_t seat, int32_t cardId);
    // Whether a press on the card uses it now (see above).
    bool UsesCard(int32_t seat, int32_t cardId) const;
    bool DoUseTarnCard(int32_t tarnCardId);
    // The action the ability dialog's answer plays for `seat`'s card; null for a leader not in the game.
    static ActionPtr UseAction(GameState& gs, int32_t seat, int32_t cardId, const AbilityAnswer& answer);

    // The reminders that a pass would show now, in order; for the pass and its tests.
    enum class Reminder { None, UsableEnding, UsableContinuing, Purchasable };
    Reminder UsableReminder() const;
    bool PurchasableReminder() const;

private:
    GameState* GS() const { return _board.State ? _board.State() : nullptr; }
    GameController* Ctl() const { return _board.Controller ? _board.Controller() : nullptr; }
    LocalInput* Input() const { return _board.Input ? _board.Input() : nullptr; }
    PlayerHUD* HUD(int32_t seat) const;
    void AskPurchasable(int32_t seat);
    void Pass(int32_t seat);
    void GiveControlsBack(int32_t seat, bool nextPhase, bool endTurn);
    void Ask(const ChoicePrompt& request, std::function<void(bool)> go);
    void UseCard(int32_t seat, int32_t cardId);
    bool Queue(ActionPtr action);

    InputFlowBoard _board;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    bool _asking = false;
};

}  // namespace kt
