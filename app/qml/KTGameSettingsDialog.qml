import QtQuick
import QtQuick.Controls
import KessaTarn.App

KTGameSettingsDialogRoot {
    id: root
    objectName: "gameSettingsPage"
    width: parent ? parent.width : 1920
    height: parent ? parent.height : 1080

    SettingsPageFrame {
        id: frame
        title: Texts.of("ui_button_settings_game")
        onBack: root.HideDialog()
        KTGameSettingsUI {
            id: panel
            objectName: "settingsUI"
            width: frame.rowWidth
            height: gameRows.implicitHeight
            usableCardPromptsToggle: usable
            purchasableCardPromptToggle: purchasable
            purchasableCardsPromptFertileSoilToggle: soil
            undoPurchaseWarningToggle: undoWarning
            autoPlayerSwitchingToggle: switching
            focusLossToggle: focusPause
            Column {
                id: gameRows
                width: parent.width
                spacing: 26 * frame.u
                SettingsRow {
                    label: Texts.of("settings_language")
                    help: Texts.of("settings_language_help")
                    Row {
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 16 * frame.u
                        Button {
                            objectName: "languageLeft"
                            width: Math.max(72 * frame.u, theme.touchTarget); height: width
                            // The style's own label leaves a narrow key no room for the arrow.
                            contentItem: Text { text: "\u2039"; color: theme.text; font.pixelSize: 40 * frame.u; horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter }
                            onClicked: panel.ChangeLanguageLeft()
                        }
                        Text {
                            objectName: "languageName"
                            width: 260 * frame.u
                            anchors.verticalCenter: parent.verticalCenter
                            horizontalAlignment: Text.AlignHCenter
                            elide: Text.ElideRight
                            text: Texts.of("language_" + panel.languageName)
                            color: theme.text
                            font.family: theme.bodyFamily
                            font.pixelSize: 34 * frame.u
                        }
                        Button {
                            objectName: "languageRight"
                            width: Math.max(72 * frame.u, theme.touchTarget); height: width
                            // The style's own label leaves a narrow key no room for the arrow.
                            contentItem: Text { text: "\u203a"; color: theme.text; font.pixelSize: 40 * frame.u; horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter }
                            onClicked: panel.ChangeLanguageRight()
                        }
                    }
                }
                SettingsRow {
                    label: Texts.of("settings_usable_card_prompts")
                    help: Texts.of("settings_usable_card_prompts_tooltip")
                    Switch { id: usable; objectName: "usablePromptsToggle"; anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter; onToggled: panel.ToggleUsableCardPrompts(checked) }
                }
                SettingsRow {
                    label: Texts.of("settings_purchasable_card_prompts")
                    help: Texts.of("settings_purchasable_card_prompts_tooltip")
                    Switch { id: purchasable; objectName: "purchasablePromptsToggle"; anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter; onToggled: panel.TogglePurchasableCardPrompt(checked) }
                }
                SettingsRow {
                    visible: purchasable.checked
                    label: Texts.of("settings_purchasable_card_prompt_soil")
                    help: Texts.of("settings_purchasable_card_prompt_soil_tooltip")
                    Switch { id: soil; objectName: "soilPromptToggle"; anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter; onToggled: panel.TogglePurchasableCardPromptFertileSoil(checked) }
                }
                SettingsRow {
                    label: Texts.of("settings_undo_purchase_warning")
                    help: Texts.of("settings_undo_purchase_warning_tooltip")
                    Switch { id: undoWarning; objectName: "undoWarningToggle"; anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter; onToggled: panel.ToggleCannotUndoPurchaseWarning(checked) }
                }
                SettingsRow {
                    label: Texts.of("settings_auto_player_switching")
                    help: Texts.of("settings_auto_player_switching_tooltip")
                    Switch { id: switching; objectName: "autoSwitchToggle"; anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter; onToggled: panel.ToggleAutoPlayerSwitching(checked) }
                }
                SettingsRow {
                    label: Texts.of("settings_focus_loss_pause")
                    help: Texts.of("settings_focus_loss_pause_help")
                    Switch { id: focusPause; objectName: "focusPauseToggle"; anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter; onToggled: panel.SelectOutOfFocusOption() }
                }
                SettingsRow {
                    visible: root.achievementsResettable
                    label: Texts.of("settings_reset_achievements")
                    help: Texts.of("settings_reset_achievements_help")
                    Button { objectName: "resetAchievementsButton"; anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter; width: 260 * frame.u; height: Math.max(72 * frame.u, theme.touchTarget); font.pixelSize: 32 * frame.u; text: Texts.of("ui_button_reset"); onClicked: panel.ResetAchievements() }
                }
            }
        }
    }
}
