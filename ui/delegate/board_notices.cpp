// The board's game log and its notices: what the player is told of the game besides the cards.
#include "ui/delegate/ui_delegate.h"  // first: the rules' headers before Qt's

#include "engine/log.h"
#include "ui/board/area/game_log.h"
#include "ui/board/area/player_area.h"
#include "ui/host/time.h"

namespace kt {

Routine UIDelegate::FollowGameLog() {
    const QPointer<KTPlayerAreaSceneRoot> area = GetPlayerAreaSceneRoot();
    GameState* const state = _gameState;
    while (area && _gameState == state) {
        area->TheGameLog().Update();
        co_await NextFrame{};
    }
}

void UIDelegate::ShowBoardNotice(const QString& text) {
    KTPlayerAreaSceneRoot* area = GetPlayerAreaSceneRoot();
    if (!area || text.isEmpty()) {
        Log::Warning("A notice could not be shown on the board: " + text.toStdString());
        return;
    }
    const int serial = area->ShowNotice(text);
    const Time* time = _services.time;
    if (!time || !CanStartAlongside()) return;
    // The player's seconds: a game sped up (or a fast mode) leaves the notice as long to read.
    auto clear = [](QPointer<KTPlayerAreaSceneRoot> shown, const Time* clock, double until, int id) -> Routine {
        while (shown && clock->unscaledTime() < until) co_await NextFrame{};
        if (shown) shown->ClearNotice(id);
    };
    StartAlongside(clear(area, time, time->unscaledTime() + kBoardNoticeSeconds, serial), "board notice");
}

}  // namespace kt
