import QtQuick
import Tarn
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
        Plate {
            objectName: "panel"
            width: Math.min(root.width * 0.9, 900)
            height: column.implicitHeight + 80
            radius: 24
            Column {
                id: column
                anchors.centerIn: parent
                width: parent.width - 80
                spacing: 28
                TitleText {
                    objectName: "title"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    font.pixelSize: 44
                }
                Text {
                    objectName: "message"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    textFormat: Text.RichText  // see kLabelTextFormat: icons take their own width
                    color: palette.windowText
                    font.pixelSize: 30
                }
            }
        }
    }
}
