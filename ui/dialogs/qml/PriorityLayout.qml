// The Advancement priority question: the Advancement on the card and the one being bought, as
// cards on either side, the field card with the purchase in its slot between them, the conflict
// when a choice is refused, exit and confirm.
import QtQuick

DialogFrame {
    id: frame
    title: dialog ? dialog.titleText : ""
    readonly property real cardWidth: Math.min((phone ? 300 : 300) * s,
                                               phone ? (panelWidth - 160 * s) / 2 : (panelHeight - 330 * s) * 260 / 380)

    Item {
        id: content
        anchors.fill: parent
        // Desktop: the two Advancements either side of the field card; phone: the two above it.
        Grid {
            anchors.horizontalCenter: parent.horizontalCenter
            y: frame.phone ? 30 * frame.s : (parent.height - height) / 2
            columns: frame.phone ? 2 : 3
            columnSpacing: (frame.phone ? 50 : 70) * frame.s
            rowSpacing: 40 * frame.s
            PriorityCard { which: 0; dialog: frame.dialog; cardWidth: frame.cardWidth; s: frame.s; phone: frame.phone }
            PriorityCard { visible: !frame.phone; which: 2; dialog: frame.dialog; cardWidth: frame.cardWidth; s: frame.s; phone: frame.phone }
            PriorityCard { which: 1; dialog: frame.dialog; cardWidth: frame.cardWidth; s: frame.s; phone: frame.phone }
        }
        PriorityCard {
            visible: frame.phone
            anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 10 * frame.s }
            which: 2; dialog: frame.dialog; cardWidth: frame.cardWidth; s: frame.s; phone: frame.phone
        }
        Rectangle {
            objectName: "conflict"
            visible: frame.dialog && frame.dialog.conflictShown
            anchors.centerIn: parent
            width: Math.min(parent.width * 0.8, 900 * frame.s)
            height: conflictColumn.height + 60 * frame.s
            radius: 14 * frame.s
            color: theme.panelSolid
            border.color: theme.gold
            border.width: Math.max(2, 3 * frame.s)
            MouseArea { anchors.fill: parent; onClicked: frame.dialog.DismissConflict() }
            Column {
                id: conflictColumn
                anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 30 * frame.s }
                spacing: 18 * frame.s
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: frame.dialog ? frame.dialog.conflictTitle : ""
                    color: theme.gold
                    font.pixelSize: theme.textPx(frame.phone ? 42 : 36, frame.s)
                    font.bold: true
                    wrapMode: Text.WordWrap
                }
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: frame.dialog ? frame.dialog.conflictMessage : ""
                    color: theme.text
                    font.pixelSize: theme.textPx(frame.phone ? 34 : 28, frame.s)
                    wrapMode: Text.WordWrap
                }
                DialogKey {
                    anchors.horizontalCenter: parent.horizontalCenter
                    s: frame.s; phone: frame.phone; primary: true
                    text: frame.dialog ? frame.dialog.okText : ""
                    padFocus: frame.dialog && frame.dialog.padKey === 2
                    onPressed: frame.dialog.DismissConflict()
                }
            }
        }
    }

    keys: [
        DialogKey {
            objectName: "exitButton"
            s: frame.s; phone: frame.phone
            text: frame.dialog ? frame.dialog.cancelText : ""
            padFocus: frame.dialog && frame.dialog.padKey === 0
            onPressed: frame.dialog.OnCancelPressed()
        },
        DialogKey {
            objectName: "confirmButton"
            s: frame.s; phone: frame.phone; primary: true
            text: frame.dialog ? frame.dialog.confirmText : ""
            enabled: frame.dialog && frame.dialog.confirmInteractable
            padFocus: frame.dialog && frame.dialog.padKey === 1
            onPressed: frame.dialog.OnConfirmPressed()
        }
    ]
}
