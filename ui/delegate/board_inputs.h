#pragma once
// What the HUDs and the markets are given as their input when the delegate mounts the board.
//
// Both hand a press to the board's slots, whose handlers (the delegate's own, and whoever added
// theirs after it) decide: the pass, push and undo act for the turn seat only when a human on
// this device plays it, and every action goes through the controller's checks first. A press
// for another seat than the turn seat (a hidden HUD's control, a stale press) does nothing.

#include "ui/board/hud/hud_input.h"  // first: the rules' headers before Qt's
#include "ui/board/markets/market_input.h"

#include <functional>

#include "ui/board/area/board_slots.h"

namespace kt {

class KTPlayerAreaSceneRoot;
class LocalInput;

class BoardHUDInput final : public IHUDInput {
public:
    using Area = std::function<KTPlayerAreaSceneRoot*()>;
    using Input = std::function<LocalInput*()>;
    BoardHUDInput(BoardSlots& boardSlots, Input input, Area area)
        : _slots(boardSlots), _input(std::move(input)), _area(std::move(area)) {}

    void PushCard(int32_t seat) override;
    void PassPhase(int32_t seat) override;
    void UndoLastAction(int32_t seat) override;
    void AmuletPressed(int32_t seat) override { _slots.AmuletPressed.Invoke(seat); }
    void ShowPlayer(int32_t seat, bool updateSelectedObject) override;
    void SectionShown(int32_t, ViewedHUDSection) override {}
    void PlayerHUDChanged() override { _slots.PlayerHUDChanged.Invoke(); }
    void SectionPressed() override { _slots.ViewPressed.Invoke(); }
    void ExpandTarnCommons(bool expanded, bool wasSwipeExpand) override {
        _slots.ExpandTarnCommons.Invoke(expanded, wasSwipeExpand);
    }
    void ExpandAdvancementCommons(bool expanded, bool wasSwipeExpand) override {
        _slots.ExpandAdvancementCommons.Invoke(expanded, wasSwipeExpand);
    }
    // No card index: the HUD's cards are named by id.
    void DeckCardPressed(int32_t seat, int32_t cardId) override { _slots.DeckCardPressed.Invoke(seat, cardId, -1); }
    void SwipePushCard(int32_t seat) override { _slots.SwipePushCard.Invoke(seat); }
    void ViewTarnCard(TarnCardUI* card, bool fromField) override { _slots.Market.DelegateViewTarnCard.Invoke(card, fromField); }

private:
    bool IsTurnSeat(int32_t seat) const;
    BoardSlots& _slots;
    Input _input;
    Area _area;
};

class BoardMarketInput final : public IMarketInput {
public:
    explicit BoardMarketInput(BoardSlots& boardSlots) : _slots(boardSlots) {}
    // The market cards raise the board's own market slots, where the delegate's handlers are.
    MarketSlots& CardSlots() override { return _slots.Market; }
    void ExpandAdvancementCommons(bool expanded, bool wasSwipeExpand) override {
        _slots.ExpandAdvancementCommons.Invoke(expanded, wasSwipeExpand);
    }
    void ExpandTarnCommons(bool expanded, bool wasSwipeExpand) override {
        _slots.ExpandTarnCommons.Invoke(expanded, wasSwipeExpand);
    }

private:
    BoardSlots& _slots;
};

}  // namespace kt
