import QtQuick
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
    // A room's chat over the board (nothing in an offline game).
    KTChatOverlay {}
}
