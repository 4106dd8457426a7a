#pragma once
// The board's two menus as the delegate sees them: the pause menu and the in-game manual. Both
// are the program's own scenes (its settings pages, its leave confirmation); the board opens
// them, asks whether they are on screen, and holds its decisions and its game meanwhile.

#include <functional>

namespace kt {

// What the delegate hands the pause menu when the board is mounted.
struct PauseMenuHooks {
    // Leaves the game for the title once the player has confirmed (UIDelegate::LeaveGame).
    std::function<void()> leave;
    // Opens the board's manual over the menu, and whether it is still on screen.
    std::function<void()> openManual, closeManual;
    std::function<bool()> manualOpen;
};

class IBoardPauseMenu {
public:
    virtual ~IBoardPauseMenu() = default;
    virtual void MountMenu(PauseMenuHooks hooks) = 0;
    // The menu button: opens a closed menu; nothing while it is open, opening or closing.
    virtual void OpenMenu() = 0;
    // The pause key on an open menu: closes it, with the page or manual it shows; nothing while
    // the leave confirmation is asked.
    virtual void CloseMenu() = 0;
    // The menu, one of its pages or the manual opened from it is on screen (or on its way).
    virtual bool IsPaused() const = 0;
};

class IBoardManual {
public:
    virtual ~IBoardManual() = default;
    virtual void OpenManual() = 0;
    virtual void CloseManual() = 0;
    // On screen, or on its way in or out.
    virtual bool ManualOpen() const = 0;
};

}  // namespace kt
