/*
 * Strips the scheme from a view of the input, splits the rest into a host and an optional port
 * part that keeps its colon, and returns at the first piece that does not fit.
 */
#include "online/server_address.h"

#include <charconv>

namespace kt {

std::variant<ServerAddress, std::string> ParseServerAddress(std::string_view text) {
    const std::string shown = "\"" + std::string(text.substr(0, 200)) + "\"";
    constexpr std::string_view plain = "ws://", secure = "wss://";
    const bool tls = text.substr(0, secure.size()) == secure;
    if (!tls && text.substr(0, plain.size()) != plain)
        return "the room server's address " + shown + " must start with ws:// or wss://";
    std::string_view rest = text.substr(tls ? secure.size() : plain.size());
    if (!rest.empty() && rest.back() == '/') rest.remove_suffix(1);
    if (rest.find_first_of("/?#@ ") != std::string_view::npos)
        return "the room server's address " + shown + " takes a host and a port only";
    ServerAddress a;
    a.secure = tls;
    std::string_view host = rest;
    if (!rest.empty() && rest.front() == '[') {
        const auto close = rest.find(']');
        if (close == std::string_view::npos) return "the room server's address " + shown + " has no closing ]";
        // For "[::1]:9300" the bracket closes at index 4, which leaves "::1" as host and ":9300"
        // as rest.
        host = rest.substr(1, close - 1);
        rest = rest.substr(close + 1);
        if (!rest.empty() && rest.front() != ':') return "the room server's address " + shown + " is not HOST:PORT";
    } else {
        const auto colon = rest.rfind(':');
        host = colon == std::string_view::npos ? rest : rest.substr(0, colon);
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon);
    }
    if (host.empty()) return "the room server's address " + shown + " names no host";
    a.host = std::string(host);
    // An empty rest keeps the struct's default port; a lone ":" gives empty digits and is refused.
    if (!rest.empty()) {
        const std::string_view digits = rest.substr(1);
        unsigned port = 0;
        const auto [end, err] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
        // from_chars stops at the first character that is no digit, so "93x" is caught only by
        // comparing end.
        if (digits.empty() || err != std::errc() || end != digits.data() + digits.size() || port < 1 || port > 65535)
            return "the room server's address " + shown + " needs a port from 1 to 65535";
        a.port = static_cast<uint16_t>(port);
    }
    return a;
}

}  // namespace kt
