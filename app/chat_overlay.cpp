/*
 * Mirrors the room's chat into properties for the layout. Watch calls Follow once a frame; Follow
 * tracks whether a room is joined, drains the chat and rebuilds the lines when the log has
 * changed. Toggle and Send act on the availability that Follow last stored.
 */
#include "app/online_play.h"  // first: the rules headers before Qt's

#include "app/chat_overlay.h"

#include <QKeyEvent>
#include <QPointer>
#include <QVariantMap>

#include "ui/host/host.h"
#include "ui/kit/theme/theme.h"

namespace kt {

QVariantList ChatLineItems(const ChatLog& log, const std::function<QString(const QString&)>& tr) {
    QVariantList list;
    for (const ChatLine& l : log.Lines()) {
        QVariantMap e;
        const bool system = l.kind == ChatLine::Kind::System;
        e["system"] = system;
        QString name = QString::fromStdString(l.name);
        // The suffix goes into the name itself, so the layout needs no notion of spectators.
        if (l.spectator) name += tr(QStringLiteral("name_suffix_spectator"));
        e["name"] = name;
        // Colours are chosen in this order: a system line has its own, a clan of 0 or more takes
        // that clan's middle tone, and a negative clan means none and gives white.
        e["text"] = QString::fromStdString(l.text);
        // The room's own lines (joins, leaves, votes) in a quiet parchment, never an alarm's red.
        e["colour"] = system ? QColor(0xc9, 0xb7, 0x8c) : l.clan >= 0 ? Theme::Clan(l.clan).middle : QColor(Qt::white);
        list.push_back(e);
    }
    return list;
}

KTChatOverlay::KTChatOverlay(QQuickItem* parent) : QQuickItem(parent) {}

// Null without a front end or online play, so callers test it before use.
ChatLog* KTChatOverlay::Log() const {
    FrontEnd* app = App();
    return app && app->online ? &app->online->Chat().Log() : nullptr;
}

void KTChatOverlay::componentComplete() {
    QQuickItem::componentComplete();
    if (auto* input = findChild<QQuickItem*>(QStringLiteral("chatOverlayInput"))) input->installEventFilter(this);
    if (FrontEnd* app = App(); app && app->host) app->host->routines().Start(this, Watch(), "ChatOverlay");
}

bool KTChatOverlay::eventFilter(QObject* watched, QEvent* event) {
    auto* input = qobject_cast<QQuickItem*>(watched);
    if (input && event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
        input->hasActiveFocus()) {
        input->setFocus(false);
        return true;
    }
    return QQuickItem::eventFilter(watched, event);
}

Routine KTChatOverlay::Watch() {
    // Becomes null when the overlay is destroyed, which ends the loop instead of calling into a
    // deleted item.
    const QPointer<KTChatOverlay> self(this);
    while (self) {
        self->Follow();
        co_await NextFrame{};
    }
}

void KTChatOverlay::Follow() {
    FrontEnd* app = App();
    const bool available = app && app->online && app->online->Net().InRoom();
    ChatLog* log = Log();
    // Joining and leaving both close the panel, so an open one does not carry over into the next
    // room.
    if (available != _available) {
        _available = available;
        _open = false;
        // Closed at first: what comes now counts as unread.
        if (available && log) log->SetShown(false);
        emit availableChanged();
    }
    if (!available || !log) return;
    // Drained before the serial is compared, so what this adds to the log shows in the same frame.
    app->online->Chat().Drain();
    // The badge is compared too, as it can change while the serial stays the same.
    if (log->Serial() == _serial && _unread == QString::fromStdString(log->UnreadBadge())) return;
    _serial = log->Serial();
    _lines = ChatLineItems(*log, [app](const QString& key) { return app->Text(key); });
    _unread = QString::fromStdString(log->UnreadBadge());
    emit chatChanged();
}

void KTChatOverlay::Toggle() {
    ChatLog* log = Log();
    if (!_available || !log) return;
    if (FrontEnd* app = App()) app->Play(KTSFXEvent::Click);
    _open = !_open;
    log->SetShown(_open);
    // Refreshed here so the badge follows the click at once, without waiting for the next Follow.
    _unread = QString::fromStdString(log->UnreadBadge());
    emit chatChanged();
}

void KTChatOverlay::Send(const QString& text) {
    FrontEnd* app = App();
    if (!_available || !app || !app->online) return;
    // The seat a line claims is not read by those who receive it: they name it by its sender.
    app->online->Chat().Send(text.toStdString(), -1);
}

}  // namespace kt
