// What each symbol on the zoomed card stands for: its icon and its words, one row each, beside the
// card on a wide screen and above it on an upright one. It scrolls where the rows outgrow it.
import QtQuick

Rectangle {
    id: key
    objectName: "symbolKey"
    property QtObject dialog
    property bool phone: false
    property real s: 1
    property real screenScale: 1
    readonly property rect card: dialog ? dialog.cardRect : Qt.rect(0, 0, 0, 0)
    readonly property real gap: 36 * s
    visible: dialog !== null && dialog.symbols.length > 0
    opacity: dialog ? dialog.buttonsOpacity : 0
    // Beside the card: right of it, as tall as it at most; upright, across the room above it.
    x: phone ? 20 * s : card.x + card.width + gap
    y: phone ? 16 * s : card.y + Math.max(0, (card.height - height) / 2)
    width: phone ? parent.width - 40 * s : Math.min(parent.width - x - 24 * s, 620 * s)
    height: phone ? Math.max(0, card.y - 32 * s) : Math.min(card.height, list.contentHeight + 24 * s)
    radius: 12 * s
    color: theme.panelSolid
    border { color: theme.brass; width: Math.max(1, 2 * s) }
    ListView {
        id: list
        objectName: "symbolRows"
        anchors { fill: parent; margins: 12 * key.s }
        clip: true
        spacing: 10 * key.s
        boundsBehavior: Flickable.StopAtBounds
        model: key.dialog ? key.dialog.symbols : []
        delegate: Row {
            width: list.width
            spacing: 12 * key.s
            Image {
                id: icon
                width: Math.max(40 * key.s, theme.textPx(30, key.s, key.screenScale)); height: width
                anchors.verticalCenter: parent.verticalCenter
                source: "image://kt/" + modelData.icon
                sourceSize: Qt.size(Math.ceil(width * 2), Math.ceil(height * 2))
            }
            Text {
                objectName: "symbolText"
                width: parent.width - icon.width - parent.spacing
                anchors.verticalCenter: parent.verticalCenter
                text: modelData.text
                textFormat: Text.StyledText
                wrapMode: Text.WordWrap
                color: theme.text
                font.family: theme.bodyFamily
                font.pixelSize: theme.textPx(key.phone ? 34 : 24, key.s, key.screenScale)
            }
        }
    }
}
