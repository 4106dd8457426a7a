// A GlowImage: a soft halo in the clan's three glow colours; the seed shifts its shimmer.
import QtQuick

Rectangle {
    id: glow
    property QtObject data
    visible: data && data.shown && data.opacity > 0.01
    opacity: data ? data.opacity : 0
    radius: 8
    color: "transparent"
    border.width: 3
    border.color: data ? data.baseColour : "white"
    Rectangle {
        anchors.fill: parent
        anchors.margins: -4
        radius: glow.radius + 4
        color: "transparent"
        border.width: 4
        border.color: glow.data ? Qt.rgba(glow.data.middleColour.r, glow.data.middleColour.g, glow.data.middleColour.b, 0.6) : "white"
    }
    Rectangle {
        anchors.fill: parent
        anchors.margins: -9
        radius: glow.radius + 9
        color: "transparent"
        border.width: 5
        border.color: glow.data ? Qt.rgba(glow.data.outerColour.r, glow.data.outerColour.g, glow.data.outerColour.b, 0.35) : "white"
    }
}
