import QtQuick
import QtQuick.Controls
import KessaTarn.App

KTGameSceneRoot {
    id: root
    objectName: "gameScene"
    width: parent ? parent.width : 1920
    height: parent ? parent.height : 1080

    // The page is the window's own clear colour while the game is on screen (a rectangle over
    // the cleared window cost a full-screen fill in every frame); the colour before comes back
    // when the scene goes.
    Binding {
        target: root.Window.window
        when: root.Window.window !== null
        property: "color"
        value: theme.background
    }
    // The board's canvas is placed here while the game runs.
    Item {
        objectName: "boardLayer"
        anchors.fill: parent
    }
    // A room's chat over the board (nothing in an offline game).
    KTChatOverlay {}
    // The pause menu's button, in the board's top right corner (over the game log's heading,
    // which leaves that end free); hidden while the menu shows.
    Button {
        objectName: "menuButton"
        readonly property real u: theme.layoutUnit(root.width, root.height)
        visible: root.boardPaused === false && root.error === ""
        width: Math.max(140 * u, 2 * theme.touchTarget)
        height: Math.max(52 * u, theme.touchTarget)
        x: root.width - width - 28 * u
        y: 24 * u
        text: Texts.of("ui_button_menu")
        font.family: theme.bodyFamily
        font.pixelSize: Math.max(26 * u, 14)
        onClicked: root.OpenMenu()
    }
}
