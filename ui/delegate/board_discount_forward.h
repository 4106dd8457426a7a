#pragma once
// The board's forwards of the discount Advancement and currency exchange decisions to their
// dialogs: the flows' plain requests become the dialogs' own, and the dialogs' answers the flows'.

#include "ui/dialogs/currency_exchange_dialog.h"  // first: rules before Qt
#include "ui/dialogs/discount_dialog.h"

#include "ui/delegate/decision_dialogs.h"

namespace kt {

DiscountAdvancementDialogRequest ToDiscountDialog(const DiscountPrompt& r);
CurrencyExchangeDialogRequest ToExchangeDialog(const CurrencyExchangePrompt& r);

void OpenDiscountDialog(KTDiscountAdvancementDialogRoot& root, const DiscountPrompt& request,
                        GameState& gameState, DecisionAnswer<std::vector<Placement>> answer);
void OpenExchangeDialog(KTCurrencyExchangeDialogRoot& root, const CurrencyExchangePrompt& request,
                        GameState& gameState, DecisionAnswer<Currency> answer);

}  // namespace kt
