#pragma once
// The room's chat as the screens show it: the lines received and the system lines (members
// joining and leaving, rematch votes), the member list's names, and the unread count of the
// closed chat panel.
//
// A line is kept as plain parts (who, in which clan's colour, what), never as markup: the screen
// shows each part as plain text, so nothing a player types (a name, a room name, a message) is
// ever read as a tag. A received line is named by the member the server says sent it; the
// sender index and seat a line carries are the sender's own claim and are not read. A member
// with a seat of the game is named by that seat's name in its clan's colour; any other member
// (a spectator, or before the game has seats) by the member's name, uncoloured, a spectator with
// its suffix. With the filter on, messages and names are censored.
//
// Outgoing lines lose any colour tags typed into them. The history is bounded (the oldest lines
// go); each draining of the room's queue takes every line waiting in it.
//
// Rematch votes count once per member present in the room: a vote of an id that is no member
// (or one already counted) adds nothing, and a member who leaves takes their vote along.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/game_config.h"
#include "controller/net_service.h"
#include "online/room_types.h"

namespace kt {

struct ChatLine {
    enum class Kind : int32_t { Member = 0, System = 1 };
    Kind kind = Kind::Member;
    // A member's line: the name shown and the clan whose colour it takes (-1: none).
    std::string name;
    int32_t clan = -1;
    bool spectator = false;
    std::string text;
};

// The system lines' texts by key ("chat_player_joined", ...), each taking its value for "{n}".
using ChatTexts = std::function<std::string(std::string_view key)>;

class ChatLog {
public:
    static constexpr std::size_t kMaxLines = 500;
    // From this many unread lines on the badge reads kUnreadMany.
    static constexpr int32_t kUnreadCap = 100;
    static constexpr const char* kUnreadMany = ":D";

    ChatLog(ChatTexts texts, std::function<bool()> filterOn);

    // The seats of the game (for names and colours); none before a game has them.
    void SetSeats(PlayerConfigs seats) { _seats = std::move(seats); }
    // Whether the panel is open: lines that arrive while it is closed count as unread.
    void SetShown(bool shown);
    bool Shown() const { return _shown; }

    // The chat record to send for `typed` (colour tags taken out); none for an empty line.
    std::optional<NetChat> Compose(std::string_view typed, int32_t localSeat, int32_t localMemberIndex) const;
    // Takes every line waiting in the room state's queue.
    void Drain(RoomState& room);
    // Adds one received line from the member `senderId` of `members`.
    void Receive(const GameChatEvent& event, const std::vector<KTNetRoomMember>& members);

    // The room's member events.
    void MemberJoined(const KTNetRoomMember& member);
    void MemberLeft(const KTNetRoomMember& member);
    void RematchVote(const std::string& memberId, const std::vector<KTNetRoomMember>& members);
    // A new game's votes start afresh.
    void ClearRematchVotes() { _votes.clear(); }
    const std::vector<std::string>& RematchVotes() const { return _votes; }

    // The name a member is shown by (its seat's, else its own, censored with the filter on).
    std::string DisplayName(const KTNetRoomMember& member) const;
    int32_t ClanOf(const std::string& memberId) const;

    const std::deque<ChatLine>& Lines() const { return _lines; }
    int32_t Unread() const { return _unread; }
    // The badge's text: empty with nothing unread, else the count or kUnreadMany.
    std::string UnreadBadge() const;
    // Bumps at each line or system line added; the screen follows it.
    uint64_t Serial() const { return _serial; }

    // Strips "<color...>" (up to ten characters inside) and "</color>" from a typed line.
    static std::string StripColourTags(std::string_view text);

private:
    void Add(ChatLine line, bool notify);
    void System(std::string_view key, const std::string& value, bool notify);
    std::string Clean(std::string_view text) const;
    const GamePlayerConfig* SeatOf(const std::string& memberId) const;

    ChatTexts _texts;
    std::function<bool()> _filterOn;
    PlayerConfigs _seats;
    std::deque<ChatLine> _lines;
    std::vector<std::string> _known;
    std::vector<std::string> _votes;
    bool _shown = false;
    int32_t _unread = 0;
    uint64_t _serial = 0;
};

}  // namespace kt
