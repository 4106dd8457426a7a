import QtQuick
import QtQuick.Controls
import KessaTarn.App

KTAudioSettingsDialogRoot {
    id: root
    objectName: "audioSettingsPage"
    width: parent ? parent.width : 1920
    height: parent ? parent.height : 1080

    SettingsPageFrame {
        id: frame
        title: Texts.of("ui_button_settings_audio")
        onBack: root.HideDialog()
        KTAudioSettingsUI {
            id: panel
            objectName: "settingsUI"
            width: frame.rowWidth
            height: audioRows.implicitHeight
            bgmSlider: music
            sfxSlider: sfx
            Column {
                id: audioRows
                width: parent.width
                spacing: 26 * frame.u
                SettingsRow {
                    label: Texts.of("ui_settings_music")
                    help: Texts.of("settings_music_help")
                    Slider { id: music; objectName: "musicSlider"; anchors.fill: parent; from: 0; to: 1; onMoved: panel.SetMusicVolume(); onPressedChanged: if (!pressed) panel.OnPointerUp() }
                }
                SettingsRow {
                    label: Texts.of("ui_settings_sfx")
                    help: Texts.of("settings_sfx_help")
                    Slider { id: sfx; objectName: "sfxSlider"; anchors.fill: parent; from: 0; to: 1; onMoved: panel.SetSFXVolume(); onPressedChanged: if (!pressed) panel.OnPointerUp() }
                }
            }
        }
    }
}
