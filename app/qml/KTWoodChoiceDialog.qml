import QtQuick
import QtQuick.Controls
import KessaTarn.App

KTWoodChoiceDialogRoot {
    id: root
    objectName: "woodChoiceDialog"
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
            property size openSize: Qt.size(Math.min(root.width * 0.9, 1000 * root.u), content.implicitHeight + 90 * root.u)
            property size closedSize: Qt.size(92 * root.u, 94 * root.u)
            x: (root.width - width) / 2
            y: (root.height - height) / 2
            width: openSize.width
            height: openSize.height
            clip: true
            radius: theme.radius * 2
            color: "#5a3d24"
            border.color: "#c89a5a"
            border.width: 3
            Column {
                id: content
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
                    font.pixelSize: 48 * root.u
                }
                Text {
                    objectName: "message"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    textFormat: Text.StyledText
                    color: theme.text
                    font.family: theme.bodyFamily
                    font.pixelSize: 32 * root.u
                }
                // A yes that cannot be taken back is painted as danger, and no is the default.
                Row {
                    objectName: "buttons"
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 24 * root.u
                    Button { objectName: "yesLabel"; destructive: root.yesDestructive; width: 260 * root.u; height: Math.max(84 * root.u, theme.touchTarget); font.pixelSize: 32 * root.u; onClicked: root.ChooseYes() }
                    Button { objectName: "noLabel"; highlighted: root.yesDestructive; width: 260 * root.u; height: Math.max(84 * root.u, theme.touchTarget); font.pixelSize: 32 * root.u; onClicked: root.ChooseNo() }
                    Button { objectName: "cancelButton"; text: Texts.of("ui_common_cancel"); width: 260 * root.u; height: Math.max(84 * root.u, theme.touchTarget); font.pixelSize: 32 * root.u; onClicked: root.Cancel() }
                }
            }
        }
    }
}
