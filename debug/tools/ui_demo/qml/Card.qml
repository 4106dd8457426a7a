import QtQuick
import KessaTarn.Demo

// A card-sized item: its face and back, turned in 3D by the card's tilt and flip angles.
DemoCard {
    id: card
    width: 180
    height: 252
    transform: [
        Rotation {
            origin.x: card.width / 2
            origin.y: card.height / 2
            axis { x: 0; y: 1; z: 0 }
            angle: card.flip
        },
        Rotation {
            origin.x: card.width / 2
            origin.y: card.height / 2
            axis { x: 1; y: 0; z: 0 }
            angle: card.tiltX
        },
        Rotation {
            origin.x: card.width / 2
            origin.y: card.height / 2
            axis { x: 0; y: 1; z: 0 }
            angle: card.tiltY
        }
    ]

    Rectangle {
        objectName: "face"
        anchors.fill: parent
        visible: card.faceUp
        radius: 12
        border.color: "#f4d58d"
        border.width: 4
        gradient: Gradient {
            GradientStop { position: 0.0; color: "#2f6f4f" }
            GradientStop { position: 1.0; color: "#123524" }
        }
        Rectangle {
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 14 }
            height: parent.height * 0.55
            radius: 6
            gradient: Gradient {
                GradientStop { position: 0.0; color: "#9fd3c7" }
                GradientStop { position: 1.0; color: "#385170" }
            }
        }
        Text {
            anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 28 }
            text: card.title
            color: "#f4d58d"
            font.pixelSize: 20
            font.bold: true
        }
    }
    Rectangle {
        objectName: "back"
        anchors.fill: parent
        visible: !card.faceUp
        radius: 12
        color: "#5b2a86"
        border.color: "#f4d58d"
        border.width: 4
        Rectangle {
            anchors.centerIn: parent
            width: parent.width * 0.5
            height: width
            rotation: 45
            color: "transparent"
            border.color: "#f4d58d"
            border.width: 3
        }
    }
}
