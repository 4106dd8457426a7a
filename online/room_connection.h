#pragma once
// The client's WebSocket link to the room server, plain (ws) or over TLS (wss). It owns no thread: its I/O advances only when
// Poll() is called (once per frame, by the net service's routine), and every handler runs inside
// Poll on the caller's thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "config/json_io.h"

namespace kt {

class RoomConnection {
public:
    enum class State { Closed, Connecting, Open, Closing };

    struct Handlers {
        std::function<void()> onOpen;
        std::function<void(const Json&)> onFrame;
        std::function<void(const std::string& why)> onClosed;  // after a failed open too
    };

    explicit RoomConnection(Handlers handlers);
    ~RoomConnection();
    RoomConnection(const RoomConnection&) = delete;
    RoomConnection& operator=(const RoomConnection&) = delete;

    // How the link is kept from readers on the way: over TLS, the server's certificate is
    // verified against the system's store (and the PEM file named, when one is) for the host
    // connected to; a certificate that does not verify ends the open.
    struct Security {
        bool tls = false;
        std::string trustedCertificates;
    };

    // Starts connecting (a numeric address or a host name); the outcome arrives through the
    // handlers during Poll. A link that is not closed is cut first.
    void Open(const std::string& host, uint16_t port, const Security& security);
    void Open(const std::string& host, uint16_t port) { Open(host, port, Security{}); }
    // Queues a frame; ignored unless open.
    void Send(const Json& frame);
    // Closes politely (the server sees a normal close).
    void Close();
    // Cuts the link at once, as a lost network would; onClosed follows in the next Poll.
    void Abort();
    // Runs the I/O that is ready, without waiting.
    void Poll();
    State GetState() const;

    struct Impl;

private:
    std::unique_ptr<Impl> _impl;
};

}  // namespace kt
