#pragma once
// A keyframe player on screen: its clips move the rig's child items, found by objectName.
//
// Clips come as JSON ({"clips": [{"name", "length", "loop", "tracks": {"<part>": [{"t", "x",
// "y", "rotation", "scale", "opacity"}...]}, "events": [{"t", "name", "argument"}]}]}), from
// C++ or from QML's `clips` property. Events reach QML and C++ as the clipEvent signal.
// Time moves in advance(seconds): attach the rig to the frame driver (AttachTo) or step it.
// A "soundEvent" key plays the sound group its argument names through the audio service, the
// rig being the sound's owner (panned by where the rig stands in its window); the rig's sounds
// fade out when it is reset or destroyed.

#include <QJsonObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>

#include "ui/host/frame_driver.h"
#include "foundation/audio_service.h"
#include "ui/kit/keyframes/keyframe_player.h"

namespace kt {

// The audio service as the kit hands it to the items of one engine (context property
// "kitAudio"); the service must outlive the engine.
class KitAudio : public QObject {
    Q_OBJECT
public:
    explicit KitAudio(IAudioService& audio, QObject* parent = nullptr) : QObject(parent), _audio(&audio) {}
    IAudioService& Service() const { return *_audio; }

private:
    IAudioService* _audio;
};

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
    // Where "soundEvent" keys play (none: they are only signalled). A rig made by QML on an
    // engine with the kit installed finds the engine's audio service by itself.
    void SetAudio(IAudioService* audio) { _audio = audio; }
    // The rig as the owner of the sounds it plays.
    SoundOwner Owner() const;

protected:
    void componentComplete() override;

signals:
    void clipsChanged();
    void stateChanged();
    void clipEvent(const QString& name, const QString& argument);

private:
    void Apply();
    void OnEvent(const ClipEvent& e);
    void StopSounds();

    KeyframePlayer _player;
    QString _clipsJson;
    QPointer<FrameDriver> _driver;  // the driver may go first (a window closing before its items)
    int _hook = -1;
    IAudioService* _audio = nullptr;
    bool _sounded = false;  // a sound was played since the last stop
};

// Parses clips from their JSON form; throws std::runtime_error naming the fault.
std::vector<KeyframeClip> ParseKeyframeClips(const QByteArray& json);

}  // namespace kt
