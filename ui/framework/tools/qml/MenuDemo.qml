import QtQuick
import Tarn
import KessaTarn.Engine
import KessaTarn.Framework

Rectangle {
    id: screen
    objectName: "menuDemo"
    anchors.fill: parent
    color: palette.window

    UIBanner {
        id: title
        objectName: "title"
        anchors.horizontalCenter: parent.horizontalCenter
        y: parent.height * 0.12
        width: Math.min(parent.width * 0.8, 640)
        height: 110
        curveScale: 34
        font.family: "Noto Serif"
        font.bold: true
        font.pixelSize: 56
        text: "Choose a game"
        Repeater {
            model: title.glyphs
            Text {
                required property var modelData
                x: modelData.x
                y: 40 + modelData.y
                width: modelData.width
                rotation: modelData.rotation
                transformOrigin: Item.Bottom
                text: modelData.text
                font: title.font
                color: palette.light
            }
        }
    }

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 40
        Repeater {
            model: ["Offline", "Online", "Tutorial"]
            BetterButton {
                id: button
                required property string modelData
                required property int index
                objectName: modelData
                width: 260
                height: 110
                enabled: index !== 1
                ButtonFace {
                    anchors.fill: parent
                    down: button.pressed
                }
                Rectangle {
                    objectName: "overlay"
                    anchors.fill: parent
                    anchors.margins: -6
                    radius: 18
                    color: "transparent"
                    border.color: "#ffe08a"
                    border.width: 5
                    opacity: 0
                }
                Text {
                    anchors.centerIn: parent
                    text: button.modelData
                    color: palette.buttonText
                    opacity: button.enabled ? 1 : 0.6
                    font.pixelSize: 32
                    font.bold: true
                }
            }
        }
    }

    Rectangle {
        objectName: "padHints"
        anchors.bottom: parent.bottom
        width: parent.width
        height: 70
        color: "#0b1210"
        Row {
            anchors.centerIn: parent
            spacing: 48
            Repeater {
                model: [["A", "#4caf50", "Select"], ["B", "#e53935", "Back"], ["\u2190 \u2192", "#607d8b", "Move"]]
                Row {
                    required property var modelData
                    spacing: 12
                    Rectangle {
                        width: Math.max(40, glyph.implicitWidth + 16)
                        height: 40
                        radius: 20
                        color: modelData[1]
                        Text { id: glyph; anchors.centerIn: parent; text: modelData[0]; color: "white"; font.pixelSize: 20; font.bold: true }
                    }
                    Text { anchors.verticalCenter: parent.verticalCenter; text: modelData[2]; color: "#e8dcb8"; font.pixelSize: 24 }
                }
            }
        }
    }
}
