// The discount Advancement dialog: the asking card and the player's field cards above, the
// offered Advancements below; a lifted Advancement rises out of its row and the field cards that
// may take it glow while the others fade; a placed one hops onto its card, an undone one back.
// Why a card refused it shows above the keys.
import QtQuick

DialogFrame {
    showsRefusal: false  // placed in the layout, beside its own refusals
    id: frame
    title: dialog ? dialog.titleText : ""
    panelHeight: phone ? height * 0.9 : height * 0.86
    readonly property real rowHeight: (body.height - budget.height - refusal.height - 60 * s) / 2

    Item {
        id: body
        anchors.fill: parent

        // What the placement may cost: a line of its own, wrapped on a narrow screen.
        Text {
            id: budget
            objectName: "budget"
            anchors { top: parent.top; left: parent.left; right: parent.right }
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: frame.dialog ? frame.dialog.budgetText : ""
            color: theme.text
            font.pixelSize: theme.textPx(frame.phone ? 34 : 28, frame.s)
        }
        SourcePanel {
            id: sourcePanel
            views: frame.dialog ? frame.dialog.source : null
            cardWidth: Math.min((frame.phone ? 200 : 200) * frame.s, frame.rowHeight * 260 / 380 * 0.9)
            anchors { left: parent.left; top: fieldList.top; topMargin: 10 * frame.s }
        }
        Rectangle {
            visible: sourcePanel.visible
            anchors { left: sourcePanel.right; leftMargin: 16 * frame.s; top: fieldList.top; bottom: fieldList.bottom }
            width: Math.max(1, 2 * frame.s)
            color: theme.panelEdge
            opacity: 0.6
        }
        ListView {
            id: fieldList
            objectName: "fieldCards"
            orientation: ListView.Horizontal
            clip: true
            spacing: 24 * frame.s
            anchors {
                left: sourcePanel.visible ? sourcePanel.right : parent.left
                leftMargin: sourcePanel.visible ? 34 * frame.s : 0
                right: parent.right
                top: budget.bottom
                topMargin: 16 * frame.s
            }
            height: frame.rowHeight
            model: frame.dialog ? frame.dialog.fieldCards : null
            delegate: Item {
                width: fieldCard.width + 24 * frame.s
                height: fieldList.height
                EntryCard {
                    id: fieldCard
                    anchors.centerIn: parent
                    entry: model.entry
                    width: (fieldList.height - 30 * frame.s) * 260 / 380
                }
                Binding { target: model.entry; property: "place"; value: fieldCard }
                Rectangle {
                    objectName: "padCursor"
                    anchors { fill: fieldCard; margins: -10 * frame.s }
                    visible: frame.dialog && frame.dialog.padCursor === model.entry
                    radius: 18 * frame.s
                    color: "transparent"
                    border.color: theme.gold
                    border.width: Math.max(3, 5 * frame.s)
                }
            }
        }
        Rectangle {
            id: divider
            anchors { left: parent.left; right: parent.right; top: fieldList.bottom; topMargin: 18 * frame.s }
            height: Math.max(1, 2 * frame.s)
            color: theme.panelEdge
            opacity: 0.4
        }
        ListView {
            id: offeredList
            objectName: "offered"
            orientation: ListView.Horizontal
            clip: true
            spacing: 24 * frame.s
            anchors { left: parent.left; right: parent.right; top: divider.bottom; topMargin: 20 * frame.s }
            height: frame.rowHeight
            model: frame.dialog ? frame.dialog.offered : null
            delegate: Item {
                width: offeredCard.width + 24 * frame.s
                height: offeredList.height
                EntryCard {
                    id: offeredCard
                    anchors.horizontalCenter: parent.horizontalCenter
                    // The list's model may drop an entry before its row goes.
                    y: (parent.height - height) / 2 - (model.entry ? model.entry.liftOffset : 0) * 14 * frame.s
                    entry: model.entry
                    advancement: true
                    // Room above for the lifted card's rise, inside the row's clip.
                    width: (offeredList.height - 50 * frame.s) * 260 / 380
                    // Empty while its card still hops back here from the field.
                    opacity: !model.entry || model.entry.hopping ? 0 : model.entry.purchasable || model.entry.lifted ? 1 : 0.55
                }
                Binding { target: model.entry; property: "place"; value: offeredCard }
                Rectangle {
                    objectName: "padCursor"
                    anchors { fill: offeredCard; margins: -10 * frame.s }
                    visible: frame.dialog && frame.dialog.padCursor === model.entry
                    radius: 18 * frame.s
                    color: "transparent"
                    border.color: theme.gold
                    border.width: Math.max(3, 5 * frame.s)
                }
                Rectangle {
                    anchors { horizontalCenter: offeredCard.horizontalCenter; top: offeredCard.bottom; topMargin: 6 * frame.s }
                    visible: model.entry ? model.entry.lifted : false
                    width: offeredCard.width * 0.6; height: Math.max(3, 6 * frame.s); radius: height / 2
                    color: theme.gold
                }
            }
        }
        // The refusal's line takes room only while it says something. Its height is its box's,
        // not the wrapped text's own: a text's height bound to its implicit height is a loop.
        Item {
            id: refusal
            anchors { bottom: parent.bottom; left: parent.left; right: parent.right }
            height: refusalText.text === "" ? 0 : refusalText.implicitHeight
            Text {
                id: refusalText
                objectName: "refusal"
                anchors { top: parent.top; left: parent.left; right: parent.right }
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: frame.dialog ? frame.dialog.refusalText : ""
                color: "#f0a08a"
                font.pixelSize: theme.textPx(frame.phone ? 34 : 28, frame.s)
                font.bold: true
            }
        }
        // A placed Advancement on its hop onto the field card, or an undone one back to its row.
        Binding { target: frame.dialog ? frame.dialog.hop : null; property: "space"; value: body }
        EntryCard {
            id: hopCard
            objectName: "hopCard"
            readonly property QtObject hop: frame.dialog ? frame.dialog.hop : null
            readonly property real t: hop ? hop.progress : 0
            visible: hop !== null && hop.flying
            z: 5
            advancement: true
            entry: hop ? hop.view : null
            x: hop ? hop.fromRect.x + (hop.toRect.x - hop.fromRect.x) * t : 0
            y: hop ? hop.fromRect.y + (hop.toRect.y - hop.fromRect.y) * t : 0
            width: hop ? hop.fromRect.width + (hop.toRect.width - hop.fromRect.width) * t : 0
            height: hop ? hop.fromRect.height + (hop.toRect.height - hop.fromRect.height) * t : 0
        }
    }

    keys: [
        DialogKey {
            objectName: "exitButton"
            s: frame.s; phone: frame.phone
            width: (frame.phone ? 290 : 300) * frame.s
            text: frame.dialog ? frame.dialog.cancelText : ""
            enabled: frame.dialog && frame.dialog.exitInteractable
            onPressed: frame.dialog.OnCancelPressed()
        },
        DialogKey {
            objectName: "resetButton"
            s: frame.s; phone: frame.phone
            width: (frame.phone ? 290 : 300) * frame.s
            text: frame.dialog ? frame.dialog.resetText : ""
            enabled: frame.dialog && frame.dialog.resetInteractable
            padFocus: frame.dialog && frame.dialog.padOnReset
            onPressed: frame.dialog.ResetPurchase()
        },
        DialogKey {
            objectName: "acceptButton"
            s: frame.s; phone: frame.phone; primary: true
            width: (frame.phone ? 290 : 300) * frame.s
            text: frame.dialog ? frame.dialog.acceptText : ""
            enabled: frame.dialog && frame.dialog.acceptInteractable
            padFocus: frame.dialog && frame.dialog.padOnConfirm
            onPressed: frame.dialog.OnCompletePressed()
        }
    ]
}
