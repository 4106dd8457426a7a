// kt-room-server: the room service of online play (see server/README.md).
//   kt-room-server --port 9300            serve on 127.0.0.1:9300
//   kt-room-server --bind 0.0.0.0 --port 9300   open it to the network
//   kt-room-server --bind 0.0.0.0 --tls-cert server.pem --tls-key server.key   over TLS (wss)
// Stops cleanly on SIGINT and SIGTERM.

#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include "server/room_server.h"

namespace {

// Writes the option summary to stdout, so it can be piped and stays apart from the error messages,
// which go to stderr. The defaults in the text are typed in by hand and not read from
// ServerSettings, so a changed default has to be changed here as well.
void PrintHelp() {
    std::cout <<
        "usage: kt-room-server [options]\n"
        "  --port P                     port to listen on (default 9300; 0 picks a free one)\n"
        "  --bind ADDR                  address to listen on (default 127.0.0.1, loopback only)\n"
        "  --max-message-bytes N        largest frame; a larger one closes the connection (65536)\n"
        "  --max-rooms-per-connection N live rooms one connection may have made (4)\n"
        "  --messages-per-second N      sustained frames per second per connection (50)\n"
        "  --message-burst N            frames a connection may send at once (1000)\n"
        "  --bytes-per-second N         sustained bytes of frames per second per connection (65536)\n"
        "  --byte-burst N               bytes of frames a connection may send at once (1048576)\n"
        "  --max-connections N          connections held at once (50000)\n"
        "  --max-cached-events N        cached events per room (50000)\n"
        "  --max-cached-bytes N         cached bytes per room (4194304), of which one member's\n"
        "                               events may take --max-cached-bytes-per-member (1048576)\n"
        "  --per-address N              connections one address may hold; 0: no cap (256)\n"
        "  --connect-deadline-ms N      time a new link has to send \"connect\" (10000)\n"
        "  --max-unconnected N          links not yet connected; past it the oldest is closed\n"
        "                               (default: a quarter of --max-connections)\n"
        "  --idle-ms N                  a link outside a room that asks nothing this long is closed (120000)\n"
        "  --silence-ms N               a link silent this long is closed; pinged at half (10000)\n"
        "  --max-total-cached-bytes N   every room's cache together (268435456)\n"
        "  --max-ttl-ms N               longest member time-to-live a room may ask for (600000)\n"
        "  --threads N                  I/O threads the rooms are spread over (default: one per core)\n"
        "  --tls-cert FILE              the server's certificate chain (PEM, leaf first): every link\n"
        "                               speaks TLS (wss://); needs --tls-key\n"
        "  --tls-key FILE               the certificate's private key (PEM)\n"
        "  --quiet                      no log lines\n"
        "  --help                       this text\n";
}

// Accepts the text only if std::stoll consumes all of it and the result lies in lo..hi, both ends
// included. For "12ab" stoll stops after 2 of 4 characters, so used differs from the size and the
// answer is false. On failure out keeps its old value.
bool ReadNumber(std::string_view text, long long lo, long long hi, long long& out) {
    try {
        std::size_t used = 0;
        // stoll takes a std::string, hence the copy of the view. It throws on text with no leading
        // number, the empty string included, and on a value too large for long long; the catch
        // below turns both into a plain false.
        const long long n = std::stoll(std::string(text), &used);
        if (used != text.size() || n < lo || n > hi) return false;
        out = n;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

// Reads the options into a ServerSettings, builds the server from it, then stays in Run until the
// server stops. Exit codes: 0 after the help text or a normal stop, 1 when setting up or running
// the server throws a std::exception, 2 for a command line that can't be used. Options apply from
// left to right, so a repeated one overwrites the earlier value.
int main(int argc, char** argv) {
    using namespace kt::roomserver;
    ServerSettings settings;
    // Set before the loop so that --port can still replace it.
    settings.port = 9300;
    bool quiet = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            PrintHelp();
            return 0;
        }
        // Options without a value must be handled above the check that follows, which demands one
        // more argument from everything that reaches it.
        if (arg == "--quiet") {
            quiet = true;
            continue;
        }
        if (i + 1 >= argc) {
            std::cerr << "kt-room-server: " << arg << " needs a value (see --help)\n";
            return 2;
        }
        // Steps onto the value, and the loop's own ++i then moves past it. With "--port 9300" at
        // positions 1 and 2, i goes from 1 to 2 here and to 3 for the next option.
        const std::string_view value = argv[++i];
        long long n = 0;
        // Checks the current value against an option's range, leaves the result in n and reports a
        // bad value itself, so a caller only has to return 2. The casts below rely on these
        // ranges: a port of at most 65535 fits uint16_t, and a day of 86400000 ms fits int32_t.
        // Bounds such as 1LL << 34 need the LL because the shift would overflow a 32-bit int.
        auto number = [&](long long lo, long long hi) {
            if (ReadNumber(value, lo, hi, n)) return true;
            std::cerr << "kt-room-server: " << arg << " needs a whole number from " << lo << " to " << hi << '\n';
            return false;
        };
        // Text options are stored as given, with no check at this point. Numeric ones are stored
        // only after number() has succeeded, so n is never used unset or out of range.
        if (arg == "--bind") settings.bindAddress = std::string(value);
        else if (arg == "--tls-cert") settings.tlsCertificateFile = std::string(value);
        else if (arg == "--tls-key") settings.tlsKeyFile = std::string(value);
        else if (arg == "--port") { if (!number(0, 65535)) return 2; settings.port = static_cast<uint16_t>(n); }
        else if (arg == "--max-message-bytes") { if (!number(256, 64 << 20)) return 2; settings.maxMessageBytes = static_cast<std::size_t>(n); }
        else if (arg == "--max-rooms-per-connection") { if (!number(1, 1 << 20)) return 2; settings.maxRoomsPerConnection = static_cast<int32_t>(n); }
        else if (arg == "--messages-per-second") { if (!number(1, 1 << 24)) return 2; settings.messagesPerSecond = static_cast<double>(n); }
        else if (arg == "--message-burst") { if (!number(1, 1 << 24)) return 2; settings.messageBurst = static_cast<int32_t>(n); }
        else if (arg == "--max-connections") { if (!number(1, 1 << 24)) return 2; settings.maxConnections = static_cast<int32_t>(n); }
        else if (arg == "--max-cached-events") { if (!number(0, 1 << 26)) return 2; settings.maxCachedEvents = static_cast<std::size_t>(n); }
        else if (arg == "--max-cached-bytes") { if (!number(0, 1LL << 34)) return 2; settings.maxCachedBytes = static_cast<std::size_t>(n); }
        else if (arg == "--max-cached-bytes-per-member") { if (!number(0, 1LL << 34)) return 2; settings.maxCachedBytesPerMember = static_cast<std::size_t>(n); }
        else if (arg == "--per-address") { if (!number(0, 1 << 24)) return 2; settings.maxConnectionsPerAddress = static_cast<int32_t>(n); }
        else if (arg == "--bytes-per-second") { if (!number(1, 1LL << 34)) return 2; settings.bytesPerSecond = static_cast<double>(n); }
        else if (arg == "--byte-burst") { if (!number(1, 1LL << 40)) return 2; settings.byteBurst = static_cast<std::size_t>(n); }
        else if (arg == "--max-unconnected") { if (!number(1, 1 << 24)) return 2; settings.maxUnconnected = static_cast<int32_t>(n); }
        else if (arg == "--idle-ms") { if (!number(1000, 24LL * 3600 * 1000)) return 2; settings.idleOutsideRoomMs = static_cast<int32_t>(n); }
        else if (arg == "--silence-ms") { if (!number(1000, 24LL * 3600 * 1000)) return 2; settings.silenceLimitMs = static_cast<int32_t>(n); }
        else if (arg == "--max-total-cached-bytes") { if (!number(0, 1LL << 40)) return 2; settings.maxTotalCachedBytes = static_cast<std::size_t>(n); }
        else if (arg == "--connect-deadline-ms") { if (!number(1, 3600 * 1000)) return 2; settings.connectDeadlineMs = static_cast<int32_t>(n); }
        else if (arg == "--threads") { if (!number(1, 1024)) return 2; settings.threads = static_cast<unsigned>(n); }
        else if (arg == "--max-ttl-ms") { if (!number(0, 24LL * 3600 * 1000)) return 2; settings.limits.maxTtlMs = static_cast<int32_t>(n); }
        else {
            // Reached when no branch above matched the name. Stopping here keeps a mistyped option
            // from being ignored while the server runs with a default instead.
            std::cerr << "kt-room-server: unknown option " << arg << " (see --help)\n";
            return 2;
        }
    }
    // Swaps the log callback for one that drops its text, which has to happen before the server is
    // built from settings. Only this callback is silenced: the start and stop lines on stdout and
    // the errors on stderr still appear.
    if (quiet) settings.log = [](std::string_view) {};
    // Each connection holds a file descriptor: the open-files limit caps the connections.
    const OpenFileLimit files = RaiseOpenFileLimit();
    // Construction, listening and running share one handler, so a std::exception from any of them
    // becomes a single line on stderr and exit code 1. The server is a local of this block and is
    // destroyed before the handler prints.
    try {
        RoomServer server(settings);
        // Keep the returned port for the message below: with --port 0 the setting stays 0, while a
        // free port is what the server really listens on.
        const uint16_t port = server.Listen();
        // The scheme shown follows from whether a certificate file was given. std::endl flushes,
        // so a program reading this output through a pipe gets the address and port now and not
        // only after the server has stopped.
        std::cout << "kt-room-server listening on " << (settings.tlsCertificateFile.empty() ? "ws://" : "wss://")
                  << settings.bindAddress << ":" << port << " with "
                  << server.Threads() << " I/O threads; open files: " << files.soft << " (hard limit "
                  << files.hard << ")" << std::endl;
        // Must come before Run, which holds this thread until the server stops; placed after it,
        // the call would come too late for a signal to end the run.
        server.StopOnSignals();
        server.Run();
        std::cout << "kt-room-server stopped" << std::endl;
    } catch (const std::exception& e) {
        // The exception's own text is the whole explanation the user gets, so messages thrown
        // during setup should make sense without further context.
        std::cerr << "kt-room-server: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
