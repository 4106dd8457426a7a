#pragma once
// The server's reader of client frames. A frame is one JSON object {"op": ..., ...}; the reader
// checks its shape, the types and lengths of its members and the nesting depth before anything
// else looks at it, so the rest of the server only sees well-formed requests. It never throws.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace kt::roomserver {

using Json = nlohmann::json;

// Error codes the server answers with (the client shows them as "tether_error_" + code).
namespace ErrorCode {
inline constexpr int32_t InternalError = -1;
inline constexpr int32_t InvalidRequest = -2;      // malformed frame, unknown op, bad member
inline constexpr int32_t NotAllowed = -3;          // not allowed in the current state or role
inline constexpr int32_t RateLimited = 32745;      // more messages per second than allowed
inline constexpr int32_t RoomLimitReached = 32742; // too many rooms made by one connection
inline constexpr int32_t NoPlaceHeld = 32749;      // no longer sent: a rejoin without a place gets 32758
inline constexpr int32_t SameUserInRoom = 32750;   // the same user id is already in the room
inline constexpr int32_t ServerFull = 32757;       // too many connections
inline constexpr int32_t RoomNotFound = 32758;
inline constexpr int32_t NoRandomRoom = 32760;
inline constexpr int32_t RoomClosed = 32764;
inline constexpr int32_t RoomFull = 32765;
inline constexpr int32_t RoomExists = 32766;
}  // namespace ErrorCode

enum class Op {
    Connect,
    Create,
    Join,
    JoinOrCreate,
    JoinRandom,
    Leave,
    SetRoom,
    SetPlayerProps,
    Event,
};

enum class CacheMode { Room, Global, None };

const char* CacheModeName(CacheMode mode);

// The room options a create (or join-or-create) carries.
struct RoomOptions {
    bool visible = true;
    int32_t maxPlayers = 0;  // 0: no limit
    int32_t ttlMs = 0;       // how long a dropped member keeps its place
    std::vector<std::string> lobbyProps;
};

// A change of the room's settings; every member is optional.
struct RoomChange {
    std::optional<Json> props;  // merged into the room's properties; a null value removes a key
    std::optional<bool> open;
    std::optional<bool> visible;
    std::optional<int32_t> maxPlayers;
    std::optional<int32_t> ttlMs;
    std::optional<std::vector<std::string>> lobbyProps;
};

struct ClientMessage {
    Op op = Op::Connect;
    // connect
    std::string userId, nickname, version;
    // create, join, join-or-create (room may be empty for create: the server names the room)
    std::string room;
    bool rejoin = false;  // join: only as the member whose place is held, else an error
    std::string secret;   // join: the rejoin secret the member got at its first join
    RoomOptions options;
    int32_t expectedMaxPlayers = 0;  // join-random: 0 matches any maximum
    RoomChange change;               // set-room
    // set-player-props: merged like room properties; the joins: the member's first properties
    Json props = Json::object();
    // event
    int32_t code = 0;
    CacheMode cache = CacheMode::Room;
    std::string content;
};

struct ReadLimits {
    std::size_t maxIdLength = 64;      // user ids, nicknames, versions, room names
    std::size_t maxDepth = 16;         // nesting of the frame (event contents are text)
    std::size_t maxPropsKeys = 64;     // keys in one properties object
    std::size_t maxLobbyProps = 16;
    int32_t maxTtlMs = 600000;
    int32_t maxPlayers = 64;
};

struct ReadResult {
    std::optional<ClientMessage> message;
    std::string error;  // set when message is empty
    std::string op;     // the op named by the frame, when it named one (for the error frame)
};

// The longest head of `text` of at most `limit` bytes that ends on a character boundary of UTF-8
// (a cut inside a character would make text that cannot be written back as JSON).
std::string CutOnCharacter(std::string_view text, std::size_t limit);

// Depth of the deepest nesting of arrays and objects in a JSON text (strings are skipped), or
// nothing when it exceeds limit; counts without parsing, so a deep text costs no recursion.
std::optional<std::size_t> JsonNestingDepth(std::string_view text, std::size_t limit);

ReadResult ReadClientMessage(std::string_view text, const ReadLimits& limits);

// A whole number of JSON within [lo, hi], read without wrapping: the parser keeps numbers past
// 2^63 as unsigned, which a signed read would turn negative. Nothing when the value is not a
// whole number or lies outside.
std::optional<int64_t> WholeNumber(const Json& value, int64_t lo, int64_t hi);

// True when the text holds a control character (C0, DEL or C1), which no name, id or property
// text may carry: a NUL or an escape cuts or hides what a reader shows.
bool HasControlCharacter(std::string_view text);

// The server's answer to a request it refuses: {"op": "error", "code", "message", "request"}.
// `request` is the op the frame named (ReadResult::op), as the reader cut it.
Json ErrorFrameJson(int32_t code, std::string_view message, std::string_view request);

}  // namespace kt::roomserver
