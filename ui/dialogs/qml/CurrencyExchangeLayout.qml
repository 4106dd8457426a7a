// The currency exchange dialog: the asking card beside one row per kind of token (its icon, name,
// what is left of it, what is chosen, take-back and add keys), the allowance still open and, for
// an exchange, the victory points the choice gives.
import QtQuick

DialogFrame {
    showsRefusal: false  // placed in the layout, beside its own refusals
    id: frame
    title: dialog ? dialog.titleText : ""
    subtitle: dialog ? dialog.subtitleText : ""
    panelWidth: phone ? width * 0.94 : Math.min(width * 0.7, 1400 * s)
    panelHeight: phone ? height * 0.84 : height * 0.8
    readonly property real rowHeight: (phone ? 150 : 104) * s

    SourcePanel {
        id: sourcePanel
        views: frame.dialog ? frame.dialog.source : null
        cardWidth: (frame.phone ? 220 : 280) * frame.s
        anchors.left: frame.phone ? undefined : parent.left
        anchors.verticalCenter: frame.phone ? undefined : parent.verticalCenter
        anchors.top: frame.phone ? parent.top : undefined
        anchors.horizontalCenter: frame.phone ? parent.horizontalCenter : undefined
    }
    Column {
        id: rows
        objectName: "tokens"
        spacing: 14 * frame.s
        anchors {
            left: frame.phone || !sourcePanel.visible ? parent.left : sourcePanel.right
            leftMargin: frame.phone || !sourcePanel.visible ? 0 : 50 * frame.s
            right: parent.right
            top: frame.phone && sourcePanel.visible ? sourcePanel.bottom : parent.top
            topMargin: 24 * frame.s
        }
        Repeater {
            model: frame.dialog ? frame.dialog.tokens : null
            delegate: Rectangle {
                width: rows.width
                height: frame.rowHeight
                radius: 12 * frame.s
                color: Qt.rgba(0, 0, 0, 0.22)
                border.color: model.entry.chosen > 0 ? theme.gold : "transparent"
                border.width: Math.max(2, 3 * frame.s)
                Image {
                    id: icon
                    anchors { left: parent.left; leftMargin: 20 * frame.s; verticalCenter: parent.verticalCenter }
                    width: parent.height * 0.7; height: width
                    source: model.entry.icon !== "" ? "image://kt/" + model.entry.icon : ""
                    fillMode: Image.PreserveAspectFit
                }
                Text {
                    anchors { left: icon.right; leftMargin: 20 * frame.s; verticalCenter: parent.verticalCenter }
                    text: model.entry.kindName
                    color: theme.text
                    font.pixelSize: theme.textPx(frame.phone ? 40 : 32, frame.s)
                    font.bold: true
                }
                Text {
                    objectName: "amount"
                    anchors { right: minus.left; rightMargin: 40 * frame.s; verticalCenter: parent.verticalCenter }
                    text: "× " + model.entry.amount
                    color: model.entry.expended ? theme.danger : theme.text
                    font.pixelSize: theme.textPx(frame.phone ? 40 : 32, frame.s)
                }
                DialogKey {
                    id: minus
                    objectName: "removeToken"
                    anchors { right: chosen.left; rightMargin: 16 * frame.s; verticalCenter: parent.verticalCenter }
                    s: frame.s; phone: frame.phone
                    width: height
                    height: (frame.phone ? 104 : 72) * frame.s
                    text: "−"
                    enabled: model.entry.removable
                    onPressed: model.entry.RemoveSelection()
                }
                Text {
                    id: chosen
                    objectName: "chosen"
                    anchors { right: plus.left; rightMargin: 16 * frame.s; verticalCenter: parent.verticalCenter }
                    width: 70 * frame.s
                    horizontalAlignment: Text.AlignHCenter
                    text: model.entry.chosen
                    color: model.entry.chosen > 0 ? theme.gold : theme.textDim
                    font.pixelSize: theme.textPx(frame.phone ? 46 : 38, frame.s)
                    font.bold: true
                }
                DialogKey {
                    id: plus
                    objectName: "addToken"
                    anchors { right: parent.right; rightMargin: 20 * frame.s; verticalCenter: parent.verticalCenter }
                    s: frame.s; phone: frame.phone; primary: true
                    width: height
                    height: (frame.phone ? 104 : 72) * frame.s
                    text: "+"
                    enabled: model.entry.selectable
                    onPressed: model.entry.SelectToken()
                }
            }
        }
        Row {
            spacing: 40 * frame.s
            anchors.horizontalCenter: parent.horizontalCenter
            Text {
                objectName: "remaining"
                text: frame.dialog ? frame.dialog.remainingLabel + ": " + frame.dialog.remaining : ""
                color: theme.text
                font.pixelSize: theme.textPx(frame.phone ? 36 : 30, frame.s)
            }
            Text {
                objectName: "preview"
                visible: frame.dialog && frame.dialog.exchanging
                text: frame.dialog ? frame.dialog.previewText : ""
                color: theme.gold
                font.pixelSize: theme.textPx(frame.phone ? 36 : 30, frame.s)
                font.bold: true
            }
        }
        Text {
            objectName: "refusal"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            visible: text !== ""
            text: frame.dialog ? frame.dialog.refusalText : ""
            color: "#f0a08a"
            font.pixelSize: theme.textPx(frame.phone ? 34 : 28, frame.s)
            font.bold: true
        }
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
