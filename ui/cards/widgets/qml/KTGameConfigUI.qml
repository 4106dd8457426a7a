import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KessaTarn.CardWidgets

// The game set-up options: length of the game, the online turn timer, the expansion sets.
KTGameConfigUI {
    id: panel
    implicitWidth: 560
    implicitHeight: layout.implicitHeight + 48

    Rectangle {
        anchors.fill: parent
        radius: theme.radius
        color: Qt.rgba(theme.panel.r, theme.panel.g, theme.panel.b, 1)
        border.color: theme.panelEdge
        border.width: 2
    }

    ColumnLayout {
        id: layout
        anchors.fill: parent
        anchors.margins: 24
        spacing: 14

        Text {
            text: "Game options"
            color: theme.gold
            font.family: theme.titleFamily
            font.pixelSize: 28
            font.bold: true
        }

        Text { text: "Game length"; color: theme.textDim; font.family: theme.bodyFamily; font.pixelSize: 17 }
        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            Slider {
                id: vpSlider
                objectName: "vpPoolSize"
                Layout.fillWidth: true
                from: 0; to: 2; stepSize: 1; snapMode: Slider.SnapAlways
                value: panel.vpScalar
                enabled: panel.mayEdit
                onMoved: panel.UpdateVPScalar(value)
            }
            Text {
                Layout.preferredWidth: 110
                text: ["Short", "Standard", "Long"][panel.vpScalar]
                color: theme.text
                font.family: theme.bodyFamily
                font.pixelSize: 18
            }
        }

        RowLayout {
            objectName: "onlineOptions"
            visible: panel.online
            Layout.fillWidth: true
            spacing: 10
            Text {
                Layout.fillWidth: true
                text: "Turn timer"
                color: theme.textDim
                font.family: theme.bodyFamily
                font.pixelSize: 17
            }
            Button {
                objectName: "turnTimerDecrease"
                implicitWidth: 44
                text: "\u2212"
                visible: panel.mayEdit
                onClicked: panel.SubtractTurnTime()
            }
            Text {
                objectName: "turnTimerLabel"
                Layout.preferredWidth: 64
                horizontalAlignment: Text.AlignHCenter
                text: panel.turnTimerOn ? panel.turnTimerText + " s" : panel.turnTimerText
                color: theme.text
                font.family: theme.bodyFamily
                font.pixelSize: 18
            }
            Button {
                objectName: "turnTimerIncrease"
                implicitWidth: 44
                text: "+"
                visible: panel.mayEdit
                onClicked: panel.AddTurnTime()
            }
            Switch {
                objectName: "turnTimerToggle"
                checked: panel.turnTimerOn
                enabled: panel.mayEdit
                onToggled: panel.ToggleTurnTimer(checked)
            }
        }

        Text { text: "Expansions"; color: theme.textDim; font.family: theme.bodyFamily; font.pixelSize: 17 }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 6
            Repeater {
                model: panel.sets
                RowLayout {
                    required property var modelData
                    Layout.fillWidth: true
                    spacing: 12
                    Rectangle {
                        implicitWidth: 12
                        implicitHeight: 12
                        radius: 6
                        color: modelData.colour
                        border.color: modelData.edge
                        border.width: 2
                    }
                    Switch {
                        objectName: modelData.name + "Toggle"
                        Layout.fillWidth: true
                        text: modelData.title
                        checked: panel.enabledExpansions & modelData.flag
                        enabled: panel.mayEdit
                        onToggled: panel.ToggleSetFlag(modelData.flag, checked)
                    }
                    Button {
                        objectName: modelData.name + "Options"
                        visible: modelData.hasOptions
                        text: "Options"
                        opacity: panel.optionsShownFlags & modelData.flag ? 1 : 0
                        enabled: panel.optionsShownFlags & modelData.flag
                        onClicked: panel.OpenSetOptionsFlag(modelData.flag)
                    }
                }
            }
        }
    }
}
