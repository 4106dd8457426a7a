/*
 * Gathers what a results screen uses from the front end it belongs to: card views, scores, audio,
 * the host's clock and routine starter, and a way back to the title. Each piece is filled in only
 * if its source exists. Without a front end, the struct comes back as it was built.
 */
#include "app/game_table.h"  // first: the rules' headers before Qt's

#include "app/results_screen.h"


#include "engine/log.h"
#include "ui/framework/curtains.h"
#include "ui/host/host.h"
#include "ui/host/object_routines.h"

namespace kt {

ResultsServices ResultsServicesOf(const QObject* screen) {
    ResultsServices s;
    FrontEnd* app = FrontEndOf(screen);
    if (!app) return s;
    try {
        if (GameTable* table = app->table ? app->table() : nullptr) s.cards = &table->Cards();
    } catch (const std::exception& e) {
        // The results show without cards rather than not at all.
        Log::Warning(std::string("The results have no card views: ") + e.what());
    }
    s.owner = app;
    s.owned = true;
    s.pubSub = app->pubSub;
    s.scores = app->localScores;
    s.online = app->online;
    s.audio = app->audio;
    if (QuickHost* host = app->host) {
        s.time = &host->time();
        QPointer<QObject> owner(const_cast<QObject*>(screen));
        // The weak pointer makes a late call do nothing once the screen is destroyed; the host is
        // held raw and must outlive the callback.
        s.start = [host, owner](Routine routine, const char* name) {
            if (owner) host->routines().Start(owner, std::move(routine), name);
        };
    }
    if (CurtainsController* curtains = app->curtains)
        s.toTitle = [curtains](OpenTitleDialog dialog) {
            curtains->ChangeSceneT(QString::fromUtf8(KTGameSceneRoot::kTitleRoot),
                                   QVariant::fromValue(static_cast<int>(dialog)));
        };
    return s;
}

}  // namespace kt
