#pragma once
// The player area's seats over the full player HUD: the HUD and its switch button are objects of
// the HUD library, shown by their own layouts; these adapters are what the area talks to.

#include "ui/board/hud/player_hud.h"  // first: the rules' headers before Qt's

#include "ui/board/area/area_hud.h"

namespace kt {

class PlayerHUDSeat final : public IAreaHUD {
public:
    PlayerHUDSeat(PlayerHUD& hud, SwitchPlayerButton* button) : _hud(hud), _button(button) {}
    void InitSeat(int32_t seat, GameState& gameState, GameController&, IBoardInput&) override {
        _hud.Init(seat, gameState, _button);
    }
    void SetShown(bool shown) override { _hud.SetShown(shown); }
    void ShowField(bool notify) override { _hud.ShowField(notify); }
    void OnShown() override { _hud.OnShown(); }
    void Refresh() override { _hud.ReloadState(); }
    void UpdatePassiveResources(const Currency& resources) override { _hud.UpdatePassiveResources(resources); }
    void UpdateActiveResources() override { _hud.UpdateActiveResources(); }
    void UpdateTurnInfo(bool newTurn) override { _hud.UpdateTurnInfo(newTurn); }
    void UpdateVPInfo() override { _hud.UpdateVPInfo(); }
    void SetupPhase(int phase) override {
        if (phase == static_cast<int>(Turn::ePhase::Harvest)) {
            _hud.SetupHarvestPhase();
            _hud.EnablePassPhase();  // the planting's pass was used; the harvest has its own
        } else if (phase == static_cast<int>(Turn::ePhase::Discard)) {
            _hud.SetupDiscardPhase();
        } else {
            _hud.EnablePushing();
            _hud.EnablePassPhase();
        }
    }
    void OnPassPressed() override { _hud.OnPassPressed(); }
    void OnUndoPressed() override { _hud.OnUndoPressed(); }
    Routine RunUndoCheck() override { return _hud.RunUndoCheck(); }
    void OnPushPressed() override { _hud.OnPushPressed(); }
    HUDControlState ControlState() const override {
        return {_hud.GetPushButton() && _hud.GetPushButton()->interactable(), _hud.nextPhaseInteractable(),
                _hud.endTurnInteractable()};
    }
    void SetControlState(const HUDControlState& state) override {
        _hud.SetPushButtonInteractable(state.pushInteractable);
        // A seat that has spoiled is offered only the end of its turn, from its planting on: the
        // planting's pass goes there.
        const bool endOnly = _hud.endTurnShown() && !_hud.nextPhaseShown();
        _hud.SetNextPhaseInteractable(state.nextPhaseInteractable);
        _hud.SetEndTurnInteractable(state.endTurnInteractable || (endOnly && state.nextPhaseInteractable));
        // The controller re-enabled passing (after a push, say): the HUD takes the press again.
        if (state.nextPhaseInteractable || state.endTurnInteractable) _hud.EnablePassPhase();
    }
    PlayerHUD& HUD() const { return _hud; }

private:
    PlayerHUD& _hud;
    SwitchPlayerButton* _button;
};

class SwitchButtonSeat final : public IAreaSeatButton {
public:
    explicit SwitchButtonSeat(SwitchPlayerButton& button) : _button(button) {}
    void InitSeat(int32_t seat, GameState& gameState, bool localHuman, std::function<void(int32_t)> show) override {
        _button.Init(seat, gameState, localHuman, [show = std::move(show)](int target, bool) {
            if (show) show(target);
        });
    }
    void SetSelected(bool selected) override { _button.SetSelected(selected); }
    void SetActiveSeat(bool active) override { _button.SetActivePlayer(active); }
    void Refresh() override {}
    void UpdateVPCount(int32_t currentVP, int32_t finalVP) override { _button.UpdateVPCount(currentVP, finalVP); }
    void UpdateFinalVPCount(int32_t finalVP) override { _button.UpdateFinalVPCount(finalVP); }
    void ResetAddedVP() override { _button.ResetAddedVP(); }
    void ResetAddedFinalVP() override { _button.ResetAddedFinalVP(); }
    SwitchPlayerButton& Button() const { return _button; }

private:
    SwitchPlayerButton& _button;
};

}  // namespace kt
