// A Tarn card the player owns: the card, its usable glow, its fade while it was just gained, and
// a tap that opens it.
import QtQuick
import "qrc:/kt/cards"

Item {
    id: root
    property QtObject view
    property real s: 1
    width: 220
    height: 320
    Rectangle {
        anchors { fill: parent; margins: -6 * root.s }
        radius: 12 * root.s
        color: "transparent"
        visible: !!(root.view && root.view.glow && root.view.glow.opacity > 0.01)
        opacity: visible ? root.view.glow.opacity : 0
        border { width: 5 * root.s; color: visible ? root.view.glow.outerColour : "transparent" }
    }
    TarnCardUI {
        anchors.fill: parent
        view: root.view
        opacity: root.view && root.view.cardOpacity !== undefined ? root.view.cardOpacity : 1
    }
    TapHandler { onTapped: root.view.OnCardClicked() }
}
