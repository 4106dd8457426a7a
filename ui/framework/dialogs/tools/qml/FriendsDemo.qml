import QtQuick
import Tarn

Rectangle {
    objectName: "friendsScreen"
    anchors.fill: parent
    gradient: Gradient {
        GradientStop { position: 0.0; color: "#1b2a24" }
        GradientStop { position: 1.0; color: "#0b1210" }
    }
    TitleText {
        id: heading
        anchors.horizontalCenter: parent.horizontalCenter
        y: 40
        text: "Invite friends"
        font.pixelSize: 46
    }
    Item {
        objectName: "listSlot"
        anchors.top: heading.bottom
        anchors.topMargin: 30
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 40
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width - 48, 900)
    }
}
