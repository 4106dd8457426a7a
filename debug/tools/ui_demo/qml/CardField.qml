import QtQuick
import KessaTarn.Demo

CardFieldSceneRoot {
    id: root
    anchors.fill: parent
    Rectangle {
        anchors.fill: parent
        color: "#0b0d1a"
    }
    readonly property var designs: kit.designNames()
    Repeater {
        model: root.cardCount
        Card {
            title: "Card " + (index + 1)
            design: root.designs.length ? root.designs[(index * 7) % root.designs.length] : ""
            clan: index % 4
        }
    }
    Text {
        anchors { left: parent.left; bottom: parent.bottom; margins: 12 }
        text: root.status
        color: "#b8c0ff"
        font.pixelSize: 18
    }
}
