#pragma once
// The friend invitation list: the player's platform friends as tickable cells, one pooled cell
// per friend. Each cell shows the friend's name and avatar, greys offline friends out and
// reports every tick or untick with a FriendCellSelected message sent up its item tree; the
// list drives the screen's loading state with StartLoading and StopLoading.
//
// A refresh reuses the cells in place; cells past the new number of friends are emptied and
// hidden, so no cell goes on showing a friend the platform no longer lists. A cell that shows a
// new friend drops the avatar of the old one at once and cancels its download.

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickPaintedItem>

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/routine.h"
#include "engine/scheduler.h"
#include "social/invites.h"
#include "ui/framework/widgets.h"

namespace kt {

class IAvatarFetcher;
class QuickHost;
class TweenRunner;
class ValueTween;

struct FriendCellSelected : IGameMessage {
    explicit FriendCellSelected(std::optional<FriendEntry> selected) : Selected(std::move(selected)) {}
    std::optional<FriendEntry> Selected;
};

// The desktop store's avatar of a user, for friends without an avatar address.
class IStoreAvatars {
public:
    virtual ~IStoreAvatars() = default;
    virtual QImage AvatarOf(uint64_t userId) = 0;
};

// A picture drawn with a tint (white: as it is).
class AvatarView : public QQuickPaintedItem {
    Q_OBJECT
    Q_PROPERTY(bool hasImage READ HasImage NOTIFY imageChanged)
public:
    explicit AvatarView(QQuickItem* parent = nullptr) : QQuickPaintedItem(parent) {}
    void SetImage(QImage image);
    const QImage& Image() const { return _image; }
    bool HasImage() const { return !_image.isNull(); }
    void SetTint(QColor tint);
    QColor Tint() const { return _tint; }
    // The picture is painted inside the circle the item's box holds (a square photo would
    // otherwise poke its corners out of the round frame).
    void paint(QPainter* painter) override;

signals:
    void imageChanged();

private:
    QImage _image;
    QColor _tint = Qt::white;
};

// What the cells use of the host and the platform.
struct FriendCellServices {
    TweenRunner* tweens = nullptr;
    IAvatarFetcher* avatars = nullptr;
    IStoreAvatars* store = nullptr;
};

class InvitableFriendCell : public QQuickItem {
    Q_OBJECT
    Q_PROPERTY(QString friendName READ FriendName NOTIFY friendChanged)
    Q_PROPERTY(bool online READ Online NOTIFY friendChanged)
public:
    static QColor OfflineColour() { return QColor::fromRgbF(0.5, 0.5, 0.5, 1); }
    static constexpr double kFadeSeconds = 0.3;

    explicit InvitableFriendCell(QQuickItem* parent = nullptr) : QQuickItem(parent) {}
    ~InvitableFriendCell() override;
    void SetServices(FriendCellServices services) { _services = services; }

    void PreInit();
    // Shows a friend, or empties the cell for none.
    void Init(const std::optional<FriendEntry>& player);
    // The toggle's change (its one-line handler).
    Q_INVOKABLE void OnToggleChanged();

    const std::optional<FriendEntry>& PlayerData() const { return _playerData; }
    QString FriendName() const { return _playerData ? QString::fromStdString(_playerData->Name) : QString(); }
    bool Online() const { return _playerData && _playerData->Online; }
    AvatarView* Avatar() const { return _avatar; }
    QQuickItem* Toggle() const { return _toggle; }
    QQuickItem* EnabledItems() const { return _enabledItems; }
    QQuickItem* Background() const { return _background; }
    bool Downloading() const { return _ticket != 0; }

signals:
    void friendChanged();

private:
    void DownloadAvatar(const QString& url);
    void CancelDownload();
    void Fade(QQuickItem* item, double to, bool outSine);

    FriendCellServices _services;
    QPointer<QQuickItem> _enabledItems, _background, _toggle;
    QPointer<AvatarView> _avatar;
    std::optional<FriendEntry> _playerData;
    bool _preInit = false;
    bool _reporting = false;
    uint64_t _ticket = 0;
    uint64_t _avatarGeneration = 0;
    std::shared_ptr<ValueTween> _fades[2];
};

class InvitableFriendsList : public QQuickItem {
    Q_OBJECT
    Q_PROPERTY(QQmlComponent* delegate MEMBER _delegate)
public:
    explicit InvitableFriendsList(QQuickItem* parent = nullptr) : QQuickItem(parent) {}
    void SetHost(QuickHost* host, FriendCellServices services) { _host = host, _services = services; }
    // Sends StartLoading, fetches the friends and fills the cells, then sends StopLoading.
    void SetFriendsService(IFriendsService* friendsService);
    std::vector<InvitableFriendCell*> Cells() const;
    bool Refreshing() const { return _job && _job->Running(); }

private:
    Routine RefreshRoutine();
    InvitableFriendCell* CellAt(QQuickItem* container, int index);

    QuickHost* _host = nullptr;
    FriendCellServices _services;
    IFriendsService* _friendsService = nullptr;
    QQmlComponent* _delegate = nullptr;
    RoutineJobPtr _job;
};

// Registers the list's QML types (module "KessaTarn.Friends").
void RegisterFriendListTypes();

}  // namespace kt
