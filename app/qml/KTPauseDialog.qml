import QtQuick
import QtQuick.Controls
import KessaTarn.App

// The pause menu over the board: a veil dims the game, the menu stands in the middle.
KTPauseDialogRoot {
    id: root
    objectName: "pauseMenu"
    width: parent ? parent.width : 1920
    height: parent ? parent.height : 1080
    // One column on a phone held upright; a tablet, either way up, has the desktop layout, its
    // unit taken from a 4:3 part of an upright screen so that it fits the width.
    readonly property bool portrait: phoneForm && height > width
    readonly property real u: theme.layoutUnit(width, portrait ? height : Math.min(height, width * 0.75))

    Rectangle {
        objectName: "veil"
        anchors.fill: parent
        color: "black"
        // The board under the menu takes no press while it shows.
        MouseArea { anchors.fill: parent }
    }
    Rectangle {
        id: panel
        objectName: "panel"
        // A faded panel keeps its keys from the keyboard and the pad.
        enabled: opacity > 0.5
        width: (root.portrait ? 760 : 560) * root.u
        height: column.implicitHeight + 80 * root.u
        anchors.centerIn: parent
        radius: theme.radius * 2
        color: theme.panelSolid
        border.color: theme.panelEdge
        border.width: 2

        Column {
            id: column
            objectName: "buttons"
            anchors.centerIn: parent
            width: parent.width - 80 * root.u
            spacing: 18 * root.u
            component MenuButton: Button {
                width: column.width
                height: Math.max(84 * root.u, theme.touchTarget)
                font.family: theme.bodyFamily
                font.pixelSize: 34 * root.u
            }
            Text {
                width: column.width
                horizontalAlignment: Text.AlignHCenter
                text: Texts.of("paused_title")
                color: theme.gold
                font.family: theme.titleFamily
                font.pixelSize: 50 * root.u
            }
            MenuButton { objectName: "resumeButton"; text: Texts.of("pausemenu_resume"); onClicked: root.HideDialog() }
            MenuButton { objectName: "audioButton"; text: Texts.of("ui_button_settings_audio"); onClicked: root.OnAudioSettingsPressed() }
            MenuButton { objectName: "gameButton"; text: Texts.of("ui_button_settings_game"); onClicked: root.OnGameSettingsPressed() }
            MenuButton { objectName: "graphicsButton"; text: Texts.of("ui_button_settings_graphics"); onClicked: root.OnGraphicsSettingsPressed() }
            MenuButton { objectName: "manualButton"; text: Texts.of("ui_manual"); onClicked: root.OnManualPressed() }
            MenuButton { objectName: "leaveButton"; text: Texts.of("ui_button_leave_game"); onClicked: root.LeaveGame() }
        }
    }
}
