#pragma once
// The room server's address as a deployment setting or a command line gives it:
// "ws://HOST:PORT" or, over TLS, "wss://HOST:PORT" (the port may be left out: 9300). Any other
// scheme, a path, a user part, a missing host or a port outside 1 to 65535 is refused with the
// reason.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace kt {

struct ServerAddress {
    std::string host = "127.0.0.1";
    uint16_t port = 9300;
    // wss: the link speaks TLS, and the server's certificate must verify for the host.
    bool secure = false;
    bool operator==(const ServerAddress&) const = default;
};

inline constexpr const char* kDefaultServerAddress = "ws://127.0.0.1:9300";

// The address, or the text of what is wrong with it.
std::variant<ServerAddress, std::string> ParseServerAddress(std::string_view text);

}  // namespace kt
