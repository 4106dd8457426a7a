#pragma once
// The player area: the scene of the board that shows the seats.
//
// It copies one HUD and one switch button per seat from the templates of its layout, shows one
// seat's HUD at a time (the viewed seat), forwards the turn events to every HUD and turns the
// gamepad's named input actions into HUD presses. Presses reach the game only through the
// board's input (IBoardInput), which acts for a local human's turn only.
//
// Until the mount has made the HUDs every query answers empty (null HUD, seat -1) and every
// operation that needs them does nothing, with the warning "PlayerHUDs not setup yet".

#include "ui/board/hud/player_hud.h"  // first: the rules' headers before Qt's

#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>
#include <QUrl>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/routine.h"
#include "ui/board/area/area_hud.h"
#include "ui/board/area/board_input.h"
#include "ui/board/area/board_slots.h"
#include "ui/framework/input_context_manager.h"
#include "ui/framework/scene_root.h"

namespace kt {

class GameState;
class GameController;

class KTPlayerAreaSceneRoot : public SceneRoot, public IInputHandlerScene {
    Q_OBJECT
    Q_PROPERTY(QQmlComponent* hudTemplate MEMBER _hudTemplate NOTIFY templatesChanged)
    Q_PROPERTY(QQmlComponent* seatButtonTemplate MEMBER _buttonTemplate NOTIFY templatesChanged)
    Q_PROPERTY(QQuickItem* hudContainer MEMBER _hudContainer NOTIFY templatesChanged)
    Q_PROPERTY(QQuickItem* seatButtonContainer MEMBER _buttonContainer NOTIFY templatesChanged)
    Q_PROPERTY(int viewedSeat READ GetCurrentViewedPlayer NOTIFY viewedSeatChanged)
    Q_PROPERTY(int seatCount READ SeatCount NOTIFY mountedChanged)
public:
    static constexpr const char* kPassPhase = "UIPassPhase";
    static constexpr const char* kUndo = "UIUndo";
    static constexpr const char* kPushCard = "UIPushCard";
    static constexpr const char* kNextPlayer = "UINextPlayer";
    static constexpr const char* kPrevPlayer = "UIPrevPlayer";

    explicit KTPlayerAreaSceneRoot(QQuickItem* parent = nullptr);
    ~KTPlayerAreaSceneRoot() override;

    // Makes the seats' HUDs and buttons (in the first step, before any wait), then shows the
    // local seat (seat 0 without one). The slots and input must outlive the area.
    Routine MountRoutine(GameState& gameState, GameController& controller, BoardSlots& boardSlots,
                         IBoardInput& input);
    // From the next mount on, each seat gets the full player HUD and its switch button (objects
    // of the HUD library, shown by `hudLayout` with its `hud` property and `buttonLayout` with
    // `button`), made with `services`; without it the area copies its layout's templates.
    void UseHUDs(const HUDServices& services, QUrl hudLayout = QUrl(QStringLiteral("qrc:/kt/board-hud/PlayerHUD.qml")),
                 QUrl buttonLayout = QUrl(QStringLiteral("qrc:/kt/board-area/SwitchPlayerButtonView.qml")));
    // The seat's full HUD; null on an area of plain seats.
    PlayerHUD* GetPlayerHUD(int32_t seat) const;
    SwitchPlayerButton* GetSwitchButton(int32_t seat) const;
    bool IsMounted() const { return !_huds.empty(); }

    // Null for a seat that has none (before mounting, out of range).
    IAreaHUD* GetHUD(int32_t seat) const;
    QQuickItem* GetHUDItem(int32_t seat) const;
    IAreaSeatButton* GetPlayerButton(int32_t seat) const;
    QQuickItem* GetPlayerButtonItem(int32_t seat) const;
    std::vector<IAreaHUD*> GetHUDs() const;
    IAreaHUD* ActiveHUD() const { return GetHUD(_viewedSeat); }
    int GetCurrentViewedPlayer() const { return _viewedSeat; }
    int SeatCount() const { return static_cast<int>(_huds.size()); }

    // Shows `seat`'s HUD, every HUD on its field section; a seat outside the game is ignored.
    Q_INVOKABLE void ShowPlayer(int seat, bool postHudChangeNotification = true);
    void ShowActivePlayer();
    // A named gamepad or keyboard action (the kPassPhase... names); true when it was taken.
    Q_INVOKABLE bool HandleInputAction(const QString& action);
    // The same, but only while the area holds the input focus (the pad's per-frame route).
    bool HandleFocusedInputAction(const QString& action);

    // The input focus: the board tells the delegate when the area gains or loses it.
    void OnFocusGained() override;
    void OnFocusLost() override;
    bool HasInputFocus() const { return _focused; }

    // Turn forwarding and refreshes from the model.
    void StartPlayerTurn(int32_t seat);
    // Every HUD's turn banner for the phase; the turn seat's HUD sets its controls for it.
    void SetupPhase();
    void RefreshAll();
    void RefreshSeat(int32_t seat);

    // The seat's resources on its HUD and its points on its button. The viewed turn seat's
    // button is left alone outside the harvest (its counter runs ahead of the model then).
    void UpdatePlayerPassiveResources(int32_t seat);
    void UpdatePlayerActiveResources(int32_t seat);
    // The same, always writing the button (only its final points with `finalVPonly`).
    void ForceUpdatePlayerPassiveResources(int32_t seat, bool finalVPonly);

    // The pass and push controls of every HUD, for putting back after the pause menu.
    std::vector<HUDControlState> ControlStates() const;
    void RestoreControlStates(const std::vector<HUDControlState>& states);

    // Places the online turn countdown on the local seat's HUD; nothing without a local seat.
    void MountNetTimer(QQuickItem* countdown);
    int32_t NetTimerSeat() const { return _netTimerSeat; }

    Q_INVOKABLE void OnMenuPressed();
    Q_INVOKABLE void OnManualButtonPressed();

signals:
    void templatesChanged();
    void viewedSeatChanged();
    void mountedChanged();

protected:
    void Unload() override;

private:
    struct Seat {
        QPointer<QQuickItem> hudItem;
        IAreaHUD* hud = nullptr;
        QPointer<QQuickItem> buttonItem;
        IAreaSeatButton* button = nullptr;
        // The full HUD's objects and their adapters, when the area uses them.
        QPointer<PlayerHUD> playerHud;
        QPointer<SwitchPlayerButton> switchButton;
        std::shared_ptr<IAreaHUD> ownedHud;
        std::shared_ptr<IAreaSeatButton> ownedButton;
    };
    Seat MakeHUDSeat();
    QQuickItem* CreateLayout(const QUrl& url, const char* property, QObject* object, QQuickItem* parent);
    QQuickItem* CreateFrom(QQmlComponent* component, QQuickItem* parent);
    Player* SeatPlayer(int32_t seat) const;
    bool WarnIfNotMounted() const;
    void RemoveHandlers();

    std::optional<HUDServices> _hudServices;
    QUrl _hudLayout, _buttonLayout;
    // Each layout is compiled once and made again for every seat (and every mount).
    std::map<QUrl, QQmlComponent*> _layouts;
    QPointer<QQmlComponent> _hudTemplate;
    QPointer<QQmlComponent> _buttonTemplate;
    QPointer<QQuickItem> _hudContainer;
    QPointer<QQuickItem> _buttonContainer;
    GameState* _gameState = nullptr;
    GameController* _controller = nullptr;
    BoardSlots* _slots = nullptr;
    IBoardInput* _input = nullptr;
    std::vector<Seat> _huds;
    int _viewedSeat = -1;
    int32_t _netTimerSeat = -1;
    bool _focused = false;
    MulticastSlot<int32_t, int32_t, int32_t>::Id _deckCardHandler = 0;
};

}  // namespace kt
