#pragma once
// What the two market views and their toggles ask of the game.
//
// The markets only show the game: they never reach the controller. Everything a player does on
// them goes through this one interface, which the board's local input slots implement and hand
// to the views when the board is mounted:
//
//   CardSlots                   the slots the market cards themselves invoke (select a card,
//                               lift one towards a field card and drop it, open a Tarn card);
//                               the purchase flow behind them checks and queues the action
//   ExpandAdvancementCommons    open (true) or close the Advancement market; the Tarn market
//                               hides or shows with it
//   ExpandTarnCommons           the same for the Tarn market
//
// `wasSwipeExpand` is true when a swipe or a command asked (the phone's market rows, the
// tutorial's commands), false for the toggles of `ExpandCommonsWidget`: after a swipe the board
// moves the phone widget's toggle to match, after a toggle it need not.
//
// A view given no input (a picture tool, a test of the view alone) ignores what would call it.

#include "ui/cards/views/rules_model.h"  // first: see there
#include "ui/cards/market/market_cards.h"

namespace kt {

class IMarketInput {
public:
    virtual ~IMarketInput() = default;
    virtual MarketSlots& CardSlots() = 0;
    virtual void ExpandAdvancementCommons(bool expanded, bool wasSwipeExpand) = 0;
    virtual void ExpandTarnCommons(bool expanded, bool wasSwipeExpand) = 0;
};

}  // namespace kt
