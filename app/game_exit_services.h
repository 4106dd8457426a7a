#pragma once
// What the board's delegate needs of the running application to leave a game: the game timer,
// the game-end channel, the way to the title through the curtains, and the runner's tutorial.

#include "ui/delegate/game_exit.h"  // first: the rules' headers before Qt's

#include <functional>

namespace kt {

class FrontEnd;
class GameControllerRunner;

// `runner` answers the running game's runner (null between games).
GameExitServices GameExitServicesOf(FrontEnd& app, std::function<const GameControllerRunner*()> runner);

}  // namespace kt
