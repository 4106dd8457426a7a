import QtQuick
import Tarn
import KessaTarn.Dialogs

InputDialogRoot {
    id: root
    objectName: "inputDialog"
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
            width: Math.min(root.width * 0.9, 800)
            height: 260
            radius: 24
            TitleText {
                objectName: "title"
                anchors.top: parent.top
                anchors.topMargin: 30
                anchors.horizontalCenter: parent.horizontalCenter
                font.pixelSize: 40
            }
            Rectangle {
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 40
                anchors.horizontalCenter: parent.horizontalCenter
                width: parent.width - 80
                height: 80
                radius: 12
                color: "#0f1a16"
                TextInput {
                    id: field
                    objectName: "input"
                    anchors.fill: parent
                    anchors.margins: 16
                    verticalAlignment: TextInput.AlignVCenter
                    color: palette.windowText
                    font.pixelSize: 32
                    onAccepted: root.OnSubmit(text)
                }
                Text {
                    objectName: "message"
                    anchors.fill: field
                    verticalAlignment: Text.AlignVCenter
                    visible: field.text.length === 0
                    color: "#7f8c85"
                    font.pixelSize: 32
                }
            }
        }
    }
}
