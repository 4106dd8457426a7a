#pragma once
// What the player area asks of one seat's HUD and of one seat's switch button.
//
// The area copies a HUD and a button per seat from the templates of its layout and talks to
// them only through these two interfaces, so a HUD type of its own (the full player HUD, or the
// plain one the area ships for boards without it) plugs in without the area knowing it.

#include <cstdint>
#include <functional>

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
    // Switches to the field section; `notify` tells the delegate the HUD changed.
    virtual void ShowField(bool notify) = 0;
    // The HUD became the one on screen.
    virtual void OnShown() = 0;
    // Reads the seat's cards, resources and points from the model again.
    virtual void Refresh() = 0;
    virtual void OnPassPressed() = 0;
    virtual void OnUndoPressed() = 0;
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

protected:
    IAreaSeatButton() = default;
};

}  // namespace kt
