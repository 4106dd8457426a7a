// The leader choice: one card per offered leader, flip and confirm; no exit key.
import QtQuick

DialogFrame {
    id: frame
    title: dialog ? dialog.titleText : ""
    subtitle: dialog && dialog.playerNameShown ? dialog.playerName : ""
    readonly property real cardWidth: (phone ? 380 : 300) * s

    ListView {
        id: list
        objectName: "leaders"
        anchors.fill: parent
        orientation: frame.phone ? ListView.Vertical : ListView.Horizontal
        clip: true
        spacing: 40 * frame.s
        // A short row stands in the middle; a long one scrolls from its start.
        leftMargin: frame.phone ? 0 : Math.max(0, (width - contentWidth) / 2)
        topMargin: frame.phone ? Math.max(0, (height - contentHeight) / 2) : 0
        model: frame.dialog ? frame.dialog.cards : null
        delegate: Item {
            width: frame.phone ? list.width : card.width + 20 * frame.s
            height: frame.phone ? card.height + 20 * frame.s : list.height
            EntryCard {
                id: card
                anchors.centerIn: parent
                entry: model.entry
                width: frame.phone ? Math.min(frame.cardWidth, (list.height / 2 - 60 * frame.s) * 260 / 380)
                                   : Math.min(frame.cardWidth, (list.height - 30 * frame.s) * 260 / 380)
            }
        }
    }
    keys: [
        DialogKey {
            objectName: "flipButton"
            s: frame.s; phone: frame.phone
            text: frame.dialog ? frame.dialog.flipText : ""
            enabled: frame.dialog && frame.dialog.flipInteractable
            onPressed: frame.dialog.FlipCards()
        },
        DialogKey {
            objectName: "confirmButton"
            s: frame.s; phone: frame.phone; primary: true
            text: frame.dialog ? frame.dialog.confirmText : ""
            enabled: frame.dialog && frame.dialog.confirmInteractable
            onPressed: frame.dialog.Complete()
        }
    ]
}
