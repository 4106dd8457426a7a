#pragma once
// The room object of one joined room: keeps the game's view of the room (RoomState) in step with
// the server's member list, keeps the room's time-to-live, counters and lobby properties, sends
// events in the protocol's envelope, holds back received events while the local member is a
// spectator who is not ready yet, and dispatches every other event by name: actions and chat
// into the state's queues, starts, options, seats and rematch votes to the room delegates.
//
// It is created by the net service when the server reports a join; a new join makes a new
// object. Main thread only.

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "online/protocol.h"
#include "online/room_types.h"

namespace kt {

class TetherNetService;

// A member as the server lists it.
struct ServicePlayer {
    int32_t actor = 0;
    std::string userId, nickname;
    bool active = true;  // false: dropped, its place held for the time-to-live
    Json props = Json::object();
};

// The server's room as last reported (changes by the leader are applied at once as well).
struct ServiceRoom {
    std::string name;
    bool visible = true, open = true;
    int32_t maxPlayers = 0, ttlMs = 0;
    Json props = Json::object();
    std::vector<std::string> lobbyProps;
    int32_t master = 0;
};

class TetherRoom final : public KTTetherRoom, public IConnectionDelegate {
public:
    TetherRoom() = default;
    ~TetherRoom() override;

    // Keeps the server's room and the net service, builds the state and the members, listens to
    // the service; the leader lists "started" and "spectatorcount" in the lobby.
    void Init(ServiceRoom room, std::vector<ServicePlayer> players, int32_t localActor, TetherNetService& online);
    // Stops listening to the net service.
    void Dispose();
    std::string ToString() const;

    void AddDelegate(IKTRoomDelegate* d);
    void RemoveDelegate(IKTRoomDelegate* d);

    // ---- KTTetherRoom (what the controller uses) ----
    RoomState& CurrentState() override { return _state; }
    bool IsLocalLeader() const override;
    bool IsLeader(const std::string& id) const override;
    bool IsOpen() const override;
    void BlockSpectators() override;
    bool IsPlayerLocal(const std::string& id) const override;
    bool IsPlayerRemote(const std::string& id) const override;
    bool IsPlayerActive(const std::string& id) const override;
    bool IsPlaceHeld(const std::string& id) const override;
    void SendAction(const IGameAction& action) override;
    // Sends again an action already sent, in the JSON form it was sent in; the net service's
    // delegates are not told again (the connection monitor, which resends, still holds it).
    void ResendAction(const Json& actionJson);

    // ---- queries ----
    int32_t GetLocalPlayerIndex() const;
    const KTNetRoomMember* GetLocalPlayer() const;
    bool IsPrivate() const;
    void SetPrivate(bool hidden);
    bool IsStarted() const;
    int32_t RestartCount() const;
    const ServiceRoom& Service() const { return _room; }
    const std::vector<ServicePlayer>& Players() const { return _players; }
    int32_t LocalActor() const { return _localActor; }

    // ---- changes (the server takes them only from the leader) ----
    // Closes a hidden room, sets "started", sets the playing time-to-live, publishes the seat
    // table (user id per seat, "" for a computer seat) for the server's checks and sends
    // "game_started" carrying the same seats, from which every peer seats the game.
    void StartGame(const GameStartEvent& start, const std::vector<std::string>& seats);
    void Reopen();
    void Unstart();
    void UnblockSpectators();
    void IncrementRestartCount();

    // ---- sending ----
    protocol::Caching DefaultEventOptions() const;
    void Send(std::string_view eventName, const Json& payload);
    void Send(std::string_view eventName, const Json& payload, protocol::Caching caching);
    void SendChat(std::string_view eventName, const IGameChat& chat);
    void SendRematchVote();
    void SendGameConfigOptions(const Json& options);
    void SendPlayerConfigOptions(const Json& playerConfig, int32_t index);

    // ---- spectators ----
    std::deque<NetMessage> SpectatorMessageQueue;
    bool SpectatorReady = false;
    // How many events a spectator that is not ready holds. Dropping only some would break the
    // game being caught up on, so past it all are dropped, nothing more is held, and the
    // delegates are told once (the room's cache holds the game: a rejoin catches up from it).
    static constexpr std::size_t kMaxSpectatorHeld = 50000;
    std::size_t SpectatorHoldLimit = kMaxSpectatorHeld;
    bool SpectatorCatchUpDropped() const { return _spectatorCatchUpDropped; }

    // ---- what the game's room keeps ----
    const std::optional<Json>& LastGameConfigOptions() const { return _lastGameConfigOptions; }
    // The seat events received, oldest first; the oldest go once there are more than the bound
    // (a long-lived room's seats change without end).
    const std::vector<std::pair<int32_t, Json>>& PlayerConfigEvents() const { return _playerConfigEvents; }
    static constexpr std::size_t kMaxPlayerConfigEvents = 64;
    const std::vector<std::string>& RematchVotes() const { return _rematchVotes; }
    bool HasRematchVoteSucceeded() const;

    // Dispatches a received event by name (the spectator catch-up replays its queue through it).
    void ProcessMessage(const NetMessage& message);

    // ---- IConnectionDelegate ----
    void RoomJoined(TetherRoom& newRoom) override;
    void OnMessage(const NetMessage& message) override;

    // ---- the net service reports the server's changes ----
    void RefreshPlayers();
    void OnPlayerConnected(const ServicePlayer& player);
    void OnPlayerDisconnected(int32_t actor, bool inactive);
    void OnPlayerPropertiesChanged(int32_t actor, const Json& props);
    // `by`: the actor whose change it reports. The server's whole room (an older server's
    // report), or the change alone: "open", "visible", "maxPlayers", "ttl", "lobbyProps" and the
    // properties under "props" (a null removes one), as a "setRoom" request names them.
    void OnRoomChanged(ServiceRoom room, int32_t by);
    void OnRoomChangeMerged(const Json& change, int32_t by);
    void OnMasterChanged(int32_t master);
    // A member's change of properties: merged into what the room holds (a null removes a key).
    void OnPlayerPropertiesMerged(int32_t actor, const Json& changed);
    // The server refused the oldest room change of this member still in flight (it is not the
    // leader, or the change does not fit the room). `current`: the server's room as it stands,
    // which puts right what the change applied here; the newer own changes still in flight
    // are applied over it again.
    void OnRoomChangeRefused(const std::optional<ServiceRoom>& current);

private:
    KTNetRoomMember CreateRoomMember(const ServicePlayer& player) const;
    void UpdateTTL();
    // Applies a change to the server's room here at once and asks the server for it.
    void ChangeRoom(const Json& change);
    void SetRoomProperty(const char* key, const Json& value);
    int32_t IntProperty(const char* key) const;
    // The action kinds received payloads may name: the net service's table.
    const ActionKindList* Kinds() const;
    template <class F>
    void ForEachDelegate(F&& f);

    ServiceRoom _room;
    std::vector<ServicePlayer> _players;
    int32_t _localActor = 0;
    TetherNetService* _online = nullptr;
    RoomState _state;
    std::vector<IKTRoomDelegate*> _delegates;
    std::optional<Json> _lastGameConfigOptions;
    std::vector<std::pair<int32_t, Json>> _playerConfigEvents;
    std::vector<std::string> _rematchVotes;
    bool _spectatorCatchUpDropped = false;
    bool _listening = false;
    std::deque<Json> _changesInFlight;  // own room changes the server has not reported back yet, oldest first
};

}  // namespace kt
