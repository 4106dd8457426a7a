import QtQuick
import KessaTarn.Framework

KTCurtainsRoot {
    id: root
    objectName: "curtains"
    anchors.fill: parent
    z: 1000

    Item {
        id: canvas
        objectName: "canvas"
        anchors.fill: parent
        visible: root.shown
        opacity: root.coverAlpha

        Rectangle {
            id: backdrop
            anchors.fill: parent
            gradient: Gradient {
                GradientStop { position: 0.0; color: Qt.lighter(backdrop.palette.window, 1.3) }
                GradientStop { position: 1.0; color: Qt.darker(backdrop.palette.window, 1.4) }
            }
        }

        Item {
            objectName: "vines"
            anchors.fill: parent
            opacity: root.vinesAlpha
            Repeater {
                model: 14
                Rectangle {
                    required property int index
                    x: (index % 7) * parent.width / 7 + parent.width / 28
                    y: index < 7 ? -height * 0.3 : parent.height - height * 0.7
                    width: parent.width / 16
                    height: parent.height * 0.35
                    radius: width / 2
                    rotation: (index % 3 - 1) * 14
                    color: "#2f5a3c"
                    opacity: 0.55
                }
            }
        }

        Item {
            id: info
            objectName: "loadingInfo"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            // Above the lower vines, which reach a quarter of the way up (their tilted tips a
            // little more): the spinner and the bar never sit on a vine.
            anchors.bottomMargin: parent.height * 0.245 + 24
            width: Math.min(parent.width * 0.8, 720)
            height: 150
            scale: root.infoScale
            transformOrigin: Item.Bottom

            Text {
                objectName: "flavourText"
                anchors.top: parent.top
                anchors.horizontalCenter: parent.horizontalCenter
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: root.flavourText
                color: palette.windowText
                font.family: "Noto Serif"
                font.pixelSize: 24
                font.italic: true
            }

            Item {
                objectName: "loadingSymbol"
                anchors.horizontalCenter: parent.horizontalCenter
                y: 58
                width: 44
                height: 44
                rotation: root.symbolRotation
                Repeater {
                    model: 8
                    Rectangle {
                        required property int index
                        x: 19 + 17 * Math.cos(index * Math.PI / 4)
                        y: 19 + 17 * Math.sin(index * Math.PI / 4)
                        width: 7
                        height: 7
                        radius: 3.5
                        color: palette.light
                        opacity: 0.3 + index * 0.09
                    }
                }
            }

            Rectangle {
                objectName: "progressBarFrame"
                anchors.bottom: parent.bottom
                anchors.horizontalCenter: parent.horizontalCenter
                width: parent.width * 0.7
                height: 16
                radius: 8
                color: Qt.darker(palette.window, 1.3)
                border.color: palette.mid
                border.width: 2
                opacity: root.progressBarAlpha
                Rectangle {
                    objectName: "progressBar"
                    x: 3
                    y: 3
                    height: parent.height - 6
                    width: (parent.width - 6) * root.progress
                    radius: 5
                    color: palette.highlight
                }
            }
        }

        Text {
            objectName: "message"
            anchors.top: parent.top
            anchors.topMargin: 40
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.message.length > 0
            text: root.message
            color: Qt.lighter(palette.brightText, 1.8)
            font.pixelSize: 20
        }

        MouseArea {
            objectName: "inputBlocker"
            anchors.fill: parent
            enabled: root.blocksInput
        }
    }
}
