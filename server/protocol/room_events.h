#pragma once
// The names of the room events the game sends, in one place for both ends of the link: the
// client's protocol sends and dispatches by them, and the room server checks the leader's events
// and the game actions by them. A name is matched whole: an event whose name merely begins like
// one of these is another event (the server relays it unchecked, the client ignores it).
//
// Header only and on nothing, so that the room server, which knows nothing of the game, and the
// game's online library can both include it.

#include <string_view>

namespace kt::room_events {

// One action of the game, for a seat its sender plays.
inline constexpr std::string_view kGameAction = "game_action";
// The leader's start of a game: the seed and the seats.
inline constexpr std::string_view kGameStarted = "game_started";
inline constexpr std::string_view kGameChat = "game_chat";
inline constexpr std::string_view kRematchVote = "rematch_vote";
inline constexpr std::string_view kGameOptionsSync = "gameoptions_sync";
inline constexpr std::string_view kPlayerOptionsSync = "playeroptions_sync";

// Events that only the room's master client may send.
constexpr bool IsLeaderEvent(std::string_view name) {
    return name == kGameStarted || name == kGameOptionsSync || name == kPlayerOptionsSync;
}

// Events whose payload carries an action, checked against the room's seat table.
constexpr bool CarriesAction(std::string_view name) { return name == kGameAction; }

}  // namespace kt::room_events
