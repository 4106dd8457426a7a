#pragma once
// The one object through which the game talks to the room server: it connects, reports the
// connection status, creates and joins rooms, sets the local member's properties, receives every
// room event and fans the server's reports out to its connection delegates, in the order they
// were added.
//
// Everything runs on the main thread: Initialize starts a routine on the routine runner that
// polls the connection once per frame; no thread of its own is ever started.

#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/routine_runner.h"
#include "online/room_connection.h"
#include "online/room_types.h"
#include "online/tether_room.h"

namespace kt {

struct NetServiceSettings {
    std::string host = "127.0.0.1";
    uint16_t port = 9300;
    NetworkingSettings networking;
    // The action and chat kinds room payloads may name: the table of the program's set modules
    // (outliving the service); null: the base set's.
    const ActionKindList* actionKinds = nullptr;
    // Over TLS (wss), and what the server's certificate is checked against (the system's store,
    // and the file of PEM certificates when one is named).
    bool secure = false;
    std::string trustedCertificates = {};
};

// Room-service answers the client makes itself (the server's own codes pass through).
namespace NetErrors {
inline constexpr int32_t NoConnection = 420;
inline constexpr int32_t NoRandomRoom = 32760;
inline constexpr int32_t RateLimited = 32745;
}  // namespace NetErrors

class TetherNetService final : public KTTetherNetService, public IDelegatingNetService {
public:
    explicit TetherNetService(NetServiceSettings settings = {});
    ~TetherNetService() override;

    // Starts the per-frame poll on the runner (once); the runner must outlive the service.
    void Initialize(RoutineRunner& runner);
    // Runs the connection's ready I/O and the reports it brings; the poll routine calls it every
    // frame, headless tests may call it directly.
    void Poll();

    // ---- KTTetherNetService (what the controller uses) ----
    KTTetherRoom* Room() override { return _room.get(); }
    OnlineStatus Status() const override { return GetStatus(); }
    IDelegatingNetService* DelegatingService() override { return this; }

    // ---- IDelegatingNetService ----
    // The user id given to Connect: the id every member list and sender stamp uses.
    const std::string& UserId() const override { return _userId; }
    TetherRoom* CurrentRoom() override { return _room.get(); }
    OnlineStatus GetStatus() const override;
    void Connect(const std::string& userId, const std::string& userName, const std::string& onlineVersion) override;
    void Disconnect() override;
    void SetLocalMemberType(NetMemberType type) override;
    NetMemberType GetLocalMemberType() const override;
    void SetSelfReady(bool ready) override;
    void LeaveRoom() override;
    void CreateOrJoinPrivateRoom(const std::string& roomKey) override;
    void CreateAndJoinPublicRoom(const std::string& roomKey) override;
    void CreateOrJoinPublicRoom(const std::string& roomKey) override;
    // Reconnects and rejoins the last room as the same member while the server holds the place.
    void Reconnect() override;
    void OnSent(const IGameAction& message) override;
    void AddDelegate(IConnectionDelegate* d) override;
    void RemoveDelegate(IConnectionDelegate* d) override;

    // ---- the rest of the service ----
    void CancelConnect();
    bool IsSelfSpectator() const;
    void NetLog(const std::string& text);
    // Frames held back to stay under the server's rate limit.
    std::size_t PacedFrames() const { return _pacer.waiting.size(); }
    // Forgets the current room object without telling the server.
    void ClearRoom();
    void JoinPublicRoom();
    void JoinPrivateRoom(const std::string& roomKey);
    // The server names the room: ten digits from its secure random source.
    void CreateAndJoinPrivateRoom();
    void CreateAndJoinSoakRoom(int32_t soakIteration);
    void CreateOrJoinSoakRoom(int32_t soakIteration);
    bool InLobby() const { return _inLobby; }
    const std::vector<RoomInfo>& RoomList() const { return _roomList; }
    const NetworkingSettings& Networking() const { return _settings.networking; }
    const ActionKindList* Kinds() const { return _settings.actionKinds; }
    // Cuts the link without a word, as a lost network would (the server holds the place).
    void DropConnection();
    // The seed of the game being played here, sent with every action so that receivers can
    // tell this game's actions from an earlier game's in the room's cache; none outside a game.
    // Where the next connection goes (the monitor's reconnections included).
    void SetServer(const std::string& host, uint16_t port) {
        _settings.host = host;
        _settings.port = port;
    }
    void SetCurrentGame(std::optional<int32_t> seed) { _currentGame = seed; }
    std::optional<int32_t> CurrentGame() const { return _currentGame; }

    // ---- used by the room objects ----
    void SendFrame(const Json& frame);
    bool IsConnectedAndReady() const { return _ready; }
    // Connected and joined to a room (the room object outlives a lost connection; this does not).
    bool InRoom() const { return _ready && _inRoom && _room; }

private:
    enum class Pending { None, Join };
    RoomConnection::Security Link() const;
    void OpenLink();  // opens a new link, dropping one still closing
    void OnOpen();
    void OnFrame(const Json& frame);
    void OnClosed(const std::string& why);
    void EventCallback(int32_t eventCode, const std::string& content, const std::string& senderId, int32_t senderActor);
    void OnJoined(const Json& frame);
    void OnError(const Json& frame);
    void RequestRoom(const char* op, const std::string& name, bool visible, int32_t maxPlayers, int32_t ttlMs);
    bool RefuseUnlessReady(const char* what);
    void SetLocalProperty(const char* key, const Json& value);
    template <class F>
    void ForEachDelegate(F&& f);

    NetServiceSettings _settings;
    RoomConnection _connection;
    std::string _userId, _userName, _version;
    bool _ready = false;       // the server accepted the connect
    bool _inLobby = false;
    bool _inRoom = false;
    bool _rejoinOnOpen = false;
    // A close this client asked for: the link counts as gone at once (a lobby entered next must
    // not take the closing link for a live one), and its late report is not a failure.
    bool _closeAsked = false;
    // A new link is replacing one still closing: that one's report, made inside Open, is stale.
    bool _replacing = false;
    std::string _lastRoom;     // the room to rejoin
    // The server's proof that this client is the member of _lastRoom: sent with a rejoin, never
    // logged.
    std::string _rejoinSecret;
    // Pacing under the server's published limits: frames past the budget wait here, in order.
    struct Pacer {
        double rate = 0, burst = 0, tokens = 0;  // rate 0: the server published none
        std::chrono::steady_clock::time_point refilled;
        std::deque<Json> waiting;
    };
    Pacer _pacer;
    void SendPaced(Json frame);
    void FlushPaced();
    Json _localProps = Json::object();
    // What the last join carried: a property set while that join was on its way goes once it is in.
    Json _propsJoinedWith = Json::object();
    std::vector<IConnectionDelegate*> _delegates;
    std::unique_ptr<TetherRoom> _room;
    std::unique_ptr<TetherRoom> _previousRoom;  // kept one join longer for holders of the old one
    std::vector<RoomInfo> _roomList;
    RoutineJobPtr _pollJob;
    std::optional<int32_t> _currentGame;
    RoutineRunner* _runner = nullptr;
};

}  // namespace kt
