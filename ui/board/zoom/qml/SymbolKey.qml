// What each symbol on the zoomed card stands for: its icon and its words, one row each, beside the
// card on a wide screen and under it on an upright one. It scrolls where the rows outgrow it.
import QtQuick

Rectangle {
    id: key
    objectName: "symbolKey"
    property QtObject dialog
    property bool phone: false
    property real s: 1
    property real screenScale: 1
    // Upright, the key lies under the card, down to this line at most (the keys below it).
    property real bottomLimit: parent ? parent.height : 0
    readonly property rect card: dialog ? dialog.cardRect : Qt.rect(0, 0, 0, 0)
    readonly property real gap: 36 * s
    // Upright, the room under the card is short: the words keep to their least legible size there.
    readonly property real textUnits: phone ? 22 : 24
    // Shown with the zoomed card, faded with it.
    readonly property QtObject cardRoot: dialog && dialog.card ? dialog.card.root : null
    visible: dialog !== null && dialog.symbols.length > 0 && cardRoot !== null && cardRoot.active
    opacity: cardRoot ? cardRoot.opacity : 0
    // Beside the card: right of it, as tall as it at most; upright, across the room under it.
    x: phone ? 20 * s : card.x + card.width + gap
    y: phone ? card.y + card.height + 12 * s : card.y + Math.max(0, (card.height - height) / 2)
    width: phone ? parent.width - 40 * s : Math.min(parent.width - x - 24 * s, 620 * s)
    height: Math.max(0, Math.min(phone ? bottomLimit - y : card.height, list.contentHeight + 24 * s))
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
        snapMode: ListView.SnapToItem
        model: key.dialog ? key.dialog.symbols : []
        delegate: Row {
            width: list.width
            spacing: 12 * key.s
            Image {
                id: icon
                width: Math.max(34 * key.s, theme.textPx(key.textUnits * 1.25, key.s, key.screenScale)); height: width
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
                font.pixelSize: theme.textPx(key.textUnits, key.s, key.screenScale)
            }
        }
    }
}
