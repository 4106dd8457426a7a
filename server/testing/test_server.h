#pragma once
// For tests: the real room server on a free loopback port, served on a thread of its own, and
// a blocking WebSocket client that speaks the server's frames directly. Every read has a time
// limit, so a missing answer fails a test instead of hanging it.

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include "server/room_server.h"

namespace kt::roomserver::testing {

// How long a read waits for a frame that usually comes within milliseconds: the server runs on
// threads of its own, which a machine busy with builds and other tests can hold back for
// seconds. A read ends when its frame comes, so the margin costs nothing on a quick machine. (The
// server stands alone, so this is not the game's tests' patience, though it is as long.)
inline constexpr std::chrono::milliseconds kPatience{60'000};

inline ServerSettings QuietSettings() {
    ServerSettings s;
    s.log = [](std::string_view) {};
    // A test client answers pings only while it reads: a test that holds one aside for a while
    // (a machine busy with builds can stretch that to seconds) must not lose it to the silence
    // limit, which the tests of that limit set themselves.
    s.silenceLimitMs = 600'000;
    // A rejoin beside a link that does not answer its ping waits this long.
    s.rejoinProbeMs = 200;
    return s;
}

class TestServer {
public:
    explicit TestServer(ServerSettings settings = QuietSettings()) : _server(std::move(settings)) {
        _port = _server.Listen();
        _thread = std::thread([this] { _server.Run(); });
    }
    ~TestServer() {
        _server.Stop();
        _thread.join();
    }
    uint16_t Port() const { return _port; }
    ServerStats Stats() const { return _server.Stats(); }

private:
    RoomServer _server;
    uint16_t _port = 0;
    std::thread _thread;
};

// The loopback address a link comes from (every 127.x.y.z is this machine); none: the system's.
struct From {
    const char* address = nullptr;
};

class WireClient {
public:
    explicit WireClient(uint16_t port, From from = {}) : _ws(_io) {
        namespace asio = boost::asio;
        auto& tcp = boost::beast::get_lowest_layer(_ws);
        tcp.expires_after(kPatience);
        if (from.address) {
            tcp.socket().open(asio::ip::tcp::v4());
            tcp.socket().bind(asio::ip::tcp::endpoint(asio::ip::make_address(from.address), 0));
        }
        tcp.connect(asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), port));
        _ws.handshake("127.0.0.1", "/");
        tcp.expires_never();
    }

    // Connects and reads the "connected" answer and the first lobby listing.
    WireClient(uint16_t port, const std::string& userId, const std::string& version = "1.0", From from = {})
        : WireClient(port, from) {
        SendJson({{"op", "connect"}, {"userId", userId}, {"nickname", userId + "-nick"}, {"version", version}});
        Expect("connected");
        Expect("lobby");
    }

    void SendText(const std::string& text, bool binary = false) {
        _ws.binary(binary);
        _ws.write(boost::asio::buffer(text));
    }
    void SendJson(const Json& j) { SendText(j.dump()); }

    // One WebSocket frame written as it is, past the stream's own framing (a client's frames
    // are masked): for frames no well-behaved client sends, such as endless continuations.
    // False when the link is gone.
    bool SendRawFrame(uint8_t opcode, bool fin, const std::string& payload) {
        std::string f;
        f += static_cast<char>((fin ? 0x80 : 0) | (opcode & 0x0F));
        if (payload.size() < 126) {
            f += static_cast<char>(0x80 | payload.size());
        } else {
            f += static_cast<char>(0x80 | 126);
            f += static_cast<char>((payload.size() >> 8) & 0xFF);
            f += static_cast<char>(payload.size() & 0xFF);
        }
        const char mask[4] = {0x11, 0x22, 0x33, 0x44};
        f.append(mask, 4);
        for (std::size_t i = 0; i < payload.size(); ++i) f += static_cast<char>(payload[i] ^ mask[i % 4]);
        return SendRawBytes(f);
    }
    bool SendRawBytes(const std::string& bytes) {
        boost::system::error_code ec;
        boost::asio::write(boost::beast::get_lowest_layer(_ws).socket(), boost::asio::buffer(bytes), ec);
        return !ec;
    }

    // The next frame; throws Timeout when none comes within the limit (the link stays usable:
    // the read goes on at the next call), or the read's error when the link closes. The limit is
    // the tests' patience unless a check that nothing comes names a short one.
    struct Timeout : std::runtime_error {
        Timeout() : std::runtime_error("no frame within the time limit") {}
    };
    Json Next(std::chrono::milliseconds limit = kPatience) {
        if (!_reading) {
            _reading = true;
            _done = false;
            _ws.async_read(_buffer, [this](boost::system::error_code ec, std::size_t) {
                _done = true;
                _error = ec;
            });
        }
        _io.restart();
        _io.run_for(limit);
        if (!_done) throw Timeout();
        _reading = false;
        if (_error) throw boost::system::system_error(_error);
        Json f = Json::parse(boost::beast::buffers_to_string(_buffer.data()));
        _buffer.consume(_buffer.size());
        return f;
    }

    // The next frame that is not of the lobby listing, a page or a change (unless one is asked
    // for).
    Json Expect(const std::string& op) {
        for (;;) {
            Json f = Next();
            if (f.value("op", "") == op) return f;
            if (f.value("op", "") == "lobby" || f.value("op", "") == "lobbyChanged") continue;
            throw std::runtime_error("expected \"" + op + "\", got " + f.dump());
        }
    }

    // True when the server closes the link within the limit (frames before the close are read
    // and dropped); false when the link is still open at the limit.
    bool ClosedByServer(std::chrono::milliseconds limit = kPatience) {
        try {
            for (;;) Next(limit);
        } catch (const Timeout&) {
            return false;
        } catch (const boost::system::system_error&) {
            return true;
        }
    }

    // Drops the link without a close frame, as a lost network would.
    void Drop() {
        boost::system::error_code ignored;
        boost::beast::get_lowest_layer(_ws).socket().shutdown(boost::asio::ip::tcp::socket::shutdown_both, ignored);
        boost::beast::get_lowest_layer(_ws).socket().close(ignored);
    }

private:
    boost::asio::io_context _io;
    boost::beast::websocket::stream<boost::beast::tcp_stream> _ws;
    boost::beast::flat_buffer _buffer;
    bool _reading = false, _done = false;
    boost::system::error_code _error;
};

// An event frame as a client sends it: the envelope {"event", "payload"} as text.
inline Json EventFrame(const std::string& name, const Json& payload, const std::string& cache = "room") {
    return Json{{"op", "event"}, {"code", 100}, {"cache", cache},
                {"content", Json{{"event", name}, {"payload", payload}}.dump()}};
}

// The envelope inside a relayed event frame.
inline Json Envelope(const Json& eventFrame) { return Json::parse(eventFrame.at("content").get<std::string>()); }

}  // namespace kt::roomserver::testing
