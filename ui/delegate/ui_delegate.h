#pragma once
// The UI delegate of a game on screen: mounts the board and shows the game's events on it.
//
// MountRoutine fills the board's input slots afresh (dropping every handler another component
// had added), then, the first time for a game state, asks for every scene the game needs (see
// board_scenes.h) in one step and ends once each has arrived and the player area has made its
// HUDs; an online player's board then gets the turn countdown placed, a spectator's never. A
// second mount of the same state loads nothing.
//
// The scene getters answer null until their scene has been delivered; every operation that
// reaches a scene skips its visual step when the scene is not there.
//
// Presses arrive through the slots and act through LocalInput (local_input.h): for the turn
// seat, and only when a human on this device plays it.
//
// Turns, phases, refreshes and card movements are shown by the presentation files
// (turn_presentation.h, board_presentation.h, card_movement_presentation.h); every wait of theirs
// ends, whatever happens to the board meanwhile. The movements with a card flight (purchases,
// moves, undone purchases) fly copies on the card animation layers (board_flights.h).
//
// The decision operations are the decision flows' (decision_flows.h), opening the board's own
// dialog scenes (board_decision_dialogs.h) unless SetDecisionDialogs gives others; a dialog the
// board has not got answers as cancelled.
//
// The end of the game and leaving it are game_exit.h's; the card flights board_flights.h's.

// The rules headers first: they name members "slots", which Qt's keywords would take.
#include "rules/contracts/null_ui_delegate.h"
#include "ui/delegate/local_input.h"
#include "ui/board/markets/advancements_scene.h"
#include "ui/board/markets/tarns_scene.h"
#include "ui/delegate/board_inputs.h"
#include "ui/delegate/board_menus.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rules/contracts/null_ui_delegate.h"
#include "ui/board/area/board_slots.h"
#include "ui/board/area/area_hud.h"
#include "ui/delegate/board_scene_loader.h"
#include "ui/delegate/board_scenes.h"
#include "engine/scheduler.h"
#include "ui/delegate/board_decision_dialogs.h"
#include "ui/delegate/board_flights.h"
#include "ui/delegate/board_zoom.h"
#include "ui/delegate/decision_flows.h"
#include "ui/delegate/game_exit.h"
#include "ui/framework/input_context_manager.h"
#include "ui/delegate/local_input.h"
#include "ui/delegate/purchase_flows.h"
#include "ui/delegate/amulet_use.h"
#include "ui/delegate/round_countdown.h"
#include "ui/delegate/turn_input_flows.h"

namespace kt {

class IDialogService;
class KTPlayerAreaSceneRoot;
class SceneRoot;

// What the full board's views are made with. Without card services the board mounts its plain
// seats and leaves the markets unset (tests of the delegate alone).
struct BoardServices {
    const CardViewServices* cards = nullptr;
    const Time* time = nullptr;
    IAudioService* audio = nullptr;
    const FastMode* fastMode = nullptr;
    const IScreen* screen = nullptr;
    bool devBuild = false;
    // The host's per-frame scheduler: what the presentation starts alongside (market fly-ins,
    // the pass-to screen) runs there. None: nothing is started alongside, dealt cards are put in
    // their places at once.
    RoutineScheduler* routines = nullptr;
    // The player's automatic switching preference: each new turn seat's area is shown. None: off.
    std::function<bool()> automaticPlayerSwitching;
    // The framework's dialog service: the decisions' yes/no questions, drawn over the dialog
    // layer (or the player area without one). None: they answer "cancelled".
    IDialogService* dialogService = nullptr;
    // The player's stored bool preferences (the purchase warning, the pass reminders); none: on.
    std::function<bool(std::string_view key)> preference;
    // The board's own texts by key (its questions, their answers, the purchase warning); none:
    // the card services' texts, else the key itself.
    TextLookup texts;
    // Whether the named input action's key or pad button was let go this frame (the host's
    // input); none: no key or pad reaches the board (its clicks still do).
    std::function<bool(const QString& action)> actionReleased;
    // Whether this frame's release of the action came only from keys typed into a text input
    // (the room's chat line): the board leaves those to the field. None: no key is a field's.
    std::function<bool(const QString& action)> releasedFromText;
};

class UIDelegate : public QObject, public SilentUIDelegate {
    Q_OBJECT
public:
    UIDelegate(IBoardSceneLoader& loader, BoardPlatform platform, QObject* parent = nullptr);
    ~UIDelegate() override;

    // Where scenes are placed when they arrive: game parts on the board's canvas, dialogs over
    // it. Either may be null (the scene keeps its own parent).
    void SetBoardLayers(QQuickItem* gameCanvas, QQuickItem* dialogLayer);
    // The services of the full board's views; they must outlive the delegate.
    void SetBoardServices(const BoardServices& services) {
        _services = services;
        _flights.SetServices(services);
        _countdown.SetClock(services.time);
        _countdown.SetAudio(services.audio);
    }
    // The online turn countdown widget of the game scene (placed on the local seat's HUD).
    void SetTurnCountdown(QQuickItem* countdown) {
        _turnCountdown = countdown;
        _countdown.SetView(countdown);
    }
    // The input-focus stack the player area joins (InitialiseInputContext); none: no focus.
    void SetInputContext(InputContextManager* contexts) { _contexts = contexts; }

    Routine MountRoutine(GameState& gameState, GameController& controller,
                         std::string chatHistory) override;
    // The player area takes the input focus; without a mounted area nothing happens.
    void InitialiseInputContext() override;
    void EnablePushing() override;
    void EnablePassPhase() override;
    // Turns and phases (turn_presentation.h) and the refreshes (board_presentation.h).
    Routine StartPlayerTurn(int32_t playerIdx) override;
    Routine SetupPlantingPhase() override;
    Routine SetupHarvestPhase() override;
    Routine EndHarvestPhase() override;
    Routine SetupDiscardPhase() override;
    Routine OnPlayerSpoiled(int32_t playerIdx) override;
    Routine OnPlayerUnspoiled(int32_t playerIdx) override;
    Routine UpdateCurrency(int32_t playerIdx) override;
    Routine ForceUpdatePassiveResources(int32_t playerIdx, bool finalVPonly) override;
    Routine UpdateUsableCards() override;
    Routine UpdatePlayerCard(CardRef card, Currency additionalCurrency) override;
    // The seat's HUD rebuilt from the model without animation; ends after one frame.
    Routine TEMP_RefreshField(int32_t playerIdx);
    // Card movements (card_movement_presentation.h).
    Routine DrawTarns(const std::vector<std::vector<TarnCardRef>>& tarn) override;
    Routine DrawAdvancements(const std::vector<AdvancementRef>& advancements) override;
    Routine DiscardAdvancements(int32_t playerIdx, const std::vector<AdvancementRef>& advancementRefs) override;
    Routine PushOnDeck(int32_t playerIdx, CardRef card) override;
    Routine PushToField(int32_t playerIdx, CardRef card) override;
    Routine PushToFieldFromDeck(int32_t playerIdx, CardRef card) override;
    Routine PutInDeckFromField(int32_t playerIdx, CardRef card) override;
    Routine PutInDeckFromDiscard(int32_t playerIdx, CardRef card) override;
    Routine DiscardField(int32_t playerIdx, const std::vector<CardRef>& discardableCards) override;
    Routine ClearDiscardPile(int32_t playerIdx) override;
    Routine DiscardDeckCard(int32_t playerIdx, CardRef card, bool fromDeck) override;
    Routine DiscardTarn(int32_t playerIdx, TarnCardRef tarn) override;
    // The movements with a card flight (the card animation layers; card_movement_presentation.h).
    Routine GiveTarn(int32_t playerIdx, TarnCardRef tarn) override;
    Routine GiveTarnFromDeck(int32_t playerIdx, TarnCardRef tarn, int32_t level) override;
    Routine ReturnTarn(int32_t playerIdx, TarnCardRef returnedTarnRef) override;
    Routine GiveAdvancement(int32_t playerIdx, Card& card, AdvancementRef advancement) override;
    Routine GiveAdvancementToWorkshop(int32_t playerIdx, Card& card, AdvancementRef advancementRef) override;
    Routine GiveAdvancementFromWorkshop(int32_t playerIdx, AdvancementRef advancementRef, Card& targetCard,
                                        Card& sourceWorkshop) override;
    Routine MoveAdvancement(int32_t playerIdx, Card& sourceCard, Card& destinationCard, AdvancementRef advancementRef,
                            IPhysicalCardRef invokedCardRef) override;
    Routine ReturnAdvancement(int32_t playerIdx, Card& sourceCard, AdvancementRef returnedAdvancementRef) override;
    Routine GiveDuplicateCard(int32_t playerIdx, CardRef card) override;
    Routine GiveLeader(int32_t playerIdx, Card& card, LeaderRef leader) override;
    Routine UpgradeLeader(int32_t playerIdx, Card& card, LeaderRef leader) override;
    // --- game over and leaving (game_exit.h) ------------------------------------------------
    // Once mounted with an invite check given, the check runs every frame.
    void SetGameExitServices(GameExitServices services);
    const GameExitServices& ExitServices() const { return _exit; }
    Routine SetupGameOver() override;
    Routine TransitionToResults();
    void Quit() override;
    void TimeoutQuit();
    void PostQuitGameAnalytics(std::optional<int32_t> score) { PostGameEnd("quit", score); }
    TitleDialogAfterQuit DetermineDialogToOpenAfterQuit() const;
    // The points of the first local human seat in seat order; none without one.
    std::optional<int32_t> LocalHumanScore() const;
    // A waiting game invite leaves the game, once (called every frame while mounted).
    void CheckInvite();
    void ShowSaveAnim() override;
    double SaveIconAlpha() const;
    // Not of the engine's contract: the discard phase reports a state it found wrong.
    void ReportSecretError(const std::string& errorMessage);

    // --- decisions (forwards to the decision flows) ----------------------------------------------
    // The dialogs the decisions open instead of the board's; not owned, must outlive the delegate
    // or be unset first (null: the board's again).
    void SetDecisionDialogs(IDecisionDialogs* dialogs) {
        _dialogs = dialogs ? dialogs : &_boardDialogs;
        _decisions.SetDialogs(_dialogs);
    }
    DecisionFlows& Decisions() { return _decisions; }
    Routine RunDiscardCardDialog(CardRef card, Player& player, IPhysicalCard& source,
                                 Player& sourcePlayer) override;
    Routine RunDiscardCardsDialog(const std::vector<CardRef>& cards, Player& player,
                                  IPhysicalCard& source, bool overrideShuffle) override;
    Routine RunChooseCardToResourceModDialog(const std::vector<CardRef>& cards, Player& player,
                                             Currency mod, IPhysicalCard& source) override;
    Routine RunSunstoneAerieDialog(Player& player, IPhysicalCard& source, Currency cost) override;
    Routine RunFlipManaTokenDialog(Player& player, IPhysicalCard& source) override;
    Routine RunReorderFieldDialog(int32_t playerIdx) override;
    Routine ChooseLeader(const std::vector<LeaderRef>& choices, int32_t idx, GameState& gameState,
                         GameController& gameController) override;
    Routine Present(const Prompt& prompt, Answer& answer) override;
    Routine RunFreeAdvancementDialog(const std::vector<AdvancementRef>& commons,
                                     bool countsAsPurchase, Player& player,
                                     IPhysicalCard& source) override;
    Routine RunObtainDiscountedAdvancementDialog(const std::vector<AdvancementRef>& commons,
                                                 int32_t discount, Player& player,
                                                 IPhysicalCard& source,
                                                 IPhysicalCard& context) override;
    Routine RunReorderDeckDialog(int32_t playerIdx, int32_t startOffset, int32_t length) override;
    Routine ChooseAmulet(const std::vector<AmuletRef>& choices, int32_t playerIdx,
                         GameState& gameState, GameController& gameController) override;
    Routine RunCurrencyExchangeDialog(const CurrencyMapFunc& modifierFunc,
                                      eAbilityBenefits inputCurrencies, int32_t inputIncrement,
                                      int32_t maximumInput, eAbilityBenefits outputCurrencies,
                                      Player& player, IPhysicalCard& source) override;
    Routine RunBarkarbWorkshopDialog(Player& player, Advancement& source,
                                     Card& sourceContext) override;

    // --- the mounted board; null until delivered ------------------------------------------------
    KTPlayerAreaSceneRoot* GetPlayerAreaSceneRoot() const;
    KTAdvancementsSceneRoot* GetAdvancementsSceneRoot() const {
        return qobject_cast<KTAdvancementsSceneRoot*>(SceneRootOf(BoardScene::Advancements));
    }
    KTTarnsSceneRoot* GetTarnsSceneRoot() const {
        return qobject_cast<KTTarnsSceneRoot*>(SceneRootOf(BoardScene::Tarns));
    }
    QObject* SceneRootOf(BoardScene scene) const;
    bool IsMounted() const { return _mounted; }

    BoardSlots& Slots() { return _slots; }
    // The local player's purchases (purchase_flows.h).
    PurchaseFlows& Purchases() { return *_purchases; }
    // The pass, push and use presses (turn_input_flows.h).
    TurnInputFlows& TurnInput() { return *_turnInput; }
    // The field card (its id) drawn under a window point, nearest first; none over anything else
    // (the on-deck card, empty space, outside the window).
    std::optional<int32_t> FieldCardAt(QPointF windowPos) const;
    // The turn seat's Tarn drop area, shown, is drawn on top at the window point: nothing drawn
    // above it there (the phone's shown Tarn market, a dialog) but `dragged`, the card let go.
    bool OverTarnDropArea(QPointF windowPos, const QObject* dragged = nullptr) const;
    // The card dialogs (board_zoom.h).
    BoardZoomDialogs& Zoom() { return _zoom; }
    // Null before the first mount.
    LocalInput* Input() const { return _input.get(); }
    // The turn seat; -1 before mounting.
    int32_t CurrentTurnPlayerIdx() const;
    bool IsLocalSpectator() const { return _input && _input->IsLocalSpectator(); }
    // The seat the markets show affordability for (see local_input.h); -1 before mounting.
    int32_t ActingSeat() const { return _input ? _input->ActingSeat() : -1; }
    bool AlreadyQuit() const { return _alreadyQuit; }
    // The card animation layers' view of the board, and the last card movement that failed.
    BoardFlights& Flights() { return _flights; }

    // What the presentation operations read; null before mounting.
    GameState* State() const { return _gameState; }
    GameController* Controller() const { return _controller; }
    const BoardServices& Services() const { return _services; }
    // The pause menu (with its pages) or the manual is open: decisions do not open meanwhile.
    bool Paused() const;
    // Starts `routine` alongside on the host's scheduler, not waited for; it stops with the
    // board (a remount, the delegate going). Without a scheduler nothing is started.
    bool CanStartAlongside() const { return _services.routines != nullptr; }
    // How long a notice stays over the board, in seconds of the player's time (not the game's).
    static constexpr double kBoardNoticeSeconds = 4.0;
    // Tells the player something over the board (why a move was refused) for a few seconds; a
    // newer notice replaces it. Logged only without a mounted player area.
    void ShowBoardNotice(const QString& text);
    void StartAlongside(Routine routine, const char* name);
    // The same for what watches the board as long as it is mounted (the keys, the undo check):
    // stopped with it, but not counted with what the presentation started.
    void StartWatch(Routine routine, const char* name);
    // The running routines started alongside.
    std::size_t AlongsideCount() const;
    // The online turn countdown stops counting (harmless when none runs).
    void AbortNetCountdown() { _countdown.AbortNetCountdown(); }
    // --- the online turn countdown (round_countdown.h) ---------------------------------------
    // While the turn seat is a human on this device in an online game with a turn limit: counts
    // the turn down (`time`, else the limit, in seconds) and, when it runs out outside the
    // discard phase, leaves the room and the game 2 s later and posts the time-out notice, whose
    // click leaves for the title. Ends at once for a remote turn, a spectator or no limit; a
    // discard phase ends it quietly.
    Routine DoOnlineTurnCountdown(std::optional<double> time = std::nullopt);
    // Starts the turn's countdown alongside, in place of the last turn's (online games).
    void StartTurnCountdown();
    const RoundCountdown& TurnCountdown() const { return _countdown; }
    // The player's own input during their online turn adds time at the next tick; nothing else
    // (the board refreshing itself, a remote turn, a spectator) does.
    void BumpNetTimer();
    void ReloadMarkets();

    // The pause menu: opening it leaves the pass and push controls as they are and remembers
    // them; closing it puts back exactly what it found (a pushed seat never pushes twice, an
    // end-turn lock holds).
    // Without a pause menu mounted the menu button does nothing (logged). Closing the menu by any
    // of its paths gives the board back within kMenuClosedFrames frames (OnMenuClosed).
    void DoOpenMenu();
    void OnMenuClosed();
    bool MenuOpen() const { return _menuState.has_value(); }
    static constexpr int kMenuClosedFrames = 3;
    // The pause key ("UIPause"): opens the menu, or closes it with what it shows.
    void TogglePauseDialog();
    // The manual key ("UIManual") and the area's manual button: opens or closes the manual.
    void ToggleManualDialog();
    static constexpr const char* kPauseAction = "UIPause";
    static constexpr const char* kManualAction = "UIManual";
    // The one way out of a game through its menu: the game hears that its player quit (the
    // per-game counts start again), then Quit. The menu's confirmation calls it.
    void LeaveGame();
    // Null when the board has none.
    IBoardPauseMenu* PauseMenu() const;
    IBoardManual* Manual() const;

    // The markets show what the acting seat can afford while `seat` is viewed.
    void DoUpdateViewedPlayer(int32_t seat);
    struct Affordability {
        int32_t actingSeat = -1;
        int32_t viewedSeat = -1;
    };
    const Affordability& LastAffordability() const { return _affordability; }
    void RecordAffordability(const Affordability& a) { _affordability = a; }

    // Shows the whole model again on every mounted view: the markets take the cards they lack
    // and give up those that left, every HUD rebuilds its lists by card id.
    void ReloadState();
    // A market row opens; the other market hides (and the reverse on closing).
    void DoExpandAdvancementCommons(bool expanded, bool wasSwipeExpand);
    void DoExpandTarnCommons(bool expanded, bool wasSwipeExpand);

signals:
    void mounted();

protected:
    void AssignDelegates();

private:
    void Place(BoardScene scene, QObject* root);
    void StopAlongside();
    Player* SeatPlayer(int32_t seat) const;
    bool NetTurnCounts() const;
    DecisionFlows::Hooks DecisionHooks();
    std::string BoardText(std::string_view key) const;
    ChoiceDialogs ChoiceDialogsOfBoard() const;
    static Routine WaitOnBoardClock(const Time* time, double seconds);
    void PostGameEnd(const char* reason, std::optional<int32_t> score);
    Routine InviteWatch();
    void StartInviteWatch();
    // The board's game log follows the controller's log a frame at a time while mounted.
    Routine FollowGameLog();
    // Each frame: the keys and pad buttons let go reach the player area (undo, pass, push, the
    // seats) and the market toggles.
    Routine WatchInputActions();
    // Each frame while the menu holds the board: gives it back once the menu shows nothing.
    Routine WatchMenu();
    // How much of the open Advancement market's right end stays clear on the canvas: the viewed
    // seat's turn keys (undo, push, next phase, end turn) beside it are never covered. Each frame
    // while the market is open the clearance follows the keys shown.
    double TurnKeysClearance();
    Routine KeepTurnKeysClear();
    InputFlowBoard FlowBoard();

    IBoardSceneLoader& _loader;
    BoardPlatform _platform;
    QPointer<QQuickItem> _gameCanvas;
    std::vector<QPointer<QQuickItem>> _turnKeys;  // each seat's row of turn keys, found once mounted
    QPointer<QQuickItem> _dialogLayer;
    QPointer<QQuickItem> _turnCountdown;
    QPointer<InputContextManager> _contexts;
    GameState* _gameState = nullptr;
    GameController* _controller = nullptr;
    std::unique_ptr<LocalInput> _input;
    BoardSlots _slots;
    BoardServices _services;
    std::unique_ptr<BoardHUDInput> _hudInput;
    std::unique_ptr<BoardMarketInput> _marketInput;
    std::unique_ptr<ControllerHUDGame> _hudGame;
    std::map<BoardScene, QPointer<QObject>> _scenes;
    bool _mounted = false;
    bool _alreadyQuit = false;
    GameExitServices _exit;
    SaveIconFlash _saveIcon;
    RoutineJobPtr _inviteJob;
    Affordability _affordability;
    struct MenuState {
        std::vector<HUDControlState> huds;
    };
    std::optional<MenuState> _menuState;
    std::vector<RoutineJobPtr> _alongside;
    std::vector<RoutineJobPtr> _watches;
    BoardDecisionDialogs _boardDialogs;
    DecisionFlows _decisions;
    IDecisionDialogs* _dialogs = nullptr;
    std::unique_ptr<PurchaseFlows> _purchases;
    std::unique_ptr<TurnInputFlows> _turnInput;
    std::unique_ptr<AmuletUse> _amulets;
    BoardFlights _flights{*this};
    BoardZoomDialogs _zoom{*this};
    RoundCountdown _countdown;
    RoutineJobPtr _countdownJob;
};

// The phone layout's delegate: the same board, opening with the Advancement market expanded
// once mounting has ended.
class UIMobileDelegate final : public UIDelegate {
    Q_OBJECT
public:
    using UIDelegate::UIDelegate;
    Routine MountRoutine(GameState& gameState, GameController& controller,
                         std::string chatHistory) override;
};

}  // namespace kt
