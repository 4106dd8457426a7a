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
// The movements that fly a card between the markets and a seat (purchases, returns, a card
// gained from another seat) have no flight yet: they put the board straight into the model's
// state at once, so the board never falls behind the game and the game never waits on them.

#include "ui/delegate/ui_delegate.h"  // first: the rules' headers before Qt's

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/routine.h"

namespace kt {
class PlayerHUD;
}

namespace kt::presentation {

inline constexpr double kDiscardAdvancementsWait = 0.1;

Routine DrawTarns(UIDelegate& delegate, std::vector<std::vector<TarnCardRef>> tarns);
Routine DrawAdvancements(UIDelegate& delegate, std::vector<AdvancementRef> advancements);
Routine DiscardAdvancements(UIDelegate& delegate, int32_t playerIdx, std::vector<AdvancementRef> advancementRefs);

// One of the seat's card movements: `move` is the HUD routine that shows it (PlayerHUD's
// PushOnDeck, DiscardField, ...), run on the seat's HUD, shown or hidden, to its end. A board of
// plain seats has no such routines: the seat is shown afresh from the model instead.
Routine RunHUDMove(UIDelegate& delegate, int32_t playerIdx, std::function<Routine(PlayerHUD&)> move);

// Leaders: shown on the leader's card when the seat's field holds it; a leader given to no
// field card shows in the seat's final points instead. An upgrade of a card not in the field
// shows nothing.
Routine GiveLeader(UIDelegate& delegate, int32_t playerIdx, const Card& card, LeaderRef leader);
Routine UpgradeLeader(UIDelegate& delegate, int32_t playerIdx, const Card& card, LeaderRef leader);
// A copy given for this turn: while another seat is on screen the seat's HUD is only rebuilt
// (one frame); a copy of one of its own field cards flies out of that card; a card taken from
// another seat has no flight yet and shows at once.
Routine GiveDuplicateCard(UIDelegate& delegate, int32_t playerIdx, CardRef card);

// A movement that has no flight yet: every HUD and both markets show the model at once.
void ShowMovedAtOnce(UIDelegate& delegate);

}  // namespace kt::presentation
