import QtQuick
import QtQuick.Controls
import KessaTarn.App

BootSceneRoot {
    id: root
    objectName: "bootScene"
    width: parent ? parent.width : 1920
    height: parent ? parent.height : 1080
    readonly property real u: theme.layoutUnit(width, height)

    Rectangle { anchors.fill: parent; color: theme.background }

    Column {
        objectName: "logos"
        opacity: 0
        anchors.centerIn: parent
        spacing: 18 * root.u
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Kessa Tarn"
            color: theme.gold
            font.family: theme.titleFamily
            font.pixelSize: 150 * root.u
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "a deck-building card game"
            color: theme.textDim
            font.family: theme.bodyFamily
            font.pixelSize: 38 * root.u
            font.letterSpacing: 4 * root.u
        }
    }

    Column {
        objectName: "loading"
        opacity: 0
        anchors.centerIn: parent
        spacing: 28 * root.u
        BusyIndicator {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 96 * root.u; height: width
            running: parent.opacity > 0
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.loadingText
            color: theme.text
            font.family: theme.bodyFamily
            font.pixelSize: 40 * root.u
        }
    }

    Rectangle {
        objectName: "error"
        opacity: 0
        visible: opacity > 0
        anchors.centerIn: parent
        width: Math.min(parent.width * 0.86, 1200 * root.u)
        height: errorColumn.implicitHeight + 100 * root.u
        radius: theme.radius * 2
        color: theme.panel
        border.color: theme.panelEdge
        border.width: 3
        Column {
            id: errorColumn
            anchors.centerIn: parent
            width: parent.width - 100 * root.u
            spacing: 40 * root.u
            Text {
                width: parent.width
                text: root.errorText.trim()
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                color: theme.text
                font.family: theme.bodyFamily
                font.pixelSize: 40 * root.u
            }
            Button {
                objectName: "supportButton"
                anchors.horizontalCenter: parent.horizontalCenter
                text: root.supportText
                width: 340 * root.u
                height: Math.max(84 * root.u, theme.touchTarget)
                font.pixelSize: 34 * root.u
                onClicked: root.OnHelpPressed()
            }
        }
    }
}
