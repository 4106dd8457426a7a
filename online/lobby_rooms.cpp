/*
 * Merges each server listing into the entries shown, matching by room name among those not
 * closing. Update marks vanished rooms as closing, refreshes or moves the known ones, puts new
 * ones on top and then sorts by group; Tick later removes the closing ones. Both take their time
 * from the caller, and it must be the same clock that Opacity is asked with, since all three
 * measure from an entry's since.
 */
#include "online/lobby_rooms.h"

#include <algorithm>
#include <cmath>

#include "foundation/chat_filter.h"

namespace kt {

double LobbyEntry::Opacity(double now) const {
    // Clamping keeps the result between 0 and 1 for any time. Half a second in, an arriving room
    // is at about 0.71 and a closing one at 0.5.
    const double t = std::clamp((now - since) / LobbyRooms::kFadeSeconds, 0.0, 1.0);
    if (closing) return 1.0 - t;
    return std::sin(t * 3.14159265358979323846 / 2);
}

int32_t LobbyRooms::SpectatorCount(const RoomInfo& room) {
    if (!room.Properties.is_object()) return 0;
    auto it = room.Properties.find(NetworkingSettings::NetRoomPropertyKeySpectatorCount);
    if (it == room.Properties.end() || !it->is_number_integer()) return 0;
    const auto n = it->get<int64_t>();
    // A missing or non-integer property counts as no spectators, and a count above PlayerCount is
    // cut to it, which also keeps the narrowing cast in range.
    return n < 0 ? 0 : static_cast<int32_t>(std::min<int64_t>(n, room.PlayerCount));
}

LobbyEntry LobbyRooms::Make(const RoomInfo& room, double since) const {
    LobbyEntry e;
    e.room = room;
    e.shownName = _filterOn && _filterOn() ? ChatFilter::CensorText(room.Name) : room.Name;
    e.started = IsStarted(room);
    e.since = since;
    const int32_t spectators = SpectatorCount(room);
    // For example, 5 present of 8 with 2 spectators shows 3 of 5, and the room can be clicked
    // while open.
    e.players = std::max(0, room.PlayerCount - spectators);
    e.places = std::max(0, room.MaxPlayers - spectators - 1);
    e.clickable = room.IsOpen && (e.started || e.players < e.places);
    return e;
}

void LobbyRooms::Update(const std::vector<RoomInfo>& listing, double now) {
    auto listed = [&](const std::string& name) {
        return std::any_of(listing.begin(), listing.end(), [&](const RoomInfo& r) { return r.Name == name; });
    };
    // Skipping entries already closing keeps their since, so repeated updates don't restart the
    // fade out.
    for (LobbyEntry& e : _entries)
        if (!e.closing && !listed(e.room.Name)) {
            e.closing = true;
            e.clickable = false;
            e.since = now;
        }
    std::vector<LobbyEntry> added;
    for (const RoomInfo& room : listing) {
        // Closing entries are passed over, so a room listed again while its old entry fades gets a
        // new entry beside it.
        auto it = std::find_if(_entries.begin(), _entries.end(),
                               [&](const LobbyEntry& e) { return !e.closing && e.room.Name == room.Name; });
        if (it == _entries.end()) {
            // A listing twice under one name shows once.
            if (std::none_of(added.begin(), added.end(), [&](const LobbyEntry& e) { return e.room.Name == room.Name; }))
                added.push_back(Make(room, now));
            continue;
        }
        // Read before the entry is overwritten. The rebuilt entry keeps its since, so a refresh
        // doesn't restart the fade in.
        const bool wasStarted = it->started;
        *it = Make(room, it->since);
        // A room that starts goes to the end; one set up again comes back to the top.
        if (it->started != wasStarted) {
            // Moved out first, because the erase destroys the element and invalidates the
            // iterator.
            LobbyEntry moved = std::move(*it);
            _entries.erase(it);
            if (moved.started) _entries.push_back(std::move(moved));
            else _entries.insert(_entries.begin(), std::move(moved));
        }
    }
    // New rooms at the top, in the listing's order.
    _entries.insert(_entries.begin(), added.begin(), added.end());
    auto group = [](const LobbyEntry& e) { return e.closing ? 2 : e.started ? 1 : 0; };
    // Stability matters: it keeps the order made by the insertions above within each group.
    std::stable_sort(_entries.begin(), _entries.end(),
                     [&](const LobbyEntry& a, const LobbyEntry& b) { return group(a) < group(b); });
    ++_serial;
}

void LobbyRooms::Tick(double now) {
    const auto before = _entries.size();
    _entries.erase(std::remove_if(_entries.begin(), _entries.end(),
                                  [&](const LobbyEntry& e) { return e.closing && now - e.since >= kFadeSeconds; }),
                   _entries.end());
    // The serial rises only if an entry was dropped, so idle ticks cause no redraw.
    if (_entries.size() != before) ++_serial;
}

const LobbyEntry* LobbyRooms::Find(const std::string& name) const {
    // The pointer refers into _entries, so it holds only until the next Update or Tick that
    // changes them.
    for (const LobbyEntry& e : _entries)
        if (!e.closing && e.room.Name == name) return &e;
    return nullptr;
}

bool LobbyRooms::Empty() const {
    return std::all_of(_entries.begin(), _entries.end(), [](const LobbyEntry& e) { return e.closing; });
}

}  // namespace kt
