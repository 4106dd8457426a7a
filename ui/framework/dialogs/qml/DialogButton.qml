import QtQuick
import Tarn
import KessaTarn.Framework

// One button of a dialog, in the game's one button look: its label is named so the dialog root
// can set its text. `destructive` paints it in the palette's danger red.
BetterButton {
    id: button
    property alias label: labelText.text
    property string labelName: ""
    property bool destructive: false
    property bool isDefault: false
    width: 240
    height: 84
    ButtonFace {
        anchors.fill: parent
        down: button.pressed
        focused: button.selected || button.activeFocus
        highlighted: button.isDefault
        tone: button.destructive ? palette.brightText : palette.button
    }
    Text {
        id: labelText
        objectName: button.labelName
        anchors.centerIn: parent
        width: parent.width - 24
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        color: palette.buttonText
        font.pixelSize: 30
        font.bold: true
        style: Text.Raised
        styleColor: "#60000000"
    }
}
