#include "controller/game_controller.h"  // first: the rules' headers before Qt's

#include "ui/delegate/board_presentation.h"

#include <exception>

#include "rules/game_state.h"
#include "ui/board/area/player_area.h"
#include "ui/board/hud/player_hud.h"
#include "ui/host/time.h"

namespace kt::presentation {
namespace {

// Asks the clock once a frame; a wait of its own rather than a loop of frame waits, so that a
// headless run (where frame waits continue at once and no time passes) cannot spin on it.
struct TimedWait {
    const Time* time;
    double until;
    QPointer<QObject> scene;
    bool keepWaiting() const { return scene && time->time() < until - 1e-9; }
};

}  // namespace

Routine WaitSeconds(const Time* time, double seconds, QPointer<QObject> scene) {
    if (!time || seconds <= 0 || RunningHeadless() || !scene) co_return;
    // A named wait, not a temporary: gcc 12 destroys a temporary with a destructor of its own
    // (the guard here) twice when a co_await suspends on it.
    TimedWait wait{time, time->time() + seconds, std::move(scene)};
    co_await wait;
}

Routine RunOnScene(Routine inner, QPointer<QObject> scene) {
    if (!scene) co_return;
    // The inner routine asked its wait once already when it stopped, so the first ask here is
    // answered without asking again (as ResumeInScope does).
    struct InnerWait {
        Routine* inner;
        QPointer<QObject>* scene;
        bool asked = false;
        bool keepWaiting() {
            if (!*scene) return false;
            if (!asked) {
                asked = true;
                return true;
            }
            return !inner->WaitIsOver();
        }
    };
    for (;;) {
        if (inner.ResumeTree()) break;
        if (inner.AtFrameWait()) {
            co_await NextFrame{};
        } else {
            co_await InnerWait{&inner, &scene};
        }
        // The scene went while the board routine waited: it never resumes (it would touch the
        // scene's objects), and the operation goes on.
        if (!scene) co_return;
    }
    if (std::exception_ptr error = inner.Error()) std::rethrow_exception(error);
}

Routine WhilePaused(UIDelegate& delegate, QPointer<QObject> scene) {
    while (scene && delegate.Paused()) co_await NextFrame{};
}

PlayerHUD* HUDOf(const UIDelegate& delegate, int32_t seat) {
    KTPlayerAreaSceneRoot* area = delegate.GetPlayerAreaSceneRoot();
    return area ? area->GetPlayerHUD(seat) : nullptr;
}

Player* SeatPlayer(const UIDelegate& delegate, int32_t seat) {
    GameState* gs = delegate.State();
    if (!gs || seat < 0 || seat >= gs->NumPlayers()) return nullptr;
    return &gs->Players[static_cast<std::size_t>(seat)];
}

bool IsLocalHuman(const UIDelegate& delegate, int32_t seat) {
    return SeatPlayer(delegate, seat) && delegate.Controller() && delegate.Controller()->IsLocalHuman(seat);
}

void RefreshMarketAffordability(UIDelegate& delegate, int32_t turnSeat) {
    KTPlayerAreaSceneRoot* area = delegate.GetPlayerAreaSceneRoot();
    Player* turn = SeatPlayer(delegate, turnSeat);
    Player* viewed = area ? SeatPlayer(delegate, area->GetCurrentViewedPlayer()) : nullptr;
    if (!turn || !viewed) return;
    delegate.RecordAffordability({turnSeat, area->GetCurrentViewedPlayer()});
    const bool spectator = delegate.IsLocalSpectator();
    if (KTAdvancementsSceneRoot* a = delegate.GetAdvancementsSceneRoot(); a && a->IsMounted())
        a->UpdateAffordableDisplay(*turn, *viewed, spectator);
    if (KTTarnsSceneRoot* t = delegate.GetTarnsSceneRoot(); t && t->IsMounted())
        t->UpdateAffordableDisplay(*turn, *viewed, spectator);
}

void UpdateCurrency(UIDelegate& delegate, int32_t seat) {
    KTPlayerAreaSceneRoot* area = delegate.GetPlayerAreaSceneRoot();
    Player* player = SeatPlayer(delegate, seat);
    if (!area || !player) return;
    area->UpdatePlayerActiveResources(seat);
    area->UpdatePlayerPassiveResources(seat);
    if (IsLocalHuman(delegate, seat)) {
        // A spoiled seat can buy nothing more this turn; its markets keep what they showed.
        if (player->HasSpoiled()) return;
        RefreshMarketAffordability(delegate, seat);
    } else {
        RefreshMarketAffordability(delegate, delegate.ActingSeat());
    }
}

void UpdateUsableCards(UIDelegate& delegate) {
    KTPlayerAreaSceneRoot* area = delegate.GetPlayerAreaSceneRoot();
    if (!area) return;
    for (int32_t seat = 0; seat < area->SeatCount(); ++seat)
        if (PlayerHUD* hud = area->GetPlayerHUD(seat)) hud->UpdateUsableCards();
    if (KTFieldCardInfoDialogRoot* zoom = delegate.Zoom().FieldCard()) zoom->UpdateUsable();
}

void UpdatePlayerCard(UIDelegate& delegate, CardRef card, const Currency& additionalCurrency) {
    PlayerHUD* hud = HUDOf(delegate, delegate.CurrentTurnPlayerIdx());
    if (!hud) return;
    ADeckCardUI* widget = hud->OnDeckCard();
    HUDCardList* field = hud->FieldList();
    for (int row = 0; row < field->count(); ++row)
        if (field->IdAt(row) == card.ID) {
            if (auto* view = qobject_cast<ADeckCardUI*>(field->ViewAt(row))) widget = view;
            break;
        }
    if (!widget) return;
    widget->AddTemporaryResourceModifier(additionalCurrency, false);
    widget->InitTemporaryAbility(true);
}

Routine RefreshField(UIDelegate& delegate, int32_t seat) {
    if (PlayerHUD* hud = HUDOf(delegate, seat)) hud->ReloadState();
    co_await NextFrame{};
}

}  // namespace kt::presentation
