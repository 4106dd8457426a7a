// The Burrow Wyrm question: the card, flown out of the board to the middle, the question, and
// two keys (no exit). The copy travels from the board card's place (its path's `fromRect`, or
// from below when the board gives none) to its place here as `flight` runs from 0 to 1.
import QtQuick
import "qrc:/kt/cards"

DialogFrame {
    id: frame
    title: dialog ? dialog.titleText : ""
    subtitle: dialog ? dialog.messageText : ""
    panelHeight: phone ? height * 0.7 : height * 0.8
    readonly property QtObject copy: dialog ? dialog.card : null
    readonly property real cardWidth: Math.min((phone ? 520 : 340) * s, (panelHeight - 360 * s) * 260 / 380)

    Item {
        id: home
        anchors.centerIn: parent
        width: frame.cardWidth
        height: width * 380 / 260
    }
    // The board's places are asked in the coordinates of the item the copy is drawn in.
    Binding { target: frame.copy ? frame.copy.path : null; property: "flightSpace"; value: flying.parent }
    DeckCardUI {
        id: flying
        objectName: "burrowWyrmCard"
        readonly property QtObject path: frame.copy ? frame.copy.path : null
        readonly property real t: path ? path.flight : 1
        readonly property rect from: path && path.fromRect.width > 0
                                     ? path.fromRect
                                     : Qt.rect(home.x + home.width * 0.25, home.y + frame.height * 0.5, home.width * 0.5, home.height * 0.5)
        view: frame.copy
        x: from.x + (home.x - from.x) * t
        y: from.y + (home.y - from.y) * t
        width: from.width + (home.width - from.width) * t
        height: from.height + (home.height - from.height) * t
    }

    keys: [
        DialogKey {
            objectName: "discardButton"
            s: frame.s; phone: frame.phone
            text: frame.dialog ? frame.dialog.discardText : ""
            padFocus: frame.dialog && frame.dialog.padKey === 0
            onPressed: frame.dialog.OnDiscardPressed()
        },
        DialogKey {
            objectName: "putInDeckButton"
            s: frame.s; phone: frame.phone; primary: true
            text: frame.dialog ? frame.dialog.putInDeckText : ""
            padFocus: frame.dialog && frame.dialog.padKey === 1
            onPressed: frame.dialog.OnPutInDeckPressed()
        }
    ]
}
