#pragma once
// A keyframe player on screen: its clips move the rig's child items, found by objectName.
//
// Clips come as JSON ({"clips": [{"name", "length", "loop", "tracks": {"<part>": [{"t", "x",
// "y", "rotation", "scale", "opacity"}...]}, "events": [{"t", "name", "argument"}]}]}), from
// C++ or from QML's `clips` property. Events reach QML and C++ as the clipEvent signal.
// Time moves in advance(seconds): attach the rig to the frame driver (AttachTo) or step it.

#include <QJsonObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>

#include "engine/quick/frame_driver.h"
#include "engine/quick/kit/keyframes/keyframe_player.h"

namespace kt {


class KeyframeRig : public QQuickItem {
    Q_OBJECT
    Q_PROPERTY(QString clips READ clips WRITE setClips NOTIFY clipsChanged)
    Q_PROPERTY(QString currentClip READ currentClip NOTIFY stateChanged)
    Q_PROPERTY(bool playing READ playing NOTIFY stateChanged)

public:
    explicit KeyframeRig(QQuickItem* parent = nullptr);
    ~KeyframeRig() override;

    QString clips() const { return _clipsJson; }
    // Replaces the clips; malformed JSON is logged and leaves the old ones.
    void setClips(const QString& json);
    QString currentClip() const { return QString::fromStdString(_player.CurrentClip()); }
    bool playing() const { return _player.Playing(); }

    Q_INVOKABLE bool play(const QString& clip, double fadeSeconds = 0);
    Q_INVOKABLE void stopAtFrameZero();
    Q_INVOKABLE void reset();
    Q_INVOKABLE void advance(double seconds);

    // Steps the rig on each frame of the driver until the rig is destroyed.
    void AttachTo(FrameDriver& driver);
    KeyframePlayer& Player() { return _player; }

signals:
    void clipsChanged();
    void stateChanged();
    void clipEvent(const QString& name, const QString& argument);

private:
    void Apply();

    KeyframePlayer _player;
    QString _clipsJson;
    QPointer<FrameDriver> _driver;  // the driver may go first (a window closing before its items)
    int _hook = -1;
};

// Parses clips from their JSON form; throws std::runtime_error naming the fault.
std::vector<KeyframeClip> ParseKeyframeClips(const QByteArray& json);

}  // namespace kt
