/*
 * Translates two decision requests into the form their dialogs take, opens the dialog, and
 * translates its result back for the flow that asked. The two conversion functions fill a fresh
 * request field by field and touch no game state; the two opening functions pass that request on
 * with a callback holding the flow's answer.
 */
#include "ui/delegate/board_discount_forward.h"

#include <utility>

namespace kt {

namespace {

// Each of the four ids is wrapped in its own reference type and passed on as it came, without a
// check here for which of them is set.
DialogSource AskingSource(const PromptSource& asking) {
    DialogSource s;
    s.card = CardRef(asking.CardID);
    s.tarn = TarnCardRef(asking.TarnCardID);
    s.activeAdvancement = AdvancementRef(asking.AdvancementID);
    s.amulet = AmuletRef(asking.AmuletID);
    return s;
}

}  // namespace

DiscountAdvancementDialogRequest ToDiscountDialog(const DiscountPrompt& r) {
    DiscountAdvancementDialogRequest d;
    d.invokingPlayerIdx = r.Seat;
    // There is no default case, so a mode added to the enum needs its own line here, or d.mode
    // keeps its initial value.
    switch (r.Kind) {
        case DiscountPrompt::Mode::Discount: d.mode = DiscountMode::Discount; break;
        case DiscountPrompt::Mode::Free: d.mode = DiscountMode::Free; break;
        case DiscountPrompt::Mode::Workshop: d.mode = DiscountMode::Workshop; break;
    }
    d.advancementIds = r.AdvancementIds;
    d.fieldCardIds = r.FieldCardIds;
    d.source = AskingSource(r.Source);
    d.discount = r.Discount;
    return d;
}

CurrencyExchangeDialogRequest ToExchangeDialog(const CurrencyExchangePrompt& r) {
    CurrencyExchangeDialogRequest d;
    d.invokingPlayerIdx = r.Seat;
    d.playerCurrency = r.Available;
    d.source = AskingSource(r.Source);
    d.inputs = r.Inputs;
    d.outputs = r.Outputs;
    d.maxTokens = r.MaxTokens;
    d.inputIncrement = r.InputIncrement;
    d.modifier = r.Preview;
    return d;
}

void OpenDiscountDialog(KTDiscountAdvancementDialogRoot& root, const DiscountPrompt& request,
                        GameState& gameState, DecisionAnswer<std::vector<Placement>> answer) {
    root.Open(ToDiscountDialog(request), gameState,
              [answer = std::move(answer)](std::optional<std::vector<DiscountPlacement>> placed) {
                  // No value means cancelled and is passed on as such, while an empty list is a
                  // real answer with no placements. Two placements come back as two, in the
                  // dialog's order.
                  if (!answer) return;
                  if (!placed) return answer(std::nullopt);
                  std::vector<Placement> out;
                  for (const DiscountPlacement& p : *placed) out.push_back({p.advancementId, p.targetCardId, p.indexInCard});
                  answer(std::move(out));
              });
}

void OpenExchangeDialog(KTCurrencyExchangeDialogRoot& root, const CurrencyExchangePrompt& request,
                        GameState& gameState, DecisionAnswer<Currency> answer) {
    root.Open(ToExchangeDialog(request), gameState, [answer = std::move(answer)](std::optional<Currency> chosen) {
        if (answer) answer(chosen);
    });
}


}  // namespace kt
