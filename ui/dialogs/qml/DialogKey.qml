// A key of a dialog: a wooden plate with its caption; off keys are dimmed and take no press.
import QtQuick

Rectangle {
    id: key
    property string text: ""
    property bool primary: false
    property real s: 1
    property bool phone: false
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
    MouseArea { anchors.fill: parent; onClicked: key.pressed() }
}
