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

    // A phone-narrow panel puts each label above its control; a panel taller than the screen
    // scrolls (shrinking it would take the controls under a fingertip's size).
    readonly property bool narrow: width < 600
    Rectangle {
        id: backdrop
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0.0; color: Qt.lighter(backdrop.palette.window, 1.3) }
            GradientStop { position: 1.0; color: Qt.darker(backdrop.palette.window, 1.4) }
        }
    }
    Flickable {
        anchors.fill: parent
        contentWidth: width
        contentHeight: Math.max(height, card.height + 32)
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { }
    Plate {
        id: card
        anchors.horizontalCenter: parent.horizontalCenter
        y: Math.max(16, (panel.height - height) / 2)
        width: Math.min(panel.width - (panel.narrow ? 24 : 48), 960)
        height: column.implicitHeight + (panel.narrow ? 48 : 80)
        radius: 24
        Column {
            id: column
            anchors.centerIn: parent
            width: parent.width - (panel.narrow ? 40 : 80)
            spacing: panel.narrow ? 14 : 22
            TitleText { text: "Settings"; width: parent.width; font.pixelSize: 46 }

            component KtSwitch: Switch { }
            component Row2: Item {
                property alias label: labelText.text
                default property alias control: holder.data
                width: column.width
                height: panel.narrow ? 100 : 64
                Text {
                    id: labelText
                    y: panel.narrow ? 0 : (parent.height - height) / 2
                    color: palette.windowText
                    font.pixelSize: panel.narrow ? 24 : 30
                }
                Item {
                    id: holder
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    width: panel.narrow ? parent.width : parent.width * 0.5
                    height: panel.narrow ? 60 : parent.height
                }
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
                    Text { width: Math.min(200, column.width * (panel.narrow ? 1 : 0.5) - 160); elide: Text.ElideRight; horizontalAlignment: Text.AlignHCenter; anchors.verticalCenter: parent.verticalCenter; text: panel.languageName; color: palette.windowText; font.pixelSize: 30 }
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
}
