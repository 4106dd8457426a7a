#include "controller/testing/in_memory_room.h"

#include <algorithm>

#include "controller/action_kinds.h"
#include "engine/log.h"

namespace kt {

bool InMemoryRoom::IsLocalLeader() const { return _hub.LeaderId() == _localId; }

bool InMemoryRoom::IsPlayerRemote(const std::string& id) const {
    return id != _localId && _hub.IsMember(id);
}

bool InMemoryRoom::IsPlayerActive(const std::string& id) const { return _hub.IsMember(id); }

void InMemoryRoom::SendAction(const IGameAction& action) {
    ++_sent;
    _hub.Broadcast(_localId, action.ToJson().dump());
}

InMemoryRoom& InMemoryRoomHub::Join(const std::string& memberId) {
    _peers.push_back(std::make_unique<InMemoryRoom>(*this, memberId));
    _members.push_back(memberId);
    if (_leader.empty()) _leader = memberId;
    for (auto& p : _peers) {
        p->_state.Members.clear();
        for (const std::string& m : _members) {
            KTNetRoomMember member;
            member.Id = m;
            p->_state.Members.push_back(std::move(member));
        }
    }
    return *_peers.back();
}

void InMemoryRoomHub::Leave(const std::string& memberId) {
    _members.erase(std::remove(_members.begin(), _members.end(), memberId), _members.end());
    for (auto& p : _peers) {
        auto& members = p->_state.Members;
        members.erase(std::remove_if(members.begin(), members.end(),
                                     [&](const KTNetRoomMember& m) { return m.Id == memberId; }),
                      members.end());
    }
    if (_leader == memberId) _leader = _members.empty() ? std::string() : _members.front();
}

bool InMemoryRoomHub::IsMember(const std::string& id) const {
    return std::find(_members.begin(), _members.end(), id) != _members.end();
}

void InMemoryRoomHub::Broadcast(const std::string& senderId, const std::string& payload) {
    for (auto& p : _peers) {
        if (!IsMember(p->_localId)) continue;
        try {
            p->_state.Messages.push_back({ReadActionText(payload, "room"), senderId, std::nullopt});
        } catch (const std::exception& e) {
            Log::Warning(std::string("Dropped a room message that does not read: ") + e.what());
        }
    }
}

}  // namespace kt
