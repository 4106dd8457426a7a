#pragma once
// Invites to online rooms: a link made of the application's scheme, "://invite/" and the room
// key. Launch links are outside input, so a link becomes a pending invite only when it has our
// scheme, the invite host and exactly one path part that is a well-formed room key; anything
// else is logged and dropped. Percent-encoded keys are refused rather than decoded: no room key
// needs encoding, and decoding would let a link smuggle in characters the key alphabet forbids.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/async_service.h"
#include "foundation/launch_links.h"

namespace kt {

// Room keys: 1 to kMaxRoomKeyLength letters, digits, '-' or '_'.
inline constexpr std::size_t kMaxRoomKeyLength = 32;
bool IsWellFormedRoomKey(std::string_view key);

// One pending invite at most; a new one replaces an unclaimed one.
class GameInviteService {
public:
    void AddInvite(const std::string& roomKey);
    bool InviteAvailable() const { return _currentInvite.has_value(); }
    std::optional<std::string> ClaimInvite();
    const std::optional<std::string>& PeekInvite() const { return _currentInvite; }

private:
    std::optional<std::string> _currentInvite;
};

// The result of parsing one link.
class InviteLaunchURLHandler {
public:
    static constexpr const char* INVITE_DOMAIN = "invite";
    InviteLaunchURLHandler(const std::string& url, const std::string& scheme);
    std::optional<std::string> RoomId;
    bool HasRoomId() const { return RoomId && !RoomId->empty(); }
};

class DeepLinkInviteService {
public:
    static constexpr const char* INVITE_URL = "://invite/";
    // Shows the system share sheet with a text and a link; reports success or the error text.
    using ShareSheet = std::function<void(const std::string& text, const std::string& link,
                                          std::function<void(bool ok, const std::string& error)>)>;

    DeepLinkInviteService(GameInviteService& invites, ILaunchURLService& launchURLService,
                          std::string customScheme, std::function<std::string(const std::string&)> localise = {},
                          ShareSheet share = {});
    // Takes the links that arrive from now on, then the one the application was started with.
    void Initialise();
    void OnOpenURL(const std::string& url);
    // A room key that is not well formed is refused (logged); no link is built for it.
    void ShareInviteLink(const std::string& gameId);

private:
    GameInviteService& _inviteService;
    ILaunchURLService& _launchURLService;
    std::string _customScheme;
    std::function<std::string(const std::string&)> _localise;
    ShareSheet _share;
};

// ---- friends -----------------------------------------------------------------------------------

struct FriendEntry {
    int32_t Id = -1;
    uint64_t uId = ~uint64_t{0};
    std::string Name;
    std::string Avatar;
    bool Online = false;
    // Both 32-bit ids known: they decide; otherwise both 64-bit ids must be known and equal.
    friend bool operator==(const FriendEntry& a, const FriendEntry& b);
    std::size_t Hash() const;
};
// Absent entries: two are equal, an absent one equals no present one.
bool FriendEntriesEqual(const FriendEntry* a, const FriendEntry* b);

class IFriendsService {
public:
    virtual ~IFriendsService() = default;
    std::vector<std::function<void(const std::string&)>> LogFunctions;
    std::vector<FriendEntry> Friends;
    virtual WaitSignalTriggerT<bool>& GetFriends() = 0;
    virtual void SendInvites(const std::vector<FriendEntry>& recipients, const std::string& roomKey) = 0;
};

class NullFriendsService final : public IFriendsService {
public:
    WaitSignalTriggerT<bool>& GetFriends() override;
    void SendInvites(const std::vector<FriendEntry>&, const std::string&) override {}

private:
    WaitSignalTriggerT<bool> _done;
};

}  // namespace kt
