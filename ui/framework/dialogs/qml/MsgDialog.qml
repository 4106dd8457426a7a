import QtQuick
import KessaTarn.Dialogs

MsgDialogRoot {
    id: root
    objectName: "msgDialog"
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
        Rectangle {
            objectName: "panel"
            width: Math.min(root.width * 0.9, 900)
            height: column.implicitHeight + 80
            radius: 24
            color: "#1f3029"
            border.color: "#d9b45a"
            border.width: 3
            Column {
                id: column
                anchors.centerIn: parent
                width: parent.width - 80
                spacing: 28
                Text {
                    objectName: "title"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    color: "#e8dcb8"
                    font.pixelSize: 44
                    font.bold: true
                }
                Text {
                    objectName: "message"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    textFormat: Text.StyledText
                    color: "#f3ead0"
                    font.pixelSize: 30
                }
            }
        }
    }
}
