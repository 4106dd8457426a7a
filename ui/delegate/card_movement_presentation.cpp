#include "controller/game_controller.h"  // first: the rules' headers before Qt's

#include "ui/delegate/card_movement_presentation.h"

#include "rules/game_state.h"
#include "ui/board/area/player_area.h"
#include "ui/board/hud/player_hud.h"
#include "ui/delegate/board_presentation.h"

namespace kt::presentation {
namespace {

// The HUD's routine for one movement. The HUD rebuilds its pools from the model for each of
// them until its animated routines take their places here, one case at a time.
Routine HUDRoutine(KTPlayerAreaSceneRoot& area, int32_t seat, HUDMove) {
    area.RefreshSeat(seat);
    co_return;
}

}  // namespace

Routine DrawTarns(UIDelegate& delegate, std::vector<std::vector<TarnCardRef>> tarns) {
    KTTarnsSceneRoot* market = delegate.GetTarnsSceneRoot();
    if (!market || !market->IsMounted()) co_return;
    const int32_t acting = delegate.ActingSeat();
    if (!delegate.CanStartAlongside()) {
        // No frames to fly in on: the cards are simply put in their places.
        delegate.ReloadMarkets();
    } else {
        int level = 1;
        for (const auto& row : tarns) {
            for (const TarnCardRef& tarn : row)
                // A card the view shows already (a board mounted onto a dealt game) is not dealt twice.
                if (tarn.ID >= 0 && !market->GetTarnCard(tarn))
                    delegate.StartAlongside(RunOnScene(market->AddTarn(tarn, level, acting, true), market),
                                            "Tarn fly-in");
            ++level;
        }
    }
    RefreshMarketAffordability(delegate, acting);
    co_await NextFrame{};
}

Routine DrawAdvancements(UIDelegate& delegate, std::vector<AdvancementRef> advancements) {
    KTAdvancementsSceneRoot* market = delegate.GetAdvancementsSceneRoot();
    if (!market || !market->IsMounted()) co_return;
    const int32_t acting = delegate.ActingSeat();
    market->UpdateFertileSoil(acting);
    market->UpdateCardCounts();
    if (!delegate.CanStartAlongside()) {
        delegate.ReloadMarkets();
    } else {
        for (const AdvancementRef& advancement : advancements)
            if (advancement.ID >= 0 && !market->GetAdvancement(advancement))
                delegate.StartAlongside(RunOnScene(market->AddAdvancement(advancement, acting, true), market),
                                        "advancement fly-in");
    }
    RefreshMarketAffordability(delegate, acting);
    co_await NextFrame{};
}

Routine DiscardAdvancements(UIDelegate& delegate, int32_t playerIdx, std::vector<AdvancementRef> advancementRefs) {
    const QPointer<KTAdvancementsSceneRoot> market(delegate.GetAdvancementsSceneRoot());
    const QPointer<PlayerHUD> hudAlive(HUDOf(delegate, playerIdx));
    if (hudAlive) hudAlive->SetEndTurnInteractable(false);
    if (market && market->IsMounted()) {
        co_await RunOnScene(market->DiscardAdvancements(std::move(advancementRefs)), market.data());
        co_await WaitSeconds(delegate.Services().time, kDiscardAdvancementsWait, market.data());
    }
    // The lock goes whatever happened to the market meanwhile: a button left locked would end
    // the seat's turn for good.
    if (hudAlive) hudAlive->SetEndTurnInteractable(true);
    co_await NextFrame{};
}

Routine RunHUDMove(UIDelegate& delegate, int32_t playerIdx, HUDMove move) {
    KTPlayerAreaSceneRoot* area = delegate.GetPlayerAreaSceneRoot();
    if (!area || !area->GetHUD(playerIdx)) co_return;
    co_await RunOnScene(HUDRoutine(*area, playerIdx, move), area);
}

void ShowMovedAtOnce(UIDelegate& delegate) {
    // A card of another seat held for this turn shows on both seats' HUDs, so every seat is
    // rebuilt, not only the one the card went to.
    delegate.ReloadState();
}

}  // namespace kt::presentation
