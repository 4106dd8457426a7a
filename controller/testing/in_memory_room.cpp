/*
 * Passes actions between the peers of a room as JSON text and keeps each view's messages and
 * member list current. SendAction hands the text to Broadcast, which stores it and has Deliver
 * parse it into the messages of each attached view. Join, Leave and Drop change the hub's members
 * first, then settle the leader, then hand out fresh member lists. The hub goes on owning detached
 * views, so a reference from Join stays valid as long as the hub lives.
 */
#include "controller/testing/in_memory_room.h"

#include <algorithm>
#include <utility>

#include "controller/action_kinds.h"
#include "engine/log.h"

namespace kt {

bool InMemoryRoom::IsLocalLeader() const { return _current && _hub.LeaderId() == _localId; }

bool InMemoryRoom::IsLeader(const std::string& id) const { return !id.empty() && _hub.LeaderId() == id; }

bool InMemoryRoom::IsPlayerActive(const std::string& id) const {
    const InMemoryRoomHub::Member* m = _hub.Find(id);
    return !m || m->active;
}

bool InMemoryRoom::IsPlaceHeld(const std::string& id) const {
    const InMemoryRoomHub::Member* m = _hub.Find(id);
    return m && !m->active;
}

void InMemoryRoom::SendAction(const IGameAction& action) {
    ++_sent;
    // A view the room has let go of sends into nothing, as a dead link does.
    if (_current) _hub.Broadcast(_localId, action.ToJson().dump());
}

const InMemoryRoomHub::Member* InMemoryRoomHub::Find(const std::string& id) const {
    for (const Member& m : _members)
        if (m.id == id) return &m;
    return nullptr;
}

InMemoryRoomHub::Member* InMemoryRoomHub::Find(const std::string& id) {
    // as_const selects the const overload; without it this function would call itself without end.
    return const_cast<Member*>(std::as_const(*this).Find(id));
}

std::string InMemoryRoomHub::LeaderId() const {
    for (const Member& m : _members)
        if (m.actor == _leader) return m.id;
    return {};
}

InMemoryRoom& InMemoryRoomHub::Join(const std::string& memberId) {
    _peers.push_back(std::make_unique<InMemoryRoom>(*this, memberId));
    InMemoryRoom& view = *_peers.back();
    if (Member* held = Find(memberId)) {
        // The real room refuses a second link of an active member; a test that asks for one
        // replaces the old view.
        if (held->view) held->view->_current = false;
        held->active = true;
        held->view = &view;
    } else {
        _members.push_back(Member{memberId, _nextActor++, true, &view});
    }
    // Looked up again because push_back may have moved the members. A leader already in place
    // stays: if member 1 drops and member 2 takes over, 1 does not lead again on its return.
    if (_leader == 0) _leader = Find(memberId)->actor;
    for (const auto& [sender, payload] : _cache) Deliver(view, sender, payload);
    RefreshMemberLists();
    return view;
}

void InMemoryRoomHub::Leave(const std::string& memberId) {
    auto it = std::find_if(_members.begin(), _members.end(), [&](const Member& m) { return m.id == memberId; });
    if (it == _members.end()) return;
    if (it->view) it->view->_current = false;
    _members.erase(it);
    HandOver();
    RefreshMemberLists();
}

void InMemoryRoomHub::Drop(const std::string& memberId) {
    Member* m = Find(memberId);
    if (!m || !m->active) return;
    m->active = false;
    if (m->view) m->view->_current = false;
    m->view = nullptr;
    HandOver();
    RefreshMemberLists();
}

// Keeps a leader that is still active, else takes the first active member, the lowest actor number
// since _members is in joining order. With actors 1, 2 and 3 and 1 leading, losing 1 gives 2,
// while losing 3 changes nothing.
void InMemoryRoomHub::HandOver() {
    for (const Member& m : _members)
        if (m.actor == _leader && m.active) return;
    _leader = 0;
    for (const Member& m : _members)
        if (m.active) {
            _leader = m.actor;
            return;
        }
}

void InMemoryRoomHub::RefreshMemberLists() {
    std::vector<KTNetRoomMember> list;
    for (const Member& m : _members) {
        if (!m.active) continue;
        KTNetRoomMember member;
        member.Id = m.id;
        member.RoomOrder = m.actor;
        list.push_back(std::move(member));
    }
    for (const Member& m : _members)
        if (m.view) m.view->_state.Members = list;
}

void InMemoryRoomHub::Deliver(InMemoryRoom& peer, const std::string& senderId, const std::string& payload) {
    try {
        // Parsed anew for each view; a payload that does not read is skipped and the sender sees
        // no exception.
        peer._state.Messages.push_back({ReadActionText(payload, "room", _kinds), senderId, std::nullopt});
    } catch (const std::exception& e) {
        Log::Warning(std::string("Dropped a room message that does not read: ") + e.what());
    }
}

void InMemoryRoomHub::Broadcast(const std::string& senderId, const std::string& payload) {
    _cache.emplace_back(senderId, payload);
    for (const Member& m : _members)
        if (m.view) Deliver(*m.view, senderId, payload);
}

}  // namespace kt
