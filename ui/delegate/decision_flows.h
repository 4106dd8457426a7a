#pragma once
// The decision flows of the board: what the UI delegate does when a card ability, the discard
// phase or the game start asks a human on this device for a choice.
//
// Every flow is one routine: it waits until its dialog may open (the pause menu closed, the
// dialog's show or hide transition over; the yes/no questions also until the dialog service has
// no dialog up, the game-start choices until the previous seat's dialog is no longer active),
// resolves the asking card among the seat's own cards so the dialog can show it, opens the
// dialog through IDecisionDialogs (decision_dialogs.h), waits for the answer and queues it on the
// game controller as the decision action. The answer takes effect only when the controller plays
// that action, exactly like a computer seat's or a remote peer's; no flow writes the game state
// (the field reorder sorts a copy for its dialog).
//
// A cancelled dialog queues the declined form of its answer. So does a dialog that is still open
// when its asking card leaves the seat's cards or its seat leaves the game (the dialog is
// closed); when the game itself goes from the flows (Detach, another game attached, the flows
// destroyed) nothing is queued and the routine ends. An answer the rules refuse
// (GameController::CanQueueAction) is never queued: the dialog shows why and opens again.
// An asking card of a kind the flow cannot show is logged as an error and the dialog opens
// without it, so the decision still ends.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/routine.h"
#include "rules/contracts/ui_delegate.h"
#include "ui/delegate/decision_dialogs.h"

namespace kt {

class DecisionFlows {
public:
    struct Hooks {
        // The pause menu or the manual is open.
        std::function<bool()> Paused;
        // Shows the seat's field section on its HUD (after a free Advancement was placed).
        std::function<void(int32_t seat)> ShowField;
        // A timed wait on the board's clock; none: no wait.
        std::function<Routine(double seconds)> Wait;
    };

    // dialogs may be null: every decision then answers as cancelled (logged).
    DecisionFlows(IDecisionDialogs* dialogs, Hooks hooks);
    ~DecisionFlows();
    DecisionFlows(const DecisionFlows&) = delete;
    DecisionFlows& operator=(const DecisionFlows&) = delete;

    // The game the flows answer for; a flow still running for a previous game queues nothing.
    void Attach(GameState& gameState, GameController& controller);
    void Detach();
    void SetDialogs(IDecisionDialogs* dialogs);

    Routine RunDiscardCardDialog(CardRef card, Player& player, IPhysicalCard& source,
                                 Player& sourcePlayer);
    Routine RunDiscardCardsDialog(const std::vector<CardRef>& cards, Player& player,
                                  IPhysicalCard& source, bool overrideShuffle);
    Routine RunChooseCardToResourceModDialog(const std::vector<CardRef>& cards, Player& player,
                                             Currency mod, IPhysicalCard& source);
    Routine RunSunstoneAerieDialog(Player& player, IPhysicalCard& source, Currency cost);
    Routine RunFlipManaTokenDialog(Player& player, IPhysicalCard& source);
    Routine RunReorderFieldDialog(int32_t playerIdx);
    Routine ChooseLeader(const std::vector<LeaderRef>& choices, int32_t idx,
                         GameController& gameController);
    // The families asked through Ask: the prompt's dialog, its answer given, declined (cancelled,
    // gone with its asking card or seat) or left unanswered when the game went. Queues nothing.
    Routine Present(const Prompt& prompt, Answer& answer);
    Routine RunFreeAdvancementDialog(const std::vector<AdvancementRef>& commons,
                                     bool countsAsPurchase, Player& player, IPhysicalCard& source);
    Routine RunObtainDiscountedAdvancementDialog(const std::vector<AdvancementRef>& commons,
                                                 int32_t discount, Player& player,
                                                 IPhysicalCard& source, IPhysicalCard& context);
    Routine RunReorderDeckDialog(int32_t playerIdx, int32_t startOffset, int32_t length);
    Routine ChooseAmulet(const std::vector<AmuletRef>& choices, int32_t playerIdx,
                         GameController& gameController);
    Routine RunCurrencyExchangeDialog(const CurrencyMapFunc& modifierFunc,
                                      eAbilityBenefits inputCurrencies, int32_t inputIncrement,
                                      int32_t maximumInput, eAbilityBenefits outputCurrencies,
                                      Player& player, IPhysicalCard& source);
    Routine RunBarkarbWorkshopDialog(Player& player, Advancement& source, Card& sourceContext);

    // The hot-seat pass-to screen; nothing waits for it.
    void ShowPassDevice(int32_t seat);

    // What the running flows share with this object; it outlives the object while a flow waits.
    struct Life;

private:
    std::shared_ptr<Life> _life;
};

}  // namespace kt
