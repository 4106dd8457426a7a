// The two-list dialogs (grant, move an Advancement): the asking card, the source cards above
// ("take from"), the target cards below ("give to"), the dialog's own tooltip, the reason of a
// refused answer, exit and accept.
import QtQuick

DialogFrame {
    id: frame
    title: dialog ? dialog.titleText : ""
    panelHeight: phone ? height * 0.8 : height * 0.9
    // Two rows share the body's height; a card is as large as its row allows, with room around
    // it for the selection frame.
    readonly property real rowGap: 28 * s
    readonly property real labelHeight: (phone ? 48 : 40) * s
    readonly property real rowHeight: (body.height - rowGap) / 2
    readonly property real cardWidth: Math.min((phone ? 330 : 260) * s, (rowHeight - labelHeight - 34 * s) * 260 / 380)
    property alias body: bodyItem

    Item {
        id: bodyItem
        anchors.fill: parent

        SourcePanel {
            id: sourcePanel
            views: frame.dialog ? frame.dialog.source : null
            cardWidth: frame.cardWidth * 0.86
            visible: !frame.phone && width > 0
            anchors { left: parent.left; verticalCenter: parent.verticalCenter }
        }
        Repeater {
            model: 2
            delegate: Item {
                id: rowItem
                readonly property bool sources: index === 0
                x: sourcePanel.visible ? sourcePanel.width + 50 * frame.s : 0
                y: index * (frame.rowHeight + frame.rowGap)
                width: bodyItem.width - x
                height: frame.rowHeight
                Text {
                    id: label
                    height: frame.labelHeight
                    verticalAlignment: Text.AlignVCenter
                    objectName: rowItem.sources ? "fromLabel" : "toLabel"
                    text: frame.dialog ? (rowItem.sources ? frame.dialog.fromText : frame.dialog.toText) : ""
                    color: theme.text
                    font.pixelSize: theme.textPx(frame.phone ? 36 : 30, frame.s)
                    font.bold: true
                }
                Rectangle {
                    anchors { left: label.right; leftMargin: 16 * frame.s; right: parent.right; verticalCenter: label.verticalCenter }
                    height: Math.max(1, 2 * frame.s)
                    color: theme.panelEdge
                    opacity: 0.6
                }
                ListView {
                    id: list
                    objectName: rowItem.sources ? "sourceCards" : "targetCards"
                    orientation: ListView.Horizontal
                    clip: true
                    spacing: 26 * frame.s
                    anchors { left: parent.left; right: parent.right; top: label.bottom; bottom: parent.bottom }
                    model: frame.dialog ? (rowItem.sources ? frame.dialog.sourceCards : frame.dialog.targetCards) : null
                    delegate: Item {
                        width: card.width + 20 * frame.s
                        height: list.height
                        TwoListCard {
                            id: card
                            anchors.centerIn: parent
                            entry: model.entry
                            dialog: frame.dialog
                            hover: !frame.phone
                            width: frame.cardWidth
                        }
                    }
                    // Each run starts at the left end of both rows.
                    readonly property int resets: frame.dialog ? frame.dialog.scrollResets : 0
                    onResetsChanged: positionViewAtBeginning()
                }
            }
        }
        Rectangle {
            objectName: "twoListTooltip"
            visible: frame.dialog && frame.dialog.tooltipShown
            anchors { horizontalCenter: parent.horizontalCenter; verticalCenter: parent.verticalCenter }
            width: Math.min(parent.width * 0.6, tipText.implicitWidth + 48 * frame.s)
            height: tipColumn.height + 28 * frame.s
            radius: 10 * frame.s
            color: theme.ink
            border.color: theme.gold
            border.width: Math.max(1, 2 * frame.s)
            Column {
                id: tipColumn
                anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 24 * frame.s }
                spacing: 6 * frame.s
                Text {
                    width: parent.width
                    text: frame.dialog ? frame.dialog.tooltipTitle : ""
                    color: theme.gold
                    font.pixelSize: theme.textPx(frame.phone ? 34 : 26, frame.s)
                    font.bold: true
                    wrapMode: Text.WordWrap
                }
                Text {
                    id: tipText
                    width: parent.width
                    visible: text !== ""
                    text: frame.dialog ? frame.dialog.tooltipText : ""
                    textFormat: Text.StyledText
                    color: theme.text
                    font.pixelSize: theme.textPx(frame.phone ? 30 : 22, frame.s)
                    wrapMode: Text.WordWrap
                }
            }
        }
    }

    keys: [
        DialogKey {
            objectName: "exitButton"
            s: frame.s; phone: frame.phone
            text: frame.dialog ? frame.dialog.cancelText : ""
            enabled: frame.dialog && frame.dialog.exitInteractable
            padFocus: frame.dialog && frame.dialog.padKey === 0
            onPressed: frame.dialog.OnCancelPressed()
        },
        DialogKey {
            objectName: "acceptButton"
            s: frame.s; phone: frame.phone; primary: true
            text: frame.dialog ? frame.dialog.acceptText : ""
            enabled: frame.dialog && frame.dialog.acceptInteractable
            padFocus: frame.dialog && frame.dialog.padKey === 1
            onPressed: frame.dialog.OnCompletePressed()
        }
    ]
}
