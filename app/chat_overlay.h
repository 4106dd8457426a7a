#pragma once
// The room's chat over the board and the results of a room's game: a button with the unread
// badge, and the panel it opens (the lines in their sender's clan colour, the system lines, a
// line to type in). It shows only while a room is joined, so an offline game has none. The lines
// are the room's chat (online/room_chat.h), shared with the room's set-up.
//
// Each line is given to the layout as plain parts (system, name, text, colour); the layout shows
// them as plain text, never as markup.

#include <QColor>
#include <QQuickItem>
#include <QString>
#include <QVariantList>

#include <functional>

#include "app/front_end.h"
#include "engine/routine.h"

namespace kt {

class ChatLog;

// The lines of a chat log as the layouts read them; `tr` gives the texts by key.
QVariantList ChatLineItems(const ChatLog& log, const std::function<QString(const QString&)>& tr);

class KTChatOverlay : public QQuickItem {
    Q_OBJECT
    KT_FRONT_END
    Q_PROPERTY(bool available READ Available NOTIFY availableChanged)
    Q_PROPERTY(bool open READ Open NOTIFY chatChanged)
    Q_PROPERTY(QVariantList lines READ Lines NOTIFY chatChanged)
    Q_PROPERTY(QString unread READ Unread NOTIFY chatChanged)
public:
    explicit KTChatOverlay(QQuickItem* parent = nullptr);

    bool Available() const { return _available; }
    bool Open() const { return _open; }
    QVariantList Lines() const { return _lines; }
    QString Unread() const { return _unread; }

    Q_INVOKABLE void Toggle();
    Q_INVOKABLE void Send(const QString& text);
    // Follows the room's chat once (the overlay's routine does it every frame).
    void Follow();

signals:
    void availableChanged();
    void chatChanged();

protected:
    void componentComplete() override;
    // Escape on the chat's line leaves the line (the board takes the keys again); the key goes
    // no further.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Routine Watch();
    ChatLog* Log() const;

    bool _available = false, _open = false;
    QVariantList _lines;
    QString _unread;
    uint64_t _serial = 0;
};

}  // namespace kt
