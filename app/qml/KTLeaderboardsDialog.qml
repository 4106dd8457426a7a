import QtQuick
import QtQuick.Controls
import KessaTarn.App

KTLeaderboardsDialogRoot {
    id: root
    objectName: "leaderboardsDialog"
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
        width: Math.min(parent.width - 80 * root.u, 1300 * root.u)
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
            text: Texts.of("leaderboards_title")
            color: theme.gold
            font.family: theme.titleFamily
            font.pixelSize: Math.max(56 * root.u, 20)
        }
        Text {
            id: note
            objectName: "note"
            anchors.top: heading.bottom
            anchors.topMargin: 12 * root.u
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: 50 * root.u
            anchors.rightMargin: 50 * root.u
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: root.note
            color: theme.text
            font.family: theme.bodyFamily
            font.pixelSize: Math.max(28 * root.u, 14)
        }
        ListView {
            objectName: "list"
            anchors.top: note.bottom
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
                objectName: "scoreRow"
                required property var modelData
                property bool first: modelData.rank === 1
                width: ListView.view.width - bar.width - 8 * root.u
                height: Math.max(rowText.implicitHeight, points.implicitHeight) + 30 * root.u
                radius: theme.radius
                color: first ? Qt.rgba(theme.gold.r, theme.gold.g, theme.gold.b, 0.18) : Qt.rgba(0, 0, 0, 0.25)
                border.color: first ? theme.gold : theme.panelEdge
                border.width: first ? 2 : 1
                Text {
                    id: rank
                    anchors.left: parent.left
                    anchors.leftMargin: 20 * root.u
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.max(60 * root.u, 28)
                    text: modelData.rank
                    color: parent.first ? theme.gold : theme.text
                    font.family: theme.titleFamily
                    font.pixelSize: Math.max(40 * root.u, 18)
                }
                Column {
                    id: rowText
                    anchors.left: rank.right
                    anchors.leftMargin: 16 * root.u
                    anchors.right: points.left
                    anchors.rightMargin: 16 * root.u
                    anchors.verticalCenter: parent.verticalCenter
                    Text {
                        width: parent.width
                        elide: Text.ElideRight
                        text: modelData.name
                        color: theme.text
                        font.family: theme.titleFamily
                        font.pixelSize: Math.max(32 * root.u, 15)
                    }
                    Text {
                        width: parent.width
                        wrapMode: Text.Wrap
                        text: modelData.detail
                        color: theme.text
                        opacity: 0.8
                        font.family: theme.bodyFamily
                        font.pixelSize: Math.max(26 * root.u, 13)
                    }
                }
                Text {
                    id: points
                    objectName: "points"
                    anchors.right: parent.right
                    anchors.rightMargin: 24 * root.u
                    anchors.verticalCenter: parent.verticalCenter
                    text: modelData.score
                    color: theme.gold
                    font.family: theme.titleFamily
                    font.pixelSize: Math.max(44 * root.u, 20)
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
