import QtQuick
import QtQuick.Controls
import KessaTarn.App

KTAchievementsDialogRoot {
    id: root
    objectName: "achievementsDialog"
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
            objectName: "heading"
            anchors.top: parent.top
            anchors.topMargin: 40 * root.u
            anchors.horizontalCenter: parent.horizontalCenter
            text: Texts.of("ui_achievements")
            color: theme.gold
            font.family: theme.titleFamily
            font.pixelSize: Math.max(56 * root.u, 20)
        }
        Text {
            id: tally
            objectName: "tally"
            anchors.top: heading.bottom
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.earnedCount + " / " + root.rows.length
            color: theme.text
            font.family: theme.bodyFamily
            font.pixelSize: Math.max(30 * root.u, 14)
        }
        ListView {
            objectName: "list"
            anchors.top: tally.bottom
            anchors.topMargin: 24 * root.u
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 50 * root.u
            anchors.bottomMargin: Math.max(76 * root.u, theme.touchTarget) + 60 * root.u
            clip: true
            spacing: 12 * root.u
            model: root.rows
            ScrollBar.vertical: ScrollBar { id: bar }
            delegate: Rectangle {
                objectName: "achievementRow"
                required property var modelData
                property bool earned: modelData.earned
                width: ListView.view.width - bar.width - 8 * root.u
                height: rowText.implicitHeight + 30 * root.u
                radius: theme.radius
                color: earned ? Qt.rgba(theme.gold.r, theme.gold.g, theme.gold.b, 0.18) : Qt.rgba(0, 0, 0, 0.25)
                border.color: earned ? theme.gold : theme.panelEdge
                border.width: earned ? 2 : 1
                opacity: earned ? 1 : 0.75
                Text {
                    id: mark
                    anchors.left: parent.left
                    anchors.leftMargin: 20 * root.u
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.max(50 * root.u, 24)
                    text: parent.earned ? "\u2605" : "\u2606"
                    color: parent.earned ? theme.gold : theme.text
                    font.pixelSize: Math.max(44 * root.u, 20)
                }
                Column {
                    id: rowText
                    anchors.left: mark.right
                    anchors.leftMargin: 16 * root.u
                    anchors.right: parent.right
                    anchors.rightMargin: 20 * root.u
                    anchors.verticalCenter: parent.verticalCenter
                    Text {
                        width: parent.width
                        wrapMode: Text.Wrap
                        text: modelData.name
                        color: earned ? theme.gold : theme.text
                        font.family: theme.titleFamily
                        font.pixelSize: Math.max(32 * root.u, 15)
                    }
                    Text {
                        width: parent.width
                        wrapMode: Text.Wrap
                        text: modelData.info
                        color: theme.text
                        font.family: theme.bodyFamily
                        font.pixelSize: Math.max(26 * root.u, 13)
                    }
                }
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
            font.pixelSize: Math.max(30 * root.u, 14)
            onClicked: root.Close()
        }
    }
}
