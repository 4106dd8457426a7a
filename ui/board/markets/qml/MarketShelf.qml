// The shelf a market's row lies on, under its viewport.
import QtQuick

Rectangle {
    property rect area
    x: area.x - 6; y: area.y - 6; width: area.width + 12; height: area.height + 12
    radius: 12
    color: Qt.rgba(0.05, 0.07, 0.06, 0.72)
    border.color: theme.panelEdge
    border.width: 2
}
