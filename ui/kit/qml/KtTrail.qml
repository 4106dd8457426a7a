// A trail left behind a moving item (a flying token): put it inside the item that moves. Its
// rate and life follow the game's speed; the push from the item's movement needs no scaling, as
// the item itself already moves faster in fast mode.
import QtQuick
import QtQuick.Particles

Item {
    id: root
    property color colour: "#9fe3ff"

    ParticleSystem { id: system; running: particleSettings.enabled; paused: particleSettings.paused }
    ImageParticle {
        system: system
        source: "image://kt/glow/3/1"
        color: root.colour
        alpha: 0.7
    }
    Emitter {
        system: system
        anchors.centerIn: parent
        width: 6; height: 6
        enabled: particleSettings.enabled
        emitRate: 60 * particleSettings.speed
        lifeSpan: 500 / particleSettings.speed
        size: 18; endSize: 0
        velocityFromMovement: 0.2
    }
}
