#include "app/game_table.h"  // first: the rules headers before Qt's
#include "app/game_achievements.h"

#include "app/game_scene.h"

#include "app/online_play.h"
#include "ui/framework/dialogs/dialog_service.h"

#include <QQmlComponent>
#include <QQmlEngine>

#include "app/game_exit_services.h"
#include "app/game_start.h"
#include "app/game_mode.h"
#include "app/general_dialogs.h"
#include "app/title.h"
#include "engine/log.h"
#include "rules/game_end.h"
#include "rules/game_state.h"
#include "rules/scoring.h"
#include "foundation/game_timers.h"
#include "foundation/player_prefs.h"
#include "foundation/global_settings.h"
#include "tutorial/lesson_game.h"
#include "tutorial/tutorial_controller.h"
#include "tutorial/tutorial_listener.h"
#include "ui/delegate/ui_delegate.h"
#include "ui/kit/text/rich_text.h"
#include "ui/tutorial/board_tutorial_ui.h"
#include "ui/tutorial/tutorial_overlay.h"
#include "ui/framework/curtains.h"
#include "ui/host/host.h"

namespace kt {

GameParams GameParams::DefaultParams() {
    // Two seats, the player against one computer, the base game alone.
    PlayerConfigs seats;
    seats.push_back(std::make_shared<GamePlayerConfig>(0, ePlayerType::Human, "Player", AIDifficulty::Novice, false));
    seats.push_back(std::make_shared<GamePlayerConfig>(1, ePlayerType::AI, "Computer", AIDifficulty::Novice, false));
    return ForConfig(std::make_shared<GameConfig>(seats, eGameType::Local, eVPScalar::Standard,
                                                  GameConfig::CurrentGameConfigVersion, Expansions::None,
                                                  Expansions::None, Expansions::None, nullptr));
}

GameParams GameParams::ForConfig(std::shared_ptr<GameConfig> config) {
    GameParams p;
    p.Config = std::move(config);
    return p;
}

GameParams GameParams::ForState(std::shared_ptr<PersistentGameState> state, bool fast) {
    GameParams p;
    p.Config = state ? state->Config : nullptr;
    p.StateFromFile = std::move(state);
    p.Fast = fast;
    return p;
}

GameParams GameParams::ForRoom(std::shared_ptr<GameConfig> config, std::string chatHistory) {
    GameParams p = ForConfig(std::move(config));
    p.ChatHistory = std::move(chatHistory);
    return p;
}

std::string LaunchMethodOf(const GameParams& params, bool publicRoom, bool localLeader) {
    const bool room = params.Config && params.Config->GameType == eGameType::Network;
    // A room's game caught up by a spectator is nobody's start.
    if (params.StateFromFile) return params.Fast.value_or(false) && !room ? "resume" : "";
    if (room) {
        if (publicRoom) return localLeader ? "room_created" : "room_joined";
        return localLeader ? "invite_sent" : "invite_received";
    }
    return "create";
}

KTGameSceneRoot::KTGameSceneRoot(QQuickItem* parent) : SceneRoot(parent) {}

KTGameSceneRoot::~KTGameSceneRoot() { StopGame(); }

bool KTGameSceneRoot::IsBoardMounted() const { return _delegate && _delegate->IsMounted(); }

QQuickItem* KTGameSceneRoot::BoardLayer() const {
    return FindItem(const_cast<KTGameSceneRoot*>(this), QStringLiteral("boardLayer"));
}

void KTGameSceneRoot::PreGo() {
    SceneRoot::PreGo();
    if (Parameter().canConvert<GameParams>()) _params = Parameter().value<GameParams>();
    if (!_params.Config && !_params.StateFromFile) _params = GameParams::DefaultParams();
}

Routine KTGameSceneRoot::GoRoutine() {
    co_await SceneRoot::GoRoutine();
    FrontEnd* app = App();
    if (!app || !app->host) co_return;
    QuickHost& host = *app->host;
    try {
        _table = app->table ? app->table() : nullptr;
    } catch (const std::exception& e) {
        _error = QString::fromStdString(e.what());
    }
    if (!_table) {
        QString message = _error.isEmpty() ? app->Text("ui_game_cannot_start") : _error;
        co_await Fail(message);
        co_return;
    }
    if (QQuickItem* page = _table->Page()) {
        page->setParentItem(BoardLayer() ? BoardLayer() : this);
        page->setVisible(true);
    }

    const bool phone = host.variant() == PlatformVariant::Phone;
    const BoardPlatform platform = phone ? BoardPlatform::Phone : BoardPlatform::Desktop;
    _delegate = phone ? std::make_unique<UIMobileDelegate>(_table->Loader(), platform)
                      : std::make_unique<UIDelegate>(_table->Loader(), platform);
    _delegate->SetBoardLayers(_table->Canvas(), _table->DialogLayer());
    _fastMode.inEffect = app->prefs && app->prefs->GetInt(TamberTechGlobalPrefsKeys::EnableFastMode, 0) == 1;
    BoardServices board;
    board.cards = &_table->Cards();
    board.time = &host.time();
    board.audio = app->audio;
    board.fastMode = &_fastMode;
    board.screen = &host.screen();
    board.devBuild = app->devBuild;
    board.routines = &host.scheduler();
    board.dialogService = app->dialogs;
    board.actionReleased = [input = &host.input()](const QString& action) { return input->GetButtonUp(action); };
    board.releasedFromText = [input = &host.input()](const QString& action) { return input->ReleasedFromText(action); };
    _delegate->SetBoardServices(board);
    _delegate->SetInputContext(app->focus);
    GameExitServices exit = GameExitServicesOf(*app, [this] { return _runner.get(); });
    if (_params.Config && _params.Config->GameType == eGameType::Network && app->online) {
        OnlinePlay* online = app->online;
        exit.leaveRoom = [online] { online->Net().LeaveRoom(); };
        // The turn's time-out stays on screen until the player has read it.
        if (IDialogService* dialogs = app->dialogs)
            exit.noticeUntilClick = [this, dialogs, app](const std::string& text, std::function<void()> onClick) {
                auto show = [](IDialogService* d, QString title, QString message, std::function<void()> done) -> Routine {
                    co_await d->RunOKDialog(std::move(title), std::move(message));
                    if (done) done();
                };
                app->host->routines().Start(this, show(dialogs, app->Text("ui_common_notice"), QString::fromStdString(text),
                                                       std::move(onClick)),
                                            "TurnTimedOut");
            };
        // The turn countdown, placed by the board on the local seat's HUD.
        QQmlComponent component(qmlEngine(this), QUrl(QStringLiteral("qrc:/kt/app/KTRoundCountdown.qml")));
        if (auto* countdown = qobject_cast<QQuickItem*>(component.create())) {
            countdown->setParent(this);
            _delegate->SetTurnCountdown(countdown);
        } else {
            Log::Warning("The turn countdown could not be made: " + component.errorString().toStdString());
        }
    }
    _delegate->SetGameExitServices(std::move(exit));

    auto services = _table->RunnerServices();
    services.UIDelegate = _delegate.get();
    services.Scheduler = &host.scheduler();
    // A room's game plays over the room: its actions go out and come in through the net
    // service, and the monitor keeps the game through a lost connection.
    KTTetherNetService* net = nullptr;
    if (_params.Config && _params.Config->GameType == eGameType::Network && app->online &&
        app->online->Net().CurrentRoom()) {
        TetherNetService& online = app->online->Net();
        online.SetCurrentGame(_params.Config->Seed);
        ConnectionMonitor& monitor = app->online->StartGameMonitor();
        // Past the time the room holds the place, the notice's click leaves for the title.
        monitor.OnExit = [self = QPointer<KTGameSceneRoot>(this)] {
            if (self && self->_delegate) self->_delegate->Quit();
        };
        services.Reconnector = &monitor;
        net = &online;
        _online = true;
        host.routines().Start(this, ShowNetNotices(), "NetNotices");
    }
    services.SaveGame = app->saves;
    // A local game stands still while the pause menu or the manual shows; a room's game goes on
    // with the other players.
    services.Hold = [this] { return !_online && _delegate && _delegate->Paused(); };
    // The player's achievements follow the game, and an earning shows over its board.
    if (GameAchievements::Tracks(app->achievements)) {
        _achievementListeners = std::make_unique<GameAchievements>(*app->achievements);
        services.CreateListener = _achievementListeners->Listener();
        app->achievementEarned = [self = QPointer<KTGameSceneRoot>(this)](const QString& name) {
            if (self && self->_delegate && self->App())
                self->_delegate->ShowBoardNotice(self->App()->Text(QStringLiteral("ui_achievement_earned")).arg(name));
        };
    }

    // Offline games only in this build: no room to ask whether it is public or who leads it.
    _launchMethod = LaunchMethodOf(_params, false, false);
    if (!_launchMethod.empty() && app->pubSub)
        PublishGameStart(*app->pubSub, _params.Config, _params.Tutorial, _launchMethod);
    // The lessons' scripted decks come with the tutorial itself; until they are there a lesson's
    // game (its seats, sets and seed) is played without its script rather than refused.
    TutorialType tutorial = _params.Tutorial;
    if (tutorial != TutorialType::NONE) {
        bool there = false;
        try {
            there = services.LoadCatalogue && services.LoadCatalogue("cards", TutorialRepositoryName(tutorial));
        } catch (const std::exception& e) {
            Log::Warning(e.what());
        }
        if (!there) {
            Log::Warning("The lesson's deck is not in this build: its game is played without the lesson");
            tutorial = TutorialType::NONE;
        }
    }
    if (tutorial != TutorialType::NONE) {
        // The lesson's overlay stands over the board and its dialogs.
        QQmlComponent component(qmlEngine(this), QUrl(QStringLiteral("qrc:/kt/tutorial/TutorialOverlay.qml")));
        _tutorialOverlay = qobject_cast<TutorialOverlay*>(component.create());
        if (_tutorialOverlay) {
            _tutorialOverlay->setParent(this);
            _tutorialOverlay->setParentItem(this);
            _tutorialOverlay->setZ(1000);
            // The lesson listens beside the achievements (the lessons' own one among them).
            services.CreateListener = [this, tutorial, achievements = services.CreateListener](GameState& gs,
                                                                                              GameController& gc) {
                if (achievements) achievements(gs, gc);
                SetUpTutorial(tutorial, gs, gc);
            };
        } else {
            Log::Warning("The lesson's overlay could not be made: " + component.errorString().toStdString());
            tutorial = TutorialType::NONE;
        }
    }
    _runner = std::make_unique<GameControllerRunner>(_table->BaseCatalogue(), services);
    std::shared_ptr<GameConfig> config = _params.Config;
    if (tutorial == TutorialType::NONE && config && config->GameType == eGameType::Tutorial) {
        config = std::make_shared<GameConfig>(*config);
        config->GameType = eGameType::Local;
    }
    std::string failure;
    try {
        if (!_params.StateFromFile) {
            if (app->timers) app->timers->StartGameplayTimer();
            co_await _runner->RunController(config, tutorial, _params.ChatHistory, net);
            if (_tutorial && _tutorialUI) {
                // The board is mounted: the lesson begins.
                _tutorialUI->WatchSections();
                host.routines().Start(this, _tutorial->RunTutorial(tutorial), "Lesson");
            }
        } else if (!_params.Fast.value_or(false) && tutorial == TutorialType::NONE) {
            // A visible replay: the stored log is shown on the board step by step (its hashes
            // checked), then the game plays on from where it stopped.
            _runner->Playback(_params.StateFromFile);
        } else {
            // A quiet restore replays the stored log before the board shows the game; a watched
            // room's game then plays on over the room.
            co_await _runner->Run(_params.StateFromFile, tutorial, _params.ChatHistory, net);
            // A stored game whose log no longer replays is refused, not played on from the part
            // that matched.
            if (const auto& diverged = _runner->Divergence()) failure = diverged->Text();
        }
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (!failure.empty()) {
        Log::Warning("The game could not start: " + failure);
        QString message = app->Text("ui_load_game_error") + QStringLiteral("\n") + QString::fromStdString(failure);
        co_await Fail(message);
    }
}

// The message is a named value at every call: gcc 12 frees a temporary made in the awaited
// call's arguments twice.
Routine KTGameSceneRoot::Fail(QString message) {
    _error = message;
    emit errorChanged();
    // A board that shows the game is taken down with the scene (Unload), not under the frame
    // that is drawing it; its game stops here.
    if (IsBoardMounted()) {
        if (_runner && _runner->Controller() && !_runner->GameOver()) _runner->Controller()->QuitGame();
    } else {
        StopGame();
    }
    FrontEnd* app = App();
    if (!app) co_return;
    app->pendingTitle = app->Text("ui_common_error");
    app->pendingNotice = message;
    if (app->curtains)
        app->curtains->ChangeSceneT(kTitleRoot, QVariant::fromValue(static_cast<int>(OpenTitleDialog::GameSelect)));
    co_return;
}

// The connection's notices, one at a time: the monitor waits for them to be taken before it tries
// again, so they are taken every frame. One with an action after it stays until it is read.
Routine KTGameSceneRoot::ShowNetNotices() {
    const QPointer<KTGameSceneRoot> self(this);
    while (self && self->_online) {
        FrontEnd* app = self->App();
        if (!app || !app->online) co_return;
        // A player who left: said over the board while the game goes on.
        if (RoomDepartures* departures = app->online->Departures(); departures && app->dialogs)
            if (std::optional<std::string> name = departures->Next()) {
                QString text = app->Text(QStringLiteral("ui_player_left_msg"));
                text.replace(QStringLiteral("{name}"), QString::fromStdString(*name));
                auto show = [](IDialogService* dialogs, QString title, QString message) -> Routine {
                    co_await dialogs->RunOKDialog(std::move(title), std::move(message));
                };
                app->host->routines().Start(self.data(), show(app->dialogs, app->Text(QStringLiteral("ui_common_notice")), text),
                                            "PlayerLeft");
            }
        // The turn's count ends while the link is lost (the delegate counts no turn then).
        if (self->_delegate && app->online->Net().GetStatus() != OnlineStatus::Online) self->_delegate->AbortNetCountdown();
        if (std::optional<NetworkNotification> notice = app->online->Notices().Next()) {
            const QString text = app->Text(QString::fromStdString(notice->message));
            if (notice->untilClick && app->dialogs) {
                co_await app->dialogs->RunOKDialog(app->Text(QStringLiteral("ui_common_notice")), text);
                if (!self) co_return;
            } else if (self->_delegate) {
                self->_delegate->ShowBoardNotice(text);
            }
            if (notice->onComplete) notice->onComplete();
        }
        co_await NextFrame{};
    }
}

void KTGameSceneRoot::OnLoadTransitionInComplete() {
    if (!_runner || !_error.isEmpty() || !App() || !App()->host) return;
    App()->host->routines().Start(this, WaitForGameOver(), "WaitForGameOver");
}

Routine KTGameSceneRoot::WaitForGameOver() {
    while (_runner && !_runner->GameOver()) {
        // A visible replay that stops matching the stored game stops there and never ends: the
        // player is told why and sent back, as a quiet restore that does not replay is refused.
        if (const auto& diverged = _runner->Divergence()) {
            Log::Warning("The stored game stopped replaying: " + diverged->Text());
            FrontEnd* app = App();
            QString message = (app ? app->Text("ui_load_game_error") : QString()) + QStringLiteral("\n") +
                              QString::fromStdString(diverged->Text());
            co_await Fail(message);
            co_return;
        }
        co_await NextFrame{};
    }
    if (!_runner) co_return;
    FrontEnd* app = App();
    _handedOver = true;
    double duration = 0;
    if (app && app->timers) {
        duration = app->timers->CurrentGameTime;
        app->timers->PlayerQuitGame();
    }
    _runner->Context().Events.RemoveHandlers();
    // The board has no chat in an offline game; a room's chat comes with online play.
    ResultsScreenParams results{_runner->State(), _runner->PersistentState(), duration, std::string()};
    results.Replay = _params.StateFromFile && !_params.Fast.value_or(false);
    if (!app || !app->curtains) co_return;
    if (app->host && app->host->scenes().Find(SceneNameOf(kResultsRoot))) {
        app->curtains->ChangeSceneT(kResultsRoot, QVariant::fromValue(results));
        co_return;
    }
    // No results screen in this run: the title names the winner.
    QString standings;
    if (results.FinalState) {
        for (const PlayerResult& r : Scoring::CalcResults(*results.FinalState)) {
            if (!r.Player || !r.Player->Config) continue;
            standings += QStringLiteral("%1. %2: %3\n").arg(r.PositionIdx + 1)
                             .arg(QString::fromStdString(r.Player->Config->PlayerName))
                             .arg(r.Player->BlueVPTokens());
        }
    }
    if (results.FinalState) {
        const GameState& gs = *results.FinalState;
        const std::string note = EndingNote(GameEndingAfterRound(gs), gs.Turn.RoundNum - 1);
        if (!note.empty()) standings += QString::fromStdString(note);
    }
    app->pendingTitle = app->Text("ui_game_over");
    app->pendingNotice = standings.trimmed();
    app->curtains->ChangeSceneT(kTitleRoot, QVariant::fromValue(static_cast<int>(OpenTitleDialog::Root)));
}

void KTGameSceneRoot::OpenMenu() {
    if (_delegate && _delegate->IsMounted()) _delegate->Slots().OpenMenu.Invoke();
}

void KTGameSceneRoot::RunUpdate() {
    SceneRoot::RunUpdate();
    // A question of the program's over a lesson is answered with the lesson's overlay aside.
    if (_tutorialOverlay) _tutorialOverlay->SetHeld(App() && App()->dialogs && App()->dialogs->IsDialogOpen());
    const bool paused = _delegate && _delegate->Paused();
    if (paused == _boardPaused) return;
    _boardPaused = paused;
    emit boardPausedChanged();
}

void KTGameSceneRoot::Unload() {
    StopGame();
    SceneRoot::Unload();
}

void KTGameSceneRoot::SetUpTutorial(TutorialType type, GameState& gameState, GameController& controller) {
    FrontEnd* app = App();
    if (!app || !app->host || !_tutorialOverlay || !_delegate) return;
    QuickHost& host = *app->host;
    BoardTutorialUI::Services ui;
    ui.Text = [app](const QString& key) {
        RichTextOptions o;
        o.basePixelSize = 20;
        return ToStyledText(app->Text(key), o);
    };
    ui.Now = [time = &host.time()] { return time->unscaledTime(); };
    ui.Leave = [self = QPointer<KTGameSceneRoot>(this)](TutorialType next, bool toChooser) {
        if (self) self->LeaveTutorial(next, toChooser);
    };
    GameEventBus* bus = &gameState.Context().Events;
    ui.SectionShown = [self = QPointer<KTGameSceneRoot>(this), bus, &host](int32_t section) {
        if (!self) return;
        host.routines().Start(self.data(),
                              bus->TriggerEvent(std::make_shared<SwitchCurrentViewedHUDSectionEvent>(
                                  static_cast<ViewedHUDSection>(section))),
                              "LessonSection");
    };
    _tutorialUI = std::make_unique<BoardTutorialUI>(*_tutorialOverlay, *_delegate, gameState, std::move(ui));
    TutorialServices services;
    services.PubSub = app->pubSub;
    services.Prefs = app->prefs;
    GameTimerService* timers = app->timers;
    services.GameTime = [timers] { return timers ? timers->CurrentGameTime : 0.0f; };
    services.Now = [time = &host.time()] { return static_cast<float>(time->unscaledTime()); };
    if (host.variant() == PlatformVariant::Phone)
        _tutorial = std::make_unique<TutorialControllerMobile>(*_tutorialUI, controller, gameState, services);
    else
        _tutorial = std::make_unique<TutorialController>(*_tutorialUI, controller, gameState, services);
    _tutorialListener = std::make_unique<TutorialEventListener>(*_tutorial);
    controller.AddActionHandler(_tutorialListener.get());
    bus->AddHandler(_tutorialListener.get());
    (void)type;
}

void KTGameSceneRoot::EndTutorial() {
    if (_tutorial) _tutorial->Release();
    if (!_tutorialListener || !_runner) return;
    // The bus is cleared as a whole: the achievements' listeners, cleared with the lesson's,
    // join it again and go on following the game.
    _runner->Context().Events.RemoveHandlers();
    if (_achievementListeners && _runner->State()) _achievementListeners->ListenAgain(*_runner->State());
}

void KTGameSceneRoot::LeaveTutorial(TutorialType next, bool toChooser) {
    FrontEnd* app = App();
    EndTutorial();
    if (app && app->timers) app->timers->PlayerQuitGame();
    if (!app || !app->curtains) return;
    if (next != TutorialType::NONE) {
        GameParams params = LessonParams(*app, next);
        app->curtains->ChangeSceneT(RootName(), QVariant::fromValue(params));
        return;
    }
    const OpenTitleDialog dialog = toChooser ? OpenTitleDialog::Tutorial : OpenTitleDialog::Root;
    app->curtains->ChangeSceneT(kTitleRoot, QVariant::fromValue(static_cast<int>(dialog)));
}

void KTGameSceneRoot::StopGame() {
    // A lesson left midway (the menu, the program's end) leaves no blocker behind.
    EndTutorial();
    // An online game's net service and monitor are the front end's: when it has gone (the
    // program ends mid-game) there is nothing left to leave.
    const bool servicesThere = !_online || (App() && App()->online);
    if (servicesThere && _runner && _runner->Controller() && !_runner->GameOver()) _runner->Controller()->QuitGame();
    _runner.reset();
    _tutorialListener.reset();
    _tutorial.reset();
    _tutorialUI.reset();
    _achievementListeners.reset();
    if (App()) App()->achievementEarned = nullptr;
    if (_online && App() && App()->online) App()->online->EndGameMonitor();
    _delegate.reset();
    // The canvas outlives the scene: it is handed back hidden for the next game. The table is
    // the front end's: when the front end has gone (the program ends mid-game), so has it.
    if (_table && !App()) _table = nullptr;
    if (_table) {
        if (QQuickItem* page = _table->Page()) {
            page->setVisible(false);
            if (App() && App()->host) page->setParentItem(App()->host->container());
        }
        _table->ReleasePictures();
        _table = nullptr;
    }
}

}  // namespace kt
