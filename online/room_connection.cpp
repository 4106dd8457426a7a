/*
 * Runs a WebSocket link to the server, plain or over TLS, on an io_context that moves only when
 * Poll is called, so handlers run on the calling thread. Opening is a chain of callbacks: resolve,
 * connect, TLS if asked for, WebSocket handshake, then a read loop beside a queue of writes. Each
 * callback carries the generation of its link and stops if a newer one has begun. Errors on the
 * way meet in Fail, which reports the end of a link once.
 */
#include "online/room_connection.h"

#include <deque>
#include <vector>

#include <openssl/ssl.h>

#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

namespace kt {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

// Handlers hold a plain pointer: the connection's destructor cancels every operation and runs
// the cancelled handlers before the object goes.
struct RoomConnection::Impl {
    using Plain = websocket::stream<beast::tcp_stream>;
    using Secure = websocket::stream<beast::ssl_stream<beast::tcp_stream>>;

    asio::io_context io;
    tcp::resolver resolver{io};
    // One link at a time, of one kind or the other.
    std::unique_ptr<Plain> plain;
    std::unique_ptr<Secure> secure;
    // The TLS context: the system's store (and the trusted file) read once, kept for the
    // reconnections while the trusted file stays the same.
    std::unique_ptr<asio::ssl::context> tls;
    std::string tlsTrusted;
    beast::flat_buffer buffer;
    std::deque<std::string> out;
    bool writing = false;
    // Set to Closed before onClosed is called, so the callback already sees the final state.
    State state = State::Closed;
    uint64_t generation = 0;  // a handler of an older link finds a newer generation and stops
    std::string host;
    Handlers handlers;
    // Starts true so that nothing is reported before a first Open.
    bool closedReported = true;

    // Runs a generic callable on whichever stream exists, as the two have different types. One of
    // them must exist: with neither, the plain pointer would be dereferenced while null.
    template <class F>
    decltype(auto) With(F&& f) {
        if (secure) return f(*secure);
        return f(*plain);
    }
    bool HasLink() const { return plain || secure; }
    beast::tcp_stream& Tcp() { return secure ? beast::get_lowest_layer(*secure) : beast::get_lowest_layer(*plain); }

    void Fail(uint64_t gen, const std::string& why) {
        // One loss often surfaces twice, for instance in the pending read and the pending write;
        // the first to arrive reports and the second stops here.
        if (gen != generation || closedReported) return;
        closedReported = true;
        state = State::Closed;
        out.clear();
        writing = false;
        if (HasLink()) {
            beast::error_code ignored;
            Tcp().socket().close(ignored);
        }
        if (handlers.onClosed) handlers.onClosed(why);
    }

    // The TLS context for the trusted file; an error text when it cannot be made.
    std::string MakeTls(const std::string& trusted) {
        // A context is reused only for the same trusted file. The members are replaced at the very
        // end, so a failed attempt keeps the earlier context.
        if (tls && tlsTrusted == trusted) return {};
        auto context = std::make_unique<asio::ssl::context>(asio::ssl::context::tls_client);
        context->set_options(asio::ssl::context::default_workarounds | asio::ssl::context::no_sslv2 |
                             asio::ssl::context::no_sslv3 | asio::ssl::context::no_tlsv1 |
                             asio::ssl::context::no_tlsv1_1);
        beast::error_code ec;
        context->set_default_verify_paths(ec);
        if (ec) return "cannot read the system's certificates: " + ec.message();
        if (!trusted.empty()) {
            context->load_verify_file(trusted, ec);
            if (ec) return "cannot read the trusted certificates " + trusted + ": " + ec.message();
        }
        context->set_verify_mode(asio::ssl::verify_peer);
        tls = std::move(context);
        tlsTrusted = trusted;
        return {};
    }

    void Open(const std::string& h, uint16_t port, const Security& security) {
        // The old link's end is reported first; raising the generation then makes its late
        // handlers return without touching the new link.
        Cut();
        ++generation;
        host = h;
        plain.reset();
        secure.reset();
        // Bytes left over from the old link would otherwise be taken as the start of the new one's
        // first message.
        buffer.consume(buffer.size());
        const uint64_t gen = generation;
        if (security.tls) {
            if (const std::string problem = MakeTls(security.trustedCertificates); !problem.empty()) {
                // Reported at the next Poll, as any failed open is.
                state = State::Connecting;
                closedReported = false;
                asio::post(io, [this, gen, problem] { Fail(gen, problem); });
                return;
            }
            secure = std::make_unique<Secure>(io, *tls);
        } else {
            plain = std::make_unique<Plain>(io);
        }
        state = State::Connecting;
        closedReported = false;
        Impl* self = this;
        // Parsing doubles as the test for a numeric address: an error here means that the host is
        // a name to look up.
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
        // This limit covers the TCP connection and, as it is not renewed, the TLS handshake too:
        // ten seconds for both together.
        Tcp().expires_after(std::chrono::seconds(10));
        Tcp().async_connect(endpoints, [self, gen](beast::error_code ec2, const tcp::endpoint&) {
            if (gen != self->generation) return;
            if (ec2) return self->Fail(gen, "cannot connect to the server: " + ec2.message());
            beast::error_code ignored;
            // Small frames go out at once instead of being held back to be joined with later ones.
            // A failure here costs only speed, so it is ignored.
            self->Tcp().socket().set_option(tcp::no_delay(true), ignored);
            if (self->secure) return self->StartTls(gen);
            // The WebSocket stream keeps its own timeouts, and the TCP stream's timer must be off
            // before they take over, or it would cut a healthy link.
            self->Tcp().expires_never();
            self->Handshake(gen);
        });
    }

    // The certificate must be valid, chain to a trusted one and name the host (its address
    // when the host is one); the host name also goes out for servers that hold several.
    void StartTls(uint64_t gen) {
        Impl* self = this;
        auto& layer = secure->next_layer();
        beast::error_code numeric;
        asio::ip::make_address(host, numeric);
        // Server name indication is defined for host names, not addresses, so it is sent only when
        // parsing the host as an address fails.
        if (numeric && !SSL_set_tlsext_host_name(layer.native_handle(), host.c_str()))
            return Fail(gen, "cannot name the server's host for TLS");
        layer.set_verify_mode(asio::ssl::verify_peer);
        // A valid chain alone would accept any site's certificate; this also ties it to the host
        // that was asked for.
        layer.set_verify_callback(asio::ssl::host_name_verification(host));
        layer.async_handshake(asio::ssl::stream_base::client, [self, gen](beast::error_code ec) {
            if (gen != self->generation) return;
            if (ec) return self->Fail(gen, "the server's certificate did not verify: " + ec.message());
            self->Tcp().expires_never();
            self->Handshake(gen);
        });
    }

    void Handshake(uint64_t gen) {
        Impl* self = this;
        With([&](auto& ws) {
            // Pings keep the link checked: a server that stops answering (frozen, or a link
            // gone silent) fails the read after the idle time, and the monitor reconnects.
            auto timeouts = websocket::stream_base::timeout::suggested(beast::role_type::client);
            timeouts.idle_timeout = std::chrono::seconds(10);
            timeouts.keep_alive_pings = true;
            ws.set_option(timeouts);
            // A message above 16 MiB fails the read, and with it the link.
            ws.read_message_max(16 * 1024 * 1024);
            ws.async_handshake(host, "/", [self, gen](beast::error_code ec3) {
                if (gen != self->generation) return;
                if (ec3) return self->Fail(gen, "the server refused the WebSocket handshake: " + ec3.message());
                self->state = State::Open;
                if (self->handlers.onOpen) self->handlers.onOpen();
                // The onOpen callback may itself have opened another link, in which case this
                // chain must not start reading on it.
                if (gen != self->generation) return;
                self->Read(gen);
                // If onOpen sent something, Send has already started a write, and the writing flag
                // prevents a second one: a WebSocket stream allows one write at a time.
                if (!self->out.empty() && !self->writing) self->Write(gen);
            });
        });
    }

    void Read(uint64_t gen) {
        Impl* self = this;
        With([&](auto& ws) { ws.async_read(buffer, [self, gen](beast::error_code ec, std::size_t) { self->OnRead(gen, ec); }); });
    }

    void OnRead(uint64_t gen, beast::error_code ec) {
        if (gen != generation) return;
        if (ec) return Fail(gen, ec == websocket::error::closed ? "the server closed the link" : ec.message());
        const std::string text = beast::buffers_to_string(buffer.data());
        // The text has been copied out, so the buffer can be emptied for the next message before
        // the callback runs.
        buffer.consume(buffer.size());
        Json frame = Json::parse(text, nullptr, false);
        // Text that is not a JSON object is dropped silently and the link goes on.
        if (!frame.is_discarded() && frame.is_object() && handlers.onFrame) handlers.onFrame(frame);
        // The callback may have cut or replaced the link. In the Closing state reading continues.
        if (gen != generation || state == State::Closed) return;
        Read(gen);
    }

    void Write(uint64_t gen) {
        writing = true;
        Impl* self = this;
        With([&](auto& ws) {
            ws.text(true);
            // asio::buffer refers to the text without copying it, so the frame is popped only
            // after its write has succeeded. A deque's push_back leaves existing elements in
            // place, so Send may queue more meanwhile.
            ws.async_write(asio::buffer(out.front()), [self, gen](beast::error_code ec, std::size_t) {
                if (gen != self->generation) return;
                self->writing = false;
                if (ec) return self->Fail(gen, "sending failed: " + ec.message());
                self->out.pop_front();
                if (!self->out.empty()) self->Write(gen);
            });
        });
    }

    void Send(const Json& frame) {
        // Frames sent before the link is open, or while it closes, are dropped and not kept for
        // later.
        if (state != State::Open) return;
        out.push_back(frame.dump());
        // With a write under way the frame just waits; that write's handler goes on with the
        // queue, so frames leave in the order they were sent.
        if (!writing) Write(generation);
    }

    void Close() {
        // A closing handshake needs an open WebSocket; at any other stage the link is simply cut.
        if (state != State::Open) {
            Cut();
            return;
        }
        state = State::Closing;
        const uint64_t gen = generation;
        Impl* self = this;
        With([&](auto& ws) {
            // The result does not matter, as the link ends either way. If the read notices the
            // close first, its report stands and this one is dropped.
            ws.async_close(websocket::close_code::normal, [self, gen](beast::error_code) { self->Fail(gen, "closed"); });
        });
    }

    // Drops the link without a word; reports the close when one was open.
    void Cut() {
        if (state == State::Closed) return;
        const uint64_t gen = generation;
        resolver.cancel();
        if (HasLink()) {
            beast::error_code ignored;
            Tcp().socket().close(ignored);
        }
        Fail(gen, "the link was cut");
    }
};

RoomConnection::RoomConnection(Handlers handlers) : _impl(std::make_unique<Impl>()) {
    _impl->handlers = std::move(handlers);
}

RoomConnection::~RoomConnection() {
    // The handlers are emptied first so that Cut cannot call back into an owner that is being
    // destroyed.
    _impl->handlers = {};
    _impl->Cut();
    // The cancelled handlers run by the poll below find a newer generation and return at once.
    ++_impl->generation;
    _impl->io.restart();
    _impl->io.poll();
}

void RoomConnection::Open(const std::string& host, uint16_t port, const Security& security) {
    _impl->Open(host, port, security);
}
void RoomConnection::Send(const Json& frame) { _impl->Send(frame); }
void RoomConnection::Close() { _impl->Close(); }

void RoomConnection::Abort() {
    // The report waits for the next Poll, as a real loss would.
    Impl* impl = _impl.get();
    if (impl->state == State::Closed) return;
    const uint64_t gen = impl->generation;
    if (impl->HasLink()) {
        beast::error_code ignored;
        impl->Tcp().socket().close(ignored);
    }
    // Closing the socket also fails a pending read; whichever handler runs first gives the reason
    // that is reported.
    asio::post(impl->io, [impl, gen] { impl->Fail(gen, "the link was lost"); });
}

void RoomConnection::Poll() {
    // An io_context that has run out of work counts as stopped, and poll would then return without
    // running anything; restart clears that.
    _impl->io.restart();
    _impl->io.poll();
}

RoomConnection::State RoomConnection::GetState() const { return _impl->state; }

}  // namespace kt
