#pragma once
// The room protocol: every message between peers is one room event of code 100 whose content
// is the JSON envelope {"event": name, "payload": ...}. Object payloads carry type names the way
// saved games do, and a received action or chat item is built only through the controller's
// closed action registry.

#include <optional>
#include <string>
#include <string_view>

#include "online/room_types.h"
#include "server/protocol/room_events.h"

namespace kt::protocol {

inline constexpr int32_t kEventCode = 100;
// The most seats a start event may list, and the longest user id it may name.
inline constexpr std::size_t kMaxSeats = 8;
inline constexpr std::size_t kMaxUserIdLength = 256;

// The event names, shared with the room server; each is matched whole.
using room_events::kGameAction;
using room_events::kGameStarted;
using room_events::kGameChat;
using room_events::kRematchVote;
using room_events::kGameOptionsSync;
using room_events::kPlayerOptionsSync;

// How the room keeps a sent event.
enum class Caching { Room, Global, None };
const char* CachingName(Caching c);

// The envelope's JSON text.
std::string MakeEnvelope(std::string_view eventName, const Json& payload);

// Reads an envelope; on failure returns nothing and sets `error`. An object without a text
// member "event" is refused like text that is not JSON.
std::optional<NetMessage> ParseEnvelope(std::string_view text, std::string& error);

// `gameSeed`: the seed of the game the action belongs to ("game"), when known.
Json GameEventPayload(const IGameAction& action, const std::string& senderId,
                      std::optional<int32_t> gameSeed = std::nullopt);
// The same from the action's JSON as written when it was first sent.
Json GameEventPayload(const Json& actionJson, const std::string& senderId, std::optional<int32_t> gameSeed);
Json ChatEventPayload(const IGameChat& chat, const std::string& senderId);
Json StartEventPayload(const GameStartEvent& e);

// Readers of received payloads. Each throws SaveFormatError (naming the event) when the payload
// is not the record of its event; senderId is the server's stamp, not the payload's. kinds: the
// action and chat kinds the record may name (null: the base set's).
GameEvent ReadGameEvent(const NetMessage& message, const ActionKindList* kinds = nullptr);
GameChatEvent ReadChatEvent(const NetMessage& message, const ActionKindList* kinds = nullptr);
GameStartEvent ReadStartEvent(const NetMessage& message);

}  // namespace kt::protocol
