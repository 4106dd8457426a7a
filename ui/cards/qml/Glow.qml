// A GlowImage: a soft halo in the clan's three glow colours; the seed shifts its shimmer.
// Most glows are off most of the time (a card has one per slot and per row), so the rings are
// made only while the glow shows: a board keeps a few hundred fewer items and bindings.
import QtQuick

Item {
    id: glow
    property QtObject data
    property real radius: 8
    visible: data !== null && data.shown && data.opacity > 0.01
    opacity: data ? data.opacity : 0
    // `data` names the glow here, so the item's children must be given by name: a child written
    // in the body would be assigned to the glow property instead and never drawn.
    children: [ Loader {
        anchors.fill: parent
        active: glow.visible
        sourceComponent: Rectangle {
            radius: glow.radius
            color: "transparent"
            border.width: 3
            border.color: glow.data ? glow.data.baseColour : "white"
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
    } ]
}
