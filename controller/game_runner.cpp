#include "controller/game_runner.h"

#include <stdexcept>

#include "engine/log.h"
#include "rules/card_set.h"
#include "rules/contracts/null_ui_delegate.h"
#include "rules/game_state_factory.h"

namespace kt {

std::string TutorialRepositoryName(TutorialType type) {
    switch (type) {
        case TutorialType::BASICS:
        case TutorialType::ADVANCEMENTS1: return "BasicsTutorialGameRepository";
        case TutorialType::SPOILING:
        case TutorialType::ADVANCEMENTS2: return "SpoilTutorialGameRepository";
        case TutorialType::TARNS:
        case TutorialType::WINNING: return "TarnsTutorialGameRepository";
        case TutorialType::BRMR_LEADERS: return "LeadersTutorialGameRepository";
        case TutorialType::BRMR_ECLIPSABLE_CARDS: return "EclipsableCardsTutorialGameRepository";
        case TutorialType::SKLM_AMULETS: return "AmuletsTutorialGameRepository";
        case TutorialType::NONE: break;
    }
    throw std::out_of_range("tutorialType: " + std::to_string(static_cast<int32_t>(type)) +
                            " is not a tutorial");
}

GameControllerRunner::GameControllerRunner(std::shared_ptr<const ComponentRepository> repo,
                                           Services services)
    : _repo(std::move(repo)), _services(std::move(services)) {
    if (!_repo) throw std::invalid_argument("GameControllerRunner: the base catalogue is null");
    const SetModule* const base[] = {&BaseSetModule()};
    const SetModuleList modules = _services.Sets.empty() ? SetModuleList(base) : _services.Sets;
    _sets = CardSetsOf(modules);
    _kinds = BuildActionKinds(modules);
}

GameControllerRunner::~GameControllerRunner() {
    if (_gameJob && _services.Scheduler) _services.Scheduler->Stop(_gameJob);
}

void GameControllerRunner::UnrollIterator(Routine iter) { RunRoutineImmediate(std::move(iter)); }

void GameControllerRunner::PreloadGame(GameController& controller) {
    UnrollIterator(controller.PreloadGame(NullUIDelegate::staticInstance(), HashLoadMode::check));
}

std::shared_ptr<const ComponentRepository> GameControllerRunner::AddExpansions(
    std::shared_ptr<const ComponentRepository> repo, const PersistentGameState& state) const {
    return MergeCardSets(std::move(repo), *state.Config, _sets, _services.LoadCatalogue);
}

std::shared_ptr<PersistentGameState> GameControllerRunner::KeptPart(
    const PersistentGameState& state, int32_t entries) {
    auto kept = std::make_shared<PersistentGameState>(state.Config,
                                                      state.ActionLog->CopyOfFirst(entries));
    kept->BuildVersion = state.BuildVersion;
    kept->SaveVersion = state.SaveVersion;
    kept->WrittenWithDigests = state.WrittenWithDigests;
    return kept;
}

GameControllerRunner::Prepared GameControllerRunner::Prepare(
    const std::shared_ptr<PersistentGameState>& state, TutorialType tutorialType) {
    if (!state || !state->Config || !state->ActionLog)
        throw std::invalid_argument("GameControllerRunner: the persistent state is incomplete");
    const bool tutorial = state->Config->GameType == eGameType::Tutorial;
    std::shared_ptr<const ComponentRepository> base = _repo;
    if (tutorial) {
        const std::string asset = TutorialRepositoryName(tutorialType);
        auto loaded = _services.LoadCatalogue ? _services.LoadCatalogue("cards", asset) : nullptr;
        base = std::dynamic_pointer_cast<const ComponentRepository>(loaded);
        if (!base) throw std::runtime_error("Missing tutorial catalogue " + asset);
    }
    std::shared_ptr<const ComponentRepository> catalogue = AddExpansions(base, *state);
    GameStateFactory factory(catalogue);
    std::shared_ptr<GameState> gameState =
        factory.CreateGameState(state->Config, state->SaveVersion, !tutorial);
    gameState->SetContext(_context);
    _context->Online = state->Config->GameType == eGameType::Network ? _online : nullptr;

    auto controller = std::make_unique<GameController>(gameState, state, _services.SaveGame,
                                                       _online, _services.Reconnector);
    controller->SetComputerOpponent(_services.ComputerOpponent);
    controller->SetKinds(_kinds);
    controller->OnDesync = [this](const HashMismatch& m) {
        _desyncs.push_back(m);
        if (OnDesync) OnDesync(m);
    };
    return {std::move(catalogue), std::move(gameState), std::move(controller)};
}

void GameControllerRunner::Adopt(Prepared prepared, std::shared_ptr<PersistentGameState> state,
                                 TutorialType tutorialType) {
    // The listener joins the controller that is kept: made before the replay, it would stay on
    // the game's bus (and in a dead controller's chain) when a diverged load is rebuilt. It
    // follows no replayed entry either way.
    if (!_listenerCreated && _services.CreateListener) {
        _services.CreateListener(*prepared.gameState, *prepared.controller);
        _listenerCreated = true;
    }
    // Only now is the running game replaced; its loop must not run on into the new one.
    if (_gameJob && _services.Scheduler) _services.Scheduler->Stop(_gameJob);
    _gameJob.reset();
    _controller = std::move(prepared.controller);
    // The card objects point into the catalogue's designs: it lives as long as the game.
    _catalogue = std::move(prepared.catalogue);
    _tutorialType = tutorialType;
    _persistentState = std::move(state);
    _gameState = std::move(prepared.gameState);
}

void GameControllerRunner::Build(std::shared_ptr<PersistentGameState> state,
                                 TutorialType tutorialType, bool keepMatchingPart) {
    Prepared prepared = Prepare(state, tutorialType);
    GameController* controller = prepared.controller.get();
    std::shared_ptr<GameState> gameState = prepared.gameState;
    _divergence.reset();
    const int32_t readEntries = state->ActionLog->Size();
    gameState->Preloading = true;
    try {
        PreloadGame(*controller);
    } catch (const ReplayDivergedError& e) {
        if (!keepMatchingPart) throw;
        // The game is rebuilt from the entries that matched; the state passed in stays whole.
        Log::Warning(e.what());
        // An answer the replay asked for was queued behind the stored entries: it goes again.
        if (state->ActionLog->Size() != readEntries)
            state->ActionLog = state->ActionLog->CopyOfFirst(readEntries);
        Build(KeptPart(*state, e.Divergence.KeptEntries), tutorialType);
        _divergence = e.Divergence;
        return;
    }
    gameState->Preloading = false;
    if (const int32_t open = controller->OpenEntry(); open >= 0 && open < readEntries) {
        // The game was saved in the middle of what began at that entry (a card's question was
        // open): it is rebuilt from the entries before it and goes on from there live, given the
        // rest of the log again, so that the same question is asked again.
        Build(KeptPart(*state, open), tutorialType, keepMatchingPart);
        GameActionLog& log = *_persistentState->ActionLog;
        const auto& entries = state->ActionLog->Entries();
        for (auto i = static_cast<std::size_t>(open); i < static_cast<std::size_t>(readEntries); ++i)
            log.Enqueue(entries[i]->Action);
        return;
    }
    Adopt(std::move(prepared), std::move(state), tutorialType);
}

void GameControllerRunner::Playback(std::shared_ptr<PersistentGameState> state) {
    if (!_services.Scheduler)
        throw std::logic_error("Playback: the replay is shown frame by frame and needs a scheduler");
    GameContext::Scope bound(_context);
    _context->Saves = {};
    // Refused before anything is replaced.
    Prepared prepared = Prepare(state, TutorialType::NONE);
    std::vector<ActionPtr> live;
    if (const int32_t open = OpenEntryOf(*state); open >= 0) {
        const auto& entries = state->ActionLog->Entries();
        for (auto i = static_cast<std::size_t>(open); i < entries.size(); ++i)
            live.push_back(entries[i]->Action);
        state = KeptPart(*state, open);
        prepared = Prepare(state, TutorialType::NONE);
    }
    prepared.gameState->Preloading = true;
    _divergence.reset();
    Adopt(std::move(prepared), std::move(state), TutorialType::NONE);
    _gameJob = _services.Scheduler->Start(Bound(PlaybackBody(std::move(live))), "Playback");
}

int32_t GameControllerRunner::OpenEntryOf(const PersistentGameState& state) {
    const int32_t size = state.ActionLog->Size();
    if (size == 0) return -1;
    // On a copy of the log, whose mismatches are not this game's.
    Prepared probe = Prepare(KeptPart(state, size), TutorialType::NONE);
    probe.controller->OnDesync = nullptr;
    probe.gameState->Preloading = true;
    try {
        PreloadGame(*probe.controller);
    } catch (const ReplayDivergedError&) {
        return -1;  // the replay on the board finds it and stops there
    }
    const int32_t open = probe.controller->OpenEntry();
    return open >= 0 && open < size ? open : -1;
}

Routine GameControllerRunner::PlaybackBody(std::vector<ActionPtr> live) {
    GameController* controller = _controller.get();
    IUIDelegate& ui =
        _services.UIDelegate ? *_services.UIDelegate : NullUIDelegate::staticInstance();
    try {
        // The replay mounts the board itself (its first step hands the state to the delegate).
        co_await controller->PreloadGame(ui, HashLoadMode::check);
    } catch (const ReplayDivergedError& e) {
        // What was shown stays on the board; a game that no longer is the stored one does not
        // play on as if it were.
        Log::Warning(e.what());
        _divergence = e.Divergence;
        co_return;
    }
    while (_gameState->Preloading) co_await NextFrame{};
    // The entry that asked the open question, and the answers after it, play again live.
    for (ActionPtr& action : live) _persistentState->ActionLog->Enqueue(std::move(action));
    // A human seat plays on from where the stored game stopped.
    ui.InitialiseInputContext();
    co_await controller->RunGame();
}

namespace {

// Runs `inner` as it would run, except that it is not resumed while `hold` answers true: a frame
// wait stays a frame wait, and a wait that ended meanwhile is taken up once the hold is over.
Routine HeldWhile(Routine inner, std::function<bool()> hold) {
    struct InnerWait {
        Routine* inner;
        bool asked = false;
        bool keepWaiting() {
            if (!asked) {
                asked = true;
                return true;
            }
            return !inner->WaitIsOver();
        }
    };
    for (;;) {
        while (hold()) co_await NextFrame{};
        if (inner.ResumeTree()) break;
        if (inner.AtFrameWait())
            co_await NextFrame{};
        else
            co_await InnerWait{&inner};
    }
    if (std::exception_ptr error = inner.Error()) std::rethrow_exception(error);
}

}  // namespace

Routine GameControllerRunner::Bound(Routine routine) const {
    if (_services.Hold) routine = HeldWhile(std::move(routine), _services.Hold);
    return ResumeInScope(std::move(routine),
                         [context = _context] { return GameContext::Scope(context); });
}

Routine GameControllerRunner::RunController(std::shared_ptr<GameConfig> config,
                                            TutorialType tutorialType, std::string chatHistory,
                                            KTTetherNetService* online) {
    return Bound(
        RunControllerBody(std::move(config), tutorialType, std::move(chatHistory), online));
}

Routine GameControllerRunner::RunControllerBody(std::shared_ptr<GameConfig> config,
                                                TutorialType tutorialType,
                                                std::string chatHistory,
                                                KTTetherNetService* online) {
    _online = online;
    auto state = std::make_shared<PersistentGameState>(std::move(config),
                                                       std::make_shared<GameActionLog>());
    state->SaveVersion = PersistentGameState::CurrentSaveVersion;
    co_await RunBody(std::move(state), tutorialType, std::move(chatHistory), nullptr);
}

Routine GameControllerRunner::Run(std::shared_ptr<PersistentGameState> state,
                                  TutorialType tutorialType, std::string chatHistory,
                                  KTTetherNetService* online) {
    return Bound(RunBody(std::move(state), tutorialType, std::move(chatHistory), online));
}

Routine GameControllerRunner::RunBody(std::shared_ptr<PersistentGameState> state,
                                      TutorialType tutorialType, std::string chatHistory,
                                      KTTetherNetService* online) {
    if (!_online) _online = online;
    _context->Saves = {};  // a new game: nothing of it is saved yet
    Build(std::move(state), tutorialType);
    IUIDelegate& ui =
        _services.UIDelegate ? *_services.UIDelegate : NullUIDelegate::staticInstance();
    co_await _controller->ReadyGameBoard(ui, std::move(chatHistory));
    StartGameLoop();
}

void GameControllerRunner::StartGameLoop() {
    if (_services.Scheduler) _gameJob = _services.Scheduler->Start(GameRoutine(), "RunGame");
}

Routine GameControllerRunner::GameRoutine() { return Bound(GameRoutineBody()); }

Routine GameControllerRunner::GameRoutineBody() {
    if (!_controller) co_return;
    co_await _controller->RunGame();
}

void GameControllerRunner::LoadGame(const std::string& stateToLoad, const std::string& dataPath) {
    if (!_services.SaveGame) throw std::logic_error("LoadGame: no saved-game utilities");
    _services.SaveGame->LoadGame(stateToLoad, dataPath);
    ReloadGame(stateToLoad, dataPath);
}

void GameControllerRunner::ReloadGame(const std::string& stateToLoad,
                                      const std::string& dataPath) {
    if (!_services.SaveGame) throw std::logic_error("ReloadGame: no saved-game utilities");
    ReloadGame(_services.SaveGame->LoadGame(stateToLoad, dataPath));
}

void GameControllerRunner::ReloadGame(std::shared_ptr<PersistentGameState> state) {
    Reload(std::move(state), true);
}

void GameControllerRunner::ReloadGameRefusingDivergence(std::shared_ptr<PersistentGameState> state) {
    Reload(std::move(state), false);
}

void GameControllerRunner::Reload(std::shared_ptr<PersistentGameState> state, bool keepMatchingPart) {
    GameContext::Scope bound(_context);
    // A failed build or replay leaves the running game as it was.
    Build(std::move(state), _tutorialType, keepMatchingPart);
    if (!_services.UIDelegate) {
        StartGameLoop();
        return;
    }
    // The runner's board shows the reloaded game as it showed the one before.
    if (_services.Scheduler)
        _gameJob = _services.Scheduler->Start(Bound(MountAndPlay()), "ReloadGame");
    else
        UnrollIterator(_controller->ReadyGameBoard(*_services.UIDelegate, std::string()));
}

Routine GameControllerRunner::MountAndPlay() {
    GameController* controller = _controller.get();
    co_await controller->ReadyGameBoard(*_services.UIDelegate, std::string());
    co_await controller->RunGame();
}

}  // namespace kt
