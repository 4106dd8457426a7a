import QtQuick
import QtQuick.Controls
import KessaTarn.App

KTTitleDialogRoot {
    id: root
    objectName: "titleDialog"
    width: parent ? parent.width : 1920
    height: parent ? parent.height : 1080
    // One column on a phone held upright; a tablet, either way up, has the desktop layout, its
    // unit taken from a 4:3 part of an upright screen so that it fits the width.
    readonly property bool portrait: phoneForm && height > width
    readonly property real u: theme.layoutUnit(width, portrait ? height : Math.min(height, width * 0.75))

    Rectangle {
        id: panel
        objectName: "menuPanel"
        property real offset: 850
        // A panel slid away or faded out keeps its keys from the keyboard and the pad: Tab and
        // Space reach only the menu on screen.
        enabled: opacity > 0.5 && offset < 425
        width: (root.portrait ? 760 : 560) * root.u
        height: menu.implicitHeight + 80 * root.u
        x: root.portrait ? (root.width - width) / 2 + (offset + 90) * root.u : root.width - width + offset * root.u
        y: root.portrait ? root.height - height - 160 * root.u : (root.height - height) / 2
        radius: theme.radius * 2
        color: theme.panel
        border.color: theme.panelEdge
        border.width: 2

        Column {
            id: menu
            objectName: "buttons"
            anchors.centerIn: parent
            width: parent.width - 80 * root.u
            spacing: 18 * root.u
            component MenuButton: Button {
                width: menu.width
                height: Math.max(84 * root.u, theme.touchTarget)
                font.family: theme.bodyFamily
                font.pixelSize: 34 * root.u
            }
            MenuButton { objectName: "playButton"; text: Texts.of("ui_common_play"); onClicked: root.PlayButtonPressed() }
            MenuButton { objectName: "collectionButton"; text: Texts.of("ui_mycollection"); enabled: root.collectionEnabled; onClicked: root.CollectionButtonPressed() }
            MenuButton { objectName: "settingsButton"; text: Texts.of("settings_title"); enabled: root.settingsEnabled; onClicked: root.SettingsButtonPressed() }
            MenuButton { objectName: "manualButton"; text: Texts.of("ui_manual"); enabled: root.manualEnabled; onClicked: root.ManualButtonPressed() }
            MenuButton { objectName: "creditsButton"; text: Texts.of("settings_credits"); enabled: root.creditsEnabled; onClicked: root.CreditsButtonPressed() }
            MenuButton { objectName: "leaderboardButton"; text: Texts.of("leaderboards_title"); enabled: root.leaderboardsEnabled; onClicked: root.LeaderboardsButtonPressed() }
            MenuButton { objectName: "achievementsButton"; text: Texts.of("ui_achievements"); enabled: root.achievementsEnabled; onClicked: root.AchievementsButtonPressed() }
            MenuButton { objectName: "exitButton"; text: Texts.of("ui_exit_game"); onClicked: root.ExitGame() }
        }
    }
}
