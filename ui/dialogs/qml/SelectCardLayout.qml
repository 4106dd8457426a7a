// The select-card dialog: the asking card on the left, the candidates in one scrolling row, the
// count of choices in the several forms, exit and accept.
import QtQuick

DialogFrame {
    id: frame
    title: dialog ? dialog.titleText : ""
    readonly property real cardWidth: (phone ? 330 : 300) * s

    SourcePanel {
        id: sourcePanel
        views: frame.dialog ? frame.dialog.source : null
        cardWidth: (frame.phone ? 240 : 230) * frame.s
        anchors.left: frame.phone ? undefined : parent.left
        anchors.verticalCenter: frame.phone ? undefined : parent.verticalCenter
        anchors.top: frame.phone ? parent.top : undefined
        anchors.horizontalCenter: frame.phone ? parent.horizontalCenter : undefined
    }
    Rectangle {
        visible: sourcePanel.visible && !frame.phone
        anchors { left: sourcePanel.right; leftMargin: 20 * frame.s; top: parent.top; bottom: parent.bottom }
        width: Math.max(1, 2 * frame.s)
        color: theme.panelEdge
        opacity: 0.6
    }
    ListView {
        id: list
        objectName: "candidates"
        orientation: ListView.Horizontal
        clip: true
        spacing: 30 * frame.s
        anchors {
            left: frame.phone ? parent.left : sourcePanel.right
            leftMargin: frame.phone || !sourcePanel.visible ? 0 : 40 * frame.s
            right: parent.right
            top: frame.phone && sourcePanel.visible ? sourcePanel.bottom : parent.top
            topMargin: 20 * frame.s
            bottom: counter.visible ? counter.top : parent.bottom
        }
        model: frame.dialog ? (frame.dialog.showsAdvancements ? frame.dialog.advancements : frame.dialog.cards) : null
        delegate: Item {
            width: card.width + 20 * frame.s
            height: list.height
            EntryCard {
                id: card
                anchors.centerIn: parent
                entry: model.entry
                advancement: frame.dialog.showsAdvancements
                width: Math.min(frame.cardWidth, (list.height - 30 * frame.s) * 260 / 380)
            }
        }
    }
    Text {
        id: counter
        objectName: "counter"
        anchors { bottom: parent.bottom; horizontalCenter: list.horizontalCenter }
        visible: frame.dialog && frame.dialog.several
        text: frame.dialog ? frame.dialog.selectedCount + " / " + frame.dialog.maxSelections : ""
        color: theme.text
        font.pixelSize: theme.textPx(frame.phone ? 40 : 34, frame.s)
        font.bold: true
    }

    keys: [
        DialogKey {
            objectName: "exitButton"
            s: frame.s; phone: frame.phone
            text: frame.dialog ? frame.dialog.cancelText : ""
            enabled: frame.dialog && frame.dialog.exitInteractable
            onPressed: frame.dialog.OnCancelPressed()
        },
        DialogKey {
            objectName: "acceptButton"
            s: frame.s; phone: frame.phone; primary: true
            text: frame.dialog ? frame.dialog.acceptText : ""
            enabled: frame.dialog && frame.dialog.acceptInteractable
            onPressed: frame.dialog.OnCompletePressed()
        }
    ]
}
