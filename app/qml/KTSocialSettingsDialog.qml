import QtQuick
import QtQuick.Controls
import KessaTarn.App

KTSocialSettingsDialogRoot {
    id: root
    objectName: "socialSettingsPage"
    width: parent ? parent.width : 1920
    height: parent ? parent.height : 1080

    SettingsPageFrame {
        id: frame
        title: Texts.of("ui_title_social_media")
        onBack: root.HideDialog()
        SettingsRow {
            label: Texts.of("settings_join_the_community")
            help: Texts.of("settings_community_help")
            Button { objectName: "communityButton"; anchors.fill: parent; font.pixelSize: 32 * frame.u; text: Texts.of("settings_open_link"); onClicked: root.OnCommunityPressed() }
        }
    }
}
