// The in-memory room that the controller's tests play in must answer about a player who has gone
// exactly as the real room does, or those tests prove nothing about online play. One table of
// departures, each played in both rooms (the real one against the real server on a loopback
// port) and checked against the same answers: the member list and its order, whether the
// departed player counts as active, holds a place or is remote, who leads, and which actions a
// late joiner or a rejoiner receives.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "controller/testing/in_memory_room.h"
#include "online/tests/online_test_support.h"
#include "online/tether_net_service.h"
#include "server/testing/test_server.h"

namespace kt {
namespace {

// Every player's seat: its place in the start's seat table.
const std::vector<std::string> kSeats = {"a", "b", "c", "d"};

int32_t SeatOf(const std::string& id) {
    return static_cast<int32_t>(std::find(kSeats.begin(), kSeats.end(), id) - kSeats.begin());
}

// One room, driven the same way whichever it is. Each step returns once every peer still in the
// room has seen it.
class Rooms {
public:
    virtual ~Rooms() = default;
    virtual void Join(const std::string& id) = 0;
    virtual void Leave(const std::string& id) = 0;
    virtual void Drop(const std::string& id) = 0;
    virtual void Rejoin(const std::string& id) = 0;
    virtual void Send(const std::string& id) = 0;
    // The game begins: the places of those who drop are held from now on.
    virtual void Start() {}
    // The peer's current view of the room.
    virtual KTTetherRoom& View(const std::string& id) = 0;
    virtual bool InRoom(const std::string& id) = 0;
};

class InMemoryRooms final : public Rooms {
public:
    void Join(const std::string& id) override { _views[id] = &_hub.Join(id); }
    void Leave(const std::string& id) override {
        _hub.Leave(id);
        _gone.push_back(id);
    }
    void Drop(const std::string& id) override {
        _hub.Drop(id);
        _gone.push_back(id);
    }
    void Rejoin(const std::string& id) override {
        _gone.erase(std::remove(_gone.begin(), _gone.end(), id), _gone.end());
        Join(id);
    }
    void Send(const std::string& id) override {
        PlantingPassAction pass(SeatOf(id));
        _views[id]->SendAction(pass);
    }
    KTTetherRoom& View(const std::string& id) override { return *_views.at(id); }
    bool InRoom(const std::string& id) override {
        return _views.count(id) && std::find(_gone.begin(), _gone.end(), id) == _gone.end();
    }

private:
    InMemoryRoomHub _hub;
    std::map<std::string, InMemoryRoom*> _views;
    std::vector<std::string> _gone;
};

class RealRooms final : public Rooms {
public:
    ~RealRooms() override {
        for (auto& [id, p] : _peers) p->net.RemoveDelegate(p.get());
    }

    void Join(const std::string& id) override {
        auto peer = std::make_unique<Peer>(_scheduler, _server.Port());
        Peer& p = *peer;
        _peers[id] = std::move(peer);
        p.net.Connect(id, id, "1.0");
        ASSERT_TRUE(Frames([&] { return p.net.InLobby(); }));
        if (_peers.size() == 1) p.net.CreateOrJoinPublicRoom("R");
        else p.net.JoinPrivateRoom("R");
        ASSERT_TRUE(Frames([&] { return p.room != nullptr; })) << id << " did not join";
        SeenByAll(id, true);
    }
    void Leave(const std::string& id) override {
        _peers.at(id)->net.LeaveRoom();
        ASSERT_TRUE(Frames([&] { return !_peers.at(id)->net.InRoom(); }));
        SeenByAll(id, false);
    }
    void Drop(const std::string& id) override {
        _peers.at(id)->net.DropConnection();
        SeenByAll(id, false);
    }
    void Rejoin(const std::string& id) override {
        Peer& p = *_peers.at(id);
        TetherRoom* before = p.room;
        p.net.Reconnect();
        ASSERT_TRUE(Frames([&] { return p.room != before && p.net.InRoom(); })) << id << " did not rejoin";
        SeenByAll(id, true);
    }
    void Send(const std::string& id) override {
        std::map<std::string, std::size_t> before;
        for (auto& [other, p] : _peers)
            if (InRoom(other)) before[other] = p->room->CurrentState().Messages.size();
        PlantingPassAction pass(SeatOf(id));
        pass.UID = _nextUid++;  // the server relays each next number only
        _peers.at(id)->room->SendAction(pass);
        ASSERT_TRUE(Frames([&] {
            for (auto& [other, count] : before)
                if (_peers.at(other)->room->CurrentState().Messages.size() != count + 1) return false;
            return true;
        })) << "the action of " << id << " reaches every peer";
    }
    void Start() override {
        Peer& leader = *_peers.begin()->second;
        ASSERT_TRUE(leader.room->IsLocalLeader());
        leader.room->StartGame(GameStartEvent{}, kSeats);
        ASSERT_TRUE(Frames([&] {
            for (auto& [id, p] : _peers)
                if (p->room->Service().ttlMs <= 0) return false;
            return true;
        })) << "every peer sees the places held";
    }
    KTTetherRoom& View(const std::string& id) override { return *_peers.at(id)->room; }
    bool InRoom(const std::string& id) override { return _peers.count(id) && _peers.at(id)->net.InRoom(); }

private:
    struct Peer : IConnectionDelegate {
        Peer(RoutineScheduler& scheduler, uint16_t port)
            : runner(scheduler), net(NetServiceSettings{"127.0.0.1", port, {}}) {
            runner.Initialize();
            net.Initialize(runner);
            net.AddDelegate(this);
        }
        void RoomJoined(TetherRoom& r) override { room = &r; }
        RoutineRunner runner;
        TetherNetService net;
        TetherRoom* room = nullptr;
    };

    bool Frames(const std::function<bool()>& until) { return test::TickUntil(_scheduler, until); }
    // Every other peer in the room lists the member (or no longer does), and one peer leads.
    void SeenByAll(const std::string& id, bool listed) {
        ASSERT_TRUE(Frames([&] {
            int leaders = 0;
            for (auto& [other, p] : _peers) {
                if (!InRoom(other)) continue;
                leaders += p->room->IsLocalLeader();
                const auto& members = p->room->CurrentState().Members;
                const bool has = std::any_of(members.begin(), members.end(),
                                             [&](const KTNetRoomMember& m) { return m.Id == id; });
                if (has != listed) return false;
            }
            return leaders == 1;
        })) << id << (listed ? " is not listed by all" : " is still listed");
    }

    roomserver::testing::TestServer _server;
    RoutineScheduler _scheduler;
    int32_t _nextUid = 0;
    std::map<std::string, std::unique_ptr<Peer>> _peers;
};

struct Step {
    enum Kind { Join, Leave, Drop, Rejoin, Send, Start } kind;
    std::string id;
};

struct Case {
    const char* what;
    std::vector<Step> steps;  // after a, b and c have joined, in that order
    std::string observer;     // whose view is asked
    std::string departed;     // the player asked about
    // The answers.
    std::vector<std::pair<std::string, int32_t>> members;  // id and actor number, in order
    bool active, held;
    std::string leader;
    // The actions, by sender, in the view of `receiver` (a late joiner or a rejoiner).
    std::string receiver;
    std::vector<std::string> received;
};

void Play(Rooms& rooms, const Step& s) {
    switch (s.kind) {
        case Step::Join: return rooms.Join(s.id);
        case Step::Leave: return rooms.Leave(s.id);
        case Step::Drop: return rooms.Drop(s.id);
        case Step::Rejoin: return rooms.Rejoin(s.id);
        case Step::Send: return rooms.Send(s.id);
        case Step::Start: return rooms.Start();
    }
}

void Check(Rooms& rooms, const Case& c, const char* which) {
    SCOPED_TRACE(std::string(which) + " room: " + c.what);
    for (const char* id : {"a", "b", "c"}) rooms.Join(id);
    rooms.Start();
    for (const Step& s : c.steps) {
        Play(rooms, s);
        if (::testing::Test::HasFatalFailure()) return;
    }
    KTTetherRoom& view = rooms.View(c.observer);
    std::vector<std::pair<std::string, int32_t>> members;
    for (const KTNetRoomMember& m : view.CurrentState().Members) members.emplace_back(m.Id, m.RoomOrder);
    EXPECT_EQ(members, c.members);
    EXPECT_EQ(view.IsPlayerActive(c.departed), c.active);
    EXPECT_EQ(view.IsPlaceHeld(c.departed), c.held);
    EXPECT_TRUE(view.IsPlayerRemote(c.departed)) << "anyone but the local player is remote";
    std::vector<std::string> leaders;
    for (const char* id : {"a", "b", "c", "d"})
        if (rooms.InRoom(id) && rooms.View(id).IsLocalLeader()) leaders.push_back(id);
    EXPECT_EQ(leaders, std::vector<std::string>{c.leader});
    if (!c.receiver.empty()) {
        std::vector<std::string> received;
        for (const GameEvent& e : rooms.View(c.receiver).CurrentState().Messages) received.push_back(e.senderId);
        EXPECT_EQ(received, c.received);
    }
}

TEST(DepartedPlayer, TheInMemoryRoomAnswersAsTheRealRoomDoes) {
    using S = Step;
    const std::vector<Case> cases = {
        {"b leaves for good: listed nowhere, so active as the room says of anyone unlisted",
         {{S::Leave, "b"}}, "a", "b", {{"a", 1}, {"c", 3}}, true, false, "a", "", {}},
        {"b drops: its place is held",
         {{S::Drop, "b"}}, "a", "b", {{"a", 1}, {"c", 3}}, false, true, "a", "", {}},
        {"the leader leaves: the lowest actor still here leads",
         {{S::Leave, "a"}}, "c", "a", {{"b", 2}, {"c", 3}}, true, false, "b", "", {}},
        {"the leader drops: handed over while its place is held",
         {{S::Drop, "a"}}, "c", "a", {{"b", 2}, {"c", 3}}, false, true, "b", "", {}},
        {"b drops and comes back in its own place and gets every action again",
         {{S::Send, "a"}, {S::Drop, "b"}, {S::Send, "c"}, {S::Rejoin, "b"}},
         "a", "b", {{"a", 1}, {"b", 2}, {"c", 3}}, true, false, "a", "b", {"a", "c"}},
        {"the dropped leader comes back as a member: the lead stays handed over",
         {{S::Drop, "a"}, {S::Rejoin, "a"}}, "c", "a", {{"a", 1}, {"b", 2}, {"c", 3}}, true, false, "b", "", {}},
        {"a late joiner gets the actions of a player who has left",
         {{S::Send, "b"}, {S::Send, "a"}, {S::Leave, "b"}, {S::Join, "d"}},
         "d", "b", {{"a", 1}, {"c", 3}, {"d", 4}}, true, false, "a", "d", {"b", "a"}},
    };
    for (const Case& c : cases) {
        {
            InMemoryRooms memory;
            Check(memory, c, "in-memory");
        }
        {
            RealRooms real;
            Check(real, c, "real");
        }
    }
}

}  // namespace
}  // namespace kt
