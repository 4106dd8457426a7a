/*
 * Keeps the room state's member list sorted by RoomOrder as members come and go, and reads the
 * started flag from a room's properties.
 */
#include "online/room_types.h"

#include <algorithm>

namespace kt {

namespace {
// Stable, so members with equal RoomOrder keep the order they were in.
void SortByRoomOrder(std::vector<KTNetRoomMember>& members) {
    std::stable_sort(members.begin(), members.end(),
                     [](const KTNetRoomMember& a, const KTNetRoomMember& b) { return a.RoomOrder < b.RoomOrder; });
}
}  // namespace

void RoomState::Init(std::string name, std::string id, std::string owner, int32_t maxPlayers, RoomType type,
                     std::string inviteKey) {
    Name = std::move(name);
    Id = std::move(id);
    LeaderId = std::move(owner);
    MaxPlayers = maxPlayers;
    Type = type;
    InviteKey = std::move(inviteKey);
    Members = {};
}

int32_t RoomState::PlayerCount() const {
    return static_cast<int32_t>(std::count_if(Members.begin(), Members.end(),
                                              [](const KTNetRoomMember& m) { return m.Type == NetMemberType::Player; }));
}

void RoomState::MemberJoined(const KTNetRoomMember& member) {
    // The same id under another RoomOrder is added as a second entry, which is why MemberLeft goes
    // through the whole list.
    for (const KTNetRoomMember& m : Members)
        if (m.Id == member.Id && m.RoomOrder == member.RoomOrder) return;
    Members.push_back(member);
    SortByRoomOrder(Members);
}

std::optional<KTNetRoomMember> RoomState::MemberLeft(const std::string& memberId) {
    std::optional<KTNetRoomMember> first;
    std::vector<KTNetRoomMember> kept;
    for (KTNetRoomMember& m : Members) {
        if (m.Id != memberId) kept.push_back(std::move(m));
        else if (!first) first = std::move(m);
    }
    SortByRoomOrder(kept);
    Members = std::move(kept);
    return first;
}

bool IsStarted(const Json& roomProperties) {
    // A value of another type, such as the string "true" or the number 1, counts as not started.
    if (!roomProperties.is_object()) return false;
    auto it = roomProperties.find(NetworkingSettings::NetRoomPropertyKeyStarted);
    return it != roomProperties.end() && it->is_boolean() && it->get<bool>();
}

}  // namespace kt
