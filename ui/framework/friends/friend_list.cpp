/*
 * Turns a friends service's answer into a column of reused cells. SetFriendsService starts a
 * routine that waits for the friends, hands each to the cell at its index and empties the cells
 * left over. A cell's Init compares the new friend with the one shown and, on a change, drops the
 * old picture, asks for the new one and fades its parts in or out. Ticks and the loading state
 * travel up the item tree as messages, so neither class knows the screen around it.
 */
#include "ui/framework/friends/friend_list.h"

#include <QPainterPath>

#include <QPainter>
#include <QQmlEngine>

#include <mutex>

#include "engine/log.h"
#include "ui/host/host.h"
#include "ui/host/scene_registry.h"
#include "ui/framework/friends/avatar_fetcher.h"
#include "ui/framework/layout/pooled_list.h"

namespace kt {

// ---- AvatarView ----------------------------------------------------------------------------------

void AvatarView::SetImage(QImage image) {
    _image = std::move(image);
    emit imageChanged();
    update();
}

void AvatarView::SetTint(QColor tint) {
    _tint = tint;
    update();
}

void AvatarView::paint(QPainter* painter) {
    if (_image.isNull()) return;
    // Works on a copy, so `_image` keeps its own colours and a later tint starts from them again.
    QImage tinted = _image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (_tint != Qt::white) {
        QPainter p(&tinted);
        p.setCompositionMode(QPainter::CompositionMode_Multiply);
        p.fillRect(tinted.rect(), _tint);
        // Multiply also fills see-through pixels with the tint. Keeping only what the original's
        // alpha covers makes them see-through again, so a round picture does not gain grey
        // corners.
        p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        p.drawImage(0, 0, _image);
    }
    painter->setRenderHints(QPainter::SmoothPixmapTransform | QPainter::Antialiasing);
    QPainterPath circle;
    circle.addEllipse(QRectF(0, 0, width(), height()));
    painter->setClipPath(circle);
    painter->drawImage(QRectF(0, 0, width(), height()), tinted);
}

// ---- InvitableFriendCell -------------------------------------------------------------------------

InvitableFriendCell::~InvitableFriendCell() { CancelDownload(); }

void InvitableFriendCell::PreInit() {
    if (_preInit) return;
    _preInit = true;
    _enabledItems = FindItem(this, QStringLiteral("enabledItems"));
    _background = FindItem(this, QStringLiteral("background"));
    _toggle = FindItem(this, QStringLiteral("toggle"));
    _avatar = qobject_cast<AvatarView*>(FindItem(this, QStringLiteral("avatar")));
    // The same opacities that Init fades to for no friend, so a new cell starts out looking empty.
    if (_enabledItems) _enabledItems->setOpacity(0);
    if (_background) _background->setOpacity(0.5);
    _reporting = false;
}

void InvitableFriendCell::Fade(QQuickItem* item, double to, bool outSine) {
    if (!item) return;
    const int slot = item == _enabledItems ? 0 : 1;
    // Each of the two faded items has its own slot. The fade still running on it is stopped first,
    // or two would set the same opacity.
    if (_fades[slot]) _fades[slot]->Kill();
    if (!_services.tweens) {
        item->setOpacity(to);
        return;
    }
    _fades[slot] = _services.tweens->Fade(item, to, kFadeSeconds);
    if (outSine) _fades[slot]->SetEase(Ease::OutSine);
}

void InvitableFriendCell::Init(const std::optional<FriendEntry>& player) {
    PreInit();
    // Unticking reports the friend shown so far, so the screen drops it from its invites.
    if (_toggle) _toggle->setProperty("checked", false);
    // A friend unchanged since the last refresh keeps the picture and any running download; only
    // the tick is cleared, which is why that comes first.
    if (FriendEntriesEqual(player ? &*player : nullptr, _playerData ? &*_playerData : nullptr)) return;
    _playerData = player;
    emit friendChanged();
    // The old friend's picture goes at once; its download, if any, can no longer land here.
    CancelDownload();
    if (_avatar) {
        _avatar->SetImage({});
        _avatar->SetTint(Qt::white);
    }
    if (!player) {
        _reporting = false;
        Fade(_enabledItems, 0, false);
        Fade(_background, 0.5, false);
        return;
    }
    if (!player->Avatar.empty()) {
        DownloadAvatar(QString::fromStdString(player->Avatar));
    } else if (_services.store && _avatar) {
        _avatar->SetImage(_services.store->AvatarOf(player->uId));
    }
    // The tint belongs to the view and SetImage leaves it alone, so a picture that arrives later
    // is greyed as well.
    if (!player->Online && _avatar) _avatar->SetTint(OfflineColour());
    Fade(_enabledItems, 1, true);
    Fade(_background, 1, true);
    // Switched on only once the new friend is in place; an emptied cell reports nothing.
    _reporting = true;
}

void InvitableFriendCell::DownloadAvatar(const QString& url) {
    if (!_services.avatars) return;
    QPointer<InvitableFriendCell> self = this;
    // The callback may run inside Fetch, before the ticket is known. Without this flag the ticket
    // of a finished fetch would be stored and Downloading would stay true. It is shared because
    // the callback can outlive this call.
    auto answered = std::make_shared<bool>(false);
    // If this fetch is number 4 and the cell moves on, CancelDownload makes the count 5, and an
    // answer that still carries 4 is ignored.
    const uint64_t generation = ++_avatarGeneration;
    const uint64_t ticket = _services.avatars->Fetch(url, [self, answered, generation](QImage image, const QString& error) {
        *answered = true;
        // A picture for a friend the cell no longer shows is dropped, even when the fetch
        // could not be cancelled in time.
        if (!self || self->_avatarGeneration != generation) return;
        self->_ticket = 0;
        if (image.isNull()) {
            Log::Warning("A friend's avatar could not be fetched: " + error.toStdString());
            return;
        }
        if (self->_avatar) self->_avatar->SetImage(std::move(image));
    });
    // A refused address (or a fetcher that answers at once) has answered already.
    if (!*answered) _ticket = ticket;
}

void InvitableFriendCell::CancelDownload() {
    if (_ticket && _services.avatars) _services.avatars->Cancel(_ticket);
    _ticket = 0;
    ++_avatarGeneration;
}

void InvitableFriendCell::OnToggleChanged() {
    if (_reporting) GameMessage::SendMsgUp(this, FriendCellSelected(_playerData));
}

// ---- InvitableFriendsList ------------------------------------------------------------------------

void InvitableFriendsList::SetFriendsService(IFriendsService* friendsService) {
    _friendsService = friendsService;
    GameMessage::SendMsgUp(this, StartLoading());
    if (!_host) return;
    // The earlier refresh is stopped first, so that two never fill the same cells.
    if (_job && _job->Running()) _host->scheduler().Stop(_job);
    _job = _host->routines().Start(this, RefreshRoutine(), "InvitableFriendsList.Refresh");
    if (!_job) GameMessage::SendMsgUp(this, StopLoading());  // a hidden list cannot refresh
}

InvitableFriendCell* InvitableFriendsList::CellAt(QQuickItem* container, int index) {
    Instantiate make = [this](QQuickItem*, QQuickItem* parent) -> QQuickItem* {
        // Created in the list's own QML context, so the delegate can use the names visible there.
        auto* item = qobject_cast<QQuickItem*>(_delegate->create(qmlContext(this)));
        if (item) {
            item->setParentItem(parent);
            item->setParent(parent);  // owned by the list: destroyed with it
        }
        return item;
    };
    // Has to come before the first call of `make`, which uses `_delegate` unchecked.
    if (!_delegate) return nullptr;
    // Gives the pool a first child to work from. Further cells also come from the delegate, as
    // `make` ignores its first argument.
    if (container->childItems().isEmpty()) make(nullptr, container);
    auto* cell = PooledList::GetPooledListEntry<InvitableFriendCell>(container, index, make);
    cell->SetServices(_services);
    return cell;
}

std::vector<InvitableFriendCell*> InvitableFriendsList::Cells() const {
    std::vector<InvitableFriendCell*> out;
    if (QQuickItem* container = FindItem(const_cast<InvitableFriendsList*>(this), QStringLiteral("listContainer"))) {
        for (QQuickItem* child : container->childItems()) {
            // isVisible also depends on the parents, so a hidden list yields no cells at all.
            if (auto* c = PooledList::FindOn<InvitableFriendCell>(child); c && c->isVisible()) out.push_back(c);
        }
    }
    return out;
}

Routine InvitableFriendsList::RefreshRoutine() {
    // Copied, because `_friendsService` may be set anew while the routine waits.
    IFriendsService* service = _friendsService;
    bool ok = false;
    if (service) {
        auto& signal = service->GetFriends();
        co_await signal;
        ok = signal.Result();
    }
    QQuickItem* container = FindItem(this, QStringLiteral("listContainer"));
    if (ok && service && !service->Friends.empty() && container) {
        const int n = static_cast<int>(service->Friends.size());
        for (int i = 0; i < n; ++i) {
            if (InvitableFriendCell* cell = CellAt(container, i)) cell->Init(service->Friends[i]);
        }
        const auto children = container->childItems();
        // After six friends and then four, the cells at 4 and 5 are emptied and hidden. Init comes
        // before hiding and clears the tick while the cell still holds its old friend, so the
        // screen hears of it.
        for (int i = n; i < children.size(); ++i) {
            if (auto* stale = PooledList::FindOn<InvitableFriendCell>(children[i])) stale->Init(std::nullopt);
            children[i]->setVisible(false);
        }
    }
    GameMessage::SendMsgUp(this, StopLoading());
}

}  // namespace kt

// Kept outside namespace kt, as Q_INIT_RESOURCE requires.
static void InitFriendResources() { Q_INIT_RESOURCE(kt_ui_friends_qml); }

namespace kt {

void RegisterFriendListTypes() {
    static std::once_flag once;
    // Further calls do nothing, so any user of the list may call this.
    std::call_once(once, [] {
        InitFriendResources();
        qmlRegisterType<AvatarView>("KessaTarn.Friends", 1, 0, "AvatarView");
        qmlRegisterType<InvitableFriendCell>("KessaTarn.Friends", 1, 0, "InvitableFriendCell");
        qmlRegisterType<InvitableFriendsList>("KessaTarn.Friends", 1, 0, "InvitableFriendsList");
    });
}

}  // namespace kt
