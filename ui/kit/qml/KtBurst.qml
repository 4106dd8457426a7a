// A burst of glowing motes: purchases, gains, arrivals. Burst it from C++ with
// particleSettings.burst(emitter, count). Times and motion follow the game's speed.
import QtQuick
import QtQuick.Particles

Item {
    id: root
    property color colour: "#ffd86a"
    property int size: 28
    property alias emitter: emitter
    property alias system: system

    ParticleSystem { id: system; running: particleSettings.enabled; paused: particleSettings.paused }
    ImageParticle {
        system: system
        source: "image://kt/sparkle"
        color: root.colour
        colorVariation: 0.15
        alpha: 0.9
        entryEffect: ImageParticle.Scale
    }
    Emitter {
        id: emitter
        system: system
        anchors.centerIn: parent
        width: 8; height: 8
        enabled: false
        lifeSpan: 900 / particleSettings.speed; lifeSpanVariation: 300 / particleSettings.speed
        size: root.size; sizeVariation: root.size / 2; endSize: 2
        velocity: AngleDirection {
            angleVariation: 180
            magnitude: 260 * particleSettings.speed; magnitudeVariation: 140 * particleSettings.speed
        }
        acceleration: PointDirection { y: 160 * particleSettings.speed * particleSettings.speed }
    }
}
