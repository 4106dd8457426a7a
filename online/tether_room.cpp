/*
 * Mirrors one joined room from two directions and keeps the copies in step. Own room changes go
 * through ChangeRoom, which applies them to _room at once, queues them in _changesInFlight and
 * sends them; the server's later report or refusal takes the oldest entry off that queue. Member
 * reports update _players, the server's full list, and from it the state's Members, which holds
 * active members only; joins, leaves and a change of leader then lead to UpdateTTL. Received
 * events enter at OnMessage, which may hold them for a spectator, and ProcessMessage hands them to
 * the state or the delegates. Init must run first, because it sets the service pointer and the
 * _listening flag that the leader check and several queries rely on.
 */
#include "online/tether_room.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/log.h"
#include "online/tether_net_service.h"

namespace kt {

TetherRoom::~TetherRoom() { Dispose(); }

void TetherRoom::Init(ServiceRoom room, std::vector<ServicePlayer> players, int32_t localActor,
                      TetherNetService& online) {
    _room = std::move(room);
    _players = std::move(players);
    _localActor = localActor;
    _online = &online;
    // Reads _room and not the parameter, which was moved from above.
    _state.Init(_room.name, _room.name, "", _room.maxPlayers, _room.visible ? RoomType::Public : RoomType::Private,
                _room.name);
    _online->AddDelegate(this);
    // Must be set before RefreshPlayers and the leader check below: IsLocalLeader answers false
    // while _listening is false. It also asks that the service already names this object as its
    // current room; otherwise the spectator recount and the lobby listing are both passed over.
    _listening = true;
    RefreshPlayers();
    if (IsLocalLeader()) {
        Json change = Json::object();
        change["lobbyProps"] = Json::array({NetworkingSettings::NetRoomPropertyKeyStarted,
                                            NetworkingSettings::NetRoomPropertyKeySpectatorCount});
        ChangeRoom(change);
    }
}

const ActionKindList* TetherRoom::Kinds() const { return _online ? _online->Kinds() : nullptr; }

// May be called more than once: clearing _listening keeps the destructor from removing the
// delegate a second time. _online stays set, so afterwards the room reads as not open, private,
// not started and not led from here, while the send methods still reach the service. The service
// must therefore outlive a room that is still listening.
void TetherRoom::Dispose() {
    if (_listening && _online) _online->RemoveDelegate(this);
    _listening = false;
}

std::string TetherRoom::ToString() const {
    std::string text = "Room " + _room.name + (_room.visible ? " (listed" : " (hidden") +
                       (_room.open ? ", open" : ", closed") + ", max " + std::to_string(_room.maxPlayers) +
                       ", ttl " + std::to_string(_room.ttlMs) + ") props " + _room.props.dump() +
                       "\nProps Listed in Lobby: ";
    for (std::size_t i = 0; i < _room.lobbyProps.size(); ++i) text += (i ? ", " : "") + _room.lobbyProps[i];
    return text;
}

// The pointer is kept, not owned. Adding the same delegate twice makes it hear each event twice,
// and RemoveDelegate takes out one entry per call.
void TetherRoom::AddDelegate(IKTRoomDelegate* d) {
    Log::Debug("Room Adding delegate");
    _delegates.push_back(d);
}

void TetherRoom::RemoveDelegate(IKTRoomDelegate* d) {
    Log::Debug("Room Removing delegate");
    auto it = std::find(_delegates.begin(), _delegates.end(), d);
    if (it != _delegates.end()) _delegates.erase(it);
}

// Walks a copy, because a delegate may add or remove delegates from inside its callback, which
// would invalidate iterators into _delegates. Before each call the live list is searched again, so
// one removed earlier in the same round is skipped rather than called through a pointer that may
// be gone; one added during the round waits for the next event.
template <class F>
void TetherRoom::ForEachDelegate(F&& f) {
    const std::vector<IKTRoomDelegate*> list = _delegates;
    for (IKTRoomDelegate* d : list)
        if (std::find(_delegates.begin(), _delegates.end(), d) != _delegates.end()) f(*d);
}

// ---- queries ----

bool TetherRoom::IsLeader(const std::string& id) const {
    // Matches the leader by actor number first and compares the user id only then. An empty id
    // never counts as the leader, even if the leader's own entry has an empty userId.
    for (const ServicePlayer& p : _players)
        if (p.actor == _room.master) return p.userId == id && !id.empty();
    return false;
}

bool TetherRoom::IsLocalLeader() const {
    if (_localActor == 0 || _room.master != _localActor) return false;
    // Off the link the room may have named another leader already (the server hands over as
    // soon as it sees the drop), and this peer learns who only when it is back: until then it
    // leads nothing, so two peers never both play the leader's seats. A room object replaced by
    // a newer join leads nothing either.
    return !_online || (_listening && _online->InRoom() && _online->CurrentRoom() == this);
}
bool TetherRoom::IsOpen() const { return _listening && _room.open; }
bool TetherRoom::IsPlayerLocal(const std::string& id) const { return _online && id == _online->UserId(); }
bool TetherRoom::IsPlayerRemote(const std::string& id) const { return !IsPlayerLocal(id); }

// Not the plain opposite of IsPlayerActive: for an id that is not in _players, this returns false
// and IsPlayerActive returns true. An unknown member is thus neither held nor treated as dropped.
bool TetherRoom::IsPlaceHeld(const std::string& id) const {
    for (const ServicePlayer& p : _players)
        if (p.userId == id) return !p.active;
    return false;
}

bool TetherRoom::IsPlayerActive(const std::string& id) const {
    for (const ServicePlayer& p : _players)
        if (p.userId == id) return p.active;
    return true;
}

// The index is a position in the state's Members, spectators included; it is neither an actor
// number nor a seat. It can change whenever RefreshPlayers rebuilds the list, and is -1 when the
// local user is not listed.
int32_t TetherRoom::GetLocalPlayerIndex() const {
    if (!_online) return -1;
    for (std::size_t i = 0; i < _state.Members.size(); ++i)
        if (_state.Members[i].Id == _online->UserId()) return static_cast<int32_t>(i);
    return -1;
}

// The pointer leads into the state's Members, so it must not be kept across a join, a leave or
// RefreshPlayers, which clears that vector.
const KTNetRoomMember* TetherRoom::GetLocalPlayer() const {
    const int32_t i = GetLocalPlayerIndex();
    return i < 0 ? nullptr : &_state.Members[static_cast<std::size_t>(i)];
}

bool TetherRoom::IsPrivate() const { return !_listening || !_room.visible; }

// Leadership is not checked here. For a member who does not lead, the change shows locally until
// the server's refusal arrives and OnRoomChangeRefused puts the server's room back.
void TetherRoom::SetPrivate(bool hidden) {
    if (!_listening) return;
    Json change = Json::object();
    change["visible"] = !hidden;
    ChangeRoom(change);
}

// The kt:: prefix is needed: inside the class the plain name finds this member function, which
// hides the free function that reads the properties.
bool TetherRoom::IsStarted() const { return _listening && kt::IsStarted(_room.props); }

// A missing property and one that is not an integer both read as 0, so counters need no set-up
// before their first increment.
int32_t TetherRoom::IntProperty(const char* key) const {
    auto it = _room.props.find(key);
    return it != _room.props.end() && it->is_number_integer() ? it->get<int32_t>() : 0;
}

int32_t TetherRoom::RestartCount() const { return IntProperty(NetworkingSettings::NetRoomPropertyKeyResetCounter); }

bool TetherRoom::HasRematchVoteSucceeded() const {
    // Every player present now has voted. Counting votes against the member list would let a
    // vote that arrives before its sender is listed here end the round early, and the sender's
    // repeat then count a second time; spectators have no vote.
    bool anyPlayer = false;
    for (const KTNetRoomMember& m : _state.Members) {
        if (m.Type != NetMemberType::Player) continue;
        anyPlayer = true;
        if (std::find(_rematchVotes.begin(), _rematchVotes.end(), m.Id) == _rematchVotes.end()) return false;
    }
    // With only spectators listed the loop finds no missing vote, so this flag is what keeps an
    // empty set of players from counting as agreement.
    return anyPlayer;
}

// ---- changes ----

namespace {

// A room change as "setRoom" names it, applied to the room; members of another type are passed
// over (a server's report is read as warily as any input).
void ApplyRoomChange(ServiceRoom& room, const Json& change) {
    auto boolean = [&](const char* key, bool& into) {
        if (auto it = change.find(key); it != change.end() && it->is_boolean()) into = it->get<bool>();
    };
    auto number = [&](const char* key, int32_t& into) {
        if (auto it = change.find(key); it != change.end() && it->is_number_integer()) {
            // Read as 64 bits first so that the range can be tested before narrowing. A value such
            // as 3000000000 does not fit int32_t and leaves the old number in place instead of
            // wrapping to a negative one.
            const int64_t v = it->get<int64_t>();
            if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max())
                into = static_cast<int32_t>(v);
        }
    };
    boolean("open", room.open);
    boolean("visible", room.visible);
    number("maxPlayers", room.maxPlayers);
    number("ttl", room.ttlMs);
    if (auto it = change.find("lobbyProps"); it != change.end() && it->is_array()) {
        // The lobby list is replaced as a whole, while "props" below is merged key by key and
        // leaves unnamed keys alone.
        room.lobbyProps.clear();
        for (const Json& k : *it)
            if (k.is_string()) room.lobbyProps.push_back(k.get<std::string>());
    }
    if (auto it = change.find("props"); it != change.end() && it->is_object()) {
        if (!room.props.is_object()) room.props = Json::object();
        for (auto p = it->begin(); p != it->end(); ++p) {
            // With props {a: 1, b: 2}, a change of {a: null, b: 3} leaves {b: 3}: null removes the
            // key and is not stored as a value.
            if (p.value().is_null()) room.props.erase(p.key());
            else room.props[p.key()] = p.value();
        }
    }
}

}  // namespace

void TetherRoom::ChangeRoom(const Json& change) {
    // Applied here at once, so a read right after the change sees it; the server's report of
    // the change follows and agrees (the server refuses it from anyone but the leader).
    ApplyRoomChange(_room, change);
    if (!_online) return;
    // One entry is queued per frame sent, and the answers are matched by order alone, so a
    // "setRoom" frame sent without passing through here would put the queue out of step. The entry
    // is stored without "op", since it may be applied again after a refusal.
    _changesInFlight.push_back(change);
    Json f = change;
    f["op"] = "setRoom";
    _online->SendFrame(f);
}

void TetherRoom::SetRoomProperty(const char* key, const Json& value) {
    Json change = Json::object();
    change["props"] = Json::object();
    change["props"][key] = value;
    ChangeRoom(change);
}

// Picks the waiting-room time-to-live by player count and does nothing once the game has started,
// so the value StartGame set stays. If the second player joins, NetLobbyInitialTTL gives way to
// NetLobbyTTL; a third player yields the same value, and the equality test saves a frame. _online
// needs no check here: Init sets it together with _localActor, and IsLocalLeader is false while
// _localActor is 0.
void TetherRoom::UpdateTTL() {
    if (!IsLocalLeader() || IsStarted()) return;
    const NetworkingSettings& n = _online->Networking();
    const int32_t ttl = _state.PlayerCount() >= 2 ? n.NetLobbyTTL : n.NetLobbyInitialTTL;
    if (ttl == _room.ttlMs) return;
    Json change = Json::object();
    change["ttl"] = ttl;
    ChangeRoom(change);
}

// Needs a room that has been through Init, since _online is used directly. The time-to-live, the
// started flag and the seats travel in one change, so they are accepted or refused together.
void TetherRoom::StartGame(const GameStartEvent& start, const std::vector<std::string>& seats) {
    Json change = Json::object();
    if (!_room.visible) change["open"] = false;
    change["ttl"] = _online->Networking().NetPlayerTTL;
    change["props"] = Json::object();
    change["props"][NetworkingSettings::NetRoomPropertyKeyStarted] = true;
    change["props"][NetworkingSettings::NetRoomPropertyKeySeats] = seats;
    // The room change is sent before the event, so the seat table is on its way to the server
    // ahead of the "game_started" that repeats it.
    ChangeRoom(change);
    GameStartEvent event = start;
    // Replaces whatever seats the caller's event carried, so the event and the room property
    // cannot disagree.
    event.seats = seats;
    Send(protocol::kGameStarted, protocol::StartEventPayload(event));
}

void TetherRoom::Reopen() {
    Json change = Json::object();
    change["open"] = true;
    ChangeRoom(change);
    // Has an effect only if the room is not marked as started; for a room coming out of a game,
    // Unstart is what brings the waiting-room value back.
    UpdateTTL();
}

void TetherRoom::Unstart() {
    // This must come before UpdateTTL, which returns early in a started room. It works without
    // waiting for the server because ChangeRoom applies the property locally first.
    SetRoomProperty(NetworkingSettings::NetRoomPropertyKeyStarted, false);
    UpdateTTL();
}

void TetherRoom::BlockSpectators() {
    Json change = Json::object();
    change["open"] = false;
    ChangeRoom(change);
}

void TetherRoom::UnblockSpectators() {
    Json change = Json::object();
    change["open"] = true;
    ChangeRoom(change);
}

void TetherRoom::IncrementRestartCount() {
    if (!IsLocalLeader()) return;
    // Reads the locally applied value, so two calls in a row before any server answer still count
    // up: from no property, the first writes 1 and the second writes 2.
    SetRoomProperty(NetworkingSettings::NetRoomPropertyKeyResetCounter, RestartCount() + 1);
}

// ---- sending ----

protocol::Caching TetherRoom::DefaultEventOptions() const {
    return _online && _online->GetLocalMemberType() == NetMemberType::TournamentHost ? protocol::Caching::Global
                                                                                      : protocol::Caching::Room;
}

void TetherRoom::Send(std::string_view eventName, const Json& payload) { Send(eventName, payload, DefaultEventOptions()); }

void TetherRoom::Send(std::string_view eventName, const Json& payload, protocol::Caching caching) {
    if (!_online) return;
    Json f = Json::object();
    f["op"] = "event";
    f["code"] = protocol::kEventCode;
    f["cache"] = protocol::CachingName(caching);
    // The envelope has to be a text, because the log line below reads the content back as a string
    // and would throw on any other JSON type.
    f["content"] = protocol::MakeEnvelope(eventName, payload);
    Log::Debug("SENDING " + f["content"].get<std::string>());
    _online->SendFrame(f);
}

void TetherRoom::SendAction(const IGameAction& action) {
    if (!_online) return;
    Send(protocol::kGameAction, protocol::GameEventPayload(action, _online->UserId(), _online->CurrentGame()));
    // Told after the frame is handed over. ResendAction leaves this call out, which is the one
    // step that separates a repeat from a first send.
    _online->OnSent(action);
}

void TetherRoom::ResendAction(const Json& actionJson) {
    if (!_online) return;
    Send(protocol::kGameAction, protocol::GameEventPayload(actionJson, _online->UserId(), _online->CurrentGame()));
}

void TetherRoom::SendChat(std::string_view eventName, const IGameChat& chat) {
    if (!_online) return;
    // Passes None explicitly; the overload without a caching argument would give chat the same
    // Room or Global caching as game actions.
    Send(eventName, protocol::ChatEventPayload(chat, _online->UserId()), protocol::Caching::None);
}

// Nothing is counted here. _rematchVotes grows only in ProcessMessage, so the local vote counts
// once it comes in as a received event.
void TetherRoom::SendRematchVote() {
    if (_online) Send(protocol::kRematchVote, Json(_online->UserId()));
}

void TetherRoom::SendGameConfigOptions(const Json& options) {
    Send(protocol::kGameOptionsSync, options);
    // The room's last word on its options, the sender's own included: a set-up built again (a
    // rematch) starts from it.
    if (_online) _lastGameConfigOptions = options;
}

// Unlike the game options, the sent seat options are not recorded here: _playerConfigEvents holds
// received events only.
void TetherRoom::SendPlayerConfigOptions(const Json& playerConfig, int32_t index) {
    Json p = Json::object();
    p["idx"] = index;
    p["playerConfig"] = playerConfig;
    Send(protocol::kPlayerOptionsSync, p);
}

// ---- receiving ----

void TetherRoom::RoomJoined(TetherRoom& /*newRoom*/) { UpdateTTL(); }

void TetherRoom::OnMessage(const NetMessage& message) {
    // Every member type other than Player is held back, a tournament host included, until
    // SpectatorReady is set.
    const bool spectator = _online && _online->GetLocalMemberType() != NetMemberType::Player;
    if (!spectator || SpectatorReady) {
        ProcessMessage(message);
        return;
    }
    if (_spectatorCatchUpDropped) return;
    // The event that meets the full queue is lost along with the held ones. With a limit of 3,
    // three events are held, the fourth empties the queue and tells the delegates, and a fifth
    // stops at the flag test above.
    if (SpectatorMessageQueue.size() >= SpectatorHoldLimit) {
        Log::Warning("A spectator held " + std::to_string(SpectatorMessageQueue.size()) +
                     " room events without being ready; dropped them (rejoin to catch up)");
        SpectatorMessageQueue.clear();
        _spectatorCatchUpDropped = true;
        ForEachDelegate([](IKTRoomDelegate& d) { d.OnSpectatorCatchUpDropped(); });
        return;
    }
    SpectatorMessageQueue.push_back(message);
}

void TetherRoom::ProcessMessage(const NetMessage& message) {
    const std::string& name = message.Event;
    // A malformed event costs only itself: whatever the readers, the checks or a delegate throw as
    // a std::exception ends in the warning below, and the next event is handled normally.
    try {
        if (name == protocol::kRematchVote) {
            if (!message.Payload.is_string()) throw std::runtime_error("a rematch vote is not a text");
            // The vote counts for the member the server says sent it.
            const std::string id = message.SenderId.empty() ? message.Payload.get<std::string>() : message.SenderId;
            // A repeated vote ends here, before the delegates are told, so each member is
            // announced once per round.
            if (std::find(_rematchVotes.begin(), _rematchVotes.end(), id) != _rematchVotes.end()) return;
            _rematchVotes.push_back(id);
            ForEachDelegate([&](IKTRoomDelegate& d) { d.OnRematchRequest(id); });
            // Cleared after the delegates have run, so a delegate asking HasRematchVoteSucceeded
            // during the callback still sees the full set. With players A and B, A's vote leaves
            // [A]; B's completes the round and empties the list, and a later rematch needs both
            // votes again.
            if (HasRematchVoteSucceeded()) _rematchVotes.clear();
        } else if (name == protocol::kGameOptionsSync) {
            if (!message.Payload.is_object()) throw std::runtime_error("game options are not an object");
            ForEachDelegate([&](IKTRoomDelegate& d) { d.OnGameOptionsSynced(message.Payload); });
            // Stored after the callbacks, so during OnGameOptionsSynced the room still returns the
            // previous options from LastGameConfigOptions.
            _lastGameConfigOptions = message.Payload;
        } else if (name == protocol::kPlayerOptionsSync) {
            const Json& p = message.Payload;
            if (!p.is_object() || !p.contains("idx") || !p["idx"].is_number_integer())
                throw std::runtime_error("a seat event without its seat index");
            const int32_t idx = p["idx"].get<int32_t>();
            // A missing "playerConfig" is passed on as a JSON null, so delegates must be ready for
            // one; only the seat index is required.
            const Json config = p.contains("playerConfig") ? p["playerConfig"] : Json();
            ForEachDelegate([&](IKTRoomDelegate& d) { d.OnPlayerConfigSynced(config, idx); });
            // Makes room before appending, so the list never exceeds the bound: the 65th event
            // pushes out the first.
            if (_playerConfigEvents.size() >= kMaxPlayerConfigEvents)
                _playerConfigEvents.erase(_playerConfigEvents.begin());
            _playerConfigEvents.emplace_back(idx, config);
        } else if (name == protocol::kGameStarted) {
            const GameStartEvent start = protocol::ReadStartEvent(message);
            ForEachDelegate([&](IKTRoomDelegate& d) { d.OnGameStarted(start); });
        } else if (name == protocol::kGameChat) {
            GameChatEvent chat = protocol::ReadChatEvent(message, Kinds());
            Log::Debug("Type: " + std::string(chat.eventData->ClassName()));
            _state.OnChatMessage(std::move(chat));
        } else if (name == protocol::kGameAction) {
            GameEvent event = protocol::ReadGameEvent(message, Kinds());
            // Logged before the move below, which gives the event's data away.
            Log::Debug("Received: " + std::string(event.eventData->ClassName()));
            _state.OnMessage(std::move(event));
        } else {
            Log::Info("Unknown event: " + name);
        }
    } catch (const std::exception& e) {
        Log::Warning("Dropped the room event \"" + name + "\": " + e.what());
    }
}

// ---- members ----

KTNetRoomMember TetherRoom::CreateRoomMember(const ServicePlayer& player) const {
    KTNetRoomMember m;
    m.Id = player.userId;
    m.Name = player.nickname;
    m.RoomOrder = player.actor;
    auto ready = player.props.find(NetworkingSettings::NetPropertyKeyReady);
    m.Ready = ready != player.props.end() && ready->is_boolean() && ready->get<bool>();
    auto type = player.props.find(NetworkingSettings::NetPropertyKeySpectator);
    if (type != player.props.end() && type->is_number_integer()) {
        const int32_t v = type->get<int32_t>();
        // The range test comes before the cast, so a value such as 3 leaves the member with its
        // default type instead of an enum value outside the expected ones. Missing or wrongly
        // typed properties likewise leave the defaults.
        if (v >= 0 && v <= 2) m.Type = static_cast<NetMemberType>(v);
    }
    return m;
}

// Rebuilds the member list from _players, leaving out those whose place is merely held. It is run
// after property changes too, because ready and spectator status are derived from the properties.
void TetherRoom::RefreshPlayers() {
    Log::Debug("RefreshPlayers");
    _state.Members.clear();
    for (const ServicePlayer& p : _players)
        if (p.active) _state.MemberJoined(CreateRoomMember(p));
    // Only the leader writes the room's counters (the server takes room writes from no one
    // else); it recounts here as well as on joins and leaves.
    if (IsLocalLeader()) {
        const auto spectators = std::count_if(_state.Members.begin(), _state.Members.end(),
                                              [](const KTNetRoomMember& m) { return m.IsSpectator(); });
        // Writes only on a difference: with a stored count of 2 and one spectator listed, it
        // writes 1; when the numbers agree, no frame is sent.
        if (IntProperty(NetworkingSettings::NetRoomPropertyKeySpectatorCount) != spectators &&
            (spectators > 0 || _room.props.contains(NetworkingSettings::NetRoomPropertyKeySpectatorCount)))
            SetRoomProperty(NetworkingSettings::NetRoomPropertyKeySpectatorCount, static_cast<int32_t>(spectators));
    }
    ForEachDelegate([&](IKTRoomDelegate& d) { d.OnMemberList(_state.Members); });
}

void TetherRoom::OnPlayerConnected(const ServicePlayer& player) {
    Log::Debug("OnPlayerConnected");
    auto it = std::find_if(_players.begin(), _players.end(), [&](const ServicePlayer& p) { return p.actor == player.actor; });
    // A known actor coming back replaces its entry, active flag included; appending would list the
    // member twice.
    if (it != _players.end()) *it = player;
    else _players.push_back(player);
    const KTNetRoomMember member = CreateRoomMember(player);
    // The state must hold the newcomer before UpdateTTL runs, since the choice of time-to-live
    // uses the state's player count.
    _state.MemberJoined(member);
    if (IsLocalLeader()) {
        if (member.IsSpectator()) {
            // Spectators take no player's place on the server: the player limit stays the room's.
            SetRoomProperty(NetworkingSettings::NetRoomPropertyKeySpectatorCount,
                            IntProperty(NetworkingSettings::NetRoomPropertyKeySpectatorCount) + 1);
        }
        UpdateTTL();
    }
    ForEachDelegate([&](IKTRoomDelegate& d) { d.OnMemberJoined(member); });
}

void TetherRoom::OnPlayerDisconnected(int32_t actor, bool inactive) {
    Log::Debug("OnPlayerDisconnected");
    auto it = std::find_if(_players.begin(), _players.end(), [&](const ServicePlayer& p) { return p.actor == actor; });
    if (it == _players.end()) return;  // a report of a member this room never listed
    // Copied because the erase below invalidates the iterator, and MemberLeft still needs the id.
    const std::string userId = it->userId;
    // A dropped member stays in _players with its place held, which is what IsPlaceHeld reports,
    // but leaves the state's member list below.
    if (inactive) it->active = false;
    else _players.erase(it);
    const std::optional<KTNetRoomMember> member = _state.MemberLeft(userId);
    // A member can be reported twice, first as inactive and later as gone for good. If the state
    // no longer has it the second time, stopping here keeps the spectator count from falling twice
    // and the delegates from hearing of two departures.
    if (!member) return;
    if (IsLocalLeader()) {
        if (member->IsSpectator()) {
            SetRoomProperty(NetworkingSettings::NetRoomPropertyKeySpectatorCount,
                            std::max(0, IntProperty(NetworkingSettings::NetRoomPropertyKeySpectatorCount) - 1));
        }
        UpdateTTL();
    }
    ForEachDelegate([&](IKTRoomDelegate& d) { d.OnMemberLeft(*member); });
}

// Takes the given properties as the complete set, dropping keys they do not name;
// OnPlayerPropertiesMerged is the one that keeps unnamed keys.
void TetherRoom::OnPlayerPropertiesChanged(int32_t actor, const Json& props) {
    for (ServicePlayer& p : _players)
        if (p.actor == actor) p.props = props;
    RefreshPlayers();
}

void TetherRoom::OnPlayerPropertiesMerged(int32_t actor, const Json& changed) {
    for (ServicePlayer& p : _players) {
        if (p.actor != actor) continue;
        if (!p.props.is_object()) p.props = Json::object();
        for (auto it = changed.begin(); it != changed.end(); ++it) {
            if (it.value().is_null()) p.props.erase(it.key());
            else p.props[it.key()] = it.value();
        }
    }
    RefreshPlayers();
}

void TetherRoom::OnRoomChanged(ServiceRoom room, int32_t by) {
    Log::Debug("OnTetherCustomRoomPropertiesChanged: " + room.props.dump());
    // The report of an older own change would undo a newer one already applied here; the report
    // of the last one in flight brings the server's whole room.
    if (by == _localActor && !_changesInFlight.empty()) {
        _changesInFlight.pop_front();
        // With own changes ttl 10 and then ttl 20 in flight, the report of the first is only
        // counted off, so the room keeps showing 20; the report of the second is taken in full.
        if (!_changesInFlight.empty()) return;
    }
    // The leader is kept from the room already held, because after Init only OnMasterChanged may
    // move it.
    room.master = _room.master;
    _room = std::move(room);
}

void TetherRoom::OnRoomChangeMerged(const Json& change, int32_t by) {
    Log::Debug("OnTetherCustomRoomPropertiesChanged: " + change.dump());
    // The report of an older own change would undo a newer one already applied here; the
    // others' changes, and the last own one, are applied over what the room holds.
    if (by == _localActor && !_changesInFlight.empty()) {
        _changesInFlight.pop_front();
        // Unlike a whole-room report, this one carries just the change. Skipping it while newer
        // own changes wait loses nothing, as ChangeRoom applied it when it was sent.
        if (!_changesInFlight.empty()) return;
    }
    ApplyRoomChange(_room, change);
}

void TetherRoom::OnRoomChangeRefused(const std::optional<ServiceRoom>& current) {
    // A refusal uses up a queue entry just as a report does; otherwise later answers would be
    // matched to the wrong change.
    if (!_changesInFlight.empty()) _changesInFlight.pop_front();
    if (!current) return;
    const int32_t master = _room.master;
    _room = *current;
    _room.master = master;
    // If a time-to-live change is refused while a later "open": false still waits, the server's
    // room brings back the old time-to-live and this loop closes the room again.
    for (const Json& change : _changesInFlight) ApplyRoomChange(_room, change);
}

void TetherRoom::OnMasterChanged(int32_t master) {
    // Set before the check, because IsLocalLeader compares this number with the local actor. A
    // peer that has just become leader then brings the time-to-live in line with the present
    // player count.
    _room.master = master;
    if (IsLocalLeader()) UpdateTTL();
}

}  // namespace kt
