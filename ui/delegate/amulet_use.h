#pragma once
// A seat's amulet pressed on the board (its HUD's mana token): the amulet dialog shows the amulet,
// which is how any seat's amulet is looked at; for a local human's seat it offers the evoke, and
// an evoke the controller accepts is queued as EvokeAmuletAction (not prompted). A game without
// amulets, a board without the dialog, or a dialog still open ignore the press. An answer that
// arrives after the board has gone or in another turn than the one that asked queues nothing.
// The dialog's showing and its going (answered or dismissed) are raised on the game's event bus
// as ToggleShowAmulet, on the board's scheduler, for the listeners that follow the board.

#include "rules/game_state.h"  // first: the rules' headers before Qt's

#include <cstdint>
#include <functional>
#include <memory>

namespace kt {

class GameController;
class RoutineScheduler;
class KTAmuletDialogRoot;

class AmuletUse {
public:
    // What the flow reads of the mounted board; every getter may answer null.
    struct Board {
        std::function<GameState*()> State;
        std::function<GameController*()> Controller;
        std::function<KTAmuletDialogRoot*()> Dialog;
        std::function<RoutineScheduler*()> Routines;  // none: the show and hide are not raised
    };

    explicit AmuletUse(Board board) : _board(std::move(board)) {}
    ~AmuletUse() { *_alive = false; }
    AmuletUse(const AmuletUse&) = delete;
    AmuletUse& operator=(const AmuletUse&) = delete;

    // True when the dialog opened for `seat`'s amulet.
    bool DoAmuletPressed(int32_t seat);

private:
    Board _board;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace kt
