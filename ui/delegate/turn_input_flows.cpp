/*
 * Turns the local player's presses into passes, pushes and card actions, checking the game state
 * at each press. Uses of cards go through Queue to the controller, while passes and pushes go
 * through LocalInput, which says whether it took them. The pass is a chain, PassPhase to
 * AskPurchasable to Pass, where a link either asks and goes on in the dialog's callback or falls
 * straight through. Dialog answers can come after the game has moved on, so the code behind them
 * looks the state up again before acting. State, controller, input and dialogs come from the
 * board's getters at each call, and any of them may be null.
 */
#include "ui/delegate/turn_input_flows.h"  // first: the rules' headers before Qt's

#include "controller/game_controller.h"
#include "controller/legality.h"
#include "rules/transaction.h"

#include "engine/log.h"
#include "ui/board/area/player_area.h"
#include "ui/board/hud/player_hud.h"
#include "ui/delegate/local_input.h"

namespace kt {

TurnInputFlows::TurnInputFlows(InputFlowBoard board) : _board(std::move(board)) {}

TurnInputFlows::~TurnInputFlows() { *_alive = false; }

PlayerHUD* TurnInputFlows::HUD(int32_t seat) const {
    KTPlayerAreaSceneRoot* area = _board.Area ? _board.Area() : nullptr;
    return area ? area->GetPlayerHUD(seat) : nullptr;
}

// The action is dereferenced for the check before it is moved, so it must not be null. A missing
// controller counts as a refusal.
bool TurnInputFlows::Queue(ActionPtr action) {
    GameController* ctl = Ctl();
    return ctl && ctl->CanQueueAction(*action) && ctl->EnqueueAction(std::move(action));
}

// With no dialogs to ask through, `go` runs at once with false, so the caller takes its cancel
// path and the pass is not sent.
void TurnInputFlows::Ask(const ChoicePrompt& request, std::function<void(bool)> go) {
    IDecisionDialogs* dialogs = _board.Dialogs ? _board.Dialogs() : nullptr;
    if (!dialogs) return go(false);
    // Set before the dialog opens: an answer given from inside OpenChoice would otherwise be
    // followed by this line and leave the flag stuck on.
    _asking = true;
    // The callback holds the token weakly, so it expires with this object and a late answer
    // returns before it touches `this`.
    std::weak_ptr<bool> alive = _alive;
    dialogs->OpenChoice(request, [this, alive, go = std::move(go)](std::optional<bool> yes) {
        if (alive.expired()) return;
        // Cleared before `go`, because `go` may open the second reminder, which sets the flag
        // again; clearing it afterwards would let presses through while that dialog is open.
        _asking = false;
        // A dialog closed without an answer counts as a no.
        go(yes.value_or(false));
    });
}

// ---- the pass -----------------------------------------------------------------------------------

TurnInputFlows::Reminder TurnInputFlows::UsableReminder() const {
    GameState* gs = GS();
    if (!gs || !_board.Pref(kUsablePromptPref)) return Reminder::None;
    Player& player = gs->Players[static_cast<std::size_t>(gs->Turn.PlayerIdx)];
    AdvancementIndex& advancements = gs->GetAdvancementIndex();
    CardIndex& cards = gs->GetCardIndex();
    for (CardRef ref : player.Field) {
        if (!cards.Contains(ref.ID)) continue;
        // The first usable Advancement settles the result, since which reminder it is depends only
        // on the seat and the phase. Only Advancements are tested here, not the card's own or
        // temporary ability as in UsesCard.
        for (const AdvancementRef& adv : cards.Get(ref.ID).AdvancementRefs())
            if (advancements.Contains(adv.ID) && IsUsable(adv, player, *gs, ref))
                return player.HasSpoiled() || gs->Turn.Phase == Turn::ePhase::Harvest ? Reminder::UsableEnding
                                                                                       : Reminder::UsableContinuing;
    }
    return Reminder::None;
}

bool TurnInputFlows::PurchasableReminder() const {
    GameState* gs = GS();
    if (!gs || !_board.Pref(kPurchasablePromptPref) || gs->Turn.Phase != Turn::ePhase::Harvest) return false;
    Player& player = gs->Players[static_cast<std::size_t>(gs->Turn.PlayerIdx)];
    // Purchases already made this turn are counted from its transactions, so a card kind whose
    // limit is reached raises no reminder. With a limit of 1 and one Advancement bought, 1 < 1
    // fails and only the Tarn cards are still looked at.
    int32_t boughtAdvancements = 0, boughtTarns = 0;
    for (const Transaction& t : player.CurrentTurnTransactions) {
        if (t.PCardType() == Transaction::ePCardType::Advancement) ++boughtAdvancements;
        if (t.PCardType() == Transaction::ePCardType::TarnCard) ++boughtTarns;
    }
    if (boughtAdvancements < player.MaxAdvancementPurchase) {
        const bool soil = _board.Pref(kFertileSoilPromptPref);
        AdvancementIndex& advancements = gs->GetAdvancementIndex();
        // An Advancement missing from the index has no name to compare, so it counts as
        // purchasable. When the soil preference is off and Fertile Soil is all there is, the loop
        // ends without a result and the Tarn test decides.
        for (const AdvancementRef& ref : player.EvaluatePurchasableAdvancements(*gs))
            if (soil || !advancements.Contains(ref.ID) || advancements.Get(ref.ID).Data().Name != kFertileSoil)
                return true;
    }
    return boughtTarns < player.MaxTarnCardPurchase && !player.EvaluatePurchasableTarnCards(*gs).empty();
}

// The caller picks which buttons come back, but the pass itself is enabled again in each case
// where the seat has a HUD.
void TurnInputFlows::GiveControlsBack(int32_t seat, bool nextPhase, bool endTurn) {
    PlayerHUD* hud = HUD(seat);
    if (!hud) return;
    if (nextPhase) hud->SetNextPhaseInteractable(true);
    if (endTurn) hud->SetEndTurnInteractable(true);
    hud->EnablePassPhase();
}

void TurnInputFlows::PassPhase() {
    GameState* gs = GS();
    LocalInput* input = Input();
    if (!gs || !input || _asking) return;
    const int32_t seat = gs->Turn.PlayerIdx;
    // A pass already sent is not sent twice, and no reminder opens for it.
    if (!input->IsLocalTurnSeat(seat) || input->PassSent()) return;
    const Reminder usable = UsableReminder();
    if (usable == Reminder::None) return AskPurchasable(seat);
    const bool ending = usable == Reminder::UsableEnding;
    ChoicePrompt request;
    request.Seat = seat;
    request.Title = PromptText::Of("ui_usable_cards_title");
    request.Message = PromptText::Of(ending ? "ui_usable_cards_msg_end" : "ui_usable_cards_msg_continue");
    request.Yes = PromptText::Of(ending ? "ui_end_turn" : "ui_button_continue");
    request.No = PromptText::Of("ui_common_cancel");
    // A pass cannot be undone: its yes gives up the cards still to use.
    request.YesDestructive = true;
    Ask(request, [this, seat](bool yes) {
        // This reminder can appear in more than one phase, so both buttons are given back.
        if (!yes) return GiveControlsBack(seat, true, true);
        // A yes here does not pass yet: in the harvest phase the purchase reminder may still
        // follow, so one press can lead to two dialogs.
        AskPurchasable(seat);
    });
}

void TurnInputFlows::AskPurchasable(int32_t seat) {
    if (!PurchasableReminder()) return Pass(seat);
    ChoicePrompt request;
    request.Seat = seat;
    request.Title = PromptText::Of("ui_purchasable_cards_title");
    request.Message = PromptText::Of("ui_purchasable_cards_msg");
    request.Yes = PromptText::Of("ui_end_turn");
    request.No = PromptText::Of("ui_common_cancel");
    request.YesDestructive = true;  // the turn ends with the purchases not made
    Ask(request, [this, seat](bool yes) {
        // PurchasableReminder holds only in the harvest phase, so only the end-turn button has to
        // come back.
        if (!yes) return GiveControlsBack(seat, false, true);
        Pass(seat);
    });
}

// The phase is read now, after the reminders: a turn that moved on meanwhile passes what it is
// in now, and only for the seat that pressed.
void TurnInputFlows::Pass(int32_t seat) {
    GameState* gs = GS();
    LocalInput* input = Input();
    if (!gs || !input) return;
    const Turn::ePhase phase = gs->Turn.Phase;
    // The seat is compared first, so PassPressed is not called when the turn has gone to another
    // seat while a reminder was open.
    const bool queued = gs->Turn.PlayerIdx == seat && input->PassPressed();
    // A refused pass returns the button of the phase it was made in: next phase for planting, end
    // turn for harvest. In the discard phase neither button is touched and only the pass is
    // enabled below.
    if (!queued && phase != Turn::ePhase::Discard)
        return GiveControlsBack(seat, phase == Turn::ePhase::Planting, phase == Turn::ePhase::Harvest);
    if (PlayerHUD* hud = HUD(seat)) hud->EnablePassPhase();
}

// ---- the push -----------------------------------------------------------------------------------

void TurnInputFlows::DoPushCard() {
    GameState* gs = GS();
    LocalInput* input = Input();
    if (!gs || !input) return;
    const int32_t seat = gs->Turn.PlayerIdx;
    if (gs->Players[static_cast<std::size_t>(seat)].HasSpoiled()) return;
    if (input->PushSent()) return;  // one push until the controller gives the control back
    // A refused push gives both controls back, or the seat could neither push nor pass.
    if (!input->PushPressed()) {
        if (PlayerHUD* hud = HUD(seat)) {
            hud->EnablePushing();
            hud->EnablePassPhase();
        }
    }
}

void TurnInputFlows::DoSwipePushCard(int32_t seat) {
    GameState* gs = GS();
    LocalInput* input = Input();
    // A swipe names its own seat, while DoPushCard acts for the turn seat, so the two must agree
    // before it is handed on.
    if (!gs || !input || seat != input->ActingSeat() || seat != gs->Turn.PlayerIdx) return;
    if (gs->Config->IsHotseat() ? !input->IsLocalHumanSeat(seat) : !input->IsLocalTurnSeat(seat)) return;
    DoPushCard();
}

// ---- use ----------------------------------------------------------------------------------------

bool TurnInputFlows::UsesCard(int32_t seat, int32_t cardId) const {
    GameState* gs = GS();
    LocalInput* input = Input();
    if (!gs || !input || gs->Config->Soak() || seat != gs->Turn.PlayerIdx || !input->IsLocalTurnSeat(seat))
        return false;
    Player& player = gs->Players[static_cast<std::size_t>(seat)];
    const std::optional<CardRef> ref = FieldRefOf(player, cardId);
    CardIndex& cards = gs->GetCardIndex();
    if (!ref || !cards.Contains(cardId)) return false;
    // The cheapest answers come first: the card's own ability, then its Advancements. Past this
    // point only the harvest phase can still make the card usable, by a leader upgrade or a
    // temporary ability.
    if (IsUsable(*ref, player, *gs)) return true;
    Card& card = cards.Get(cardId);
    AdvancementIndex& advancements = gs->GetAdvancementIndex();
    for (const AdvancementRef& adv : card.AdvancementRefs())
        if (advancements.Contains(adv.ID) && IsUsable(adv, player, *gs, *ref)) return true;
    if (gs->Turn.Phase != Turn::ePhase::Harvest) return false;
    const Currency available = AvailableResources(player, *gs);
    // Only the card's first Advancement is considered for the upgrade. With a cost of 5 and 3 mana
    // available, it still qualifies if the alternative cost can be paid.
    if (!card.AdvancementRefs().empty() && advancements.Contains(card.AdvancementRefs()[0].ID)) {
        const Advancement& first = advancements.Get(card.AdvancementRefs()[0].ID);
        if (first.IsLeader() && first.GetLeaderData().EverAllowUpgrade && first.Active &&
            (available.Mana >= first.Data().Cost || first.CanAffordUpgradeAltCost(available)))
            return true;
    }
    const auto& temp = card.TempAbility();
    return temp && temp->Ability && temp->Ability->IsUsable(player, *gs, *ref) && !player.HasInvokedTempAbility(*ref);
}

bool TurnInputFlows::DoDeckCardPressed(int32_t seat, int32_t cardId) {
    if (!UsesCard(seat, cardId)) return false;
    UseCard(seat, cardId);
    return true;
}

void TurnInputFlows::UseCard(int32_t seat, int32_t cardId) {
    IDecisionDialogs* dialogs = _board.Dialogs ? _board.Dialogs() : nullptr;
    GameState* gs = GS();
    if (!dialogs || !gs) return;
    std::weak_ptr<bool> alive = _alive;
    const int32_t turn = gs->Turn.Num;
    auto prompt = PromptOf<AbilityPrompt>(seat);
    prompt.CardID = cardId;
    dialogs->OpenSelectAbility(prompt, [this, alive, gs, turn, seat, cardId](std::optional<AbilityAnswer> a) {
        // The state pointer is compared before it is dereferenced, so an answer from a game since
        // replaced is dropped. The turn number and seat drop one from an earlier turn.
        if (alive.expired() || !a || GS() != gs || gs->Turn.Num != turn || gs->Turn.PlayerIdx != seat) return;
        Player& player = gs->Players[static_cast<std::size_t>(seat)];
        // The card may have left the field while the dialog was open.
        if (!FieldRefOf(player, cardId)) return;
        ActionPtr action = UseAction(*gs, seat, cardId, *a);
        if (!action) return;
        if (!Queue(std::move(action))) Log::Warning("The controller refused the use of card " + std::to_string(cardId));
    });
}

ActionPtr TurnInputFlows::UseAction(GameState& gs, int32_t seat, int32_t cardId, const AbilityAnswer& answer) {
    if (seat < 0 || seat >= gs.NumPlayers()) return nullptr;
    Player& player = gs.Players[static_cast<std::size_t>(seat)];
    if (answer.Chosen == AbilityAnswer::Kind::UpgradeLeader) {
        AdvancementIndex& advancements = gs.GetAdvancementIndex();
        if (!advancements.Contains(answer.AdvancementID)) return nullptr;
        const Advancement& leader = advancements.Get(answer.AdvancementID);
        // A leader the seat can only pay for in spirit tokens is upgraded with that cost: the plain
        // upgrade would be refused for want of mana.
        const Currency available = AvailableResources(player, gs);
        std::optional<Transaction> payment;
        // With a cost of 5 and 3 mana, the token payment is worked out; with 5 mana the test fails
        // and the plain upgrade is used.
        if (leader.IsLeader() && available.Mana < leader.Data().Cost && leader.CanAffordUpgradeAltCost(available)) {
            payment = Transaction::CalculateSpiritTokenTransaction(Transaction::ePCardType::Advancement,
                                                                   leader.GetLeaderData().AltUpgradeCost, available);
            // A payment that does not come out valid is dropped, which leaves the plain upgrade
            // for the controller to judge.
            if (!payment->Valid()) payment.reset();
        }
        return std::make_shared<UpgradeLeaderAction>(seat, answer.AdvancementID, cardId, payment.has_value(), payment);
    }
    // The temporary ability is meant only when no Advancement was picked; an answer that carries
    // an Advancement's id goes on to the invocations below.
    if (answer.HasTempAbility && answer.AdvancementID == kNullCardId)
        return std::make_shared<InvokeTempAbilityAction>(seat, cardId);
    if (answer.Vertical) return std::make_shared<InvokeVerticalAdvancementAction>(seat, answer.AdvancementID);
    return std::make_shared<InvokeAdvancementAction>(seat, answer.AdvancementID, false);
}

bool TurnInputFlows::DoUseTarnCard(int32_t tarnCardId) {
    GameState* gs = GS();
    LocalInput* input = Input();
    if (!gs || !input) return false;
    const int32_t seat = gs->Turn.PlayerIdx;
    if (!input->IsLocalTurnSeat(seat) || !gs->GetTarnCardIndex().Contains(tarnCardId)) return false;
    Player& player = gs->Players[static_cast<std::size_t>(seat)];
    // The lookup among the player's own cards is also the ownership test: a Tarn card that exists
    // in the game but is not this seat's gives no reference.
    const std::optional<TarnCardRef> ref = player.FindRef(gs->GetTarnCardIndex().Get(tarnCardId));
    if (!ref || !IsUsable(*ref, player, *gs)) return false;
    return Queue(std::make_shared<InvokeTarnCardAction>(seat, tarnCardId, false));
}

}  // namespace kt
