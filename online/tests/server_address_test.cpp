// The room server's address as the settings and the command line give it.

#include <gtest/gtest.h>

#include "online/server_address.h"

namespace kt {
namespace {

// ParseServerAddress returns either an address or the reason for refusing the text, and each case
// states which of the two it expects.
TEST(ServerAddress, ReadsHostAndPortAndRefusesAnythingElseWithItsReason) {
    struct Case {
        const char* text;
        ServerAddress address;  // when read
        const char* refusal;    // a part of the reason, when refused
    };
    const Case cases[] = {
        {"ws://127.0.0.1:9300", {"127.0.0.1", 9300}, nullptr},
        {"ws://rooms.example:443/", {"rooms.example", 443}, nullptr},
        {"ws://localhost", {"localhost", 9300}, nullptr},
        {"ws://[::1]:9301", {"::1", 9301}, nullptr},
        {kDefaultServerAddress, {}, nullptr},
        {"wss://rooms.example:443", {"rooms.example", 443, true}, nullptr},
        {"wss://[::1]", {"::1", 9300, true}, nullptr},
        {"wss:/rooms.example", {}, "must start with ws:// or wss://"},
        {"http://x:1", {}, "must start with ws://"},
        {"127.0.0.1:9300", {}, "must start with ws://"},
        {"ws://:9300", {}, "names no host"},
        {"ws://host:0", {}, "port from 1 to 65535"},
        {"ws://host:65536", {}, "port from 1 to 65535"},
        {"ws://host:12ab", {}, "port from 1 to 65535"},
        {"ws://host:", {}, "port from 1 to 65535"},
        {"ws://host:1/path", {}, "a host and a port only"},
        {"ws://user@host:1", {}, "a host and a port only"},
        {"ws://[::1", {}, "no closing ]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto read = ParseServerAddress(c.text);
        if (!c.refusal) {
            // The reason after << is evaluated only when the assertion fails, that is, when the
            // result does hold a string.
            ASSERT_TRUE(std::holds_alternative<ServerAddress>(read)) << std::get<std::string>(read);
            EXPECT_EQ(std::get<ServerAddress>(read), c.address);
        } else {
            ASSERT_TRUE(std::holds_alternative<std::string>(read));
            EXPECT_NE(std::get<std::string>(read).find(c.refusal), std::string::npos) << std::get<std::string>(read);
        }
    }
}

}  // namespace
}  // namespace kt
