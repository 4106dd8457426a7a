// Invite links are outside input: only a well-formed room key of our own scheme's invite link
// becomes a pending invite.
#include <gtest/gtest.h>

#include "social/invites.h"
#include "social/tests/social_test_support.h"

namespace kt::test {
namespace {

// The two ways a link reaches the app: the constructor leaves it in _launchURL, as if the link had
// started the app, and Open passes it to _openURLCallback, as if it came while the app was
// running. The tests call Open only after Initialise.
class FakeLaunchLinks final : public LaunchURLServiceBase {
public:
    explicit FakeLaunchLinks(std::string url) { _launchURL = std::move(url); }
    void Open(const std::string& url) { _openURLCallback(url); }
};

TEST(InviteLinks, OnlyAWellFormedRoomKeyBecomesAPendingInvite) {
    struct Case {
        std::string Url;
        std::optional<std::string> Key;
        // Empty means that no line at all may be logged, not just no warning.
        std::optional<LogLevel> Logged;
    };
    // The longest key still accepted. The table also holds this key with one more k, which has to
    // be refused, so both sides of the limit are pinned.
    const std::string longest(kMaxRoomKeyLength, 'k');
    // Scheme and host match in any letter case, and one closing slash is allowed. Our scheme with
    // another host is ignored without a log line, a foreign scheme or bad key warns, and text
    // without a usable scheme is an error. Escapes are not decoded: R%31 would read R1, yet it is
    // refused.
    const std::vector<Case> cases = {
        {"kessatarn://invite/R1", "R1", {}},
        {"kessatarn://invite/Room_7-b/", "Room_7-b", {}},
        {"KessaTarn://INVITE/R1", "R1", {}},
        {"kessatarn://invite/" + longest, longest, {}},
        {"", {}, {}},
        {"kessatarn://other/R1", {}, {}},
        {"otherapp://invite/R1", {}, LogLevel::Warning},
        {"https://invite/R1", {}, LogLevel::Warning},
        {"kessatarn://invite", {}, LogLevel::Warning},
        {"kessatarn://invite/", {}, LogLevel::Warning},
        {"kessatarn://invite/" + longest + "k", {}, LogLevel::Warning},
        {"kessatarn://invite/R1/extra", {}, LogLevel::Warning},
        {"kessatarn://invite/R%31", {}, LogLevel::Warning},
        {"kessatarn://invite/%2e%2e%2fsettings", {}, LogLevel::Warning},
        {"kessatarn://invite/R 1", {}, LogLevel::Warning},
        {"kessatarn://invite/R1?join=now", {}, LogLevel::Warning},
        {"kessatarn://invite/R1#x", {}, LogLevel::Warning},
        {"kessatarn://invite/R\xc3\xa9", {}, LogLevel::Warning},
        {"kessatarn://invite/R1\n[error] forged", {}, LogLevel::Warning},
        {"kessatarn://invite/../R1", {}, LogLevel::Warning},
        {"not a link", {}, LogLevel::Error},
        {"://invite/R1", {}, LogLevel::Error},
        {"1x://invite/R1", {}, LogLevel::Error},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Url);
        // Made before the services, so that lines logged while they are built or initialised are
        // caught too. Everything is new for each case, so no key stays pending into the next.
        LogCapture log;
        GameInviteService invites;
        FakeLaunchLinks links(c.Url);
        DeepLinkInviteService deepLinks(invites, links, "kessatarn");
        deepLinks.Initialise();
        EXPECT_EQ(invites.ClaimInvite(), c.Key);
        if (c.Logged) {
            EXPECT_TRUE(log.Has(*c.Logged, "URL"));
            // A hostile link cannot write a line of its own into the log.
            for (const auto& line : log.Lines) EXPECT_EQ(line.second.find('\n'), std::string::npos);
        } else {
            EXPECT_TRUE(log.Lines.empty());
        }
    }
}

TEST(InviteLinks, LinksWhileRunningReplaceAnUnclaimedInvite) {
    LogCapture log;
    GameInviteService invites;
    FakeLaunchLinks links("kessatarn://invite/R1");
    DeepLinkInviteService deepLinks(invites, links, "kessatarn");
    deepLinks.Initialise();
    // Peeking leaves the invite pending. Had it been claimed here, R2 would have nothing to
    // replace and the message below would not be logged.
    EXPECT_EQ(invites.PeekInvite(), "R1");
    links.Open("kessatarn://invite/R2");
    EXPECT_TRUE(log.Has(LogLevel::Info, "Pending game invite unclaimed: R1 replacing with new invite: R2"));
    links.Open("kessatarn://invite/bad%20key");  // a bad link leaves the pending one alone
    EXPECT_TRUE(invites.InviteAvailable());
    EXPECT_EQ(invites.ClaimInvite(), "R2");
    EXPECT_FALSE(invites.InviteAvailable());
    // The first claim emptied the slot, so a second gets nothing and one link cannot be used
    // twice.
    EXPECT_EQ(invites.ClaimInvite(), std::nullopt);
}

TEST(InviteLinks, SharingBuildsTheLinkOfAWellFormedKeyOnly) {
    GameInviteService invites;
    FakeLaunchLinks links("");
    std::vector<std::string> shared;
    DeepLinkInviteService deepLinks(
        invites, links, "kessatarn", [](const std::string& key) { return "text:" + key; },
        [&](const std::string& text, const std::string& link, auto done) {
            shared.push_back(text + " " + link);
            // Answers at once with a failure, so the warning is already logged when
            // ShareInviteLink returns.
            done(false, "no sheet");
        });
    LogCapture log;
    deepLinks.ShareInviteLink("R1");
    deepLinks.ShareInviteLink("R1&x=1");
    // One entry after two calls: the key with & in it never reached the share callback. The text
    // lookup was asked for net_message_invite, which shows in the shared text.
    EXPECT_EQ(shared, std::vector<std::string>{"text:net_message_invite kessatarn://invite/R1"});
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Failed to share: no sheet"));
}

TEST(Friends, EqualityAndTheNullService) {
    // Equal Ids are enough, even with the uIds 1 and 2. Further down, entries without an Id are
    // equal through the same uId, 7.
    FriendEntry a, b;
    a.Id = 5;
    b.Id = 5;
    a.uId = 1;
    b.uId = 2;
    EXPECT_TRUE(a == b);
    FriendEntry c, d;
    c.uId = 7;
    d.uId = 7;
    EXPECT_TRUE(c == d);
    // Two blank entries differ although their fields agree, so == is not reflexive here and a
    // search by value cannot find a blank entry.
    EXPECT_FALSE(FriendEntry{} == FriendEntry{});
    EXPECT_TRUE(FriendEntriesEqual(nullptr, nullptr));
    EXPECT_FALSE(FriendEntriesEqual(&a, nullptr));
    NullFriendsService friends;
    auto& signal = friends.GetFriends();
    // The signal is already triggered when it is handed out, so a caller waiting on it goes on at
    // once, with success and an empty list.
    EXPECT_TRUE(signal.Triggered());
    EXPECT_TRUE(signal.Result());
    EXPECT_TRUE(friends.Friends.empty());
}

}  // namespace
}  // namespace kt::test
