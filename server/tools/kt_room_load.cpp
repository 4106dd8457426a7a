// kt-room-load: a load tool for kt-room-server. It fills a running server with rooms of four
// members each, every member sending one event per second to its room, and reports the events
// delivered per second. Loopback only; it stops by itself after --seconds.
//
//   kt-room-server --port 9400 --quiet --max-connections 100000 &
//   kt-room-load --port 9400 --rooms 4000 --seconds 20 --processes 2
//   (--servers N: N servers on the ports 9400, 9401, ..., room r on server r % N)
//   (compare the server's VmRSS in /proc/<pid>/status before and after for the memory per room)
//   (--attack KIND: a hostile client runs KIND beside the rooms: crash, descriptors, keyscan,
//    lobby, cache, amplify, flood, fragments, drip, pings, idle, nonreader, silent, bytes,
//    secrets, or all of them at once; compare the latency and the server's memory with none)
//
// Every connection is a file descriptor on both sides: a room costs four in the server and four
// in the load. The load can spread its rooms over several processes (--processes), so that its
// side never runs into the open-files limit (ulimit -Hn) before the server's does.

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <functional>
#include <utility>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <nlohmann/json.hpp>

#include "server/room_server.h"

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using Json = nlohmann::json;
using Clock = std::chrono::steady_clock;

namespace {

// Relay latencies (send to delivery, both in this process's clock) in 20 µs buckets up to 1 s;
// the last bucket holds everything slower.
constexpr std::size_t kLatencyBuckets = 50001;
constexpr int64_t kBucketMicros = 20;
using LatencyHistogram = std::array<uint32_t, kLatencyBuckets>;

int64_t NowMicros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now().time_since_epoch()).count();
}

// The latency of a quantile (0..1) of the histogram, in microseconds.
double Quantile(const LatencyHistogram& h, double q) {
    uint64_t total = 0;
    for (uint32_t c : h) total += c;
    if (total == 0) return 0;
    const auto want = static_cast<uint64_t>(q * static_cast<double>(total - 1));
    uint64_t seen = 0;
    for (std::size_t i = 0; i < h.size(); ++i) {
        seen += h[i];
        if (seen > want) return static_cast<double>(i) * kBucketMicros + kBucketMicros / 2.0;
    }
    return static_cast<double>(h.size()) * kBucketMicros;
}

struct Totals {
    uint64_t sent = 0, received = 0, errors = 0, joined = 0, failed = 0;
    uint64_t sentBefore = 0, receivedBefore = 0;
    double elapsed = 0;
    bool measuring = false;
    LatencyHistogram latency{};
};

class Member : public std::enable_shared_from_this<Member> {
public:
    // `room` indexes the loader's list; `globalRoom` names the room on the server.
    Member(asio::io_context& io, Totals& totals, int room, int index, std::vector<std::shared_ptr<Member>>& all,
           int globalRoom)
        : _ws(io), _totals(totals), _room(room), _index(index), _all(all), _globalRoom(globalRoom) {}

    void Start(const tcp::endpoint& server) {
        beast::get_lowest_layer(_ws).async_connect(server, [self = shared_from_this()](beast::error_code ec) {
            if (ec) return self->Fail();
            self->_ws.async_handshake("127.0.0.1", "/", [self](beast::error_code ec2) {
                if (ec2) return self->Fail();
                self->Send(Json{{"op", "connect"}, {"userId", "load-" + std::to_string(self->_globalRoom) + "-" +
                                                                  std::to_string(self->_index)},
                                {"version", "load"}});
                self->Read();
            });
        });
    }

    void SendEvent(uint64_t n) {
        if (!_inRoom) return;
        // The payload is the send time, for the relay latency its deliveries measure.
        (void)n;
        Send(Json{{"op", "event"}, {"code", 100}, {"cache", "none"},
                  {"content", Json{{"event", "load"}, {"payload", NowMicros()}}.dump()}});
        _totals.sent++;
    }

    bool InRoom() const { return _inRoom; }
    int GlobalRoom() const { return _globalRoom; }

private:
    void Read() {
        _ws.async_read(_buffer, [self = shared_from_this()](beast::error_code ec, std::size_t) {
            if (ec) return self->Fail();
            const std::string text = beast::buffers_to_string(self->_buffer.data());
            self->_buffer.consume(self->_buffer.size());
            // Relayed events are most of the traffic: counted without parsing.
            if (text.find("\"op\":\"event\"") != std::string::npos) {
                self->_totals.received++;
                if (self->_totals.measuring) self->CountLatency(text);
            } else {
                self->OnFrame(Json::parse(text, nullptr, false));
            }
            self->Read();
        });
    }

    void CountLatency(const std::string& text) {
        static constexpr std::string_view kKey = "\\\"payload\\\":";
        const std::size_t at = text.find(kKey);
        if (at == std::string::npos) return;
        const int64_t sentAt = std::strtoll(text.c_str() + at + kKey.size(), nullptr, 10);
        const int64_t micros = std::max<int64_t>(0, NowMicros() - sentAt);
        _totals.latency[std::min<std::size_t>(kLatencyBuckets - 1, static_cast<std::size_t>(micros / kBucketMicros))]++;
    }

    void OnFrame(const Json& f) {
        const std::string op = f.value("op", "");
        const std::string room = "load-room-" + std::to_string(_globalRoom);
        if (op == "connected") {
            _connected = true;
            if (_index == 0) Send(Json{{"op", "create"}, {"room", room}, {"visible", false}, {"maxPlayers", 4}});
            else if (_roomReady) Join();
        } else if (op == "joined") {
            _inRoom = true;
            _totals.joined++;
            // The maker lets the other three in once the room exists.
            if (_index == 0)
                for (int k = 1; k < 4; ++k) _all[static_cast<std::size_t>(_room * 4 + k)]->RoomReady();
        } else if (op == "error") {
            _totals.errors++;
            if (_totals.errors <= 5) std::cerr << "error: " << f.dump() << '\n';
        }
    }

    void RoomReady() {
        _roomReady = true;
        if (_connected) Join();
    }
    void Join() { Send(Json{{"op", "join"}, {"room", "load-room-" + std::to_string(_globalRoom)}}); }

    void Send(const Json& j) {
        _out.push_back(j.dump());
        if (!_writing) Write();
    }

    void Write() {
        _writing = true;
        _ws.async_write(asio::buffer(_out.front()), [self = shared_from_this()](beast::error_code ec, std::size_t) {
            self->_out.pop_front();
            self->_writing = false;
            if (ec) return self->Fail();
            if (!self->_out.empty()) self->Write();
        });
    }

    void Fail() {
        if (_failed) return;
        _failed = true;
        _inRoom = false;
        _totals.failed++;
    }

    websocket::stream<beast::tcp_stream> _ws;
    beast::flat_buffer _buffer;
    std::deque<std::string> _out;
    bool _writing = false, _inRoom = false, _failed = false, _connected = false, _roomReady = false;
    Totals& _totals;
    int _room, _index;
    std::vector<std::shared_ptr<Member>>& _all;
    int _globalRoom;
};

}  // namespace

// One loader: its own io_context on its own thread, with the rooms r where r % threads == index.
struct Loader {
    asio::io_context io;
    Totals totals;
    std::vector<std::shared_ptr<Member>> all;  // four per room, in room order
};

// The figures of one load process (or the sum of several), sent from a child to its parent.
struct Result {
    uint64_t sent = 0, received = 0, errors = 0, joined = 0, failed = 0;
    double elapsed = 0, setup = 0;
    LatencyHistogram latency{};
};

// Fills the server with the given rooms (global numbers) and sends for `seconds` once every
// member is in its room. `ready` is called when set-up is done and returns when the measured
// window may begin (several processes begin together).
Result RunLoad(const std::vector<tcp::endpoint>& servers, const std::vector<int>& roomNumbers, int seconds, int threads,
               const std::function<void()>& ready) {
    std::vector<std::unique_ptr<Loader>> loaders;
    for (int t = 0; t < threads; ++t) loaders.push_back(std::make_unique<Loader>());
    // Members reach their room's other members through the loader's own list.
    for (std::size_t i = 0; i < roomNumbers.size(); ++i) {
        Loader& l = *loaders[i % static_cast<std::size_t>(threads)];
        const int local = static_cast<int>(l.all.size() / 4);
        for (int k = 0; k < 4; ++k) {
            auto m = std::make_shared<Member>(l.io, l.totals, local, k, l.all, roomNumbers[i]);
            l.all.push_back(m);
        }
    }
    const auto setupStart = Clock::now();
    const auto start = setupStart + std::chrono::seconds(120);  // replaced once every loader is set up
    std::atomic<int> setUp{0};
    std::atomic<int64_t> startAt{0};
    std::atomic<double> setupSeconds{0};
    std::vector<std::thread> workers;
    for (auto& lp : loaders) {
        workers.emplace_back([&, l = lp.get()] {
            std::size_t next = 0;
            asio::steady_timer wave(l->io);
            std::function<void()> connectWave = [&] {
                for (int n = 0; n < 100 && next < l->all.size(); ++n, ++next)
                    l->all[next]->Start(servers[static_cast<std::size_t>(l->all[next]->GlobalRoom()) % servers.size()]);
                if (next < l->all.size()) {
                    wave.expires_after(std::chrono::milliseconds(20));
                    wave.async_wait([&](beast::error_code) { connectWave(); });
                }
            };
            connectWave();
            while (l->totals.joined + l->totals.failed < l->all.size() && Clock::now() < start)
                l->io.run_for(std::chrono::milliseconds(20));
            // The last loader set up waits for the other processes; the rest keep serving.
            if (++setUp == static_cast<int>(loaders.size())) {
                setupSeconds = std::chrono::duration<double>(Clock::now() - setupStart).count();
                ready();
                startAt = Clock::now().time_since_epoch().count();
            }
            while (startAt.load() == 0) l->io.run_for(std::chrono::milliseconds(5));
            const Clock::time_point t0{Clock::duration(startAt.load())};
            const auto end = t0 + std::chrono::seconds(seconds);
            l->totals.receivedBefore = l->totals.received;
            l->totals.sentBefore = l->totals.sent;
            l->totals.measuring = true;
            // Every member sends once per second, spread over the second in 100 slices.
            asio::steady_timer tick(l->io);
            uint64_t slice = 0;
            std::function<void()> onTick = [&] {
                const std::size_t per = (l->all.size() + 99) / 100;
                const std::size_t from = (slice % 100) * per;
                for (std::size_t i = from; i < std::min(l->all.size(), from + per); ++i) l->all[i]->SendEvent(slice);
                ++slice;
                if (Clock::now() < end) {
                    tick.expires_at(t0 + std::chrono::milliseconds(10 * slice));
                    tick.async_wait([&](beast::error_code) { onTick(); });
                }
            };
            onTick();
            // Deliveries count while they arrive within half a second of the window's end.
            l->io.run_until(end + std::chrono::milliseconds(500));
            l->totals.elapsed = std::chrono::duration<double>(Clock::now() - t0).count() - 0.5;
        });
    }
    for (auto& w : workers) w.join();
    Result sum;
    for (auto& l : loaders) {
        sum.sent += l->totals.sent - l->totals.sentBefore;
        sum.received += l->totals.received - l->totals.receivedBefore;
        sum.errors += l->totals.errors;
        for (std::size_t b = 0; b < kLatencyBuckets; ++b) sum.latency[b] += l->totals.latency[b];
        sum.joined += l->totals.joined;
        sum.failed += l->totals.failed;
        sum.elapsed = std::max(sum.elapsed, l->totals.elapsed);
    }
    sum.setup = setupSeconds;
    return sum;
}


// ---- hostile clients (--attack KIND), run beside the honest rooms on a thread of their own ----

// One blocking client of the server's frames; any failure just ends that client.
struct Hostile {
    // `from`: the loopback address it comes from (none: the system's choice).
    explicit Hostile(uint16_t port, const char* from = nullptr, bool handshake = true) : ws(io) {
        auto& socket = beast::get_lowest_layer(ws).socket();
        if (from) {
            socket.open(tcp::v4());
            socket.bind(tcp::endpoint(asio::ip::make_address(from), 0));
        }
        beast::get_lowest_layer(ws).connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port));
        if (handshake) ws.handshake("127.0.0.1", "/");
    }
    // A masked frame of a length under 126, written past the stream's own framing.
    void SendRaw(uint8_t opcode, bool fin, const std::string& payload, int copies = 1) {
        std::string f;
        f += static_cast<char>((fin ? 0x80 : 0) | opcode);
        f += static_cast<char>(0x80 | payload.size());
        f.append("\x11\x22\x33\x44", 4);
        for (std::size_t i = 0; i < payload.size(); ++i) f += static_cast<char>(payload[i] ^ "\x11\x22\x33\x44"[i % 4]);
        std::string all;
        for (int i = 0; i < copies; ++i) all += f;
        asio::write(beast::get_lowest_layer(ws).socket(), asio::buffer(all));
    }
    void Send(const Json& j) { ws.write(asio::buffer(j.dump())); }
    void SendText(const std::string& t) { ws.write(asio::buffer(t)); }
    void Connect(const std::string& user) {
        Send(Json{{"op", "connect"}, {"userId", user}, {"version", "load"}});
    }
    // Reads the frames that have come, without waiting for more.
    void Drain() {
        auto& socket = beast::get_lowest_layer(ws).socket();
        for (int i = 0; i < 1000 && socket.available() > 0; ++i) {
            buffer.consume(buffer.size());
            ws.read(buffer);
        }
    }
    asio::io_context io;
    websocket::stream<beast::tcp_stream> ws;
    beast::flat_buffer buffer;
};

void RunAttack(const std::string& kind, uint16_t port, Clock::time_point until, std::atomic<uint64_t>& sent);

// The attacks of links that cost the server without doing anything, and of secrets.
void RunLinkAttack(const std::string& kind, uint16_t port, Clock::time_point until, std::atomic<uint64_t>& sent) {
    std::vector<std::unique_ptr<Hostile>> held;
    int round = 0;
    while (Clock::now() < until) {
        try {
            if (kind == "fragments") {
                // A message begun and never ended: empty continuation frames without end.
                if (held.empty()) {
                    held.push_back(std::make_unique<Hostile>(port));
                    held.back()->Connect("fragments");
                    held.back()->SendRaw(0x1, false, "{");
                }
                held.back()->SendRaw(0x0, false, "", 1000);
                sent += 1000;
            } else if (kind == "drip") {
                // Fifty links, each dripping a frame one byte a second.
                if (held.size() < 50) {
                    held.push_back(std::make_unique<Hostile>(port));
                    held.back()->Connect("drip" + std::to_string(held.size()));
                    asio::write(beast::get_lowest_layer(held.back()->ws).socket(), asio::buffer("\x81\xfe\x10\x00", 4));
                } else {
                    for (auto& h : held) asio::write(beast::get_lowest_layer(h->ws).socket(), asio::buffer("x", 1));
                    sent += held.size();
                    std::this_thread::sleep_for(std::chrono::seconds(1));
                }
            } else if (kind == "pings") {
                if (held.empty()) {
                    held.push_back(std::make_unique<Hostile>(port));
                    held.back()->Connect("pings");
                }
                held.back()->SendRaw(0x9, true, "ping", 100);
                sent += 100;
            } else if (kind == "idle") {
                // Links that say who they are and then nothing, ever.
                if (held.size() < 200) {
                    held.push_back(std::make_unique<Hostile>(port));
                    held.back()->Connect("idle" + std::to_string(round));
                    sent++;
                } else {
                    std::this_thread::sleep_for(std::chrono::milliseconds(50));
                }
            } else if (kind == "nonreader") {
                // A room whose members never read, fed by one that sends large events.
                if (held.empty()) {
                    for (int k = 0; k < 21; ++k) {
                        held.push_back(std::make_unique<Hostile>(port));
                        held.back()->Connect("sink" + std::to_string(k));
                        held.back()->Drain();
                        held.back()->Send(k == 0 ? Json{{"op", "create"}, {"room", "sink"}, {"maxPlayers", 0}}
                                                 : Json{{"op", "join"}, {"room", "sink"}});
                    }
                }
                held[0]->Send(Json{{"op", "event"}, {"code", 100}, {"cache", "none"},
                                   {"content", Json{{"event", "bulk"}, {"payload", std::string(30000, 'n')}}.dump()}});
                held[0]->Drain();
                sent++;
                std::this_thread::sleep_for(std::chrono::milliseconds(30));
            } else if (kind == "silent") {
                // TCP links that never even upgrade, from fifty loopback addresses.
                if (held.size() < 3000) {
                    const std::string from = "127.0.1." + std::to_string(1 + round % 50);
                    held.push_back(std::make_unique<Hostile>(port, from.c_str(), false));
                    sent++;
                } else {
                    held.erase(held.begin(), held.begin() + 100);  // and again, so the server sees new ones
                }
            } else if (kind == "bytes") {
                // Within the frame rate, far past the byte rate: 16 KB frames, 40 a second.
                if (held.empty()) {
                    for (int k = 0; k < 2; ++k) {
                        held.push_back(std::make_unique<Hostile>(port));
                        held.back()->Connect("chat" + std::to_string(k));
                        held.back()->Send(k == 0 ? Json{{"op", "create"}, {"room", "chatflood"}}
                                                 : Json{{"op", "join"}, {"room", "chatflood"}});
                    }
                }
                held[0]->Send(Json{{"op", "event"}, {"code", 100}, {"cache", "none"},
                                   {"content", Json{{"event", "game_chat"}, {"payload", std::string(16000, 'b')}}.dump()}});
                sent++;
                for (auto& h : held) h->Drain();
                std::this_thread::sleep_for(std::chrono::milliseconds(25));
            } else if (kind == "secrets") {
                // Rejoins with guessed secrets, from fresh connections (the budget is the address's).
                Hostile h(port);
                h.Connect("guess");
                for (int i = 0; i < 20; ++i) {
                    char secret[33];
                    std::snprintf(secret, sizeof secret, "%08x%08x%08x%08x", round, i, round * 7, i * 13);
                    h.Send(Json{{"op", "join"}, {"room", "hostile" + std::to_string(i % 3)}, {"rejoin", true},
                                {"secret", secret}});
                    sent++;
                }
                h.Drain();
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        } catch (const std::exception&) {
            held.clear();  // refused or cut: start again
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ++round;
    }
}

// Runs the attack until `until`; counts the frames it sent.
void RunAttack(const std::string& kind, uint16_t port, Clock::time_point until, std::atomic<uint64_t>& sent) {
    static const std::vector<std::string> kLinkAttacks = {"fragments", "drip", "pings", "idle",
                                                          "nonreader", "silent", "bytes", "secrets"};
    if (kind == "all") {
        std::vector<std::thread> all;
        for (const char* k : {"crash", "descriptors", "keyscan", "lobby", "cache", "amplify", "flood"})
            all.emplace_back([&, k] { RunAttack(k, port, until, sent); });
        for (const std::string& k : kLinkAttacks) all.emplace_back([&, k] { RunLinkAttack(k, port, until, sent); });
        for (auto& t : all) t.join();
        return;
    }
    if (std::find(kLinkAttacks.begin(), kLinkAttacks.end(), kind) != kLinkAttacks.end())
        return RunLinkAttack(kind, port, until, sent);
    auto event = [](const std::string& name, const Json& payload) {
        return Json{{"op", "event"}, {"code", 100}, {"cache", "room"},
                    {"content", Json{{"event", name}, {"payload", payload}}.dump()}};
    };
    std::vector<std::unique_ptr<Hostile>> held;
    int round = 0;
    while (Clock::now() < until) {
        try {
            if (kind == "crash") {
                // The op cut inside a character, before connect, on a fresh link each time.
                Hostile h(port);
                h.Send(Json{{"op", std::string(63, 'o') + "\xc3\xa9"}});
                sent++;
                h.Drain();
            } else if (kind == "descriptors") {
                // Links that never connect, as many as the server lets one address hold.
                if (held.size() < 400) held.push_back(std::make_unique<Hostile>(port));
                else std::this_thread::sleep_for(std::chrono::milliseconds(50));
                sent++;
            } else if (kind == "keyscan") {
                if (held.empty()) {
                    held.push_back(std::make_unique<Hostile>(port));
                    held.back()->Connect("scanner");
                }
                held.back()->Send(Json{{"op", "join"}, {"room", std::to_string(1000000000 + round)}, {"rejoin", true}});
                sent++;
                if (round % 50 == 0) held.back()->Drain();
            } else if (kind == "lobby" || kind == "cache" || kind == "amplify" || kind == "flood") {
                if (held.empty()) {
                    // A room of four hostile members (lobby: four listed rooms of one each).
                    for (int k = 0; k < 4; ++k) {
                        held.push_back(std::make_unique<Hostile>(port));
                        held.back()->Connect("bad" + std::to_string(k));
                        held.back()->Drain();
                        if (kind == "lobby") {
                            held.back()->Send(Json{{"op", "create"}, {"room", "stuffed" + std::to_string(k)},
                                                   {"lobbyProps", {"big"}}});
                            held.back()->Send(Json{{"op", "setRoom"}, {"props", {{"big", std::string(12000, 'b')}}}});
                        } else {
                            held.back()->Send(k == 0 ? Json{{"op", "create"}, {"room", "hostile"}}
                                                     : Json{{"op", "join"}, {"room", "hostile"}});
                        }
                        held.back()->Drain();
                    }
                }
                Hostile& h = *held[static_cast<std::size_t>(round) % held.size()];
                if (kind == "lobby") {
                    h.Send(Json{{"op", "setRoom"}, {"props", {{"big", std::string(12000, 'a' + round % 26)}}}});
                } else if (kind == "cache") {
                    h.Send(event("stuff", std::string(30000, 'c')));
                } else if (kind == "amplify") {
                    h.Send(Json{{"op", "setPlayerProps"}, {"props", {{"k" + std::to_string(round % 60), std::string(60, 'p')}}}});
                } else {
                    h.Send(event("flood", round));
                }
                sent++;
                if (round % 20 == 0)
                    for (auto& x : held) x->Drain();
            }
        } catch (const std::exception&) {
            held.clear();  // refused or cut: start again
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ++round;
    }
}

bool ReadAll(int fd, void* data, std::size_t size) {
    auto* p = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t n = read(fd, p, size);
        if (n <= 0) return false;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}
void WriteAll(int fd, const void* data, std::size_t size) {
    const auto* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = write(fd, p, size);
        if (n <= 0) return;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
}

int main(int argc, char** argv) {
    int port = 9300, rooms = 100, seconds = 10, threads = 4, processes = 1, servers = 1;
    std::string attack;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        const int value = std::atoi(argv[i + 1]);
        if (arg == "--attack") attack = argv[i + 1];
        else if (arg == "--port") port = value;
        else if (arg == "--rooms") rooms = value;
        else if (arg == "--seconds") seconds = value;
        else if (arg == "--threads") threads = std::max(1, value);
        else if (arg == "--processes") processes = std::max(1, value);
        else if (arg == "--servers") servers = std::max(1, value);
        else {
            std::cerr << "usage: kt-room-load [--port P] [--rooms N] [--seconds S] [--threads T] [--processes K] [--servers N]\n";
            return 2;
        }
    }
    if (argc == 2) {
        std::cout << "usage: kt-room-load [--port P] [--rooms N] [--seconds S] [--threads T] [--processes K] [--servers N]\n";
        return 0;
    }
    const kt::roomserver::OpenFileLimit files = kt::roomserver::RaiseOpenFileLimit();
    // --servers N: N server processes on the ports P, P+1, ...; room r lives on server r % N.
    std::vector<tcp::endpoint> server;
    for (int k = 0; k < servers; ++k)
        server.emplace_back(asio::ip::make_address("127.0.0.1"), static_cast<uint16_t>(port + k));
    // Process k fills the rooms r with r % processes == k; each holds its own descriptors.
    struct Child {
        pid_t pid;
        int toChild, fromChild;
    };
    std::vector<Child> children;
    for (int k = 0; k < processes; ++k) {
        int down[2], up[2];
        if (pipe(down) != 0 || pipe(up) != 0) {
            std::perror("pipe");
            return 1;
        }
        const pid_t pid = fork();
        if (pid < 0) {
            std::perror("fork");
            return 1;
        }
        if (pid == 0) {
            close(down[1]);
            close(up[0]);
            std::vector<int> mine;
            for (int r = k; r < rooms; r += processes) mine.push_back(r);
            const Result res = RunLoad(server, mine, seconds, threads, [&] {
                const char ready = 'r';
                WriteAll(up[1], &ready, 1);
                char go = 0;
                ReadAll(down[0], &go, 1);
            });
            WriteAll(up[1], &res, sizeof res);
            std::fflush(nullptr);
            _exit(0);
        }
        close(down[0]);
        close(up[1]);
        children.push_back({pid, down[1], up[0]});
    }
    // Every process is set up before any measured window begins.
    for (const Child& c : children) {
        char ready = 0;
        if (!ReadAll(c.fromChild, &ready, 1)) std::cerr << "a load process ended early\n";
    }
    for (const Child& c : children) WriteAll(c.toChild, "g", 1);
    // --attack KIND: one hostile client beside the honest rooms, for the measured window
    // (crash, descriptors, keyscan, lobby, cache, amplify, flood).
    std::atomic<uint64_t> attackFrames{0};
    std::thread attacker;
    if (!attack.empty())
        attacker = std::thread([&] {
            RunAttack(attack, static_cast<uint16_t>(port), Clock::now() + std::chrono::seconds(seconds), attackFrames);
        });
    Result sum;
    for (const Child& c : children) {
        auto owned = std::make_unique<Result>();
        Result& r = *owned;
        if (ReadAll(c.fromChild, &r, sizeof r)) {
            sum.sent += r.sent;
            sum.received += r.received;
            sum.errors += r.errors;
            sum.joined += r.joined;
            sum.failed += r.failed;
            sum.elapsed = std::max(sum.elapsed, r.elapsed);
            sum.setup = std::max(sum.setup, r.setup);
            for (std::size_t b = 0; b < kLatencyBuckets; ++b) sum.latency[b] += r.latency[b];
        } else {
            sum.failed++;
        }
        int status = 0;
        waitpid(c.pid, &status, 0);
    }
    if (attacker.joinable()) attacker.join();
    if (!attack.empty()) std::printf("attack %s: %llu hostile frames or links\n", attack.c_str(),
                                     static_cast<unsigned long long>(attackFrames.load()));
    const double elapsed = std::max(sum.elapsed, 1e-9);
    std::printf("%d server(s), %d load process(es), open files each %llu; set-up %.1f s; rooms %d, members %llu in rooms (failed %llu); "
                "%.1f s: sent %llu events (%.0f/s), delivered in time %llu (%.0f/s; %.3f per event, 4 expected), "
                "errors %llu; relay latency p50 %.2f ms, p99 %.2f ms\n",
                servers, processes, static_cast<unsigned long long>(files.soft), sum.setup, rooms,
                static_cast<unsigned long long>(sum.joined), static_cast<unsigned long long>(sum.failed), elapsed,
                static_cast<unsigned long long>(sum.sent), static_cast<double>(sum.sent) / elapsed,
                static_cast<unsigned long long>(sum.received), static_cast<double>(sum.received) / elapsed,
                sum.sent ? static_cast<double>(sum.received) / static_cast<double>(sum.sent) : 0.0,
                static_cast<unsigned long long>(sum.errors), Quantile(sum.latency, 0.5) / 1000.0,
                Quantile(sum.latency, 0.99) / 1000.0);
    return sum.failed == 0 ? 0 : 1;
}
