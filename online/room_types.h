#pragma once
// What online play knows of a room service, independent of the transport: the networking
// constants, a received room message, the room state the game reads, and the interfaces between
// the net service, its rooms and the objects that listen to them. Everything runs on the main
// thread.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/json_io.h"
#include "controller/net_service.h"

namespace kt {

class TetherRoom;

enum class RoomType : int32_t { Private = 0, Public = 1 };
enum class NotificationPriority : int32_t { Normal = 0, ClearAllOthers = 1 };
enum class CallbackTrigger : int32_t { Auto = 0, UserClick = 1 };

// One notice waiting to be shown to the user.
struct NetworkNotification {
    std::string message;             // already localised
    std::function<void()> onComplete;  // may be empty
    bool untilClick = false;
};

// One received room event.
struct NetMessage {
    std::string Event;
    Json Payload;
    std::string MessageStr;  // the envelope as received, for the log
    // Stamped by the server, never taken from the payload: who sent the event.
    std::string SenderId;
    int32_t SenderActor = 0;
};

// The networking constants. Each net service holds its own copy (a setting, not a global).
struct NetworkingSettings {
    int32_t NetPlayerTTL = 60000;         // ms a dropped member keeps its place once the game runs
    int32_t NetPlayerTTLGrace = 10000;    // ms the reconnection allows beyond that
    int32_t NetLobbyInitialTTL = 300000;  // ms at creation, and before the start with one player
    int32_t NetLobbyTTL = 0;              // ms before the start with two or more players
    int32_t OnlineTurnTimeLimit = 60;     // s
    int32_t MaxOnlineTurnTimeLimit = 120; // s

    static constexpr const char* NetPropertyKeySpectator = "Spectator";
    static constexpr const char* NetPropertyKeyReady = "Ready";
    static constexpr const char* NetRoomPropertyKeyStarted = "started";
    static constexpr const char* NetRoomPropertyKeyResetCounter = "resets";
    static constexpr const char* NetRoomPropertyKeySpectatorCount = "spectatorcount";
    // The seat table the leader publishes at the start: the user id playing each seat, "" for a
    // computer seat. The server checks every game action against it.
    static constexpr const char* NetRoomPropertyKeySeats = "seats";

    int32_t NetPlayerTTLWithGrace() const { return NetPlayerTTL + NetPlayerTTLGrace; }
};

struct GameChatEvent {
    std::shared_ptr<IGameChat> eventData;
    std::string senderId;
};

// The start of a game: every member builds the same game from it.
struct GameStartEvent {
    int32_t seed = 0;
    int32_t vpScalar = 1;  // Standard
    int32_t turnTimeLimit = 60;
    int32_t expansions = 0;
    int32_t leadersForExpansions = 0;
    int32_t amuletsForExpansions = 0;
    // Who plays each seat: the member's user id, "" for a computer seat. Every peer and every
    // spectator seats the game from this list, never from its own member list of the moment
    // (which may already have lost or gained a member).
    std::vector<std::string> seats;
    // The seats' names and the computer seats' levels, as the leader set them (either may be
    // shorter than the seats, or empty: the ids name the seats, computers play at the easiest).
    std::vector<std::string> names;
    std::vector<int32_t> levels;
};

// The game's view of the current room.
class RoomState : public KTRoomState {
public:
    std::string Name, Id, LeaderId, InviteKey;
    int32_t MaxPlayers = 0;  // as at Init; not updated afterwards
    RoomType Type = RoomType::Private;
    // Bounded: while communication is restricted nobody drains it, and the oldest go first.
    std::deque<GameChatEvent> ChatMessages;
    static constexpr std::size_t kMaxChatMessages = 256;

    void Init(std::string name, std::string id, std::string owner, int32_t maxPlayers, RoomType type,
              std::string inviteKey);
    void OnMessage(GameEvent event) { Messages.push_back(std::move(event)); }
    void OnChatMessage(GameChatEvent event) {
        if (ChatMessages.size() >= kMaxChatMessages) ChatMessages.pop_front();
        ChatMessages.push_back(std::move(event));
    }
    // Members of type Player; spectators and tournament hosts do not count.
    int32_t PlayerCount() const;
    // Adds the member unless one with the same id and actor number is there; keeps the order.
    void MemberJoined(const KTNetRoomMember& member);
    // Removes every member with the id; returns the first one removed.
    std::optional<KTNetRoomMember> MemberLeft(const std::string& memberId);
};

// An entry of the lobby's room listing.
struct RoomInfo {
    std::string Name;
    int32_t PlayerCount = 0;
    int32_t MaxPlayers = 0;
    bool IsOpen = true;
    Json Properties = Json::object();  // the properties the room lists in the lobby
};

// Whether the room's properties hold "started" = true (absent: false).
bool IsStarted(const Json& roomProperties);
inline bool IsStarted(const RoomInfo& room) { return IsStarted(room.Properties); }

// Receives the net service's connection events. Every operation has an empty default.
class IConnectionDelegate {
public:
    virtual ~IConnectionDelegate() = default;
    virtual void OnStatusChanged(OnlineStatus) {}
    virtual void RoomJoinError(int32_t /*error*/, const std::string& /*result*/) {}
    virtual void RoomJoined(TetherRoom& /*newRoom*/) {}
    virtual void RoomExited() {}
    virtual void OnMessage(const NetMessage&) {}
    virtual void NetLog(const std::string& /*message*/, NotificationPriority) {}
    virtual void NetLog(int32_t /*error*/, NotificationPriority) {}
    virtual void OnSent(const IGameAction&) {}
    // The server refused a request of this op ("event", ...) with this code, e.g. its rate limit.
    virtual void OnRequestRefused(int32_t /*code*/, const std::string& /*request*/) {}
    virtual void LobbyJoined() {}
    virtual void OnRoomListUpdated() {}
    virtual void LobbyExited() {}
};

// Receives a room's member, start and synchronisation events. Every operation has an empty
// default.
class IKTRoomDelegate {
public:
    virtual ~IKTRoomDelegate() = default;
    virtual void OnMemberList(const std::vector<KTNetRoomMember>&) {}
    virtual void OnMemberJoined(const KTNetRoomMember&) {}
    virtual void OnMemberLeft(const KTNetRoomMember&) {}
    virtual void OnGameStarted(const GameStartEvent&) {}
    // The options record of the game set-up panel, as received.
    virtual void OnGameOptionsSynced(const Json&) {}
    // A seat filled (the seat's configuration) or freed (null).
    virtual void OnPlayerConfigSynced(const Json& /*playerConfig*/, int32_t /*idx*/) {}
    virtual void OnRematchRequest(const std::string& /*memberId*/) {}
    // A spectator that was not ready held more of the room's events than it keeps and dropped
    // them: the game it would show is lost here, and a rejoin catches up from the room's cache.
    virtual void OnSpectatorCatchUpDropped() {}
};

// The net service as scenes and the connection monitor see it.
class IDelegatingNetService {
public:
    virtual ~IDelegatingNetService() = default;
    virtual const std::string& UserId() const = 0;
    virtual TetherRoom* CurrentRoom() = 0;
    virtual OnlineStatus GetStatus() const = 0;
    virtual void Connect(const std::string& userId, const std::string& userName,
                         const std::string& onlineVersion) = 0;
    virtual void Disconnect() = 0;
    virtual void SetLocalMemberType(NetMemberType type) = 0;
    virtual NetMemberType GetLocalMemberType() const = 0;
    virtual void SetSelfReady(bool ready) = 0;
    virtual void LeaveRoom() = 0;
    virtual void CreateOrJoinPrivateRoom(const std::string& roomKey) = 0;
    virtual void CreateAndJoinPublicRoom(const std::string& roomKey) = 0;
    virtual void CreateOrJoinPublicRoom(const std::string& roomKey) = 0;
    virtual void Reconnect() = 0;
    virtual void OnSent(const IGameAction& message) = 0;
    virtual void AddDelegate(IConnectionDelegate* d) = 0;
    virtual void RemoveDelegate(IConnectionDelegate* d) = 0;
};

}  // namespace kt
