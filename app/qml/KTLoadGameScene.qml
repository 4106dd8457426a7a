import QtQuick
import QtQuick.Controls
import KessaTarn.App

KTLoadGameSceneRoot {
    id: root
    objectName: "loadGameScene"
    width: parent ? parent.width : 1920
    height: parent ? parent.height : 1080
    readonly property real u: theme.layoutUnit(width, height)

    Rectangle { anchors.fill: parent; color: theme.background }
    Text {
        x: 40 * root.u
        y: 40 * root.u
        width: root.width * 0.3
        text: root.players
        color: theme.text
        font.family: theme.bodyFamily
        font.pixelSize: Math.max(26 * root.u, 14)
    }
    ListView {
        objectName: "actionLog"
        x: root.width * 0.35
        y: 40 * root.u
        width: root.width * 0.6
        height: root.height - 200 * root.u
        clip: true
        model: root.actions
        delegate: ItemDelegate {
            required property string modelData
            required property int index
            width: ListView.view.width
            text: modelData
            font.pixelSize: Math.max(20 * root.u, 12)
            opacity: index >= root.actionLogEnd ? 0.45 : 1
            onClicked: root.SetActionLogEnd(index)
        }
    }
    Row {
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 40 * root.u
        spacing: 20 * root.u
        Button { objectName: "playButton"; text: "\u25B6"; width: Math.max(120 * root.u, theme.touchTarget); height: Math.max(80 * root.u, theme.touchTarget); onClicked: root.OnPlayPressed() }
        Button { objectName: "fastButton"; text: "\u23E9"; width: Math.max(120 * root.u, theme.touchTarget); height: Math.max(80 * root.u, theme.touchTarget); onClicked: root.OnFastForwardPressed() }
    }
}
