// The room's chat as the screens show it: who a line is from, its colour, the filter, plain
// text, the system lines and votes, the unread badge and the bounds.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/chat_filter.h"
#include "online/chat_log.h"

namespace kt {
namespace {

KTNetRoomMember Member(std::string id, std::string name, int32_t order, bool spectator = false) {
    KTNetRoomMember m;
    m.Id = std::move(id);
    m.Name = std::move(name);
    m.RoomOrder = order;
    m.Type = spectator ? NetMemberType::Spectator : NetMemberType::Player;
    return m;
}

// The clan is set apart from the seat's index, so a test can tell a colour taken from the clan
// from one taken from the index.
std::shared_ptr<GamePlayerConfig> SeatOf(int32_t idx, int32_t clan, std::string name, std::string id) {
    auto seat = std::make_shared<GamePlayerConfig>(idx, ePlayerType::Human, std::move(name), AIDifficulty::Easy,
                                                   std::optional<std::string>(std::move(id)), false);
    seat->ClanIdx = clan;
    return seat;
}

// The claimed numbers go inside the record and the sender's id beside it. NetChat takes the seat
// before the sender, the reverse of this helper's own order.
GameChatEvent Line(std::string text, std::string senderId, int32_t claimedSender = 0, int32_t claimedSeat = 0) {
    return GameChatEvent{std::make_shared<NetChat>(std::move(text), claimedSeat, claimedSender), std::move(senderId)};
}

// A chat with three members, two of them seated. The filter callback captures this, so a Room must
// stay where it was built: a copy's chat would go on reading the first one's flag. The text
// callback returns the key followed by {n}, so an expected system line shows both which text was
// asked for and what was filled in.
struct Room {
    bool filter = false;
    ChatLog chat{[](std::string_view key) { return std::string(key) + " {n}"; }, [this] { return filter; }};
    std::vector<KTNetRoomMember> members{Member("ann", "Ann", 1), Member("bob", "Bob", 2),
                                         Member("sam", "Sam", 3, true)};
    // Ann's seat name differs from her member name, which shows which of the two a line uses. Sam
    // gets no seat, as a spectator.
    Room() { chat.SetSeats({SeatOf(0, 2, "Ann of Tarn", "ann"), SeatOf(1, 3, "Bob", "bob")}); }
};

// The seat is found through the sender's id. Bob's id leads to seat 1 and so to clan 3, although
// his line claims seat 0, which is clan 2. Without a seat the clan is -1.
TEST(ChatLog, ALineIsNamedAndColouredByTheMemberTheServerSaysSentIt) {
    struct Case {
        const char* name;
        GameChatEvent line;
        std::string shownName;
        int32_t clan;
        bool spectator;
    };
    const Case cases[] = {
        // The line claims member index 0 (Ann) and seat 0: the server says Bob sent it.
        {"a player, whatever index the line claims", Line("hi", "bob", 0, 0), "Bob", 3, false},
        {"a player by their seat's name", Line("hi", "ann", 2, 1), "Ann of Tarn", 2, false},
        {"a spectator: no colour, marked", Line("hi", "sam", 0, 0), "Sam", -1, true},
        {"nobody the room knows: unnamed, still shown", Line("hi", "zed", 99, 99), "", -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new room for each case keeps the count of lines at exactly one.
        Room r;
        r.chat.Receive(c.line, r.members);
        ASSERT_EQ(r.chat.Lines().size(), 1u);
        const ChatLine& l = r.chat.Lines().back();
        EXPECT_EQ(l.kind, ChatLine::Kind::Member);
        EXPECT_EQ(l.name, c.shownName);
        EXPECT_EQ(l.clan, c.clan);
        EXPECT_EQ(l.spectator, c.spectator);
        EXPECT_EQ(l.text, "hi");
    }
}

TEST(ChatLog, TypedColourTagsAreTakenOutAndOtherMarkupStaysPlainText) {
    // Opening and closing tags match in either case, with or without the # before the colour.
    EXPECT_EQ(ChatLog::StripColourTags("<color=#FF0000>red</color> and <COLOR=red>x</Color>"), "red and x");
    // A tag too long to be a colour is not one.
    EXPECT_EQ(ChatLog::StripColourTags("<color=#0123456789ab>x"), "<color=#0123456789ab>x");
    Room r;
    const auto sent = r.chat.Compose("<color=red><b>bold</b></color>", 1, 2);
    ASSERT_TRUE(sent.has_value());
    EXPECT_EQ(sent->Message, "<b>bold</b>");
    EXPECT_EQ(sent->ConfigID, 1);
    // Once the tags are gone only spaces remain, and Compose gives no message for those.
    EXPECT_FALSE(r.chat.Compose("  <color=red></color> ", 1, 2).has_value()) << "nothing left to send";
    r.chat.Receive(Line(sent->Message, "bob"), r.members);
    EXPECT_EQ(r.chat.Lines().back().text, "<b>bold</b>") << "kept as typed, for the screen to show as text";
}

TEST(ChatLog, TheFilterCensorsMessagesAndNamesOnlyWhenOn) {
    // Taking the word from the filter's own list keeps this test true when the list changes; the
    // list must not be empty.
    const std::string rude = ChatFilter::CensoredWords().front();
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on ? "filter on" : "filter off");
        Room r;
        r.filter = on;
        r.members.push_back(Member("rex", rude, 4));
        r.chat.Receive(Line("you " + rude, "rex"), r.members);
        const ChatLine& l = r.chat.Lines().back();
        // Each check compares "unchanged" with "filter off", so it demands the exact text when off
        // and any other text when on, whatever the filter puts in the word's place.
        EXPECT_EQ(l.text == "you " + rude, !on);
        EXPECT_EQ(l.name == rude, !on);
        EXPECT_EQ(r.chat.DisplayName(r.members.back()) == rude, !on);
    }
}

TEST(ChatLog, SystemLinesAndRematchVotesCountPresentMembersOnce) {
    Room r;
    r.chat.MemberJoined(r.members[0]);
    r.chat.MemberJoined(r.members[0]);
    ASSERT_EQ(r.chat.Lines().size(), 1u) << "a second join of the same member adds nothing";
    EXPECT_EQ(r.chat.Lines().back().kind, ChatLine::Kind::System);
    // The seat's name is used here too, not the member's plain "Ann".
    EXPECT_EQ(r.chat.Lines().back().text, "chat_player_joined Ann of Tarn");

    r.chat.RematchVote("zed", r.members);
    EXPECT_EQ(r.chat.Lines().size(), 1u) << "no member, no vote";
    r.chat.RematchVote("bob", r.members);
    r.chat.RematchVote("bob", r.members);
    EXPECT_EQ(r.chat.RematchVotes(), std::vector<std::string>{"bob"});
    // Three members less one vote leaves 2. Sam is among the three, so a spectator counts towards
    // the votes awaited, and Bob's repeated vote takes nothing more off.
    EXPECT_EQ(r.chat.Lines().back().text, "chat_rematch_request_votes_remainaing 2");

    // A voter who leaves takes the vote along.
    r.chat.MemberLeft(r.members[1]);
    // The chat is told first, because its argument refers to the very element that is erased here.
    // The shorter list then serves the next vote.
    r.members.erase(r.members.begin() + 1);
    EXPECT_TRUE(r.chat.RematchVotes().empty());
    EXPECT_EQ(r.chat.Lines().back().text, "chat_player_left Bob");
    r.chat.RematchVote("ann", r.members);
    // Ann and Sam remain, so one vote leaves 1. Had Bob's vote stayed, the count would be lower.
    EXPECT_EQ(r.chat.Lines().back().text, "chat_rematch_request_votes_remainaing 1");
}

TEST(ChatLog, TheUnreadBadgeCountsLinesWhileClosedUpToItsCap) {
    Room r;
    r.chat.MemberJoined(r.members[2]);
    EXPECT_EQ(r.chat.UnreadBadge(), "") << "a join is no activity to flag";
    r.chat.Receive(Line("a", "ann"), r.members);
    EXPECT_EQ(r.chat.UnreadBadge(), "1");
    // With the line before, these 98 make 99, the last count shown as a number. The hundredth line
    // turns the badge into the cap's text, and further lines leave it there.
    for (int i = 0; i < 98; ++i) r.chat.Receive(Line("a", "ann"), r.members);
    EXPECT_EQ(r.chat.UnreadBadge(), "99");
    r.chat.Receive(Line("a", "ann"), r.members);
    EXPECT_EQ(r.chat.UnreadBadge(), ":D");
    r.chat.Receive(Line("a", "ann"), r.members);
    EXPECT_EQ(r.chat.UnreadBadge(), ":D");
    // Showing the chat clears the count, and a line received while it is shown adds nothing.
    r.chat.SetShown(true);
    r.chat.Receive(Line("a", "ann"), r.members);
    EXPECT_EQ(r.chat.UnreadBadge(), "");
    r.chat.SetShown(false);
    // A member leaving does count as unread, unlike a join, and the count starts again from zero.
    r.chat.MemberLeft(r.members[0]);
    EXPECT_EQ(r.chat.UnreadBadge(), "1");
}

TEST(ChatLog, DrainingTakesTheWholeQueueAndTheHistoryIsBounded) {
    Room r;
    RoomState state;
    state.Members = r.members;
    // Sends more lines than the history holds, without draining, so the room's own limit is what
    // decides how many are kept.
    for (std::size_t i = 0; i < ChatLog::kMaxLines + 10; ++i) state.OnChatMessage(Line(std::to_string(i), "ann"));
    EXPECT_EQ(state.ChatMessages.size(), RoomState::kMaxChatMessages) << "the room's own queue is bounded";
    r.chat.Drain(state);
    EXPECT_TRUE(state.ChatMessages.empty());
    for (std::size_t i = 0; i < ChatLog::kMaxLines; ++i) state.OnChatMessage(Line("x" + std::to_string(i), "bob"));
    r.chat.Drain(state);
    EXPECT_EQ(r.chat.Lines().size(), ChatLog::kMaxLines);
    // The newest line is last and survives, so the bound drops lines from the old end.
    EXPECT_EQ(r.chat.Lines().back().text, "x" + std::to_string(ChatLog::kMaxLines - 1));
    // A record that is no chat line (a taunt) is skipped, not shown empty.
    state.OnChatMessage(GameChatEvent{std::make_shared<NetTaunt>(1, 0), "ann"});
    state.OnChatMessage(GameChatEvent{nullptr, "ann"});
    // The history is already full, so its size would stay the same even if a line were added. The
    // serial shows whether anything was.
    const auto before = r.chat.Serial();
    r.chat.Drain(state);
    EXPECT_EQ(r.chat.Serial(), before);
    // Skipped records must still leave the queue, or each later drain would meet them again.
    EXPECT_TRUE(state.ChatMessages.empty());
}

}  // namespace
}  // namespace kt
