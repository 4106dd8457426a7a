#pragma once
// The card a player is looking at closely: a card too small on screen for its rules to read
// (a row of seven at 1024x768, a phone) shows them on an enlarged copy.
//
// A pointer resting on a card zooms it while it rests there; a tap (touch has no hover) zooms a
// card, and a second tap on it, or a tap on the enlarged copy, puts it back. QML binds the copy's
// picture to `design` and its visibility to `zoomed`; the handlers call these slots and nothing
// else. One per screen (the kit puts one on each engine as "cardZoom").

#include <QObject>
#include <QString>

namespace kt {

class CardZoom : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString design READ Design NOTIFY changed)
    Q_PROPERTY(bool zoomed READ Zoomed NOTIFY changed)
public:
    using QObject::QObject;
    const QString& Design() const { return _design; }
    bool Zoomed() const { return !_design.isEmpty(); }

    // The pointer came onto (`over`) or left a card. Leaving a card that was zoomed by a tap keeps
    // it: the player asked for it.
    Q_INVOKABLE void hover(const QString& design, bool over);
    // A tap on a card: zooms it, or puts it back when it is the one zoomed.
    Q_INVOKABLE void toggle(const QString& design);
    Q_INVOKABLE void close();

signals:
    void changed();

private:
    void Set(const QString& design, bool pinned);
    QString _design;
    bool _pinned = false;
};

}  // namespace kt
