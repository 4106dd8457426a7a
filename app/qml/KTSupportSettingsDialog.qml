import QtQuick
import QtQuick.Controls
import KessaTarn.App

KTSupportSettingsDialogRoot {
    id: root
    objectName: "supportSettingsPage"
    width: parent ? parent.width : 1920
    height: parent ? parent.height : 1080

    SettingsPageFrame {
        id: frame
        title: Texts.of("settings_support")
        onBack: root.HideDialog()
        SettingsRow {
            label: Texts.of("settings_userid_analytics")
            help: Texts.of("settings_userid_analytics_tooltip")
            Switch { objectName: "analyticsToggle"; anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter; onToggled: root.OnAnalyticsToggled(checked) }
        }
        SettingsRow {
            label: Texts.of("settings_user_data_bug_reports")
            help: Texts.of("settings_user_data_bug_reports_tooltip")
            Switch { objectName: "bugReportsToggle"; anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter; onToggled: root.OnBugReportsToggled(checked) }
        }
        SettingsRow {
            visible: root.privacyLinked
            label: Texts.of("settings_privacy_policy")
            help: Texts.of("settings_privacy_policy_help")
            Button { objectName: "privacyButton"; anchors.fill: parent; font.pixelSize: 32 * frame.u; text: Texts.of("settings_open_link"); onClicked: root.OnPrivacyPolicyPressed() }
        }
        SettingsRow {
            visible: root.feedbackLinked
            label: Texts.of("settings_feedback")
            help: Texts.of("settings_feedback_help")
            Button { objectName: "feedbackButton"; anchors.fill: parent; font.pixelSize: 32 * frame.u; text: Texts.of("settings_write_mail"); onClicked: root.ShowFeebackDialog() }
        }
    }
}
