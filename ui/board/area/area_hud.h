#pragma once
// What the player area asks of one seat's HUD and of one seat's switch button.
//
// The area copies a HUD and a button per seat from the templates of its layout and talks to
// them only through these two interfaces, so a HUD type of its own (the full player HUD, or the
// plain one the area ships for boards without it) plugs in without the area knowing it.

#include <cstdint>
#include <functional>

#include "engine/routine.h"
#include "rules/currency.h"

namespace kt {

class GameState;
class GameController;
class IBoardInput;

// The pass and push controls as a HUD shows them; saved and put back around the pause menu.
struct HUDControlState {
    bool pushInteractable = false;
    bool nextPhaseInteractable = false;
    bool endTurnInteractable = false;
    bool operator==(const HUDControlState&) const = default;
};

class IAreaHUD {
public:
    virtual ~IAreaHUD() = default;
    virtual void InitSeat(int32_t seat, GameState& gameState, GameController& controller,
                          IBoardInput& input) = 0;
    // Whether the HUD is the one on screen; a hidden HUD changes at once and stays silent.
    virtual void SetShown(bool) {}
    // Switches to the field section; `notify` tells the delegate the HUD changed.
    virtual void ShowField(bool notify) = 0;
    // The HUD became the one on screen.
    virtual void OnShown() = 0;
    // Reads the seat's cards, resources and points from the model again.
    virtual void Refresh() = 0;
    // The seat's evaluated resources (growth, spoilage, turn points) and what it can still spend.
    virtual void UpdatePassiveResources(const Currency&) {}
    virtual void UpdateActiveResources() {}
    // The turn banner; `newTurn` at the start of a turn.
    virtual void UpdateTurnInfo(bool) {}
    // The game's pool of victory points left.
    virtual void UpdateVPInfo() {}
    // The turn seat's controls for the phase it is in (0 planting, 1 harvest, 2 discard).
    virtual void SetupPhase(int) {}
    virtual void OnPassPressed() = 0;
    virtual void OnUndoPressed() = 0;
    // Keeps the undo control in step with the rules while the HUD is on screen (started each
    // time it is shown); none: the HUD offers no undo.
    virtual Routine RunUndoCheck() { return EmptyRoutine(); }
    virtual void OnPushPressed() = 0;
    virtual HUDControlState ControlState() const = 0;
    virtual void SetControlState(const HUDControlState& state) = 0;

protected:
    IAreaHUD() = default;
};

class IAreaSeatButton {
public:
    virtual ~IAreaSeatButton() = default;
    // `show` shows a seat's HUD (the area's ShowPlayer); the button calls it with its seat.
    virtual void InitSeat(int32_t seat, GameState& gameState, bool localHuman,
                          std::function<void(int32_t)> show) = 0;
    virtual void SetSelected(bool selected) = 0;
    virtual void SetActiveSeat(bool active) = 0;
    virtual void Refresh() = 0;
    // The seat's victory points: its tokens and the net final points of its cards.
    virtual void UpdateVPCount(int32_t currentVP, int32_t finalVP) = 0;
    virtual void UpdateFinalVPCount(int32_t finalVP) = 0;
    // Drops the amounts flying tokens added ahead of the model.
    virtual void ResetAddedVP() = 0;
    virtual void ResetAddedFinalVP() = 0;

protected:
    IAreaSeatButton() = default;
};

}  // namespace kt
