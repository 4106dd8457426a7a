/*
 * Turns launch links into a single pending room invite and builds such links for sharing. A URL
 * arrives through the callback set in Initialise or as the launch URL, is parsed by the
 * InviteLaunchURLHandler constructor, and reaches GameInviteService only if that leaves a RoomId.
 * Incoming and outgoing keys pass the same IsWellFormedRoomKey test. The friend comparisons and
 * the null friends service stand apart from this flow.
 */
#include "social/invites.h"

#include <algorithm>
#include <cctype>
#include <functional>

#include "engine/log.h"

namespace kt {

namespace {

bool KeyChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

bool SchemeChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
}

// The four-iterator form of std::equal also compares lengths, so "invite" does not match
// "invites".
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// A link for the log: at most 80 characters, control and non-ASCII bytes escaped, so a hostile
// link cannot forge log lines.
std::string ForLog(std::string_view url) {
    std::string out;
    // The limit counts input bytes, not output: 80 escaped bytes give 320 characters plus the
    // dots. A newline, 0x0A, becomes the four characters \x0A.
    for (std::size_t i = 0; i < url.size() && i < 80; ++i) {
        const auto c = static_cast<unsigned char>(url[i]);
        if (c < 0x20 || c >= 0x7f) {
            static const char* hex = "0123456789ABCDEF";
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    if (url.size() > 80) out += "...";
    return out;
}

}  // namespace

bool IsWellFormedRoomKey(std::string_view key) {
    return !key.empty() && key.size() <= kMaxRoomKeyLength && std::all_of(key.begin(), key.end(), KeyChar);
}

void GameInviteService::AddInvite(const std::string& roomKey) {
    if (_currentInvite)
        Log::Info("Pending game invite unclaimed: " + *_currentInvite + " replacing with new invite: " + roomKey);
    _currentInvite = roomKey;
}

std::optional<std::string> GameInviteService::ClaimInvite() {
    // Moving from an optional leaves it engaged with a moved-from string, so without the reset
    // InviteAvailable would stay true after the claim.
    std::optional<std::string> key = std::move(_currentInvite);
    _currentInvite.reset();
    return key;
}

InviteLaunchURLHandler::InviteLaunchURLHandler(const std::string& url, const std::string& scheme) {
    if (url.empty()) return;
    const std::size_t sep = url.find("://");
    // A missing separator gives an empty scheme here and is refused below, so sep + 3 is computed
    // only from a real position.
    const std::string_view urlScheme = std::string_view(url).substr(0, sep == std::string::npos ? 0 : sep);
    if (sep == std::string::npos || urlScheme.empty() || !std::isalpha(static_cast<unsigned char>(urlScheme[0])) ||
        !std::all_of(urlScheme.begin(), urlScheme.end(), SchemeChar)) {
        Log::Error("error parsing invite URL: " + ForLog(url) + " is not a valid URL");
        return;
    }
    const std::string_view rest = std::string_view(url).substr(sep + 3);
    const std::size_t hostEnd = rest.find_first_of("/?#");
    const std::string_view host = rest.substr(0, hostEnd);
    if (!EqualsIgnoreCase(host, INVITE_DOMAIN)) return;  // some other link: not ours to judge
    if (!EqualsIgnoreCase(urlScheme, scheme)) {
        Log::Warning("Invite URL: " + ForLog(url) + " ignored, it is not a link of this game");
        return;
    }
    std::string_view path = hostEnd == std::string_view::npos ? std::string_view() : rest.substr(hostEnd);
    if (path.empty() || path.front() != '/' || path.size() == 1) {
        Log::Warning("Invite URL: " + ForLog(url) +
                     " invalid, path does not contain enough segments. Required 2 segments e.g. Invite/<RoomId>");
        return;
    }
    path.remove_prefix(1);
    if (path.back() == '/') path.remove_suffix(1);  // "scheme://invite/KEY/" names the same room
    // Only one trailing slash has been removed, and a query or fragment is still in the path.
    // "KEY//", "a/b" and "KEY?x=1" fail here because those separators are outside the key
    // alphabet.
    if (!IsWellFormedRoomKey(path)) {
        Log::Warning("Invite URL: " + ForLog(url) + " invalid, the room key is not well formed");
        return;
    }
    RoomId = std::string(path);
}

DeepLinkInviteService::DeepLinkInviteService(GameInviteService& invites, ILaunchURLService& launchURLService,
                                             std::string customScheme,
                                             std::function<std::string(const std::string&)> localise,
                                             ShareSheet share)
    : _inviteService(invites),
      _launchURLService(launchURLService),
      _customScheme(std::move(customScheme)),
      _localise(std::move(localise)),
      _share(std::move(share)) {}

void DeepLinkInviteService::Initialise() {
    // The callback captures this, so the service must stay alive and in place while the callback
    // can run.
    _launchURLService.SetOpenURLCallback([this](const std::string& url) { OnOpenURL(url); });
    OnOpenURL(_launchURLService.LaunchURL());
}

void DeepLinkInviteService::OnOpenURL(const std::string& url) {
    InviteLaunchURLHandler link(url, _customScheme);
    if (link.HasRoomId()) _inviteService.AddInvite(*link.RoomId);
}

void DeepLinkInviteService::ShareInviteLink(const std::string& gameId) {
    if (!IsWellFormedRoomKey(gameId)) {
        Log::Warning("Failed to share: the room key " + ForLog(gameId) + " is not well formed");
        return;
    }
    if (!_share) return;
    const std::string text = _localise ? _localise("net_message_invite") : "net_message_invite";
    _share(text, _customScheme + INVITE_URL + gameId, [](bool ok, const std::string& error) {
        if (ok)
            Log::Info("Sharing started ");
        else
            Log::Warning("Failed to share: " + error);
    });
}

bool operator==(const FriendEntry& a, const FriendEntry& b) {
    // Id 5 on both sides means equal even if uId differs; 5 against -1 leaves the decision to uId.
    // Two entries without any id are unequal, whatever their names.
    if (a.Id != -1 && b.Id != -1) return a.Id == b.Id;
    constexpr uint64_t unset = ~uint64_t{0};
    return a.uId != unset && b.uId != unset && a.uId == b.uId;
}

bool FriendEntriesEqual(const FriendEntry* a, const FriendEntry* b) {
    if (!a || !b) return a == b;
    return *a == *b;
}

std::size_t FriendEntry::Hash() const {
    std::size_t h = std::hash<int32_t>{}(Id);
    for (std::size_t v : {std::hash<uint64_t>{}(uId), std::hash<std::string>{}(Name),
                          std::hash<std::string>{}(Avatar), std::hash<bool>{}(Online)})
        h = h * 31 + v;
    return h;
}

WaitSignalTriggerT<bool>& NullFriendsService::GetFriends() {
    // Triggered before the caller receives it. The signal is a member, so the reference lives as
    // long as the service.
    _done.Trigger(true);
    return _done;
}

}  // namespace kt
