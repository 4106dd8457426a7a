/*
 * Ties one chat log to whichever room object is current. The net service reports joins and exits,
 * and Attach moves the delegate registration to match; the room then reports members and votes,
 * which go on to the log. _roomName outlives an exit, which is how a rejoin is told from a new
 * room.
 */
#include "online/room_chat.h"

#include "online/protocol.h"
#include "online/tether_net_service.h"
#include "online/tether_room.h"

namespace kt {

// The members are copied before the parameters are moved into _log; the copies serve to build
// later logs.
RoomChat::RoomChat(TetherNetService& net, ChatTexts texts, std::function<bool()> filterOn)
    : _net(net), _texts(texts), _filterOn(filterOn), _log(std::move(texts), std::move(filterOn)) {
    _net.AddDelegate(this);
    // A room joined before this object existed is taken up by hand.
    if (_net.InRoom()) RoomJoined(*_net.CurrentRoom());
}

RoomChat::~RoomChat() {
    Attach(nullptr);
    _net.RemoveDelegate(this);
}

void RoomChat::Attach(TetherRoom* room) {
    // Without this test a repeated join would drop and renew the same registration.
    if (_room == room) return;
    if (_room) _room->RemoveDelegate(this);
    _room = room;
    if (_room) _room->AddDelegate(this);
}

void RoomChat::RoomJoined(TetherRoom& room) {
    if (room.Service().name != _roomName) {
        // Another room: its chat starts afresh, with the members already there.
        _roomName = room.Service().name;
        _log = ChatLog(_texts, _filterOn);
        for (const KTNetRoomMember& m : room.CurrentState().Members) _log.MemberJoined(m);
    }
    Attach(&room);
}

void RoomChat::RoomExited() { Attach(nullptr); }

void RoomChat::Drain() {
    if (_room) _log.Drain(_room->CurrentState());
}

bool RoomChat::Send(const std::string& typed, int32_t localSeat) {
    if (!_room) return false;
    const auto chat = _log.Compose(typed, localSeat, _room->GetLocalPlayerIndex());
    if (!chat) return false;
    _room->SendChat(protocol::kGameChat, *chat);
    return true;
}

void RoomChat::OnMemberJoined(const KTNetRoomMember& member) { _log.MemberJoined(member); }

void RoomChat::OnMemberLeft(const KTNetRoomMember& member) { _log.MemberLeft(member); }

void RoomChat::OnRematchRequest(const std::string& memberId) {
    if (_room) _log.RematchVote(memberId, _room->CurrentState().Members);
}

}  // namespace kt
