/*
 * Runs a WebSocket room server in which clients, grouped by version string, list, create and join
 * rooms and relay JSON events to each other. A Session reads one frame at a time and passes its
 * text to Impl::Handle, which charges the message budget, parses the text and calls the handler
 * for its op; replies and broadcasts go back through Session::Send. Rooms, members and sessions
 * live in Impl without locks, so they belong to the one thread in Run(); Stop() posts into its
 * loop and Stats() reads atomics. Listen() comes before Run(), which blocks until StopNow() ends
 * the loop.
 */
#include "online/server/room_server.h"

#include <sys/random.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <deque>
#include <iostream>
#include <map>
#include <stdexcept>
#include <unordered_set>
#include <utility>
#include <vector>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

namespace kt::roomserver {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;
using Frame = std::shared_ptr<const std::string>;

// Fills the four bytes from the kernel's random source, looping because getrandom may return fewer
// bytes than asked or be interrupted by a signal (EINTR). Other errors throw, so a caller never
// gets a partly filled number.
uint32_t SecureRandom32() {
    uint32_t value = 0;
    auto* p = reinterpret_cast<unsigned char*>(&value);
    std::size_t got = 0;
    while (got < sizeof value) {
        const ssize_t n = getrandom(p + got, sizeof value - got, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw std::runtime_error("getrandom failed");
        }
        got += static_cast<std::size_t>(n);
    }
    return value;
}

namespace {

// A whole number in [lo, hi) without modulo bias.
uint32_t SecureUniform(uint32_t lo, uint32_t hi) {
    // hi must lie above lo: an equal pair would make the remainder below a division by zero.
    const uint32_t span = hi - lo;
    // Draws at or above the largest multiple of span that fits are thrown away. For 100000 to
    // 999999 the span is 899999 and the limit 4772 * 899999 = 4294795228, so the top 172068 values
    // are drawn again and each remainder stays equally likely.
    const uint32_t limit = UINT32_MAX - UINT32_MAX % span;
    for (;;) {
        const uint32_t r = SecureRandom32();
        if (r < limit) return lo + r % span;
    }
}

// Event names only the room's master client may send, and the event that carries no action.
bool IsLeaderEvent(const std::string& name) {
    return name == "game_started" || name == "gameoptions_sync" || name == "playeroptions_sync";
}
bool CarriesAction(const std::string& name) {
    return name.rfind("game_", 0) == 0 && name != "game_started" && name != "game_chat";
}
bool EndsWith(const std::string& s, std::string_view tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Serialises once into an immutable shared string: the recipients' queues and the room's cache
// hold the same bytes, which live until the last of them lets go.
Frame MakeFrame(const Json& j) { return std::make_shared<const std::string>(j.dump()); }

Frame ErrorFrame(int32_t code, const std::string& message, const std::string& request) {
    return MakeFrame(Json{{"op", "error"}, {"code", code}, {"message", message}, {"request", request}});
}

// Applies a change key by key: null removes the key, anything else replaces the whole value,
// nested objects included. {"a":1,"b":2} changed by {"b":null,"c":3} becomes {"a":1,"c":3}.
void MergeProps(Json& into, const Json& change) {
    for (auto it = change.begin(); it != change.end(); ++it) {
        if (it.value().is_null()) into.erase(it.key());
        else into[it.key()] = it.value();
    }
}

}  // namespace

class Session;

// One place in a room, which can outlast its connection: a dropped member keeps its actor number,
// properties and position while expiry runs, until it rejoins or the timer removes it.
struct Member {
    int32_t actor = 0;
    std::string userId, nickname;
    Json props = Json::object();
    std::shared_ptr<Session> session;  // null while the member is inactive (dropped)
    std::shared_ptr<asio::steady_timer> expiry;
};

// Exists from CreateRoom until its last member is removed, dropped members included. Pointers from
// Find and FindUser point into the members vector and hold only until a member is added or erased.
struct Room {
    std::string version, name;
    bool visible = true, open = true;
    int32_t maxPlayers = 0, ttlMs = 0;
    Json props = Json::object();
    std::vector<std::string> lobbyProps;
    std::vector<Member> members;  // in actor order
    int32_t nextActor = 1;
    int32_t master = 0;  // 0: no active member
    std::vector<Frame> cache;
    // Session id of the maker, kept to give its share in roomsMadeBy back when the room goes, even
    // after that session has ended.
    uint64_t creator = 0;

    Member* Find(int32_t actor) {
        for (Member& m : members)
            if (m.actor == actor) return &m;
        return nullptr;
    }
    Member* FindUser(const std::string& userId) {
        for (Member& m : members)
            if (m.userId == userId) return &m;
        return nullptr;
    }
    bool AnyActive() const {
        return std::any_of(members.begin(), members.end(), [](const Member& m) { return m.session != nullptr; });
    }
};

struct RoomServer::Impl {
    explicit Impl(ServerSettings s) : settings(std::move(s)), acceptor(io), lobbyTimer(io), signals(io) {}

    ServerSettings settings;
    // Declared before the acceptor, timers, signals and rooms: members are destroyed in reverse
    // order, and all of these hold I/O objects bound to this context.
    asio::io_context io;
    tcp::acceptor acceptor;
    asio::steady_timer lobbyTimer;
    asio::signal_set signals;
    bool lobbyFlushPending = false;
    std::unordered_set<std::string> dirtyLobbies;  // versions whose room listing changed
    std::map<std::pair<std::string, std::string>, std::unique_ptr<Room>> rooms;  // (version, name)
    std::map<uint64_t, int32_t> roomsMadeBy;
    // Raw pointers, not owners: the handlers of pending operations and a room's member entry keep
    // a Session alive, and Dropped() takes it out of here.
    std::unordered_set<Session*> sessions;
    uint64_t nextSessionId = 1;
    bool stopping = false;

    std::atomic<std::size_t> statConnections{0}, statRooms{0}, statMembers{0}, statCached{0};
    std::atomic<uint64_t> statRelayed{0}, statRefused{0};

    void Log(const std::string& line) {
        if (settings.log) settings.log(line);
        else std::cerr << "kt-room-server: " << line << '\n';
    }

    void Accept();
    void Handle(const std::shared_ptr<Session>& s, std::string_view text);
    void Dropped(const std::shared_ptr<Session>& s);

    // Requests.
    void OnConnect(Session& s, const ClientMessage& m);
    void OnCreate(const std::shared_ptr<Session>& s, const ClientMessage& m, bool orJoin);
    void OnJoin(const std::shared_ptr<Session>& s, const ClientMessage& m);
    void OnJoinRandom(const std::shared_ptr<Session>& s, const ClientMessage& m);
    void OnLeave(Session& s);
    void OnSetRoom(Session& s, const ClientMessage& m);
    void OnSetPlayerProps(Session& s, const ClientMessage& m);
    void OnEvent(Session& s, const ClientMessage& m);

    Room* CurrentRoom(Session& s);
    Room* CreateRoom(Session& s, std::string name, const RoomOptions& options, const std::string& request);
    void Enter(const std::shared_ptr<Session>& s, Room& room, const std::string& request, bool rejoinOnly,
               const Json& props);
    void RemoveMember(Room& room, int32_t actor);
    void MemberDropped(Room& room, int32_t actor);
    void HandOver(Room& room);
    void MaybeRemoveRoom(Room& room);
    std::string CheckAction(Room& room, Session& s, const Json& payload);

    void Broadcast(Room& room, const Frame& f);
    void RoomChanged(Room& room, const Json& changedProps, int32_t by);
    void MarkLobby(const std::string& version);
    void FlushLobbies();
    Frame LobbyFrame(const std::string& version);
    void SendLobby(Session& s);
    void StopNow();
};

// One client's connection. Its handlers capture shared_from_this(), so the object lives as long as
// an operation is pending. One read and one write are outstanding at most, as a Beast stream
// requires; frames sent during a write wait in out.
class Session : public std::enable_shared_from_this<Session> {
public:
    Session(RoomServer::Impl& server, tcp::socket socket, uint64_t id)
        : server(server), ws(std::move(socket)), id(id) {
        tokens = server.settings.messageBurst;
        refilled = Clock::now();
    }

    void Start() {
        ws.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
        ws.read_message_max(server.settings.maxMessageBytes);
        ws.async_accept([self = shared_from_this()](beast::error_code ec) {
            if (ec) return self->Closed();
            // Counted before the test, so with maxConnections 100 the hundred-and-first is turned
            // away. accepted must be set before the error is sent too, since Send() drops frames
            // until then. No read is started for a refused client.
            self->server.statConnections++;
            self->accepted = true;
            if (static_cast<int32_t>(self->server.statConnections.load()) > self->server.settings.maxConnections) {
                self->Send(ErrorFrame(ErrorCode::ServerFull, "the server holds too many connections", "connect"));
                self->CloseAfterWrites();
                return;
            }
            self->Read();
        });
    }

    void Read() {
        ws.async_read(buffer, [self = shared_from_this()](beast::error_code ec, std::size_t) {
            if (ec) return self->Closed();
            if (!self->ws.got_text()) {
                self->buffer.consume(self->buffer.size());
                self->server.statRefused++;
                self->Send(ErrorFrame(ErrorCode::InvalidRequest, "frames are JSON text", ""));
            } else {
                const std::string text = beast::buffers_to_string(self->buffer.data());
                self->buffer.consume(self->buffer.size());
                self->server.Handle(self, text);
            }
            if (!self->closing) self->Read();
        });
    }

    // Takes one message from the connection's budget; false when it is spent.
    bool Spend() {
        const auto now = Clock::now();
        const double elapsed = std::chrono::duration<double>(now - refilled).count();
        refilled = now;
        // A token bucket: tokens refill with the time passed, up to messageBurst. With a burst of
        // 20 and 10 messages per second, 20 frames pass at once, and after that one every 0.1 s.
        tokens = std::min<double>(server.settings.messageBurst, tokens + elapsed * server.settings.messagesPerSecond);
        if (tokens < 1.0) return false;
        tokens -= 1.0;
        return true;
    }

    void Send(const Frame& f) {
        if (closing || !accepted) return;
        // pendingBytes covers the frames queued and the one being written, so a client that stops
        // reading runs into maxPendingBytes instead of growing the queue without end.
        pendingBytes += f->size();
        if (pendingBytes > server.settings.maxPendingBytes) {
            server.Log("closing a connection that does not read its frames");
            Abort();
            return;
        }
        out.push_back(f);
        if (!writing) Write();
    }

    void Write() {
        writing = true;
        ws.text(true);
        // The buffer points into the front frame, which therefore stays in out until the
        // completion handler pops it; Abort() must leave the queue alone for the same reason.
        ws.async_write(asio::buffer(*out.front()), [self = shared_from_this()](beast::error_code ec, std::size_t) {
            self->pendingBytes -= self->out.front()->size();
            self->out.pop_front();
            self->writing = false;
            if (ec) return self->Abort();
            if (!self->out.empty()) self->Write();
            else if (self->closeWhenWritten) self->DoClose();
        });
    }

    // With a write in progress the close is left to its completion handler, once the queue is
    // empty; closing at once would cut off the error frame just queued.
    void CloseAfterWrites() {
        closeWhenWritten = true;
        if (!writing) DoClose();
    }

    void DoClose() {
        if (closing) return;
        closing = true;
        ws.async_close(websocket::close_code::normal, [self = shared_from_this()](beast::error_code) { self->Closed(); });
    }

    // Cuts the connection at once (stop, slow reader, write failure).
    void Abort() {
        closing = true;
        beast::error_code ignored;
        beast::get_lowest_layer(ws).socket().close(ignored);
        Closed();
    }

    void Closed() {
        // Read errors, write errors, aborts and completed closes can all end here for one session;
        // finished lets the first through, so that the connection count and the room's member are
        // given up once.
        if (finished) return;
        finished = true;
        closing = true;
        if (accepted) server.statConnections--;
        server.Dropped(shared_from_this());
    }

    RoomServer::Impl& server;
    websocket::stream<beast::tcp_stream> ws;
    beast::flat_buffer buffer;
    std::deque<Frame> out;
    std::size_t pendingBytes = 0;
    bool writing = false, closing = false, closeWhenWritten = false, finished = false, accepted = false;
    uint64_t id;
    double tokens;
    Clock::time_point refilled;

    bool connected = false;
    std::string userId, nickname, version;
    std::pair<std::string, std::string> roomKey;  // empty name: in the lobby
    int32_t actor = 0;
};

// ---- accepting and reading ----

void RoomServer::Impl::Accept() {
    // Takes one connection, then arms itself again, also after a failed accept. StopNow() sets
    // stopping before it closes the acceptor, so the cancelled accept is neither logged nor
    // repeated.
    acceptor.async_accept([this](beast::error_code ec, tcp::socket socket) {
        if (ec) {
            if (!stopping) Log("accept failed: " + ec.message());
        } else {
            beast::error_code ignored;
            socket.set_option(tcp::no_delay(true), ignored);
            auto s = std::make_shared<Session>(*this, std::move(socket), nextSessionId++);
            sessions.insert(s.get());
            s->Start();
        }
        if (!stopping && acceptor.is_open()) Accept();
    });
}

void RoomServer::Impl::Handle(const std::shared_ptr<Session>& s, std::string_view text) {
    // The budget is charged before parsing, so malformed text uses it up as well.
    if (!s->Spend()) {
        statRefused++;
        s->Send(ErrorFrame(ErrorCode::RateLimited, "more frames per second than the server allows", ""));
        return;
    }
    ReadResult r = ReadClientMessage(text, settings.limits);
    if (!r.message) {
        statRefused++;
        s->Send(ErrorFrame(ErrorCode::InvalidRequest, r.error, r.op));
        return;
    }
    const ClientMessage& m = *r.message;
    if (m.op != Op::Connect && !s->connected) {
        s->Send(ErrorFrame(ErrorCode::NotAllowed, "connect first", r.op));
        return;
    }
    switch (m.op) {
        case Op::Connect: OnConnect(*s, m); break;
        case Op::Create: OnCreate(s, m, false); break;
        case Op::JoinOrCreate: OnCreate(s, m, true); break;
        case Op::Join: OnJoin(s, m); break;
        case Op::JoinRandom: OnJoinRandom(s, m); break;
        case Op::Leave: OnLeave(*s); break;
        case Op::SetRoom: OnSetRoom(*s, m); break;
        case Op::SetPlayerProps: OnSetPlayerProps(*s, m); break;
        case Op::Event: OnEvent(*s, m); break;
    }
}

// Called once per session, by Closed(). The member is looked up while roomKey still stands;
// whether its place is kept is for MemberDropped() to decide by the room's ttl.
void RoomServer::Impl::Dropped(const std::shared_ptr<Session>& s) {
    sessions.erase(s.get());
    if (Room* room = CurrentRoom(*s)) MemberDropped(*room, s->actor);
    s->roomKey = {};
}

// ---- connection and lobby ----

void RoomServer::Impl::OnConnect(Session& s, const ClientMessage& m) {
    if (s.connected) {
        s.Send(ErrorFrame(ErrorCode::NotAllowed, "already connected", "connect"));
        return;
    }
    s.connected = true;
    s.userId = m.userId;
    s.nickname = m.nickname;
    s.version = m.version;
    s.Send(MakeFrame(Json{{"op", "connected"}, {"userId", s.userId}, {"version", s.version}}));
    SendLobby(s);
}

// Lists one version's visible rooms, closed ones too. The players figure includes dropped members
// whose place is held, the same count that Enter() tests against maxPlayers.
Frame RoomServer::Impl::LobbyFrame(const std::string& version) {
    Json list = Json::array();
    for (const auto& [key, room] : rooms) {
        if (key.first != version || !room->visible) continue;
        Json props = Json::object();
        for (const std::string& k : room->lobbyProps) {
            auto it = room->props.find(k);
            if (it != room->props.end()) props[k] = *it;
        }
        list.push_back(Json{{"name", room->name},
                            {"players", room->members.size()},
                            {"maxPlayers", room->maxPlayers},
                            {"open", room->open},
                            {"props", std::move(props)}});
    }
    return MakeFrame(Json{{"op", "lobby"}, {"rooms", std::move(list)}});
}

void RoomServer::Impl::SendLobby(Session& s) { s.Send(LobbyFrame(s.version)); }

void RoomServer::Impl::MarkLobby(const std::string& version) {
    // Changes within the 50 ms share one timer: the first arms it, later ones only add their
    // version to the set.
    dirtyLobbies.insert(version);
    if (lobbyFlushPending) return;
    lobbyFlushPending = true;
    // Listings go out at most every 50 ms, however busy the rooms are.
    lobbyTimer.expires_after(std::chrono::milliseconds(50));
    lobbyTimer.async_wait([this](beast::error_code ec) {
        lobbyFlushPending = false;
        if (!ec) FlushLobbies();
    });
}

void RoomServer::Impl::FlushLobbies() {
    // Each version's listing is built once and shared by its readers. Sessions inside a room are
    // passed over; OnLeave sends them a fresh listing when they come out.
    std::map<std::string, Frame> frames;
    for (const std::string& v : dirtyLobbies) frames[v] = LobbyFrame(v);
    dirtyLobbies.clear();
    for (Session* s : sessions) {
        if (!s->connected || !s->roomKey.second.empty()) continue;
        auto it = frames.find(s->version);
        if (it != frames.end()) s->Send(it->second);
    }
}

// ---- rooms ----

Room* RoomServer::Impl::CurrentRoom(Session& s) {
    // Looks the room up by key each time instead of holding a pointer. An empty name can stand for
    // the lobby because CreateRoom never makes a room without a name.
    if (s.roomKey.second.empty()) return nullptr;
    auto it = rooms.find(s.roomKey);
    return it == rooms.end() ? nullptr : it->second.get();
}

Json MemberJson(const Member& m) {
    return Json{{"actor", m.actor}, {"userId", m.userId}, {"nickname", m.nickname},
                {"active", m.session != nullptr}, {"props", m.props}};
}

Json RoomJson(const Room& r) {
    return Json{{"name", r.name}, {"visible", r.visible}, {"open", r.open}, {"maxPlayers", r.maxPlayers},
                {"ttl", r.ttlMs}, {"props", r.props}, {"lobbyProps", r.lobbyProps}, {"master", r.master}};
}

Room* RoomServer::Impl::CreateRoom(Session& s, std::string name, const RoomOptions& options,
                                   const std::string& request) {
    // The count covers rooms still alive, not rooms made in total, so a connection at its limit
    // can create again after one of its rooms has emptied.
    if (roomsMadeBy[s.id] >= settings.maxRoomsPerConnection) {
        s.Send(ErrorFrame(ErrorCode::RoomLimitReached, "this connection has made too many rooms", request));
        return nullptr;
    }
    if (name.empty()) {
        // A hidden room's name is its key: six digits from the secure source. A listed room
        // gets a signed 32-bit number, like any other name no one has to type.
        for (int attempt = 0; attempt < 32 && name.empty(); ++attempt) {
            std::string candidate = options.visible
                                        ? std::to_string(static_cast<int32_t>(SecureRandom32()))
                                        : std::to_string(SecureUniform(100000, 999999));
            // Names need to be unique only within a version. After 32 taken candidates the loop
            // gives up, so a crowded range of names cannot stall the server.
            if (!rooms.count({s.version, candidate})) name = std::move(candidate);
        }
        if (name.empty()) {
            s.Send(ErrorFrame(ErrorCode::InternalError, "no free room name", request));
            return nullptr;
        }
    } else if (rooms.count({s.version, name})) {
        s.Send(ErrorFrame(ErrorCode::RoomExists, "a room of that name exists", request));
        return nullptr;
    }
    auto room = std::make_unique<Room>();
    room->version = s.version;
    room->name = name;
    room->visible = options.visible;
    room->maxPlayers = options.maxPlayers;
    room->ttlMs = options.ttlMs;
    room->lobbyProps = options.lobbyProps;
    room->creator = s.id;
    // Taken before the map gets ownership. The caller must Enter() the room next, since a room is
    // removed only when a member's removal leaves it empty.
    Room* raw = room.get();
    rooms[{s.version, name}] = std::move(room);
    roomsMadeBy[s.id]++;
    statRooms = rooms.size();
    return raw;
}

void RoomServer::Impl::OnCreate(const std::shared_ptr<Session>& s, const ClientMessage& m, bool orJoin) {
    const char* request = orJoin ? "joinOrCreate" : "create";
    if (CurrentRoom(*s)) {
        s->Send(ErrorFrame(ErrorCode::NotAllowed, "leave the current room first", request));
        return;
    }
    if (orJoin) {
        // An existing room is entered with rejoinOnly false, so joinOrCreate both returns a user
        // to a held place and admits a new one; the options count only when the room has to be
        // made.
        auto it = rooms.find({s->version, m.room});
        if (it != rooms.end()) {
            Enter(s, *it->second, request, false, m.props);
            return;
        }
    }
    if (Room* room = CreateRoom(*s, m.room, m.options, request)) Enter(s, *room, request, false, m.props);
}

void RoomServer::Impl::OnJoin(const std::shared_ptr<Session>& s, const ClientMessage& m) {
    if (CurrentRoom(*s)) {
        s->Send(ErrorFrame(ErrorCode::NotAllowed, "leave the current room first", "join"));
        return;
    }
    auto it = rooms.find({s->version, m.room});
    if (it == rooms.end()) {
        s->Send(ErrorFrame(ErrorCode::RoomNotFound, "no room of that name", "join"));
        return;
    }
    Enter(s, *it->second, "join", m.rejoin, m.props);
}

void RoomServer::Impl::OnJoinRandom(const std::shared_ptr<Session>& s, const ClientMessage& m) {
    if (CurrentRoom(*s)) {
        s->Send(ErrorFrame(ErrorCode::NotAllowed, "leave the current room first", "joinRandom"));
        return;
    }
    // Takes the first match in key order. The tests cover the refusals of Enter(), which would
    // otherwise end the search with an error instead of moving on to the next room.
    for (auto& [key, room] : rooms) {
        if (key.first != s->version || !room->visible || !room->open) continue;
        if (m.expectedMaxPlayers != 0 && room->maxPlayers != m.expectedMaxPlayers) continue;
        if (room->maxPlayers != 0 && static_cast<int32_t>(room->members.size()) >= room->maxPlayers) continue;
        if (room->FindUser(s->userId)) continue;
        Enter(s, *room, "joinRandom", false, m.props);
        return;
    }
    s->Send(ErrorFrame(ErrorCode::NoRandomRoom, "no open room found", "joinRandom"));
}

void RoomServer::Impl::Enter(const std::shared_ptr<Session>& s, Room& room, const std::string& request,
                             bool rejoinOnly, const Json& props) {
    // A held place is checked before open and maxPlayers, so a dropped member gets back into a
    // closed or full room: with maxPlayers 2 and one of two members dropped, a newcomer is refused
    // as full, while the dropped user returns.
    Member* held = room.FindUser(s->userId);
    if (held && held->session) {
        s->Send(ErrorFrame(ErrorCode::SameUserInRoom, "the same user id is already in the room", request));
        return;
    }
    bool rejoined = false;
    if (held) {
        // The dropped member comes back in its own place, under its own actor number.
        if (held->expiry) held->expiry->cancel();
        held->expiry.reset();
        held->session = s;
        held->nickname = s->nickname;
        MergeProps(held->props, props);
        rejoined = true;
    } else if (rejoinOnly) {
        s->Send(ErrorFrame(ErrorCode::NoPlaceHeld, "no place is held for this user in the room", request));
        return;
    } else {
        if (!room.open) {
            s->Send(ErrorFrame(ErrorCode::RoomClosed, "the room is closed", request));
            return;
        }
        if (room.maxPlayers != 0 && static_cast<int32_t>(room.members.size()) >= room.maxPlayers) {
            s->Send(ErrorFrame(ErrorCode::RoomFull, "the room is full", request));
            return;
        }
        Member m;
        m.actor = room.nextActor++;
        m.userId = s->userId;
        m.nickname = s->nickname;
        MergeProps(m.props, props);
        m.session = s;
        room.members.push_back(std::move(m));
        held = &room.members.back();
        statMembers++;
    }
    s->roomKey = {room.version, room.name};
    s->actor = held->actor;
    bool masterChanged = false;
    // Master 0 means nobody is active, so whoever enters leads. This comes before the joined frame
    // is built, whose room record then names the right master.
    if (room.master == 0) {
        room.master = held->actor;
        masterChanged = true;
    }
    Json members = Json::array();
    for (const Member& m : room.members) members.push_back(MemberJson(m));
    s->Send(MakeFrame(Json{{"op", "joined"}, {"actor", held->actor}, {"rejoined", rejoined},
                           {"room", RoomJson(room)}, {"members", std::move(members)}}));
    // A late joiner or a rejoiner first gets the room's cache in send order; newer events are
    // queued behind it on the same connection.
    for (const Frame& f : room.cache) s->Send(f);
    const Frame joined = MakeFrame(Json{{"op", "memberJoined"}, {"member", MemberJson(*held)}, {"rejoined", rejoined}});
    const Frame master = MakeFrame(Json{{"op", "masterChanged"}, {"master", room.master}});
    for (Member& m : room.members) {
        if (!m.session || m.session == s) continue;
        m.session->Send(joined);
        if (masterChanged) m.session->Send(master);
    }
    if (room.visible) MarkLobby(room.version);
}

// Keeps the rule that master is an active member or 0. The first active member in the list, the
// one with the lowest actor number, takes over. If actor 1 of 1, 2 and 3 drops, 2 leads, and goes
// on leading after 1 returns.
void RoomServer::Impl::HandOver(Room& room) {
    const Member* current = room.Find(room.master);
    if (current && current->session) return;
    int32_t next = 0;
    for (const Member& m : room.members)
        if (m.session) {
            next = m.actor;
            break;
        }
    if (next == room.master) return;
    room.master = next;
    if (next != 0) Broadcast(room, MakeFrame(Json{{"op", "masterChanged"}, {"master", next}}));
}

void RoomServer::Impl::RemoveMember(Room& room, int32_t actor) {
    auto it = std::find_if(room.members.begin(), room.members.end(), [&](const Member& m) { return m.actor == actor; });
    if (it == room.members.end()) return;
    const std::string userId = it->userId;
    if (it->expiry) it->expiry->cancel();
    room.members.erase(it);
    statMembers--;
    Broadcast(room, MakeFrame(Json{{"op", "memberLeft"}, {"actor", actor}, {"userId", userId}, {"inactive", false}}));
    HandOver(room);
    if (room.visible) MarkLobby(room.version);
    // Must stay last: it may destroy the room, and room is then a dangling reference for this
    // method and for its callers.
    MaybeRemoveRoom(room);
}

void RoomServer::Impl::MemberDropped(Room& room, int32_t actor) {
    Member* m = room.Find(actor);
    if (!m) return;
    if (room.ttlMs <= 0 || stopping) {
        RemoveMember(room, actor);
        return;
    }
    m->session.reset();
    m->expiry = std::make_shared<asio::steady_timer>(io, std::chrono::milliseconds(room.ttlMs));
    const auto key = std::make_pair(room.version, room.name);
    // Held weakly, as the handler needs the timer only to compare it. cancel() cannot recall a
    // handler already queued to run, so the tests inside are needed even though Enter() cancels.
    std::weak_ptr<asio::steady_timer> timer = m->expiry;
    m->expiry->async_wait([this, key, actor, timer](beast::error_code ec) {
        if (ec) return;
        auto it = rooms.find(key);
        if (it == rooms.end()) return;
        Member* held = it->second->Find(actor);
        // The member may have rejoined and dropped again under a new timer.
        if (held && !held->session && held->expiry == timer.lock()) RemoveMember(*it->second, actor);
    });
    Broadcast(room, MakeFrame(Json{{"op", "memberLeft"}, {"actor", actor}, {"userId", m->userId}, {"inactive", true}}));
    // The lobby is not marked, because a held place still counts in the listing.
    HandOver(room);
}

void RoomServer::Impl::MaybeRemoveRoom(Room& room) {
    if (!room.members.empty()) return;
    auto made = roomsMadeBy.find(room.creator);
    // The creator's count falls when the room dies, whoever was last in it; an entry at zero is
    // dropped and CreateRoom makes it anew.
    if (made != roomsMadeBy.end() && --made->second <= 0) roomsMadeBy.erase(made);
    const bool listed = room.visible;
    const std::string version = room.version;
    statCached -= room.cache.size();
    rooms.erase({room.version, room.name});
    statRooms = rooms.size();
    if (listed) MarkLobby(version);
}

void RoomServer::Impl::OnLeave(Session& s) {
    Room* room = CurrentRoom(s);
    if (!room) {
        s.Send(ErrorFrame(ErrorCode::NotAllowed, "not in a room", "leave"));
        return;
    }
    const int32_t actor = s.actor;
    // The key is cleared first, so the session is back in the lobby before the others are told.
    // The listing goes out last and so already shows the place as free; room may not be used after
    // RemoveMember().
    s.roomKey = {};
    s.actor = 0;
    s.Send(MakeFrame(Json{{"op", "left"}}));
    RemoveMember(*room, actor);
    SendLobby(s);
}

void RoomServer::Impl::Broadcast(Room& room, const Frame& f) {
    for (Member& m : room.members)
        if (m.session) m.session->Send(f);
}

void RoomServer::Impl::RoomChanged(Room& room, const Json& changedProps, int32_t by) {
    Broadcast(room, MakeFrame(Json{{"op", "roomChanged"}, {"room", RoomJson(room)}, {"changed", changedProps}, {"by", by}}));
}

void RoomServer::Impl::OnSetRoom(Session& s, const ClientMessage& m) {
    Room* room = CurrentRoom(s);
    if (!room) {
        s.Send(ErrorFrame(ErrorCode::NotAllowed, "not in a room", "setRoom"));
        return;
    }
    if (room->master != s.actor) {
        statRefused++;
        s.Send(ErrorFrame(ErrorCode::NotAllowed, "only the room's master client changes the room", "setRoom"));
        return;
    }
    const bool wasVisible = room->visible;
    const RoomChange& c = m.change;
    Json changed = Json::object();
    if (c.props) {
        // Merged on a copy and tested before any field is set, so a refused change leaves the
        // whole room as it was.
        Json merged = room->props;
        MergeProps(merged, *c.props);
        if (merged.size() > settings.limits.maxPropsKeys) {
            s.Send(ErrorFrame(ErrorCode::InvalidRequest, "the room would hold too many properties", "setRoom"));
            return;
        }
        room->props = std::move(merged);
        changed = *c.props;
    }
    if (c.open) room->open = *c.open;
    if (c.visible) room->visible = *c.visible;
    // A lower maxPlayers puts nobody out, it only holds off newcomers; a new ttl counts for later
    // drops, not for timers already running.
    if (c.maxPlayers) room->maxPlayers = *c.maxPlayers;
    if (c.ttlMs) room->ttlMs = *c.ttlMs;
    if (c.lobbyProps) room->lobbyProps = *c.lobbyProps;
    RoomChanged(*room, changed, s.actor);
    // The earlier visibility counts too: a room that has just been hidden must vanish from the
    // listings.
    if (wasVisible || room->visible) MarkLobby(room->version);
}

void RoomServer::Impl::OnSetPlayerProps(Session& s, const ClientMessage& m) {
    Room* room = CurrentRoom(s);
    if (!room) {
        s.Send(ErrorFrame(ErrorCode::NotAllowed, "not in a room", "setPlayerProps"));
        return;
    }
    Member* me = room->Find(s.actor);
    Json merged = me->props;
    MergeProps(merged, m.props);
    if (merged.size() > settings.limits.maxPropsKeys) {
        s.Send(ErrorFrame(ErrorCode::InvalidRequest, "the member would hold too many properties", "setPlayerProps"));
        return;
    }
    me->props = std::move(merged);
    Broadcast(*room, MakeFrame(Json{{"op", "playerProps"}, {"actor", s.actor}, {"props", me->props}}));
}

// Returns an empty string when the action may pass, otherwise the reason for refusing it. With
// seats ["u1", "", "u2"] and u1 as master, u1 may act for seats 0 and 1, and for seat 2 only while
// u2 is dropped or gone; u2 may act for seat 2 alone.
std::string RoomServer::Impl::CheckAction(Room& room, Session& s, const Json& payload) {
    const bool isMaster = room.master == s.actor;
    if (!payload.is_object()) return "a game action needs an object payload";
    auto data = payload.find("eventData");
    if (data == payload.end() || !data->is_object()) return "a game action needs \"eventData\"";
    auto type = data->find("$type");
    // The end marker is recognised by the end of its type name and needs no PlayerIdx, so it is
    // tested before the seat.
    if (type != data->end() && type->is_string() && EndsWith(type->get_ref<const std::string&>(), "GameOverMarker"))
        return isMaster ? std::string() : "only the master client ends the game";
    auto idx = data->find("PlayerIdx");
    if (idx == data->end() || !idx->is_number_integer()) return "a game action needs \"PlayerIdx\"";
    const int64_t seat = idx->get<int64_t>();
    if (seat == -1) return isMaster ? std::string() : "only the master client sends actions of no seat";
    auto seats = room.props.find("seats");
    if (seats == room.props.end() || !seats->is_array()) return "the room has no seat table";
    if (seat < 0 || seat >= static_cast<int64_t>(seats->size())) return "no such seat";
    const Json& owner = (*seats)[static_cast<std::size_t>(seat)];
    const std::string ownerId = owner.is_string() ? owner.get<std::string>() : std::string();
    if (!ownerId.empty() && ownerId == s.userId) return {};
    if (isMaster) {
        // The master plays the computer seats and the seats of players who are gone.
        const Member* held = ownerId.empty() ? nullptr : room.FindUser(ownerId);
        if (!held || !held->session) return {};
    }
    return "seat " + std::to_string(seat) + " is not played by the sender";
}

void RoomServer::Impl::OnEvent(Session& s, const ClientMessage& m) {
    Room* room = CurrentRoom(s);
    if (!room) {
        s.Send(ErrorFrame(ErrorCode::NotAllowed, "not in a room", "event"));
        return;
    }
    auto refuse = [&](int32_t code, const std::string& why) {
        statRefused++;
        s.Send(ErrorFrame(code, why, "event"));
    };
    if (m.code != 100) return refuse(ErrorCode::InvalidRequest, "the only event code is 100");
    // Tested on the raw text before it is parsed, since dumping the envelope later recurses once
    // per nesting level.
    if (!JsonNestingDepth(m.content, 32)) return refuse(ErrorCode::InvalidRequest, "the event nests too deep");
    Json envelope = Json::parse(m.content, nullptr, false);
    if (envelope.is_discarded() || !envelope.is_object()) return refuse(ErrorCode::InvalidRequest, "the event is not a JSON object");
    auto nameIt = envelope.find("event");
    if (nameIt == envelope.end() || !nameIt->is_string()) return refuse(ErrorCode::InvalidRequest, "the event has no name");
    const std::string name = nameIt->get<std::string>();
    const bool isMaster = room->master == s.actor;
    if (IsLeaderEvent(name) && !isMaster)
        return refuse(ErrorCode::NotAllowed, "only the master client sends \"" + name + "\"");
    auto payload = envelope.find("payload");
    if (CarriesAction(name)) {
        const std::string why = CheckAction(*room, s, payload == envelope.end() ? Json() : *payload);
        if (!why.empty()) return refuse(ErrorCode::NotAllowed, why);
    }
    // The client's own text is relayed unless a senderId has to be rewritten; a payload without
    // one is not given one, as the outer frame carries senderId in any case.
    std::string content = m.content;
    if (payload != envelope.end() && payload->is_object() && payload->contains("senderId")) {
        // Whatever sender the client wrote, the relayed event names the real one.
        (*payload)["senderId"] = s.userId;
        content = envelope.dump();
    }
    // An event meant for a full cache is refused outright: relaying it uncached would leave late
    // joiners without an action the others have seen.
    if (m.cache != CacheMode::None && room->cache.size() >= settings.maxCachedEvents)
        return refuse(ErrorCode::NotAllowed, "the room's event cache is full");
    const Frame f = MakeFrame(Json{{"op", "event"}, {"code", 100}, {"sender", s.actor}, {"senderId", s.userId},
                                   {"cache", CacheModeName(m.cache)}, {"content", std::move(content)}});
    // Room and global events both outlive their sender: a late joiner must see every action of
    // the game, including those of players who have left.
    if (m.cache != CacheMode::None) {
        room->cache.push_back(f);
        statCached++;
    }
    statRelayed++;
    // The sender is a member too and receives its own event, in the same order as the rest.
    Broadcast(*room, f);
}

void RoomServer::Impl::StopNow() {
    if (stopping) return;
    // Set first: MemberDropped() then removes members at once instead of starting timers, and
    // Accept() does not arm itself again.
    stopping = true;
    beast::error_code ignored;
    acceptor.close(ignored);
    lobbyTimer.cancel();
    signals.cancel(ignored);
    // A copy, because each Abort() leads to Dropped(), which erases from sessions.
    std::vector<Session*> open(sessions.begin(), sessions.end());
    for (Session* s : open) s->Abort();
    rooms.clear();
    statRooms = 0;
    // Ends Run() even though aborted operations still have handlers waiting.
    io.stop();
}

// ---- RoomServer ----

RoomServer::RoomServer(ServerSettings settings) : _impl(std::make_unique<Impl>(std::move(settings))) {}

RoomServer::~RoomServer() {
    if (_impl) {
        _impl->rooms.clear();
        _impl->sessions.clear();
    }
}

// Binds and arms the first accept; connections are served once Run() is going. The returned port
// is the one actually bound, which differs from the setting when that is 0 and the system picks
// one.
uint16_t RoomServer::Listen() {
    Impl& s = *_impl;
    beast::error_code ec;
    const auto address = asio::ip::make_address(s.settings.bindAddress, ec);
    if (ec) throw std::runtime_error("not an address: " + s.settings.bindAddress);
    const tcp::endpoint endpoint(address, s.settings.port);
    s.acceptor.open(endpoint.protocol(), ec);
    // Lets a restarted server bind while old connections linger in TIME_WAIT. Each step runs only
    // while ec is clear, so the message below names the first failure.
    if (!ec) s.acceptor.set_option(asio::socket_base::reuse_address(true), ec);
    if (!ec) s.acceptor.bind(endpoint, ec);
    if (!ec) s.acceptor.listen(asio::socket_base::max_listen_connections, ec);
    if (ec) throw std::runtime_error("cannot listen on " + s.settings.bindAddress + ":" +
                                     std::to_string(s.settings.port) + ": " + ec.message());
    s.Accept();
    return s.acceptor.local_endpoint().port();
}

void RoomServer::StopOnSignals() {
    Impl& s = *_impl;
    s.signals.add(SIGINT);
    s.signals.add(SIGTERM);
    // Runs as an ordinary handler inside Run(), not in signal context, so it may log and touch the
    // rooms.
    s.signals.async_wait([&s](beast::error_code ec, int sig) {
        if (ec) return;
        s.Log(std::string("stopping on ") + (sig == SIGINT ? "SIGINT" : "SIGTERM"));
        s.StopNow();
    });
}

void RoomServer::Run() { _impl->io.run(); }

void RoomServer::Stop() {
    Impl* s = _impl.get();
    // Posted so that StopNow() runs on the thread in Run(), where the unlocked state belongs; the
    // server object must live until then, as the lambda holds a plain pointer.
    asio::post(s->io, [s] { s->StopNow(); });
}

ServerStats RoomServer::Stats() const {
    const Impl& s = *_impl;
    // Each counter is read separately, so the figures may not belong to the same moment.
    ServerStats st;
    st.connections = s.statConnections;
    st.rooms = s.statRooms;
    st.members = s.statMembers;
    st.cachedEvents = s.statCached;
    st.eventsRelayed = s.statRelayed;
    st.framesRefused = s.statRefused;
    return st;
}

}  // namespace kt::roomserver
