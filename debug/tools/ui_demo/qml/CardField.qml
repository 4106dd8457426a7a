import QtQuick
import KessaTarn.Demo

CardFieldSceneRoot {
    id: root
    anchors.fill: parent
    Rectangle {
        anchors.fill: parent
        color: "#0b0d1a"
    }
    Repeater {
        model: root.cardCount
        Card {
            title: "Card " + (index + 1)
        }
    }
    Text {
        anchors { left: parent.left; bottom: parent.bottom; margins: 12 }
        text: root.status
        color: "#b8c0ff"
        font.pixelSize: 18
    }
}
