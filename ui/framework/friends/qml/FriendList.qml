import QtQuick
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
            Rectangle {
                objectName: "background"
                anchors.fill: parent
                anchors.margins: 6
                radius: 16
                color: "#24382f"
                border.color: "#3d5a4b"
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
                    color: "#0f1a16"
                    clip: true
                    Text {
                        anchors.centerIn: parent
                        visible: !avatar.hasImage
                        text: cell.friendName.length > 0 ? cell.friendName.charAt(0) : ""
                        color: "#d9b45a"
                        font.pixelSize: 40
                        font.bold: true
                    }
                    AvatarView {
                        id: avatar
                        objectName: "avatar"
                        anchors.fill: parent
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
                        color: cell.online ? "#f3ead0" : "#8a948f"
                        font.pixelSize: 32
                    }
                    Text {
                        text: cell.online ? "Online" : "Offline"
                        color: cell.online ? "#7fc48b" : "#6f7a74"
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
                    color: checked ? "#d9b45a" : "transparent"
                    border.color: "#d9b45a"
                    border.width: 3
                    Text {
                        anchors.centerIn: parent
                        visible: toggle.checked
                        text: "\u2713"
                        color: "#14201b"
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
