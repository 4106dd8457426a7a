#pragma once
// The chat of the joined room, one for every screen that shows it (the room's set-up, the board,
// the results), so the lines carry from one to the next. It keeps its log (online/chat_log.h) in
// step with the room: members coming and going and rematch votes as system lines, received lines
// when a screen drains the room's queue. Joining another room starts a fresh log; a rejoin of the
// same room (a new room object) keeps it. Main thread only.

#include <functional>
#include <optional>
#include <string>

#include "online/chat_log.h"
#include "online/room_types.h"

namespace kt {

class TetherNetService;
class TetherRoom;

class RoomChat final : public IConnectionDelegate, public IKTRoomDelegate {
public:
    RoomChat(TetherNetService& net, ChatTexts texts, std::function<bool()> filterOn);
    ~RoomChat() override;
    RoomChat(const RoomChat&) = delete;
    RoomChat& operator=(const RoomChat&) = delete;

    ChatLog& Log() { return _log; }
    const ChatLog& Log() const { return _log; }
    // Takes the lines waiting in the room's queue.
    void Drain();
    // Sends a typed line as the local member (seat -1 outside a game); false when there is no
    // room or nothing to send.
    bool Send(const std::string& typed, int32_t localSeat);

    // IConnectionDelegate
    void RoomJoined(TetherRoom& room) override;
    void RoomExited() override;
    // IKTRoomDelegate
    void OnMemberJoined(const KTNetRoomMember& member) override;
    void OnMemberLeft(const KTNetRoomMember& member) override;
    void OnRematchRequest(const std::string& memberId) override;

private:
    void Attach(TetherRoom* room);

    TetherNetService& _net;
    ChatTexts _texts;
    std::function<bool()> _filterOn;
    ChatLog _log;
    TetherRoom* _room = nullptr;
    std::string _roomName;
};

}  // namespace kt
