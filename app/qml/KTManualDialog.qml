import QtQuick
import QtQuick.Controls
import KessaTarn.App

KTManualDialogTitleRoot {
    id: root
    objectName: "manualDialog"
    width: parent ? parent.width : 1920
    height: parent ? parent.height : 1080
    readonly property real u: theme.layoutUnit(width, height)

    Rectangle {
        objectName: "backdrop"
        anchors.fill: parent
        color: "#b3000000"
        MouseArea { anchors.fill: parent }
    }
    Rectangle {
        objectName: "body"
        anchors.centerIn: parent
        width: Math.min(parent.width - 80 * root.u, 1500 * root.u)
        height: parent.height - 120 * root.u
        radius: theme.radius * 2
        color: Qt.rgba(theme.panel.r, theme.panel.g, theme.panel.b, 1)
        border.color: theme.panelEdge
        border.width: 2
        Text {
            id: heading
            anchors.top: parent.top
            anchors.topMargin: 36 * root.u
            anchors.horizontalCenter: parent.horizontalCenter
            text: Texts.of("ui_manual")
            color: theme.gold
            font.family: theme.titleFamily
            font.pixelSize: 56 * root.u
        }
        Flickable {
            objectName: "manualScroll"
            anchors.top: heading.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 50 * root.u
            anchors.bottomMargin: 130 * root.u
            contentHeight: manualText.implicitHeight
            clip: true
            ScrollBar.vertical: ScrollBar { id: manualBar }
            Text {
                id: manualText
                objectName: "manualText"
                width: parent.width - manualBar.width - 16 * root.u  // clear of the scroll bar
                wrapMode: Text.Wrap
                textFormat: Text.StyledText
                color: theme.text
                font.family: theme.bodyFamily
                font.pixelSize: 30 * root.u
                lineHeight: 1.2
            }
        }
        Button {
            objectName: "exitButton"
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 30 * root.u
            text: Texts.of("ui_common_close")
            width: 240 * root.u
            height: Math.max(76 * root.u, theme.touchTarget)
            font.pixelSize: 30 * root.u
            onClicked: root.Close()
        }
    }
}
