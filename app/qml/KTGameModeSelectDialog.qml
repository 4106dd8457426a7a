import QtQuick
import QtQuick.Controls
import KessaTarn.App

KTGameModeSelectDialogRoot {
    id: root
    objectName: "gameModeMenu"
    width: parent ? parent.width : 1920
    height: parent ? parent.height : 1080
    // One column on a phone held upright; a tablet, either way up, has the desktop layout, its
    // unit taken from a 4:3 part of an upright screen so that it fits the width.
    readonly property bool portrait: phoneForm && height > width
    readonly property real u: theme.layoutUnit(width, portrait ? height : Math.min(height, width * 0.75))

    Rectangle {
        id: panel
        objectName: "slidingPanel"
        property real offset: 850
        // A panel slid away or faded out keeps its keys from the keyboard and the pad: Tab and
        // Space reach only the menu on screen.
        enabled: opacity > 0.5 && offset < 425
        width: (root.portrait ? 760 : 560) * root.u
        height: menu.implicitHeight + 80 * root.u
        x: root.portrait ? (root.width - width) / 2 + (offset + 90) * root.u : root.width - width + offset * root.u
        y: root.portrait ? root.height - height - 160 * root.u : (root.height - height) / 2
        radius: theme.radius * 2
        color: Qt.rgba(theme.panel.r, theme.panel.g, theme.panel.b, 1)
        border.color: theme.panelEdge
        border.width: 2

        Column {
            id: menu
            anchors.centerIn: parent
            width: parent.width - 80 * root.u
            spacing: 18 * root.u
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: Texts.of("ui_common_play")
                color: theme.gold
                font.family: theme.titleFamily
                font.pixelSize: Math.max(40 * root.u, 12)
            }
            component MenuButton: Button {
                width: menu.width
                height: Math.max(84 * root.u, theme.touchTarget)
                font.family: theme.bodyFamily
                font.pixelSize: Math.max(34 * root.u, 12)
            }
            MenuButton { objectName: "singlePlayerButton"; text: Texts.of("ui_singleplayer"); enabled: !root.busy; onClicked: root.SingleplayerPressed() }
            MenuButton { objectName: "tutorialButton"; text: Texts.of("ui_tutorial"); enabled: !root.busy; onClicked: root.LearnToPlayPressed() }
            MenuButton { objectName: "multiplayerButton"; text: Texts.of("ui_multiplayer_online"); enabled: root.onlineAvailable && !root.busy; onClicked: root.MultiplayerPressed() }
            Text {
                objectName: "connectingText"
                width: parent.width
                visible: root.connecting
                horizontalAlignment: Text.AlignHCenter
                textFormat: Text.PlainText
                text: Texts.of("ui_multiplayer_status_connecting")
                color: theme.textDim
                font.family: theme.bodyFamily
                font.pixelSize: Math.max(28 * root.u, 13)
                SequentialAnimation on opacity {
                    running: root.connecting
                    loops: Animation.Infinite
                    NumberAnimation { from: 1; to: 0.6; duration: 400 }
                    NumberAnimation { from: 0.6; to: 1; duration: 400 }
                }
            }
            MenuButton { objectName: "exitButton"; text: Texts.of("ui_common_back"); enabled: !root.busy; onClicked: root.ExitDialog() }
        }
    }
}
