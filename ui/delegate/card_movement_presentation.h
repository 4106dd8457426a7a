#pragma once
// Cards moving on the board after the rules moved them: the markets dealt and refilled, market
// advancements discarded, and a seat's cards pushed, put back into its deck and discarded.
//
// Dealing starts every card's fly-in alongside (the game goes on while they land) and refreshes
// the market for the acting seat; an empty deal still refreshes and waits its frame. Discarding
// market advancements locks the seat's end-turn button while the cards leave and for 0.1 s more.
// Each of a seat's card movements runs one routine of the seat's HUD, hidden HUDs included, and
// ends when it ends; afterwards the HUD's pools hold what the model holds.
//
// The movements that fly a card between the markets and a seat (purchases, returns, gained
// copies, leaders) have no flight yet: they put the board straight into the model's state at
// once, so the board never falls behind the game and the game never waits on them.

#include "ui/delegate/ui_delegate.h"  // first: the rules' headers before Qt's

#include <cstdint>
#include <vector>

#include "engine/routine.h"

namespace kt::presentation {

inline constexpr double kDiscardAdvancementsWait = 0.1;

Routine DrawTarns(UIDelegate& delegate, std::vector<std::vector<TarnCardRef>> tarns);
Routine DrawAdvancements(UIDelegate& delegate, std::vector<AdvancementRef> advancements);
Routine DiscardAdvancements(UIDelegate& delegate, int32_t playerIdx, std::vector<AdvancementRef> advancementRefs);

// The seat's card movements, each one routine of its HUD.
enum class HUDMove {
    PushOnDeck,
    PushToField,
    AddFromDeck,           // pushed to the field straight from the deck
    PutInDeck,             // from the field
    PutInDeckFromDiscard,
    DiscardField,
    ClearDiscardField,
    DiscardDeckCard,
    DiscardFieldCard,
    DiscardTarn,
};
Routine RunHUDMove(UIDelegate& delegate, int32_t playerIdx, HUDMove move);

// A movement that has no flight yet: every HUD and both markets show the model at once.
void ShowMovedAtOnce(UIDelegate& delegate);

}  // namespace kt::presentation
