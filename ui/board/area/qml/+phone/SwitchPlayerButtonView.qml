import QtQuick
import QtQuick.Controls
import ".."

// One seat's switch button on the phone: the clan icon and the name share the upper line and the
// turn and final points the lower; the text keeps its least size on the phone's screen. Four of
// them share the width of the upright board where a clan's name (the longest, "Clan of the
// Willow") fits beside the icon at that size; on a narrower screen (a phone of 393 points draws
// the board at about a third) it would be cut there, so each takes half the row, two seats a
// line. Pressing it shows that seat's HUD.
Item {
    id: root
    property QtObject button
    readonly property real screenScale: parent && parent.screenScale > 0 ? parent.screenScale : 1
    readonly property bool acting: button !== null && button.activeGlow > 0.01
    readonly property bool halfRow: screenScale < 0.7
    // A name on two lines makes the button taller; the board's row of seats gives it the room.
    width: halfRow ? 507 : 238; height: Math.max(126, theme.touchPx(screenScale), lines.implicitHeight + 16)
    // The viewed seat's button is drawn larger, by as many units as a quarter-row one grows: a
    // half-row one stays inside the board's edge and clear of its neighbour.
    scale: button ? 1 + (button.buttonScale - 1) * 238 / width : 1
    SeatTurnMarker { anchors.fill: parent; strength: root.button ? root.button.activeGlow : 0; colour: root.button ? root.button.highlightColour : theme.gold }
    Rectangle {
        anchors.fill: parent
        radius: 14
        color: "#1c1712"
        border.color: root.acting ? root.button.highlightColour : "#6a5538"
        border.width: root.acting ? 4 : 2
    }
    Column {
        id: lines
        objectName: "chipLines"
        anchors { left: parent.left; right: parent.right; margins: 8; verticalCenter: parent.verticalCenter }
        spacing: 2
        Row {
            spacing: 6
            Image {
                id: icon
                anchors.verticalCenter: parent.verticalCenter
                width: 48; height: 48
                source: root.button && root.button.playerIcon !== "" ? "image://kt/" + root.button.playerIcon : ""
                sourceSize: Qt.size(96, 96)
            }
            Text {
                id: seatName
                objectName: "seatName"
                anchors.verticalCenter: parent.verticalCenter
                width: root.width - 16 - icon.width - 6
                // A long name (a clan's, one a player typed) is set smaller until it fits one line,
                // down to the legible floor; a name longer still (a typed one of wide letters) goes
                // on two lines there, as a touch screen shows no tooltip. Only a name longer than the
                // name field takes is cut, and then shows whole in its tooltip.
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: theme.textPx(0, 1, root.screenScale)
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                text: root.button ? root.button.playerName : ""
                color: "#f3e6c8"; font.pixelSize: theme.textPx(30, 1, root.screenScale); font.bold: true
            }
        }
        Row {
            spacing: 10
            Text {
                text: root.button && root.button.vpCount ? "VP " + root.button.vpCount.turnVPText : ""
                color: "#f3e6c8"; font.pixelSize: theme.textPx(28, 1, root.screenScale)
            }
            Text {
                text: root.button && root.button.vpCount ? "Final " + root.button.vpCount.finalVPText : ""
                color: root.button && root.button.vpCount && root.button.vpCount.finalNegative ? "#e07a6a" : "#e8c35a"
                font.pixelSize: theme.textPx(28, 1, root.screenScale)
            }
        }
    }
    TapHandler { onTapped: root.button.OnPointerClick() }
    HoverHandler { id: hover }
    ToolTip {
        objectName: "seatNameTip"
        visible: hover.hovered && seatName.truncated
        text: root.button ? root.button.playerName : ""
        font.pixelSize: theme.textPx(26, 1, root.screenScale)
    }
}
