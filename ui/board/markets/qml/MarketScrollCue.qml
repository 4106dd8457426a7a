// The cue at one edge of a market row that more cards lie beyond it: the edge darkens under a
// gold arrow pointing that way. It takes no input (a press on the card under it goes through).
import QtQuick

Item {
    id: cue
    property Item area
    property int side: 1  // -1 the left edge, 1 the right
    property bool shown: false
    visible: shown && area !== null
    x: area ? (side < 0 ? area.x : area.x + area.width - width) : 0
    y: area ? area.y : 0
    width: 56
    height: area ? area.height : 0
    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: cue.side < 0 ? Qt.rgba(0, 0, 0, 0.7) : "transparent" }
            GradientStop { position: 1; color: cue.side < 0 ? "transparent" : Qt.rgba(0, 0, 0, 0.7) }
        }
    }
    Text {
        anchors.centerIn: parent
        text: cue.side < 0 ? "\u2039" : "\u203A"
        color: theme.gold
        font { pixelSize: 64; bold: true }
        style: Text.Outline; styleColor: "black"
    }
}
