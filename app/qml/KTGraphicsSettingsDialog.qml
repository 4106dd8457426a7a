import QtQuick
import QtQuick.Controls
import KessaTarn.App

KTGraphicsSettingsDialogRoot {
    id: root
    objectName: "graphicsSettingsPage"
    width: parent ? parent.width : 1920
    height: parent ? parent.height : 1080

    SettingsPageFrame {
        id: frame
        title: Texts.of("ui_button_settings_graphics")
        onBack: root.HideDialog()
        SettingsRow {
            visible: root.displayInteractable
            label: Texts.of("settings_windowed")
            help: Texts.of("settings_windowed_help")
            Switch { objectName: "windowedToggle"; anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter; onToggled: root.SetWindowed(checked) }
        }
        SettingsRow {
            visible: root.displayInteractable && root.resolutionOptions.length > 0
            label: Texts.of("settings_resolution")
            help: Texts.of("settings_resolution_help")
            ComboBox {
                objectName: "resolutionCombo"
                anchors.fill: parent
                font.pixelSize: 32 * frame.u
                model: root.resolutionOptions
                onActivated: (index) => root.SelectResolution(index)
            }
        }
        SettingsRow {
            label: Texts.of("settings_fast_mode")
            help: Texts.of("settings_fast_mode_tooltip")
            Switch { objectName: "fastModeToggle"; anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter; onToggled: root.CommitFastMode() }
        }
        SettingsRow {
            label: Texts.of("settings_particles")
            help: Texts.of("settings_particles_tooltip")
            Switch { objectName: "particlesToggle"; anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter; onToggled: root.CommitParticles() }
        }
        SettingsRow {
            id: performanceRow
            label: Texts.of("ui_settings_battery_mode")
            help: Texts.of("settings_performance_help")
            controlHeight: Math.max(72 * frame.u, theme.touchTarget) + performanceName.height
            Slider {
                id: performance
                objectName: "performanceSlider"
                anchors.left: parent.left
                anchors.right: parent.right
                height: Math.max(72 * frame.u, theme.touchTarget)
                from: 0; to: 2; stepSize: 1; snapMode: Slider.SnapAlways
                onMoved: root.CommitPerformance()
            }
            Text {
                id: performanceName
                objectName: "performanceName"
                anchors.top: performance.bottom
                anchors.horizontalCenter: performance.horizontalCenter
                text: performance.value < 0.5 ? Texts.of("ui_settings_battery_saver")
                      : performance.value < 1.5 ? Texts.of("ui_settings_battery_balanced")
                      : Texts.of("ui_settings_battery_performance")
                color: theme.text
                font.family: theme.bodyFamily
                font.pixelSize: 30 * frame.u
            }
        }
    }
}
