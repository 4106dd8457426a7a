/*
 * Provides two QML items that show cached copies of a seat's figures rather than reading the game
 * live. InitSeat must come first: it sets the seat and the game and runs the first Refresh, which
 * does nothing while the seat is -1. Later model changes show up only after another Refresh or an
 * update call, and the single changed signal then makes the bindings read all the properties
 * again. Presses travel the other way, from the HUD to IBoardInput and from the button to the
 * callback it was given.
 */
#pragma once
// The plain seat HUD and switch button the player area falls back on: a seat's name, whose turn
// it is, its points and the sizes of its piles, with the pass, push and undo controls. Boards
// that mount the full player HUD use it instead; these keep the area usable and testable alone.

#include "ui/cards/views/rules_model.h"  // first: the rules' headers before Qt's

#include <QQuickItem>
#include <QString>

#include <cstdint>
#include <functional>

#include "ui/board/area/area_hud.h"

namespace kt {

// Refresh derives the controls from turn and phase, presses lock them, and SetControlState can
// overrule both until the phase key next changes.
class AreaSeatHUD : public QQuickItem, public IAreaHUD {
    Q_OBJECT
    Q_PROPERTY(int seat READ Seat NOTIFY changed)
    Q_PROPERTY(QString playerName READ PlayerName NOTIFY changed)
    Q_PROPERTY(bool turnSeat READ TurnSeat NOTIFY changed)
    Q_PROPERTY(int victoryPoints READ VictoryPoints NOTIFY changed)
    Q_PROPERTY(int fieldCount READ FieldCount NOTIFY changed)
    Q_PROPERTY(int tarnCount READ TarnCount NOTIFY changed)
    Q_PROPERTY(int discardCount READ DiscardCount NOTIFY changed)
    Q_PROPERTY(int deckCount READ DeckCount NOTIFY changed)
    Q_PROPERTY(bool passEnabled READ PassEnabled NOTIFY changed)
    Q_PROPERTY(bool pushEnabled READ PushEnabled NOTIFY changed)
    Q_PROPERTY(bool harvest READ Harvest NOTIFY changed)
public:
    explicit AreaSeatHUD(QQuickItem* parent = nullptr) : QQuickItem(parent) {}

    // The controller is asked for by the interface alone; this HUD does not keep it.
    void InitSeat(int32_t seat, GameState& gameState, GameController& controller,
                  IBoardInput& input) override;
    void ShowField(bool notify) override;
    // Brings the cached values up to date when the HUD comes into view, in case the game moved on
    // while it was hidden.
    void OnShown() override { Refresh(); }
    void Refresh() override;
    Q_INVOKABLE void OnPassPressed() override;
    Q_INVOKABLE void OnUndoPressed() override;
    Q_INVOKABLE void OnPushPressed() override;
    HUDControlState ControlState() const override { return _controls; }
    void SetControlState(const HUDControlState& state) override;

    int Seat() const { return _seat; }
    QString PlayerName() const { return _name; }
    bool TurnSeat() const { return _turnSeat; }
    int VictoryPoints() const { return _vp; }
    int FieldCount() const { return _field; }
    int TarnCount() const { return _tarns; }
    int DiscardCount() const { return _discard; }
    int DeckCount() const { return _deck; }
    // One pass control serves two steps: Refresh enables the next-phase flag in planting and the
    // end-turn flag in harvest, and either one makes the pass available.
    bool PassEnabled() const { return _controls.nextPhaseInteractable || _controls.endTurnInteractable; }
    bool PushEnabled() const { return _controls.pushInteractable; }
    bool Harvest() const { return _harvest; }
    int FieldShownCount() const { return _fieldShown; }

signals:
    void changed();

private:
    // Stays -1 until InitSeat, which Refresh takes as nothing to show.
    int32_t _seat = -1;
    // Not owned, like the input below; both are null until InitSeat, and the methods that use them
    // check for that.
    GameState* _gameState = nullptr;
    IBoardInput* _input = nullptr;
    QString _name;
    bool _turnSeat = false;
    bool _harvest = false;
    int _vp = 0, _field = 0, _tarns = 0, _discard = 0, _deck = 0;
    int _fieldShown = 0;
    // Turn and phase the controls were last set for, packed into one number; -1 means the seat was
    // off turn, and -2 that they were never set.
    int64_t _phaseKey = -2;
    HUDControlState _controls;
};

// Its points do not come from Refresh, which reads only the name: the owner has to send them
// through UpdateVPCount or UpdateFinalVPCount. Selected and active are separate flags, so the
// viewed seat and the seat marked active can differ.
class AreaSeatButton : public QQuickItem, public IAreaSeatButton {
    Q_OBJECT
    Q_PROPERTY(int seat READ Seat NOTIFY changed)
    Q_PROPERTY(QString playerName READ PlayerName NOTIFY changed)
    Q_PROPERTY(bool selected READ Selected NOTIFY changed)
    Q_PROPERTY(bool activeSeat READ ActiveSeat NOTIFY changed)
    Q_PROPERTY(bool localHuman READ LocalHuman NOTIFY changed)
    Q_PROPERTY(int victoryPoints READ VictoryPoints NOTIFY changed)
public:
    explicit AreaSeatButton(QQuickItem* parent = nullptr) : QQuickItem(parent) {}
    void InitSeat(int32_t seat, GameState& gameState, bool localHuman,
                  std::function<void(int32_t)> show) override;
    void SetSelected(bool selected) override;
    void SetActiveSeat(bool active) override;
    void Refresh() override;
    void UpdateVPCount(int32_t currentVP, int32_t finalVP) override;
    void UpdateFinalVPCount(int32_t finalVP) override;
    // This button shows no added amount, so there is nothing to drop and the call is only counted;
    // the same holds for the final points.
    void ResetAddedVP() override { ++_resets; }
    void ResetAddedFinalVP() override { ++_finalResets; }
    Q_INVOKABLE void click();

    int Seat() const { return _seat; }
    QString PlayerName() const { return _name; }
    bool Selected() const { return _selected; }
    bool ActiveSeat() const { return _active; }
    bool LocalHuman() const { return _localHuman; }
    int VictoryPoints() const { return _vp; }
    // Has no Q_PROPERTY, so it can be read from C++ but not bound in QML.
    int FinalVictoryPoints() const { return _finalVP; }
    // How often the counts were written and the added amounts dropped (for the board's tests).
    int VPUpdates() const { return _vpUpdates; }
    int Resets() const { return _resets; }
    int FinalResets() const { return _finalResets; }

signals:
    void changed();

private:
    int32_t _seat = -1;
    GameState* _gameState = nullptr;
    // Called with this button's own seat on a click; an empty function makes the click do nothing.
    std::function<void(int32_t)> _show;
    int _finalVP = 0, _vpUpdates = 0, _resets = 0, _finalResets = 0;
    QString _name;
    bool _selected = false, _active = false, _localHuman = false;
    int _vp = 0;
};

}  // namespace kt
