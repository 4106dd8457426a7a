#pragma once
// The board's input slots: where the widgets of one mounted board send local input.
//
// A slot is an ordered list of handlers (MulticastSlot). The UI delegate fills every slot afresh
// when it mounts a board, each with one handler of its own; the player area and the dialogs add
// theirs after that, and may save a slot's list, replace it and put it back while they own the
// input (the purchase-targeting state). A slot belongs to one board, never to the process: two
// games in one process never reach each other's handlers.
//
// The market cards' own slots (select, drag, view) are the card views' MarketSlots, one set of
// the board's; the others name cards by id, so they say nothing of the views that show them.

#include "ui/cards/views/rules_model.h"  // first: the rules' headers before Qt's

#include <cstdint>

#include "ui/cards/market/market_cards.h"
#include "ui/cards/widgets/widget_slots.h"

namespace kt {

struct BoardSlots {
    MulticastSlot<> PassPhase;
    MulticastSlot<> PushCard;
    MulticastSlot<int32_t> SwipePushCard;                      // seat
    MulticastSlot<int32_t> PurchaseTarnCard;                   // Tarn card id
    MulticastSlot<int32_t, int32_t> PurchaseAdvancement;       // Advancement id, target card id
    MulticastSlot<int32_t> UseTarnCard;                        // Tarn card id
    MulticastSlot<> DeselectCommonsAdvancement;
    MulticastSlot<bool, bool> ExpandAdvancementCommons;        // expanded, by a swipe
    MulticastSlot<bool, bool> ExpandTarnCommons;               // expanded, by a swipe
    MulticastSlot<int32_t, int32_t, int32_t> DeckCardPressed;  // seat, card id, card index
    MulticastSlot<int32_t, int32_t, int32_t> OpenWorkshop;     // seat, Advancement id, kind
    MulticastSlot<int32_t> OpenCheatDialog;                    // seat
    MulticastSlot<> OpenMenu;
    MulticastSlot<> OpenManual;
    MulticastSlot<int32_t> UpdateViewedPlayer;                 // seat
    MulticastSlot<bool> PlayerAreaFocusChanged;                // focused
    MulticastSlot<> PlayerHUDChanged;
    MulticastSlot<int32_t> AmuletPressed;                      // seat
    // The player pressed a seat button, a HUD section button or a seat-switch key (the view
    // slots above are also raised when the board changes its own view).
    MulticastSlot<> ViewPressed;
    // Select a market card, drag one (Advancement or Tarn card) and drop it, open a Tarn card.
    MarketSlots Market;

    // Calls f(slot) for each of the 19 slots above Market, in declaration order.
    template <class F>
    void ForEach(F&& f) {
        f(PassPhase); f(PushCard); f(SwipePushCard); f(PurchaseTarnCard); f(PurchaseAdvancement);
        f(UseTarnCard); f(DeselectCommonsAdvancement); f(ExpandAdvancementCommons);
        f(ExpandTarnCommons); f(DeckCardPressed); f(OpenWorkshop); f(OpenCheatDialog); f(OpenMenu);
        f(OpenManual); f(UpdateViewedPlayer); f(PlayerAreaFocusChanged); f(PlayerHUDChanged);
        f(AmuletPressed); f(ViewPressed);
    }
    // The same for the eight market slots.
    template <class F>
    void ForEachMarket(F&& f) {
        f(Market.DelegateSelectCommonsAdvancement); f(Market.DelegateAdvancementDragStart);
        f(Market.DelegateAdvancementDragEnd); f(Market.DelegateViewTarnCard);
        f(Market.DelegateTarnDragStart); f(Market.DelegateTarnDragEnd);
        f(Market.DelegateAdvancementLiftRefused); f(Market.DelegateTarnLiftRefused);
    }
};

}  // namespace kt
