// The lobby's list of rooms against the server's listings: rooms coming, going, starting, the
// places shown and whether a room may be joined, and the names with the filter on.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/chat_filter.h"
#include "online/lobby_rooms.h"

namespace kt {
namespace {

// The two properties are set only when asked for, so a plain room also covers a listing that lacks
// them.
RoomInfo Room(std::string name, int32_t players, int32_t max = 5, bool started = false, int32_t spectators = 0,
              bool open = true) {
    RoomInfo r;
    r.Name = std::move(name);
    r.PlayerCount = players;
    r.MaxPlayers = max;
    r.IsOpen = open;
    if (started) r.Properties[NetworkingSettings::NetRoomPropertyKeyStarted] = true;
    if (spectators) r.Properties[NetworkingSettings::NetRoomPropertyKeySpectatorCount] = spectators;
    return r;
}

// Marks entries that are fading out, so one comparison checks order and state together.
std::vector<std::string> Names(const LobbyRooms& rooms) {
    std::vector<std::string> names;
    for (const LobbyEntry& e : rooms.Entries()) names.push_back(e.room.Name + (e.closing ? " (closing)" : ""));
    return names;
}

TEST(LobbyRooms, RoomsComeInAtTheTopStartedOnesSinkAndGoneOnesFadeForASecond) {
    LobbyRooms rooms;
    EXPECT_TRUE(rooms.Empty());
    rooms.Update({Room("a", 1), Room("b", 1)}, 0);
    EXPECT_EQ(Names(rooms), (std::vector<std::string>{"a", "b"}));
    // Times are in seconds: an entry first listed at 0 is invisible then and fully shown at 1.
    EXPECT_NEAR(rooms.Entries()[0].Opacity(0), 0.0, 1e-9);
    EXPECT_NEAR(rooms.Entries()[0].Opacity(1), 1.0, 1e-9);

    rooms.Update({Room("c", 1), Room("a", 2, 5, true), Room("b", 2)}, 2);
    EXPECT_EQ(Names(rooms), (std::vector<std::string>{"c", "b", "a"})) << "new on top, started below";
    EXPECT_EQ(rooms.Find("b")->players, 2) << "updated in place";
    // Its opacity still runs from the first listing at 0; counted from this update at 2 it would
    // be 0.
    EXPECT_NEAR(rooms.Find("b")->Opacity(2), 1.0, 1e-9) << "an update does not fade it in again";

    rooms.Update({Room("a", 2, 5, false), Room("b", 2)}, 3);
    EXPECT_EQ(Names(rooms), (std::vector<std::string>{"a", "b", "c (closing)"})) << "set up again: back on top";
    // The reference is used only before the next Tick, which may remove the entry it points to.
    const LobbyEntry& gone = rooms.Entries().back();
    EXPECT_FALSE(gone.clickable);
    // It went missing at 3, so half of its one second has passed.
    EXPECT_NEAR(gone.Opacity(3.5), 0.5, 1e-9);
    // Find passes over an entry that is closing, though it is still in the list.
    EXPECT_EQ(rooms.Find("c"), nullptr);
    rooms.Tick(3.9);
    EXPECT_EQ(rooms.Entries().size(), 3u);
    // The entry goes at exactly one second, not after it.
    rooms.Tick(4.0);
    EXPECT_EQ(Names(rooms), (std::vector<std::string>{"a", "b"}));

    // A room listed again while its old entry fades is a new entry; an empty listing empties.
    rooms.Update({Room("a", 1)}, 5);
    rooms.Update({Room("a", 1), Room("b", 1)}, 5.2);
    EXPECT_EQ(Names(rooms), (std::vector<std::string>{"b", "a", "b (closing)"}));
    rooms.Update({}, 6);
    // Empty must hold at once after an empty listing; the entries themselves are checked only when
    // a fade would be over.
    EXPECT_TRUE(rooms.Empty());
    rooms.Tick(7);
    EXPECT_TRUE(rooms.Entries().empty());
}

// Each case expects one place fewer than the room's maximum, less the spectators: 6 with one
// spectator gives 4 places, and 4 present give 3 players. Nine claimed spectators in a room of one
// count as one, hence 0 players and 3 places.
TEST(LobbyRooms, PlacesLeaveOutSpectatorsAndOnlyARoomWithAFreePlaceOrAGameMayBeClicked) {
    struct Case {
        const char* name;
        RoomInfo room;
        int32_t players, places;
        bool clickable;
    };
    const Case cases[] = {
        {"three of four", Room("r", 3), 3, 4, true},
        {"four of four: full", Room("r", 4), 4, 4, false},
        {"spectators take no place", Room("r", 4, 6, false, 1), 3, 4, true},
        {"a started room may be watched", Room("r", 4, 5, true), 4, 4, true},
        {"a closed room may not", Room("r", 1, 5, false, 0, false), 1, 4, false},
        {"a spectator count beyond the players is bounded", Room("r", 1, 5, false, 9), 0, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LobbyRooms rooms;
        rooms.Update({c.room}, 0);
        const LobbyEntry* e = rooms.Find("r");
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->players, c.players);
        EXPECT_EQ(e->places, c.places);
        EXPECT_EQ(e->clickable, c.clickable);
    }
}

TEST(LobbyRooms, TheFilterCensorsShownNamesButNotTheKeyJoined) {
    const std::string rude = ChatFilter::CensoredWords().front();
    bool filter = true;
    // The callback reads the local flag by reference, so the flag is declared first and outlives
    // the list.
    LobbyRooms rooms([&] { return filter; });
    rooms.Update({Room(rude, 1), Room(rude, 2)}, 0);
    ASSERT_EQ(rooms.Entries().size(), 1u) << "one name, one entry";
    EXPECT_NE(rooms.Entries()[0].shownName, rude);
    // The raw name stays in the entry because it is the key a join uses.
    EXPECT_EQ(rooms.Entries()[0].room.Name, rude);
    filter = false;
    // The shown name is worked out again on an update, so the changed flag takes effect with this
    // listing.
    rooms.Update({Room(rude, 1)}, 1);
    EXPECT_EQ(rooms.Entries()[0].shownName, rude);
}

}  // namespace
}  // namespace kt
