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
#include <functional>
#include <vector>

#include "engine/routine.h"
#include "ui/board/area/area_hud.h"
#include "ui/board/area/board_input.h"
#include "ui/board/area/board_slots.h"
#include "ui/board/area/purchase_state.h"
#include "ui/framework/input_context_manager.h"
#include "ui/framework/scene_root.h"

namespace kt {

class GameState;
class GameController;
class GameLog;

class KTPlayerAreaSceneRoot : public SceneRoot, public IInputHandlerScene {
    Q_OBJECT
    Q_PROPERTY(QQmlComponent* hudTemplate MEMBER _hudTemplate NOTIFY templatesChanged)
    Q_PROPERTY(QQmlComponent* seatButtonTemplate MEMBER _buttonTemplate NOTIFY templatesChanged)
    Q_PROPERTY(QQuickItem* hudContainer MEMBER _hudContainer NOTIFY templatesChanged)
    Q_PROPERTY(QQuickItem* seatButtonContainer MEMBER _buttonContainer NOTIFY templatesChanged)
    Q_PROPERTY(int viewedSeat READ GetCurrentViewedPlayer NOTIFY viewedSeatChanged)
    Q_PROPERTY(int seatCount READ SeatCount NOTIFY mountedChanged)
    // The game log (what each seat did, newest first) and the notice of a refused move.
    Q_PROPERTY(QObject* gameLog READ GameLogObject CONSTANT)
    Q_PROPERTY(QString noticeText READ NoticeText NOTIFY noticeChanged)
public:
    static constexpr const char* kPassPhase = "UIPassPhase";
    static constexpr const char* kUndo = "UIUndo";
    static constexpr const char* kPushCard = "UIPushCard";
    static constexpr const char* kNextPlayer = "UINextPlayer";
    static constexpr const char* kPrevPlayer = "UIPrevPlayer";
    static constexpr const char* kCancel = "UICancel";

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

    // What runs the routines the area starts beside the game (the shown HUD's undo check), one
    // frame at a time; none: they are not run.
    void SetRoutineStarter(std::function<void(Routine)> start) { _startRoutine = std::move(start); }
    // Shows `seat`'s HUD, every HUD on its field section, and starts its undo check; a seat
    // outside the game is ignored.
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

    // The purchase-targeting state (purchase_state.h): a picked market Advancement waits for the
    // field card it goes onto. Entering needs the mounted board's slots.
    bool InPurchaseState() const { return _purchase.Active(); }
    void EnterPurchaseAdvancementState(CommonsAdvancementCard& card);
    void ExitPurchaseAdvancementState() { _purchase.Exit(); }
    PurchaseTargetingState& PurchaseState() { return _purchase; }
    GameState* State() const { return _gameState; }

    // Turn forwarding and refreshes from the model.
    void StartPlayerTurn(int32_t seat);
    // Every HUD's turn banner for the phase; the turn seat's HUD sets its controls for it.
    void SetupPhase();
    // Every HUD's turn banner anew, as a seat spoils or recovers within the phase.
    void UpdateTurnInfo();

    GameLog& TheGameLog() { return *_log; }
    QObject* GameLogObject();
    // A notice over the board (why a move was refused) until cleared or replaced; each showing
    // gets the next serial, so a timer clears only its own.
    int ShowNotice(const QString& text);
    void ClearNotice(int serial);
    const QString& NoticeText() const { return _notice; }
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

    // The end of the game: every shown HUD plays its game-over effect.
    void OnGameOver();
    // The game-end exit: the HUDs and the seat buttons sink by 1.5 of seat 0's HUD height over
    // `duration` (sine in), the market toggles slide right by 1.5 of their width over half of
    // it (sine out); ends once the HUDs are gone, at once on an area without tweens. Both moves
    // add to where the parts are.
    Routine TransitionOut(double duration);

    // Places the online turn countdown on the local seat's HUD; nothing without a local seat.
    void MountNetTimer(QQuickItem* countdown);
    int32_t NetTimerSeat() const { return _netTimerSeat; }

    // Tutorial hooks: where the parts of the board are, for the tutorial's focus box and pointer,
    // and their tutorial glows. They act on the viewed seat's HUD unless given a seat; a part the
    // board does not have (no full HUD, no layout) answers null and no point.
    QQuickItem* GetFullHUDRectTransform() const { return _hudContainer; }
    QQuickItem* GetFieldRectTransform() const;
    QQuickItem* GetDeckRectTransform() const;
    QQuickItem* GetSectionButtonsRectTransform() const;
    QQuickItem* GetPlayerButtonsRectTransform() const { return _buttonContainer; }
    QQuickItem* GetPlayerTurnGizmoPanel() const;
    QQuickItem* GetPassiveResourcesRectTransform() const;
    QQuickItem* GetActiveResourcesRectTransform() const;
    QQuickItem* GetManaTokenRectTransform() const;
    QQuickItem* GetVPPoolRectTransform() const;
    QQuickItem* GetPlayerVPTokensRectTransform() const;
    QQuickItem* GetDiscardDecayCounterRectTransform() const;
    // The centre of a part in window coordinates; none without the part.
    static std::optional<QPointF> ScreenPoint(const QQuickItem* item);
    std::optional<QPointF> GetFullHUDScreenPoint() const { return ScreenPoint(GetFullHUDRectTransform()); }
    std::optional<QPointF> GetFieldScreenPoint() const { return ScreenPoint(GetFieldRectTransform()); }
    std::optional<QPointF> GetDeckScreenPoint() const { return ScreenPoint(GetDeckRectTransform()); }
    std::optional<QPointF> GetSectionButtonsScreenPoint() const { return ScreenPoint(GetSectionButtonsRectTransform()); }
    std::optional<QPointF> GetPlayerButtonsScreenPoint() const { return ScreenPoint(GetPlayerButtonsRectTransform()); }
    std::optional<QPointF> GetPlayerTurnGizmoScreenPoint() const { return ScreenPoint(GetPlayerTurnGizmoPanel()); }
    std::optional<QPointF> GetPassiveResourcesScreenPoint() const { return ScreenPoint(GetPassiveResourcesRectTransform()); }
    std::optional<QPointF> GetActiveResourcesScreenPoint() const { return ScreenPoint(GetActiveResourcesRectTransform()); }
    std::optional<QPointF> GetManaTokenScreenPoint() const { return ScreenPoint(GetManaTokenRectTransform()); }
    std::optional<QPointF> GetVPPoolScreenPoint() const { return ScreenPoint(GetVPPoolRectTransform()); }
    std::optional<QPointF> GetPlayerVPTokensScreenPoint() const { return ScreenPoint(GetPlayerVPTokensRectTransform()); }
    std::optional<QPointF> GetDiscardDecayCounterScreenPoint() const {
        return ScreenPoint(GetDiscardDecayCounterRectTransform());
    }
    // The viewed HUD's field scroll scale; (1, 1) without one.
    QPointF GetFieldScrollScale() const;
    // Seat `idx`'s switch button; an index outside the seats (-1 too) is ignored.
    void TogglePlayerButtonHighlight(bool highlighted, int32_t idx);
    void TogglePlayerTurnVPHighlight(bool highlighted, int32_t idx);
    void TogglePlayerFinalVPHighlight(bool highlighted, int32_t idx);
    // The viewed HUD's.
    void ToggleVPPoolHighlight(bool highlighted);
    void ToggleFieldButtonHighlight(bool highlighted);
    void ToggleTarnsButtonHighlight(bool highlighted);
    void ToggleDiscardPileButtonHighlight(bool highlighted);
    void ToggleTurnPhaseHighlight(bool highlighted);
    void TogglePushButtonHighlight(bool highlighted);
    void TogglePassButtonHighlight(bool highlighted);
    void ToggleDecayAmountHighlight(bool highlighted);
    void ScrollToEndOfField();

    Q_INVOKABLE void OnMenuPressed();
    Q_INVOKABLE void OnManualButtonPressed();

signals:
    void templatesChanged();
    void viewedSeatChanged();
    void mountedChanged();
    void noticeChanged();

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
    PlayerHUD* ViewedHUD() const { return GetPlayerHUD(_viewedSeat); }
    QQuickItem* ViewedPart(QQuickItem* (PlayerHUD::*part)() const) const;
    void ToViewed(void (PlayerHUD::*toggle)(bool), bool on);

    std::optional<HUDServices> _hudServices;
    std::unique_ptr<GameLog> _log;
    QString _notice;
    int _noticeSerial = 0;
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
    std::function<void(Routine)> _startRoutine;
    IBoardInput* _input = nullptr;
    std::vector<Seat> _huds;
    int _viewedSeat = -1;
    int32_t _netTimerSeat = -1;
    bool _focused = false;
    MulticastSlot<int32_t, int32_t, int32_t>::Id _deckCardHandler = 0;
    PurchaseTargetingState _purchase{*this};
};

}  // namespace kt
