#pragma once
// The joined room before its game: the panel that follows the lobby. It shows the room's key
// (to share), its members with their ready and spectator marks and the leader, the player's own
// ready toggle, and the room's chat (online/chat_log.h): lines in their sender's clan colour,
// the system lines of members coming and going, the unread badge while the chat is closed.
// Leaving returns to the lobby; a dropped connection ends the panel too. A spectator of a started
// room sees the panel only while the game so far is caught up (online/spectator_catch_up.h).

#include <QPointer>
#include <QString>
#include <QVariantList>

#include <memory>
#include <optional>

#include "app/game_mode.h"
#include "foundation/async_task.h"
#include "online/chat_log.h"
#include "online/room_types.h"

namespace kt {

class OnlinePlay;

class KTMultiplayerConfigSceneRoot : public SlidingPanelRoot, public IConnectionDelegate, public IKTRoomDelegate {
    Q_OBJECT
    Q_PROPERTY(QString roomKey READ RoomKey NOTIFY roomChanged)
    Q_PROPERTY(bool privateRoom READ PrivateRoom NOTIFY roomChanged)
    Q_PROPERTY(QVariantList members READ Members NOTIFY roomChanged)
    Q_PROPERTY(bool ready READ Ready NOTIFY roomChanged)
    Q_PROPERTY(bool spectator READ Spectator NOTIFY roomChanged)
    Q_PROPERTY(bool leader READ Leader NOTIFY roomChanged)
    Q_PROPERTY(QVariantList chatLines READ ChatLines NOTIFY chatChanged)
    Q_PROPERTY(QString unread READ Unread NOTIFY chatChanged)
    Q_PROPERTY(bool chatShown READ ChatShown NOTIFY chatChanged)
    Q_PROPERTY(int computerSeats READ ComputerSeats NOTIFY roomChanged)
    Q_PROPERTY(bool canAddComputer READ CanAddComputer NOTIFY roomChanged)
    Q_PROPERTY(bool canStart READ CanStart NOTIFY roomChanged)
    Q_PROPERTY(QString notice READ Notice NOTIFY roomChanged)
public:
    using SlidingPanelRoot::SlidingPanelRoot;
    ~KTMultiplayerConfigSceneRoot() override;

    // Shows the room; completed when the player leaves it or the connection drops.
    std::shared_ptr<AsyncTask<void>> RunDialog(TetherRoom& room);

    QString RoomKey() const;
    bool PrivateRoom() const;
    QVariantList Members() const { return _members; }
    bool Ready() const;
    bool Spectator() const;
    bool Leader() const;
    QVariantList ChatLines() const { return _chatLines; }
    QString Unread() const;
    bool ChatShown() const { return _chat && _chat->Shown(); }
    const ChatLog* Chat() const { return _chat; }
    TetherRoom* Room() const { return _room; }

    Q_INVOKABLE void ToggleReady();
    // The leader's: the room listed in the lobby (public) or found by its key only (private).
    Q_INVOKABLE void TogglePrivate();
    // The leader's: a computer seat more or less (every member sees them), and the start once
    // every player is ready and two to four seats are filled.
    Q_INVOKABLE void AddComputerSeat();
    Q_INVOKABLE void RemoveComputerSeat();
    Q_INVOKABLE void StartGame();
    int ComputerSeats() const { return _computerSeats; }
    int PlayerCount() const;
    bool CanAddComputer() const;
    bool CanStart() const;
    QString Notice() const { return _notice; }
    // Builds the started game from the event and opens it (every peer, the leader too).
    void OnGameStarted(const GameStartEvent& start) override;
    void OnGameOptionsSynced(const Json& options) override;
    // The seed of the next game the leader starts: the program's fixed one, else the clock's.
    static int32_t NextSeed(std::optional<int32_t> fixed);
    Q_INVOKABLE void SendChat(const QString& text);
    Q_INVOKABLE void ShowChat(bool shown);
    Q_INVOKABLE void LeaveRoom();

    // IConnectionDelegate
    void OnStatusChanged(OnlineStatus status) override;
    void RoomJoined(TetherRoom& room) override;
    void RoomExited() override;
    // IKTRoomDelegate
    void OnMemberList(const std::vector<KTNetRoomMember>& members) override;
    void OnMemberJoined(const KTNetRoomMember& member) override;
    void OnMemberLeft(const KTNetRoomMember& member) override;
    void OnRematchRequest(const std::string& memberId) override;

signals:
    void roomChanged();
    void chatChanged();

protected:
    void OnCancelPressed() override { LeaveRoom(); }

private:
    OnlinePlay* Online() const;
    QString Tr(const QString& key) const;
    void Attach(TetherRoom* room);
    void Detach();
    void Finish();
    void RebuildMembers();
    void RebuildChat();
    // The computer seats the room's options name, if they name any.
    void ReadComputerSeats(const Json& options);
    Routine WatchRoutine();
    // A spectator of a started room: once the room's held events hold the game's start and have
    // stopped coming, the game so far is restored quietly on the board and watched live.
    void CatchUpWhenReady();
    std::string ChatHistory() const;

    std::shared_ptr<AsyncTask<void>> _result;
    TetherRoom* _room = nullptr;
    bool _listening = false;
    ChatLog* _chat = nullptr;  // the room's chat (online play's)
    uint64_t _chatSerial = 0;
    QVariantList _members;
    QVariantList _chatLines;
    int _computerSeats = 0;
    QString _notice;
    bool _starting = false;
    // The spectator's catch-up: the held events' count when last seen, and since when.
    bool _catchingUp = false;
    std::size_t _heldSeen = 0;
    std::optional<double> _heldSince;
    double _firstHeld = 0;
};

}  // namespace kt
