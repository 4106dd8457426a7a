#pragma once
// A turn and its phases on the board.
//
// StartPlayerTurn: in a hot-seat game the board first waits 1 s (scaled time), then, for a human
// seat only and not while a loaded game is being replayed, waits out the pause and starts the
// pass-to screen alongside (nothing waits for it). Then every HUD and seat button marks the new
// turn seat, the turn seat's HUD runs its turn routine, and the seat's area is shown in soak
// runs, hot-seat games and when the player asked for automatic switching; otherwise the viewed
// seat stays as the player left it.
//
// The phases: planting shows the turn seat's area first in soak runs and for a spectator; each
// phase sets up the HUDs and ends with the usable-card refresh. The spoil and unspoil routines
// run the seat's HUD routine and the same refresh.

#include "ui/delegate/ui_delegate.h"  // first: the rules' headers before Qt's

#include <cstdint>

#include "engine/routine.h"

namespace kt {

// The hot-seat pass-to screen, as the turn presentation starts it, when the scene that shows it
// implements this; otherwise the delegate's decision dialogs show their pass-the-device dialog
// (the board's is the pass-to scene's KTPlayerTurnDialogRoot; a board without it shows none).
class IPassToScreen {
public:
    virtual ~IPassToScreen() = default;
    virtual Routine ShowTurnDialog(GameState& gameState, int32_t playerIdx) = 0;

protected:
    IPassToScreen() = default;
};

namespace presentation {

inline constexpr double kHotSeatTurnWait = 1.0;

Routine StartPlayerTurn(UIDelegate& delegate, int32_t playerIdx);
Routine SetupPlantingPhase(UIDelegate& delegate);
Routine SetupHarvestPhase(UIDelegate& delegate);
void EndHarvestPhase(UIDelegate& delegate);
Routine SetupDiscardPhase(UIDelegate& delegate);
Routine OnPlayerSpoiled(UIDelegate& delegate, int32_t playerIdx);
Routine OnPlayerUnspoiled(UIDelegate& delegate, int32_t playerIdx);

}  // namespace presentation
}  // namespace kt
