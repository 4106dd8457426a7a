#pragma once
// A late spectator's catch-up: turns the room events a spectator's room held while it was not
// ready (the room's cache of the running game, then whatever came since) into the saved state of
// that game, to be restored quietly and then played on live.
//
// Every held event is handed to the room's usual handling in the order it came (chat, seats,
// options and votes reach the room's delegates as they would live). The latest "game_started"
// seats the game, as every peer seats it; actions of any other game are dropped (the server's
// cache keeps only the latest game's, but a start can arrive while older ones are still held).
// The game's actions, oldest first, up to and including its last planting pass go into the
// state's log; the rest stay in the room's queue, where the game's own pump takes them. The room
// is then ready, so later events are handled as they arrive.
//
// A catch-up with no start event leaves the room not ready and its held events where they were,
// so it can be run again once the start has come.

#include <memory>
#include <optional>
#include <string>

#include "controller/persistent_game_state.h"
#include "online/room_types.h"

namespace kt {

class TetherRoom;

struct SpectatorCatchUp {
    // The start the game was seated from; none when the held events hold no start yet.
    std::optional<GameStartEvent> start;
    // The game so far (null without a start, or when the start cannot make a game).
    std::shared_ptr<PersistentGameState> state;
    // The start could not make a game: the reason.
    std::string problem;
    // How many actions went into the log, and how many were left to the game's pump.
    int32_t logged = 0;
    int32_t leftQueued = 0;
    // Events of other games dropped.
    int32_t dropped = 0;
};

// Whether the held events hold a game's start yet.
bool HoldsGameStart(const TetherRoom& room);

SpectatorCatchUp CatchUpSpectator(TetherRoom& room, const NetworkingSettings& networking = {});

}  // namespace kt
