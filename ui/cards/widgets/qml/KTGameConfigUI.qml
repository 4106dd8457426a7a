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
        GridLayout {
            Layout.fillWidth: true
            columns: 2
            columnSpacing: 12
            rowSpacing: 6
            Switch {
                objectName: "starwickToggle"
                Layout.fillWidth: true
                text: "Starwick"
                checked: panel.enabledExpansions & 1
                enabled: panel.mayEdit
                onToggled: panel.ToggleExpansionStwk(checked)
            }
            Item { implicitWidth: 1; implicitHeight: 1 }
            Switch {
                objectName: "briarmoorToggle"
                Layout.fillWidth: true
                text: "Briarmoor"
                checked: panel.enabledExpansions & 2
                enabled: panel.mayEdit
                onToggled: panel.ToggleExpansionBrmr(checked)
            }
            Button {
                objectName: "briarmoorOptions"
                text: "Options"
                opacity: panel.briarmoorOptionsVisible ? 1 : 0
                enabled: panel.briarmoorOptionsVisible
                onClicked: panel.OpenExpansionOptionsBRMR()
            }
            Switch {
                objectName: "skyloomToggle"
                Layout.fillWidth: true
                text: "Skyloom"
                checked: panel.enabledExpansions & 4
                enabled: panel.mayEdit
                onToggled: panel.ToggleExpansionSKLM(checked)
            }
            Button {
                objectName: "skyloomOptions"
                text: "Options"
                opacity: panel.skyloomOptionsVisible ? 1 : 0
                enabled: panel.skyloomOptionsVisible
                onClicked: panel.OpenExpansionOptionsSKLM()
            }
        }
    }
}
