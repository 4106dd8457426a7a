#pragma once
// The online lobby's list of rooms as the screen shows it, kept in step with the server's
// listing by name.
//
// Each update compares the new listing with the entries shown: a room that is new comes in at
// the top and fades in over a second; a room that is still listed is updated in place; a room
// that started moves down among the started rooms (and back up when it is set up again); a room
// no longer listed stays a second, closed and not clickable, fading out, then goes (Tick). Rooms
// not started come first, started rooms after them, closing rooms last, each group in the order
// it had.
//
// A room not started shows its players and places without its spectators: P−S of M−S−1 (the
// leader's room holds one place for a spectator), and may be joined while a place is free; a
// started room may be watched. A closed listing may not be joined. With the filter on, room
// names are shown censored (the key joined stays the room's own).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "online/room_types.h"

namespace kt {

struct LobbyEntry {
    RoomInfo room;
    std::string shownName;
    bool started = false;
    bool closing = false;
    // Seconds of the lobby's clock at which the entry came in or began to close.
    double since = 0;
    int32_t players = 0;  // without spectators
    int32_t places = 0;   // likewise
    bool clickable = false;
    // How visible the entry is at `now` (the fade in, the fade out).
    double Opacity(double now) const;
};

class LobbyRooms {
public:
    static constexpr double kFadeSeconds = 1.0;

    explicit LobbyRooms(std::function<bool()> filterOn = {}) : _filterOn(std::move(filterOn)) {}

    void Update(const std::vector<RoomInfo>& listing, double now);
    // Drops the closing entries whose fade has ended.
    void Tick(double now);
    const std::vector<LobbyEntry>& Entries() const { return _entries; }
    // The entry shown for a room name; null when none (or only a closing one).
    const LobbyEntry* Find(const std::string& name) const;
    // True when no room is listed (closing entries do not count).
    bool Empty() const;
    // Bumps at every change of the entries; the screen follows it.
    uint64_t Serial() const { return _serial; }

    static int32_t SpectatorCount(const RoomInfo& room);

private:
    LobbyEntry Make(const RoomInfo& room, double since) const;

    std::function<bool()> _filterOn;
    std::vector<LobbyEntry> _entries;
    uint64_t _serial = 0;
};

}  // namespace kt
