import QtQuick

// One seat's switch button: its clan's panel and icon, a glow while it is the turn seat, and
// its turn and final points; pressing it shows that seat's HUD.
Item {
    id: root
    property QtObject button
    width: 230; height: 84
    scale: button ? button.buttonScale : 1
    Rectangle {
        anchors.fill: parent
        radius: 14
        color: "#1c1712"
        border.color: root.button && root.button.activeGlow > 0.01 ? root.button.highlightColour : "#6a5538"
        border.width: root.button && root.button.activeGlow > 0.01 ? 4 : 2
    }
    Image {
        id: icon
        anchors { left: parent.left; leftMargin: 10; verticalCenter: parent.verticalCenter }
        width: 60; height: 60
        source: root.button && root.button.playerIcon !== "" ? "image://kt/" + root.button.playerIcon : ""
        sourceSize: Qt.size(120, 120)
    }
    Column {
        anchors { left: icon.right; leftMargin: 12; verticalCenter: parent.verticalCenter }
        spacing: 2
        Text {
            text: root.button && root.button.vpCount ? "VP " + root.button.vpCount.turnVPText : ""
            color: "#f3e6c8"; font.pixelSize: 22; font.bold: true
        }
        Text {
            text: root.button && root.button.vpCount ? "Final " + root.button.vpCount.finalVPText : ""
            color: root.button && root.button.vpCount && root.button.vpCount.finalNegative ? "#e07a6a" : "#e8c35a"
            font.pixelSize: 18
        }
    }
    TapHandler { onTapped: root.button.OnPointerClick() }
}
