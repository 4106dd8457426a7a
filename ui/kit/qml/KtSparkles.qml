// Slow sparkles over an area: a highlighted card, a zoomed Tarn card.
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
        rotationVelocityVariation: 90
        entryEffect: ImageParticle.Fade
    }
    Emitter {
        system: system
        anchors.fill: parent
        enabled: particleSettings.enabled
        emitRate: root.rate
        lifeSpan: 1800; lifeSpanVariation: 600
        size: 14; sizeVariation: 8; endSize: 2
        velocity: PointDirection { y: -18; yVariation: 12; xVariation: 10 }
    }
}
