import QtQuick
import QtQuick.Controls
import Tarn
import KessaTarn.Dialogs

// The settings controls of a desktop settings panel, as a player sees them.
DesktopSettingsUI {
    id: panel
    objectName: "settings"
    anchors.fill: parent
    focusLossToggle: focusPause

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0.0; color: "#1b2a24" }
            GradientStop { position: 1.0; color: "#0b1210" }
        }
    }
    Plate {
        id: card
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 960)
        height: column.implicitHeight + 80
        scale: Math.min(1, (panel.height - 32) / height)
        radius: 24
        Column {
            id: column
            anchors.centerIn: parent
            width: parent.width - 80
            spacing: 22
            TitleText { text: "Settings"; width: parent.width; font.pixelSize: 46 }

            component KtSwitch: Switch { }
            component Row2: Item {
                property alias label: labelText.text
                default property alias control: holder.data
                width: column.width
                height: 64
                Text { id: labelText; anchors.verticalCenter: parent.verticalCenter; color: palette.windowText; font.pixelSize: 30 }
                Item { id: holder; anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter; width: parent.width * 0.5; height: parent.height }
            }

            Row2 { label: "Music"; Slider { objectName: "music"; anchors.fill: parent; from: 0; to: 1; value: 0.7; onMoved: panel.ChangeMusicVolume(value) } }
            Row2 { label: "Sound effects"; Slider { objectName: "sfx"; anchors.fill: parent; from: 0; to: 1; value: 0.5; onMoved: panel.ChangeSFXVolume(value) } }
            Row2 {
                label: "Performance"
                Slider { objectName: "performance"; anchors.fill: parent; from: 0; to: 2; stepSize: 1; snapMode: Slider.SnapAlways }
            }
            Row2 { label: "Fast animations"; KtSwitch { objectName: "fastMode"; anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter } }
            Row2 { label: "Particle effects"; KtSwitch { objectName: "particles"; anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter } }
            Row2 {
                label: "Pause when unfocused"
                KtSwitch { id: focusPause; objectName: "focusPause"; anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter; onToggled: panel.SelectOutOfFocusOption() }
            }
            Row2 {
                label: "Language"
                Row {
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 16
                    Button { text: "\u2039"; font.pixelSize: 30; width: 64; onClicked: panel.ChangeLanguageLeft() }
                    Text { width: 200; horizontalAlignment: Text.AlignHCenter; anchors.verticalCenter: parent.verticalCenter; text: panel.languageName; color: palette.windowText; font.pixelSize: 30 }
                    Button { text: "\u203a"; font.pixelSize: 30; width: 64; onClicked: panel.ChangeLanguageRight() }
                }
            }
            Row2 { label: "Windowed"; KtSwitch { objectName: "windowed"; anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter } }
            Row2 {
                label: "Resolution"
                ComboBox { objectName: "resolution"; anchors.fill: parent; font.pixelSize: 26 }
            }
        }
    }
}
