import QtQuick
import QtQuick.Controls

// One seat's switch button: its clan's panel and icon, a glow while it is the turn seat, the
// seat's name and its turn and final points; pressing it shows that seat's HUD. Its text is big
// enough to stay readable where the board's canvas is shrunk to fit a small window.
Item {
    id: root
    property QtObject button
    readonly property real screenScale: parent && parent.screenScale > 0 ? parent.screenScale : 1
    readonly property bool acting: button !== null && button.activeGlow > 0.01
    width: 250; height: 84
    scale: button ? button.buttonScale : 1
    SeatTurnMarker { anchors.fill: parent; strength: root.button ? root.button.activeGlow : 0; colour: root.button ? root.button.highlightColour : theme.gold }
    // The panel, icon, name and points are drawn once into one picture of the size the button is
    // shown at (one draw instead of one per part), drawn again when one of them changes; the
    // software renderer (offscreen runs) draws them directly.
    Item {
        anchors.fill: parent
        readonly property real shownScale: Math.abs(root.scale) * root.screenScale
        layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
        layer.smooth: true
        layer.textureSize: Qt.size(Math.max(1, Math.ceil(width * shownScale)), Math.max(1, Math.ceil(height * shownScale)))
        Rectangle {
            anchors.fill: parent
            radius: 14
            color: "#1c1712"
            border.color: root.acting ? root.button.highlightColour : "#6a5538"
            border.width: root.acting ? 4 : 2
        }
        Image {
            id: icon
            anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
            width: 56; height: 56
            source: root.button && root.button.playerIcon !== "" ? "image://kt/" + root.button.playerIcon : ""
            sourceSize: Qt.size(112, 112)
        }
        Column {
            anchors { left: icon.right; leftMargin: 8; right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
            spacing: 0
            Text {
                id: seatName
                objectName: "seatName"
                width: parent.width
                // A long name (a clan's, one a player typed) is set smaller until it fits, down to the
                // legible floor; only a name longer still is cut, and then shows whole in its tooltip.
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: theme.textPx(0, 1, root.screenScale)
                elide: Text.ElideRight
                text: root.button ? root.button.playerName : ""
                color: "#f3e6c8"; font.pixelSize: theme.textPx(24, 1, root.screenScale); font.bold: true
            }
            Row {
                objectName: "totalVP"
                spacing: 10
                Text {
                    text: root.button && root.button.vpCount ? "VP " + root.button.vpCount.turnVPText : ""
                    color: "#f3e6c8"; font.pixelSize: theme.textPx(23, 1, root.screenScale)
                }
                Text {
                    text: root.button && root.button.vpCount ? "Final " + root.button.vpCount.finalVPText : ""
                    color: root.button && root.button.vpCount && root.button.vpCount.finalNegative ? "#e07a6a" : "#e8c35a"
                    font.pixelSize: theme.textPx(23, 1, root.screenScale)
                }
            }
        }
    }
    TapHandler { onTapped: root.button.OnPointerClick() }
    HoverHandler { id: hover }
    ToolTip {
        objectName: "seatNameTip"
        visible: hover.hovered && seatName.truncated
        text: root.button ? root.button.playerName : ""
        font.pixelSize: theme.textPx(20, 1, root.screenScale)
    }
}
