#pragma once
// The board's input slots: where the widgets of one mounted board send local input.
//
// A slot is an ordered list of handlers (MulticastSlot). The UI delegate fills every slot afresh
// when it mounts a board, each with one handler of its own; the player area and the dialogs add
// theirs after that, and may save a slot's list, replace it and put it back while they own the
// input (the purchase-targeting state). A slot belongs to one board, never to the process: two
// games in one process never reach each other's handlers.
//
// Cards are named by id, so a slot says nothing of the views that show them.

#include <QPointF>

#include <cstdint>

#include "ui/cards/widgets/widget_slots.h"

namespace kt {

struct BoardSlots {
    MulticastSlot<> PassPhase;
    MulticastSlot<> PushCard;
    MulticastSlot<int32_t> SwipePushCard;                      // seat
    MulticastSlot<int32_t> PurchaseTarnCard;                   // Tarn card id
    MulticastSlot<int32_t, int32_t> PurchaseAdvancement;       // Advancement id, target card id
    MulticastSlot<int32_t> UseTarnCard;                        // Tarn card id
    MulticastSlot<int32_t, bool> SelectCommonsAdvancement;     // Advancement id, purchase
    MulticastSlot<> DeselectCommonsAdvancement;
    MulticastSlot<int32_t, bool> ViewTarnCard;                 // Tarn card id, from the field
    MulticastSlot<bool, bool> ExpandAdvancementCommons;        // expanded, by a swipe
    MulticastSlot<bool, bool> ExpandTarnCommons;               // expanded, by a swipe
    MulticastSlot<int32_t, int32_t, int32_t> DeckCardPressed;  // seat, card id, card index
    MulticastSlot<int32_t> AdvancementDragStart;               // Advancement id
    MulticastSlot<int32_t, QPointF> AdvancementDragEnd;        // Advancement id, drop point
    MulticastSlot<int32_t> TarnDragStart;                      // Tarn card id
    MulticastSlot<int32_t, QPointF> TarnDragEnd;               // Tarn card id, drop point
    MulticastSlot<int32_t, int32_t, int32_t> OpenWorkshop;     // seat, Advancement id, kind
    MulticastSlot<int32_t> OpenCheatDialog;                    // seat
    MulticastSlot<> OpenMenu;
    MulticastSlot<> OpenManual;
    MulticastSlot<int32_t> UpdateViewedPlayer;                 // seat
    MulticastSlot<bool> PlayerAreaFocusChanged;                // focused
    MulticastSlot<> PlayerHUDChanged;
    MulticastSlot<int32_t> AmuletPressed;                      // seat

    // Calls f(slot) for each of the 24 slots in declaration order.
    template <class F>
    void ForEach(F&& f) {
        f(PassPhase); f(PushCard); f(SwipePushCard); f(PurchaseTarnCard); f(PurchaseAdvancement);
        f(UseTarnCard); f(SelectCommonsAdvancement); f(DeselectCommonsAdvancement);
        f(ViewTarnCard); f(ExpandAdvancementCommons); f(ExpandTarnCommons); f(DeckCardPressed);
        f(AdvancementDragStart); f(AdvancementDragEnd); f(TarnDragStart); f(TarnDragEnd);
        f(OpenWorkshop); f(OpenCheatDialog); f(OpenMenu); f(OpenManual); f(UpdateViewedPlayer);
        f(PlayerAreaFocusChanged); f(PlayerHUDChanged); f(AmuletPressed);
    }
};

}  // namespace kt
