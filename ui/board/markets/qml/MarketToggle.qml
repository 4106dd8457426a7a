// One of the market toggles: lit while on; a press goes to the widget.
import QtQuick

Rectangle {
    id: toggle
    property string label
    property bool on: false
    // The size of the label on the 1920 board; it keeps its least size on the screen.
    property real fontUnits: 23
    readonly property real screenScale: parent && parent.screenScale > 0 ? parent.screenScale : 1
    signal pressed()
    width: 190
    height: Math.max(48, theme.touchTarget)
    radius: theme.radius
    color: on ? theme.accent : theme.panel
    border.color: on ? theme.gold : theme.panelEdge
    border.width: 2
    // Its plate and label are one picture at the size they are shown at; the software renderer
    // (offscreen runs) draws them directly.
    readonly property real shownScale: toggle.screenScale
    layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
    layer.smooth: true
    layer.textureSize: Qt.size(Math.max(1, Math.ceil(width * shownScale)), Math.max(1, Math.ceil(height * shownScale)))
    Text {
        anchors.fill: parent
        anchors.margins: 6
        text: toggle.label
        color: toggle.on ? theme.ink : theme.text
        font.family: theme.titleFamily
        font.pixelSize: theme.textPx(toggle.fontUnits, 1, toggle.screenScale)
        font.bold: toggle.on
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: theme.textPx(0, 1, toggle.screenScale)
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    MouseArea { anchors.fill: parent; onClicked: toggle.pressed() }
}
