/*
 * Queues the names of players who leave the current room until the game's screen takes them one at
 * a time with Next(); a spectator's departure is logged but goes no further.
 */
#include "online/room_departures.h"

#include "engine/log.h"
#include "online/tether_net_service.h"
#include "online/tether_room.h"

namespace kt {

RoomDepartures::RoomDepartures(TetherNetService& net, Naming naming) : _net(net), _naming(std::move(naming)) {
    if (TetherRoom* room = _net.CurrentRoom()) room->AddDelegate(this);
}

RoomDepartures::~RoomDepartures() {
    if (TetherRoom* room = _net.CurrentRoom()) room->RemoveDelegate(this);
}

std::optional<std::string> RoomDepartures::Next() {
    if (_left.empty()) return std::nullopt;
    std::string name = std::move(_left.front());
    _left.pop_front();
    return name;
}

void RoomDepartures::OnMemberLeft(const KTNetRoomMember& member) {
    Log::Info("OnPlayerLeft");
    if (member.IsSpectator()) return;
    if (TetherRoom* room = _net.CurrentRoom(); room && room->IsLocalLeader()) room->BlockSpectators();
    // With nobody calling Next(), a ninth departure pushes out the oldest name, so the queue stays
    // at eight.
    if (_left.size() >= kMaxKept) _left.pop_front();
    _left.push_back(_naming ? _naming(member) : member.Name);
}

}  // namespace kt
