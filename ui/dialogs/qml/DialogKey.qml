// A key of a dialog: a wooden plate with its caption; off keys are dimmed and take no press. The
// gold ring shows where the pad's cursor is.
import QtQuick

Rectangle {
    id: key
    property string text: ""
    property bool primary: false
    property real s: 1
    property bool phone: false
    property bool padFocus: false
    signal pressed()
    width: Math.max((phone ? 360 : 300) * s, caption.implicitWidth + 60 * s)
    height: (phone ? 104 : 72) * s
    radius: height / 5
    color: primary ? theme.brass : theme.wood
    border.color: theme.panelEdge
    border.width: Math.max(1, 2 * s)
    opacity: enabled ? 1 : 0.4
    Text {
        id: caption
        anchors.centerIn: parent
        text: key.text
        color: key.primary ? theme.ink : theme.text
        font.pixelSize: theme.textPx(key.phone ? 38 : 30, key.s)
        font.bold: true
    }
    Rectangle {
        objectName: "padRing"
        anchors { fill: parent; margins: -8 * key.s }
        visible: key.padFocus
        radius: height / 5
        color: "transparent"
        border.color: theme.gold
        border.width: Math.max(3, 5 * key.s)
    }
    MouseArea { anchors.fill: parent; onClicked: key.pressed() }
}
