// The controller's outer routines: mounting the user interface, the opening deal, replaying a
// stored log, the opening choices of amulets and leaders, the rounds and the end of the game.

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "controller/game_controller.h"
#include "engine/log.h"
#include "foundation/async_task.h"
#include "foundation/collection_ext.h"
#include "rules/amulet_ability.h"
#include "rules/card.h"
#include "rules/game_state.h"
#include "rules/player.h"
#include "rules/tarn_ability.h"
#include "rules/tarn_card.h"
#include "rules/events/game_events.h"
#include "rules/contracts/ui_delegate.h"
#include "rules/save_versions.h"

namespace kt {
namespace {

template <class Ref>
std::vector<Ref> RowRefs(const std::vector<std::optional<Ref>>& slots) {
    std::vector<Ref> out;
    out.reserve(slots.size());
    for (const auto& s : slots) out.push_back(s ? *s : Ref());
    return out;
}

bool NextIs(const GameActionLog& log, bool (*test)(const IGameAction&)) {
    return !log.IsEmpty() && test(*log.Peek());
}

// The loop asks these of every action. The classes are final, so comparing the exact type
// answers as a cast would, without walking the class hierarchy.
template <class Final>
bool Is(const IGameAction& a) {
    static_assert(std::is_final_v<Final>);
    return typeid(a) == typeid(Final);
}

bool IsGameOverMarker(const IGameAction& a) { return Is<GameOverMarker>(a); }
bool IsSelection(const IGameAction& a) {
    return Is<AmuletSelectionAction>(a) || Is<LeaderSelectionAction>(a);
}

// A phase ends on its own pass by the seat whose phase it is; any other pass is played as a
// no-op, live and on replay alike.
bool EndsPhase(const IGameAction* a, Turn::ePhase phase, int32_t seat) {
    if (!a || a->PlayerIdx != seat) return false;
    if (phase == Turn::ePhase::Planting) return Is<PlantingPassAction>(*a);
    if (phase == Turn::ePhase::Harvest) return Is<HarvestPassAction>(*a);
    return false;
}

// The selections of one kind among the opening entries still to be replayed: the live game held
// that opening choice.
bool OpeningSelectionsAhead(const GameActionLog& log, bool amulets) {
    const auto& entries = log.Entries();
    for (auto i = static_cast<std::size_t>(log.Position()); i < entries.size(); ++i) {
        const IGameAction* a = entries[i] ? entries[i]->Action.get() : nullptr;
        if (!a || !IsSelection(*a)) return false;
        if (amulets ? Is<AmuletSelectionAction>(*a) : Is<LeaderSelectionAction>(*a))
            return true;
    }
    return false;
}

bool IsPass(const IGameAction& a) {
    return Is<PlantingPassAction>(a) || Is<HarvestPassAction>(a);
}

const char* PhaseName(Turn::ePhase phase) {
    return phase == Turn::ePhase::Planting ? "planting" : "harvest";
}

}  // namespace

Routine GameController::SetDelegate(IUIDelegate& uiDelegate, std::string chatHistory) {
    _uiDelegate = &uiDelegate;
    if (!_online) chatHistory.clear();
    co_await uiDelegate.MountRoutine(*_gameState, *this, std::move(chatHistory));
}

Routine GameController::UIDrawInitialCommons() {
    const TarnCommons& tarns = _gameState->TarnCommons;
    std::vector<std::vector<TarnCardRef>> tarnRows{RowRefs(tarns.Level1TarnCards.Slots),
                                                   RowRefs(tarns.Level2TarnCards.Slots)};
    co_await _uiDelegate->DrawTarns(tarnRows);
    const Commons& commons = _gameState->Commons;
    std::vector<AdvancementRef> advs = RowRefs(commons.Level1Advancements.Slots);
    for (const auto& a : RowRefs(commons.Level2Advancements.Slots)) advs.push_back(a);
    for (const auto& a : RowRefs(commons.Level3Advancements.Slots)) advs.push_back(a);
    co_await _uiDelegate->DrawAdvancements(advs);
}

Routine GameController::RunInitialSetup() {
    co_await UIDrawInitialCommons();
    for (Player& player : _gameState->Players) {
        if (!player.Deck.empty()) player.OnDeck = EnumerableExtensions::Pop(player.Deck);
        // A seat that runs out of cards stops (the deal would otherwise never end).
        while (player.EvaluateSpoilage() <= 2 && !player.OutOfCards())
            co_await player.Push(*_uiDelegate, *_gameState, *this);
    }
    InitialSetupRun = true;
}

Routine GameController::PreloadGame(IUIDelegate& uiDelegate, HashLoadMode hashMode) {
    _hashMode = save_versions::StoredHashesAreChecked(SaveVersion()) || _persistentState->WrittenWithDigests
                    ? hashMode
                    : HashLoadMode::overwrite;
    _recordedLog = _persistentState->WrittenWithDigests ||
                   save_versions::LogWithoutDigestsHoldsEveryHash(SaveVersion()) ||
                   std::any_of(_log->Entries().begin(), _log->Entries().end(),
                               [](const auto& e) { return e && e->ResultingHash != 0; });
    co_await SetDelegate(uiDelegate, std::string());
    if (!InitialSetupRun) co_await RunInitialSetup();
    // The opening choices were played before the first turn began; replay them there too, so
    // that the first turn's entry hooks see the chosen amulet and leader as they did live.
    if (_gameState->Turn.Num == 1 && LastTurnOnEnterPlantingPhase == -1) {
        // The live choice took each seat's offer off the undealt pile just before the seat
        // chose; the replay plays the same choice, so the pile (and each hash over it) is the
        // live one.
        for (const bool amulets : {true, false})
            if (OpeningSelectionsAhead(*_log, amulets)) co_await RunOpeningChoice(amulets);
        while (NextIs(*_log, IsSelection)) {
            ActionPtr next = _log->Dequeue();
            co_await ProcessEvent(*next);
            if (!IsUnhashable(next.get())) DoHash();
        }
    }
    while (!_log->IsEmpty() && !IsGameOverMarker(*_log->Peek())) {
        const int32_t position = _log->Position();
        const int32_t turn = _gameState->Turn.Num;
        const Turn::ePhase phase = _gameState->Turn.Phase;
        co_await RunRound();
        if (_log->Position() == position && _gameState->Turn.Num == turn &&
            _gameState->Turn.Phase == phase) {
            Log::Error("The replay made no progress at log entry " + std::to_string(position));
            if (_gameState->RealityIndex == 0)
                throw ReplayDivergedError({position, position, "the replay made no progress"});
            break;
        }
    }
    _replayEndSize = _log->Size();
    // Entries behind the game-over marker were played by the game-end hooks (a Tarn card's
    // extra planting phase): replay them the same way, so that their hashes are checked too.
    if (!_log->IsEmpty() && IsGameOverMarker(*_log->Peek()) && _log->Position() < _log->Size() - 1) {
        const int32_t marker = _log->Position();
        co_await RunGameEndHooks();
        // The log ran out before the phase's pass: the game was saved in it. It goes on from the
        // end of the game, with the phase played live.
        if (!_phaseCompleted) NoteOpenEntry(marker + 1);
    }
    // The end of the game is the log's last entry; entries behind it were never played.
    if (!_log->IsEmpty() && _log->Position() < _log->Size() - 1 && _gameState->RealityIndex == 0)
        throw ReplayDivergedError({_log->Position(), _log->Position(),
                                   "entries follow the end of the game"});
    _gameState->Preloading = false;
}

Routine GameController::ReadyGameBoard(IUIDelegate& uiDelegate, std::string chatHistory) {
    _inOpening = _gameState->RealityIndex == 0;
    co_await SetDelegate(uiDelegate, std::move(chatHistory));
    if (InitialSetupRun)
        co_await UIDrawInitialCommons();
    else
        co_await RunInitialSetup();
    _uiDelegate->InitialiseInputContext();
}

Routine GameController::RunOpeningChoice(bool amulets) {
    const char* titleKey = amulets ? "ui_phase_ChoosingAmulets" : "ui_phase_ChoosingLeaders";
    for (int32_t idx = 0; idx < _gameState->NumPlayers(); ++idx) {
        _offeredAmulets.clear();
        _offeredLeaders.clear();
        if (amulets) {
            for (int i = 0; i < 2 && !_gameState->Amulets.empty(); ++i)
                _offeredAmulets.push_back(EnumerableExtensions::Pop(_gameState->Amulets));
        } else {
            for (int i = 0; i < 2 && !_gameState->Leaders.empty(); ++i)
                _offeredLeaders.push_back(EnumerableExtensions::Pop(_gameState->Leaders));
        }
        _choosingSeat = idx;
        auto task = std::make_shared<AsyncTask<>>();
        if (IsRemotePlayer(idx) && !ShouldProcessDisconnectedRemotePlayer(idx))
            _uiDelegate->StartWaitForRemoteActionDialog(task, *SeatPlayer(idx), titleKey);
        co_await NextFrame{};
        for (;;) {
            // A replay plays only the selections the log holds; what follows them is the game.
            if (_gameState->Preloading && !NextIs(*_log, IsSelection)) {
                task->Complete();
                idx = _gameState->NumPlayers();
                break;
            }
            if (!_log->IsEmpty()) {
                ActionPtr next = _log->Dequeue();
                _selectionApplied = false;
                co_await ProcessEvent(*next);
                if (!IsUnhashable(next.get())) DoHash();
                const bool chosen =
                    amulets ? dynamic_cast<const AmuletSelectionAction*>(next.get()) != nullptr
                            : dynamic_cast<const LeaderSelectionAction*>(next.get()) != nullptr;
                // A selection that was skipped (not among the offer) leaves the seat choosing.
                if (chosen && next->PlayerIdx == idx && _selectionApplied) {
                    task->Complete();
                    break;
                }
                co_await NextFrame{};
            } else if (IsLocalAI(idx) || ShouldProcessDisconnectedRemotePlayer(idx)) {
                if (!_ai) throw std::logic_error("No computer opponent for seat " + std::to_string(idx));
                if (amulets)
                    co_await _ai->ChooseAmulet(_offeredAmulets, idx, *_gameState, *this);
                else
                    co_await _ai->ChooseLeader(_offeredLeaders, idx, *_gameState, *this);
                NetPump();
                co_await NextFrame{};
            } else if (IsLocalHuman(idx)) {
                if (amulets)
                    co_await _uiDelegate->ChooseAmulet(_offeredAmulets, idx, *_gameState, *this);
                else
                    co_await _uiDelegate->ChooseLeader(_offeredLeaders, idx, *_gameState, *this);
                NetPump();
                co_await NextFrame{};
            } else {
                NetPump();
                co_await NextFrame{};
            }
        }
    }
    _offeredAmulets.clear();
    _offeredLeaders.clear();
    _choosingSeat = -1;
}

Routine GameController::RunGame() {
    GameState& gs = *_gameState;
    // The game's bus, found once for the whole game; with nobody listening (look-ahead copies,
    // soak games) no event or dispatch is made at all.
    GameEventBus& bus = gs.Context().Events;
    const GameConfig& config = *_persistentState->Config;
    const auto seats = static_cast<std::size_t>(gs.NumPlayers());
    if (gs.RealityIndex == 0) {
        if (bus.HandlerCount() > 0) co_await bus.TriggerEvent(GameBeginEvent::staticInstance());
        const bool skipAmulets = (!gs.Preloading && _log->HasAmuletSelections()) ||
                                 gs.Amulets.size() < 2 * seats || !config.EnableAmulets() ||
                                 config.GameType == eGameType::Tutorial;
        if (!skipAmulets) co_await RunOpeningChoice(true);
        const bool chooseLeaders = (gs.Preloading || !_log->HasLeaderSelections()) &&
                                   gs.Leaders.size() >= 2 * seats &&
                                   static_cast<int32_t>(config.EnableLeadersPerExpansion) >= 2 &&
                                   config.GameType != eGameType::Tutorial;
        if (chooseLeaders) co_await RunOpeningChoice(false);
    }

    _inOpening = false;
    _uiDelegate->InitialiseInputEvents();
    if (GameEndHooksRun || NextIs(*_log, IsGameOverMarker)) {
        // A replayed finished game: the state is the one its last round left.
        Ending = GameEndingAfterRound(gs);
    } else {
        for (;;) {
            co_await RunRound();
            if (ReachedStopPhase()) co_return;
            if (!(_resettingTurn && save_versions::TurnResetSkipsGameEndCheck(SaveVersion()))) {
                const eGameEnding ending = GameEndingAfterRound(gs);
                if (ending != eGameEnding::None) {
                    Ending = ending;
                    if (ending != eGameEnding::TokensTaken && gs.RealityIndex == 0)
                        Log::Warning(ending == eGameEnding::RoundCap
                                         ? "The game ends at the round cap of " +
                                               std::to_string(kMaxRounds) + " rounds"
                                         : "The game ends after round " +
                                               std::to_string(gs.Turn.RoundNum - 1) +
                                               ": no seat can gain a victory-point token again");
                    auto marker = std::make_shared<GameOverMarker>();
                    if (IsNetwork()) {
                        KTTetherRoom* room = Room();
                        if (room && room->IsLocalLeader()) {
                            room->SendAction(*marker);
                            if (room->IsOpen()) room->BlockSpectators();
                        }
                    }
                    _log->Enqueue(std::move(marker));
                    if (config.SavingEnabled()) SaveGame(SaveName());
                    break;
                }
            }
            // The rest of a round whose end the replayed save was made at adds no entry: that
            // round end is not saved, nor reloaded, a second time.
            if (_log->Size() == _replayEndSize) continue;
            if (config.SavingEnabled()) SaveGame(SaveName());
            if (config.ReloadingEnabled()) {
                Free();
                Saves().Reload = true;
                co_return;
            }
        }
    }

    // The end of the game.
    co_await RunGameEndHooks();
    for (Player& player : gs.Players) player.VPTokens += player.EvaluateFinalVP();
    if (gs.RealityIndex == 0 && bus.HandlerCount() > 0)
        co_await bus.TriggerEvent(GameCompleteEvent::staticInstance());
    if (config.SavingEnabled()) SaveGame(SaveName());
    co_await _uiDelegate->SetupGameOver();
    GameOver = true;
    if (gs.RealityIndex == 0) {
        if (_loggingEnabled) {
            std::string line = "Finished";
            for (const Player& p : gs.Players)
                line += " " + (p.Config ? p.Config->PlayerName : std::string()) + ":" +
                        std::to_string(p.BlueVPTokens());
            Log::Warning(line);
        }
        // The state stays alive for the results; its owner frees it when they are done.
        if (_saveGameUtils && _saveGameUtils->HaveCachedGame()) _saveGameUtils->ClearCachedGame();
    }
}

Routine GameController::RunGameEndHooks() {
    if (GameEndHooksRun) co_return;
    GameEndHooksRun = true;
    GameState& gs = *_gameState;
    for (int32_t i = 0; i < gs.NumPlayers(); ++i) {
        Player& player = gs.Players[static_cast<std::size_t>(i)];
        for (std::size_t t = 0; t < player.TarnCards.size(); ++t) {
            TarnCard& card = player.TarnCards[t].GetTarnCard(gs.GetTarnCardIndex());
            co_await card.Data().Behaviour().WhenGameEnds(AbilityCall(gs, i, *_uiDelegate, *this),
                                                          card, RunPlantingPhase(i, *_log));
        }
    }
}

Routine GameController::RunRound() {
    GameState& gs = *_gameState;
    GameEventBus& bus = gs.Context().Events;  // found once a round (see RunGame)
    Turn& turn = gs.Turn;
    for (int32_t idx = 0; idx < gs.NumPlayers(); ++idx) {
        if (idx != turn.PlayerIdx) continue;
        Player& player = gs.Players[static_cast<std::size_t>(idx)];
        co_await _uiDelegate->StartPlayerTurn(turn.PlayerIdx);
        if (turn.Phase == Turn::ePhase::Planting) {
            if (gs.RealityIndex == 0 && bus.HandlerCount() > 0)
                co_await bus.TriggerEvent(
                    std::make_shared<TurnProgressionEvent>(turn.PlayerIdx, turn.Phase));
            co_await RunPlantingPhase(idx, *_log);
            if (gs.Preloading && _log->IsEmpty()) goto ranOut;
            turn.IncrementPhase();
            if (ReachedStopPhase()) co_return;
        }
        if (turn.Phase == Turn::ePhase::Harvest) {
            if (gs.RealityIndex == 0 && bus.HandlerCount() > 0)
                co_await bus.TriggerEvent(
                    std::make_shared<TurnProgressionEvent>(turn.PlayerIdx, turn.Phase));
            co_await RunHarvestPhase(idx, *_log, player);
            if (turn.Phase == Turn::ePhase::Planting) {
                RestartTurnAfterHarvest();
                continue;
            }
            if (gs.Preloading && _log->IsEmpty()) goto ranOut;
            turn.IncrementPhase();
            if (ReachedStopPhase()) co_return;
        }
        _resettingTurn = false;
        if (turn.Phase == Turn::ePhase::Discard) {
            if (gs.Preloading && _log->IsEmpty()) co_return;
            if (gs.RealityIndex == 0 && bus.HandlerCount() > 0)
                co_await bus.TriggerEvent(
                    std::make_shared<TurnProgressionEvent>(turn.PlayerIdx, turn.Phase));
            co_await RunDiscardPhase(idx, *_log, player);
            if (turn.Phase == Turn::ePhase::Planting)
                _resettingTurn = true;
            else
                turn.IncrementPhase();
        }
        if (!_resettingTurn) turn.IncrementTurn();
    }
    co_return;
ranOut:
    if (_phaseCompleted) turn.IncrementPhase();
}

void GameController::RestartTurnAfterHarvest() {
    // As after a restart in the discard phase: no next turn, and the phases' entry hooks run
    // again for the new start. Only a harvest the loop left for the restart gets here.
    _resettingTurn = true;
    LastTurnOnEnterHarvestPhase = -1;
    LastTurnOnEnterPlantingPhase = -1;
    if (_gameState->RealityIndex == 0 && _loggingEnabled)
        DebugLine("Seat " + std::to_string(_gameState->Turn.PlayerIdx) +
                  " starts its turn over from its harvest");
}

// ---- planting and harvest ------------------------------------------------------------------------

void GameController::NoteMove(MoveWatch& watch, const IGameAction& played, Turn::ePhase phase,
                              int32_t idx) {
    if (IsPass(played) && !EndsPhase(&played, phase, idx) && _gameState->RealityIndex == 0)
        Log::Error("A pass that ends nothing was played in seat " + std::to_string(idx) + "'s " +
                   PhaseName(phase) + " phase: " + played.ToString());
    // An unhashable marker's changes show in the hash of the entry after it.
    if (IsUnhashable(&played)) return;
    const uint32_t hash = _log->CurrentHash();
    watch.Idle = watch.Hashed && hash == watch.Hash ? watch.Idle + 1 : 0;
    watch.Hash = hash;
    watch.Hashed = true;
}

Routine GameController::WaitForAction(int32_t idx, Turn::ePhase phase, MoveWatch& watch,
                                      bool& endPhase) {
    endPhase = false;
    if (_gameState->Preloading) {
        endPhase = true;
        co_return;
    }
    if (IsLocalAI(idx) || ShouldProcessDisconnectedRemotePlayer(idx)) {
        if (!_ai) throw std::logic_error("No computer opponent for seat " + std::to_string(idx));
        if (watch.Idle >= kIdleMovesBound) {
            // The seat's moves have changed nothing for a long while: its phase ends as its own
            // pass ends it, logged like any move, so that a replay plays the same.
            if (_gameState->RealityIndex == 0)
                Log::Error("Seat " + std::to_string(idx) + " made " + std::to_string(watch.Idle) +
                           " moves in a row that changed nothing in its " + PhaseName(phase) +
                           " phase; the phase ends for it");
            watch = MoveWatch{};
            ActionPtr pass;
            if (phase == Turn::ePhase::Planting)
                pass = std::make_shared<PlantingPassAction>(idx);
            else
                pass = std::make_shared<HarvestPassAction>(idx);
            if (!EnqueueAction(pass)) {
                pass->UID = _log->Size();
                _log->Enqueue(std::move(pass));
            }
            co_return;
        }
        const int32_t before = _log->Size();
        co_await _ai->EnqueueAIMove(idx, *_gameState, *this, *_uiDelegate);
        if (_log->Size() == before) ++watch.Idle;
    }
    // Between two entries of a phase: the state is the one the next entry is played in.
    NetPump(true);
    {
        const CountedWhile waiting(_betweenEntries);
        co_await NextFrame{};
    }
}

Routine GameController::RunPlantingPhase(int32_t idx, GameActionLog& actionLog) {
    GameState& gs = *_gameState;
    Player& player = gs.Players.at(static_cast<std::size_t>(idx));
    _phaseCompleted = false;
    co_await _uiDelegate->SetupPlantingPhase();
    co_await _uiDelegate->UpdateCurrency(idx);
    if (player.EvaluateSpoilage() <= 3) co_await _uiDelegate->OnPlayerUnspoiled(idx);
    if (gs.RealityIndex == 0 && LastTurnOnEnterPlantingPhase < gs.Turn.Num) {
        if (Amulet* amulet = player.Amulet())
            co_await amulet->Behaviour().OnBeginPlanting(
                AbilityCall(gs, player, *_uiDelegate, *this), *amulet);
        LastTurnOnEnterPlantingPhase = gs.Turn.Num;
    }
    co_await NextFrame{};
    MoveWatch watch;
    for (;;) {
        if (actionLog.IsEmpty()) {
            bool endPhase = false;
            co_await WaitForAction(idx, Turn::ePhase::Planting, watch, endPhase);
            if (endPhase) co_return;
            continue;
        }
        ActionPtr next = actionLog.Dequeue();
        co_await ProcessEvent(*next);
        if (_loggingEnabled) {
            const int32_t n = gs.NumPlayers();
            for (int32_t k = 0; k < n; ++k) {
                const int32_t seat = (idx + k) % n;
                DebugLine("GS" + std::to_string(gs.RealityIndex) + " " + std::to_string(seat) +
                          "@ " + gs.Players[static_cast<std::size_t>(seat)].ToString());
            }
        }
        if (!IsUnhashable(next.get())) DoHash();
        NoteMove(watch, *next, Turn::ePhase::Planting, idx);
        if (EndsPhase(next.get(), Turn::ePhase::Planting, idx)) {
            _phaseCompleted = true;
            if (gs.RealityIndex == 0 &&
                _persistentState->Config->GameType == eGameType::Local && !gs.Preloading)
                SaveGame(true);
            co_return;
        }
        co_await NextFrame{};
    }
}

Routine GameController::RunHarvestPhase(int32_t idx, GameActionLog& actionLog, Player& player) {
    GameState& gs = *_gameState;
    _phaseCompleted = false;
    if (player.HasSpoiled()) {
        Amulet* amulet = player.Amulet();
        if (amulet)
            co_await amulet->Behaviour().OnCommitToSpoiling(
                AbilityCall(gs, player, *_uiDelegate, *this), *amulet);
        if (player.OnDeckAvailable())
            co_await player.OnDeck->GetCard(gs.GetCardIndex())
                .OnCommitToSpoiling(player, *_uiDelegate, gs, *this);
        amulet = player.Amulet();
        if (amulet && amulet->State == Amulet::AmuletState::Used) {
            amulet->State = Amulet::AmuletState::Active;
            co_await _uiDelegate->UpdateCurrency(idx);
        }
        _phaseCompleted = true;
        co_return;
    }
    if (gs.RealityIndex == 0 && LastTurnOnEnterHarvestPhase < gs.Turn.Num) {
        CardIndex& cards = gs.GetCardIndex();
        if (save_versions::HarvestEntryHooksWalkLiveField(SaveVersion())) {
            for (std::size_t i = 0; i < player.Field.size(); ++i)
                co_await player.Field[i].GetCard(cards).OnEnterHarvestPhase(player, *_uiDelegate,
                                                                            gs, *this, -1);
        } else {
            std::vector<CardRef> order;
            order.reserve(player.Field.size());
            auto holdsLeader = [&](CardRef ref) {
                for (const Advancement* a : ref.GetCard(cards).Advancements())
                    if (a->IsLeader()) return true;
                return false;
            };
            for (CardRef ref : player.Field)
                if (holdsLeader(ref)) order.push_back(ref);
            for (CardRef ref : player.Field)
                if (!holdsLeader(ref)) order.push_back(ref);
            for (CardRef ref : order)
                co_await ref.GetCard(cards).OnEnterHarvestPhase(player, *_uiDelegate, gs, *this, -1);
            const auto oldCount = static_cast<int32_t>(order.size());
            for (std::size_t i = order.size(); i < player.Field.size(); ++i)
                co_await player.Field[i].GetCard(cards).OnEnterHarvestPhase(player, *_uiDelegate,
                                                                            gs, *this, oldCount);
        }
        LastTurnOnEnterHarvestPhase = gs.Turn.Num;
    }
    // A spoil in the harvest can bring a card on deck whose ability starts the turn over: the
    // turn is back in its planting phase, and the harvest's pass would never come.
    if (gs.Turn.Phase != Turn::ePhase::Harvest) co_return;
    co_await _uiDelegate->SetupHarvestPhase();
    co_await _uiDelegate->UpdateCurrency(idx);
    co_await NextFrame{};
    MoveWatch watch;
    for (;;) {
        if (actionLog.IsEmpty()) {
            bool endPhase = false;
            co_await WaitForAction(idx, Turn::ePhase::Harvest, watch, endPhase);
            if (endPhase) co_return;
            continue;
        }
        ActionPtr next = actionLog.Dequeue();
        co_await ProcessEvent(*next);
        if (!IsUnhashable(next.get())) DoHash();
        NoteMove(watch, *next, Turn::ePhase::Harvest, idx);
        if (gs.Turn.Phase != Turn::ePhase::Harvest) co_return;
        if (EndsPhase(next.get(), Turn::ePhase::Harvest, idx)) {
            if (!player.TurnVPAwarded) {
                player.VPTokens += player.GetEvaluatedResources(gs).TurnVP;
                player.TurnVPAwarded = true;
            }
            Amulet* amulet = player.Amulet();
            if (amulet && amulet->State == Amulet::AmuletState::Using)
                amulet->State = Amulet::AmuletState::Used;
            if (amulet)
                co_await amulet->Behaviour().OnEndHarvestPhase(
                    AbilityCall(gs, player, *_uiDelegate, *this), *amulet);
            co_await _uiDelegate->EndHarvestPhase();
            _phaseCompleted = true;
            co_return;
        }
        co_await NextFrame{};
    }
}

}  // namespace kt
