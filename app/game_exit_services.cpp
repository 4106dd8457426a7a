/*
 * Gathers from the front end the pointers and callbacks needed to leave a game. The invite and
 * title callbacks are set only when the front end has the service behind them. The other two ask
 * for the runner at each call, so they follow the game running at that moment.
 */
#include "app/game_exit_services.h"

#include "app/front_end.h"
#include "engine/log.h"
#include "rules/events/game_events.h"
#include "app/game_scene.h"
#include "social/invites.h"
#include "ui/framework/curtains.h"

namespace kt {

namespace {
// How many frames the handlers of the quit event may take, run at once, before it is given up.
constexpr int64_t kQuitEventFrames = 600;
}  // namespace

GameExitServices GameExitServicesOf(FrontEnd& app, std::function<const GameControllerRunner*()> runner) {
    GameExitServices s;
    s.timer = app.timers;
    s.pubSub = app.pubSub;
    if (GameInviteService* invites = app.invites)
        s.inviteAvailable = [invites] { return invites->InviteAvailable(); };
    if (CurtainsController* curtains = app.curtains)
        // The delegate's dialogs carry the title's own values.
        s.changeToTitle = [curtains](TitleDialogAfterQuit dialog) {
            curtains->ChangeSceneT(QString::fromUtf8(KTGameSceneRoot::kTitleRoot),
                                   QVariant::fromValue(static_cast<int>(dialog)));
        };
    // Takes a copy of the runner function, which the tutorialType callback below moves from, so
    // this one must be made first.
    s.playerQuit = [runner] {
        const GameControllerRunner* r = runner ? runner() : nullptr;
        if (!r) return;
        try {
            // Steps the handlers to their end inside this call instead of over later frames.
            RunRoutineStepped(r->Context().Events.TriggerEvent(std::make_shared<PlayerQuitGameEvent>(0)), kQuitEventFrames);
        } catch (const std::exception& e) {
            // A failing handler is logged here, so that it does not stop the caller from leaving
            // the game.
            Log::Error(std::string("The game's quit event did not end: ") + e.what());
        }
    };
    s.tutorialType = [runner = std::move(runner)] {
        const GameControllerRunner* r = runner ? runner() : nullptr;
        return r ? r->SelectedTutorialType() : TutorialType::NONE;
    };
    return s;
}

}  // namespace kt
