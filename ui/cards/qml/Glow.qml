// A GlowImage: a soft halo in the clan's three glow colours; the seed shifts its shimmer.
// Most glows are off most of the time (a card has one per slot and per row), so the rings are
// made only while the glow shows: a board keeps a few hundred fewer items and bindings.
import QtQuick

Item {
    id: glow
    // The GlowImage shown (not "data": that is every item's list of children, and a property of
    // that name took the glow's own Loader when nothing was bound to it).
    property QtObject source
    property real radius: 8
    visible: source !== null && source.shown && source.opacity > 0.01
    opacity: source ? source.opacity : 0
    Loader {
        anchors.fill: parent
        active: glow.visible
        sourceComponent: Rectangle {
            radius: glow.radius
            color: "transparent"
            border.width: 3
            border.color: glow.source ? glow.source.baseColour : "white"
            Rectangle {
                anchors.fill: parent
                anchors.margins: -4
                radius: glow.radius + 4
                color: "transparent"
                border.width: 4
                border.color: glow.source ? Qt.rgba(glow.source.middleColour.r, glow.source.middleColour.g, glow.source.middleColour.b, 0.6) : "white"
            }
            Rectangle {
                anchors.fill: parent
                anchors.margins: -9
                radius: glow.radius + 9
                color: "transparent"
                border.width: 5
                border.color: glow.source ? Qt.rgba(glow.source.outerColour.r, glow.source.outerColour.g, glow.source.outerColour.b, 0.35) : "white"
            }
        }
    }
}
