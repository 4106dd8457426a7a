#pragma once
// What a player's HUD and its widgets reach of the game, and nothing more.
//
// The HUD never changes the game itself. A press on one of its controls (push, pass, undo, the
// amulet token, a seat's switch button, a market toggle) is handed to an IHUDInput; the board's
// owner (the UI delegate's local input slots) implements it, checks the action the press asks
// for (CanQueueAction, the action kind's legality) and queues it on the controller. A press that
// is not legal any more is the implementation's to drop.
//
// What the HUD asks about the seats (is it played on this device, has it left an online game,
// can the last action be undone) goes through IHUDGame, so the HUD can be shown and tested
// without a running controller. ControllerHUDGame answers from a GameController.
//
// Both are called on the GUI thread only, from the HUD's own handlers; neither is owned by the
// HUD and both must outlive it (the board mounts them before the HUDs and drops them after).

#include <cstdint>

#include "rules/events/hud_section.h"

namespace kt {

class GameController;
class TarnCardUI;

class IHUDInput {
public:
    virtual ~IHUDInput() = default;

    // The push control of the planting phase was pressed for `seat` (the HUD has checked that
    // its push control could be pressed).
    virtual void PushCard(int32_t seat) = 0;
    // Next phase (planting) or end turn (harvest) for `seat`; sent once per press the HUD
    // accepts.
    virtual void PassPhase(int32_t seat) = 0;
    // Undo of the seat's last action, through the controller's undo action.
    virtual void UndoLastAction(int32_t seat) = 0;
    // The seat's amulet token was pressed.
    virtual void AmuletPressed(int32_t seat) = 0;
    // Show that seat's HUD (a switch-player button); updateSelectedObject moves the gamepad
    // selection with it.
    virtual void ShowPlayer(int32_t seat, bool updateSelectedObject) = 0;
    // The shown HUD switched to `section`; the tutorial listens to this. Raised for the shown
    // HUD only.
    virtual void SectionShown(int32_t seat, ViewedHUDSection section) = 0;
    // The shown HUD changed in a way the board's other panels follow (asked for by the caller of
    // a section switch).
    virtual void PlayerHUDChanged() = 0;
    // The player pressed one of the HUD's section buttons.
    virtual void SectionPressed() {}
    // Open or close a market view (the HUD's auto-expand commands and the market toggles).
    virtual void ExpandTarnCommons(bool expanded, bool wasSwipeExpand) = 0;
    virtual void ExpandAdvancementCommons(bool expanded, bool wasSwipeExpand) = 0;
    // The seat's field, on-deck or discard card `cardId` was pressed (a purchase target, or a
    // card to look at); what follows is the board's to decide.
    virtual void DeckCardPressed(int32_t /*seat*/, int32_t /*cardId*/) {}
    // The on-deck card of `seat` was swiped rightwards on a touch screen: a push, if allowed.
    virtual void SwipePushCard(int32_t /*seat*/) {}
    // A Tarn card was pressed to look at it; `fromField`: one the player owns.
    virtual void ViewTarnCard(TarnCardUI* /*card*/, bool /*fromField*/) {}
};

class IHUDGame {
public:
    virtual ~IHUDGame() = default;
    // The seat is played by a human on this device (every human seat in a hot-seat game).
    virtual bool IsLocalHuman(int32_t seat) const = 0;
    // An online seat whose player has left; the board shows it as played by the computer.
    virtual bool HasDisconnected(int32_t seat) const = 0;
    virtual bool CanUndoLastAction() const = 0;
    // A development build: every seat's section buttons can be pressed, for looking around.
    virtual bool IsDevBuild() const { return false; }
};

// The gamepad selection as the HUD's turn controls see it. When a phase change hides or locks
// the control that had the selection, the HUD moves it to the control that replaces it (next
// phase -> end turn) or gives it back once the control can be pressed again. The board
// implements this over the input focus; without one the HUD leaves the selection alone.
enum class HUDControl : int32_t { None = 0, Push, NextPhase, EndTurn, Other };

class IHUDSelection {
public:
    virtual ~IHUDSelection() = default;
    // The selected control of this HUD; Other for anything else on screen; None for nothing, and
    // for a control of this HUD that can no longer be pressed (hidden or locked), since its
    // selection is lost with it.
    virtual HUDControl Selected() const = 0;
    virtual void Select(HUDControl control) = 0;
    // The HUD's own menu selects its last or default button.
    virtual void SelectMenuDefault() = 0;
};

// IHUDGame over a running controller.
class ControllerHUDGame final : public IHUDGame {
public:
    explicit ControllerHUDGame(const GameController& controller, bool devBuild = false)
        : _controller(controller), _devBuild(devBuild) {}
    bool IsLocalHuman(int32_t seat) const override;
    bool HasDisconnected(int32_t seat) const override;
    bool CanUndoLastAction() const override;
    bool IsDevBuild() const override { return _devBuild; }

private:
    const GameController& _controller;
    bool _devBuild;
};

}  // namespace kt
