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

// An action's "$type" tag is "<namespace><class>, <module>"; the client builds the action of the
// class the tag names, so the server reads the class the same way to know what it relays.
inline constexpr std::string_view kActionTagNamespace = "Game.CoreLogic.";
inline constexpr std::string_view kActionTagModule = ", KessaTarn";
// The class of the action that ends a game: only the room's master client sends it.
inline constexpr std::string_view kGameEndClass = "GameOverMarker";
// The classes of the passes ("PlantingPassAction", ...): a pass ends its seat's phase, so the
// same pass never follows itself.
inline constexpr std::string_view kPassSuffix = "PassAction";

// The class name an action tag names, or empty when it is not an action tag.
constexpr std::string_view ActionClassOfTag(std::string_view tag) {
    if (!tag.starts_with(kActionTagNamespace) || !tag.ends_with(kActionTagModule)) return {};
    tag.remove_prefix(kActionTagNamespace.size());
    tag.remove_suffix(kActionTagModule.size());
    return tag;
}

// The member property that marks a spectator: a whole number, 0 (or absent) for a player.
inline constexpr std::string_view kSpectatorProperty = "Spectator";

}  // namespace kt::room_events
