#pragma once
// The end of a game on the board and leaving a running game.
//
// Game over: the player area plays its game-over effect, and after a second the Tarn market,
// then (0.2 s later) the Advancement market, then (0.2 s later) the player area slide away; once
// the player area's exit (0.96 s) has ended the three board scenes are made inactive, whether or
// not the markets' exits are over. About 2.36 s in all. Which scene comes next (the results) is
// the game scene's business, not the delegate's.
//
// Leaving: Quit (the pause menu's leave confirmation, or a game invite that arrived) and
// TimeoutQuit (the online turn ran out) publish the game-end message, stop the game timer and
// ask the application for the title scene on the dialog that fits the game. The message's
// duration is read before the timer is stopped (stopping resets it). A pending invite quits
// once: the check is made every frame, and only until the first Quit.
//
// What the delegate needs of the application comes in GameExitServices; every member may be
// missing, and then that step is skipped (tests, the board demo).

#include "rules/contracts/null_ui_delegate.h"  // first: the rules' headers before Qt's

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "controller/game_runner.h"

namespace kt {

class GameTimerService;
class IIssueReporter;
class PubSubService;

// The title scene's dialog to open after leaving; the values are the title's own.
enum class TitleDialogAfterQuit : int32_t { Root = 0, GameSelect = 1, Online = 2, Tutorial = 3 };

struct GameExitServices {
    // The game's play time (read for the message) and its stop.
    GameTimerService* timer = nullptr;
    // The game-end message goes out on its channel here.
    PubSubService* pubSub = nullptr;
    // A game invite waits (checked every frame while the game runs).
    std::function<bool()> inviteAvailable;
    // The scene change through the curtains to the title scene on the given dialog.
    std::function<void(TitleDialogAfterQuit)> changeToTitle;
    // Before a game is left through its menu: the game hears that its player quit (the game's
    // PlayerQuitGameEvent, every handler run to its end). None: nobody is told.
    std::function<void()> playerQuit;
    // Takes the delegate off the room's delegates (online games).
    std::function<void()> leaveRoom;
    // The tutorial the game runner plays, for the message.
    std::function<TutorialType()> tutorialType;
    // The crash-report back end.
    IIssueReporter* issues = nullptr;
    // A notice that stays until the player clicks it, which then runs `onClick` (the online
    // turn's time-out). None: a board notice, and `onClick` runs at once.
    std::function<void(const std::string& text, std::function<void()> onClick)> noticeUntilClick;
};

// The save icon's flash: from clear to half visible over 0.25 s and back over 0.25 s. A call
// while a flash shows does nothing.
class SaveIconFlash {
public:
    static constexpr double kHalf = 0.25;
    // `now` in seconds of the board's clock.
    void Start(double now);
    // The icon's alpha at `now`.
    double Alpha(double now) const;
    bool Showing(double now) const { return Alpha(now) > 0.0; }

private:
    std::optional<double> _start;
};

namespace presentation {

inline constexpr double kGameOverWait = 1.0;
inline constexpr double kMarketExit = 1.2;
inline constexpr double kMarketStagger = 0.2;
inline constexpr double kAreaExit = kMarketExit * 0.8;

}  // namespace presentation
}  // namespace kt
