#include "server/room_server.h"

#include "server/protocol/room_events.h"

#include <malloc.h>
#include <sys/random.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <deque>
#include <functional>
#include <iostream>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

namespace kt::roomserver {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;
using Frame = std::shared_ptr<const std::string>;

namespace {

void SecureBytes(void* out, std::size_t size) {
    auto* p = static_cast<unsigned char*>(out);
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n = getrandom(p + got, size - got, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw std::runtime_error("getrandom failed");
        }
        got += static_cast<std::size_t>(n);
    }
}

}  // namespace

uint32_t SecureRandom32() {
    uint32_t value = 0;
    SecureBytes(&value, sizeof value);
    return value;
}

uint64_t SecureRandom64() {
    uint64_t value = 0;
    SecureBytes(&value, sizeof value);
    return value;
}

std::string NewRoomKey() {
    // Uniform over [lo, hi] without modulo bias; the top of the range is a key like any other.
    constexpr uint64_t lo = 1000000000ull, hi = 9999999999ull, span = hi - lo + 1;
    constexpr uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    for (;;) {
        const uint64_t r = SecureRandom64();
        if (r < limit) return std::to_string(lo + r % span);
    }
}

std::string NewRejoinSecret() {
    unsigned char bytes[16];
    SecureBytes(bytes, sizeof bytes);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (unsigned char b : bytes) {
        out += kHex[b >> 4];
        out += kHex[b & 15];
    }
    return out;
}

namespace {

// The rooms one random join tries at most before it reports that none is open.
constexpr std::size_t kMaxRandomJoinTries = 64;

// Every text a frame carries was read as valid UTF-8 or cut on a character boundary; should one
// still not be, it is written with a replacement character rather than throwing mid-handler.
Frame MakeFrame(const Json& j) {
    return std::make_shared<const std::string>(j.dump(-1, ' ', false, Json::error_handler_t::replace));
}

// Compares without stopping at the first difference, so the time taken tells nothing of the
// secret. An empty secret matches nothing.
bool SecretsMatch(const std::string& given, const std::string& held) {
    if (given.empty() || held.empty() || given.size() != held.size()) return false;
    unsigned char diff = 0;
    for (std::size_t i = 0; i < held.size(); ++i) diff |= static_cast<unsigned char>(given[i] ^ held[i]);
    return diff == 0;
}

// Size of a JSON value as text (what it costs to send and to keep).
std::size_t JsonBytes(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace).size(); }

Frame ErrorFrame(int32_t code, const std::string& message, const std::string& request) {
    return MakeFrame(ErrorFrameJson(code, message, request));
}

void MergeProps(Json& into, const Json& change) {
    for (auto it = change.begin(); it != change.end(); ++it) {
        if (it.value().is_null()) into.erase(it.key());
        else into[it.key()] = it.value();
    }
}

}  // namespace

using Strand = asio::strand<asio::io_context::executor_type>;

class Session;

struct Member {
    int32_t actor = 0;
    std::string userId, nickname;
    Json props = Json::object();
    std::shared_ptr<Session> session;  // null while the member is inactive (dropped)
    std::shared_ptr<asio::steady_timer> expiry;
    // Given at the first join, to that connection alone; only it takes the place back. Never
    // logged.
    std::string secret;
    std::size_t cachedBytes = 0;  // of the room's cache, this member's events

    // Read as the client reads it: a member type of 1 or 2 (the reader takes no other value).
    bool Spectator() const {
        auto it = props.find(room_events::kSpectatorProperty);
        if (it == props.end()) return false;
        const std::optional<int64_t> type = WholeNumber(*it, 0, 2);
        return type && *type != 0;
    }
};

// One event of the room's cache, with what a rematch and the byte bounds need to know of it.
struct CachedEvent {
    Frame frame;
    int32_t actor = 0;
    bool ofGame = false;  // an action or a start: the finished game's go at the next start
};

// What the lobby listing and join-random read of a room. The room writes it from its strand
// under the directory lock, so the lobby never reaches into a room another thread is changing.
struct Listing {
    bool visible = true, open = true;
    int32_t maxPlayers = 0;
    std::size_t players = 0;
    std::size_t live = 0;  // members with a link: a room of none is offered to no random join
    Json props = Json::object();
    std::vector<std::string> users;
};

// A room and everything in it belong to its strand: requests for the room are posted there, so
// the rooms of one server run side by side on the I/O threads without a lock.
struct Room {
    explicit Room(Strand s) : strand(std::move(s)) {}

    Strand strand;
    std::string version, name;
    bool visible = true, open = true;
    int32_t maxPlayers = 0, ttlMs = 0;
    // The places its maker gave it: a change of the room may lower the player limit, never raise
    // it past these (0: no limit).
    int32_t seatLimit = 0;
    Json props = Json::object();
    std::vector<std::string> lobbyProps;
    std::vector<Member> members;  // in actor order
    int32_t nextActor = 1;
    int32_t master = 0;  // 0: no active player
    std::vector<CachedEvent> cache;
    std::size_t cacheBytes = 0;
    uint64_t creator = 0;
    // The game being played: the seed of the master's last start, and the number the next
    // action must carry (the index it takes in every peer's log).
    std::optional<int64_t> gameSeed;
    int64_t nextAction = 0;
    // Who plays each seat of the current game: the actor of the member the seat table named at
    // the start (0: a computer seat, or no such member then). A later member under the same
    // user id is someone else.
    std::vector<int32_t> seatActors;
    // The last action relayed, without its number: the same action of the same seat again is a
    // repeat, whatever number it carries.
    int64_t lastActionSeat = -2;
    std::string lastAction;

    // Under the directory lock: joins on their way to the strand (an empty room waiting for
    // one is not removed), and the lobby's copy.
    int32_t pendingEnters = 0;
    Listing listing;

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
    Member* FindSession(const Session* s) {
        for (Member& m : members)
            if (m.session.get() == s) return &m;
        return nullptr;
    }
    // Spectators take no place of the player limit.
    std::size_t Players() const {
        return static_cast<std::size_t>(
            std::count_if(members.begin(), members.end(), [](const Member& m) { return !m.Spectator(); }));
    }
    std::size_t Live() const {
        return static_cast<std::size_t>(
            std::count_if(members.begin(), members.end(), [](const Member& m) { return m.session != nullptr; }));
    }
};

using RoomPtr = std::shared_ptr<Room>;
using RoomKey = std::pair<std::string, std::string>;  // (version, name)

struct Shard {
    asio::io_context io{1};
    asio::executor_work_guard<asio::io_context::executor_type> work{io.get_executor()};
    std::thread thread;
};

std::vector<std::unique_ptr<Shard>> MakeShards(unsigned threads) {
    if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::unique_ptr<Shard>> shards;
    for (unsigned i = 0; i < threads; ++i) shards.push_back(std::make_unique<Shard>());
    return shards;
}

// Threads: every connection has a strand and every room has one, spread over the shards (one
// io_context and one thread each). A connection reads and parses its frames on its strand and
// posts what concerns its room to the room's strand; the room sends by posting to each member's
// strand. A join or a leave pauses the connection's reading until the room has answered, so a
// connection's requests keep their order. The directory (room names, the lobby, the sessions,
// rooms made per connection) is under one lock, taken only when rooms are made, joined, left or
// listed, never for an event. Shard 0 (the acceptor, the signals, the lobby timer) runs on the
// thread that calls Run.
struct RoomServer::Impl {
    explicit Impl(ServerSettings s)
        : settings(std::move(s)),
          shards(MakeShards(settings.threads)),
          acceptor(shards[0]->io),
          acceptRetry(shards[0]->io),
          lobbyTimer(shards[0]->io),
          signals(shards[0]->io) {}

    ServerSettings settings;
    // The TLS context of every link when the settings name a certificate and key (Listen).
    std::unique_ptr<asio::ssl::context> tls;
    std::vector<std::unique_ptr<Shard>> shards;  // first: destroyed after everything using them
    tcp::acceptor acceptor;
    asio::steady_timer acceptRetry;
    int acceptBackoff = 0;  // accept failures in a row for want of descriptors
    asio::steady_timer lobbyTimer;
    asio::signal_set signals;
    std::size_t nextShard = 0;  // accept handler only
    std::atomic<bool> stopping{false};

    std::mutex mutex;  // the directory:
    bool lobbyArmed = false;
    std::unordered_set<std::string> dirtyLobbies;  // versions whose room listing changed
    // Each version's lobby as last sent out (at most every 50 ms): the whole first page, which a
    // connect or a return to the lobby gets as it is (no connect rebuilds it), and the entries
    // it lists by room name, which the next change is told against ("lobbyChanged": the entries
    // that changed or came, the names that went). A client given the page and then every change
    // holds what a page built now would show.
    struct LobbyState {
        Frame page;
        std::map<std::string, std::string> listed;  // room name -> its entry as JSON text
        std::size_t more = 0;
    };
    std::map<std::string, LobbyState> lobbies;
    std::map<RoomKey, RoomPtr> rooms;
    std::map<uint64_t, int32_t> roomsMadeBy;
    struct SessionEntry {
        std::weak_ptr<Session> session;
        std::string version;
        bool inLobby = false;  // connected and in no room
    };
    std::unordered_map<Session*, SessionEntry> sessions;
    uint64_t nextSessionId = 1;
    std::map<asio::ip::address, int32_t> connectionsByAddress;
    // The joins that found no room, per address: a budget of the address, so a new connection
    // does not refill it. Kept while spent (an address whose budget is whole again is dropped).
    struct FailedJoins {
        double tokens = 0;
        Clock::time_point refilled;
    };
    std::map<asio::ip::address, FailedJoins> failedJoinsByAddress;
    // Links that have not sent "connect", oldest first (some may have connected or closed since).
    std::deque<std::weak_ptr<Session>> unconnectedLinks;
    std::size_t unconnectedCount = 0;

    std::atomic<std::size_t> statConnections{0}, statRooms{0}, statMembers{0}, statCached{0}, statCachedBytes{0};
    std::atomic<uint64_t> statRelayed{0}, statRefused{0}, statHandlerFailures{0}, statCut{0};
    std::atomic<std::size_t> statUnconnected{0};
    // Rooms and links gone since the heap was last trimmed (see Housekeeping).
    std::atomic<uint64_t> released{0};
    asio::steady_timer housekeeping{shards[0]->io};

    void Log(const std::string& line) {
        if (settings.log) settings.log(line);
        else std::cerr << "kt-room-server: " << line << '\n';
    }

    void Accept();
    // On the connection's strand; false: the connection reads on when its room has answered.
    bool Handle(const std::shared_ptr<Session>& s, std::string_view text);
    void Dropped(const std::shared_ptr<Session>& s);

    // Requests, on the connection's strand.
    void OnConnect(Session& s, const ClientMessage& m);
    bool OnCreate(const std::shared_ptr<Session>& s, ClientMessage& m, bool orJoin);
    bool OnJoin(const std::shared_ptr<Session>& s, ClientMessage& m);
    bool OnJoinRandom(const std::shared_ptr<Session>& s, ClientMessage& m);
    bool OnLeave(const std::shared_ptr<Session>& s);
    void OnSetRoom(const std::shared_ptr<Session>& s, ClientMessage& m);
    void OnSetPlayerProps(const std::shared_ptr<Session>& s, ClientMessage& m);
    void OnEvent(const std::shared_ptr<Session>& s, const ClientMessage& m);

    // A handler that throws must not take the server down: it is logged, and the connection it
    // served (when there is one) gets an internal error and is closed.
    void HandlerFailed(const std::shared_ptr<Session>& s, const char* where, const std::exception& e);

    // Runs f(roomPtr) on the room's strand (nothing once the server stops); `requester` is the
    // connection a failure closes.
    template <class F>
    void AtRoom(const RoomPtr& room, F f, std::shared_ptr<Session> requester = nullptr) {
        asio::post(room->strand, [this, room, f = std::move(f), requester = std::move(requester)]() mutable {
            if (stopping.load(std::memory_order_relaxed)) return;
            try {
                f(room);
            } catch (const std::exception& e) {
                HandlerFailed(requester, "a room", e);
            }
        });
    }
    // A random join on its way: what it looks for and the rooms it has already found full or
    // closed when it got there.
    struct RandomJoin {
        int32_t expectedMaxPlayers = 0;
        std::vector<std::string> tried;
    };
    // `probed`: a rejoin that waited for the member's old link to answer a ping sent then.
    void PostEnter(const std::shared_ptr<Session>& s, const RoomPtr& room, std::string request, bool rejoinOnly,
                   Json props, std::optional<RandomJoin> random = std::nullopt, std::string secret = {},
                   std::optional<Clock::time_point> probed = std::nullopt);

    // With the directory lock held.
    RoomPtr CreateRoom(Session& s, std::string name, const RoomOptions& options, const std::string& request);
    void MarkLobbyLocked(const std::string& version);
    // The version's page; `tell`: the lobby clients to be told of a change found meanwhile, to
    // be sent once the lock is released.
    using Telling = std::vector<std::pair<std::shared_ptr<Session>, Frame>>;
    Frame LobbyFrameLocked(const std::string& version, Telling& tell);
    // Builds the version's page again; returns the change from the one sent before (null when
    // nothing changed).
    Frame RefreshLobbyLocked(const std::string& version);
    bool HasRoomsLocked(const std::string& version) const;
    // The first listed open room with a free place that the random join has not tried yet, its
    // join counted in pendingEnters; null when there is none.
    RoomPtr PickRandomRoomLocked(const Session& s, const RandomJoin& random);

    // On the room's strand.
    void Enter(const std::shared_ptr<Session>& s, const RoomPtr& room, const std::string& request, bool rejoinOnly,
               const std::string& secret, Json props, std::optional<RandomJoin> random,
               std::optional<Clock::time_point> probed);
    void Leave(const std::shared_ptr<Session>& s, Room& room);
    void RemoveMember(Room& room, int32_t actor);
    void MemberDropped(const RoomPtr& room, const Session* s);
    void HandOver(Room& room);
    void MaybeRemoveRoom(Room& room);
    // Over the server's cache budget: the rooms with no live member go (their members' places
    // with them), the longest abandoned no sooner than the others; at most once a second.
    void EvictAbandonedRooms();
    std::atomic<int64_t> lastEviction{0};
    void PublishListing(Room& room, bool wasVisible);
    // Why the action is refused, or empty; takesNumber: it is the room's next entry.
    // hostile: no honest peer sends it (the room is told who did).
    // bareAction: the seat and the action without its number, kept once it is relayed.
    std::string CheckAction(Room& room, const Member& sender, const Json& payload, bool& takesNumber, bool& hostile,
                            std::pair<int64_t, std::string>& bareAction);
    // The master's start of a game: the game's number, and the previous game leaves the cache.
    void StartGame(Room& room, const Json& payload);
    void DropCached(Room& room, const CachedEvent& e);
    void Broadcast(Room& room, const Frame& f);
    // Only the change goes out: the properties changed ("changed", a null removes one) and the
    // room's other fields that were set ("set"); each member holds the rest.
    void RoomChanged(Room& room, const Json& changedProps, const Json& set, int32_t by);

    Frame LobbyFrame(const std::string& version);
    void SetInLobby(Session* s, bool inLobby) {
        std::lock_guard lock(mutex);
        auto it = sessions.find(s);
        if (it != sessions.end()) it->second.inLobby = inLobby;
    }
    void FlushLobbies();
    void StopNow();
    void Cleanup();
    // The connection cap, per address (false: refused); and its release when the link ends.
    bool CountAddress(const asio::ip::address& a);
    void ReleaseAddress(const asio::ip::address& a);
    // The address's budget of joins that find no room: whether one more may fail, and its cost.
    bool CanFailJoin(const asio::ip::address& a);
    void SpendFailedJoin(const asio::ip::address& a);
    // A link that has not said who it is, counted against their budget; the oldest past the
    // budget is closed. And its leaving the count (connected or closed).
    void CountUnconnected(const std::shared_ptr<Session>& s);
    void Connected(Session& s);
    void CompactUnconnectedLocked();
    // Once a second on shard 0: the heap returns what closed links and rooms freed.
    void Housekeeping();

};

// What a link has read off its socket, and the per-second cap on it: the websocket layer reads
// through this, so frames it takes in without ever handing over a message (empty continuations,
// endless fragments, control frames) still show here and cost the link, not the server.
class LinkMeter {
public:
    static constexpr std::size_t kAll = std::numeric_limits<std::size_t>::max();
    void Limit(std::size_t bytesPerSecond) {
        _limit = bytesPerSecond == 0 ? kAll : bytesPerSecond;
        _remain = std::min(_remain, _limit);
    }
    uint64_t Read() const { return _read; }

private:
    friend class beast::rate_policy_access;
    std::size_t available_read_bytes() const noexcept { return _remain; }
    std::size_t available_write_bytes() const noexcept { return kAll; }
    void transfer_read_bytes(std::size_t n) noexcept {
        _read += n;
        if (_remain != kAll) _remain = n < _remain ? _remain - n : 0;
    }
    void transfer_write_bytes(std::size_t) noexcept {}
    void on_timer() noexcept { _remain = _limit; }

    std::size_t _limit = kAll, _remain = kAll;
    uint64_t _read = 0;
};

using MeteredStream = beast::basic_stream<tcp, asio::any_io_executor, LinkMeter>;

// A link's WebSocket stream: plain, or over TLS when the server has a certificate. The session
// reaches it through With, which hands it the stream of either kind.
class LinkStream {
public:
    using Plain = websocket::stream<MeteredStream>;
    using Secure = websocket::stream<beast::ssl_stream<MeteredStream>>;

    LinkStream(tcp::socket socket, asio::ssl::context* tls) {
        if (tls) _secure.emplace(std::move(socket), *tls);
        else _plain.emplace(std::move(socket));
    }
    template <class F>
    decltype(auto) With(F&& f) {
        if (_secure) return f(*_secure);
        return f(*_plain);
    }
    Secure* TlsStream() { return _secure ? &*_secure : nullptr; }
    MeteredStream& Metered() { return _secure ? beast::get_lowest_layer(*_secure) : beast::get_lowest_layer(*_plain); }
    asio::any_io_executor get_executor() { return Metered().get_executor(); }

private:
    std::optional<Plain> _plain;
    std::optional<Secure> _secure;
};

int64_t Ticks(Clock::time_point t) { return t.time_since_epoch().count(); }

class Session : public std::enable_shared_from_this<Session> {
public:
    // The socket's executor is the connection's strand.
    Session(RoomServer::Impl& server, tcp::socket socket, uint64_t id)
        : server(server), ws(std::move(socket), server.tls.get()), id(id) {
        tokens = server.settings.messageBurst;
        byteTokens = static_cast<double>(server.settings.byteBurst);
        refilled = Clock::now();
        ws.Metered().rate_policy().Limit(server.settings.maxReadBytesPerSecond);
        const auto now = Clock::now();
        heard = Ticks(now);
        lastRequest = lastWrite = now;
    }

    void Start() {
        // The deadline covers the handshake too: a link that drips its upgrade a byte at a time,
        // or answers pings and never says who it is, is closed when it passes.
        auto timeouts = websocket::stream_base::timeout::suggested(beast::role_type::server);
        timeouts.handshake_timeout = std::chrono::milliseconds(std::max(1, server.settings.connectDeadlineMs));
        // Past the handshake: a ping after half the silence limit, the link closed at all of it.
        timeouts.idle_timeout = std::chrono::milliseconds(std::max(2, server.settings.silenceLimitMs));
        timeouts.keep_alive_pings = true;
        ws.With([&](auto& w) {
            w.set_option(timeouts);
            w.read_message_max(server.settings.maxMessageBytes);
            w.control_callback([this](websocket::frame_type kind, beast::string_view payload) {
                // A client's control frame is masked: two bytes of head, four of mask, the payload.
                controlBytes += 6 + payload.size();
                ++controlFrames;
                if (kind == websocket::frame_type::pong) heard = Ticks(Clock::now());
            });
        });
        deadline.expires_after(std::chrono::milliseconds(std::max(1, server.settings.connectDeadlineMs)));
        deadline.async_wait([self = shared_from_this()](beast::error_code ec) {
            if (ec || self->connected || self->finished) return;
            if (!self->accepted) return self->Abort();
            self->SendHere(ErrorFrame(ErrorCode::NotAllowed, "no \"connect\" within the time allowed", "connect"));
            self->CloseAfterWrites();
        });
        // Over TLS the TLS handshake comes first; the deadline above covers it as well.
        if (auto* secure = ws.TlsStream()) {
            secure->next_layer().async_handshake(asio::ssl::stream_base::server,
                                                 [self = shared_from_this()](beast::error_code ec) {
                                                     if (ec) return self->Closed();
                                                     self->Accept();
                                                 });
            return;
        }
        Accept();
    }

    void Accept() {
        ws.With([&](auto& w) { w.async_accept([self = shared_from_this()](beast::error_code ec) { self->Accepted(ec); }); });
    }

    void Accepted(beast::error_code ec) {
        if (ec) return Closed();
        server.statConnections++;
        accepted = true;
        const char* refusal = nullptr;
        if (static_cast<int32_t>(server.statConnections.load()) > server.settings.maxConnections)
            refusal = "the server holds too many connections";
        else if (!addressCounted)
            refusal = "this address holds too many connections";
        if (refusal) {
            SendHere(ErrorFrame(ErrorCode::ServerFull, refusal, "connect"));
            CloseAfterWrites();
            return;
        }
        rxAtMessage = ws.Metered().rate_policy().Read();
        Tick();
        Read();
    }

    // Once a second on this strand: what the link costs. A message begun and never ended, bytes
    // of frames that make no message, a flood of control frames, output that does not move, or
    // a link outside a room that asks nothing: the link is cut.
    void Tick() {
        if (finished) return;
        const auto now = Clock::now();
        const char* why = nullptr;
        const uint64_t read = ws.Metered().rate_policy().Read();
        const int64_t since = static_cast<int64_t>(read - rxAtMessage) - static_cast<int64_t>(controlBytes);
        if (since <= 0) {
            begun.reset();
        } else if (!begun) {
            begun = now;
        }
        if (since > static_cast<int64_t>(server.settings.maxMessageBytes) + 65536)
            why = "frames that end no message";
        else if (begun && now - *begun > std::chrono::milliseconds(server.settings.messageDeadlineMs))
            why = "a frame that does not end";
        else if (controlFrames > kMaxControlFramesPerSecond)
            why = "a flood of control frames";
        else if (writing && now - lastWrite > std::chrono::milliseconds(server.settings.stalledWriteMs))
            why = "output it does not read";
        controlFrames = 0;
        if (why) {
            server.statCut++;
            server.Log(std::string("cutting a link for ") + why);
            return Abort();
        }
        if (connected && !room && !closing &&
            now - lastRequest > std::chrono::milliseconds(server.settings.idleOutsideRoomMs)) {
            server.statCut++;
            SendHere(ErrorFrame(ErrorCode::NotAllowed, "no request within the time allowed", ""));
            CloseAfterWrites();
            return;
        }
        tick.expires_after(std::chrono::seconds(1));
        tick.async_wait([self = shared_from_this()](beast::error_code ec) {
            if (!ec) self->Tick();
        });
    }

    void Read() {
        ws.With([&](auto& w) {
            w.async_read(buffer, [self = shared_from_this()](beast::error_code ec, std::size_t) { self->OnRead(ec); });
        });
    }

    void OnRead(beast::error_code ec) {
        if (ec) return Closed();
        const auto now = Clock::now();
        heard = Ticks(now);
        lastRequest = now;
        rxAtMessage = ws.Metered().rate_policy().Read();
        controlBytes = 0;
        begun.reset();
        bool readOn = true;
        try {
            if (!ws.With([](auto& w) { return w.got_text(); })) {
                const std::size_t size = buffer.size();
                buffer.consume(size);
                server.statRefused++;
                if (Spend(size)) SendHere(ErrorFrame(ErrorCode::InvalidRequest, "frames are JSON text", ""));
            } else {
                const std::string text = beast::buffers_to_string(buffer.data());
                buffer.consume(buffer.size());
                readOn = server.Handle(shared_from_this(), text);
            }
        } catch (const std::exception& e) {
            server.HandlerFailed(shared_from_this(), "a request", e);
            return;
        }
        if (readOn && !closing) Read();
    }

    // From any thread: whether the link was heard from (a frame, or a pong) since `t`.
    bool HeardSince(Clock::time_point t) const { return heard.load(std::memory_order_relaxed) >= Ticks(t); }
    Clock::time_point LastHeard() const {
        return Clock::time_point(Clock::duration(heard.load(std::memory_order_relaxed)));
    }
    // From any thread: a ping, whose answer counts as hearing from the link.
    void Probe() {
        asio::dispatch(ws.get_executor(), [self = shared_from_this()] {
            if (self->closing || !self->accepted || self->pinging) return;
            self->pinging = true;
            self->ws.With([&](auto& w) { w.async_ping({}, [self](beast::error_code) { self->pinging = false; }); });
        });
    }

    // On this strand: a request failed inside the server; the connection is told and closed.
    void FailInternal() {
        if (finished) return;
        SendHere(ErrorFrame(ErrorCode::InternalError, "internal error", ""));
        CloseAfterWrites();
    }

    // After a join or a leave: the room's answer, on this strand; then reading goes on.
    void RoomAnswered(RoomPtr joinedRoom, bool left, const std::vector<Frame>& frames) {
        const bool joined = joinedRoom != nullptr;
        if (joinedRoom) {
            room = std::move(joinedRoom);
            server.SetInLobby(this, false);
        }
        if (left) {
            room.reset();
            server.SetInLobby(this, true);
        }
        lastRequest = Clock::now();
        // The answer first; what follows a join report is the room's cache, streamed.
        for (std::size_t i = 0; i < frames.size(); ++i) {
            if (i == 0 || !joined) SendHere(frames[i]);
            else StreamHere(frames[i]);
        }
        if (left && !finished) SendHere(server.LobbyFrame(version));
        if (finished) {
            // Dropped while the room was answering: the room learns it now.
            if (room) {
                RoomPtr r = std::move(room);
                server.AtRoom(r, [&srv = server, s = this](const RoomPtr& rr) { srv.MemberDropped(rr, s); });
            }
            return;
        }
        if (!closing) Read();
    }

    // Takes one message of `bytes` from the connection's budgets; false when either is spent.
    bool Spend(std::size_t bytes) {
        const auto now = Clock::now();
        const double elapsed = std::chrono::duration<double>(now - refilled).count();
        refilled = now;
        tokens = std::min<double>(server.settings.messageBurst, tokens + elapsed * server.settings.messagesPerSecond);
        byteTokens = std::min<double>(static_cast<double>(server.settings.byteBurst),
                                      byteTokens + elapsed * server.settings.bytesPerSecond);
        if (tokens < 1.0 || byteTokens < static_cast<double>(bytes)) return false;
        tokens -= 1.0;
        byteTokens -= static_cast<double>(bytes);
        return true;
    }

    // From any thread: the frame goes out on this connection's strand, after those sent before.
    void Send(Frame f) {
        asio::dispatch(ws.get_executor(), [self = shared_from_this(), f = std::move(f)] { self->SendHere(f); });
    }
    template <class F>
    void AtSession(F f) {
        asio::post(ws.get_executor(), [self = shared_from_this(), f = std::move(f)]() mutable {
            try {
                f(*self);
            } catch (const std::exception& e) {
                self->server.HandlerFailed(self, "a connection", e);
            }
        });
    }

    // On this strand.
    void SendHere(const Frame& f) {
        if (closing || !accepted) return;
        pendingBytes += f->size();
        if (pendingBytes > server.settings.maxPendingBytes) {
            server.statCut++;
            server.Log("closing a connection that does not read its frames");
            Abort();
            return;
        }
        out.push_back({f, true});
        if (!writing) Write();
    }
    // A join's copy of the room's cache: streamed behind what is queued, outside the slow-reader
    // limit (it is the room's own frames, shared, and bounded by the room's cache), so a large
    // cache is sent at the reader's pace instead of cutting it.
    void StreamHere(const Frame& f) {
        if (closing || !accepted) return;
        out.push_back({f, false});
        if (!writing) Write();
    }

    void Write() {
        if (!writing) lastWrite = Clock::now();
        writing = true;
        ws.With([&](auto& w) {
            w.text(true);
            w.async_write(asio::buffer(*out.front().first),
                          [self = shared_from_this()](beast::error_code ec, std::size_t) { self->Written(ec); });
        });
    }

    void Written(beast::error_code ec) {
        lastWrite = Clock::now();
        if (out.front().second && !finished) pendingBytes -= out.front().first->size();
        out.pop_front();
        writing = false;
        if (ec) return Abort();
        if (!out.empty()) Write();
        else if (closeWhenWritten) DoClose();
    }

    void CloseAfterWrites() {
        closeWhenWritten = true;
        if (!writing) DoClose();
    }

    void DoClose() {
        if (closing) return;
        closing = true;
        ws.With([&](auto& w) {
            w.async_close(websocket::close_code::normal, [self = shared_from_this()](beast::error_code) { self->Closed(); });
        });
    }

    // Cuts the connection at once (stop, slow reader, write failure).
    void Abort() {
        closing = true;
        beast::error_code ignored;
        ws.Metered().socket().close(ignored);
        Closed();
    }

    void Closed() {
        if (finished) return;
        finished = true;
        closing = true;
        deadline.cancel();
        tick.cancel();
        // The address's place is free before the link leaves the count, so that a link the
        // figures show gone holds nothing a new one could be refused for.
        if (addressCounted) server.ReleaseAddress(address);
        addressCounted = false;
        if (accepted) server.statConnections--;
        // What it held goes back now, not when the last frame queued for it is released (the
        // frame being written stays until its write ends).
        if (!out.empty()) out.erase(out.begin() + (writing ? 1 : 0), out.end());
        pendingBytes = 0;
        buffer.clear();
        buffer.shrink_to_fit();
        server.Dropped(shared_from_this());
    }

    static constexpr int kMaxControlFramesPerSecond = 50;

    RoomServer::Impl& server;
    LinkStream ws;
    asio::steady_timer deadline{ws.get_executor()};
    asio::steady_timer tick{ws.get_executor()};
    asio::ip::address address;
    bool addressCounted = false;
    beast::flat_buffer buffer;
    std::deque<std::pair<Frame, bool>> out;  // the frame, and whether it counts as pending
    std::size_t pendingBytes = 0;
    bool writing = false, closing = false, closeWhenWritten = false, finished = false, accepted = false;
    bool pinging = false;
    const uint64_t id;
    double tokens, byteTokens;
    Clock::time_point refilled;
    // The link's cost: what it read at its last message, control frames since (and this second).
    uint64_t rxAtMessage = 0;
    std::size_t controlBytes = 0;
    int controlFrames = 0;
    std::optional<Clock::time_point> begun;  // bytes of a message not yet ended came at
    Clock::time_point lastRequest, lastWrite;
    std::atomic<int64_t> heard{0};  // the last frame or pong, as steady-clock ticks
    bool countedUnconnected = false;  // under the directory lock

    bool connected = false;
    std::string userId, nickname, version;  // set once, by connect, before any room sees them
    RoomPtr room;                          // the room this connection is a member of
    int32_t actor = 0;
};

// ---- accepting and reading ----

void RoomServer::Impl::Accept() {
    // Connections are spread over the shards as they come.
    Shard& shard = *shards[nextShard++ % shards.size()];
    acceptor.async_accept(asio::make_strand(shard.io), [this](beast::error_code ec, tcp::socket socket) {
        if (ec == asio::error::no_descriptors || ec == asio::error::no_buffer_space ||
            ec == asio::error::no_memory) {
            // Out of file descriptors: accepting again at once would fail again at once and spin
            // a core. The waiting connections stay in the backlog until some close.
            if (!stopping && !acceptBackoff++) Log("accept failed: " + ec.message() + " (retrying every 100 ms)");
            acceptRetry.expires_after(std::chrono::milliseconds(100));
            acceptRetry.async_wait([this](beast::error_code e) {
                if (!e && !stopping && acceptor.is_open()) Accept();
            });
            return;
        }
        if (ec) {
            if (!stopping) Log("accept failed: " + ec.message());
        } else {
            acceptBackoff = 0;
            beast::error_code ignored;
            socket.set_option(tcp::no_delay(true), ignored);
            const tcp::endpoint peer = socket.remote_endpoint(ignored);
            std::shared_ptr<Session> s;
            {
                std::lock_guard lock(mutex);
                s = std::make_shared<Session>(*this, std::move(socket), nextSessionId++);
                sessions[s.get()].session = s;
            }
            s->address = peer.address();
            // Over the cap, the link is still answered (with 32757) rather than left to time out.
            s->addressCounted = CountAddress(s->address);
            CountUnconnected(s);
            asio::dispatch(s->ws.get_executor(), [s] { s->Start(); });
        }
        if (!stopping && acceptor.is_open()) Accept();
    });
}

void RoomServer::Impl::HandlerFailed(const std::shared_ptr<Session>& s, const char* where, const std::exception& e) {
    statHandlerFailures++;
    // The exception's text only: never the request, which may hold a secret.
    Log(std::string("a handler of ") + where + " failed (" + e.what() + ")" +
        (s ? "; closing its connection" : ""));
    if (!s) return;
    asio::dispatch(s->ws.get_executor(), [s] {
        try {
            s->FailInternal();
        } catch (const std::exception&) {
            s->Abort();
        }
    });
}

bool RoomServer::Impl::CountAddress(const asio::ip::address& a) {
    std::lock_guard lock(mutex);
    int32_t& n = connectionsByAddress[a];
    if (settings.maxConnectionsPerAddress > 0 && n >= settings.maxConnectionsPerAddress) {
        if (n == 0) connectionsByAddress.erase(a);
        return false;
    }
    ++n;
    return true;
}

void RoomServer::Impl::ReleaseAddress(const asio::ip::address& a) {
    std::lock_guard lock(mutex);
    auto it = connectionsByAddress.find(a);
    if (it != connectionsByAddress.end() && --it->second <= 0) connectionsByAddress.erase(it);
}

bool RoomServer::Impl::CanFailJoin(const asio::ip::address& a) {
    const auto now = Clock::now();
    const double burst = settings.failedJoinBurst;
    std::lock_guard lock(mutex);
    auto refill = [&](FailedJoins& f) {
        f.tokens = std::min(burst, f.tokens + std::chrono::duration<double>(now - f.refilled).count() *
                                                  settings.failedJoinsPerSecond);
        f.refilled = now;
    };
    if (failedJoinsByAddress.size() > 65536) {
        // Addresses whose budget is whole again need no entry.
        for (auto it = failedJoinsByAddress.begin(); it != failedJoinsByAddress.end();) {
            refill(it->second);
            it = it->second.tokens >= burst ? failedJoinsByAddress.erase(it) : std::next(it);
        }
    }
    auto it = failedJoinsByAddress.find(a);
    if (it == failedJoinsByAddress.end()) return burst >= 1.0;
    refill(it->second);
    return it->second.tokens >= 1.0;
}

void RoomServer::Impl::SpendFailedJoin(const asio::ip::address& a) {
    const auto now = Clock::now();
    std::lock_guard lock(mutex);
    auto [it, made] = failedJoinsByAddress.try_emplace(a, FailedJoins{static_cast<double>(settings.failedJoinBurst), now});
    it->second.tokens -= 1.0;
}

void RoomServer::Impl::CountUnconnected(const std::shared_ptr<Session>& s) {
    std::vector<std::shared_ptr<Session>> evicted;
    {
        std::lock_guard lock(mutex);
        s->countedUnconnected = true;
        ++unconnectedCount;
        unconnectedLinks.push_back(s);
        const std::size_t budget = static_cast<std::size_t>(
            std::max(1, settings.maxUnconnected > 0 ? settings.maxUnconnected : settings.maxConnections / 4));
        while (unconnectedCount > budget && !unconnectedLinks.empty()) {
            std::shared_ptr<Session> oldest = unconnectedLinks.front().lock();
            unconnectedLinks.pop_front();
            if (!oldest || !oldest->countedUnconnected) continue;
            oldest->countedUnconnected = false;
            --unconnectedCount;
            evicted.push_back(std::move(oldest));
        }
        CompactUnconnectedLocked();
        statUnconnected = unconnectedCount;
    }
    for (auto& old : evicted) {
        statCut++;
        asio::dispatch(old->ws.get_executor(), [old] { old->Abort(); });
    }
}

void RoomServer::Impl::CompactUnconnectedLocked() {
    // A weak reference keeps a closed link's memory (it was made with its count): the list
    // keeps no more of them than twice the links it counts.
    if (unconnectedLinks.size() <= 2 * unconnectedCount + 64) return;
    std::deque<std::weak_ptr<Session>> kept;
    for (auto& w : unconnectedLinks)
        if (auto live = w.lock(); live && live->countedUnconnected) kept.push_back(std::move(w));
    unconnectedLinks = std::move(kept);
}

void RoomServer::Impl::Connected(Session& s) {
    std::lock_guard lock(mutex);
    if (!s.countedUnconnected) return;
    s.countedUnconnected = false;
    --unconnectedCount;
    statUnconnected = unconnectedCount;
    CompactUnconnectedLocked();
}

void RoomServer::Impl::Housekeeping() {
    // Freed frames and buffers stay with the allocator until it is asked to give them back; a
    // burst of closed links would otherwise hold its peak for ever.
    if (released.exchange(0) > 0) malloc_trim(0);
    housekeeping.expires_after(std::chrono::seconds(1));
    housekeeping.async_wait([this](beast::error_code ec) {
        if (!ec && !stopping) Housekeeping();
    });
}

bool RoomServer::Impl::Handle(const std::shared_ptr<Session>& s, std::string_view text) {
    // Read first, so that a refusal names the op refused and the client can send it again.
    ReadResult r = ReadClientMessage(text, settings.limits);
    if (!s->Spend(text.size())) {
        statRefused++;
        s->SendHere(ErrorFrame(ErrorCode::RateLimited, "more frames per second than the server allows", r.op));
        return true;
    }
    if (!r.message) {
        statRefused++;
        s->SendHere(ErrorFrame(ErrorCode::InvalidRequest, r.error, r.op));
        return true;
    }
    ClientMessage& m = *r.message;
    if (m.op != Op::Connect && !s->connected) {
        s->SendHere(ErrorFrame(ErrorCode::NotAllowed, "connect first", r.op));
        return true;
    }
    switch (m.op) {
        case Op::Connect: OnConnect(*s, m); return true;
        case Op::Create: return OnCreate(s, m, false);
        case Op::JoinOrCreate: return OnCreate(s, m, true);
        case Op::Join: return OnJoin(s, m);
        case Op::JoinRandom: return OnJoinRandom(s, m);
        case Op::Leave: return OnLeave(s);
        case Op::SetRoom: OnSetRoom(s, m); return true;
        case Op::SetPlayerProps: OnSetPlayerProps(s, m); return true;
        case Op::Event: OnEvent(s, m); return true;
    }
    return true;
}

void RoomServer::Impl::Dropped(const std::shared_ptr<Session>& s) {
    {
        std::lock_guard lock(mutex);
        sessions.erase(s.get());
        if (s->countedUnconnected) {
            s->countedUnconnected = false;
            --unconnectedCount;
            statUnconnected = unconnectedCount;
        }
        CompactUnconnectedLocked();
    }
    released++;
    if (RoomPtr room = std::move(s->room)) {
        s->room.reset();
        AtRoom(room, [this, p = s.get()](const RoomPtr& r) { MemberDropped(r, p); });
    }
}

// ---- connection and lobby ----

void RoomServer::Impl::OnConnect(Session& s, const ClientMessage& m) {
    if (s.connected) {
        s.SendHere(ErrorFrame(ErrorCode::NotAllowed, "already connected", "connect"));
        return;
    }
    s.connected = true;
    Connected(s);
    s.userId = m.userId;
    s.nickname = m.nickname;
    s.version = m.version;
    Frame lobby;
    Telling tell;
    {
        std::lock_guard lock(mutex);
        // The page first: a change found while it is built goes to the others in the lobby.
        lobby = LobbyFrameLocked(s.version, tell);
        auto it = sessions.find(&s);
        if (it != sessions.end()) {
            it->second.version = s.version;
            it->second.inLobby = true;
        }
    }
    for (auto& [other, f] : tell) other->Send(f);
    // The limits a well-behaved client paces itself under.
    const Json limits{{"messagesPerSecond", settings.messagesPerSecond},
                      {"messageBurst", settings.messageBurst},
                      {"bytesPerSecond", settings.bytesPerSecond},
                      {"byteBurst", settings.byteBurst},
                      {"maxMessageBytes", settings.maxMessageBytes},
                      {"maxMemberPropsBytes", settings.maxMemberPropsBytes},
                      {"maxCachedBytesPerMember", settings.maxCachedBytesPerMember}};
    s.SendHere(MakeFrame(Json{{"op", "connected"}, {"userId", s.userId}, {"version", s.version}, {"limits", limits}}));
    s.SendHere(lobby);
}

Frame RoomServer::Impl::LobbyFrameLocked(const std::string& version, Telling& tell) {
    auto it = lobbies.find(version);
    if (it != lobbies.end()) return it->second.page;
    // No page yet (the version's first rooms): one is built now, and the lobby clients of the
    // version are told the change from nothing.
    if (Frame change = RefreshLobbyLocked(version)) {
        for (auto& [raw, entry] : sessions)
            if (entry.inLobby && entry.version == version)
                if (auto live = entry.session.lock()) tell.emplace_back(std::move(live), change);
    }
    it = lobbies.find(version);
    return it != lobbies.end() ? it->second.page : MakeFrame(Json{{"op", "lobby"}, {"rooms", Json::array()}});
}

Frame RoomServer::Impl::LobbyFrame(const std::string& version) {
    Telling tell;
    Frame page;
    {
        std::lock_guard lock(mutex);
        page = LobbyFrameLocked(version, tell);
    }
    for (auto& [s, f] : tell) s->Send(f);
    return page;
}

bool RoomServer::Impl::HasRoomsLocked(const std::string& version) const {
    auto first = rooms.lower_bound({version, std::string()});
    return first != rooms.end() && first->first.first == version;
}

Frame RoomServer::Impl::RefreshLobbyLocked(const std::string& version) {
    // One page has a byte budget, so that it always reaches a newcomer: open rooms are listed
    // first, and the rooms past the budget are left out ("more" tells how many).
    Json list = Json::array();
    std::map<std::string, std::string> listed;
    std::size_t bytes = 64, left = 0;
    for (bool open : {true, false}) {
        for (auto it = rooms.lower_bound({version, std::string()}); it != rooms.end() && it->first.first == version;
             ++it) {
            const Listing& l = it->second->listing;
            if (!l.visible || l.open != open) continue;
            Json entry{{"name", it->first.second},
                       {"players", l.players},
                       {"maxPlayers", l.maxPlayers},
                       {"open", l.open},
                       {"props", l.props}};
            std::string text = entry.dump();
            const std::size_t size = text.size() + 1;
            if (bytes + size > settings.maxLobbyBytes) {
                ++left;
                continue;
            }
            bytes += size;
            listed.emplace(it->first.second, std::move(text));
            list.push_back(std::move(entry));
        }
    }
    const auto before = lobbies.find(version);
    auto unchanged = [&](const std::string& name) {
        if (before == lobbies.end()) return false;
        const auto old = before->second.listed.find(name);
        return old != before->second.listed.end() && old->second == listed.at(name);
    };
    Json changed = Json::array(), removed = Json::array();
    for (const Json& entry : list)
        if (!unchanged(entry["name"].get<std::string>())) changed.push_back(entry);
    if (before != lobbies.end())
        for (const auto& [name, text] : before->second.listed)
            if (!listed.count(name)) removed.push_back(name);
    const std::size_t moreBefore = before == lobbies.end() ? 0 : before->second.more;
    Json page{{"op", "lobby"}, {"rooms", std::move(list)}};
    if (left > 0) page["more"] = left;
    if (!HasRoomsLocked(version)) {
        lobbies.erase(version);
    } else {
        LobbyState& state = lobbies[version];
        state.page = MakeFrame(page);
        state.listed = std::move(listed);
        state.more = left;
    }
    if (changed.empty() && removed.empty() && left == moreBefore) return nullptr;
    return MakeFrame(Json{{"op", "lobbyChanged"}, {"rooms", std::move(changed)}, {"removed", std::move(removed)},
                          {"more", left}});
}

void RoomServer::Impl::MarkLobbyLocked(const std::string& version) {
    dirtyLobbies.insert(version);
    if (lobbyArmed) return;
    lobbyArmed = true;
    // Listings go out at most every 50 ms, however busy the rooms are. The timer lives on
    // shard 0, whose one thread also runs its handler.
    asio::post(shards[0]->io, [this] {
        lobbyTimer.expires_after(std::chrono::milliseconds(50));
        lobbyTimer.async_wait([this](beast::error_code ec) {
            if (!ec) FlushLobbies();
        });
    });
}

void RoomServer::Impl::FlushLobbies() {
    std::vector<std::pair<std::shared_ptr<Session>, Frame>> out;
    {
        std::lock_guard lock(mutex);
        lobbyArmed = false;
        std::map<std::string, Frame> changes;
        for (const std::string& v : dirtyLobbies)
            if (Frame change = RefreshLobbyLocked(v)) changes[v] = std::move(change);
        dirtyLobbies.clear();
        for (auto& [raw, entry] : sessions) {
            if (!entry.inLobby) continue;
            auto it = changes.find(entry.version);
            if (it == changes.end()) continue;
            if (auto s = entry.session.lock()) out.emplace_back(std::move(s), it->second);
        }
    }
    for (auto& [s, f] : out) s->Send(f);
}

// ---- rooms ----

Json MemberJson(const Member& m) {
    return Json{{"actor", m.actor}, {"userId", m.userId}, {"nickname", m.nickname},
                {"active", m.session != nullptr}, {"props", m.props}};
}

Json RoomJson(const Room& r) {
    return Json{{"name", r.name}, {"visible", r.visible}, {"open", r.open}, {"maxPlayers", r.maxPlayers},
                {"ttl", r.ttlMs}, {"props", r.props}, {"lobbyProps", r.lobbyProps}, {"master", r.master}};
}

RoomPtr RoomServer::Impl::CreateRoom(Session& s, std::string name, const RoomOptions& options,
                                     const std::string& request) {
    if (roomsMadeBy[s.id] >= settings.maxRoomsPerConnection) {
        s.SendHere(ErrorFrame(ErrorCode::RoomLimitReached, "this connection has made too many rooms", request));
        return nullptr;
    }
    if (name.empty()) {
        // A hidden room's name is its key: ten digits from the secure source. A listed room
        // gets a signed 32-bit number, like any other name no one has to type.
        for (int attempt = 0; attempt < 32 && name.empty(); ++attempt) {
            std::string candidate =
                options.visible ? std::to_string(static_cast<int32_t>(SecureRandom32())) : NewRoomKey();
            if (!rooms.count({s.version, candidate})) name = std::move(candidate);
        }
        if (name.empty()) {
            s.SendHere(ErrorFrame(ErrorCode::InternalError, "no free room name", request));
            return nullptr;
        }
    } else if (rooms.count({s.version, name})) {
        s.SendHere(ErrorFrame(ErrorCode::RoomExists, "a room of that name exists", request));
        return nullptr;
    }
    // A room's shard follows from its name, so the rooms spread evenly over the threads.
    const std::size_t shard = std::hash<std::string>{}(s.version + '\n' + name) % shards.size();
    auto room = std::make_shared<Room>(asio::make_strand(shards[shard]->io));
    room->version = s.version;
    room->name = name;
    room->visible = options.visible;
    room->maxPlayers = options.maxPlayers;
    room->seatLimit = options.maxPlayers;
    room->ttlMs = options.ttlMs;
    room->lobbyProps = options.lobbyProps;
    room->creator = s.id;
    room->listing.visible = room->visible;
    room->listing.maxPlayers = room->maxPlayers;
    rooms[{s.version, name}] = room;
    roomsMadeBy[s.id]++;
    statRooms = rooms.size();
    return room;
}

void RoomServer::Impl::PostEnter(const std::shared_ptr<Session>& s, const RoomPtr& room, std::string request,
                                 bool rejoinOnly, Json props, std::optional<RandomJoin> random, std::string secret,
                                 std::optional<Clock::time_point> probed) {
    // The caller counted the join in room->pendingEnters under the lock.
    AtRoom(
        room,
        [this, s, request = std::move(request), rejoinOnly, props = std::move(props), random = std::move(random),
         secret = std::move(secret), probed](const RoomPtr& r) mutable {
            Enter(s, r, request, rejoinOnly, secret, std::move(props), std::move(random), probed);
        },
        s);
}

// A connection is in one room at a time: a join asked for in a room is refused.
bool InRoomAlready(Session& s, const char* request) {
    if (!s.room) return false;
    s.SendHere(ErrorFrame(ErrorCode::NotAllowed, "leave the current room first", request));
    return true;
}

bool RoomServer::Impl::OnCreate(const std::shared_ptr<Session>& s, ClientMessage& m, bool orJoin) {
    const char* request = orJoin ? "joinOrCreate" : "create";
    if (InRoomAlready(*s, request)) return true;
    RoomPtr room;
    {
        std::lock_guard lock(mutex);
        if (orJoin) {
            auto it = rooms.find({s->version, m.room});
            if (it != rooms.end()) room = it->second;
        }
        if (!room) room = CreateRoom(*s, m.room, m.options, request);
        if (room) room->pendingEnters++;
    }
    if (!room) return true;
    PostEnter(s, room, request, false, std::move(m.props));
    return false;
}

bool RoomServer::Impl::OnJoin(const std::shared_ptr<Session>& s, ClientMessage& m) {
    if (InRoomAlready(*s, "join")) return true;
    // Joins that find no room are how keys are guessed: a connection gets only a few.
    if (!CanFailJoin(s->address)) {
        statRefused++;
        s->SendHere(ErrorFrame(ErrorCode::RateLimited, "too many joins that found no room; wait a moment", "join"));
        return true;
    }
    RoomPtr room;
    {
        std::lock_guard lock(mutex);
        auto it = rooms.find({s->version, m.room});
        if (it != rooms.end()) {
            room = it->second;
            room->pendingEnters++;
        }
    }
    if (!room) {
        SpendFailedJoin(s->address);
        s->SendHere(ErrorFrame(ErrorCode::RoomNotFound, "no room of that name", "join"));
        return true;
    }
    PostEnter(s, room, "join", m.rejoin, std::move(m.props), std::nullopt, std::move(m.secret));
    return false;
}

RoomPtr RoomServer::Impl::PickRandomRoomLocked(const Session& s, const RandomJoin& random) {
    for (auto it = rooms.lower_bound({s.version, std::string()}); it != rooms.end() && it->first.first == s.version;
         ++it) {
        const Listing& l = it->second->listing;
        if (!l.visible || !l.open || l.live == 0) continue;
        if (random.expectedMaxPlayers != 0 && l.maxPlayers != random.expectedMaxPlayers) continue;
        if (l.maxPlayers != 0 && static_cast<int32_t>(l.players) >= l.maxPlayers) continue;
        if (std::find(l.users.begin(), l.users.end(), s.userId) != l.users.end()) continue;
        if (std::find(random.tried.begin(), random.tried.end(), it->first.second) != random.tried.end()) continue;
        it->second->pendingEnters++;
        return it->second;
    }
    return nullptr;
}

bool RoomServer::Impl::OnJoinRandom(const std::shared_ptr<Session>& s, ClientMessage& m) {
    if (InRoomAlready(*s, "joinRandom")) return true;
    RandomJoin random;
    random.expectedMaxPlayers = m.expectedMaxPlayers;
    RoomPtr room;
    {
        std::lock_guard lock(mutex);
        room = PickRandomRoomLocked(*s, random);
    }
    if (!room) {
        s->SendHere(ErrorFrame(ErrorCode::NoRandomRoom, "no open room found", "joinRandom"));
        return true;
    }
    PostEnter(s, room, "joinRandom", false, std::move(m.props), std::move(random));
    return false;
}

void RoomServer::Impl::Enter(const std::shared_ptr<Session>& s, const RoomPtr& roomPtr, const std::string& request,
                             bool rejoinOnly, const std::string& secret, Json props,
                             std::optional<RandomJoin> random, std::optional<Clock::time_point> probed) {
    Room& room = *roomPtr;
    auto refuse = [&](int32_t code, const char* why) {
        RoomPtr next;
        {
            std::lock_guard lock(mutex);
            room.pendingEnters--;
            // A random join that lost the race for the room's last place (or found it closed
            // meanwhile) goes on to the next room it has not tried; every room is tried once at
            // most, and only so many in all while new rooms keep coming, so it ends, with "no
            // open room" when none is left.
            if (random && (code == ErrorCode::RoomFull || code == ErrorCode::RoomClosed)) {
                random->tried.push_back(room.name);
                if (random->tried.size() < kMaxRandomJoinTries) next = PickRandomRoomLocked(*s, *random);
                if (!next) {
                    code = ErrorCode::NoRandomRoom;
                    why = "no open room found";
                }
            }
        }
        MaybeRemoveRoom(room);
        if (next) return PostEnter(s, next, request, rejoinOnly, std::move(props), std::move(random), secret);
        if (code == ErrorCode::RoomNotFound) SpendFailedJoin(s->address);
        s->AtSession([f = ErrorFrame(code, why, request)](Session& self) { self.RoomAnswered(nullptr, false, {f}); });
    };
    Member* held = room.FindUser(s->userId);
    bool rejoined = false;
    if (held) {
        // The place is the member's who holds its secret: naming the user id is not enough.
        if (!SecretsMatch(secret, held->secret)) {
            // A rejoin learns nothing of the room it names: the one answer of a missing room.
            if (rejoinOnly) return refuse(ErrorCode::RoomNotFound, "no room of that name");
            return refuse(ErrorCode::SameUserInRoom, "the same user id is already in the room");
        }
        // A secret is good for one rejoin: a copy of it taken on the way is worth nothing after.
        // And a rejoin does not take the place from a link of the member that is still heard
        // from: it is pinged, and its answer within the probe's time keeps it.
        if (held->session && held->session != s) {
            const auto now = Clock::now();
            const bool silent = now - held->session->LastHeard() >= std::chrono::milliseconds(settings.silenceLimitMs);
            if (!silent && !probed) {
                held->session->Probe();
                auto timer = std::make_shared<asio::steady_timer>(room.strand, std::chrono::milliseconds(settings.rejoinProbeMs));
                timer->async_wait([this, s, roomPtr, request, rejoinOnly, secret, props = std::move(props),
                                   random = std::move(random), now, timer](beast::error_code) mutable {
                    if (stopping) return;
                    PostEnter(s, roomPtr, request, rejoinOnly, std::move(props), std::move(random), secret, now);
                });
                return;  // still counted in pendingEnters
            }
            if (!silent && held->session->HeardSince(*probed))
                return refuse(ErrorCode::SameUserInRoom, "the member's link is live; the rejoin is refused");
        }
        Json merged = held->props;
        MergeProps(merged, props);
        if (JsonBytes(merged) > settings.maxMemberPropsBytes)
            return refuse(ErrorCode::InvalidRequest, "the member's properties are too large");
        {
            std::swap(held->props, merged);
            const bool overLimit = !held->Spectator() && room.maxPlayers != 0 &&
                                   static_cast<int32_t>(room.Players()) > room.maxPlayers;
            std::swap(held->props, merged);
            if (overLimit) return refuse(ErrorCode::RoomFull, "the room has no free place for a player");
        }
        if (held->session && held->session != s) {
            // The old link went silent and the member came back on a new one: the new one takes
            // the place at once, and the old one is let go.
            std::shared_ptr<Session> stale = std::move(held->session);
            stale->AtSession([](Session& old) {
                old.room.reset();
                old.actor = 0;
                old.SendHere(ErrorFrame(ErrorCode::SameUserInRoom, "the member rejoined on another link", ""));
                old.CloseAfterWrites();
            });
        }
        // The dropped member comes back in its own place, under its own actor number.
        if (held->expiry) held->expiry->cancel();
        held->expiry.reset();
        held->session = s;
        held->nickname = s->nickname;
        held->props = std::move(merged);
        held->secret = NewRejoinSecret();
        rejoined = true;
    } else if (rejoinOnly) {
        return refuse(ErrorCode::RoomNotFound, "no room of that name");
    } else {
        if (!room.open) return refuse(ErrorCode::RoomClosed, "the room is closed");
        Member m;
        m.actor = room.nextActor;
        m.userId = s->userId;
        m.nickname = s->nickname;
        MergeProps(m.props, props);
        if (JsonBytes(m.props) > settings.maxMemberPropsBytes)
            return refuse(ErrorCode::InvalidRequest, "the member's properties are too large");
        if (!m.Spectator() && room.maxPlayers != 0 && static_cast<int32_t>(room.Players()) >= room.maxPlayers)
            return refuse(ErrorCode::RoomFull, "the room is full");
        ++room.nextActor;
        m.secret = NewRejoinSecret();
        m.session = s;
        room.members.push_back(std::move(m));
        held = &room.members.back();
        statMembers++;
    }
    bool masterChanged = false;
    if (room.master == 0 && !held->Spectator()) {
        room.master = held->actor;
        masterChanged = true;
    }
    Json members = Json::array();
    for (const Member& m : room.members) members.push_back(MemberJson(m));
    // A late joiner or a rejoiner first gets the room's cache in send order; newer events are
    // posted behind it to the same strand.
    std::vector<Frame> frames;
    frames.reserve(room.cache.size() + 1);
    // The secret goes to this connection alone, with its join report.
    frames.push_back(MakeFrame(Json{{"op", "joined"}, {"actor", held->actor}, {"rejoined", rejoined},
                                    {"secret", held->secret}, {"room", RoomJson(room)},
                                    {"members", std::move(members)}}));
    for (const CachedEvent& e : room.cache) frames.push_back(e.frame);
    // The listing first: whoever hears of the join finds the lobby showing it.
    {
        std::lock_guard lock(mutex);
        room.pendingEnters--;
    }
    PublishListing(room, room.visible);
    const int32_t actor = held->actor;
    s->AtSession([roomPtr, actor, frames = std::move(frames)](Session& self) mutable {
        self.actor = actor;
        self.RoomAnswered(roomPtr, false, frames);
    });
    const Frame joined = MakeFrame(Json{{"op", "memberJoined"}, {"member", MemberJson(*held)}, {"rejoined", rejoined}});
    const Frame master = MakeFrame(Json{{"op", "masterChanged"}, {"master", room.master}});
    for (Member& m : room.members) {
        if (!m.session || m.session == s) continue;
        m.session->Send(joined);
        if (masterChanged) m.session->Send(master);
    }
}

void RoomServer::Impl::PublishListing(Room& room, bool wasVisible) {
    Listing l;
    l.visible = room.visible;
    l.open = room.open;
    l.maxPlayers = room.maxPlayers;
    l.players = room.Players();
    // The listed properties have a byte budget: a property that would pass it is left out.
    std::size_t listedBytes = 2;
    for (const std::string& k : room.lobbyProps) {
        auto it = room.props.find(k);
        if (it == room.props.end()) continue;
        const std::size_t bytes = k.size() + 4 + JsonBytes(*it);
        if (listedBytes + bytes > settings.maxListedPropsBytes) continue;
        listedBytes += bytes;
        l.props[k] = *it;
    }
    l.users.reserve(room.members.size());
    for (const Member& m : room.members) l.users.push_back(m.userId);
    l.live = room.Live();
    std::lock_guard lock(mutex);
    room.listing = std::move(l);
    if (wasVisible || room.visible) MarkLobbyLocked(room.version);
}

void RoomServer::Impl::HandOver(Room& room) {
    // The master plays the computer seats and ends the game: it is always a player, never a
    // spectator; with no active player left the room has none.
    const Member* current = room.Find(room.master);
    if (current && current->session && !current->Spectator()) return;
    int32_t next = 0;
    for (const Member& m : room.members)
        if (m.session && !m.Spectator()) {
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
    PublishListing(room, room.visible);
    Broadcast(room, MakeFrame(Json{{"op", "memberLeft"}, {"actor", actor}, {"userId", userId}, {"inactive", false}}));
    HandOver(room);
    MaybeRemoveRoom(room);
}

void RoomServer::Impl::MemberDropped(const RoomPtr& roomPtr, const Session* s) {
    Room& room = *roomPtr;
    Member* m = room.FindSession(s);
    if (!m) return;
    const int32_t actor = m->actor;
    if (room.ttlMs <= 0 || stopping) {
        RemoveMember(room, actor);
        return;
    }
    m->session.reset();
    m->expiry = std::make_shared<asio::steady_timer>(room.strand, std::chrono::milliseconds(room.ttlMs));
    std::weak_ptr<Room> weakRoom = roomPtr;
    std::weak_ptr<asio::steady_timer> timer = m->expiry;
    m->expiry->async_wait([this, weakRoom, actor, timer](beast::error_code ec) {
        if (ec || stopping) return;
        RoomPtr r = weakRoom.lock();
        if (!r) return;
        Member* held = r->Find(actor);
        // The member may have rejoined and dropped again under a new timer.
        if (held && !held->session && held->expiry == timer.lock()) RemoveMember(*r, actor);
    });
    PublishListing(room, room.visible);
    Broadcast(room, MakeFrame(Json{{"op", "memberLeft"}, {"actor", actor}, {"userId", m->userId}, {"inactive", true}}));
    HandOver(room);
}

void RoomServer::Impl::MaybeRemoveRoom(Room& room) {
    if (!room.members.empty()) return;
    std::lock_guard lock(mutex);
    if (room.pendingEnters > 0) return;
    auto it = rooms.find({room.version, room.name});
    if (it == rooms.end() || it->second.get() != &room) return;
    auto made = roomsMadeBy.find(room.creator);
    if (made != roomsMadeBy.end() && --made->second <= 0) roomsMadeBy.erase(made);
    rooms.erase(it);
    statRooms = rooms.size();
    // The room is gone from the figures before its cache's bytes are free for another room's
    // events: whoever sees an event fit in the budget again sees the room gone.
    statCached -= room.cache.size();
    statCachedBytes -= room.cacheBytes;
    room.cache.clear();
    room.cacheBytes = 0;
    released++;
    if (room.visible) MarkLobbyLocked(room.version);
}

void RoomServer::Impl::EvictAbandonedRooms() {
    // At most once a second: each eviction goes through every room's strand.
    const int64_t now = Ticks(Clock::now());
    int64_t last = lastEviction.load();
    if (now - last < std::chrono::duration_cast<Clock::duration>(std::chrono::seconds(1)).count() ||
        !lastEviction.compare_exchange_strong(last, now))
        return;
    std::vector<RoomPtr> abandoned;
    {
        std::lock_guard lock(mutex);
        for (auto& [key, room] : rooms)
            if (room->listing.live == 0 && room->pendingEnters == 0) abandoned.push_back(room);
    }
    for (const RoomPtr& room : abandoned) {
        AtRoom(room, [this](const RoomPtr& r) {
            Room& rr = *r;
            if (rr.Live() > 0) return;
            Log("removing a room with no live member: the server's event cache is full");
            for (Member& m : rr.members) {
                if (m.expiry) m.expiry->cancel();
                statMembers--;
            }
            rr.members.clear();
            MaybeRemoveRoom(rr);
        });
    }
}

bool RoomServer::Impl::OnLeave(const std::shared_ptr<Session>& s) {
    if (!s->room) {
        s->SendHere(ErrorFrame(ErrorCode::NotAllowed, "not in a room", "leave"));
        return true;
    }
    AtRoom(s->room, [this, s](const RoomPtr& r) { Leave(s, *r); });
    return false;
}

void RoomServer::Impl::Leave(const std::shared_ptr<Session>& s, Room& room) {
    // The room is left (and removed when it was the last member) before the answer goes out,
    // so whatever the connection asks next sees the room as it now is.
    if (const Member* me = room.FindSession(s.get())) RemoveMember(room, me->actor);
    s->AtSession([](Session& self) {
        self.actor = 0;
        self.RoomAnswered(nullptr, true, {MakeFrame(Json{{"op", "left"}})});
    });
}

void RoomServer::Impl::Broadcast(Room& room, const Frame& f) {
    for (Member& m : room.members)
        if (m.session) m.session->Send(f);
}

void RoomServer::Impl::RoomChanged(Room& room, const Json& changedProps, const Json& set, int32_t by) {
    Broadcast(room, MakeFrame(Json{{"op", "roomChanged"}, {"changed", changedProps}, {"set", set}, {"by", by}}));
}

void RoomServer::Impl::OnSetRoom(const std::shared_ptr<Session>& s, ClientMessage& m) {
    if (!s->room) {
        s->SendHere(ErrorFrame(ErrorCode::NotAllowed, "not in a room", "setRoom"));
        return;
    }
    AtRoom(s->room, [this, s, c = std::move(m.change)](const RoomPtr& r) {
        Room& room = *r;
        const Member* me = room.FindSession(s.get());
        // The sender applied its change at once: the refusal brings the room as it stands, so
        // that the sender can put its copy right.
        auto refuse = [&](int32_t code, const std::string& why) {
            statRefused++;
            Json err = ErrorFrameJson(code, why, "setRoom");
            err["room"] = RoomJson(room);
            s->Send(MakeFrame(err));
        };
        if (!me || room.master != me->actor)
            return refuse(ErrorCode::NotAllowed, "only the room's master client changes the room");
        if (c.maxPlayers && room.seatLimit != 0 && (*c.maxPlayers == 0 || *c.maxPlayers > room.seatLimit))
            return refuse(ErrorCode::InvalidRequest,
                          "the player limit stays within the room's " + std::to_string(room.seatLimit) + " places");
        const bool wasVisible = room.visible;
        Json changed = Json::object();
        if (c.props) {
            Json merged = room.props;
            MergeProps(merged, *c.props);
            if (merged.size() > settings.limits.maxPropsKeys || JsonBytes(merged) > settings.maxRoomPropsBytes)
                return refuse(ErrorCode::InvalidRequest, "the room would hold too many properties");
            room.props = std::move(merged);
            changed = *c.props;
        }
        Json set = Json::object();
        if (c.open) set["open"] = room.open = *c.open;
        if (c.visible) set["visible"] = room.visible = *c.visible;
        if (c.maxPlayers) set["maxPlayers"] = room.maxPlayers = *c.maxPlayers;
        if (c.ttlMs) set["ttl"] = room.ttlMs = *c.ttlMs;
        if (c.lobbyProps) {
            room.lobbyProps = *c.lobbyProps;
            set["lobbyProps"] = room.lobbyProps;
        }
        // The listing first: whoever hears of the change finds the lobby showing it.
        PublishListing(room, wasVisible);
        RoomChanged(room, changed, set, me->actor);
    });
}

void RoomServer::Impl::OnSetPlayerProps(const std::shared_ptr<Session>& s, ClientMessage& m) {
    if (!s->room) {
        s->SendHere(ErrorFrame(ErrorCode::NotAllowed, "not in a room", "setPlayerProps"));
        return;
    }
    AtRoom(
        s->room,
        [this, s, props = std::move(m.props)](const RoomPtr& r) {
            Room& room = *r;
            Member* me = room.FindSession(s.get());
            if (!me) return;
            Json merged = me->props;
            MergeProps(merged, props);
            if (merged.size() > settings.limits.maxPropsKeys || JsonBytes(merged) > settings.maxMemberPropsBytes) {
                s->Send(ErrorFrame(ErrorCode::InvalidRequest, "the member would hold too many properties",
                                   "setPlayerProps"));
                return;
            }
            const bool wasSpectator = me->Spectator();
            std::swap(me->props, merged);
            if (wasSpectator && !me->Spectator() && room.maxPlayers != 0 &&
                static_cast<int32_t>(room.Players()) > room.maxPlayers) {
                std::swap(me->props, merged);
                s->Send(ErrorFrame(ErrorCode::RoomFull, "the room has no free place for a player", "setPlayerProps"));
                return;
            }
            // Only the change goes out: each member already holds the rest.
            Broadcast(room, MakeFrame(Json{{"op", "playerProps"}, {"actor", me->actor}, {"changed", props}}));
            if (wasSpectator != me->Spectator()) {
                if (room.master == 0 && !me->Spectator()) {
                    room.master = me->actor;
                    Broadcast(room, MakeFrame(Json{{"op", "masterChanged"}, {"master", room.master}}));
                } else {
                    HandOver(room);
                }
                PublishListing(room, room.visible);
            }
        },
        s);
}

std::string RoomServer::Impl::CheckAction(Room& room, const Member& sender, const Json& payload, bool& takesNumber,
                                          bool& hostile, std::pair<int64_t, std::string>& bareAction) {
    takesNumber = false;
    hostile = false;
    const int32_t actor = sender.actor;
    const bool isMaster = room.master == actor;
    if (!payload.is_object()) return "a game action needs an object payload";
    auto data = payload.find("eventData");
    if (data == payload.end() || !data->is_object()) return "a game action needs \"eventData\"";
    // The class is read from the tag the way the client reads it, so the end of the game is
    // known by what the client will build, whatever the seat it names.
    auto type = data->find("$type");
    if (type == data->end() || !type->is_string()) return "a game action needs its type tag";
    const std::string_view cls = room_events::ActionClassOfTag(type->get_ref<const std::string&>());
    if (cls.empty()) return "the type tag names no action";
    if (!room.gameSeed) return "no game has started in the room";
    // Numbers are read as the peers read them, 32 bits wide: one the peers would read as
    // another is refused, not relayed.
    constexpr int64_t kLo = std::numeric_limits<int32_t>::min(), kHi = std::numeric_limits<int32_t>::max();
    // An action naming its game must name the master's last start.
    auto game = payload.find("game");
    if (game != payload.end()) {
        const std::optional<int64_t> g = WholeNumber(*game, kLo, kHi);
        if (!g || *g != *room.gameSeed) return "the action is not of the room's current game";
    }
    // Every peer holds the actions in one order; a number other than the next would leave a gap
    // that never fills or give two peers different games.
    auto uid = data->find("UID");
    const std::optional<int64_t> number = uid == data->end() ? std::nullopt : WholeNumber(*uid, kLo, kHi);
    if (!number) return "a game action needs its number \"UID\"";
    auto notNext = [&] {
        // A number already taken is what a member sends again after a rejoin; one ahead is a gap
        // no honest peer makes.
        hostile = *number > room.nextAction;
        return "the action's number " + std::to_string(*number) + " is not the next one (" +
               std::to_string(room.nextAction) + ")";
    };
    if (cls == room_events::kGameEndClass) {
        if (!isMaster) {
            hostile = true;
            return "only the master client ends the game";
        }
        // The master tells the end before its log numbers the marker (-1): a notice that takes
        // no number.
        if (*number == -1) return {};
        if (*number != room.nextAction) return notNext();
        takesNumber = true;
        return {};
    }
    if (*number != room.nextAction) return notNext();
    auto idx = data->find("PlayerIdx");
    const std::optional<int64_t> seatNumber = idx == data->end() ? std::nullopt : WholeNumber(*idx, kLo, kHi);
    if (!seatNumber) return "a game action needs \"PlayerIdx\"";
    const int64_t seat = *seatNumber;
    hostile = true;
    if (sender.Spectator()) return "a spectator acts for no seat";
    // The same pass of the same seat twice in a row, under the next number: a repeat that ends
    // nothing, which one peer would play and another not. (A pass ends its phase, so no honest
    // peer sends one right after itself; other moves, a second push say, may follow themselves.)
    Json bare = *data;
    bare.erase("UID");
    std::string text = bare.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (seat == room.lastActionSeat && text == room.lastAction && cls.ends_with(room_events::kPassSuffix))
        return "the pass repeats the seat's last one";
    if (seat == -1) {
        if (!isMaster) return "only the master client sends actions of no seat";
    } else {
        if (seat < 0 || seat >= static_cast<int64_t>(room.seatActors.size())) return "no such seat";
        // The seat is the member's who held it at the start (its rejoins keep its actor number);
        // the master plays the computer seats and the seats of players who are gone.
        const int32_t owner = room.seatActors[static_cast<std::size_t>(seat)];
        if (owner != actor) {
            const Member* held = owner == 0 ? nullptr : room.Find(owner);
            if (!isMaster || (held && held->session))
                return "seat " + std::to_string(seat) + " is not played by the sender";
        }
    }
    hostile = false;
    takesNumber = true;
    bareAction = {seat, std::move(text)};
    return {};
}

void RoomServer::Impl::StartGame(Room& room, const Json& payload) {
    auto seed = payload.is_object() ? payload.find("seed") : payload.end();
    if (seed == payload.end()) return;
    const std::optional<int64_t> value =
        WholeNumber(*seed, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    if (!value) return;
    room.gameSeed = *value;
    room.nextAction = 0;
    room.lastActionSeat = -2;
    room.lastAction.clear();
    // The seats are bound to the members the table names now: a player's seat stays its own
    // through its rejoins, and is no one else's, whatever user id another member gives.
    room.seatActors.clear();
    auto seats = room.props.find("seats");
    if (seats != room.props.end() && seats->is_array()) {
        for (const Json& owner : *seats) {
            int32_t actor = 0;
            if (owner.is_string() && !owner.get_ref<const std::string&>().empty())
                for (const Member& m : room.members)
                    if (m.userId == owner.get_ref<const std::string&>() && !m.Spectator()) actor = m.actor;
            room.seatActors.push_back(actor);
        }
    }
    // A rematch: the finished game's starts and actions leave the cache, so that a late joiner
    // catches up from the current game and a long series never fills the cache.
    std::vector<CachedEvent> kept;
    for (CachedEvent& e : room.cache) {
        if (e.ofGame) {
            DropCached(room, e);
            continue;
        }
        kept.push_back(std::move(e));
    }
    room.cache = std::move(kept);
}

void RoomServer::Impl::DropCached(Room& room, const CachedEvent& e) {
    const std::size_t bytes = e.frame->size();
    room.cacheBytes -= bytes;
    statCachedBytes -= bytes;
    statCached--;
    if (Member* m = room.Find(e.actor)) m->cachedBytes -= std::min(m->cachedBytes, bytes);
}

void RoomServer::Impl::OnEvent(const std::shared_ptr<Session>& s, const ClientMessage& m) {
    if (!s->room) {
        s->SendHere(ErrorFrame(ErrorCode::NotAllowed, "not in a room", "event"));
        return;
    }
    auto refuse = [&](int32_t code, const std::string& why) {
        statRefused++;
        s->SendHere(ErrorFrame(code, why, "event"));
    };
    // Reading the envelope and writing the relayed frame need nothing of the room, so they run
    // here, on the sender's strand; the room only checks the sender's rights and relays.
    if (m.code != 100) return refuse(ErrorCode::InvalidRequest, "the only event code is 100");
    if (!JsonNestingDepth(m.content, 32)) return refuse(ErrorCode::InvalidRequest, "the event nests too deep");
    Json envelope = Json::parse(m.content, nullptr, false);
    if (envelope.is_discarded() || !envelope.is_object()) return refuse(ErrorCode::InvalidRequest, "the event is not a JSON object");
    auto nameIt = envelope.find("event");
    if (nameIt == envelope.end() || !nameIt->is_string()) return refuse(ErrorCode::InvalidRequest, "the event has no name");
    std::string name = nameIt->get<std::string>();
    auto payloadIt = envelope.find("payload");
    std::string content = m.content;
    if (payloadIt != envelope.end() && payloadIt->is_object() && payloadIt->contains("senderId")) {
        // Whatever sender the client wrote, the relayed event names the real one.
        (*payloadIt)["senderId"] = s->userId;
        content = envelope.dump();
    }
    Json payload = payloadIt == envelope.end() ? Json() : std::move(*payloadIt);
    const Frame f = MakeFrame(Json{{"op", "event"}, {"code", 100}, {"sender", s->actor}, {"senderId", s->userId},
                                   {"cache", CacheModeName(m.cache)}, {"content", std::move(content)}});
    const bool leaderEvent = room_events::IsLeaderEvent(name), action = room_events::CarriesAction(name);
    const bool start = name == room_events::kGameStarted, rematchVote = name == room_events::kRematchVote;
    const CacheMode cache = m.cache;
    AtRoom(
        s->room,
        [this, s, f, cache, leaderEvent, action, start, rematchVote, name = std::move(name),
         payload = action || start ? std::move(payload) : Json()](const RoomPtr& r) {
            Room& room = *r;
            auto refuseHere = [&](int32_t code, const std::string& why) {
                statRefused++;
                s->Send(ErrorFrame(code, why, "event"));
            };
            Member* me = room.FindSession(s.get());
            if (!me) return refuseHere(ErrorCode::NotAllowed, "not in a room");
            if (leaderEvent && room.master != me->actor)
                return refuseHere(ErrorCode::NotAllowed, "only the master client sends \"" + name + "\"");
            bool takesNumber = false;
            std::pair<int64_t, std::string> bareAction{-2, std::string()};
            if (action) {
                bool hostile = false;
                const std::string why = CheckAction(room, *me, payload, takesNumber, hostile, bareAction);
                if (!why.empty()) {
                    if (hostile) {
                        // Every member learns who sent what no honest peer sends.
                        statRefused++;
                        Broadcast(room, MakeFrame(Json{{"op", "actionRefused"}, {"actor", me->actor},
                                                       {"userId", me->userId}, {"message", why}}));
                    }
                    return refuseHere(ErrorCode::NotAllowed, why);
                }
            }
            // Spectators keep nothing in the cache; room and global events of the players outlive
            // their sender (a late joiner sees every action of the game, including those of
            // players who have left), within the room's bounds and each member's share of them.
            const bool keep = cache != CacheMode::None && !me->Spectator();
            if (keep) {
                const std::size_t bytes = f->size();
                if (room.cache.size() >= settings.maxCachedEvents || room.cacheBytes + bytes > settings.maxCachedBytes ||
                    me->cachedBytes + bytes > settings.maxCachedBytesPerMember)
                    return refuseHere(ErrorCode::NotAllowed, "the room's event cache is full");
                if (statCachedBytes.load() + bytes > settings.maxTotalCachedBytes) {
                    EvictAbandonedRooms();
                    return refuseHere(ErrorCode::NotAllowed, "the server's event cache is full");
                }
            }
            if (start) StartGame(room, payload);
            if (takesNumber) {
                room.nextAction++;
                room.lastActionSeat = bareAction.first;
                room.lastAction = std::move(bareAction.second);
            }
            if (keep) {
                room.cache.push_back(CachedEvent{f, me->actor, action || start || rematchVote});
                room.cacheBytes += f->size();
                me->cachedBytes += f->size();
                statCached++;
                statCachedBytes += f->size();
            }
            statRelayed++;
            Broadcast(room, f);
        },
        s);
}

// ---- stopping ----

void RoomServer::Impl::StopNow() {
    if (stopping.exchange(true)) return;
    beast::error_code ignored;
    acceptor.close(ignored);
    acceptRetry.cancel();
    lobbyTimer.cancel();
    housekeeping.cancel();
    signals.cancel(ignored);
    for (auto& shard : shards) {
        shard->work.reset();
        shard->io.stop();
    }
}

// After every I/O thread has returned: one thread, so nothing here races.
void RoomServer::Impl::Cleanup() {
    stopping = true;
    std::vector<RoomPtr> allRooms;
    std::vector<std::shared_ptr<Session>> open;
    {
        std::lock_guard lock(mutex);
        for (auto& [key, room] : rooms) allRooms.push_back(room);
        rooms.clear();
        for (auto& [raw, entry] : sessions)
            if (auto s = entry.session.lock()) open.push_back(std::move(s));
    }
    statRooms = 0;
    // Rooms and connections hold each other; both links are cut before the handlers still
    // queued run and let go of what they hold.
    for (RoomPtr& room : allRooms) {
        for (Member& m : room->members)
            if (m.expiry) m.expiry->cancel();
        room->members.clear();
        room->cache.clear();
    }
    allRooms.clear();
    for (auto& s : open) {
        s->room.reset();
        s->Abort();
    }
    open.clear();
    for (bool ran = true; ran;) {
        ran = false;
        for (auto& shard : shards) {
            shard->io.restart();
            if (shard->io.poll() > 0) ran = true;
        }
    }
}

// ---- RoomServer ----

RoomServer::RoomServer(ServerSettings settings) : _impl(std::make_unique<Impl>(std::move(settings))) {}

RoomServer::~RoomServer() = default;

uint16_t RoomServer::Listen() {
    Impl& s = *_impl;
    if (s.settings.tlsCertificateFile.empty() != s.settings.tlsKeyFile.empty())
        throw std::runtime_error("TLS needs both a certificate file and a key file");
    if (!s.settings.tlsCertificateFile.empty()) {
        auto tls = std::make_unique<asio::ssl::context>(asio::ssl::context::tls_server);
        tls->set_options(asio::ssl::context::default_workarounds | asio::ssl::context::no_sslv2 |
                         asio::ssl::context::no_sslv3 | asio::ssl::context::no_tlsv1 |
                         asio::ssl::context::no_tlsv1_1 | asio::ssl::context::single_dh_use);
        beast::error_code tlsError;
        tls->use_certificate_chain_file(s.settings.tlsCertificateFile, tlsError);
        if (tlsError)
            throw std::runtime_error("cannot read the TLS certificate " + s.settings.tlsCertificateFile + ": " +
                                     tlsError.message());
        tls->use_private_key_file(s.settings.tlsKeyFile, asio::ssl::context::pem, tlsError);
        if (tlsError)
            throw std::runtime_error("cannot use the TLS key " + s.settings.tlsKeyFile + ": " + tlsError.message());
        if (SSL_CTX_check_private_key(tls->native_handle()) != 1)
            throw std::runtime_error("cannot use the TLS key " + s.settings.tlsKeyFile + ": not the certificate's");
        s.tls = std::move(tls);
    }
    beast::error_code ec;
    const auto address = asio::ip::make_address(s.settings.bindAddress, ec);
    if (ec) throw std::runtime_error("not an address: " + s.settings.bindAddress);
    const tcp::endpoint endpoint(address, s.settings.port);
    s.acceptor.open(endpoint.protocol(), ec);
    if (!ec) s.acceptor.set_option(asio::socket_base::reuse_address(true), ec);
    if (!ec) s.acceptor.bind(endpoint, ec);
    if (!ec) s.acceptor.listen(asio::socket_base::max_listen_connections, ec);
    if (ec) throw std::runtime_error("cannot listen on " + s.settings.bindAddress + ":" +
                                     std::to_string(s.settings.port) + ": " + ec.message());
    // A connection past the descriptors would wait in the backlog until it timed out; below
    // them, the server still answers it with a refusal (32757). Some descriptors are kept for
    // the server's own use and for the refusals.
    rlimit lim{};
    if (getrlimit(RLIMIT_NOFILE, &lim) == 0 && lim.rlim_cur != RLIM_INFINITY) {
        const auto usable = static_cast<int64_t>(lim.rlim_cur) - 64 - static_cast<int64_t>(lim.rlim_cur / 20);
        if (usable < s.settings.maxConnections) s.settings.maxConnections = static_cast<int32_t>(std::max<int64_t>(1, usable));
    }
    s.Accept();
    s.Housekeeping();
    return s.acceptor.local_endpoint().port();
}

void RoomServer::StopOnSignals() {
    Impl& s = *_impl;
    s.signals.add(SIGINT);
    s.signals.add(SIGTERM);
    s.signals.async_wait([&s](beast::error_code ec, int sig) {
        if (ec) return;
        s.Log(std::string("stopping on ") + (sig == SIGINT ? "SIGINT" : "SIGTERM"));
        s.StopNow();
    });
}

void RoomServer::Run() {
    Impl& s = *_impl;
    for (std::size_t i = 1; i < s.shards.size(); ++i) {
        Shard* shard = s.shards[i].get();
        shard->thread = std::thread([shard] { shard->io.run(); });
    }
    s.shards[0]->io.run();
    for (std::size_t i = 1; i < s.shards.size(); ++i) s.shards[i]->thread.join();
    s.Cleanup();
}

void RoomServer::Stop() {
    Impl* s = _impl.get();
    asio::post(s->shards[0]->io, [s] { s->StopNow(); });
}

std::size_t RoomServer::Threads() const { return _impl->shards.size(); }

ServerStats RoomServer::Stats() const {
    const Impl& s = *_impl;
    ServerStats st;
    st.connections = s.statConnections;
    st.rooms = s.statRooms;
    st.members = s.statMembers;
    st.cachedEvents = s.statCached;
    st.cachedBytes = s.statCachedBytes;
    st.handlerFailures = s.statHandlerFailures;
    st.eventsRelayed = s.statRelayed;
    st.framesRefused = s.statRefused;
    st.unconnected = s.statUnconnected;
    st.linksCut = s.statCut;
    return st;
}

OpenFileLimit RaiseOpenFileLimit() {
    rlimit lim{};
    if (getrlimit(RLIMIT_NOFILE, &lim) != 0) return {};
    if (lim.rlim_cur < lim.rlim_max) {
        rlimit raised = lim;
        raised.rlim_cur = lim.rlim_max;
        if (setrlimit(RLIMIT_NOFILE, &raised) == 0) lim = raised;
    }
    // Root may lift the hard limit too, up to the kernel's ceiling, where the container allows.
    rlimit higher = lim;
    higher.rlim_cur = higher.rlim_max = 1 << 20;
    if (lim.rlim_max < higher.rlim_max && setrlimit(RLIMIT_NOFILE, &higher) == 0) lim = higher;
    return {static_cast<uint64_t>(lim.rlim_cur), static_cast<uint64_t>(lim.rlim_max)};
}

}  // namespace kt::roomserver
