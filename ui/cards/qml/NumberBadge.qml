// A round counter (cost, victory points) whose number fits its disc.
import QtQuick

Rectangle {
    id: badge
    property string text
    property color ink: "#1d1d1d"
    property string icon
    width: 30
    height: width
    radius: width / 2
    color: "#e8d9b0"
    border.color: "#5b4520"
    border.width: Math.max(1, width / 15)
    // A hidden badge (most final-VP and cost badges on a board) makes no icon and text items.
    Loader {
        anchors.fill: parent
        active: badge.visible
        sourceComponent: Item {
            Image {
                anchors.fill: parent
                anchors.margins: badge.width * 0.08
                visible: badge.icon !== ""
                source: badge.icon !== "" ? "image://kt/" + badge.icon : ""
                sourceSize.width: Math.ceil(width * 2)
                sourceSize.height: Math.ceil(height * 2)
            }
            Text {
                anchors.fill: parent
                anchors.margins: 2
                text: badge.text
                color: badge.ink
                font.family: theme.titleFamily
                font.bold: true
                font.pixelSize: badge.width * (badge.text.length > 1 ? 0.5 : 0.62)
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                // Drawn over an icon: an outline of the other lightness keeps the figure readable on
                // any colour (a dark figure, as a final-points star's, takes a light one).
                style: Text.Outline
                styleColor: badge.icon !== "" && badge.ink.hslLightness >= 0.5 ? Qt.rgba(0, 0, 0, 0.85) : Qt.rgba(1, 0.97, 0.88, 0.75)
            }
        }
    }
}
