// The amulet choice: the offered amulets, flip and confirm; no exit key.
import QtQuick
import "qrc:/kt/cards"

DialogFrame {
    id: frame
    title: dialog ? dialog.titleText : ""
    subtitle: dialog && dialog.playerNameShown ? dialog.playerName : ""
    readonly property real amuletWidth: (phone ? 400 : 300) * s

    Row {
        objectName: "amulets"
        anchors.centerIn: parent
        spacing: 60 * frame.s
        Repeater {
            model: frame.dialog ? frame.dialog.amulets : null
            delegate: Item {
                id: slot
                width: Math.min(frame.amuletWidth, (frame.width * (frame.phone ? 0.9 : 0.8)) / 2 - 40 * frame.s)
                height: width * 1.5
                Rectangle {
                    anchors { fill: parent; margins: -12 * frame.s }
                    radius: 20 * frame.s
                    color: "transparent"
                    border.width: 6 * frame.s
                    // The amulet's glow is a texture of its own; the choice reads in the kit's gold.
                    border.color: theme.gold
                    opacity: model.entry.selectedGlow.opacity
                }
                AmuletUI { anchors.fill: parent; view: model.entry }
                MouseArea { anchors.fill: parent; onClicked: model.entry.onPressed() }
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
