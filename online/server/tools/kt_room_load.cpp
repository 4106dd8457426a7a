// kt-room-load: a load tool for kt-room-server. It fills a running server with rooms of four
// members each, every member sending one event per second to its room, and reports the events
// delivered per second. Loopback only; it stops by itself after --seconds.
//
//   kt-room-server --port 9400 --quiet --max-connections 100000 &
//   kt-room-load --port 9400 --rooms 4000 --seconds 20
//   (compare the server's VmRSS in /proc/<pid>/status before and after for the memory per room)
//
// Every connection is a file descriptor in both processes: a room costs four in each, so the
// open-files limit (ulimit -n) caps the rooms one machine can fill from one load process.

#include <algorithm>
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

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <nlohmann/json.hpp>

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using Json = nlohmann::json;
using Clock = std::chrono::steady_clock;

namespace {

// One instance belongs to each loader and is touched only by that loader's thread, so the counters
// need no locks or atomics. main reads them after it has joined the threads.
struct Totals {
    uint64_t sent = 0, received = 0, errors = 0, joined = 0, failed = 0;
    // Baselines taken when measuring begins; main subtracts them so that only traffic after that
    // moment enters the rates.
    uint64_t sentBefore = 0, receivedBefore = 0;
    double elapsed = 0;
};

// One simulated player on one connection. Each pending operation holds a shared_ptr to its member,
// so the object outlives its callbacks. All handlers of a room run on the same loader thread,
// which is why members may call each other directly.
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

    // A member that has not joined, or has failed, skips its turn silently, so it lowers the sent
    // count instead of raising the error count.
    void SendEvent(uint64_t n) {
        if (!_inRoom) return;
        Send(Json{{"op", "event"}, {"code", 100}, {"cache", "none"},
                  {"content", Json{{"event", "load"}, {"payload", n}}.dump()}});
        // Counted when the frame is queued, not when the socket has taken it.
        _totals.sent++;
    }

    bool InRoom() const { return _inRoom; }

private:
    void Read() {
        _ws.async_read(_buffer, [self = shared_from_this()](beast::error_code ec, std::size_t) {
            if (ec) return self->Fail();
            const std::string text = beast::buffers_to_string(self->_buffer.data());
            // The buffer must be emptied before the next read, as async_read appends to what is
            // already there.
            self->_buffer.consume(self->_buffer.size());
            // Relayed events are most of the traffic: counted without parsing.
            if (text.find("\"op\":\"event\"") != std::string::npos) self->_totals.received++;
            else self->OnFrame(Json::parse(text, nullptr, false));
            self->Read();
        });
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
            // The limit counts per loader, so four threads can print up to twenty lines.
            if (_totals.errors <= 5) std::cerr << "error: " << f.dump() << '\n';
        }
    }

    void RoomReady() {
        _roomReady = true;
        if (_connected) Join();
    }
    void Join() { Send(Json{{"op", "join"}, {"room", "load-room-" + std::to_string(_globalRoom)}}); }

    // A websocket stream allows one write at a time, so frames queue here and Write starts only
    // when none is in flight.
    void Send(const Json& j) {
        _out.push_back(j.dump());
        if (!_writing) Write();
    }

    void Write() {
        _writing = true;
        // The buffer points into the front string, which must stay in place until the handler
        // runs. Appending to a deque does not move its elements, so Send may add frames meanwhile.
        _ws.async_write(asio::buffer(_out.front()), [self = shared_from_this()](beast::error_code ec, std::size_t) {
            self->_out.pop_front();
            self->_writing = false;
            if (ec) return self->Fail();
            if (!self->_out.empty()) self->Write();
        });
    }

    // A broken connection can end both the pending read and the pending write with an error; the
    // flag counts the member once.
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
    // Declared first so that it is destroyed last: the sockets of the members in the list below
    // need their io_context while they close.
    asio::io_context io;
    Totals totals;
    std::vector<std::shared_ptr<Member>> all;  // four per room, in room order
};

int main(int argc, char** argv) {
    int port = 9300, rooms = 100, seconds = 10, threads = 4;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        const int value = std::atoi(argv[i + 1]);
        if (arg == "--port") port = value;
        else if (arg == "--rooms") rooms = value;
        else if (arg == "--seconds") seconds = value;
        else if (arg == "--threads") threads = std::max(1, value);
        else {
            std::cerr << "usage: kt-room-load [--port P] [--rooms N] [--seconds S] [--threads T]\n";
            return 2;
        }
    }
    // A lone argument such as --help has no value after it, so the loop above never sees it.
    if (argc == 2) {
        std::cout << "usage: kt-room-load [--port P] [--rooms N] [--seconds S] [--threads T]\n";
        return 0;
    }
    const tcp::endpoint server(asio::ip::make_address("127.0.0.1"), static_cast<uint16_t>(port));
    std::vector<std::unique_ptr<Loader>> loaders;
    // Held by pointer because members keep references to their loader's totals and list, whose
    // addresses must not change.
    for (int t = 0; t < threads; ++t) loaders.push_back(std::make_unique<Loader>());
    // Members reach their room's other members through the loader's own list.
    for (int r = 0; r < rooms; ++r) {
        Loader& l = *loaders[static_cast<std::size_t>(r % threads)];
        // With four threads, room 5 goes to loader 1 as its local room 1, at positions 4 to 7,
        // while its name on the server keeps the 5.
        const int local = static_cast<int>(l.all.size() / 4);
        for (int k = 0; k < 4; ++k) {
            auto m = std::make_shared<Member>(l.io, l.totals, local, k, l.all, r);
            l.all.push_back(m);
        }
    }
    const auto setupStart = Clock::now();
    // Acts as the deadline of both waiting loops below, so a member that neither joins nor fails
    // cannot hold up the run for more than 60 seconds.
    const auto start = setupStart + std::chrono::seconds(60);  // replaced once every loader is set up
    std::atomic<int> setUp{0};
    std::atomic<int64_t> startAt{0};
    std::vector<std::thread> workers;
    for (auto& lp : loaders) {
        workers.emplace_back([&, l = lp.get()] {
            std::size_t next = 0;
            asio::steady_timer wave(l->io);
            // Connections open in waves of 100 every 20 ms per loader, not all at once: 4000
            // members take 40 waves, about 0.8 s.
            std::function<void()> connectWave = [&] {
                for (int n = 0; n < 100 && next < l->all.size(); ++n) l->all[next++]->Start(server);
                if (next < l->all.size()) {
                    wave.expires_after(std::chrono::milliseconds(20));
                    wave.async_wait([&](beast::error_code) { connectWave(); });
                }
            };
            connectWave();
            while (l->totals.joined + l->totals.failed < l->all.size() && Clock::now() < start)
                l->io.run_for(std::chrono::milliseconds(20));
            setUp++;
            // The early loaders wait here for the others but keep running their io_context, so
            // their connections are still served.
            while (setUp.load() < static_cast<int>(loaders.size()) && Clock::now() < start)
                l->io.run_for(std::chrono::milliseconds(20));
            int64_t expected = 0;
            // Zero means unset: the first loader to arrive stores its time, the exchange fails for
            // the rest, and all then read the same start.
            startAt.compare_exchange_strong(expected, Clock::now().time_since_epoch().count());
            const Clock::time_point t0{Clock::duration(startAt.load())};
            const auto end = t0 + std::chrono::seconds(seconds);
            l->totals.receivedBefore = l->totals.received;
            l->totals.sentBefore = l->totals.sent;
            // Every member sends once per second, spread over the second in 100 slices.
            asio::steady_timer tick(l->io);
            uint64_t slice = 0;
            std::function<void()> onTick = [&] {
                // Rounded up so that 100 slices cover everyone. 4000 members give 40 per slice;
                // 104 give 2, so slices 0 to 51 send and the remaining ones start past the end and
                // do nothing.
                const std::size_t per = (l->all.size() + 99) / 100;
                const std::size_t from = (slice % 100) * per;
                for (std::size_t i = from; i < std::min(l->all.size(), from + per); ++i) l->all[i]->SendEvent(slice);
                ++slice;
                if (Clock::now() < end) {
                    // Due times count from t0, not from now, so delays do not add up; a late tick
                    // is followed at once by those it held back.
                    tick.expires_at(t0 + std::chrono::milliseconds(10 * slice));
                    tick.async_wait([&](beast::error_code) { onTick(); });
                }
            };
            onTick();
            // The extra half second lets events in flight arrive. It is part of the elapsed time,
            // so --seconds 20 reports about 20.5 s.
            l->io.run_until(end + std::chrono::milliseconds(500));
            l->totals.elapsed = std::chrono::duration<double>(Clock::now() - t0).count();
        });
    }
    for (auto& w : workers) w.join();
    Totals sum;
    double elapsed = 0;
    for (auto& l : loaders) {
        sum.sent += l->totals.sent - l->totals.sentBefore;
        sum.received += l->totals.received - l->totals.receivedBefore;
        sum.errors += l->totals.errors;
        sum.joined += l->totals.joined;
        sum.failed += l->totals.failed;
        // Loaders run side by side, so the longest time is taken, not the sum.
        elapsed = std::max(elapsed, l->totals.elapsed);
    }
    std::printf("set-up %.1f s; rooms %d, members %llu in rooms (failed %llu); %.1f s: sent %llu events (%.0f/s), "
                "delivered %llu (%.0f/s; %.2f per event, 4 expected), errors %llu\n",
                std::chrono::duration<double>(Clock::now() - setupStart).count() - elapsed, rooms,
                static_cast<unsigned long long>(sum.joined), static_cast<unsigned long long>(sum.failed), elapsed,
                static_cast<unsigned long long>(sum.sent), sum.sent / elapsed,
                static_cast<unsigned long long>(sum.received), sum.received / elapsed,
                sum.sent ? static_cast<double>(sum.received) / static_cast<double>(sum.sent) : 0.0,
                static_cast<unsigned long long>(sum.errors));
    // A member that fails at any point, even after joining, makes the exit code 1; error frames
    // from the server do not.
    return sum.failed == 0 ? 0 : 1;
}
