import QtQuick
import KessaTarn.App
import "qrc:/kt/collection"

KTTitleSceneRoot {
    id: root
    objectName: "titleScene"
    width: parent ? parent.width : 1920
    height: parent ? parent.height : 1080
    // One column on a phone held upright; a tablet, either way up, has the desktop layout, its
    // unit taken from a 4:3 part of an upright screen so that it fits the width.
    readonly property bool portrait: phoneForm && height > width
    readonly property real u: theme.layoutUnit(width, portrait ? height : Math.min(height, width * 0.75))

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: "#1d2a22" }
            GradientStop { position: 1; color: theme.background }
        }
    }
    Column {
        // Left of the menus in landscape: the widest of them (the lessons', 640 wide) stands 90
        // from the edge.
        objectName: "titleColumn"
        width: root.portrait ? root.width - 120 * root.u : root.width - (640 + 90 + 120 + 60) * root.u
        x: root.portrait ? (root.width - width) / 2 : 120 * root.u
        y: root.portrait ? 140 * root.u : (root.height - height) / 2 - 60 * root.u
        spacing: 12 * root.u
        Text {
            width: parent.width
            horizontalAlignment: root.portrait ? Text.AlignHCenter : Text.AlignLeft
            text: "Kessa Tarn"
            color: theme.gold
            font.family: theme.titleFamily
            font.pixelSize: 140 * root.u
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 40
        }
        Text {
            width: parent.width
            horizontalAlignment: root.portrait ? Text.AlignHCenter : Text.AlignLeft
            wrapMode: Text.Wrap
            text: "Plant, harvest, and grow the greatest grove."
            color: theme.textDim
            font.family: theme.bodyFamily
            font.pixelSize: 34 * root.u
        }
    }
    // The expansion news: below the name in landscape, between the name and the menu upright.
    ExpansionNews {
        x: root.portrait ? (root.width - width) / 2 : 120 * root.u
        y: root.portrait ? 430 * root.u : root.height - height - 50 * root.u
    }
}
