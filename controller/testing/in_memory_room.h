#pragma once
// A STAND-IN for the hosted room service: one room in memory shared by several peers in one
// process. A sent action travels as its saved-game JSON text and is read back by every peer
// (the sender included), in the order sent. It answers about its members the way the real room
// does, so that tests of departures mean what they would online:
// - a member has an actor number for its life in the room; member lists are in that order;
// - the leader is the active member of the lowest actor number; it passes on when it goes;
// - a member who drops keeps its place (IsPlaceHeld, not IsPlayerActive) and comes back as
//   itself through Join; a member who leaves for good is forgotten (listed nowhere, so, as the
//   real room says of anyone it does not list, "active");
// - every id but the local one is remote;
// - every action sent stays in the room: a late joiner and a rejoiner get them all first, those
//   of members who have gone included.
// For tests and local soak runs of online play.

#include <memory>
#include <string>
#include <vector>

#include "controller/net_service.h"

namespace kt {

class InMemoryRoomHub;

// One peer's view of the room.
class InMemoryRoom final : public KTTetherRoom {
public:
    InMemoryRoom(InMemoryRoomHub& hub, std::string localId) : _hub(hub), _localId(std::move(localId)) {}

    KTRoomState& CurrentState() override { return _state; }
    bool IsLocalLeader() const override;
    bool IsLeader(const std::string& id) const override;
    bool IsOpen() const override { return _open; }
    void BlockSpectators() override { _open = false; }
    bool IsPlayerLocal(const std::string& id) const override { return id == _localId; }
    bool IsPlayerRemote(const std::string& id) const override { return id != _localId; }
    bool IsPlayerActive(const std::string& id) const override;
    bool IsPlaceHeld(const std::string& id) const override;
    void SendAction(const IGameAction& action) override;

    const std::string& LocalId() const { return _localId; }
    int32_t SentCount() const { return _sent; }

private:
    friend class InMemoryRoomHub;
    InMemoryRoomHub& _hub;
    std::string _localId;
    KTRoomState _state;
    bool _open = true;
    bool _current = true;  // false once the member has gone or a rejoin replaced this view
    int32_t _sent = 0;
};

class InMemoryNetService final : public KTTetherNetService {
public:
    explicit InMemoryNetService(InMemoryRoom* room) : _room(room) {}
    KTTetherRoom* Room() override { return _room; }
    OnlineStatus Status() const override {
        if (lost) return OnlineStatus::Offline;
        return _room ? OnlineStatus::Online : OnlineStatus::Offline;
    }
    // The link lost while the room still holds this member's place (a reconnection under way).
    bool lost = false;

private:
    InMemoryRoom* _room;
};

class InMemoryRoomHub {
public:
    // kinds: the action kinds payloads may name (outliving the hub); null: the base set's.
    explicit InMemoryRoomHub(const ActionKindList* kinds = nullptr) : _kinds(kinds) {}

    // Adds a player (the first one leads the room), or brings back a dropped one in its own
    // place; either way the peer gets a new view that first receives every action sent so far.
    InMemoryRoom& Join(const std::string& memberId);
    // The member leaves for good.
    void Leave(const std::string& memberId);
    // The member's link is lost: its place is held until it joins again or leaves.
    void Drop(const std::string& memberId);
    // Delivers a payload to every peer still in the room, and keeps it for later joiners.
    void Broadcast(const std::string& senderId, const std::string& payload);
    // The leader's id; empty while no member is active.
    std::string LeaderId() const;
    // Listed by the room, active or holding its place.
    bool IsMember(const std::string& id) const { return Find(id) != nullptr; }

private:
    struct Member {
        std::string id;
        int32_t actor = 0;
        bool active = true;
        InMemoryRoom* view = nullptr;
    };
    friend class InMemoryRoom;
    const Member* Find(const std::string& id) const;
    Member* Find(const std::string& id);
    void Deliver(InMemoryRoom& peer, const std::string& senderId, const std::string& payload);
    void RefreshMemberLists();
    void HandOver();

    std::vector<std::unique_ptr<InMemoryRoom>> _peers;
    std::vector<Member> _members;  // in actor order
    std::vector<std::pair<std::string, std::string>> _cache;  // (sender, payload), in send order
    int32_t _nextActor = 1;
    int32_t _leader = 0;  // actor number; 0: no active member
    const ActionKindList* _kinds = nullptr;
};

}  // namespace kt
