import QtQuick
import QtQuick.Controls
import KessaTarn.App

KTMultiplayerConfigSceneRoot {
    id: root
    objectName: "roomSetup"
    width: parent ? parent.width : 1920
    height: parent ? parent.height : 1080
    // One column on a phone held upright; a tablet, either way up, has the desktop layout, its
    // unit taken from a 4:3 part of an upright screen so that it fits the width.
    readonly property bool portrait: phoneForm && height > width
    readonly property real u: theme.layoutUnit(width, portrait ? height : Math.min(height, width * 0.75))
    readonly property real textPx: Math.max(30 * u, 13)

    Rectangle {
        id: panel
        objectName: "slidingPanel"
        property real offset: 850
        enabled: opacity > 0.5 && offset < 425
        // Never wider than the screen: on a phone its edges and its keys stayed off it.
        width: Math.min((root.portrait ? 980 : 1200) * root.u, root.width - 56 * root.u)
        height: Math.min(root.height - (root.portrait ? 240 : 120) * root.u, (root.portrait ? 1600 : 960) * root.u)
        x: root.portrait ? (root.width - width) / 2 + (offset + 90) * root.u : root.width - width + offset * root.u
        // Over the game-mode menu, which stays where it is beneath (at the foot of an upright
        // screen).
        y: root.portrait ? root.height - height - 120 * root.u : (root.height - height) / 2
        radius: theme.radius * 2
        color: Qt.rgba(theme.panel.r, theme.panel.g, theme.panel.b, 1)
        border.color: theme.panelEdge
        border.width: 2

        Column {
            id: column
            anchors.fill: parent
            anchors.margins: 40 * root.u
            spacing: 18 * root.u

            Item {
                width: parent.width
                height: Math.max(kindText.implicitHeight, kindButton.visible ? kindButton.height : 0)
                Text {
                    id: kindText
                    objectName: "roomKindText"
                    // Centred, or on an upright screen beside the leader's button.
                    readonly property real room: parent.width - 2 * (kindButton.visible ? kindButton.width + 12 * root.u : 0)
                    anchors.verticalCenter: parent.verticalCenter
                    x: root.portrait && kindButton.visible ? 0 : (parent.width - width) / 2
                    width: root.portrait && kindButton.visible ? parent.width - kindButton.width - 12 * root.u : room
                    horizontalAlignment: Text.AlignHCenter
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    text: root.privateRoom ? Texts.of("TBN_private_game") : Texts.of("TBN_public_game")
                    color: theme.gold
                    font.family: theme.titleFamily
                    font.pixelSize: Math.max(44 * root.u, 14)
                }
                // The leader's: the room listed in the lobby, or found by its key only.
                Button {
                    id: kindButton
                    objectName: "roomKindButton"
                    leftPadding: 4; rightPadding: 4
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.leader
                    width: Math.max(240 * root.u, theme.touchTarget * 3)
                    height: Math.max(64 * root.u, theme.touchTarget)
                    text: root.privateRoom ? Texts.of("ui_multiplayer_make_public") : Texts.of("ui_multiplayer_make_private")
                    font.pixelSize: Math.max(24 * root.u, 12)
                    onClicked: root.TogglePrivate()
                }
            }
            Text {
                objectName: "roomKeyText"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                textFormat: Text.PlainText
                text: Texts.of("ui_multiplayer_sharecodecaption").replace("{n}", root.roomKey)
                color: theme.text
                font.family: theme.bodyFamily
                font.pixelSize: Math.max(28 * root.u, 13)
                elide: Text.ElideMiddle
            }
            Grid {
                id: body
                width: parent.width
                height: column.height - y - buttons.height - column.spacing
                columns: root.portrait ? 1 : 2
                spacing: 20 * root.u
                readonly property real cellWidth: root.portrait ? width : (width - spacing) / 2
                readonly property real cellHeight: root.portrait ? (height - spacing) / 2 : height

                Rectangle {
                    width: body.cellWidth
                    height: body.cellHeight
                    color: Qt.rgba(0, 0, 0, 0.25)
                    radius: theme.radius
                    ListView {
                        id: memberList
                        objectName: "memberList"
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.top: parent.top
                        anchors.bottom: computerRow.top
                        anchors.margins: 16 * root.u
                        spacing: 10 * root.u
                        clip: true
                        model: root.members
                        delegate: Rectangle {
                            width: memberList.width
                            height: Math.max(72 * root.u, theme.touchTarget)
                            radius: theme.radius
                            color: modelData.local ? Qt.rgba(theme.accent.r, theme.accent.g, theme.accent.b, 0.18) : Qt.rgba(1, 1, 1, 0.05)
                            Text {
                                anchors.left: parent.left
                                anchors.leftMargin: 18 * root.u
                                anchors.verticalCenter: parent.verticalCenter
                                width: parent.width * 0.55
                                elide: Text.ElideRight
                                textFormat: Text.PlainText
                                text: modelData.name
                                color: theme.text
                                font.family: theme.bodyFamily
                                font.pixelSize: root.textPx
                            }
                            Text {
                                anchors.right: parent.right
                                anchors.rightMargin: 18 * root.u
                                anchors.verticalCenter: parent.verticalCenter
                                textFormat: Text.PlainText
                                text: (modelData.leader ? "★ " : "")
                                      + (modelData.spectator ? Texts.of("name_suffix_spectator")
                                                             : (modelData.ready ? Texts.of("ui_multiplayer_ready") : Texts.of("ui_multiplayer_waiting")))
                                color: modelData.ready ? theme.accent : theme.textDim
                                font.family: theme.bodyFamily
                                font.pixelSize: Math.max(26 * root.u, 13)
                            }
                        }
                    }
                    Row {
                        id: computerRow
                        objectName: "computerSeats"
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.bottom: parent.bottom
                        anchors.margins: 16 * root.u
                        height: Math.max(70 * root.u, theme.touchTarget)
                        spacing: 12 * root.u
                        Text {
                            width: parent.width - 2 * (seatButton.width + parent.spacing)
                            anchors.verticalCenter: parent.verticalCenter
                            textFormat: Text.PlainText
                            text: Texts.of("gameconfig_ai") + " × " + root.computerSeats
                            color: theme.text
                            font.family: theme.bodyFamily
                            font.pixelSize: Math.max(26 * root.u, 13)
                        }
                        Button {
                            objectName: "removeComputerButton"
                            leftPadding: 4; rightPadding: 4
                            width: seatButton.width
                            height: parent.height
                            visible: root.leader
                            enabled: root.computerSeats > 0
                            text: "−"
                            font.pixelSize: root.textPx
                            onClicked: root.RemoveComputerSeat()
                        }
                        Button {
                            id: seatButton
                            objectName: "addComputerButton"
                            leftPadding: 4; rightPadding: 4
                            width: Math.max(70 * root.u, theme.touchTarget)
                            height: parent.height
                            visible: root.leader
                            enabled: root.canAddComputer
                            text: "+"
                            font.pixelSize: root.textPx
                            onClicked: root.AddComputerSeat()
                        }
                    }
                }
                Rectangle {
                    objectName: "chatPanel"
                    width: body.cellWidth
                    height: body.cellHeight
                    color: Qt.rgba(0, 0, 0, 0.35)
                    radius: theme.radius
                    ListView {
                        id: chatList
                        objectName: "chatList"
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.top: parent.top
                        anchors.bottom: chatInput.top
                        anchors.margins: 16 * root.u
                        spacing: 6 * root.u
                        clip: true
                        model: root.chatLines
                        onCountChanged: positionViewAtEnd()
                        delegate: Text {
                            width: chatList.width
                            wrapMode: Text.Wrap
                            textFormat: Text.PlainText
                            text: modelData.system ? modelData.text : modelData.name + ": " + modelData.text
                            color: modelData.colour
                            font.family: theme.bodyFamily
                            font.pixelSize: Math.max(26 * root.u, 13)
                        }
                    }
                    TextField {
                        id: chatInput
                        objectName: "chatInput"
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.bottom: parent.bottom
                        anchors.margins: 16 * root.u
                        height: Math.max(70 * root.u, theme.touchTarget)
                        maximumLength: 200
                        placeholderText: Texts.of("ui_enter_text_prompt")
                        font.family: theme.bodyFamily
                        font.pixelSize: Math.max(26 * root.u, 13)
                        onAccepted: { root.SendChat(text); text = "" }
                    }
                    Rectangle {
                        objectName: "unreadBadge"
                        visible: root.unread !== ""
                        anchors.right: parent.right
                        anchors.top: parent.top
                        anchors.margins: -12 * root.u
                        width: Math.max(56 * root.u, badgeText.implicitWidth + 20 * root.u)
                        height: 56 * root.u
                        radius: height / 2
                        color: theme.danger
                        Text {
                            id: badgeText
                            anchors.centerIn: parent
                            textFormat: Text.PlainText
                            text: root.unread
                            color: "white"
                            font.family: theme.bodyFamily
                            font.pixelSize: Math.max(26 * root.u, 13)
                        }
                    }
                }
            }
            Row {
                id: buttons
                width: parent.width
                spacing: 16 * root.u
                component RoomButton: Button {
                    // The leader's start button makes a third.
                    width: root.leader ? (buttons.width - 2 * buttons.spacing) / 3 : (buttons.width - buttons.spacing) / 2
                    height: Math.max(80 * root.u, theme.touchTarget)
                    // A phone's third of the width holds the words only with little padding.
                    leftPadding: 4; rightPadding: 4
                    font.family: theme.bodyFamily
                    font.pixelSize: root.textPx
                }
                RoomButton {
                    objectName: "readyButton"
                    text: root.ready ? Texts.of("ui_multiplayer_not_ready") : Texts.of("ui_multiplayer_ready")
                    enabled: !root.spectator
                    onClicked: root.ToggleReady()
                }
                RoomButton {
                    objectName: "startButton"
                    text: Texts.of("ui_multiplayer_game_start")
                    visible: root.leader
                    enabled: root.canStart
                    onClicked: root.StartGame()
                }
                RoomButton { objectName: "leaveButton"; text: Texts.of("ui_leave_game"); onClicked: root.LeaveRoom() }
            }
        }
    }
}
