// Slow sparkles over an area: a highlighted card, a zoomed Tarn card. `rate` is per second of
// the game's time; times and motion follow the game's speed.
import QtQuick
import QtQuick.Particles

Item {
    id: root
    property color colour: "#fff4c8"
    property int rate: 18

    ParticleSystem { id: system; running: particleSettings.enabled; paused: particleSettings.paused }
    ImageParticle {
        system: system
        source: "image://kt/sparkle"
        color: root.colour
        colorVariation: 0.2
        alpha: 0.8
        rotationVariation: 180
        rotationVelocityVariation: 90 * particleSettings.speed
        entryEffect: ImageParticle.Fade
    }
    Emitter {
        system: system
        anchors.fill: parent
        enabled: particleSettings.enabled
        emitRate: root.rate * particleSettings.speed
        lifeSpan: 1800 / particleSettings.speed; lifeSpanVariation: 600 / particleSettings.speed
        size: 14; sizeVariation: 8; endSize: 2
        velocity: PointDirection {
            y: -18 * particleSettings.speed
            yVariation: 12 * particleSettings.speed; xVariation: 10 * particleSettings.speed
        }
    }
}
