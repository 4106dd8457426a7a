#pragma once
// The online lobby: the panel that slides in over the title once the game-mode menu has reached
// the room server. It lists the server's rooms as they come and go (online/lobby_rooms.h), joins
// a room by a typed key or a click, creates a public room of a typed name or a private room the
// server names, offers to watch a room whose game has started, and refreshes on F5. Its answer
// is the joined room, or a cancellation (the player left, or the connection dropped).
//
// Typed keys and names are outside input: a key is letters, digits, '-' and '_' (at most 20),
// and with the chat filter on a name the filter would change is refused; both say why on the
// panel's notice line and send nothing. Room names are shown as plain text, censored with the
// filter on.

#include <QPointer>
#include <QString>
#include <QVariantList>

#include <memory>

#include "app/game_mode.h"
#include "foundation/async_task.h"
#include "online/room_types.h"

namespace kt {

class OnlinePlay;

class KTOnlineLobbySceneRoot : public SlidingPanelRoot, public IConnectionDelegate {
    Q_OBJECT
    Q_PROPERTY(QVariantList rooms READ Rooms NOTIFY roomsChanged)
    Q_PROPERTY(bool noRooms READ NoRooms NOTIFY roomsChanged)
    Q_PROPERTY(bool online READ IsOnline NOTIFY statusChanged)
    Q_PROPERTY(bool joining READ Joining NOTIFY statusChanged)
    Q_PROPERTY(QString notice READ Notice NOTIFY noticeChanged)
    Q_PROPERTY(QString roomKey READ RoomKey WRITE SetRoomKey NOTIFY roomKeyChanged)
public:
    static constexpr int kMaxKeyLength = 20;
    static constexpr double kNoticeSeconds = 3.0;
    using SlidingPanelRoot::SlidingPanelRoot;
    ~KTOnlineLobbySceneRoot() override;

    // Shows the panel; completed with the joined room, or cancelled.
    std::shared_ptr<AsyncTask<TetherRoom*>> RunDialog();

    QVariantList Rooms() const { return _roomsShown; }
    bool NoRooms() const;
    bool IsOnline() const;
    bool Joining() const { return _joining; }
    QString Notice() const { return _notice; }
    QString RoomKey() const { return _roomKey; }
    void SetRoomKey(const QString& key);

    // The typed key: joins that room, or makes a public one of that name.
    Q_INVOKABLE void JoinTypedKey();
    // A listed room: the typed key wins when there is one; a started room asks to watch first.
    Q_INVOKABLE void JoinRoom(const QString& name);
    // A public room named by the typed key; a private one the server names.
    Q_INVOKABLE void CreatePublicRoom();
    Q_INVOKABLE void CreatePrivateRoom();
    // An invite's key (already checked when the link was read): joins that room only.
    void JoinInvited(const std::string& key);
    Q_INVOKABLE void RefreshRoomData();
    Q_INVOKABLE void ExitDialog();

    // The key checks, for the typed key and the name of a new room: empty when it may be used,
    // else the text key of the reason.
    static std::string KeyProblem(const std::string& key, bool filterOn);

    // IConnectionDelegate
    void OnStatusChanged(OnlineStatus status) override;
    void RoomJoinError(int32_t error, const std::string& message) override;
    void RoomJoined(TetherRoom& room) override;
    void OnRoomListUpdated() override;
    void NetLog(int32_t error, NotificationPriority priority) override;

signals:
    void roomsChanged();
    void statusChanged();
    void noticeChanged();
    void roomKeyChanged();

protected:
    void OnCancelPressed() override { ExitDialog(); }

private:
    OnlinePlay* Online() const;
    QString Tr(const QString& key) const;
    // The room service's error by its code; a code without a text of its own, the general one.
    QString ErrorText(int32_t error) const;
    void ShowNotice(const QString& text);
    void Follow();
    void Unlisten();
    void Finish(TetherRoom* room);
    Routine WatchRoutine();
    Routine SpectateRoutine(std::string key);
    std::string TypedKey() const;
    void Join(const std::string& key);

    std::shared_ptr<AsyncTask<TetherRoom*>> _result;
    QVariantList _roomsShown;
    uint64_t _roomsSerial = 0;
    QString _notice;
    double _noticeUntil = 0;
    QString _roomKey;
    bool _listening = false;
    bool _joining = false;
    bool _asking = false;
};

}  // namespace kt
