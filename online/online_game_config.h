#pragma once
// The game of a room's start event, as every peer and spectator builds it: the same event gives
// the same configuration byte for byte, whoever builds it and whatever the builder's member list
// holds at that moment. Seat i is the event's seat i: a member's user id plays a human seat
// (named by the event's name for it, else the id), "" a computer seat (at the event's level for
// it, else the easiest). The clans follow the seat order.
//
// A start event that cannot make a game (no seat or more than four, a level or set outside the
// game's, a turn limit outside 0 to the room's longest) is refused with the reason.

#include <memory>
#include <stdexcept>
#include <string>

#include "config/game_config.h"
#include "online/room_types.h"

namespace kt {

class OnlineStartRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr std::size_t kMaxOnlineSeats = 4;

std::shared_ptr<GameConfig> OnlineGameConfig(const GameStartEvent& start, const NetworkingSettings& networking = {});

}  // namespace kt
