#pragma once
// kt-room-server: the realtime room service of online play. One process holds every room in
// memory; clients speak JSON frames over WebSocket (see server/README.md for the frames).
// The server is the one party all peers can trust, so it stamps every relayed event with its
// sender, lets only the room's master client change the room or send the leader's events, and
// checks that a game action is for a seat its sender plays. It knows nothing of the game rules.
//
// Threads: Run() serves on the calling thread and settings.threads - 1 more; the rooms are spread
// over them, each room served by one thread at a time. Stop() and Stats() may be called from any
// thread.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "server/message_reader.h"

namespace kt::roomserver {

struct ServerSettings {
    std::string bindAddress = "127.0.0.1";  // loopback unless opened up on purpose
    uint16_t port = 0;                       // 0: any free port (see RoomServer::Listen)
    std::size_t maxMessageBytes = 64 * 1024; // a larger frame closes the connection
    int32_t maxRoomsPerConnection = 4;       // live rooms one connection has made
    double messagesPerSecond = 50;           // sustained rate per connection
    // The same budget in bytes: frames within the frame rate but large (a chat flood) cost the
    // room's readers their bandwidth.
    double bytesPerSecond = 64 * 1024;
    std::size_t byteBurst = 1024 * 1024;
    // Frames a connection may send at once. The leader sends for every computer seat too: at
    // machine speed (computer seats answering one another) a 4-seat game's leader sends a whole
    // game, ~250 actions, within a second, and a rejoin re-sends every unechoed action at once.
    int32_t messageBurst = 1000;
    int32_t maxConnections = 50000;          // lowered at Listen to fit the open-files limit
    // Connections one address may hold at once (0: no cap); one more is refused with 32757.
    int32_t maxConnectionsPerAddress = 256;
    // A connection that has not sent "connect" this long after it opened is closed.
    int32_t connectDeadlineMs = 10000;
    // A connected link outside a room that sends no request this long is closed.
    int32_t idleOutsideRoomMs = 120000;
    // The server pings a link it has not heard from for half of this, and closes it when it
    // has heard nothing for all of it (the client's connection monitor gives up as soon).
    int32_t silenceLimitMs = 10000;
    // A frame begun must end within this; a link that sends frames without ending a message
    // (empty continuations, endless fragments, pings) past maxMessageBytes of them is closed.
    int32_t messageDeadlineMs = 15000;
    // Bytes one link may have read off it per second (fragments, pings and all).
    std::size_t maxReadBytesPerSecond = 1024 * 1024;
    // A rejoin with the secret while the member's old link is still heard from waits this long
    // for the old link to answer a ping: an answer keeps the old link and refuses the rejoin.
    int32_t rejoinProbeMs = 2000;
    // Links that have not sent "connect" yet: past this, the oldest of them is closed, so that
    // silent links never take every place from new clients (0: a quarter of maxConnections).
    int32_t maxUnconnected = 0;
    std::size_t maxCachedEvents = 50000;     // per room
    std::size_t maxCachedBytes = 4 * 1024 * 1024;        // per room
    std::size_t maxCachedBytesPerMember = 1024 * 1024;   // what one member's events may take of it
    // Every room's cache together. Past it the rooms with no live member give theirs up first;
    // an event that still does not fit is refused.
    std::size_t maxTotalCachedBytes = 256 * 1024 * 1024;
    std::size_t maxMemberPropsBytes = 4096;   // a member's properties, as JSON text
    std::size_t maxRoomPropsBytes = 16384;    // a room's properties, as JSON text
    std::size_t maxListedPropsBytes = 1024;   // a room's listed properties in the lobby
    std::size_t maxLobbyBytes = 256 * 1024;   // one lobby frame; rooms past it are left out
    // Failed joins a connection may make at once, and how many more per second after that.
    int32_t failedJoinBurst = 8;
    double failedJoinsPerSecond = 0.5;
    std::size_t maxPendingBytes = 2 * 1024 * 1024;  // unsent output before a slow reader is cut
    // A link whose output has not moved for this long is cut, whatever it holds queued.
    int32_t stalledWriteMs = 30000;
    unsigned threads = 0;                    // I/O threads; 0: one per core
    // TLS (wss): the PEM files of the server's certificate (its chain, leaf first) and of its
    // private key. Both named: every link speaks TLS 1.2 or later; neither: plain WebSocket
    // (behind a proxy that holds the certificate, or on loopback). Never built in.
    std::string tlsCertificateFile, tlsKeyFile;
    ReadLimits limits;
    // Receives the server's log lines; none: standard error.
    std::function<void(std::string_view)> log;
};

struct ServerStats {
    std::size_t connections = 0;
    std::size_t rooms = 0;
    std::size_t members = 0;
    std::size_t cachedEvents = 0;
    uint64_t eventsRelayed = 0;
    uint64_t framesRefused = 0;
    std::size_t cachedBytes = 0;
    uint64_t handlerFailures = 0;  // requests whose handling threw (the connection was closed)
    std::size_t unconnected = 0;   // links that have not sent "connect" yet
    uint64_t linksCut = 0;         // links closed for their cost (silent, slow, endless frames)
};

// A random source fit for secrets (the kernel's getrandom).
uint32_t SecureRandom32();
uint64_t SecureRandom64();
// The key of a hidden room the server names: ten digits, 1000000000 to 9999999999 both included.
std::string NewRoomKey();
// A member's rejoin secret: 128 bits as 32 hexadecimal digits.
std::string NewRejoinSecret();

// Every connection is a file descriptor, so a server start lifts the open-files limit: the soft
// limit to the hard one, and the hard one as well where the process may. Returns both after.
struct OpenFileLimit {
    uint64_t soft = 0, hard = 0;
};
OpenFileLimit RaiseOpenFileLimit();

class RoomServer {
public:
    explicit RoomServer(ServerSettings settings);
    ~RoomServer();
    RoomServer(const RoomServer&) = delete;
    RoomServer& operator=(const RoomServer&) = delete;

    // Binds and listens; returns the port (the chosen one when the setting is 0). Throws
    // std::runtime_error when the address cannot be bound, or when only one of the TLS files
    // is named or either does not read.
    uint16_t Listen();
    // Stops on SIGINT and SIGTERM (call before Run).
    void StopOnSignals();
    // Serves until Stop.
    void Run();
    void Stop();
    ServerStats Stats() const;
    std::size_t Threads() const;

    struct Impl;

private:
    std::unique_ptr<Impl> _impl;
};

}  // namespace kt::roomserver
