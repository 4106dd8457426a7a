import QtQuick
import Tarn
import KessaTarn.Dialogs

ChoiceDialogRoot {
    id: root
    objectName: "choiceDialog"
    width: parent ? parent.width : 800
    height: parent ? parent.height : 600

    Rectangle {
        objectName: "fade"
        anchors.fill: parent
        color: "#8c000000"
    }
    Item {
        objectName: "dialogFade"
        anchors.fill: parent
        Plate {
            objectName: "panel"
            width: Math.min(root.width * 0.92, 900)
            height: column.implicitHeight + 80
            radius: 24
            Column {
                id: column
                anchors.centerIn: parent
                width: parent.width - Math.min(80, root.width * 0.08)
                spacing: 28
                TitleText {
                    objectName: "title"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    font.pixelSize: Math.max(24, Math.min(44, root.width * 0.07))
                }
                Text {
                    objectName: "message"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    textFormat: Text.RichText  // see kLabelTextFormat: icons take their own width
                    color: palette.windowText
                    font.pixelSize: Math.max(18, Math.min(30, root.width * 0.05))
                }
                Row {
                    objectName: "buttons"
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 24
                    // As many buttons as show share the row; on a phone each is narrower, never under
                    // a fingertip's width.
                    readonly property int shown: cancel.visible ? 3 : 2
                    readonly property real buttonWidth: Math.max(96, Math.min(240, (column.width - spacing * (shown - 1)) / shown))
                    DialogButton { objectName: "yesButton"; labelName: "yesLabel"; width: parent.buttonWidth; destructive: root.yesDestructive; onClicked: root.ChooseYes() }
                    DialogButton { objectName: "noButton"; labelName: "noLabel"; width: parent.buttonWidth; isDefault: root.yesDestructive; onClicked: root.ChooseNo() }
                    DialogButton { id: cancel; objectName: "cancelButton"; label: "Cancel"; width: parent.buttonWidth; onClicked: root.Cancel() }
                }
            }
        }
    }
}
