#pragma once
// What the game controller needs of online play: the room service of a network game, the room
// with its state and members, sending an action, and the connection monitor. Online play
// implements these over the hosted room service; tests use an in-memory room
// (controller/testing/in_memory_room.h). A game that is not a network game holds none of them.

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "controller/actions.h"

namespace kt {

class IDelegatingNetService;

enum class OnlineStatus : int32_t { Offline = 0, Connecting = 1, Online = 2 };
enum class NetMemberType : int32_t { Player = 0, Spectator = 1, TournamentHost = 2 };

struct KTNetRoomMember {
    std::string Id;
    NetMemberType Type = NetMemberType::Player;
    std::string Name;       // display name
    int32_t RoomOrder = 0;  // actor number in the room; member lists are sorted by it
    bool Ready = false;

    // A tournament host counts as a spectator.
    bool IsSpectator() const { return Type != NetMemberType::Player; }
};

// A received room event: the action and the room-member id of the peer that sent it.
struct GameEvent {
    ActionPtr eventData;
    std::string senderId;
    // The seed of the game the sender played when it sent the action. A room keeps the actions
    // of every game played in it (a rejoin or a late join gets them all again): an action of
    // another game is no part of this one. None: sent by a peer that does not say.
    std::optional<int32_t> gameSeed;
};

struct KTRoomState {
    // Received game events, oldest first; filled by the room service, drained only by the
    // controller's NetPump.
    std::deque<GameEvent> Messages;
    std::vector<KTNetRoomMember> Members;
};

// Answers whether a room-member id is this peer; usable before a controller exists.
class IPlayerDataQueriable {
public:
    virtual ~IPlayerDataQueriable() = default;
    virtual bool IsPlayerLocal(const std::string& id) const = 0;
};

class KTTetherRoom : public IPlayerDataQueriable {
public:
    virtual KTRoomState& CurrentState() = 0;
    // This peer leads the room: it plays the computer seats and departed players' seats.
    virtual bool IsLocalLeader() const = 0;
    // The member of this user id leads the room now (the one peer that ends the game).
    virtual bool IsLeader(const std::string& id) const = 0;
    virtual bool IsOpen() const = 0;
    virtual void BlockSpectators() = 0;
    virtual bool IsPlayerRemote(const std::string& id) const = 0;
    virtual bool IsPlayerActive(const std::string& id) const = 0;
    // The member dropped and the room holds its place for the time-to-live: it may come back,
    // so its seat is not yet played by the leader.
    virtual bool IsPlaceHeld(const std::string& /*id*/) const { return false; }
    // Sends the action to every peer of the room (event "game_action", cached in the room) with
    // the local user id as sender, in its saved-game JSON form.
    virtual void SendAction(const IGameAction& action) = 0;
};

class KTTetherNetService {
public:
    virtual ~KTTetherNetService() = default;
    // The current room, or null outside a room.
    virtual KTTetherRoom* Room() = 0;
    virtual OnlineStatus Status() const = 0;
    // The service as the UI delegate's board sees it; null where there is none.
    virtual IDelegatingNetService* DelegatingService() { return nullptr; }
};

class KTConnectionStatusMonitor {
public:
    virtual ~KTConnectionStatusMonitor() = default;
    // Leaves the current room.
    virtual void Disconnect() = 0;
};

}  // namespace kt
