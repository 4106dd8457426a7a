#include "controller/game_controller.h"  // first: the rules' headers before Qt's

#include "ui/delegate/card_movement_presentation.h"

#include <algorithm>
#include <optional>

#include "rules/game_state.h"
#include "ui/board/area/player_area.h"
#include "ui/board/hud/player_hud.h"
#include "ui/delegate/board_presentation.h"

namespace kt::presentation {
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

Routine RunHUDMove(UIDelegate& delegate, int32_t playerIdx, std::function<Routine(PlayerHUD&)> move) {
    KTPlayerAreaSceneRoot* area = delegate.GetPlayerAreaSceneRoot();
    if (!area || !area->GetHUD(playerIdx)) co_return;
    if (PlayerHUD* hud = area->GetPlayerHUD(playerIdx)) {
        co_await RunOnScene(move(*hud), area);
    } else {
        area->RefreshSeat(playerIdx);
    }
}

namespace {

// The seat's own reference to `card` when its field holds it.
std::optional<CardRef> FieldRefOf(UIDelegate& delegate, int32_t seat, const Card& card) {
    Player* p = SeatPlayer(delegate, seat);
    if (!p) return std::nullopt;
    const std::optional<CardRef> ref = p->FindRef(card);
    if (!ref || std::find(p->Field.begin(), p->Field.end(), *ref) == p->Field.end()) return std::nullopt;
    return ref;
}

}  // namespace

Routine GiveLeader(UIDelegate& delegate, int32_t playerIdx, const Card& card, LeaderRef leader) {
    if (const std::optional<CardRef> ref = FieldRefOf(delegate, playerIdx, card)) {
        if (PlayerHUD* hud = HUDOf(delegate, playerIdx)) hud->PurchaseAdvancement(*ref, leader);
        co_return;
    }
    if (KTPlayerAreaSceneRoot* area = delegate.GetPlayerAreaSceneRoot())
        area->ForceUpdatePlayerPassiveResources(playerIdx, true);
}

Routine UpgradeLeader(UIDelegate& delegate, int32_t playerIdx, const Card& card, LeaderRef leader) {
    const std::optional<CardRef> ref = FieldRefOf(delegate, playerIdx, card);
    if (!ref) co_return;
    co_await RunHUDMove(delegate, playerIdx, [ref = *ref, leader](PlayerHUD& hud) { return hud.UpgradeLeader(ref, leader); });
}

Routine GiveDuplicateCard(UIDelegate& delegate, int32_t playerIdx, CardRef card) {
    KTPlayerAreaSceneRoot* area = delegate.GetPlayerAreaSceneRoot();
    Player* p = SeatPlayer(delegate, playerIdx);
    GameState* gs = delegate.State();
    if (!area || !p || !gs) co_return;
    if (area->GetCurrentViewedPlayer() != playerIdx) {
        co_await RefreshField(delegate, playerIdx);
        co_return;
    }
    // The card itself, the card it copies, or a copy of it: more than one means it copies one
    // of the seat's own field cards.
    const CardIndex& index = gs->GetCardIndex();
    const Card& given = card.GetCard(index);
    int copies = 0;
    for (const CardRef& ref : p->Field) {
        const Card& c = ref.GetCard(index);
        if (ref.ID == card.ID || ref.ID == given.DuplicateOf || c.DuplicateOf == card.ID) ++copies;
    }
    if (copies > 1) {
        co_await RunHUDMove(delegate, playerIdx, [card](PlayerHUD& hud) { return hud.DuplicateCard(card); });
        co_return;
    }
    ShowMovedAtOnce(delegate);
}

void ShowMovedAtOnce(UIDelegate& delegate) {
    // A card of another seat held for this turn shows on both seats' HUDs, so every seat is
    // rebuilt, not only the one the card went to.
    delegate.ReloadState();
}

}  // namespace kt::presentation
