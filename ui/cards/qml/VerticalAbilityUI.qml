// The card-wide ability along the top of a card.
import QtQuick

Item {
    id: vertical
    property QtObject view
    property real unit: 14
    property int lines: 2   // lines the text may take before it is cut
    readonly property real contentHeight: label.implicitHeight
    visible: view && view.shown
    opacity: view ? view.opacity : 1
    Glow { anchors.fill: parent; source: vertical.view ? vertical.view.usableGlow : null }
    Rectangle {
        anchors.fill: parent
        radius: 5
        color: vertical.view && vertical.view.temporary ? Qt.rgba(0.35, 0.28, 0.1, 0.95) : Qt.rgba(0.12, 0.16, 0.14, 0.95)
        border.color: theme.gold
        border.width: 1
    }
    Row {
        anchors { fill: parent; margins: 4 }
        spacing: 4
        Text {
            id: label
            width: parent.width - tokens.width - 4
            height: parent.height
            visible: vertical.view && vertical.view.labelShown
            text: vertical.view ? vertical.view.text : ""
            textFormat: Text.StyledText
            wrapMode: Text.WordWrap
            maximumLineCount: vertical.lines
            elide: Text.ElideRight
            color: theme.text
            font.family: theme.bodyFamily
            font.pixelSize: vertical.unit
            verticalAlignment: Text.AlignVCenter
        }
        TokenRow {
            id: tokens
            anchors.verticalCenter: parent.verticalCenter
            visible: vertical.view && vertical.view.resources.shown
            tokens: vertical.view ? vertical.view.resources.tokens : null
            size: vertical.unit * 1.2
        }
    }
    HoverHandler { onHoveredChanged: hovered ? vertical.view.pointerEntered() : vertical.view.pointerExited() }
}
