#pragma once
// The game controller runs one game: it holds the game state and the persistent state
// (configuration and action log), queues every action, knows which seats this device plays,
// stores the state hash after each action, and runs the game loop and the playing of actions.
// Every player input, computer move, remote action and card-ability answer reaches the rules only
// through EnqueueAction.
//
// One controller per game; the computer opponent makes one per look-ahead copy. Everything runs
// on the main thread. The loop's routines run either stepped by the frame loop or headless
// (RunRoutineImmediate), where every frame wait continues at once; a whole stored log replays
// within one call.
//
// Actions are checked when played: an action that fails a check (wrong phase or seat, ids that
// name nothing, a payment the buyer cannot make, a choice that was not offered) is skipped
// without any change and stays in the log, so a replay skips it the same way.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "controller/action_handler.h"
#include "controller/action_log.h"
#include "controller/actions.h"
#include "rules/contracts/opponent_seam.h"
#include "controller/decision_actions.h"
#include "engine/function_ref.h"
#include "rules/game_end.h"
#include "controller/net_inbox.h"
#include "controller/net_service.h"
#include "controller/persistent_game_state.h"
#include "controller/replay_divergence.h"
#include "controller/save_game_utils.h"
#include "engine/routine.h"
#include "rules/ability_host.h"
#include "rules/card_refs.h"
#include "rules/game_state.h"
#include "engine/errors.h"

namespace kt {

class IUIDelegate;
class Player;
class Card;
class Advancement;
class TarnCard;

// An action of a class the operation does not know.
class InvalidCastError : public ContractErrorOf<std::bad_cast> {
public:
    explicit InvalidCastError(std::string message) : _message(std::move(message)) {}
    const char* what() const noexcept override { return _message.c_str(); }

private:
    std::string _message;
};

enum class HashLoadMode : int32_t { check = 0, overwrite = 1 };

// A stored hash that differs from the one the replay computed: the replay no longer plays the
// game that was recorded.
struct HashMismatch {
    int32_t EntryIndex = -1;  // the log entry after which the hashes differ
    uint32_t Saved = 0;
    uint32_t Current = 0;
};

class GameController final : public IGameActionHandler, public IAbilityHost {
public:
    // The routine that produces a decision's answer when the log holds none.
    using DecisionAsker = FunctionRef<Routine()>;

    // saveGame may be null (look-ahead copies); online and reconnector are kept only in a
    // Network game. None of the pointers is owned; each must outlive the controller. The game
    // state is shared with whoever else reads it (the runner, the results); the controller never
    // frees it before it is destroyed itself.
    GameController(std::shared_ptr<GameState> gameState,
                   std::shared_ptr<PersistentGameState> persistentState, SaveGameUtils* saveGame,
                   KTTetherNetService* online, KTConnectionStatusMonitor* reconnector);
    ~GameController() override;
    GameController(const GameController&) = delete;
    GameController& operator=(const GameController&) = delete;

    // --- handler chain and queue -------------------------------------------------------------
    // Inserts at the front: the handler added last sees each action first. Not owned.
    void AddActionHandler(IGameActionHandler* handler);
    // Asks every handler except the controller itself, front to back.
    bool CanQueueAction(const IGameAction& action) override;
    // The controller's own handler: leaves the routine that plays the action.
    bool ProcessAction(IGameAction& action, GameActionProcessor& processor) override;
    // Numbers the action with its index in the log, sends it to the room when this peer owns it,
    // and appends it. False (nothing done) when a handler refuses it or it names no seat of the
    // game.
    bool EnqueueAction(ActionPtr newAction);

    ActionPtr GetLastAction(int32_t postoffset) const { return _log->GetLastAction(postoffset); }
    bool HasActionsForContext(ePCard type, int32_t id) const;
    bool HasUnplayedActionsForContext(ePCard type, int32_t id) const;
    // The action at GetLastAction(postoffset) is an answer that declined its choice.
    bool IsLastActionCancelledDecision(int32_t postoffset) const override;

    // --- undo ----------------------------------------------------------------------------------
    // InvalidCastError "Unrecognised Harvest Phase Action ..." for a harvest action of another
    // class.
    bool CanUndoAction(const IGameAction* action) const;
    bool CanUndoLastAction() const { return CanUndoAction(GetLastAction(0).get()); }
    // Queues an undo of the last played purchase; std::logic_error "Can't undo" when it cannot.
    void UndoLastAction();

    // --- seats ---------------------------------------------------------------------------------
    bool IsLocalHuman(int32_t idx) const;
    bool IsLocalHuman(const Player& player) const override;
    static bool IsLocalHuman(int32_t idx, const GameState& gameState,
                             const IPlayerDataQueriable* room);
    int32_t GetLocalPlayerIdx() const;
    static int32_t GetLocalPlayerIdx(const GameState& gameState, const IPlayerDataQueriable* room);
    bool IsAI(int32_t idx) const;
    bool IsLocalAI(int32_t idx) const;
    bool IsRemotePlayer(int32_t idx) const;
    bool HasDisconnected(int32_t idx) const;
    // This peer plays the seat for another (a computer seat or a departed player's, as the
    // leader); false while a former leader's last actions are still to be queued.
    bool ShouldProcessDisconnectedRemotePlayer(int32_t idx) const override;
    // This peer decides the seat's moves and answers: its own computer seat, or one it plays
    // for others.
    bool AnswersSeatHere(int32_t idx) const override;
    bool IsActive(int32_t idx) const;

    // --- hashes --------------------------------------------------------------------------------
    // After each played action: checks (replay) or stores the state hash.
    void DoHash();
    void CheckHash(bool log);
    // Every stored hash the replay found different from its own, in log order.
    const std::vector<HashMismatch>& Desyncs() const { return _desyncs; }
    // Called at each mismatch as it is found (the runner counts them).
    std::function<void(const HashMismatch&)> OnDesync;

    // --- saving --------------------------------------------------------------------------------
    void SaveGame(const std::string& subfolder);
    void SaveGame(const std::string& path, bool absolute);
    void SaveGame(bool toPrefs);
    // Where this game was saved last (its context's record, which the runner keeps over reloads).
    GameContext::SaveRecord& Saves() const { return _gameState->Context().Saves; }

    // --- other ---------------------------------------------------------------------------------
    void QuitGame();
    // Releases the card objects of the game state (it must not be used afterwards). Called once
    // the results are done with the state; the destructor does it when nobody did.
    void Free();
    bool IsFreed() const { return _freed; }
    // The game state once the game is over, else null.
    GameState* GetFinalState() const { return GameOver && !_freed ? _gameState : nullptr; }
    int32_t SaveVersion() const override { return _persistentState->SaveVersion; }
    GameController& Controller() override { return *this; }

    GameState& State() const { return *_gameState; }
    const std::shared_ptr<GameState>& SharedState() const { return _gameStateOwner; }
    PersistentGameState& Persistent() const { return *_persistentState; }
    GameActionLog& ActionLog() const { return *_log; }
    IUIDelegate& UIDelegate() const { return *_uiDelegate; }
    bool LoggingEnabled() const { return _loggingEnabled; }
    // The look-ahead turns the debug lines off for its copies.
    void SetLoggingEnabled(bool on) { _loggingEnabled = on; }
    void SetComputerOpponent(IComputerOpponent* ai) { _ai = ai; }
    IComputerOpponent* ComputerOpponent() const override { return _ai; }
    // The action kinds of the game's set modules, whose handlers, checks and declining tests the
    // controller asks (the base set's until the runner sets its own; it must outlive the game).
    const ActionKindList& Kinds() const { return *_kinds; }
    void SetKinds(const ActionKindList& kinds) { _kinds = &kinds; }
    KTTetherNetService* Online() const { return _online; }

    // --- the game loop -------------------------------------------------------------------------
    Routine SetDelegate(IUIDelegate& uiDelegate, std::string chatHistory);
    Routine UIDrawInitialCommons();
    Routine RunInitialSetup();
    // Replays the stored log (the caller sets Preloading first).
    Routine PreloadGame(IUIDelegate& uiDelegate, HashLoadMode hashMode);
    // Where the replay found the stored game stopped in the middle of something: the first entry
    // of the part that was being played when the game was saved (a card's question asked by it,
    // or by what followed it, was open then; or the phase after the game's end was under way).
    // Its answers and what follows are not played by the replay as they were live: the game is
    // rebuilt from the entries before it and given the rest live. -1: the replay ended between
    // two entries.
    int32_t OpenEntry() const { return _openEntry; }
    Routine ReadyGameBoard(IUIDelegate& uiDelegate, std::string chatHistory);
    Routine RunGame();
    Routine RunRound();
    // The owned Tarn cards' game-end hooks, seat by seat (once per game; an extra planting
    // phase they play is logged after the game-over marker).
    Routine RunGameEndHooks();
    Routine RunPlantingPhase(int32_t idx, GameActionLog& actionLog);
    Routine RunHarvestPhase(int32_t idx, GameActionLog& actionLog, Player& player);
    Routine RunDiscardPhase(int32_t idx, GameActionLog& actionLog, Player& player);

    // --- playing actions -----------------------------------------------------------------------
    // Plays one action through the handler chain; the action must outlive the routine.
    Routine ProcessEvent(IGameAction& currentEvent);
    // Obtains and plays the answer to a card's question (see the file comment of the asker).
    Routine ProcessDecision(ePCard currentSourcePcardType, int32_t currentSourcePcardID,
                            DecisionAsker ifNoActionFunction) override;
    Routine AskLeavingAnswer(IPhysicalCardRef source, DecisionAsker ask) override;
    Routine ProcessActionUrgent();
    // Waits for another peer's answer to the question of `context` asked of `seat` (with
    // `unplayedOffset`, for one not yet played, from that many entries past the one being
    // played). Ends with
    // `answerHere` set when the seat passes to this peer meanwhile (its player left, or the
    // leader that played it did, and this peer leads now): it then answers as for any seat it
    // plays. Ends without it once the answer is queued or there is nothing left to answer in
    // (the room left, the game over).
    Routine WaitForRemoteAnswer(int32_t seat, IPhysicalCardRef context, bool& answerHere,
                                std::optional<int32_t> unplayedOffset = std::nullopt) override;
    // How a wait for another peer's answer ended.
    enum class RemoteWait {
        Answered,    // the answer is queued
        AnswerHere,  // the seat passed to this peer: it answers as for a seat it plays
        Gone,        // the room is left or the game over: nothing is left to answer in
        Skipped,     // the seat's player left and the peer playing it now moved on unprompted
    };
    // Waits for the next entry of a prompt another peer answers for `seat`: an unplayed action,
    // from `offset` on, that meets `condition`; ends as WaitForRemoteAnswer does, or skipped
    // when the seat's player left, another peer plays it, and the entry at `offset` is queued
    // without the answer.
    Routine WaitForNextRemoteAnswer(int32_t seat, std::function<bool(const IGameAction&)> condition,
                                    int32_t offset, RemoteWait& outcome);
    // Moves received remote actions into the log, in the order of their numbers: an action
    // numbered beyond the log's end waits for the ones before it (a rejoin brings them from the
    // room's cache); one already in the log is a duplicate and dropped; one its sender may not
    // send (another's seat, the game's end from a member that does not lead) is refused before it
    // is held, so that it never takes the number of the action that has it; each is checked like
    // a local one before it is queued. `betweenEntries`: called between two entries of a phase,
    // with the state the next entry is played in, so that whether an action may be played now
    // (phase, payment) can be checked too.
    void NetPump(bool betweenEntries = false);

    // A received action that was not applied: refused by the checks, a gap that never filled,
    // or more actions ahead of the log than are kept.
    struct NetProblem {
        enum class Kind { Refused, Gap, Overflow } Kind = Kind::Refused;
        int32_t UID = -1;
        std::string Text;
    };
    const std::vector<NetProblem>& NetProblems() const { return _netProblems; }
    std::function<void(const NetProblem&)> OnNetProblem;
    // How many NetPump calls a gap may stay open before it is reported (once) as a desync.
    int32_t NetGapPumpLimit = 3600;
    // Received actions numbered beyond the log's end that are kept while a gap is open.
    static constexpr std::size_t kMaxNetActionsAhead = 1024;

    // --- handlers ------------------------------------------------------------------------------
    Routine HandlePlantingPush(PlantingPushStartMarker& push);
    Routine HandlePurchaseAdvancement(PurchaseAdvancementAction& purch);
    Routine HandlePurchaseTarnCard(PurchaseTarnCardAction& purch);
    Routine HandleUpgradeLeader(UpgradeLeaderAction& purch);
    Routine HandleInvokeAdvancement(InvokeAdvancementAction& invoke);
    Routine HandleInvokeVertical(InvokeVerticalAdvancementAction& invoke);
    Routine HandleInvokeTempAbility(InvokeTempAbilityAction& invoke);
    Routine HandleInvokeTarnCard(InvokeTarnCardAction& invoke);
    Routine HandleEvokeAmulet(EvokeAmuletAction& action);
    Routine HandleDecisionFlipManaToken(DecisionManaTokenAction& decision);
    Routine HandleUndoPurchase(UndoPurchaseAction& undoAction);
    Routine HandleUndoPurchaseAdvancementAction(int32_t playerIdx, Player& player, Card& card,
                                                Advancement& advancement);
    Routine HandleUndoPurchaseTarnAction(int32_t playerIdx, Player& player, TarnCard& tarnCard);
    Routine HandleLeaderSelection(LeaderSelectionAction& selection);
    Routine HandleAmuletSelection(AmuletSelectionAction& selection);
    Routine HandleDecisionReorderField(ReorderFieldAction& decision);
    Routine HandleDecisionReorderDeck(ReorderDeckAction& decision);
    Routine HandleDecisionDiscard(DecisionDiscardAction& decision);
    Routine HandleDecisionDiscardTarn(DecisionDiscardTarnAction& decision);
    // Decisions that move, sleeve, replay or inject Advancements.
    Routine HandleDecisionMoveAdvancement(DecisionMoveAdvancementAction& decision);
    Routine HandleDecisionSleeveAdvancement(DecisionSleeveAdvancementAction& decision);
    Routine HandleDecisionRePlayAdvancement(DecisionRePlayAdvancementAction& decision);
    Routine HandleDecisionInjectAbility(DecisionInjectAbilityAction& decision);
    // Decisions on deck and field cards.
    Routine HandleDecisionResourceMod(DecisionResourceModAction& decision);
    Routine HandleDecisionRetain(DecisionRetainAction& decision);
    Routine HandleDecisionBurrowWyrm(DecisionBurrowWyrmAction& decision);
    Routine HandleDecisionGainTempCards(DecisionGainTempCardsAction& decision);
    Routine HandleDecisionDeepriverCrystal(DecisionDeepriverCrystalAction& decision);
    Routine HandleDecisionPutInDeck(DecisionPutInDeckAction& decision);
    // Market and workshop decisions.
    Routine HandleDecisionDiscardCommons(DecisionDiscardCommonsAction& decision);
    Routine HandleObtainDiscountedAdvancement(DecisionObtainDiscountedAdvancementAction& decision);
    Routine HandleAddToWorkshop(DecisionAddToWorkshopAction& decision);
    Routine HandleBarkarbWorkshopDecision(DecisionBarkarbWorkshopAction& decision);

    // --- state of the loop ---------------------------------------------------------------------
    bool GameOver = false;
    // Why the game ended (set with the end of the game, also when a replay reaches its end).
    eGameEnding Ending = eGameEnding::None;
    bool InitialSetupRun = false;
    bool GameEndHooksRun = false;
    int32_t LastTurnOnEnterPlantingPhase = -1;
    int32_t LastTurnOnEnterHarvestPhase = -1;
    // A look-ahead copy plays only to the end of the planning seat's phase: when set, the loop
    // returns as soon as the turn reaches this phase, before anything of that phase runs.
    std::optional<Turn::ePhase> StopAtPhase;
    bool ReachedStopPhase() const { return StopAtPhase && _gameState->Turn.Phase == *StopAtPhase; }

    // The offers of the opening choices while a seat chooses (checked by the selection
    // handlers); empty outside the choice.
    const std::vector<AmuletRef>& OfferedAmulets() const { return _offeredAmulets; }
    const std::vector<LeaderRef>& OfferedLeaders() const { return _offeredLeaders; }
    // The asking card of the innermost card's question open now (asked, or waiting to be asked
    // again); none between entries.
    std::optional<IPhysicalCardRef> OpenQuestion() const {
        if (_openQuestions.empty()) return std::nullopt;
        return _openQuestions.back();
    }

private:
    // The seat's player, or null for an index that names no seat.
    Player* SeatPlayer(int32_t idx) const;
    bool IsNetwork() const;
    KTTetherRoom* Room() const;
    const GamePlayerConfig* SeatConfig(int32_t idx) const;
    // Whether an action's seat (and an undo's purchase's) names a seat of this game.
    bool HasValidSeat(const IGameAction& action) const;
    // While the opening choice of amulets or leaders is open, only the choosing seat's selection
    // of one of its offers may be played; anything else would be logged with no hash of its own
    // and replayed in the game that follows. Empty when the action may be queued.
    std::string OpeningChoiceFault(const IGameAction& action) const;
    // A move of the turns (a pass, push, purchase, use, undo or reorder) asked for by this
    // device before the turns begin.
    std::string BeforeTheTurnsFault(const IGameAction& action) const;
    // What the game waits for now decides what may be queued: while a card's question is open only
    // an answer to that card (anything else would be played, unhashed, by whatever reads the log
    // next, and another card's answer would be taken for this one), and between two entries of a
    // phase no answer (no question asks for it: it would be read by whatever question comes
    // next) and only what the action's kind finds playable in this state; while the discard phase
    // waits for a seat's new order of its field or deck, only that seat's order of that pile.
    // Empty when the action may be queued; nothing is said while entries wait to be played (the
    // state they are played in is not this one).
    std::string OpenQuestionFault(const IGameAction& action) const;
    // The kind's check of whether the action may be played in the state now; empty when it may.
    std::string KindCheckFault(const IGameAction& action) const;
    // EnqueueAction; sendOwn false for an action that came from the room.
    bool Enqueue(ActionPtr newAction, bool sendOwn);
    // The checks a received action passes before it is queued; the reason it fails, or empty.
    std::string RemoteActionFault(const GameEvent& event, bool betweenEntries);
    // Whether the sender may send an action for its seat at all: a seat of the game, played by
    // the sender unless its player has left, and the game's end only from the leader. For an
    // action about to be held until the log reaches it (`ahead`), a player who has left counts
    // as gone even while their last actions still wait to be played: that order is checked
    // again once the log gets there.
    std::string SenderFault(const GameEvent& event, bool ahead) const;
    void ReportNetProblem(NetProblem problem);
    // What a planting or harvest loop has seen of the moves played in it: how many entries in
    // a row left the state as it was (a pass the phase ignores, a refused purchase) or how many
    // times in a row the computer answered with nothing the loop could play.
    struct MoveWatch {
        uint32_t Hash = 0;
        bool Hashed = false;
        int32_t Idle = 0;
    };
    // Idle moves in a row after which a computer-played seat's phase is ended for it: no move
    // the loop cannot use may hold the game for ever.
    static constexpr int32_t kIdleMovesBound = 64;
    Routine WaitForAction(int32_t idx, Turn::ePhase phase, MoveWatch& watch, bool& endPhase);
    // Counts the entry just played; reports a pass that ends nothing in the phase of seat idx.
    void NoteMove(MoveWatch& watch, const IGameAction& played, Turn::ePhase phase, int32_t idx);
    // An ability started the turn over while its seat was in the harvest (a spoil that brought
    // a card on deck): the seat plays its turn again from the planting phase.
    void RestartTurnAfterHarvest();
    [[noreturn]] void ThrowMissingAnswer(ePCard sourceType, int32_t sourceID) const;
    // The shared loop of the waits for another peer's answer for `seat`.
    Routine WaitForAnswerOfSeat(int32_t seat, FunctionRef<bool()> answered,
                                FunctionRef<bool()> skipped, RemoteWait& outcome);
    Routine RunOpeningChoice(bool amulets);
    void ApplyManaTokenRule(Player& player);
    void ApplyManaTokenUndoRule(Player& player);
    std::string SaveName() const;
    void DebugLine(const std::string& line) const;

    std::shared_ptr<GameState> _gameStateOwner;
    GameState* _gameState;
    std::shared_ptr<PersistentGameState> _persistentState;
    GameActionLog* _log;
    IUIDelegate* _uiDelegate;
    bool _loggingEnabled = true;
    KTTetherNetService* _online = nullptr;
    KTConnectionStatusMonitor* _reconnector = nullptr;
    SaveGameUtils* _saveGameUtils = nullptr;
    std::vector<IGameActionHandler*> _actionHandlers;
    IComputerOpponent* _ai = nullptr;
    const ActionKindList* _kinds = nullptr;
    HashLoadMode _hashMode = HashLoadMode::check;
    // The replayed log was recorded by a game: it holds stored hashes, or was read from a save
    // with digests (see CheckHash).
    bool _recordedLog = false;
    bool _resettingTurn = false;
    // Whether the planting or harvest phase last run went through to its end (its pass and the
    // hooks after it, or a spoiled seat's harvest) rather than stopping where the replayed log
    // ran out. The hooks may log answers after the pass, so the last entry cannot tell.
    bool _phaseCompleted = false;
    // The log's size when the replay ended: a round end reached with no entry added since is
    // the round end the replayed save was made at.
    int32_t _replayEndSize = -1;
    bool _freed = false;
    std::vector<HashMismatch> _desyncs;
    // Received actions not yet queued; NetPump and AnyUnqueuedAction read them only through it.
    NetInbox _netInbox;
    // Whether a received action for the current game that is not yet queued (in the room's
    // messages or ahead of a gap) meets `test`.
    bool AnyUnqueuedAction(KTTetherRoom& room, FunctionRef<bool(const GameEvent&)> test) const;
    // Whether an action this member sent for the current game is received but not yet queued.
    bool HoldsUnplayedActionsOf(KTTetherRoom& room, const std::string& id) const;
    // The seat's player is in the room (or its place is held for them).
    bool SeatPlayerInRoom(int32_t idx) const;
    // Whether an action another peer sent for a seat not its own (as the leader then) is
    // received for the current game but not yet queued.
    bool AwaitsAFormerLeadersActions(KTTetherRoom& room) const;
    // As the leader, this peer plays the seat for others (whatever is still queued).
    bool PlaysForOthers(int32_t idx) const;
    int32_t _netGapPumps = 0;
    bool _netGapReported = false;
    std::vector<NetProblem> _netProblems;
    std::vector<AmuletRef> _offeredAmulets;
    std::vector<LeaderRef> _offeredLeaders;
    int32_t _choosingSeat = -1;
    // From the board's mount to the first turn (the deal and the opening choices), while a move
    // of the turns would be taken off the queue by the opening and played as nothing.
    bool _inOpening = false;
    // The asking cards of the questions being asked now, the innermost last, and whether a
    // phase loop waits between two of its entries.
    std::vector<IPhysicalCardRef> _openQuestions;
    int32_t _betweenEntries = 0;
    // The seat whose new order of its field (or deck) the discard phase waits for; -1: none.
    struct AwaitedOrder {
        int32_t Seat = -1;
        bool Deck = false;
    };
    AwaitedOrder _awaitedOrder;
    // Awaits the order for as long as it lives.
    class AwaitingOrder {
    public:
        AwaitingOrder(AwaitedOrder& awaited, AwaitedOrder now) : _awaited(awaited) {
            _awaited = now;
        }
        ~AwaitingOrder() { _awaited = AwaitedOrder{}; }
        AwaitingOrder(const AwaitingOrder&) = delete;
        AwaitingOrder& operator=(const AwaitingOrder&) = delete;

    private:
        AwaitedOrder& _awaited;
    };
    // Holds the question open for as long as it lives (also when the routine holding it is
    // dropped, in whatever order nested ones go).
    class QuestionOpen {
    public:
        QuestionOpen(std::vector<IPhysicalCardRef>& open, IPhysicalCardRef source)
            : _open(open), _source(source) {
            _open.push_back(source);
        }
        ~QuestionOpen() {
            for (auto it = _open.end(); it != _open.begin();)
                if (*--it == _source) {
                    _open.erase(it);
                    break;
                }
        }
        QuestionOpen(const QuestionOpen&) = delete;
        QuestionOpen& operator=(const QuestionOpen&) = delete;

    private:
        std::vector<IPhysicalCardRef>& _open;
        IPhysicalCardRef _source;
    };
    // Counts one more for as long as it lives (also when the routine holding it is dropped).
    struct CountedWhile {
        explicit CountedWhile(int32_t& count) : _count(count) { ++_count; }
        ~CountedWhile() { --_count; }
        CountedWhile(const CountedWhile&) = delete;
        CountedWhile& operator=(const CountedWhile&) = delete;

    private:
        int32_t& _count;
    };
    bool _selectionApplied = false;
    // The entry last taken from the log outside the playing of another (by a phase, the opening
    // or a card's hook), how deep plays are nested now, and OpenEntry.
    int32_t _lastTopEntry = -1;
    int32_t _playDepth = 0;
    int32_t _openEntry = -1;
    // The replay ran out of entries in the middle of what began at the last top entry.
    void NoteOpenEntry(int32_t entry);
};

}  // namespace kt
