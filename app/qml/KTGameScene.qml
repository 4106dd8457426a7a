import QtQuick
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
}
