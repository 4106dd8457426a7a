// The phone's field card: the same card, a wider glow a thumb can see round it, and a swipe
// measured in the phone's larger units.
import QtQuick
import KessaTarn.Board as Board

Board.FieldCardWidget {
    id: card
    property real s: 1
    width: 260
    height: naturalHeight
    worldUnit: 26 * s
    opacity: view && view.cardOpacity !== undefined ? view.cardOpacity : 1
    transform: Translate {
        x: card.view && card.view.rootOffset !== undefined ? card.view.rootOffset.x : 0
        y: card.view && card.view.rootOffset !== undefined ? card.view.rootOffset.y : 0
    }
    Rectangle {
        anchors { fill: parent; margins: -9 * card.s }
        radius: 16 * card.s
        color: "transparent"
        visible: !!(card.view && card.view.glow && card.view.glow.opacity > 0.01)
        opacity: visible ? card.view.glow.opacity : 0
        border { width: 8 * card.s; color: visible ? card.view.glow.outerColour : "transparent" }
    }
}
