/*
 * Gates what enters the action log, works out which seats this device plays, compares or stores
 * state hashes, and hands the game to the save code. An offered action goes through the checks in
 * Enqueue, gets its number, is sent to the room when this peer owns it, and is then appended for
 * the loop to play. The seat queries build on each other: configuration and room membership decide
 * who has left, and that decides whether the leader plays the seat. DoHash expects to run after an
 * entry has been played, since it works on the log's current entry. The state, the persistent
 * state and the log are shared by all these parts and must be complete before construction.
 */
#include "controller/game_controller.h"

#include <algorithm>
#include <stdexcept>
#include <typeinfo>

#include "controller/action_kinds.h"
#include "engine/log.h"
#include "rules/advancement.h"
#include "rules/card.h"
#include "rules/player.h"
#include "rules/tarn_card.h"
#include "rules/events/game_events.h"
#include "rules/contracts/null_ui_delegate.h"

namespace kt {

// The raw state pointer is taken from the owner after the move, which works because the owner is
// declared first in the class and so is initialised first. Reordering those two members would
// break this.
GameController::GameController(std::shared_ptr<GameState> gameState,
                               std::shared_ptr<PersistentGameState> persistentState,
                               SaveGameUtils* saveGame, KTTetherNetService* online,
                               KTConnectionStatusMonitor* reconnector)
    : _gameStateOwner(std::move(gameState)),
      _gameState(_gameStateOwner.get()),
      _persistentState(std::move(persistentState)),
      _log(nullptr),
      _uiDelegate(&NullUIDelegate::staticInstance()),
      _kinds(&ActionKinds()) {
    // These tests must precede everything below: the log pointer and the configuration reference
    // are taken straight from the persistent state without another look.
    if (!_gameState) throw std::invalid_argument("GameController: the game state is null");
    if (!_persistentState || !_persistentState->Config || !_persistentState->ActionLog)
        throw std::invalid_argument("GameController: the persistent state is incomplete");
    // The log stays owned by the persistent state; this pointer is valid because the controller
    // holds a share of that state.
    _log = _persistentState->ActionLog.get();
    const GameConfig& config = *_persistentState->Config;
    _loggingEnabled = config.LoggingEnabled() || config.ForceAIDebugLogs;
    _saveGameUtils = saveGame;
    // Registered first, the controller ends up last in the chain, because each later handler is
    // inserted in front of it.
    AddActionHandler(this);
    // In a game of another type both pointers stay null whatever was passed, so Room() gives null
    // and the room-based queries below take their offline results.
    if (config.GameType == eGameType::Network) {
        _online = online;
        _reconnector = reconnector;
    }
}

GameController::~GameController() = default;

void GameController::DebugLine(const std::string& line) const { Log::Debug(line); }

// ---- handler chain and queue -------------------------------------------------------------------

void GameController::AddActionHandler(IGameActionHandler* handler) {
    // Refused here because the chain is later walked without null tests.
    if (!handler) throw std::invalid_argument("AddActionHandler: the handler is null");
    _actionHandlers.insert(_actionHandlers.begin(), handler);
}

// One refusal is enough to stop the action. The controller skips itself, as asking itself would
// recurse without end; with no other handler registered the answer is true.
bool GameController::CanQueueAction(const IGameAction& action) {
    for (IGameActionHandler* h : _actionHandlers) {
        if (h == this) continue;
        if (!h->CanQueueAction(action)) return false;
    }
    return true;
}

// Guards later indexing by seat. In a game of two seats, 0 and 1 pass while -1 and 2 are refused.
// The game-over marker passes without a seat.
bool GameController::HasValidSeat(const IGameAction& action) const {
    const int32_t seats = _gameState->NumPlayers();
    // Both classes are final: comparing the exact type spares a cast per queued action.
    if (typeid(action) == typeid(GameOverMarker)) return true;
    if (action.PlayerIdx < 0 || action.PlayerIdx >= seats) return false;
    // An undo carries a second seat inside the purchase it reverses, so that one is range-checked
    // too, and an undo without a purchase is refused. The exact type match is what makes the
    // static cast valid.
    if (typeid(action) == typeid(UndoPurchaseAction)) {
        const auto* undo = static_cast<const UndoPurchaseAction*>(&action);
        if (!undo->Action) return false;
        if (undo->Action->PlayerIdx < 0 || undo->Action->PlayerIdx >= seats) return false;
    }
    return true;
}

bool GameController::EnqueueAction(ActionPtr newAction) { return Enqueue(std::move(newAction), true); }

// Runs the checks in a fixed order and returns at the first failure, before the action is
// numbered, sent or appended. The seat check comes first so that later checks can rely on the
// index.
bool GameController::Enqueue(ActionPtr newAction, bool sendOwn) {
    if (!newAction) return false;
    if (!HasValidSeat(*newAction)) {
        Log::Warning("Refused an action naming no seat of the game: " + newAction->ToString());
        return false;
    }
    // An action that came from the room skips this check: with sendOwn false the fault is simply
    // empty.
    if (const std::string fault = sendOwn ? BeforeTheTurnsFault(*newAction) : std::string();
        !fault.empty()) {
        Log::Warning("Refused " + newAction->ToString() + ": " + fault);
        return false;
    }
    if (const std::string fault = OpeningChoiceFault(*newAction); !fault.empty()) {
        Log::Warning("Refused " + newAction->ToString() + ": " + fault);
        return false;
    }
    if (!CanQueueAction(*newAction)) return false;
    if (const std::string fault = OpenQuestionFault(*newAction); !fault.empty()) {
        Log::Warning("Refused " + newAction->ToString() + ": " + fault);
        return false;
    }
    // The number is the index the entry is about to take: with 12 entries in the log, the new one
    // gets 12. It must be set before sending, so that the peers receive it, and before appending,
    // which changes the size.
    newAction->UID = _log->Size();
    // A peer sends what it decides itself: its own seat's actions (a spectator has none) and,
    // as the leader, those of the seats it plays for others. What came from the room is never
    // sent back.
    const int32_t local = GetLocalPlayerIdx();
    // Sending has to come before the append, because the move below leaves newAction empty. The
    // second condition covers seats this peer plays as the leader.
    if (sendOwn && IsNetwork() &&
        ((local >= 0 && newAction->PlayerIdx == local) || PlaysForOthers(newAction->PlayerIdx))) {
        if (KTTetherRoom* room = Room()) room->SendAction(*newAction);
    }
    _log->Enqueue(std::move(newAction));
    return true;
}

std::string GameController::BeforeTheTurnsFault(const IGameAction& action) const {
    // Outside the opening nothing is refused here. The casts below also match derived classes, so
    // naming the base of a family of moves covers its members.
    if (!_inOpening) return {};
    const bool turnMove = dynamic_cast<const PlantingPhaseAction*>(&action) ||
                          dynamic_cast<const HarvestPhaseAction*>(&action) ||
                          dynamic_cast<const InvokeAction*>(&action) ||
                          dynamic_cast<const UndoPurchaseAction*>(&action) ||
                          dynamic_cast<const ReorderFieldAction*>(&action) ||
                          dynamic_cast<const ReorderDeckAction*>(&action);
    return turnMove ? "the turns have not begun" : std::string();
}

// Returns the reason for refusal, or an empty string when the action may be queued. If amulets are
// on offer the amulet question is the open one, and leader offers are looked at only when there
// are none.
std::string GameController::OpeningChoiceFault(const IGameAction& action) const {
    // With entries still to be played (received ones, queued in order) the choice they are
    // played in is not the one open now.
    if (_choosingSeat < 0 || !_log->IsEmpty()) return {};
    const bool amulets = !_offeredAmulets.empty();
    if (!amulets && _offeredLeaders.empty()) return {};
    const char* question = amulets ? "the amulet question is open" : "the leader question is open";
    if (action.PlayerIdx != _choosingSeat)
        return std::string(question) + " for seat " + std::to_string(_choosingSeat);
    // Two different refusals come out of this: an action of the wrong class gets the text of the
    // open question, while a selection of the right class with an id not offered gets its own
    // message.
    const auto offered = [&](const auto* pick, const auto& offers, auto ref) -> std::string {
        if (!pick) return question;
        if (std::find(offers.begin(), offers.end(), ref) == offers.end())
            return amulets ? "the amulet is not among the seat's offers"
                           : "the leader is not among the seat's offers";
        return {};
    };
    if (amulets) {
        const auto* pick = dynamic_cast<const AmuletSelectionAction*>(&action);
        // The reference is built before the lambda can test the pointer, so a failed cast needs an
        // id to build it from. That null id is never compared, as the lambda returns first.
        return offered(pick, _offeredAmulets, AmuletRef(pick ? pick->AmuletID : kNullCardId));
    }
    const auto* pick = dynamic_cast<const LeaderSelectionAction*>(&action);
    return offered(pick, _offeredLeaders, LeaderRef(pick ? pick->LeaderID : kNullCardId));
}

// Tests the possible waits from the narrowest to the widest: an open card question, then an
// awaited reorder, then the gap between two entries. The first that applies decides alone.
std::string GameController::OpenQuestionFault(const IGameAction& action) const {
    if (!_log->IsEmpty()) return {};
    const auto* answer = dynamic_cast<const DecisionResultAction*>(&action);
    if (!_openQuestions.empty()) {
        if (!answer) return "a card's question is open and only its answer may be played";
        // The last question is the innermost. If card A asks and card B asks while A is being
        // resolved, only an answer to B passes until B's question closes.
        const IPhysicalCardRef asking = _openQuestions.back();
        if (answer->SourcePcardType != asking.Type || answer->SourcePcardID != asking.ID)
            return "the open question is of " + std::string(ToString(asking.Type)) + " " +
                   std::to_string(asking.ID) + ", not of the card the answer names";
        return {};
    }
    // A seat of -1 means no order is awaited. Class and seat must both match, so a deck order is
    // refused while a field order is awaited, even from the right seat.
    if (_awaitedOrder.Seat >= 0) {
        const bool order = _awaitedOrder.Deck
                               ? dynamic_cast<const ReorderDeckAction*>(&action) != nullptr
                               : dynamic_cast<const ReorderFieldAction*>(&action) != nullptr;
        if (!order || action.PlayerIdx != _awaitedOrder.Seat)
            return "the new order of seat " + std::to_string(_awaitedOrder.Seat) + "'s " +
                   (_awaitedOrder.Deck ? "deck" : "field") + " is awaited";
        return KindCheckFault(action);
    }
    // An answer is rejected before its kind is consulted, since it would otherwise stay in the log
    // for the next question to pick up.
    if (_betweenEntries > 0) {
        if (answer) return "no card's question is open";
        return KindCheckFault(action);
    }
    return {};
}

std::string GameController::KindCheckFault(const IGameAction& action) const {
    const ActionKind* kind = Kinds().Of(action);
    if (!kind) return "it is of no known kind";
    // A kind that supplies no Check is accepted in every state; only an unregistered kind or a
    // failed Check gives a fault.
    if (kind->Check && !kind->Check(*_gameState, action))
        return "it may not be played now (phase, seat or payment)";
    return {};
}

bool GameController::HasActionsForContext(ePCard type, int32_t id) const {
    return _log->ContainsActionForContext(type, id);
}

bool GameController::HasUnplayedActionsForContext(ePCard type, int32_t id) const {
    return _log->ContainsUnplayedActionForContext(type, id, 0);
}

// False also when there is no such entry, when its kind is unknown, or when the kind has no test
// for declining.
bool GameController::IsLastActionCancelledDecision(int32_t postoffset) const {
    const ActionPtr a = GetLastAction(postoffset);
    if (!a) return false;
    const ActionKind* kind = Kinds().Of(*a);
    return kind && kind->Declined && kind->Declined(*a);
}

// ---- undo ----------------------------------------------------------------------------------------

bool GameController::CanUndoAction(const IGameAction* action) const {
    // No last action, an action of another phase and a pass all answer false quietly. Only a
    // harvest action that matches neither purchase class below reaches the throw at the end.
    if (!action) return false;
    if (!dynamic_cast<const HarvestPhaseAction*>(action) || IsPassAction(action)) return false;
    if (auto* purch = dynamic_cast<const PurchaseAdvancementAction*>(action)) {
        const AdvancementIndex& advs = _gameState->GetAdvancementIndex();
        if (!advs.Contains(purch->AdvancementID)) return false;
        const AdvancementData& data = advs.Get(purch->AdvancementID).Data();
        // A when-bought function in either half of the advancement rules out the undo.
        if (data.Behaviour().HasWhenBoughtFunction || data.VerticalBehaviour().HasWhenBoughtFunction)
            return false;
        // A leader upgrade also matches the purchase cast above, so it has to be singled out here
        // to be refused.
        return !dynamic_cast<const UpgradeLeaderAction*>(action);
    }
    if (auto* purch = dynamic_cast<const PurchaseTarnCardAction*>(action)) {
        const TarnCardIndex& tarns = _gameState->GetTarnCardIndex();
        if (!tarns.Contains(purch->TarnCardID)) return false;
        return !tarns.Get(purch->TarnCardID).Data().Behaviour().HasWhenBoughtFunction;
    }
    throw InvalidCastError("Unrecognised Harvest Phase Action " + action->ToString());
}

void GameController::UndoLastAction() {
    if (!CanUndoLastAction()) throw std::logic_error("Can't undo");
    // This cast cannot give null, because the check above accepts only harvest phase actions.
    auto purchase = std::dynamic_pointer_cast<HarvestPhaseAction>(GetLastAction(0));
    if (!EnqueueAction(std::make_shared<UndoPurchaseAction>(std::move(purchase))))
        _uiDelegate->EnablePassPhase();
}

// ---- seats ---------------------------------------------------------------------------------------

Player* GameController::SeatPlayer(int32_t idx) const {
    // The range test must come before the cast: -1 turned into an unsigned index would be huge.
    if (idx < 0 || idx >= _gameState->NumPlayers()) return nullptr;
    return &_gameState->Players[static_cast<std::size_t>(idx)];
}

const GamePlayerConfig* GameController::SeatConfig(int32_t idx) const {
    const auto& players = _persistentState->Config->Players;
    // Bounded by the configured players rather than by the state's count. Callers must handle
    // null: IsAI reads it as false, while SeatPlayerInRoom reads it as present.
    if (idx < 0 || idx >= static_cast<int32_t>(players.size())) return nullptr;
    return players[static_cast<std::size_t>(idx)].get();
}

bool GameController::IsNetwork() const {
    return _persistentState->Config->GameType == eGameType::Network;
}

KTTetherRoom* GameController::Room() const { return _online ? _online->Room() : nullptr; }

namespace {
// In a network game the configured type is not looked at; the online id alone decides. A seat of
// type AI can therefore count as local, which IsLocalAI uses for soak games.
bool IsLocalHumanConfig(const GamePlayerConfig* cfg, eGameType type,
                        const IPlayerDataQueriable* room) {
    if (!cfg) return false;
    if (type == eGameType::Network)
        return room && cfg->OnlineID && room->IsPlayerLocal(*cfg->OnlineID);
    return cfg->Type == ePlayerType::Human;
}
}  // namespace

bool GameController::IsLocalHuman(int32_t idx) const {
    return IsLocalHumanConfig(SeatConfig(idx), _persistentState->Config->GameType, Room());
}

bool GameController::IsLocalHuman(const Player& player) const {
    if (!player.Config) return false;
    return IsLocalHumanConfig(player.Config.get(), _persistentState->Config->GameType, Room());
}

// For callers without a controller: the configuration comes from the given state and the room from
// the caller. A null room in a network game makes no seat local.
bool GameController::IsLocalHuman(int32_t idx, const GameState& gameState,
                                  const IPlayerDataQueriable* room) {
    const auto& players = gameState.Config->Players;
    if (idx < 0 || idx >= static_cast<int32_t>(players.size())) return false;
    return IsLocalHumanConfig(players[static_cast<std::size_t>(idx)].get(),
                              gameState.Config->GameType, room);
}

// The lowest local seat wins: with humans at seats 0 and 2 of an offline game the result is 0. It
// is -1 when nobody here holds a seat, as for a spectator.
int32_t GameController::GetLocalPlayerIdx() const {
    for (int32_t i = 0; i < _gameState->NumPlayers(); ++i)
        if (IsLocalHuman(i)) return i;
    return -1;
}

int32_t GameController::GetLocalPlayerIdx(const GameState& gameState,
                                          const IPlayerDataQueriable* room) {
    for (int32_t i = 0; i < gameState.NumPlayers(); ++i)
        if (IsLocalHuman(i, gameState, room)) return i;
    return -1;
}

bool GameController::IsAI(int32_t idx) const {
    const GamePlayerConfig* cfg = SeatConfig(idx);
    return cfg && cfg->Type == ePlayerType::AI;
}

// Three cases: in a networked soak game a device plays the computer seat carrying its own online
// id; offline every computer seat is local; otherwise only the room's leader plays them, once the
// former leader's actions are queued.
bool GameController::IsLocalAI(int32_t idx) const {
    const GameConfig& config = *_persistentState->Config;
    if (config.Soak() && IsNetwork()) return IsLocalHuman(idx) && IsAI(idx);
    if (!IsNetwork()) return IsAI(idx);
    KTTetherRoom* room = Room();
    return room && room->IsLocalLeader() && IsAI(idx) && !AwaitsAFormerLeadersActions(*room);
}

bool GameController::IsRemotePlayer(int32_t idx) const {
    if (!IsNetwork()) return false;
    // A computer seat is remote whenever it is not played here. On a new leader it thus stays
    // remote until the former leader's last actions are in the log, then turns local.
    if (IsAI(idx)) return !IsLocalAI(idx);
    const GamePlayerConfig* cfg = SeatConfig(idx);
    KTTetherRoom* room = Room();
    return cfg && room && cfg->OnlineID && room->IsPlayerRemote(*cfg->OnlineID);
}

bool GameController::SeatPlayerInRoom(int32_t idx) const {
    const GamePlayerConfig* cfg = SeatConfig(idx);
    KTTetherRoom* room = Room();
    // Without a configuration or a room, nobody can be said to have left, so the seat counts as
    // present. HasDisconnected relies on this answer.
    if (!cfg || !room) return true;
    if (cfg->OnlineID && room->IsPlaceHeld(*cfg->OnlineID)) return true;
    for (const KTNetRoomMember& m : room->CurrentState().Members)
        if (m.Type == NetMemberType::Player && cfg->OnlineID && m.Id == *cfg->OnlineID)
            return true;
    // A seat without an online id also ends here once there is a room, so it counts as having no
    // player present.
    return false;
}

bool GameController::HasDisconnected(int32_t idx) const {
    if (SeatPlayerInRoom(idx)) return false;
    const GamePlayerConfig* cfg = SeatConfig(idx);
    // Neither pointer needs a null test: SeatPlayerInRoom returns true when either is missing, so
    // this line is reached only with both.
    KTTetherRoom* room = Room();
    // The room reports a departure after everything the player sent before it. Until those
    // actions are played the seat is still the player's: a peer that played it for them at once
    // would give the same numbers to other actions.
    if (cfg->OnlineID && HoldsUnplayedActionsOf(*room, *cfg->OnlineID)) return false;
    return true;
}

bool GameController::AnyUnqueuedAction(KTTetherRoom& room,
                                       FunctionRef<bool(const GameEvent&)> test) const {
    return _netInbox.AnyUnqueued(room.CurrentState().Messages, _persistentState->Config->Seed,
                                 test);
}

bool GameController::HoldsUnplayedActionsOf(KTTetherRoom& room, const std::string& id) const {
    return AnyUnqueuedAction(room, [&](const GameEvent& ev) { return ev.senderId == id; });
}

bool GameController::AwaitsAFormerLeadersActions(KTTetherRoom& room) const {
    // Only a peer that led the room when it sent them sends actions for seats other than its
    // own. Received from another peer, they were sent by a leader that has gone since (or is
    // going): the room delivers them before it names the new leader, but they may still wait
    // in the queue here.
    return AnyUnqueuedAction(room, [&](const GameEvent& ev) {
        // Events without data and events this device sent itself do not count.
        if (!ev.eventData || room.IsPlayerLocal(ev.senderId)) return false;
        const GamePlayerConfig* cfg = SeatConfig(ev.eventData->PlayerIdx);
        // True when the sender does not own the seat. If a former leader sent a move for a
        // computer seat with no online id, nothing matches the sender, so the new leader waits
        // until that move is queued.
        return !(cfg && cfg->OnlineID && *cfg->OnlineID == ev.senderId);
    });
}

bool GameController::PlaysForOthers(int32_t idx) const {
    if (!IsNetwork()) return false;
    KTTetherRoom* room = Room();
    // A spectator that the room made its leader (every player gone) still plays nothing: the
    // game it watches is the one the room's cache holds.
    return room && room->IsLocalLeader() && GetLocalPlayerIdx() >= 0 && HasDisconnected(idx);
}

// The order of the operands matters: PlaysForOthers is true only when a room exists, which is what
// allows Room() to be dereferenced after it.
bool GameController::ShouldProcessDisconnectedRemotePlayer(int32_t idx) const {
    // A peer that has just become the leader takes the seats the former leader played only once
    // that leader's last actions are queued: moves of its own now would take their numbers.
    return PlaysForOthers(idx) && !AwaitsAFormerLeadersActions(*Room());
}

bool GameController::AnswersSeatHere(int32_t idx) const {
    return IsLocalAI(idx) || ShouldProcessDisconnectedRemotePlayer(idx);
}

bool GameController::IsActive(int32_t idx) const {
    const GamePlayerConfig* cfg = SeatConfig(idx);
    KTTetherRoom* room = Room();
    return cfg && room && cfg->OnlineID && room->IsPlayerActive(*cfg->OnlineID);
}

// ---- hashes --------------------------------------------------------------------------------------

void GameController::DoHash() {
    // While the stored log is replayed the entry's hash is compared; in live play it is written.
    if (!_log->ShouldCheckHash()) return;
    if (_gameState->Preloading) {
        CheckHash(_loggingEnabled);
        return;
    }
    _log->SetCurrentHash(_gameState->GetHash(), _loggingEnabled);
}

void GameController::CheckHash(bool log) {
    const uint32_t current = _gameState->GetHash();
    const uint32_t saved = _log->CurrentHash();
    if (log) DebugLine("Current " + std::to_string(current) + " Saved " + std::to_string(saved));
    // Tested first, so in this mode a missing or different stored hash is replaced and can never
    // stop the replay.
    if (_hashMode == HashLoadMode::overwrite) {
        _log->OverwriteCurrentHash(current);
        return;
    }
    if (saved == 0) {
        // In a log a game recorded, only the entry being played when the game was saved has no
        // hash yet, and nothing follows it; any other hash of 0 was lost or taken out, and what
        // it stood for cannot be checked. (A log without any hash was written by hand.)
        if (_recordedLog && !_log->IsEmpty() && _gameState->RealityIndex == 0) {
            // The position is already past the entry just played: at position 8 the hash belongs
            // to entry 7.
            const int32_t entry = _log->Position() - 1;
            throw ReplayDivergedError(
                {entry, entry, "its stored hash is missing, and entries follow it"});
        }
        // Fills in the missing hash where that is allowed: the last entry of a recorded log, a log
        // without hashes, or a state whose RealityIndex is not 0.
        _log->OverwriteCurrentHash(current);
        return;
    }
    if (saved != current) {
        // The stored value stays; the difference is reported, not only logged.
        HashMismatch m{_log->Position() - 1, saved, current};
        // Recorded before the callback and the throw, so the mismatch can still be read from
        // Desyncs() after the exception. With a RealityIndex other than 0 nothing is thrown and
        // the replay goes on.
        _desyncs.push_back(m);
        Log::Warning("Desync: entry " + std::to_string(m.EntryIndex) + " saved " +
                     std::to_string(saved) + " current " + std::to_string(current));
        if (OnDesync) OnDesync(m);
        // Played on, the replay would be another game than the one saved.
        if (_gameState->RealityIndex == 0)
            throw ReplayDivergedError({m.EntryIndex, m.EntryIndex,
                                       "its stored hash " + std::to_string(saved) +
                                           " is not the replay's " + std::to_string(current)});
    }
}

// ---- saving --------------------------------------------------------------------------------------

namespace {
constexpr const char* kNoSaveUtils =
    "Attempted to save a game without providing the SaveGameUtils to GameController";
}

void GameController::SaveGame(const std::string& subfolder) {
    if (!_saveGameUtils) {
        Log::Warning(kNoSaveUtils);
        return;
    }
    GameContext::SaveRecord& saves = Saves();
    // The subfolder is appended as given, without a separator. The path is recorded before the
    // save is tried, so it is set even when the save yields no name and LastSave becomes empty.
    saves.LastSavePath = (_persistentState->Config->Soak() ? _saveGameUtils->SoakSavesDataPath()
                                                           : _saveGameUtils->LocalSavesDataPath()) +
                         subfolder;
    saves.LastSave =
        _saveGameUtils->SaveGame(*_persistentState, saves.LastSavePath).value_or(std::string());
}

void GameController::SaveGame(const std::string& path, bool absolute) {
    if (!_saveGameUtils) {
        Log::Warning(kNoSaveUtils);
        return;
    }
    // A relative path goes through the overload above, which puts the soak or local saves folder
    // in front of it.
    if (!absolute) {
        SaveGame(path);
        return;
    }
    GameContext::SaveRecord& saves = Saves();
    saves.LastSavePath = path;
    saves.LastSave =
        _saveGameUtils->SaveGame(*_persistentState, saves.LastSavePath).value_or(std::string());
}

void GameController::SaveGame(bool toPrefs) {
    if (!_saveGameUtils) {
        Log::Warning(kNoSaveUtils);
        return;
    }
    // Caching leaves the record of the last save alone. The other branch passes a std::string on
    // purpose: a plain literal would convert to bool, select this overload with true, and cache
    // the game instead.
    if (toPrefs)
        _saveGameUtils->CacheGame(*_persistentState);
    else
        SaveGame(std::string());
}

// A GameID of "g1" gives "g1/" at RealityIndex 0 and "g1/2/" at RealityIndex 2; without a GameID
// the result starts with the slash.
std::string GameController::SaveName() const {
    std::string name = _persistentState->Config->GameID.value_or(std::string()) + "/";
    if (_gameState->RealityIndex >= 1) name += std::to_string(_gameState->RealityIndex) + "/";
    return name;
}

// ---- other ---------------------------------------------------------------------------------------

void GameController::QuitGame() {
    // Both pointers are null outside a network game, so there only the event handlers are removed.
    if (_online && _online->Status() == OnlineStatus::Online && _reconnector)
        _reconnector->Disconnect();
    // Only this game's listeners go.
    _gameState->Context().Events.RemoveHandlers();
}

// Repeated calls do nothing. The state is shared and may have been freed by another holder, so it
// is asked separately; the flag is set either way, and GetFinalState returns null from then on.
void GameController::Free() {
    if (_freed) return;
    _freed = true;
    if (!_gameState->IsFreed()) _gameState->Free();
}

}  // namespace kt
