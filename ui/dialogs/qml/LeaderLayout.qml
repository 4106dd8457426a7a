// The leader choice: one card per offered leader, the leader drawn large on it, flip and confirm;
// no exit key.
import QtQuick
import "qrc:/kt/cards"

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
        model: frame.dialog ? frame.dialog.cards : null
        // A short column stands in the middle too. Set a frame later: the margin moves the list's
        // delegates, whose heights the content's height is measured from, a loop if bound at once.
        Binding on topMargin { value: frame.phone ? Math.max(0, (list.height - list.contentHeight) / 2) : 0; delayed: true }
        // Each leader: its card, and under it the side shown — its name and its rules, which the
        // card's leader slot is too small to hold.
        delegate: Item {
            id: slot
            readonly property real rulesHeight: (frame.phone ? 300 : 250) * frame.s
            width: frame.phone ? list.width : card.width + 40 * frame.s
            height: frame.phone ? Math.max(card.height, rules.height) + 30 * frame.s : list.height
            EntryCard {
                id: card
                entry: model.entry
                x: frame.phone ? 20 * frame.s : (parent.width - width) / 2
                y: 15 * frame.s
                width: frame.phone ? Math.min(frame.cardWidth * 0.8, (list.height / 2 - 60 * frame.s) * 260 / 380)
                                   : Math.min(frame.cardWidth * 1.3, (list.height - slot.rulesHeight - 50 * frame.s) * 260 / 380)
            }
            // The leader itself, large on the card under its slot (the card's body is otherwise
            // the clan's bare crest, the same for every leader), turning with its side.
            Item {
                id: portraitBox
                objectName: "leaderPortrait"
                readonly property QtObject leader: model.entry ? model.entry.leaderSlot : null
                visible: leader !== null && leader.art !== null
                x: card.x + card.width * 0.08
                y: card.y + card.height * 0.27
                width: card.width * 0.84
                height: card.height * 0.66
                opacity: leader ? leader.slotOpacity : 1
                transform: Rotation {
                    origin.x: portraitBox.width / 2; axis { x: 0; y: 1; z: 0 }
                    angle: portraitBox.leader ? portraitBox.leader.rotationY : 0
                }
                CardArt { id: portrait; anchors.fill: parent; art: portraitBox.leader ? portraitBox.leader.art : null }
                Image {
                    anchors { fill: portrait; margins: -3 * frame.s }
                    source: "image://kt/window/base"
                    sourceSize.width: Math.ceil(width)
                    sourceSize.height: Math.ceil(height)
                }
                MouseArea { anchors.fill: parent; onClicked: model.entry.OnPressed() }
            }
            Rectangle {
                id: rules
                objectName: "leaderRules"
                x: frame.phone ? card.x + card.width + 30 * frame.s : 0
                y: frame.phone ? card.y + (card.height - height) / 2 : card.y + card.height + 20 * frame.s
                width: frame.phone ? parent.width - x - 20 * frame.s : parent.width
                // On the phone the box grows with its rules and the list scrolls; on a desktop it
                // takes the slot's height below the card and a long rules text is set smaller.
                height: frame.phone ? Math.max(slot.rulesHeight, rulesColumn.implicitHeight + 40 * frame.s)
                                    : Math.max(slot.rulesHeight, slot.height - y - 10 * frame.s)
                radius: 12 * frame.s
                color: theme.parchment
                border.color: model.entry && model.entry.selected ? theme.gold : theme.panelEdge
                border.width: Math.max(2, 4 * frame.s)
                Column {
                    id: rulesColumn
                    anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16 * frame.s }
                    spacing: 8 * frame.s
                    Text {
                        id: leaderName
                        width: parent.width
                        text: model.entry ? model.entry.leaderName : ""
                        color: theme.ink
                        font.family: theme.titleFamily
                        font.bold: true
                        font.pixelSize: theme.textPx(frame.phone ? 36 : 28, frame.s)
                        wrapMode: Text.WordWrap
                    }
                    Text {
                        objectName: "leaderRulesText"
                        width: parent.width
                        height: frame.phone ? implicitHeight : rules.height - 32 * frame.s - leaderName.height - rulesColumn.spacing
                        text: model.entry ? model.entry.rulesText : ""
                        textFormat: Text.StyledText
                        color: theme.ink
                        font.pixelSize: theme.textPx(frame.phone ? 30 : 24, frame.s)
                        fontSizeMode: frame.phone ? Text.FixedSize : Text.Fit
                        minimumPixelSize: theme.textPx(0, frame.s)
                        wrapMode: Text.WordWrap
                        elide: Text.ElideRight
                    }
                }
                MouseArea { anchors.fill: parent; onClicked: model.entry.OnPressed() }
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
