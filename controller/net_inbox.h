#pragma once
// What this peer has received of a network game's actions and not yet queued: the room's
// messages (filled by the room service, oldest first) and the actions held back here because
// they are numbered beyond the end of the log. The controller reads received actions through
// this one place: its NetPump takes them, and its questions of who plays a seat now (are a
// departed player's or a former leader's last actions still to come?) look through both.
//
// A room keeps the actions of every game played in it (a rejoin or a late join gets them all
// again): an action of another game is no part of this one. It stays in the room's messages, in
// order, for the game it belongs to; who starts a game drops what is left of the others.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <vector>

#include "controller/net_service.h"
#include "engine/function_ref.h"

namespace kt {

class NetInbox {
public:
    // The event was sent in the game of seed `game` (or by a peer that does not say).
    static bool OfGame(const GameEvent& event, int32_t game);

    // Takes the game's events out of the room's messages, oldest first, and leaves the others'
    // in their order. An empty message is dropped (logged).
    static std::vector<GameEvent> TakeOfGame(std::deque<GameEvent>& messages, int32_t game);

    enum class Hold { Held, Duplicate, Full };
    // Holds an action until the log reaches its number: Duplicate (dropped) when one of that
    // number is held already, Full (dropped) when `limit` are held.
    Hold HoldAhead(GameEvent event, std::size_t limit);
    // The held action of the lowest number, once that number is at most `logSize`.
    std::optional<GameEvent> NextFor(int32_t logSize);
    // The action held under `uid`, or null.
    const GameEvent* Held(int32_t uid) const;
    bool Empty() const { return _ahead.empty(); }
    std::size_t Size() const { return _ahead.size(); }

    // Whether an action of the game, received and not yet queued (in the room's messages or held
    // here), meets `test`.
    bool AnyUnqueued(const std::deque<GameEvent>& messages, int32_t game,
                     FunctionRef<bool(const GameEvent&)> test) const;

private:
    // By number.
    std::map<int32_t, GameEvent> _ahead;
};

}  // namespace kt
