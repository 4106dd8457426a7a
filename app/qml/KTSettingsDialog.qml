import QtQuick
import QtQuick.Controls
import KessaTarn.App

// The settings menu: slides in where the title's menu stands, over it.
KTSettingsDialogRoot {
    id: root
    objectName: "settingsDialog"
    width: parent ? parent.width : 1920
    height: parent ? parent.height : 1080
    // One column on a phone held upright; a tablet, either way up, has the desktop layout, its
    // unit taken from a 4:3 part of an upright screen so that it fits the width.
    readonly property bool portrait: phoneForm && height > width
    readonly property real u: theme.layoutUnit(width, portrait ? height : Math.min(height, width * 0.75))

    Rectangle {
        id: panel
        objectName: "panel"
        property real offset: 850
        enabled: opacity > 0.5 && offset < 425
        width: (root.portrait ? 760 : 560) * root.u
        height: column.implicitHeight + 80 * root.u
        x: root.portrait ? (root.width - width) / 2 + (offset + 90) * root.u : root.width - width + offset * root.u
        y: root.portrait ? root.height - height - 160 * root.u : (root.height - height) / 2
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
                text: Texts.of("settings_title")
                color: theme.gold
                font.family: theme.titleFamily
                font.pixelSize: 50 * root.u
            }
            MenuButton { objectName: "audioButton"; text: Texts.of("ui_button_settings_audio"); onClicked: root.ShowAudioSettingsDialog() }
            MenuButton { objectName: "gameButton"; text: Texts.of("ui_button_settings_game"); onClicked: root.ShowGameSettingsDialog() }
            MenuButton { objectName: "graphicsButton"; text: Texts.of("ui_button_settings_graphics"); onClicked: root.ShowGraphicsSettingsDialog() }
            MenuButton { objectName: "socialButton"; visible: root.communityLinked; text: Texts.of("ui_title_social_media"); onClicked: root.ShowSocialMediaDialog() }
            MenuButton { objectName: "supportButton"; text: Texts.of("settings_support"); onClicked: root.ShowSupportDialog() }
            MenuButton { objectName: "creditsButton"; text: Texts.of("settings_credits"); onClicked: root.ShowCreditsDialog() }
            MenuButton { objectName: "closeButton"; text: Texts.of("ui_common_back"); onClicked: root.HideDialog() }
            Text {
                objectName: "buildVersion"
                width: column.width
                horizontalAlignment: Text.AlignHCenter
                text: root.buildVersion
                color: theme.textDim
                font.family: theme.bodyFamily
                font.pixelSize: 28 * root.u
            }
        }
    }
}
