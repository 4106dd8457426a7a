// One of the market toggles: lit while on; a press goes to the widget.
import QtQuick

Rectangle {
    id: toggle
    property string label
    property bool on: false
    signal pressed()
    width: 190
    height: Math.max(48, theme.touchTarget)
    radius: theme.radius
    color: on ? theme.accent : theme.panel
    border.color: on ? theme.gold : theme.panelEdge
    border.width: 2
    Text {
        anchors.fill: parent
        anchors.margins: 6
        text: toggle.label
        color: toggle.on ? theme.ink : theme.text
        font.family: theme.titleFamily
        font.pixelSize: 23
        font.bold: toggle.on
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 12
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    MouseArea { anchors.fill: parent; onClicked: toggle.pressed() }
}
