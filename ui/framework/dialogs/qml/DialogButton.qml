import QtQuick
import KessaTarn.Framework

// One button of a dialog: its label is named so the dialog root can set its text.
BetterButton {
    id: button
    property alias label: labelText.text
    property string labelName: ""
    property color fill: "#2f4a3d"
    width: 240
    height: 84
    Rectangle {
        anchors.fill: parent
        radius: 14
        color: button.pressed ? Qt.darker(button.fill, 1.3) : button.fill
        border.color: button.selected ? "#ffe08a" : "#d9b45a"
        border.width: button.selected ? 5 : 2
    }
    Text {
        id: labelText
        objectName: button.labelName
        anchors.centerIn: parent
        color: "#f3ead0"
        font.pixelSize: 30
    }
}
