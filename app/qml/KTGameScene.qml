import QtQuick
import QtQuick.Controls
import KessaTarn.App

KTGameSceneRoot {
    id: root
    objectName: "gameScene"
    width: parent ? parent.width : 1920
    height: parent ? parent.height : 1080

    Rectangle {
        anchors.fill: parent
        color: theme.background
    }
    // The board's canvas is placed here while the game runs.
    Item {
        objectName: "boardLayer"
        anchors.fill: parent
    }
    // The pause menu's button, in the board's top left corner; hidden while the menu shows.
    Button {
        objectName: "menuButton"
        readonly property real u: theme.layoutUnit(root.width, root.height)
        visible: root.boardPaused === false && root.error === ""
        x: 12 * u
        y: 12 * u
        width: Math.max(150 * u, 2 * theme.touchTarget)
        height: Math.max(64 * u, theme.touchTarget)
        text: Texts.of("ui_button_menu")
        font.family: theme.bodyFamily
        font.pixelSize: Math.max(28 * u, 14)
        onClicked: root.OpenMenu()
    }
}
