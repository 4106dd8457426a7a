import QtQuick
import QtQuick.Window

// The online turn countdown over the local seat's HUD: the seconds left and a ring that empties
// against the last thirty. The delegate shows, fades and scales it and sets both values.
Item {
    id: root
    objectName: "roundCountdown"
    property int seconds: 0
    property real fill: 1
    width: 132
    height: 132
    visible: false
    opacity: 0
    transformOrigin: Item.Center
    // Placed at the HUD's corner by the board: drawn below the turn line, over the field's
    // empty left edge, so it covers no text. Upright, the field's heading takes that edge and its
    // one row of cards runs to the right edge: the countdown goes below the row, at the right.
    readonly property bool upright: Window.window ? Window.window.height > Window.window.width : false
    transform: Translate { x: root.upright && root.parent ? root.parent.width - root.width - 24 : 24; y: root.upright ? 330 : 96 }
    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: Qt.rgba(0.08, 0.1, 0.09, 0.92)
        border.width: 6
        border.color: root.seconds <= 9 ? "#d2543f" : "#e8c16a"
    }
    Rectangle {
        anchors.centerIn: parent
        width: (parent.width - 24) * Math.max(0.15, root.fill)
        height: width
        radius: width / 2
        color: root.seconds <= 9 ? Qt.rgba(0.82, 0.33, 0.25, 0.35) : Qt.rgba(0.91, 0.76, 0.42, 0.25)
    }
    Text {
        anchors.centerIn: parent
        textFormat: Text.PlainText
        text: root.seconds
        color: "#f3ecdc"
        font.pixelSize: 56
        font.bold: true
    }
}
