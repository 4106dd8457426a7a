#pragma once
// What the board's presentation operations share: the waits they use, the seat the markets are
// drawn for, and the resource and usable-card refreshes every other operation ends with.
//
// A presentation routine is what the game controller waits on, so every wait in it must end:
//  - a timed wait counts the host's scaled time, so the game's time scale shortens it; it ends
//    at once when there is no clock or the routine runs headless (no frames, no time passing);
//  - a board routine is run on its scene: when the scene goes (unmounted, the board torn down)
//    the board routine is dropped where it waits and the operation goes on without it, and a
//    tween it waits on ends when the tween is killed;
//  - the pause is waited out a frame at a time, and ends with the scene too.
// So the controller's next step always comes, whatever happened to the board meanwhile.
//
// The operations decide nothing of the rules and check no argument beyond what keeps them from
// crashing: a seat or card the board does not show is simply not shown.

#include "ui/delegate/ui_delegate.h"  // first: the rules' headers before Qt's

#include <QPointer>

#include <cstdint>

#include "engine/routine.h"

namespace kt {

class PlayerHUD;
class Time;

namespace presentation {

// Waits `seconds` of `time`'s scaled time; ends early when `scene` goes. No clock, a headless
// run or a seconds count of zero or less: ends at once.
Routine WaitSeconds(const Time* time, double seconds, QPointer<QObject> scene);
// Runs `inner` to its end unless `scene` goes first; then `inner` is dropped where it waits and
// this routine ends. `inner`'s error is rethrown. A scene already gone runs nothing.
Routine RunOnScene(Routine inner, QPointer<QObject> scene);
// Waits while the game is paused (the pause menu or the manual is open), asked once a frame.
Routine WhilePaused(UIDelegate& delegate, QPointer<QObject> scene);

// The HUD of `seat` on the mounted full board; null otherwise.
PlayerHUD* HUDOf(const UIDelegate& delegate, int32_t seat);
// `seat`'s player, or null for a seat outside the game.
Player* SeatPlayer(const UIDelegate& delegate, int32_t seat);
bool IsLocalHuman(const UIDelegate& delegate, int32_t seat);

// The affordable display of both markets with `turnSeat`'s player as the turn player and the
// viewed seat's as the viewed one; nothing when either seat is not in the game.
void RefreshMarketAffordability(UIDelegate& delegate, int32_t turnSeat);

// The seat's spendable and evaluated resources, then the markets: a local human's own (unless it
// has spoiled, when they stay as they are), any other seat's for the acting seat, so a human's
// affordability stays right through a computer's turn. Ends at once.
void UpdateCurrency(UIDelegate& delegate, int32_t seat);
// Every seat's usable-card highlights, seat 0 first. Ends at once.
void UpdateUsableCards(UIDelegate& delegate);
// A resource modifier shown on the turn seat's widget of `card` (its on-deck widget when the
// card is not in its field). Ends at once.
void UpdatePlayerCard(UIDelegate& delegate, CardRef card, const Currency& additionalCurrency);
// Rebuilds the seat's HUD from the model without animation, then waits one frame.
Routine RefreshField(UIDelegate& delegate, int32_t seat);

}  // namespace presentation
}  // namespace kt
