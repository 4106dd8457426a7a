#pragma once
// A STAND-IN for the hosted room service: one room in memory shared by several peers in one
// process. A sent action travels as its saved-game JSON text and is read back by every peer
// (the sender included), in the order sent; members can leave. For tests and local soak runs of
// online play.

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
    bool IsOpen() const override { return _open; }
    void BlockSpectators() override { _open = false; }
    bool IsPlayerLocal(const std::string& id) const override { return id == _localId; }
    bool IsPlayerRemote(const std::string& id) const override;
    bool IsPlayerActive(const std::string& id) const override;
    void SendAction(const IGameAction& action) override;

    const std::string& LocalId() const { return _localId; }
    int32_t SentCount() const { return _sent; }

private:
    friend class InMemoryRoomHub;
    InMemoryRoomHub& _hub;
    std::string _localId;
    KTRoomState _state;
    bool _open = true;
    int32_t _sent = 0;
};

class InMemoryNetService final : public KTTetherNetService {
public:
    explicit InMemoryNetService(InMemoryRoom* room) : _room(room) {}
    KTTetherRoom* Room() override { return _room; }
    OnlineStatus Status() const override { return _room ? OnlineStatus::Online : OnlineStatus::Offline; }

private:
    InMemoryRoom* _room;
};

class InMemoryRoomHub {
public:
    // Adds a player; the first one added leads the room.
    InMemoryRoom& Join(const std::string& memberId);
    // The member leaves: every remaining peer's member list loses it; the next member leads
    // when the leader left.
    void Leave(const std::string& memberId);
    // Delivers a payload to every peer still in the room.
    void Broadcast(const std::string& senderId, const std::string& payload);
    const std::string& LeaderId() const { return _leader; }
    bool IsMember(const std::string& id) const;

private:
    std::vector<std::unique_ptr<InMemoryRoom>> _peers;
    std::vector<std::string> _members;
    std::string _leader;
};

}  // namespace kt
