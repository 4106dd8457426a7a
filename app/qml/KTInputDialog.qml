import QtQuick
import QtQuick.Controls
import KessaTarn.App

KTInputDialogRoot {
    id: root
    objectName: "inputDialog"
    width: parent ? parent.width : 1920
    height: parent ? parent.height : 1080
    readonly property real u: theme.layoutUnit(width, height)

    Rectangle {
        objectName: "fade"
        anchors.fill: parent
        color: "#99000000"
        MouseArea { anchors.fill: parent }
    }
    Item {
        objectName: "dialogFade"
        anchors.fill: parent
        Rectangle {
            objectName: "panel"
            property size openSize: Qt.size(Math.min(root.width * 0.9, 900 * root.u), 400 * root.u)
            property size closedSize: Qt.size(92 * root.u, 94 * root.u)
            anchors.centerIn: parent
            width: openSize.width
            height: openSize.height
            clip: true
            radius: theme.radius * 2
            color: "#5a3d24"
            border.color: "#c89a5a"
            border.width: 3
            Column {
                anchors.centerIn: parent
                width: parent.openSize.width - 90 * root.u
                spacing: 30 * root.u
                Text {
                    objectName: "title"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    color: theme.gold
                    font.family: theme.titleFamily
                    font.pixelSize: 44 * root.u
                }
                Rectangle {
                    objectName: "textEntry"
                    width: parent.width
                    height: Math.max(88 * root.u, theme.touchTarget)
                    radius: theme.radius
                    color: "#101813"
                    border.color: field.activeFocus ? theme.gold : theme.panelEdge
                    TextInput {
                        id: field
                        objectName: "input"
                        anchors.fill: parent
                        anchors.margins: 18 * root.u
                        verticalAlignment: TextInput.AlignVCenter
                        color: theme.text
                        font.family: theme.bodyFamily
                        font.pixelSize: 36 * root.u
                        clip: true
                        onAccepted: root.OnSubmit(text)
                    }
                    Text {
                        objectName: "message"
                        anchors.fill: field
                        verticalAlignment: Text.AlignVCenter
                        visible: field.text.length === 0
                        color: theme.textDim
                        font.family: theme.bodyFamily
                        font.pixelSize: 36 * root.u
                        elide: Text.ElideRight
                    }
                }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 24 * root.u
                    Button { objectName: "confirmButton"; text: Texts.of("ui_common_confirm"); width: 260 * root.u; height: Math.max(84 * root.u, theme.touchTarget); font.pixelSize: 32 * root.u; onClicked: root.OnConfirmPressed() }
                    Button { objectName: "exitButton"; text: Texts.of("ui_common_cancel"); width: 260 * root.u; height: Math.max(84 * root.u, theme.touchTarget); font.pixelSize: 32 * root.u; onClicked: root.OnClosePressed() }
                }
            }
        }
    }
}
