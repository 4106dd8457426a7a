// The ability choice: the pressed card enlarged, beside it a row per ability it carries (lit when
// it can be played now, framed when chosen), the leader-upgrade row under them, and the keys.
import QtQuick

DialogFrame {
    id: frame
    title: dialog ? dialog.titleText : ""
    readonly property real cardWidth: (phone ? 360 : 420) * s

    // Where the card rests; it flies there from its place on the board (or rises from below).
    Item {
        id: bigCard
        height: width * 380 / 260
        width: frame.phone ? Math.min(frame.cardWidth * 1.2, parent.height * 0.42 * 260 / 380)
                           : Math.min(frame.cardWidth, parent.height * 260 / 380)
        anchors.left: frame.phone ? undefined : parent.left
        anchors.leftMargin: 20 * frame.s
        anchors.verticalCenter: frame.phone ? undefined : parent.verticalCenter
        anchors.top: frame.phone ? parent.top : undefined
        anchors.horizontalCenter: frame.phone ? parent.horizontalCenter : undefined
    }
    Binding { target: frame.dialog ? frame.dialog.cardPath : null; property: "flightSpace"; value: flyingCard.parent }
    EntryCard {
        id: flyingCard
        objectName: "abilityCard"
        entry: frame.dialog ? frame.dialog.card : null
        z: 1
        readonly property QtObject path: frame.dialog ? frame.dialog.cardPath : null
        readonly property real t: path ? path.flight : 1
        readonly property rect from: path && path.fromRect.width > 0
                                     ? path.fromRect
                                     : Qt.rect(bigCard.x + bigCard.width * 0.25, bigCard.y + frame.height * 0.5, bigCard.width * 0.5, bigCard.height * 0.5)
        x: from.x + (bigCard.x - from.x) * t
        y: from.y + (bigCard.y - from.y) * t
        width: from.width + (bigCard.width - from.width) * t
        height: from.height + (bigCard.height - from.height) * t
    }
    Column {
        id: side
        spacing: 18 * frame.s
        anchors {
            left: frame.phone ? parent.left : bigCard.right
            leftMargin: frame.phone ? 0 : 50 * frame.s
            right: parent.right
            top: frame.phone ? bigCard.bottom : parent.top
            topMargin: frame.phone ? 30 * frame.s : 0
            bottom: parent.bottom
        }
        ListView {
            id: list
            objectName: "abilities"
            width: parent.width
            height: parent.height - (upgradeRow.visible ? upgradeRow.height + side.spacing : 0)
            clip: true
            spacing: 14 * frame.s
            model: frame.dialog ? frame.dialog.options : null
            delegate: Rectangle {
                id: row
                readonly property QtObject option: model.entry
                width: list.width
                height: Math.max((frame.phone ? 120 : 96) * frame.s, rowText.y + rowText.height + 16 * frame.s)
                radius: 12 * frame.s
                color: option && option.usable ? theme.wood : theme.background
                border.color: option && option.selected ? theme.gold : theme.panelEdge
                border.width: option && option.selected ? Math.max(3, 6 * frame.s) : Math.max(1, 2 * frame.s)
                // The pad's cursor: a light ring inside the frame.
                Rectangle {
                    objectName: "padRing"
                    visible: frame.dialog && row.option && frame.dialog.padOption === row.option
                    anchors { fill: parent; margins: 8 * frame.s }
                    radius: 8 * frame.s
                    color: "transparent"
                    border.color: theme.text
                    border.width: Math.max(2, 3 * frame.s)
                }
                opacity: option && option.usable ? 1 : 0.5
                Text {
                    id: rowName
                    x: 20 * frame.s; y: 12 * frame.s
                    width: parent.width - 40 * frame.s - kindText.width
                    text: row.option ? row.option.name : ""
                    color: theme.gold
                    font.pixelSize: theme.textPx(frame.phone ? 38 : 30, frame.s)
                    font.bold: true
                    elide: Text.ElideRight
                }
                Text {
                    id: kindText
                    anchors { right: parent.right; rightMargin: 20 * frame.s; baseline: rowName.baseline }
                    text: row.option ? frame.dialog.kindText[row.option.leader ? 3 : row.option.kind] : ""
                    color: theme.textDim
                    font.pixelSize: theme.textPx(frame.phone ? 30 : 24, frame.s)
                }
                Text {
                    id: rowText
                    x: 20 * frame.s
                    anchors.top: rowName.bottom
                    anchors.topMargin: 6 * frame.s
                    width: parent.width - 40 * frame.s
                    text: row.option ? row.option.text : ""
                    textFormat: Text.StyledText
                    wrapMode: Text.WordWrap
                    color: theme.text
                    font.pixelSize: theme.textPx(frame.phone ? 32 : 26, frame.s)
                }
                MouseArea { anchors.fill: parent; onClicked: row.option.OnPressed() }
            }
        }
        // The leader's upgrade: the card as it would look, why it is off when it is, and its key.
        Rectangle {
            id: upgradeRow
            objectName: "upgradeRow"
            visible: frame.dialog && frame.dialog.upgradeShown
            width: parent.width
            readonly property real baseHeight: (frame.dialog && frame.dialog.previewShown ? (frame.phone ? 300 : 230) : (frame.phone ? 150 : 110)) * frame.s
            // On a phone the key stands under the text; beside it on a desktop.
            height: Math.max(baseHeight, offer.implicitHeight + (frame.phone ? upgradeKey.height + 60 * frame.s : 40 * frame.s))
            radius: 12 * frame.s
            color: "transparent"
            border.color: theme.panelEdge
            border.width: Math.max(1, 2 * frame.s)
            EntryCard {
                id: preview
                objectName: "upgradePreview"
                visible: frame.dialog && frame.dialog.previewShown
                entry: frame.dialog ? frame.dialog.preview : null
                anchors { left: parent.left; leftMargin: 16 * frame.s; verticalCenter: parent.verticalCenter }
                width: (upgradeRow.baseHeight - 24 * frame.s) * 260 / 380
            }
            Text {
                id: offer
                x: preview.visible ? preview.x + preview.width + 24 * frame.s : 24 * frame.s
                y: frame.phone ? 20 * frame.s : (parent.height - height) / 2
                width: (frame.phone ? parent.width : upgradeKey.x) - x - 24 * frame.s
                // Offered: what the other side does, which the small preview cannot show.
                text: frame.dialog ? (frame.dialog.previewShown
                                      ? frame.dialog.upgradeOfferText + "<br><b>" + frame.dialog.preview.leaderName + "</b>: "
                                        + frame.dialog.preview.rulesText
                                      : frame.dialog.upgradeCaption) : ""
                textFormat: Text.RichText
                wrapMode: Text.WordWrap
                color: frame.dialog && frame.dialog.upgradeInteractable ? theme.text : theme.textDim
                font.pixelSize: theme.textPx(frame.phone ? 34 : 28, frame.s)
            }
            DialogKey {
                id: upgradeKey
                objectName: "upgradeButton"
                x: parent.width - width - 16 * frame.s
                y: frame.phone ? parent.height - height - 16 * frame.s : (parent.height - height) / 2
                s: frame.s; phone: frame.phone
                text: frame.dialog ? frame.dialog.upgradeText : ""
                enabled: frame.dialog && frame.dialog.upgradeInteractable
                padFocus: frame.dialog && frame.dialog.padKey === 1
                onPressed: frame.dialog.OnUpgradePressed()
            }
        }
    }
    keys: [
        DialogKey {
            objectName: "exitButton"
            s: frame.s; phone: frame.phone
            text: frame.dialog ? frame.dialog.exitText : ""
            padFocus: frame.dialog && frame.dialog.padKey === 0
            onPressed: frame.dialog.OnCancelPressed()
        },
        DialogKey {
            objectName: "activateButton"
            s: frame.s; phone: frame.phone; primary: true
            text: frame.dialog ? frame.dialog.activateText : ""
            enabled: frame.dialog && frame.dialog.activateInteractable
            padFocus: frame.dialog && frame.dialog.padKey === 2
            onPressed: frame.dialog.OnActivatePressed()
        }
    ]
}
