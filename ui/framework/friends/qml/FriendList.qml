import QtQuick
import Tarn
import KessaTarn.Friends

InvitableFriendsList {
    id: list
    objectName: "friendList"
    width: parent ? parent.width : 600
    height: parent ? parent.height : 800

    delegate: Component {
        InvitableFriendCell {
            id: cell
            width: list.width
            height: 120
            Plate {
                objectName: "background"
                anchors.fill: parent
                anchors.margins: 6
                radius: 16
                border.width: 2
            }
            Item {
                objectName: "enabledItems"
                anchors.fill: parent
                Rectangle {
                    id: frame
                    x: 24
                    anchors.verticalCenter: parent.verticalCenter
                    width: 84
                    height: 84
                    radius: 42
                    color: Qt.darker(palette.window, 1.4)
                    border.color: palette.mid
                    border.width: 3
                    Text {
                        anchors.centerIn: parent
                        visible: !avatar.hasImage
                        text: cell.friendName.length > 0 ? cell.friendName.charAt(0) : ""
                        color: palette.light
                        font.family: "Noto Serif"
                        font.pixelSize: 40
                        font.bold: true
                    }
                    AvatarView {
                        id: avatar
                        objectName: "avatar"
                        anchors.fill: parent
                        anchors.margins: 3
                    }
                }
                Column {
                    anchors.left: frame.right
                    anchors.leftMargin: 24
                    anchors.right: toggle.left
                    anchors.verticalCenter: parent.verticalCenter
                    Text {
                        width: parent.width
                        elide: Text.ElideRight
                        text: cell.friendName
                        color: palette.windowText
                        opacity: cell.online ? 1 : 0.6
                        font.pixelSize: 32
                    }
                    Text {
                        text: cell.online ? "Online" : "Offline"
                        color: cell.online ? palette.highlight : palette.windowText
                        opacity: cell.online ? 1 : 0.6
                        font.pixelSize: 22
                    }
                }
                Rectangle {
                    id: toggle
                    objectName: "toggle"
                    property bool checked: false
                    onCheckedChanged: cell.OnToggleChanged()
                    anchors.right: parent.right
                    anchors.rightMargin: 32
                    anchors.verticalCenter: parent.verticalCenter
                    width: 64
                    height: 64
                    radius: 12
                    color: checked ? palette.light : "transparent"
                    border.color: palette.mid
                    border.width: 3
                    Text {
                        anchors.centerIn: parent
                        visible: toggle.checked
                        text: "\u2713"
                        color: palette.window
                        font.pixelSize: 40
                        font.bold: true
                    }
                    TapHandler { onTapped: toggle.checked = !toggle.checked }
                }
            }
        }
    }

    Flickable {
        anchors.fill: parent
        contentHeight: column.height
        clip: true
        Column { id: column; objectName: "listContainer"; width: list.width }
    }
}
