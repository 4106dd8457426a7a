// A key under a zoomed card: a brass plate with its caption; an off key is dimmed and takes no press.
import QtQuick

Rectangle {
    id: key
    property string text: ""
    property real s: 1
    property bool phone: false
    property real touch: 44
    signal pressed()
    width: Math.max((phone ? 420 : 320) * s, caption.implicitWidth + 80 * s)
    height: Math.max((phone ? 110 : 76) * s, touch)
    radius: height / 4
    color: enabled ? theme.brass : theme.wood
    border.color: theme.panelEdge
    border.width: Math.max(1, 3 * s)
    Text {
        id: caption
        anchors.centerIn: parent
        text: key.text
        color: key.enabled ? theme.ink : theme.textDim
        font.family: theme.titleFamily
        font.pixelSize: theme.textPx(key.phone ? 44 : 32, key.s)
        font.bold: true
    }
    MouseArea { anchors.fill: parent; enabled: key.enabled; onClicked: key.pressed() }
}
