// Playing one action: the handler chain, the controller's own handler (the action's kind names
// the routine that plays it), card questions answered from the log, and remote actions moved
// into the log.

#include <algorithm>
#include <optional>
#include <utility>

#include "controller/action_kinds.h"
#include "controller/game_controller.h"
#include "engine/log.h"
#include "rules/game_state.h"
#include "rules/player.h"

namespace kt {
namespace {

// Long text forms of actions name cards through the game state's indices.
class StateCardText final : public ICardTextLookup {
public:
    explicit StateCardText(GameState& gs) : _gs(gs) {}
    std::string CardText(ePCard kind, int32_t id) const override {
        switch (kind) {
            case ePCard::Advancement:
                return _gs.GetAdvancementIndex().Contains(id)
                           ? _gs.GetAdvancementIndex().Get(id).ToString()
                           : "Advancement " + std::to_string(id);
            case ePCard::TarnCard:
                return _gs.GetTarnCardIndex().Contains(id)
                           ? _gs.GetTarnCardIndex().Get(id).ToString()
                           : "TarnCard " + std::to_string(id);
            case ePCard::Card:
                return _gs.GetCardIndex().Contains(id) ? _gs.GetCardIndex().Get(id).ToString()
                                                       : "Card " + std::to_string(id);
            case ePCard::Amulet:
                return _gs.GetAmuletIndex().Contains(id) ? _gs.GetAmuletIndex().Get(id).ToString()
                                                         : "Amulet " + std::to_string(id);
        }
        return std::to_string(id);
    }

private:
    GameState& _gs;
};

}  // namespace

Routine GameController::ProcessEvent(IGameAction& currentEvent) {
    if (_loggingEnabled) {
        StateCardText names(*_gameState);
        DebugLine("GS" + std::to_string(_gameState->RealityIndex) + " " +
                  std::to_string(_gameState->Turn.PlayerIdx) + ": " +
                  currentEvent.ToLongString(names));
    }
    // Every entry is played just after it is taken from the log.
    if (_playDepth == 0) _lastTopEntry = _log->Position() - 1;
    const CountedWhile nested(_playDepth);
    GameActionProcessor processor;
    for (std::size_t i = 0; i < _actionHandlers.size(); ++i) {
        IGameActionHandler* handler = _actionHandlers[i];
        const bool handled = handler->ProcessAction(currentEvent, processor);
        if (processor.Routine) co_await processor.Routine;
        if (handled) break;
    }
    co_await NextFrame{};
}

bool GameController::ProcessAction(IGameAction& action, GameActionProcessor& processor) {
    const ActionKind* kind = Kinds().Of(action);
    if (!kind || !kind->Play) return false;
    processor.Routine = kind->Play(*this, action);
    return true;
}

Routine GameController::ProcessDecision(ePCard currentSourcePcardType,
                                        int32_t currentSourcePcardID,
                                        DecisionAsker ifNoActionFunction) {
    // The answer is the next decision in the log, whatever card it names.
    for (;;) {
        if (_gameState->Preloading && _log->IsEmpty()) {
            // Live, a question stays open until it is answered: the game was saved while this one
            // was open.
            NoteOpenEntry(_lastTopEntry);
            co_return;
        }
        if (!_log->IsEmpty() && dynamic_cast<const DecisionResultAction*>(_log->Peek().get())) {
            if (currentSourcePcardType == ePCard::TarnCard) co_return;
            ActionPtr next = _log->Dequeue();
            co_await ProcessEvent(*next);
            DoHash();
            co_return;
        }
        const int32_t sizeBefore = _log->Size();
        // Open while it is asked and while it waits to be asked again.
        const QuestionOpen open(_openQuestions, {currentSourcePcardType, currentSourcePcardID});
        co_await ifNoActionFunction();
        if (currentSourcePcardType == ePCard::TarnCard) co_return;
        if (_log->IsEmpty() && _gameState->Preloading) co_return;
        // During a replay the answer had to be the next entry; one the asker queued now lands
        // behind the entries still to be played and is never reached.
        if (_gameState->Preloading && _log->Size() != sizeBefore && _gameState->RealityIndex == 0)
            ThrowMissingAnswer(currentSourcePcardType, currentSourcePcardID);
        // An answering routine ends with its answer queued. One that queued nothing is asked
        // again on the next frame; without frames (replay, look-ahead) it would be asked without
        // end, so the question is left unanswered there.
        if (_log->Size() == sizeBefore) {
            if (RunningHeadless()) {
                Log::Error("No answer was queued for the question of " +
                           std::string(ToString(currentSourcePcardType)) + " " +
                           std::to_string(currentSourcePcardID));
                co_return;
            }
            co_await NextFrame{};
        }
    }
}

void GameController::NoteOpenEntry(int32_t entry) {
    if (_gameState->RealityIndex == 0 && _openEntry < 0 && entry >= 0) _openEntry = entry;
}

Routine GameController::AskLeavingAnswer(IPhysicalCardRef source, DecisionAsker ask) {
    const QuestionOpen open(_openQuestions, source);
    co_await ask();
}

void GameController::ThrowMissingAnswer(ePCard sourceType, int32_t sourceID) const {
    // The entry being played asked the question: it is not kept either.
    const int32_t next = _log->Position();
    throw ReplayDivergedError({next, std::max(next - 1, 0),
                               "the answer to the question of " + std::string(ToString(sourceType)) +
                                   " " + std::to_string(sourceID) + " is not the next entry"});
}

Routine GameController::ProcessActionUrgent() {
    ActionPtr next = _log->Dequeue();
    if (_loggingEnabled) {
        StateCardText names(*_gameState);
        DebugLine("Urgent: " + next->ToLongString(names));
    }
    co_await ProcessEvent(*next);
}

Routine GameController::WaitForRemoteAnswer(int32_t seat, IPhysicalCardRef context,
                                            bool& answerHere, std::optional<int32_t> unplayedOffset) {
    RemoteWait outcome = RemoteWait::Gone;
    co_await WaitForAnswerOfSeat(
        seat,
        [&] {
            return unplayedOffset ? _log->ContainsUnplayedActionForContext(context.Type, context.ID,
                                                                           *unplayedOffset)
                                  : _log->ContainsActionForContext(context.Type, context.ID);
        },
        [] { return false; }, outcome);
    answerHere = outcome == RemoteWait::AnswerHere;
}

Routine GameController::WaitForNextRemoteAnswer(int32_t seat,
                                                std::function<bool(const IGameAction&)> condition,
                                                int32_t offset, RemoteWait& outcome) {
    // A departed seat another peer plays goes unprompted there: the entry at `offset`, queued
    // without the answer, says that peer moved on.
    co_await WaitForAnswerOfSeat(
        seat, [&] { return _log->ContainsUnplayedAction(condition, offset); },
        [&] { return HasDisconnected(seat) && _log->GetLastAction(offset) != nullptr; }, outcome);
}

Routine GameController::WaitForAnswerOfSeat(int32_t seat, FunctionRef<bool()> answered,
                                            FunctionRef<bool()> skipped, RemoteWait& outcome) {
    // The answer first: the pump that queues a departed peer's last actions also ends their
    // hold on the seat.
    while (_log->IsEmpty() || !answered()) {
        if (AnswersSeatHere(seat)) {
            outcome = RemoteWait::AnswerHere;
            co_return;
        }
        if (GameOver || (IsNetwork() && !Room())) {
            outcome = RemoteWait::Gone;
            co_return;
        }
        if (skipped()) {
            outcome = RemoteWait::Skipped;
            co_return;
        }
        NetPump();
        co_await NextFrame{};
    }
    outcome = RemoteWait::Answered;
}

void GameController::ReportNetProblem(NetProblem problem) {
    Log::Warning("Net action " + std::to_string(problem.UID) + ": " + problem.Text);
    _netProblems.push_back(problem);
    if (OnNetProblem) OnNetProblem(_netProblems.back());
}

std::string GameController::SenderFault(const GameEvent& ev, bool ahead) const {
    const IGameAction& action = *ev.eventData;
    if (!HasValidSeat(action)) return "it names no seat of the game";
    // A seat whose player is in the room is played by that player alone; the leader plays the
    // computer seats and the seats of players who left (the server checks the leader's part).
    // The game's end is the leader's alone, whatever seat the marker names.
    if (dynamic_cast<const GameOverMarker*>(&action)) {
        const KTTetherRoom* room = Room();
        if (!room || !room->IsLeader(ev.senderId)) return "the game's end is sent by the leader alone, not " + ev.senderId;
        return {};
    }
    const GamePlayerConfig* cfg = SeatConfig(action.PlayerIdx);
    if (cfg && cfg->OnlineID && *cfg->OnlineID != ev.senderId &&
        (ahead ? SeatPlayerInRoom(action.PlayerIdx) : !HasDisconnected(action.PlayerIdx)))
        return "seat " + std::to_string(action.PlayerIdx) + " is not played by " + ev.senderId;
    return {};
}

std::string GameController::RemoteActionFault(const GameEvent& ev, bool betweenEntries) {
    if (std::string fault = SenderFault(ev, false); !fault.empty()) return fault;
    const IGameAction& action = *ev.eventData;
    // Whether it may be played now is known only between two entries of a phase with every
    // earlier entry played: the state it is checked against is then the one it will be played
    // in. (Pumped while an entry is being played, as a cache arriving after a rejoin may be,
    // the state is halfway through that entry.)
    if (betweenEntries && _log->IsEmpty()) {
        if (std::string fault = KindCheckFault(action); !fault.empty()) return fault;
    }
    if (!CanQueueAction(action)) return "a handler refused it";
    return {};
}

void GameController::NetPump(bool betweenEntries) {
    if (_gameState->Preloading || !IsNetwork()) return;
    KTTetherRoom* room = Room();
    if (!room) return;
    // Actions of another game stay in the room's messages: they may be the next game's (a member
    // catching up from the room's cache receives it while it still plays an earlier game).
    for (GameEvent& ev : NetInbox::TakeOfGame(room->CurrentState().Messages,
                                              _persistentState->Config->Seed)) {
        const int32_t uid = ev.eventData->UID;
        if (room->IsPlayerLocal(ev.senderId) || uid < _log->Size()) {
            // Our own echo, or an action the log holds already (a re-sent one, or the room's
            // cache after a rejoin).
            Log::Debug("Skipping Net Action: " + ev.eventData->ToString());
            if (!room->IsPlayerLocal(ev.senderId) && uid >= 0 && uid < _log->Size()) {
                const auto& held = _log->Entries()[static_cast<std::size_t>(uid)]->Action;
                if (held && held->ToJson() != ev.eventData->ToJson())
                    ReportNetProblem({NetProblem::Kind::Refused, uid,
                                      "differs from entry " + std::to_string(uid) + " of the log: " +
                                          ev.eventData->ToString()});
            }
            continue;
        }
        // The log's next number or beyond it (a frame before it still to come, lost or late):
        // held until the log gets there. What its sender may never send is refused now, not
        // held: held, it would take the number from the action that really has it, whose
        // arrival is then dropped, and the gap would never close.
        if (std::string fault = SenderFault(ev, true); !fault.empty()) {
            ReportNetProblem({NetProblem::Kind::Refused, uid,
                              "refused (" + fault + "): " + ev.eventData->ToString()});
            continue;
        }
        // The same number twice ahead of the log: the first one holds it; another action under
        // it is reported (two peers would play different games), the same one dropped quietly.
        const GameEvent* held = _netInbox.Held(uid);
        if (held && held->eventData->ToJson() != ev.eventData->ToJson()) {
            ReportNetProblem({NetProblem::Kind::Refused, uid,
                              "refused (another action holds its number): " + ev.eventData->ToString()});
            continue;
        }
        if (_netInbox.HoldAhead(std::move(ev), kMaxNetActionsAhead) == NetInbox::Hold::Full)
            ReportNetProblem({NetProblem::Kind::Overflow, uid,
                              "dropped: too many actions ahead of the log"});
    }
    // Queues the actions that continue the log, in order; anything beyond a missing number
    // waits for it.
    while (std::optional<GameEvent> next = _netInbox.NextFor(_log->Size())) {
        GameEvent& ev = *next;
        if (ev.eventData->UID < _log->Size()) continue;
        const std::string fault = RemoteActionFault(ev, betweenEntries);
        if (!fault.empty()) {
            ReportNetProblem({NetProblem::Kind::Refused, ev.eventData->UID,
                              "refused (" + fault + "): " + ev.eventData->ToString()});
            continue;
        }
        Log::Debug("Dequeuing Net Action: " + ev.eventData->ToString());
        Enqueue(std::move(ev.eventData), false);
    }
    if (_netInbox.Empty()) {
        _netGapPumps = 0;
        _netGapReported = false;
        return;
    }
    if (++_netGapPumps > NetGapPumpLimit && !_netGapReported) {
        _netGapReported = true;
        const int32_t missing = _log->Size();
        ReportNetProblem({NetProblem::Kind::Gap, missing,
                          "never arrived; " + std::to_string(_netInbox.Size()) +
                              " later actions wait for it"});
        const HashMismatch m{missing, 0, 0};
        _desyncs.push_back(m);
        if (OnDesync) OnDesync(m);
    }
}

}  // namespace kt
