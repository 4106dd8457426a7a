#pragma once
// Peer B's view of a network game whose seat 0 player A answers at another peer: the in-memory
// room A leads until it leaves (or a third peer L leads throughout), and what may happen while B
// waits for one of A's answers.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controller/actions.h"
#include "controller/game_controller.h"
#include "controller/testing/in_memory_room.h"
#include "engine/scheduler.h"

namespace kt::test {

// A net service whose room this peer can leave.
struct LeavableNetService final : KTTetherNetService {
    explicit LeavableNetService(KTTetherRoom* r) : room(r) {}
    KTTetherRoom* Room() override { return room; }
    OnlineStatus Status() const override {
        return room ? OnlineStatus::Online : OnlineStatus::Offline;
    }
    KTTetherRoom* room;
};

struct RemoteSeatRoom {
    // With `thirdLeads`, L joins first and leads: it plays A's seat once A leaves, not B.
    explicit RemoteSeatRoom(bool thirdLeads = false)
        : leader(thirdLeads ? &hub.Join("L") : nullptr) {}
    InMemoryRoomHub hub;
    InMemoryRoom* leader;
    InMemoryRoom& a = hub.Join("A");  // joins first: leads
    InMemoryRoom& b = hub.Join("B");
    LeavableNetService net{&b};

    // Makes the configuration a network game of A (seat 0) and B (seat 1).
    static void SeatPeers(GameConfig& config) {
        config.GameType = eGameType::Network;
        config.Players[0]->OnlineID = "A";
        config.Players[1]->OnlineID = "B";
    }
    // A's actions for the game, as B receives them, numbered after what B's log holds.
    void FromA(GameController& c, const std::vector<ActionPtr>& actions) { From("A", c, actions); }
    void From(const std::string& sender, GameController& c, const std::vector<ActionPtr>& actions) {
        int32_t uid = c.ActionLog().Size();
        for (const ActionPtr& action : actions) {
            action->UID = uid++;
            b.CurrentState().Messages.push_back(
                GameEvent{action, sender, c.Persistent().Config->Seed});
        }
    }
};

// What happens while B waits; with A leaving, `sent` are the actions A sends first; with the
// leader moving on, the actions L sends for A's seat after A left.
enum class Meanwhile {
    ALeaves,
    ALeavesAndTheLeaderMovesOn,
    AnotherSeatDeclines,  // seat 1's refusal of a prompt of its own is queued
    BLeavesTheRoom,
    TheGameEnds
};

inline void Happen(Meanwhile what, RemoteSeatRoom& room, GameController& c,
                   const std::vector<ActionPtr>& sent = {}) {
    switch (what) {
        case Meanwhile::ALeaves:
            room.FromA(c, sent);
            room.hub.Leave("A");
            return;
        case Meanwhile::ALeavesAndTheLeaderMovesOn:
            room.hub.Leave("A");
            room.From("L", c, sent);
            return;
        case Meanwhile::AnotherSeatDeclines:
            c.EnqueueAction(std::make_shared<NetNegatedPromptAction>(1));
            return;
        case Meanwhile::BLeavesTheRoom: room.net.room = nullptr; return;
        case Meanwhile::TheGameEnds: c.GameOver = true; return;
    }
}

// Starts the routine, which must wait for A, lets `what` happen and runs it on a few frames:
// "ended", or how it did not.
inline std::string EndsAfter(Routine routine, const std::function<void()>& what) {
    RoutineScheduler scheduler;
    const auto job = scheduler.Start(std::move(routine));
    for (int i = 0; i < 3; ++i) scheduler.Tick();
    if (!job->Running()) return "it did not wait for A";
    what();
    for (int i = 0; i < 20 && job->Running(); ++i) scheduler.Tick();
    if (job->Running()) return "it still waits";
    if (job->Status() == RoutineJobStatus::Failed) return "it failed: " + job->Error();
    return "ended";
}

}  // namespace kt::test
