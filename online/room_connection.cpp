#include "online/room_connection.h"

#include <deque>
#include <vector>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

namespace kt {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

// Handlers hold a plain pointer: the connection's destructor cancels every operation and runs
// the cancelled handlers before the object goes.
struct RoomConnection::Impl {
    using Stream = websocket::stream<beast::tcp_stream>;

    asio::io_context io;
    tcp::resolver resolver{io};
    std::unique_ptr<Stream> ws;
    beast::flat_buffer buffer;
    std::deque<std::string> out;
    bool writing = false;
    State state = State::Closed;
    uint64_t generation = 0;  // a handler of an older link finds a newer generation and stops
    std::string host;
    Handlers handlers;
    bool closedReported = true;

    void Fail(uint64_t gen, const std::string& why) {
        if (gen != generation || closedReported) return;
        closedReported = true;
        state = State::Closed;
        out.clear();
        writing = false;
        if (ws) {
            beast::error_code ignored;
            beast::get_lowest_layer(*ws).socket().close(ignored);
        }
        if (handlers.onClosed) handlers.onClosed(why);
    }

    void Open(const std::string& h, uint16_t port) {
        Cut();
        ++generation;
        host = h;
        ws = std::make_unique<Stream>(io);
        buffer.consume(buffer.size());
        state = State::Connecting;
        closedReported = false;
        const uint64_t gen = generation;
        Impl* self = this;
        beast::error_code numeric;
        const auto address = asio::ip::make_address(h, numeric);
        if (!numeric) {
            Connect(gen, {tcp::endpoint(address, port)});
            return;
        }
        // Only a host name needs the resolver (whose look-up asio runs off the main thread).
        resolver.async_resolve(h, std::to_string(port), [self, gen](beast::error_code ec, tcp::resolver::results_type results) {
            if (gen != self->generation) return;
            if (ec) return self->Fail(gen, "cannot resolve the server: " + ec.message());
            std::vector<tcp::endpoint> endpoints;
            for (const auto& r : results) endpoints.push_back(r.endpoint());
            self->Connect(gen, std::move(endpoints));
        });
    }

    void Connect(uint64_t gen, std::vector<tcp::endpoint> endpoints) {
        Impl* self = this;
        beast::get_lowest_layer(*ws).expires_after(std::chrono::seconds(10));
        beast::get_lowest_layer(*ws).async_connect(endpoints, [self, gen](beast::error_code ec2, const tcp::endpoint&) {
                if (gen != self->generation) return;
                if (ec2) return self->Fail(gen, "cannot connect to the server: " + ec2.message());
                beast::get_lowest_layer(*self->ws).expires_never();
                beast::error_code ignored;
                beast::get_lowest_layer(*self->ws).socket().set_option(tcp::no_delay(true), ignored);
                // Pings keep the link checked: a server that stops answering (frozen, or a link
                // gone silent) fails the read after the idle time, and the monitor reconnects.
                auto timeouts = websocket::stream_base::timeout::suggested(beast::role_type::client);
                timeouts.idle_timeout = std::chrono::seconds(10);
                timeouts.keep_alive_pings = true;
                self->ws->set_option(timeouts);
                self->ws->read_message_max(16 * 1024 * 1024);
                self->ws->async_handshake(self->host, "/", [self, gen](beast::error_code ec3) {
                    if (gen != self->generation) return;
                    if (ec3) return self->Fail(gen, "the server refused the WebSocket handshake: " + ec3.message());
                    self->state = State::Open;
                    if (self->handlers.onOpen) self->handlers.onOpen();
                    if (gen != self->generation) return;
                    self->Read(gen);
                    if (!self->out.empty() && !self->writing) self->Write(gen);
                });
            });
    }

    void Read(uint64_t gen) {
        Impl* self = this;
        ws->async_read(buffer, [self, gen](beast::error_code ec, std::size_t) {
            if (gen != self->generation) return;
            if (ec) return self->Fail(gen, ec == websocket::error::closed ? "the server closed the link" : ec.message());
            const std::string text = beast::buffers_to_string(self->buffer.data());
            self->buffer.consume(self->buffer.size());
            Json frame = Json::parse(text, nullptr, false);
            if (!frame.is_discarded() && frame.is_object() && self->handlers.onFrame) self->handlers.onFrame(frame);
            if (gen != self->generation || self->state == State::Closed) return;
            self->Read(gen);
        });
    }

    void Write(uint64_t gen) {
        writing = true;
        Impl* self = this;
        ws->text(true);
        ws->async_write(asio::buffer(out.front()), [self, gen](beast::error_code ec, std::size_t) {
            if (gen != self->generation) return;
            self->writing = false;
            if (ec) return self->Fail(gen, "sending failed: " + ec.message());
            self->out.pop_front();
            if (!self->out.empty()) self->Write(gen);
        });
    }

    void Send(const Json& frame) {
        if (state != State::Open) return;
        out.push_back(frame.dump());
        if (!writing) Write(generation);
    }

    void Close() {
        if (state != State::Open) {
            Cut();
            return;
        }
        state = State::Closing;
        const uint64_t gen = generation;
        Impl* self = this;
        ws->async_close(websocket::close_code::normal, [self, gen](beast::error_code) {
            self->Fail(gen, "closed");
        });
    }

    // Drops the link without a word; reports the close when one was open.
    void Cut() {
        if (state == State::Closed) return;
        const uint64_t gen = generation;
        resolver.cancel();
        if (ws) {
            beast::error_code ignored;
            beast::get_lowest_layer(*ws).socket().close(ignored);
        }
        Fail(gen, "the link was cut");
    }
};

RoomConnection::RoomConnection(Handlers handlers) : _impl(std::make_unique<Impl>()) {
    _impl->handlers = std::move(handlers);
}

RoomConnection::~RoomConnection() {
    _impl->handlers = {};
    _impl->Cut();
    ++_impl->generation;
    _impl->io.restart();
    _impl->io.poll();
}

void RoomConnection::Open(const std::string& host, uint16_t port) { _impl->Open(host, port); }
void RoomConnection::Send(const Json& frame) { _impl->Send(frame); }
void RoomConnection::Close() { _impl->Close(); }

void RoomConnection::Abort() {
    // The report waits for the next Poll, as a real loss would.
    Impl* impl = _impl.get();
    if (impl->state == State::Closed) return;
    const uint64_t gen = impl->generation;
    if (impl->ws) {
        beast::error_code ignored;
        beast::get_lowest_layer(*impl->ws).socket().close(ignored);
    }
    asio::post(impl->io, [impl, gen] { impl->Fail(gen, "the link was lost"); });
}

void RoomConnection::Poll() {
    _impl->io.restart();
    _impl->io.poll();
}

RoomConnection::State RoomConnection::GetState() const { return _impl->state; }

}  // namespace kt
