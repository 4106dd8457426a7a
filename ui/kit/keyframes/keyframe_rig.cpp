/*
 * Turns JSON into keyframe clips and plays them on a rig's child items. Parsed clips go into the
 * player; each step then advances the player and copies its poses onto the children, while the
 * player's events come back through one handler that may start a sound and then emits a signal.
 * Steps come from a frame driver hook or from direct calls to advance. The hook and the handler
 * both capture the rig, so the hook is removed on destruction and the handler is set again
 * whenever the player is replaced.
 */
#include "ui/kit/keyframes/keyframe_rig.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QQmlContext>
#include <QQuickWindow>
#include <algorithm>
#include <stdexcept>

#include "engine/log.h"
#include "ui/host/frame_driver.h"

namespace kt {

std::vector<KeyframeClip> ParseKeyframeClips(const QByteArray& json) {
    QJsonParseError error;
    const auto doc = QJsonDocument::fromJson(json, &error);
    if (doc.isNull()) throw std::runtime_error("clips are not JSON: " + error.errorString().toStdString());
    std::vector<KeyframeClip> out;
    for (const auto& c : doc.object().value("clips").toArray()) {
        const auto o = c.toObject();
        KeyframeClip clip;
        clip.name = o.value("name").toString().toStdString();
        // The name is the one field a clip must have, since play looks clips up by it. One
        // nameless clip rejects the whole document, because the list built so far is lost with the
        // throw.
        if (clip.name.empty()) throw std::runtime_error("a clip without a name");
        clip.length = o.value("length").toDouble(1.0);
        clip.loop = o.value("loop").toBool(false);
        const auto tracks = o.value("tracks").toObject();
        for (auto it = tracks.begin(); it != tracks.end(); ++it) {
            auto& keys = clip.tracks[it.key().toStdString()];
            for (const auto& k : it.value().toArray()) {
                const auto ko = k.toObject();
                // Each key is a full pose, with gaps filled by neutral values and not by the key
                // before: {"t": 0.5, "x": 10} gives x 10, y 0, rotation 0, scale 1, opacity 1.
                // Scale and opacity default to 1 so that a key leaving them out doesn't hide the
                // part.
                keys.push_back({ko.value("t").toDouble(),
                                {ko.value("x").toDouble(0), ko.value("y").toDouble(0), ko.value("rotation").toDouble(0),
                                 ko.value("scale").toDouble(1), ko.value("opacity").toDouble(1)}});
            }
        }
        for (const auto& e : o.value("events").toArray()) {
            const auto eo = e.toObject();
            clip.events.push_back({eo.value("t").toDouble(), eo.value("name").toString().toStdString(),
                                   eo.value("argument").toString().toStdString()});
        }
        out.push_back(std::move(clip));
    }
    return out;
}

KeyframeRig::KeyframeRig(QQuickItem* parent) : QQuickItem(parent) {
    _player.SetEventHandler([this](const ClipEvent& e) { OnEvent(e); });
}

KeyframeRig::~KeyframeRig() {
    // The pointer turns null if the driver was destroyed first, and -1 means no hook was ever
    // added.
    if (_driver && _hook >= 0) _driver->RemoveHook(_hook);
    StopSounds();
}

void KeyframeRig::componentComplete() {
    QQuickItem::componentComplete();
    // A service given through SetAudio before completion wins over the engine's.
    if (_audio) return;
    if (const auto* context = qmlContext(this)) {
        if (auto* audio = qobject_cast<KitAudio*>(context->contextProperty(QStringLiteral("kitAudio")).value<QObject*>()))
            _audio = &audio->Service();
    }
}

SoundOwner KeyframeRig::Owner() const {
    SoundOwner owner{reinterpret_cast<std::uintptr_t>(this), std::nullopt};
    if (const auto* w = window(); w && w->width() > 0) {
        // The rig's centre across the window, mapped from 0..width to -1..1: x 600 in a window 800
        // wide gives 2 * 600 / 800 - 1 = 0.5. A rig beyond an edge is clamped to that side, and
        // without a window of some width the pan stays unset.
        const double x = mapToScene(QPointF(width() / 2, height() / 2)).x();
        owner.pan = static_cast<float>(std::clamp(2 * x / w->width() - 1, -1.0, 1.0));
    }
    return owner;
}

void KeyframeRig::OnEvent(const ClipEvent& e) {
    if (e.name == "soundEvent" && _audio && !e.argument.empty()) {
        const SoundOwner owner = Owner();
        _audio->PlaySoundGroup(e.argument, 0.0f, &owner);
        _sounded = true;
    }
    // Sent for sound events too, whether or not a sound was started.
    emit clipEvent(QString::fromStdString(e.name), QString::fromStdString(e.argument));
}

void KeyframeRig::StopSounds() {
    if (!_audio || !_sounded) return;
    _sounded = false;
    // The same address as in Owner() identifies the rig; the pan is left out, so no window is
    // needed during destruction.
    _audio->StopSoundsForOwner(SoundOwner{reinterpret_cast<std::uintptr_t>(this), std::nullopt}, true);
}

void KeyframeRig::setClips(const QString& json) {
    try {
        // Parsing comes before any change to the player, so a throw here keeps the old clips and
        // their playback.
        auto clips = ParseKeyframeClips(json.toUtf8());
        _player = KeyframePlayer();
        // The fresh player has no handler; without this line its events would reach neither the
        // audio service nor the signal.
        _player.SetEventHandler([this](const ClipEvent& e) { OnEvent(e); });
        for (auto& c : clips) _player.AddClip(std::move(c));
        _clipsJson = json;
        emit clipsChanged();
        emit stateChanged();
    } catch (const std::exception& e) {
        Log::Error(std::string("Keyframe clips refused: ") + e.what());
    }
}

bool KeyframeRig::play(const QString& clip, double fadeSeconds) {
    if (!_player.Play(clip.toStdString(), fadeSeconds)) {
        Log::Warning("No keyframe clip named " + clip.toStdString());
        return false;
    }
    // Shows the clip's pose at once instead of at the next advance.
    Apply();
    emit stateChanged();
    return true;
}

void KeyframeRig::stopAtFrameZero() {
    _player.StopAtFrameZero();
    Apply();
    emit stateChanged();
}

void KeyframeRig::reset() {
    // Unlike stopAtFrameZero, which leaves sounds running.
    StopSounds();
    _player.Reset();
    Apply();
    emit stateChanged();
}

void KeyframeRig::advance(double seconds) {
    const bool was = _player.Playing();
    _player.Advance(seconds);
    Apply();
    // Bindings are told only when playing flips, for instance when a clip ends, and not on every
    // frame.
    if (was != _player.Playing()) emit stateChanged();
}

void KeyframeRig::AttachTo(FrameDriver& driver) {
    // Attaching again must drop the earlier hook, or the rig would advance twice per frame.
    if (_driver && _hook >= 0) _driver->RemoveHook(_hook);
    _driver = &driver;
    _hook = driver.AddHook(FrameDriver::Phase::Update, [this] { advance(_driver->time().deltaTime()); });
}

void KeyframeRig::Apply() {
    for (const auto& part : _player.Parts()) {
        // Looks through all descendants, not just direct children. A track whose part has no
        // matching item is skipped, and the other parts still move.
        auto* item = findChild<QQuickItem*>(QString::fromStdString(part));
        if (!item) continue;
        const KeyPose p = _player.PoseOf(part);
        item->setPosition(QPointF(p.x, p.y));
        item->setRotation(p.rotation);
        item->setScale(p.scale);
        item->setOpacity(p.opacity);
    }
}

}  // namespace kt
