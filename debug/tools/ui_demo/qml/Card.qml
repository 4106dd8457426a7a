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

    // The kit's painted card and back (one texture each per design and size, shared by every
    // card that shows them): the benchmark draws what the board draws.
    property string design: ""
    property int clan: 0
    Image {
        objectName: "face"
        anchors.fill: parent
        visible: card.faceUp
        source: card.design ? "image://kt/card/" + card.design : ""
        sourceSize.width: card.width
        sourceSize.height: card.height
        smooth: true
        Text {
            visible: !card.design
            anchors.centerIn: parent
            text: card.title
            color: "#f4d58d"
            font.pixelSize: 20
            font.bold: true
        }
    }
    Image {
        objectName: "back"
        anchors.fill: parent
        visible: !card.faceUp
        source: "image://kt/back/" + card.clan
        sourceSize.width: card.width
        sourceSize.height: card.height
        smooth: true
    }
}
