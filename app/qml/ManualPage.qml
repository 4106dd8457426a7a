import QtQuick
import QtQuick.Controls
import KessaTarn.App

// The manual's backdrop and body, in the title's manual and in the game's.
Item {
    id: page
    required property Item dialog
    anchors.fill: parent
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
        width: Math.min(parent.width - 80 * page.u, 1500 * page.u)
        height: parent.height - 120 * page.u
        radius: theme.radius * 2
        color: Qt.rgba(theme.panel.r, theme.panel.g, theme.panel.b, 1)
        border.color: theme.panelEdge
        border.width: 2
        Text {
            id: heading
            anchors.top: parent.top
            anchors.topMargin: 36 * page.u
            anchors.horizontalCenter: parent.horizontalCenter
            text: Texts.of("ui_manual")
            color: theme.gold
            font.family: theme.titleFamily
            font.pixelSize: 56 * page.u
        }
        Flickable {
            objectName: "manualScroll"
            anchors.top: heading.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 50 * page.u
            anchors.bottomMargin: 130 * page.u
            contentHeight: manualText.implicitHeight
            clip: true
            ScrollBar.vertical: ScrollBar { id: manualBar }
            Text {
                id: manualText
                objectName: "manualText"
                width: parent.width - manualBar.width - 16 * page.u  // clear of the scroll bar
                wrapMode: Text.Wrap
                textFormat: Text.StyledText
                color: theme.text
                font.family: theme.bodyFamily
                font.pixelSize: 30 * page.u
                lineHeight: 1.2
            }
        }
        Button {
            objectName: "exitButton"
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 30 * page.u
            text: Texts.of("ui_common_close")
            width: 240 * page.u
            height: Math.max(76 * page.u, theme.touchTarget)
            font.pixelSize: 30 * page.u
            onClicked: page.dialog.Close()
        }
    }
}
