#pragma once
// A small HTTP server on a free loopback port, in its own thread, for the telemetry tests: it
// records every request exactly as it arrived and answers as the test says (a status and body,
// a closed connection without an answer, bytes that are not HTTP, or an answer whose body stops
// short of its announced length).

#include <boost/asio.hpp>
#include <boost/beast.hpp>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "foundation/testing/patience.h"

namespace kt::test {

class TestHttpServer {
public:
    struct Request {
        std::string method;
        std::string target;
        std::vector<std::pair<std::string, std::string>> headers;  // in arrival order
        std::string body;
        std::string Header(const std::string& name) const {
            for (const auto& [n, v] : headers)
                if (boost::beast::iequals(n, name)) return v;
            return {};
        }
    };
    enum class Mode { Answer, CloseWithoutAnswer, Garbage, CutBody };
    struct Reply {
        int status = 200;
        std::string body = "ok";
        Mode mode = Mode::Answer;
    };
    using Responder = std::function<Reply(const Request&, int index)>;

    explicit TestHttpServer(Responder responder = {}) : _responder(std::move(responder)) {
        namespace net = boost::asio;
        _acceptor.open(net::ip::tcp::v4());
        _acceptor.set_option(net::socket_base::reuse_address(true));
        _acceptor.bind({net::ip::make_address("127.0.0.1"), 0});
        _acceptor.listen();
        _port = _acceptor.local_endpoint().port();
        _thread = std::thread([this] { Serve(); });
    }

    ~TestHttpServer() {
        _stop = true;
        // Wakes the blocking accept with one last connection.
        try {
            boost::asio::io_context io;
            boost::asio::ip::tcp::socket s(io);
            s.connect({boost::asio::ip::make_address("127.0.0.1"), _port});
        } catch (...) {
        }
        _thread.join();
    }

    unsigned short Port() const { return _port; }
    std::string Uri(const std::string& path = "/") const {
        return "http://127.0.0.1:" + std::to_string(_port) + path;
    }
    void SetResponder(Responder r) {
        std::lock_guard lock(_mutex);
        _responder = std::move(r);
    }
    std::vector<Request> Received() const {
        std::lock_guard lock(_mutex);
        return _requests;
    }
    std::size_t Count() const {
        std::lock_guard lock(_mutex);
        return _requests.size();
    }

private:
    void Serve() {
        namespace beast = boost::beast;
        namespace http = beast::http;
        while (!_stop) {
            boost::asio::ip::tcp::socket socket(_io);
            boost::system::error_code ec;
            _acceptor.accept(socket, ec);
            if (ec || _stop) break;
            // A client that never sends must not hold the server for ever.
            timeval tv{2, 0};
            ::setsockopt(socket.native_handle(), SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
            for (;;) {
                beast::flat_buffer buffer;
                http::request_parser<http::string_body> parser;
                parser.body_limit(4 * 1024 * 1024);
                http::read(socket, buffer, parser, ec);
                if (ec) break;
                const auto& req = parser.get();
                Request r;
                r.method = std::string(req.method_string());
                r.target = std::string(req.target());
                for (const auto& f : req) r.headers.emplace_back(std::string(f.name_string()), std::string(f.value()));
                r.body = req.body();
                Responder responder;
                int index = 0;
                {
                    std::lock_guard lock(_mutex);
                    _requests.push_back(r);
                    index = static_cast<int>(_requests.size()) - 1;
                    responder = _responder;
                }
                const Reply reply = responder ? responder(r, index) : Reply{};
                if (reply.mode == Mode::CloseWithoutAnswer) break;
                if (reply.mode == Mode::Garbage) {
                    boost::asio::write(socket, boost::asio::buffer(std::string("\x01\x02 not http at all\r\n\r\n")), ec);
                    break;
                }
                if (reply.mode == Mode::CutBody) {
                    const std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " OK\r\nContent-Length: " +
                                             std::to_string(reply.body.size() + 1000) + "\r\nConnection: close\r\n\r\n";
                    boost::asio::write(socket, boost::asio::buffer(head + reply.body), ec);
                    break;
                }
                http::response<http::string_body> res{static_cast<http::status>(reply.status), req.version()};
                res.set(http::field::content_type, "text/plain");
                res.body() = reply.body;
                // One request per connection: the next request is always a new accept.
                res.keep_alive(false);
                res.prepare_payload();
                http::write(socket, res, ec);
                break;
            }
            socket.shutdown(boost::asio::ip::tcp::socket::shutdown_both, ec);
        }
    }

    boost::asio::io_context _io;
    boost::asio::ip::tcp::acceptor _acceptor{_io};
    unsigned short _port = 0;
    std::thread _thread;
    std::atomic<bool> _stop{false};
    mutable std::mutex _mutex;
    Responder _responder;
    std::vector<Request> _requests;
};

// Calls `step` until `done` holds or the tests' patience runs out; true when it held.
inline bool PumpUntil(const std::function<void()>& step, const std::function<bool()>& done) {
    return PatientlyUntil(done, step);
}

}  // namespace kt::test
