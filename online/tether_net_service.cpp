/*
 * Turns calls from the game into JSON frames for the room server, and the server's frames into
 * room updates and delegate callbacks. A link opens in OpenLink, OnOpen introduces the user, and
 * the server's "connected" frame sets _ready, which room requests need. Outgoing frames pass
 * through SendFrame, which adds the member's properties to joins, and then through a token bucket
 * that Poll drains. Incoming frames are sorted by their "op" in OnFrame, and a successful join
 * ends in OnJoined, which builds the new room object. Requests don't wait for an answer: it
 * arrives during a later poll.
 */
#include "online/tether_net_service.h"

#include <algorithm>
#include <random>
#include <utility>

#include "engine/log.h"
#include "engine/routine.h"

namespace kt {

namespace {
// Public rooms are made with room for four players and a spectator; a random join looks for
// exactly those (a maximum of four would match only hidden rooms, which are never listed).
constexpr int32_t kPublicRoomMaxPlayers = 5;
}  // namespace


namespace {

const char* StatusName(OnlineStatus s) {
    switch (s) {
        case OnlineStatus::Offline: return "Offline";
        case OnlineStatus::Connecting: return "Connecting";
        case OnlineStatus::Online: return "Online";
    }
    // Reached when the value matches no enumerator, for example after a cast from an integer.
    return "Offline";
}

// Strict on type: a missing key, a string "5" or a float 5.0 all give the fallback. On a JSON
// value that is not an object, find returns end(), so that gives the fallback too.
int32_t IntOr(const Json& j, const char* key, int32_t fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_number_integer() ? it->get<int32_t>() : fallback;
}

// A missing key, a value that is not text and an empty text all come back as the empty string, so
// callers that test for empty treat the three alike.
std::string TextOr(const Json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool BoolOr(const Json& j, const char* key, bool fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

// Tolerant by design of the readers above: an entry without "actor" becomes actor 0 and one
// without "active" counts as active. Properties that are not an object leave the default in place.
ServicePlayer ReadPlayer(const Json& m) {
    ServicePlayer p;
    p.actor = IntOr(m, "actor", 0);
    p.userId = TextOr(m, "userId");
    p.nickname = TextOr(m, "nickname");
    p.active = BoolOr(m, "active", true);
    auto props = m.find("props");
    if (props != m.end() && props->is_object()) p.props = *props;
    return p;
}

// Reads the room as its members see it, where ReadRoomInfo reads a lobby list entry. Visible and
// open default to true, the numbers to 0, and names in "lobbyProps" that are not strings are
// skipped.
ServiceRoom ReadRoom(const Json& r) {
    ServiceRoom room;
    room.name = TextOr(r, "name");
    room.visible = BoolOr(r, "visible", true);
    room.open = BoolOr(r, "open", true);
    room.maxPlayers = IntOr(r, "maxPlayers", 0);
    room.ttlMs = IntOr(r, "ttl", 0);
    room.master = IntOr(r, "master", 0);
    auto props = r.find("props");
    if (props != r.end() && props->is_object()) room.props = *props;
    auto listed = r.find("lobbyProps");
    if (listed != r.end() && listed->is_array())
        for (const Json& k : *listed)
            if (k.is_string()) room.lobbyProps.push_back(k.get<std::string>());
    return room;
}

RoomInfo ReadRoomInfo(const Json& r) {
    RoomInfo info;
    info.Name = TextOr(r, "name");
    info.PlayerCount = IntOr(r, "players", 0);
    info.MaxPlayers = IntOr(r, "maxPlayers", 0);
    info.IsOpen = BoolOr(r, "open", true);
    auto props = r.find("props");
    if (props != r.end() && props->is_object()) info.Properties = *props;
    return info;
}

}  // namespace

// The handlers hold a bare this, so the service must stay at one address for as long as the
// connection can call them.
TetherNetService::TetherNetService(NetServiceSettings settings)
    : _settings(std::move(settings)),
      _connection(RoomConnection::Handlers{[this] { OnOpen(); }, [this](const Json& f) { OnFrame(f); },
                                           [this](const std::string& why) { OnClosed(why); }}) {}

// The poll routine holds a bare pointer to this service and never ends by itself, so it has to be
// stopped before the members it polls are destroyed.
TetherNetService::~TetherNetService() {
    if (_runner && _pollJob) _runner->Stop(_pollJob);
}

void TetherNetService::Initialize(RoutineRunner& runner) {
    // A second call does nothing, even with another runner: two poll routines would pump the same
    // connection twice a frame.
    if (_pollJob) return;
    _runner = &runner;
    // The lambda captures nothing and takes the service as a parameter, because a coroutine copies
    // its parameters into its own frame. Captures would live in the lambda object, which is gone
    // once this statement ends, while the routine runs on.
    _pollJob = runner.Run(
        [](TetherNetService* self) -> Routine {
            for (;;) {
                self->Poll();
                co_await NextFrame{};
            }
        }(this),
        "TetherNetService poll");
}

// Reading comes first, so a link found closed or newly accepted in this poll is already known when
// the waiting frames are sent or dropped.
void TetherNetService::Poll() {
    _connection.Poll();
    FlushPaced();
}

template <class F>
void TetherNetService::ForEachDelegate(F&& f) {
    // A copy: a delegate may add or remove delegates while it is called.
    const std::vector<IConnectionDelegate*> list = _delegates;
    // The membership test keeps a delegate removed by an earlier callback from being called
    // through a stale pointer. One added during the round is not in the copy and hears the next
    // report first.
    for (IConnectionDelegate* d : list)
        if (std::find(_delegates.begin(), _delegates.end(), d) != _delegates.end()) f(*d);
}

// The pointer is not owned and duplicates are not filtered: a delegate added twice is called twice
// and needs two removals.
void TetherNetService::AddDelegate(IConnectionDelegate* d) {
    Log::Debug("NetService Adding delegate");
    _delegates.push_back(d);
}

void TetherNetService::RemoveDelegate(IConnectionDelegate* d) {
    Log::Debug("NetService Removing delegate");
    auto it = std::find(_delegates.begin(), _delegates.end(), d);
    if (it != _delegates.end()) _delegates.erase(it);
}

// An open socket still counts as Connecting. Online waits for the server's "connected" frame,
// which sets _ready.
OnlineStatus TetherNetService::GetStatus() const {
    if (_ready) return OnlineStatus::Online;
    const auto s = _connection.GetState();
    if (s == RoomConnection::State::Connecting || s == RoomConnection::State::Open) return OnlineStatus::Connecting;
    return OnlineStatus::Offline;
}

// ---- connection ----

void TetherNetService::Connect(const std::string& userId, const std::string& userName,
                               const std::string& onlineVersion) {
    _userId = userId;
    // An empty name keeps the one from an earlier Connect, while the user id and version are
    // always replaced.
    if (!userName.empty()) _userName = userName;
    _version = onlineVersion;
    _ready = false;
    // A fresh Connect does not go back to the last room; that is left to Reconnect.
    _rejoinOnOpen = false;
    OpenLink();
    Log::Warning(std::string("connecting to tether, current state: ") + StatusName(GetStatus()));
}

// Unlike Disconnect this does not set _closeAsked, so a closing report that follows is handled in
// OnClosed as a failed connect.
void TetherNetService::CancelConnect() {
    _ready = false;
    _connection.Abort();
}

void TetherNetService::Disconnect() {
    if (_connection.GetState() == RoomConnection::State::Closed) return;
    _rejoinOnOpen = false;
    // Set before Close, so that OnClosed finds it whenever the report comes. _lastRoom and the
    // rejoin secret stay, so a later Reconnect can still return to the room.
    _closeAsked = true;
    _ready = false;
    _inLobby = false;
    _inRoom = false;
    _pacer.waiting.clear();
    _connection.Close();
}

void TetherNetService::OpenLink() {
    _replacing = _connection.GetState() != RoomConnection::State::Closed;
    // Host, port and security are read from the settings at each opening, so a change by SetServer
    // takes effect with the next link and leaves the present one alone.
    _connection.Open(_settings.host, _settings.port, Link());
    _replacing = false;
}

// _ready is left as it is, so a report of this cut reads in OnClosed as a lost connection rather
// than a failed connect.
void TetherNetService::DropConnection() { _connection.Abort(); }

void TetherNetService::Reconnect() {
    // Without a user id Connect has not been given an identity to reconnect with. After a "left"
    // report _lastRoom is empty, and only the link is restored.
    if (_userId.empty()) return;
    _rejoinOnOpen = !_lastRoom.empty();
    _ready = false;
    OpenLink();
}

RoomConnection::Security TetherNetService::Link() const {
    return RoomConnection::Security{_settings.secure, _settings.trustedCertificates};
}

// The introduction goes straight to the connection, ahead of any pacing, since the server's limits
// are known only from its answer. Delegates are told here of a link that is open but not yet
// accepted.
void TetherNetService::OnOpen() {
    Json f = Json::object();
    f["op"] = "connect";
    f["userId"] = _userId;
    f["nickname"] = _userName;
    f["version"] = _version;
    _connection.Send(f);
    ForEachDelegate([&](IConnectionDelegate& d) { d.OnStatusChanged(GetStatus()); });
}

void TetherNetService::OnClosed(const std::string& why) {
    // Saved before the reset below, because it tells a lost connection from one that was never
    // accepted.
    const bool wasReady = _ready;
    // Taken and cleared even when the link is being replaced; left standing, it would make a later
    // failure of the new link look like a close that was asked for.
    const bool asked = std::exchange(_closeAsked, false);
    _ready = false;
    _inLobby = false;
    _inRoom = false;
    if (_replacing) {
        // The old link, cut for the new one: nobody waits on its report.
        Log::Debug("Replaced the link to tether: " + why);
        return;
    }
    // Tested before wasReady: Disconnect has already cleared _ready, so a requested close would
    // otherwise be reported as a failed connect.
    if (asked) {
        Log::Debug("Closed the link to tether: " + why);
    } else if (!wasReady) {
        Log::Warning("OnFailedToConnectToTether: " + why);
        ForEachDelegate([&](IConnectionDelegate& d) { d.NetLog(0, NotificationPriority::Normal); });
    } else {
        Log::Warning("Disconnected from tether: " + why);
    }
    ForEachDelegate([&](IConnectionDelegate& d) { d.OnStatusChanged(OnlineStatus::Offline); });
}

void TetherNetService::SendFrame(const Json& frame) {
    // Every join carries the local member's properties, so the member enters with them.
    const std::string op = TextOr(frame, "op");
    if (op == "create" || op == "join" || op == "joinOrCreate" || op == "joinRandom") {
        // The frame is copied because the caller's is const, and any "props" already in it are
        // overwritten. The snapshot in _propsJoinedWith is what OnJoined later compares with.
        Json f = frame;
        f["props"] = _localProps;
        _propsJoinedWith = _localProps;
        SendPaced(std::move(f));
        return;
    }
    SendPaced(frame);
}

void TetherNetService::SendPaced(Json frame) {
    // Before acceptance, or when the server published no limits, nothing is held back.
    if (!_ready || _pacer.rate <= 0) {
        _connection.Send(frame);
        return;
    }
    // Queued even when a token is free, so a new frame cannot overtake older ones; the flush sends
    // it at once if the budget allows.
    _pacer.waiting.push_back(std::move(frame));
    FlushPaced();
}

void TetherNetService::FlushPaced() {
    if (_pacer.waiting.empty()) return;
    if (!_ready) {
        // The link is gone: what waited was for it (a rejoin sends again what must go again).
        _pacer.waiting.clear();
        return;
    }
    const auto now = std::chrono::steady_clock::now();
    // Token bucket: each second adds rate tokens, up to burst, and each frame costs one. At a rate
    // of 9, half a second adds 4.5; four frames may go and the 0.5 is kept. Time spent with an
    // empty queue is credited at the next flush, within the cap.
    _pacer.tokens = std::min(_pacer.burst, _pacer.tokens + std::chrono::duration<double>(now - _pacer.refilled).count() *
                                                                _pacer.rate);
    _pacer.refilled = now;
    while (!_pacer.waiting.empty() && _pacer.tokens >= 1.0) {
        _pacer.tokens -= 1.0;
        _connection.Send(_pacer.waiting.front());
        _pacer.waiting.pop_front();
    }
}

// ---- the server's reports ----

void TetherNetService::OnFrame(const Json& frame) {
    const std::string op = TextOr(frame, "op");
    if (op == "connected") {
        _ready = true;
        // Stay under the server's published rate with a margin (its clock and ours differ).
        const auto limits = frame.find("limits");
        // A new link starts with a new budget and an empty queue, so frames meant for the former
        // link are not sent on this one.
        _pacer = Pacer{};
        if (limits != frame.end() && limits->is_object()) {
            const double rate = limits->value("messagesPerSecond", 0.0), burst = limits->value("messageBurst", 0.0);
            if (rate > 0 && burst >= 1) {
                // With 10 messages per second and a burst of 20 published, this gives 9 per
                // second, a cap of 18 and 17 tokens at the start. The cap is held at 1 or more
                // because the flush needs a whole token: a burst of 1 would otherwise give 0.9 and
                // nothing would ever be sent.
                _pacer.rate = rate * 0.9;
                _pacer.burst = std::max(1.0, burst * 0.9);
                _pacer.tokens = _pacer.burst - 1;  // the connect itself
                _pacer.refilled = std::chrono::steady_clock::now();
            }
        }
        ForEachDelegate([&](IConnectionDelegate& d) { d.OnStatusChanged(OnlineStatus::Online); });
        // Read after the delegates have run, so one that calls Connect from its callback calls off
        // the rejoin.
        if (_rejoinOnOpen) {
            _rejoinOnOpen = false;
            Json f = Json::object();
            f["op"] = "join";
            f["room"] = _lastRoom;
            f["rejoin"] = true;
            f["secret"] = _rejoinSecret;
            SendFrame(f);
        }
    } else if (op == "lobby" || op == "lobbyChanged") {
        // The whole first page, then only what changed: the entries that changed or came (in
        // place of the old ones) and the names of the rooms that went.
        if (op == "lobby") _roomList.clear();
        // Removals come before additions, so a room named in both ends up listed with its new
        // entry.
        auto removed = frame.find("removed");
        if (removed != frame.end() && removed->is_array())
            for (const Json& name : *removed)
                if (name.is_string())
                    std::erase_if(_roomList, [&](const RoomInfo& r) { return r.Name == name.get_ref<const std::string&>(); });
        auto rooms = frame.find("rooms");
        if (rooms != frame.end() && rooms->is_array())
            for (const Json& r : *rooms) {
                if (!r.is_object()) continue;
                RoomInfo info = ReadRoomInfo(r);
                auto same = std::find_if(_roomList.begin(), _roomList.end(),
                                         [&](const RoomInfo& known) { return known.Name == info.Name; });
                // A known room is replaced where it stands, so updates don't reorder the list; new
                // rooms go to the end.
                if (same != _roomList.end()) *same = std::move(info);
                else _roomList.push_back(std::move(info));
            }
        // Only a whole page says the link is in the lobby (a change may still come just after a
        // join).
        if (!_inLobby && op == "lobby") {
            _inLobby = true;
            ForEachDelegate([](IConnectionDelegate& d) { d.LobbyJoined(); });
        }
        ForEachDelegate([](IConnectionDelegate& d) { d.OnRoomListUpdated(); });
    } else if (op == "joined") {
        OnJoined(frame);
    } else if (op == "left") {
        // Forgetting the room and its secret keeps a later Reconnect from going back to a room the
        // member has left. The room object itself stays until the next join or ClearRoom, so
        // _inRoom, not _room, tells whether the member is inside.
        _lastRoom.clear();
        _rejoinSecret.clear();
        _inRoom = false;
        ForEachDelegate([](IConnectionDelegate& d) { d.RoomExited(); });
        if (_room) _room->Dispose();
    } else if (op == "event") {
        EventCallback(IntOr(frame, "code", 0), TextOr(frame, "content"), TextOr(frame, "senderId"),
                      IntOr(frame, "sender", 0));
    } else if (op == "memberJoined") {
        auto m = frame.find("member");
        if (_room && m != frame.end() && m->is_object()) _room->OnPlayerConnected(ReadPlayer(*m));
    } else if (op == "memberLeft") {
        if (_room) _room->OnPlayerDisconnected(IntOr(frame, "actor", 0), BoolOr(frame, "inactive", false));
    } else if (op == "playerProps") {
        Log::Debug("OnTetherPlayerPropertiesChanged");
        // The server sends the change alone ("changed", a null removes a key); an older one
        // sent the whole properties.
        auto changed = frame.find("changed");
        auto props = frame.find("props");
        if (_room && changed != frame.end() && changed->is_object())
            _room->OnPlayerPropertiesMerged(IntOr(frame, "actor", 0), *changed);
        else if (_room && props != frame.end() && props->is_object())
            _room->OnPlayerPropertiesChanged(IntOr(frame, "actor", 0), *props);
    } else if (op == "roomChanged") {
        // The server sends the change alone: the properties changed ("changed") and the room's
        // other fields set ("set"); an older one sent the whole room.
        auto r = frame.find("room");
        auto changed = frame.find("changed");
        auto set = frame.find("set");
        if (_room && r != frame.end() && r->is_object()) {
            _room->OnRoomChanged(ReadRoom(*r), IntOr(frame, "by", 0));
        } else if (_room && (changed != frame.end() || set != frame.end())) {
            Json change = set != frame.end() && set->is_object() ? *set : Json::object();
            // Properties are taken from "changed" alone; a "props" key inside "set" must not pass
            // for a change.
            change.erase("props");
            if (changed != frame.end() && changed->is_object()) change["props"] = *changed;
            _room->OnRoomChangeMerged(change, IntOr(frame, "by", 0));
        }
    } else if (op == "masterChanged") {
        Log::Debug("OnMasterClientSwitched");
        if (_room) _room->OnMasterChanged(IntOr(frame, "master", 0));
    } else if (op == "error") {
        OnError(frame);
    } else if (op == "actionRefused") {
        // The server refused a member's action that no honest peer sends, and names the member.
        Log::Warning("The room refused an action of member " + std::to_string(IntOr(frame, "actor", 0)) + " (" +
                     TextOr(frame, "userId") + "): " + TextOr(frame, "message"));
    } else {
        Log::Warning("Unknown frame from tether: " + op);
    }
}

void TetherNetService::OnJoined(const Json& frame) {
    auto r = frame.find("room");
    auto members = frame.find("members");
    // Checked before any state is touched, so a malformed report leaves lobby, room and secret as
    // they were.
    if (r == frame.end() || !r->is_object() || members == frame.end() || !members->is_array()) {
        Log::Warning("A join report without its room");
        return;
    }
    if (_inLobby) {
        _inLobby = false;
        ForEachDelegate([](IConnectionDelegate& d) { d.LobbyExited(); });
    }
    std::vector<ServicePlayer> players;
    for (const Json& m : *members)
        if (m.is_object()) players.push_back(ReadPlayer(m));
    ServiceRoom room = ReadRoom(*r);
    // The secret belongs to one room. Rejoining the same room with an answer that carries no
    // secret keeps the old one, while joining another room drops it before a new one is stored.
    if (room.name != _lastRoom) _rejoinSecret.clear();
    _lastRoom = room.name;
    if (const std::string secret = TextOr(frame, "secret"); !secret.empty()) _rejoinSecret = secret;
    _inRoom = true;
    if (_room) _room->Dispose();
    // Parking the old room here frees the one parked before it, so a pointer to a room outlasts
    // one join but not two.
    _previousRoom = std::move(_room);
    _room = std::make_unique<TetherRoom>();
    _room->Init(std::move(room), std::move(players), IntOr(frame, "actor", 0), *this);
    // Set between the join and its answer (the member not yet in): sent now, or it is lost.
    Json changed = Json::object();
    // Sends just the difference: if the join went out with ready false and the player became ready
    // before the answer, only ready is sent. Keys are never removed from _localProps, so looking
    // for new and changed values is enough.
    for (auto it = _localProps.begin(); it != _localProps.end(); ++it) {
        const auto sent = _propsJoinedWith.find(it.key());
        if (sent == _propsJoinedWith.end() || *sent != it.value()) changed[it.key()] = it.value();
    }
    _propsJoinedWith = _localProps;
    if (!changed.empty()) {
        Json f = Json::object();
        f["op"] = "setPlayerProps";
        f["props"] = std::move(changed);
        SendFrame(f);
    }
    // If a delegate calls ClearRoom in this callback, the object moves to _previousRoom and the
    // reference stays valid for the delegates after it.
    TetherRoom& joined = *_room;
    ForEachDelegate([&](IConnectionDelegate& d) { d.RoomJoined(joined); });
}

void TetherNetService::OnError(const Json& frame) {
    const int32_t code = IntOr(frame, "code", -1);
    const std::string message = TextOr(frame, "message");
    const std::string request = TextOr(frame, "request");
    // Finding no room is not a failure for the player: delegates hear no RoomJoinError, and the
    // request goes on as a new public room. Using "joinOrCreate" means that a name already taken
    // leads into that room instead of an error.
    if (request == "joinRandom" && code == NetErrors::NoRandomRoom) {
        Log::Info("No open room found, creating new public room");
        // Any name no one has to type will do; the server's names are drawn the same way.
        std::random_device device;
        const auto hash = static_cast<int32_t>(device());
        RequestRoom("joinOrCreate", std::to_string(hash), true, kPublicRoomMaxPlayers, _settings.networking.NetLobbyInitialTTL);
        return;
    }
    Log::Warning(std::to_string(code) + ": " + message);
    if (request == "setRoom" && _room) {
        // The server sends its room with the refusal (an older one does not).
        auto current = frame.find("room");
        // The room is told of the refusal either way; without a room in the frame it gets nullopt
        // in place of the server's current state.
        _room->OnRoomChangeRefused(current != frame.end() && current->is_object()
                                       ? std::optional<ServiceRoom>(ReadRoom(*current))
                                       : std::nullopt);
    }
    // An extra report, not a replacement: a join refused for its rate reaches delegates as
    // OnRequestRefused and then as RoomJoinError as well.
    if (code == NetErrors::RateLimited)
        ForEachDelegate([&](IConnectionDelegate& d) { d.OnRequestRefused(code, request); });
    if (request == "create" || request == "join" || request == "joinOrCreate" || request == "joinRandom") {
        ForEachDelegate([&](IConnectionDelegate& d) { d.RoomJoinError(code, message); });
    } else {
        ForEachDelegate([&](IConnectionDelegate& d) { d.NetLog(code, NotificationPriority::Normal); });
    }
}

void TetherNetService::EventCallback(int32_t eventCode, const std::string& content, const std::string& senderId,
                                     int32_t senderActor) {
    // Events with another code are dropped without a log line.
    if (eventCode != protocol::kEventCode) return;
    std::string error;
    std::optional<NetMessage> message = protocol::ParseEnvelope(content, error);
    if (!message) {
        Log::Warning("Received invalid json message from Tether");
        Log::Warning(error);
        Log::Warning(content);
        return;
    }
    // The sender comes from the frame around the content, not from the content that the sending
    // member wrote.
    message->SenderId = senderId;
    message->SenderActor = senderActor;
    ForEachDelegate([&](IConnectionDelegate& d) { d.OnMessage(*message); });
}

// ---- local member ----

void TetherNetService::SetLocalProperty(const char* key, const Json& value) {
    // Stored first in every case, so the value survives leaving, reconnecting and joining another
    // room.
    _localProps[key] = value;
    // Outside a room (the room object outlives the room) the next join carries the properties.
    if (InRoom()) {
        Json f = Json::object();
        f["op"] = "setPlayerProps";
        f["props"] = Json::object();
        f["props"][key] = value;
        SendFrame(f);
    }
}

void TetherNetService::SetLocalMemberType(NetMemberType type) {
    Log::Info("Setting Self Spectator: " + std::to_string(static_cast<int32_t>(type)));
    SetLocalProperty(NetworkingSettings::NetPropertyKeySpectator, static_cast<int32_t>(type));
}

NetMemberType TetherNetService::GetLocalMemberType() const {
    auto it = _localProps.find(NetworkingSettings::NetPropertyKeySpectator);
    // An unset property, one of another type or a number outside 0 to 2 reads as an ordinary
    // player, so the cast below only sees values in that range.
    if (it == _localProps.end() || !it->is_number_integer()) return NetMemberType::Player;
    const int32_t v = it->get<int32_t>();
    return v >= 0 && v <= 2 ? static_cast<NetMemberType>(v) : NetMemberType::Player;
}

// Every member type other than Player counts as a spectator here, and a type never set does not.
bool TetherNetService::IsSelfSpectator() const {
    return _localProps.contains(NetworkingSettings::NetPropertyKeySpectator) &&
           GetLocalMemberType() != NetMemberType::Player;
}

void TetherNetService::SetSelfReady(bool ready) {
    Log::Info(std::string("Setting Self Ready: ") + (ready ? "True" : "False"));
    SetLocalProperty(NetworkingSettings::NetPropertyKeyReady, ready);
}

void TetherNetService::NetLog(const std::string& text) {
    Log::Info(text);
    ForEachDelegate([&](IConnectionDelegate& d) { d.NetLog(text, NotificationPriority::Normal); });
}

void TetherNetService::OnSent(const IGameAction& message) {
    ForEachDelegate([&](IConnectionDelegate& d) { d.OnSent(message); });
}

// ---- rooms ----

void TetherNetService::LeaveRoom() {
    // Only asks: the room state changes when the server's "left" report arrives. Without a room or
    // an accepted link nothing is sent and no delegate is told.
    if (!_room || !_ready) return;
    Json f = Json::object();
    f["op"] = "leave";
    SendFrame(f);
}

void TetherNetService::ClearRoom() {
    if (_room) _room->Dispose();
    // With _room null InRoom turns false at once, so property changes wait for the next join.
    // _lastRoom is kept, so Reconnect would still return to this room.
    _previousRoom = std::move(_room);
}

// Returns true when the request must stop. The delegates then hear the refusal inside the caller's
// own call, not in a later poll as with the server's answers.
bool TetherNetService::RefuseUnlessReady(const char* what) {
    if (_ready) return false;
    Log::Warning(std::string(what) + ": no connection");
    ForEachDelegate([](IConnectionDelegate& d) { d.RoomJoinError(NetErrors::NoConnection, "No connection"); });
    return true;
}

void TetherNetService::RequestRoom(const char* op, const std::string& name, bool visible, int32_t maxPlayers,
                                   int32_t ttlMs) {
    if (RefuseUnlessReady(op)) return;
    Json f = Json::object();
    f["op"] = op;
    f["room"] = name;
    f["visible"] = visible;
    f["maxPlayers"] = maxPlayers;
    f["ttl"] = ttlMs;
    SendFrame(f);
}

void TetherNetService::JoinPublicRoom() {
    if (RefuseUnlessReady("JoinPublicRoom")) return;
    Json f = Json::object();
    // When no room fits, the server's NoRandomRoom answer leads to OnError, which asks for a new
    // public room.
    f["op"] = "joinRandom";
    f["maxPlayers"] = kPublicRoomMaxPlayers;
    SendFrame(f);
}

void TetherNetService::JoinPrivateRoom(const std::string& roomKey) {
    if (RefuseUnlessReady("JoinPrivateRoom")) return;
    Json f = Json::object();
    // A plain join carries no size or lifetime, unlike RequestRoom, whose frames may have to
    // create the room.
    f["op"] = "join";
    f["room"] = roomKey;
    SendFrame(f);
}

void TetherNetService::CreateAndJoinPrivateRoom() {
    RequestRoom("create", "", false, 4, _settings.networking.NetLobbyInitialTTL);
}
void TetherNetService::CreateOrJoinPrivateRoom(const std::string& roomKey) {
    RequestRoom("joinOrCreate", roomKey, false, 4, _settings.networking.NetLobbyInitialTTL);
}
void TetherNetService::CreateAndJoinPublicRoom(const std::string& roomKey) {
    RequestRoom("create", roomKey, true, kPublicRoomMaxPlayers, _settings.networking.NetLobbyInitialTTL);
}
void TetherNetService::CreateOrJoinPublicRoom(const std::string& roomKey) {
    RequestRoom("joinOrCreate", roomKey, true, kPublicRoomMaxPlayers, _settings.networking.NetLobbyInitialTTL);
}
void TetherNetService::CreateAndJoinSoakRoom(int32_t soakIteration) {
    // The name follows from the iteration alone, so iteration 7 is "SOAK7" for every client and
    // they can meet there. The lifetime is a fixed 3000 ms instead of the configured one.
    RequestRoom("create", "SOAK" + std::to_string(soakIteration), false, 4, 3000);
}
void TetherNetService::CreateOrJoinSoakRoom(int32_t soakIteration) {
    // Lets clients of the same iteration start in any order: the first to arrive creates the room
    // and the others join it.
    RequestRoom("joinOrCreate", "SOAK" + std::to_string(soakIteration), false, 4, 3000);
}

}  // namespace kt
