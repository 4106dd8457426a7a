/*
 * Tracks a rematch as a step that the results screen reads: Vote() moves it from Voting to
 * Waiting, and events from the net service and the room end it in ToRoom or ToTitle. It listens to
 * both from construction until Detach().
 */
#include "online/room_rematch.h"

#include "engine/log.h"
#include "online/tether_net_service.h"
#include "online/tether_room.h"

namespace kt {

RoomRematch::RoomRematch(TetherNetService& net, bool seated) : _net(&net), _seated(seated) {
    _net->AddDelegate(this);
    Attach(_net->InRoom() ? _net->CurrentRoom() : nullptr);
    if (!_room) _step = Step::ToTitle;
}

RoomRematch::~RoomRematch() { Detach(); }

void RoomRematch::Detach() {
    Attach(nullptr);
    if (_net) _net->RemoveDelegate(this);
    _net = nullptr;
}

void RoomRematch::Attach(TetherRoom* room) {
    // Swaps the room listened to, so this is registered with one room at most; the same room again
    // changes nothing.
    if (_room == room) return;
    if (_room) _room->RemoveDelegate(this);
    _room = room;
    if (_room) _room->AddDelegate(this);
}

void RoomRematch::Ends(Step step) {
    // The first outcome stands: a room exit after a successful vote does not turn ToRoom into
    // ToTitle.
    if (_step == Step::ToRoom || _step == Step::ToTitle) return;
    _step = step;
}

bool RoomRematch::Spectator() const { return _net && _net->GetLocalMemberType() != NetMemberType::Player; }

void RoomRematch::Vote() {
    if (_step != Step::Voting) return;
    if (!_room || !_net || !_net->InRoom()) {
        Ends(Step::ToTitle);
        return;
    }
    // Set before the send: an answer arriving during it could end the wait, and Waiting must not
    // overwrite that.
    _step = Step::Waiting;
    _room->SendRematchVote();
}

void RoomRematch::ReturnToRoom() {
    if (_room && _net) {
        if (_room->IsLocalLeader()) {
            _room->Unstart();
            _room->IncrementRestartCount();
            _room->Reopen();
        }
        _net->SetSelfReady(false);
        if (_net->GetLocalMemberType() != NetMemberType::TournamentHost)
            _net->SetLocalMemberType(_seated ? NetMemberType::Player : NetMemberType::Spectator);
        // The finished game's leftovers are no part of the next.
        _room->CurrentState().Messages.clear();
    }
    Detach();
}

void RoomRematch::OnStatusChanged(OnlineStatus status) {
    if (status == OnlineStatus::Offline) Ends(Step::ToTitle);
}

void RoomRematch::RoomJoined(TetherRoom& room) { Attach(&room); }

void RoomRematch::RoomExited() {
    Attach(nullptr);
    Ends(Step::ToTitle);
}

void RoomRematch::OnMemberLeft(const KTNetRoomMember&) {
    if (!_room) return;
    // Being alone counts only once the local vote is cast. A departure can also complete the vote,
    // as when two of three have voted and the third leaves.
    const bool alone = _room->CurrentState().Members.size() <= 1;
    if ((_step == Step::Waiting && alone) || _room->HasRematchVoteSucceeded()) Ends(Step::ToRoom);
}

void RoomRematch::OnGameStarted(const GameStartEvent&) {
    Log::Info("The room started a game without this member's rematch: back to the title");
    Ends(Step::ToTitle);
}

void RoomRematch::OnRematchRequest(const std::string&) {
    if (_room && _room->HasRematchVoteSucceeded()) Ends(Step::ToRoom);
}

}  // namespace kt
