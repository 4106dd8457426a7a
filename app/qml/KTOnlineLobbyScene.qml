import QtQuick
import QtQuick.Controls
import KessaTarn.App

KTOnlineLobbySceneRoot {
    id: root
    objectName: "onlineLobby"
    width: parent ? parent.width : 1920
    height: parent ? parent.height : 1080
    // One column on a phone held upright; a tablet, either way up, has the desktop layout, its
    // unit taken from a 4:3 part of an upright screen so that it fits the width.
    readonly property bool portrait: phoneForm && height > width
    readonly property real u: theme.layoutUnit(width, portrait ? height : Math.min(height, width * 0.75))
    readonly property real textPx: Math.max(30 * u, 13)

    Shortcut { sequence: "F5"; enabled: root.shown; onActivated: root.RefreshRoomData() }

    Rectangle {
        id: panel
        objectName: "slidingPanel"
        property real offset: 850
        enabled: opacity > 0.5 && offset < 425
        // Never wider than the screen: on a phone its edges and its keys stayed off it.
        width: Math.min((root.portrait ? 980 : 900) * root.u, root.width - 56 * root.u)
        height: Math.min(root.height - (root.portrait ? 240 : 120) * root.u, (root.portrait ? 1500 : 960) * root.u)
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
            spacing: 20 * root.u

            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                textFormat: Text.PlainText
                text: Texts.of("ui_multiplayer_title")
                color: theme.gold
                font.family: theme.titleFamily
                font.pixelSize: Math.max(44 * root.u, 14)
            }
            Row {
                width: parent.width
                spacing: 16 * root.u
                TextField {
                    id: keyField
                    objectName: "roomKeyField"
                    width: parent.width - joinButton.width - parent.spacing
                    height: Math.max(80 * root.u, theme.touchTarget)
                    placeholderText: Texts.of("ui_multiplayer_room_key")
                    maximumLength: 20
                    font.family: theme.bodyFamily
                    font.pixelSize: root.textPx
                    text: root.roomKey
                    onTextEdited: root.roomKey = text
                    onAccepted: root.JoinTypedKey()
                }
                Button {
                    id: joinButton
                    objectName: "joinButton"
                    width: 220 * root.u
                    height: keyField.height
                    text: Texts.of("ui_multiplayer_join")
                    enabled: root.online && !root.joining
                    font.family: theme.bodyFamily
                    font.pixelSize: root.textPx
                    onClicked: root.JoinTypedKey()
                }
            }
            Rectangle {
                objectName: "roomListFrame"
                width: parent.width
                height: column.height - y - buttons.height - noticeLine.height - 2 * column.spacing
                color: Qt.rgba(0, 0, 0, 0.25)
                radius: theme.radius
                border.color: Qt.rgba(theme.panelEdge.r, theme.panelEdge.g, theme.panelEdge.b, 0.5)
                clip: true
                ListView {
                    id: roomList
                    objectName: "roomList"
                    anchors.fill: parent
                    anchors.margins: 12 * root.u
                    spacing: 10 * root.u
                    model: root.rooms
                    delegate: Button {
                        objectName: "room_" + modelData.name
                        width: roomList.width
                        height: Math.max(84 * root.u, theme.touchTarget)
                        opacity: modelData.opacity
                        enabled: modelData.clickable
                        onClicked: root.JoinRoom(modelData.name)
                        contentItem: Item {
                            Text {
                                anchors.left: parent.left
                                anchors.leftMargin: 20 * root.u
                                anchors.verticalCenter: parent.verticalCenter
                                width: parent.width * 0.62
                                elide: Text.ElideRight
                                textFormat: Text.PlainText
                                text: modelData.shownName
                                color: theme.text
                                font.family: theme.bodyFamily
                                font.pixelSize: root.textPx
                            }
                            Text {
                                anchors.right: parent.right
                                anchors.rightMargin: 20 * root.u
                                anchors.verticalCenter: parent.verticalCenter
                                textFormat: Text.PlainText
                                text: modelData.flags
                                color: modelData.started ? theme.gold : theme.textDim
                                font.family: theme.bodyFamily
                                font.italic: modelData.started || modelData.closing
                                font.pixelSize: root.textPx
                            }
                        }
                    }
                }
                Text {
                    objectName: "noRoomsText"
                    anchors.centerIn: parent
                    width: parent.width - 60 * root.u
                    visible: root.noRooms
                    wrapMode: Text.WordWrap
                    horizontalAlignment: Text.AlignHCenter
                    textFormat: Text.PlainText
                    text: Texts.of("ui_multiplayer_no_rooms_found")
                    color: theme.textDim
                    font.family: theme.bodyFamily
                    font.pixelSize: root.textPx
                }
            }
            Text {
                id: noticeLine
                objectName: "noticeLine"
                width: parent.width
                height: Math.max(40 * root.u, 16)
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignHCenter
                textFormat: Text.PlainText
                text: root.joining ? Texts.of("ui_multiplayer_searching") : root.notice
                color: root.joining ? theme.textDim : theme.gold
                font.family: theme.bodyFamily
                font.pixelSize: Math.max(26 * root.u, 13)
            }
            Grid {
                id: buttons
                width: parent.width
                columns: 2
                spacing: 16 * root.u
                component LobbyButton: Button {
                    width: (buttons.width - buttons.spacing) / 2
                    height: Math.max(80 * root.u, theme.touchTarget)
                    font.family: theme.bodyFamily
                    font.pixelSize: root.textPx
                }
                LobbyButton { objectName: "createPublicButton"; text: Texts.of("ui_multiplayer_public"); enabled: root.online && !root.joining; onClicked: root.CreatePublicRoom() }
                LobbyButton { objectName: "createPrivateButton"; text: Texts.of("ui_multiplayer_private"); enabled: root.online && !root.joining; onClicked: root.CreatePrivateRoom() }
                LobbyButton { objectName: "refreshButton"; text: Texts.of("ui_multiplayer_refresh"); onClicked: root.RefreshRoomData() }
                LobbyButton { objectName: "exitButton"; text: Texts.of("ui_common_back"); onClicked: root.ExitDialog() }
            }
        }
    }
}
