/*
 * Turns chat events, joins, departures and rematch votes into a bounded list of display lines, and
 * prepares typed text for sending. Drain feeds queued events through Receive; a name comes from
 * the seat that carries the sender's id, otherwise from the room member. Names and messages pass
 * the optional filter as the line is made, and lines go in through Add, which also keeps the
 * unread count. The lists of known members and votes stop repeats from adding lines.
 */
#include "online/chat_log.h"

#include <algorithm>

#include "engine/log.h"
#include "foundation/chat_filter.h"

namespace kt {

namespace {

// The word must be in lower case, as just the text is lowered, and at must not exceed the text's
// size, or the unsigned subtraction wraps. "<COLOR=red>" matches "<color".
bool StartsWithNoCase(std::string_view text, std::size_t at, std::string_view word) {
    if (text.size() - at < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        char c = text[at + i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != word[i]) return false;
    }
    return true;
}

std::string Replace(std::string text, std::string_view token, const std::string& value) {
    // Replaces the first occurrence only, so a value that itself contains the token is not
    // expanded again.
    const std::size_t at = text.find(token);
    if (at != std::string::npos) text.replace(at, token.size(), value);
    return text;
}

}  // namespace

ChatLog::ChatLog(ChatTexts texts, std::function<bool()> filterOn)
    : _texts(std::move(texts)), _filterOn(std::move(filterOn)) {}

void ChatLog::SetShown(bool shown) {
    _shown = shown;
    // Showing the log marks everything as read; hiding it leaves the count as it is.
    if (shown) _unread = 0;
}

std::string ChatLog::StripColourTags(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            if (StartsWithNoCase(text, i, "</color>")) {
                i += 8;
                continue;
            }
            // "<color" and at most ten characters to the first ">".
            if (StartsWithNoCase(text, i, "<color")) {
                const std::size_t close = text.find('>', i + 6);
                // "<color=red>" has four characters between, "<color=#FF0000FF>" exactly ten; a
                // longer run is kept as ordinary text.
                if (close != std::string_view::npos && close - (i + 6) <= 10) {
                    i = close + 1;
                    continue;
                }
            }
        }
        out.push_back(text[i++]);
    }
    return out;
}

std::optional<NetChat> ChatLog::Compose(std::string_view typed, int32_t localSeat, int32_t localMemberIndex) const {
    std::string text = StripColourTags(typed);
    // Tested after stripping, so a message of nothing but colour tags counts as blank. Text that
    // passes keeps its outer spaces.
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) return std::nullopt;
    return NetChat(std::move(text), localSeat, localMemberIndex);
}

std::string ChatLog::Clean(std::string_view text) const {
    // The setting is asked for at each call, so switching it affects later lines, not those
    // already stored.
    if (_filterOn && _filterOn()) return ChatFilter::CensorText(text);
    return std::string(text);
}

const GamePlayerConfig* ChatLog::SeatOf(const std::string& memberId) const {
    // An empty id would otherwise match a seat whose OnlineID is set but empty.
    if (memberId.empty()) return nullptr;
    for (const auto& seat : _seats)
        if (seat && seat->OnlineID && *seat->OnlineID == memberId) return seat.get();
    return nullptr;
}

int32_t ChatLog::ClanOf(const std::string& memberId) const {
    const GamePlayerConfig* seat = SeatOf(memberId);
    return seat ? seat->ClanIdx : -1;
}

std::string ChatLog::DisplayName(const KTNetRoomMember& member) const {
    const GamePlayerConfig* seat = SeatOf(member.Id);
    return Clean(seat ? seat->PlayerName : member.Name);
}

void ChatLog::Drain(RoomState& room) {
    while (!room.ChatMessages.empty()) {
        GameChatEvent event = std::move(room.ChatMessages.front());
        room.ChatMessages.pop_front();
        Receive(event, room.Members);
    }
}

void ChatLog::Receive(const GameChatEvent& event, const std::vector<KTNetRoomMember>& members) {
    // An event that carries another type, or no data, yields null here and adds no line.
    const auto* chat = dynamic_cast<const NetChat*>(event.eventData.get());
    if (!chat) return;
    ChatLine line;
    const auto member = std::find_if(members.begin(), members.end(),
                                     [&](const KTNetRoomMember& m) { return m.Id == event.senderId; });
    if (member != members.end()) {
        line.name = DisplayName(*member);
        line.spectator = member->IsSpectator();
    } else if (const GamePlayerConfig* seat = SeatOf(event.senderId)) {
        // A member who has just left: the seat still names them.
        line.name = Clean(seat->PlayerName);
    } else {
        // The server names every sender; a line it could not place is still shown, unnamed.
        Log::Warning("A chat line from \"" + event.senderId + "\", who is no member of the room");
    }
    line.clan = ClanOf(event.senderId);
    line.text = Clean(chat->Message);
    Add(std::move(line), true);
}

void ChatLog::Add(ChatLine line, bool notify) {
    // The oldest line makes room. The size then stays at kMaxLines while the serial still grows,
    // so the serial shows that something was added.
    if (_lines.size() >= kMaxLines) _lines.pop_front();
    _lines.push_back(std::move(line));
    ++_serial;
    if (notify && !_shown && _unread < kUnreadCap) ++_unread;
}

void ChatLog::System(std::string_view key, const std::string& value, bool notify) {
    ChatLine line;
    line.kind = ChatLine::Kind::System;
    // Without a text source the key itself is shown.
    const std::string text = _texts ? _texts(key) : std::string(key);
    line.text = Replace(text, "{n}", value);
    Add(std::move(line), notify);
}

void ChatLog::MemberJoined(const KTNetRoomMember& member) {
    // A repeated join adds nothing; MemberLeft forgets the id, so a return is announced again.
    if (std::find(_known.begin(), _known.end(), member.Id) != _known.end()) return;
    _known.push_back(member.Id);
    System("chat_player_joined", DisplayName(member), false);
}

void ChatLog::MemberLeft(const KTNetRoomMember& member) {
    _known.erase(std::remove(_known.begin(), _known.end(), member.Id), _known.end());
    _votes.erase(std::remove(_votes.begin(), _votes.end(), member.Id), _votes.end());
    System("chat_player_left", DisplayName(member), true);
}

void ChatLog::RematchVote(const std::string& memberId, const std::vector<KTNetRoomMember>& members) {
    const auto member =
        std::find_if(members.begin(), members.end(), [&](const KTNetRoomMember& m) { return m.Id == memberId; });
    if (member == members.end()) return;
    if (std::find(_votes.begin(), _votes.end(), memberId) != _votes.end()) return;
    // Only votes of members still present count towards what is left.
    _votes.erase(std::remove_if(_votes.begin(), _votes.end(),
                                [&](const std::string& id) {
                                    return std::none_of(members.begin(), members.end(),
                                                        [&](const KTNetRoomMember& m) { return m.Id == id; });
                                }),
                 _votes.end());
    _votes.push_back(memberId);
    System("chat_rematch_request", DisplayName(*member), true);
    // With four members and the first vote, three remain. The signed types and the floor of 0 keep
    // the difference from wrapping or going negative.
    const auto remaining = static_cast<int64_t>(members.size()) - static_cast<int64_t>(_votes.size());
    System("chat_rematch_request_votes_remainaing", std::to_string(std::max<int64_t>(0, remaining)), true);
}

std::string ChatLog::UnreadBadge() const {
    if (_unread <= 0) return {};
    // The count stops at kUnreadCap, so reaching it means at least that many and gets the fixed
    // text.
    if (_unread >= kUnreadCap) return kUnreadMany;
    return std::to_string(_unread);
}

}  // namespace kt
