import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KessaTarn.App

KTGameConfigSceneRoot {
    id: root
    objectName: "gameConfigScene"
    width: parent ? parent.width : 1920
    height: parent ? parent.height : 1080
    // One column on a phone held upright; a tablet, either way up, has the desktop layout, its
    // unit taken from a 4:3 part of an upright screen so that it fits the width.
    readonly property bool portrait: phoneForm && height > width
    readonly property real u: theme.layoutUnit(width, portrait ? height : Math.min(height, width * 0.75))
    readonly property real px: Math.max(26 * u, 14)

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: "#1d2a22" }
            GradientStop { position: 1; color: theme.background }
        }
    }

    Text {
        id: heading
        x: 60 * root.u
        y: 40 * root.u
        text: Texts.of("gameconfig_title")
        color: theme.gold
        font.family: theme.titleFamily
        font.pixelSize: Math.max(56 * root.u, 20)
    }

    GridLayout {
        id: seatsGrid
        objectName: "seats"
        x: 60 * root.u
        y: heading.y + heading.height + 30 * root.u
        width: root.portrait ? root.width - 120 * root.u : root.width - 60 * root.u - options.width - 120 * root.u
        // Never lower than its seats: a seat's contents (its level slider last) stay in its panel.
        height: Math.max(implicitHeight, root.portrait ? Math.min(root.height * 0.4, 760 * root.u)
                                                       : Math.min(root.height - y - 200 * root.u, 640 * root.u))
        columns: 2
        rowSpacing: 24 * root.u
        columnSpacing: 24 * root.u

        Repeater {
            model: root.seats
            delegate: Rectangle {
                id: seat
                required property var modelData
                readonly property bool on: modelData.configType !== 0
                objectName: "seat" + modelData.clanIdx
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.minimumHeight: seatContent.implicitHeight + 2 * seatContent.anchors.margins
                Layout.preferredHeight: Layout.minimumHeight
                radius: theme.radius * 2
                color: Qt.rgba(theme.panel.r, theme.panel.g, theme.panel.b, seat.on ? 0.96 : 0.6)
                border.color: seat.on ? modelData.clanColour : theme.panelEdge
                border.width: seat.on ? 4 : 2

                ColumnLayout {
                    id: seatContent
                    anchors.fill: parent
                    anchors.margins: 22 * root.u
                    spacing: 12 * root.u
                    RowLayout {
                        spacing: 14 * root.u
                        Rectangle {
                            Layout.preferredWidth: 36 * root.u
                            Layout.preferredHeight: 36 * root.u
                            radius: width / 2
                            color: seat.modelData.clanColour
                            opacity: seat.on ? 1 : 0.3
                        }
                        Text {
                            Layout.fillWidth: true
                            text: seat.modelData.clanName
                            color: seat.on ? theme.text : theme.textDim
                            font.family: theme.bodyFamily
                            font.pixelSize: root.px
                            elide: Text.ElideRight
                        }
                    }
                    Button {
                        objectName: "typeButton"
                        Layout.fillWidth: true
                        Layout.preferredHeight: Math.max(64 * root.u, theme.touchTarget)
                        font.family: theme.bodyFamily
                        font.pixelSize: root.px
                        text: [Texts.of("gameconfig_off"), Texts.of("gameconfig_ai"), Texts.of("gameconfig_human")][seat.modelData.configType]
                        onClicked: root.CyclePlayerType(seat.modelData.clanIdx)
                    }
                    Text {
                        objectName: "nameLabel"
                        visible: seat.on
                        Layout.fillWidth: true
                        text: seat.modelData.playerName
                        color: theme.text
                        font.family: theme.bodyFamily
                        font.pixelSize: root.px
                        elide: Text.ElideRight
                    }
                    Button {
                        objectName: "editNameButton"
                        visible: seat.on && seat.modelData.nameEditable
                        Layout.fillWidth: true
                        Layout.preferredHeight: Math.max(56 * root.u, theme.touchTarget)
                        font.pixelSize: Math.max(22 * root.u, 12)
                        text: Texts.of("gameconfig_rename")
                        onClicked: root.EditName(seat.modelData.clanIdx)
                    }
                    Text {
                        visible: seat.modelData.configType === 1
                        text: [Texts.of("difficulty_novice"), Texts.of("difficulty_apprentice"), Texts.of("difficulty_adept"),
                               Texts.of("difficulty_expert"), Texts.of("difficulty_master")][seat.modelData.difficulty]
                        color: theme.textDim
                        font.family: theme.bodyFamily
                        font.pixelSize: Math.max(22 * root.u, 12)
                    }
                    Slider {
                        objectName: "difficultySlider"
                        visible: seat.modelData.configType === 1
                        Layout.fillWidth: true
                        from: 0
                        to: 4
                        stepSize: 1
                        snapMode: Slider.SnapAlways
                        value: seat.modelData.difficulty
                        onMoved: root.SetDifficulty(seat.modelData.clanIdx, value)
                    }
                    Item { Layout.fillHeight: true }
                }
            }
        }
    }

    Item {
        id: options
        // The options' smallest text is 17 of their units: never under 12 pixels on screen.
        readonly property real fit: root.portrait ? root.width / 1080 * 1.3
                                                  : Math.max(12 / 17, Math.min(root.u * 1.25, root.width * 0.36 / 560))
        width: optionsLoader.item ? optionsLoader.item.implicitWidth * fit : 0
        height: optionsLoader.item ? optionsLoader.item.implicitHeight * fit : 0
        x: root.portrait ? (root.width - width) / 2 : root.width - width - 60 * root.u
        y: root.portrait ? seatsGrid.y + seatsGrid.height + 30 * root.u : seatsGrid.y
        Loader {
            id: optionsLoader
            objectName: "optionsLoader"
            source: "qrc:/kt/card-widgets/KTGameConfigUI.qml"
            scale: options.fit
            transformOrigin: Item.TopLeft
            onLoaded: item.objectName = "gameConfigUI"
        }
    }

    Row {
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 60 * root.u
        spacing: 24 * root.u
        Button {
            objectName: "backButton"
            width: 260 * root.u
            height: Math.max(84 * root.u, theme.touchTarget)
            font.family: theme.bodyFamily
            font.pixelSize: Math.max(32 * root.u, 14)
            text: Texts.of("ui_common_back")
            onClicked: root.LeaveGame()
        }
        Button {
            objectName: "startButton"
            width: 320 * root.u
            height: Math.max(84 * root.u, theme.touchTarget)
            font.family: theme.bodyFamily
            font.pixelSize: Math.max(32 * root.u, 14)
            text: Texts.of("ui_common_start")
            enabled: root.startEnabled
            onClicked: root.StartGame()
        }
    }

    // The per-set options, over the screen.
    KTExpansionSettingsDialogRoot {
        id: expansionDialog
        objectName: "expansionSettingsDialog"
        anchors.fill: parent
        visible: false
        Rectangle { anchors.fill: parent; color: "#a0000000" }
        MouseArea { anchors.fill: parent; onClicked: expansionDialog.OnCancelPressed() }
        Rectangle {
            width: Math.min(parent.width - 80 * root.u, 720 * root.u)
            height: dialogColumn.implicitHeight + 64 * root.u
            anchors.centerIn: parent
            radius: theme.radius * 2
            color: Qt.rgba(theme.panel.r, theme.panel.g, theme.panel.b, 1)
            border.color: theme.panelEdge
            border.width: 2
            MouseArea { anchors.fill: parent }
            ColumnLayout {
                id: dialogColumn
                anchors.fill: parent
                anchors.margins: 32 * root.u
                spacing: 20 * root.u
                Text {
                    objectName: "expansionTitle"
                    text: expansionDialog.title
                    color: theme.gold
                    font.family: theme.titleFamily
                    font.pixelSize: Math.max(44 * root.u, 18)
                }
                Switch {
                    objectName: "leadersToggle"
                    visible: expansionDialog.leadersVisible
                    Layout.preferredHeight: Math.max(64 * root.u, theme.touchTarget)
                    text: Texts.of("expansion_option_leaders")
                    font.pixelSize: root.px
                    checked: expansionDialog.leadersOn
                    enabled: expansionDialog.togglesEnabled
                    onToggled: expansionDialog.ToggleLeaders(checked)
                }
                Switch {
                    objectName: "amuletsToggle"
                    visible: expansionDialog.amuletsVisible
                    Layout.preferredHeight: Math.max(64 * root.u, theme.touchTarget)
                    text: Texts.of("expansion_option_amulets")
                    font.pixelSize: root.px
                    checked: expansionDialog.amuletsOn
                    enabled: expansionDialog.togglesEnabled
                    onToggled: expansionDialog.ToggleAmulets(checked)
                }
                Button {
                    objectName: "closeButton"
                    Layout.alignment: Qt.AlignRight
                    Layout.preferredHeight: Math.max(72 * root.u, theme.touchTarget)
                    Layout.preferredWidth: 240 * root.u
                    font.pixelSize: root.px
                    text: Texts.of("ui_common_close")
                    onClicked: expansionDialog.OnCancelPressed()
                }
            }
        }
    }
}
