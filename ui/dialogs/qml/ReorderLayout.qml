// The reorder dialog: the caption, the cards in one row that takes the pointer's drags (the C++
// row), exit and accept.
import QtQuick
import KessaTarn.Dialogs
import "qrc:/kt/cards"

DialogFrame {
    id: frame
    title: dialog ? dialog.caption : ""
    readonly property int count: dialog ? dialog.cards.count : 0
    // As large as the panel's height allows, and narrow enough that the whole row shows (down
    // to a card that still reads); a longer row scrolls.
    readonly property real cardWidth: Math.max(170 * s, Math.min((phone ? 300 : 250) * s, (panelHeight - 330 * s) * 260 / 380,
                                                            count > 0 ? (panelWidth - 60 * s) / count - 24 * s : 250 * s))
    readonly property real cell: cardWidth + 24 * s

    Flickable {
        id: scroll
        anchors.fill: parent
        contentWidth: Math.max(width, row.width)
        contentHeight: height
        clip: true
        // Drags move cards, never the row: a flick would fight the card under the pointer.
        interactive: false
        ReorderRow {
            id: row
            objectName: "reorderRow"
            dialog: frame.dialog
            cellWidth: frame.cell
            contentX: 0  // the row moves inside the flickable; its own coordinates stay the row's
            // A short row stands in the middle of the panel.
            x: Math.max(0, (scroll.width - width) / 2)
            width: (frame.dialog ? frame.dialog.cards.count : 0) * frame.cell
            height: scroll.height
            Repeater {
                model: frame.dialog ? frame.dialog.cards : null
                delegate: Item {
                    id: slot
                    readonly property QtObject card: model.entry
                    width: frame.cardWidth
                    height: width * 380 / 260
                    y: (row.height - height) / 2 - (card.selected || card.dragging ? 24 * frame.s : 0)
                    x: (card.place + card.slideX + card.dragX) * frame.cell + 12 * frame.s
                    z: card.dragging || card.selected ? 2 : 1
                    scale: card.dragging || card.selected ? 1.06 : 1
                    Rectangle {
                        anchors { fill: parent; margins: -10 * frame.s }
                        radius: 16 * frame.s
                        color: "transparent"
                        border.width: 5 * frame.s
                        border.color: slot.card.selected ? theme.gold : theme.text
                        visible: slot.card.focused || slot.card.selected
                    }
                    DeckCardUI { anchors.fill: parent; view: slot.card }
                }
            }
        }
    }
    keys: [
        DialogKey {
            objectName: "exitButton"
            s: frame.s; phone: frame.phone
            text: frame.dialog ? frame.dialog.cancelText : ""
            onPressed: frame.dialog.OnCancelPressed()
        },
        DialogKey {
            objectName: "acceptButton"
            s: frame.s; phone: frame.phone; primary: true
            text: frame.dialog ? frame.dialog.acceptText : ""
            enabled: frame.dialog && !frame.dialog.pickedUp
            onPressed: frame.dialog.OnCompletePressed()
        }
    ]
}
