#pragma once
// The rematch after a room's game, as the results screen leads it: the local vote, the wait for
// the other players' votes, and the room made ready for its set-up again.
//
// The wait ends in the room's set-up once every player present has voted (the room counts the
// votes: present players only, each once; a spectator's vote counts for nothing), or once the
// local member is the room's last; it ends at the title when the room is gone (left, the
// connection lost) or a game starts without this member. Main thread only; it follows a rejoin's
// new room object.

#include <string>

#include "online/room_types.h"

namespace kt {

class TetherNetService;
class TetherRoom;

class RoomRematch final : public IConnectionDelegate, public IKTRoomDelegate {
public:
    enum class Step { Voting, Waiting, ToRoom, ToTitle };

    // seated: the finished game gave the local member a seat; it goes back to the room as a
    // player whatever its place in the member list, and a member without one as a spectator (a
    // tournament host stays one).
    RoomRematch(TetherNetService& net, bool seated);
    ~RoomRematch() override;
    RoomRematch(const RoomRematch&) = delete;
    RoomRematch& operator=(const RoomRematch&) = delete;

    Step Current() const { return _step; }
    bool Spectator() const;
    TetherRoom* Room() const { return _room; }

    // Sends the local vote once; with no room left, the way is to the title.
    void Vote();
    // The room made ready for its set-up: the leader marks it not started, counts the restart and
    // opens it again; the local member is not ready and keeps its role; what is left queued of the
    // finished game goes. Then this stops listening.
    void ReturnToRoom();
    // Stops listening (the screen leaves another way).
    void Detach();

    // IConnectionDelegate
    void OnStatusChanged(OnlineStatus status) override;
    void RoomJoined(TetherRoom& room) override;
    void RoomExited() override;
    // IKTRoomDelegate
    void OnMemberLeft(const KTNetRoomMember& member) override;
    void OnGameStarted(const GameStartEvent& start) override;
    void OnRematchRequest(const std::string& memberId) override;

private:
    void Attach(TetherRoom* room);
    void Ends(Step step);

    TetherNetService* _net;
    TetherRoom* _room = nullptr;
    bool _seated;
    Step _step = Step::Voting;
};

}  // namespace kt
