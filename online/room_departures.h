#pragma once
// A room's players leaving during its game: each is kept (by the name the screens show it by)
// for the game's screen to say so, and a leading peer then closes the room to anyone new, so no
// spectator joins a game that lost a player. A spectator leaving says nothing. It listens to the
// room joined when it is made; the connection monitor hands it on to a rejoin's new room.

#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "online/room_types.h"

namespace kt {

class TetherNetService;

class RoomDepartures final : public IKTRoomDelegate {
public:
    static constexpr std::size_t kMaxKept = 8;
    using Naming = std::function<std::string(const KTNetRoomMember&)>;

    RoomDepartures(TetherNetService& net, Naming naming);
    ~RoomDepartures() override;
    RoomDepartures(const RoomDepartures&) = delete;
    RoomDepartures& operator=(const RoomDepartures&) = delete;

    // The next player who left, oldest first.
    std::optional<std::string> Next();

    void OnMemberLeft(const KTNetRoomMember& member) override;

private:
    TetherNetService& _net;
    Naming _naming;
    std::deque<std::string> _left;
};

}  // namespace kt
