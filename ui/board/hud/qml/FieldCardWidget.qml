// A card of the player's field, the one on deck, or one of the discard pile: the card drawn as
// one item, as tall as its slots need, with the purchase-target glow round it, dimmed while it is
// no target. The item hands the pointer to its view (press, swipe, hover and long press).
import QtQuick
import KessaTarn.Board as Board

Board.FieldCardWidget {
    id: card
    // The layout's scale (1 on the 1920×1080 reference).
    property real s: 1
    width: 260
    height: naturalHeight
    worldUnit: 20 * s
    opacity: view && view.cardOpacity !== undefined ? view.cardOpacity : 1
    transform: Translate {
        x: card.view && card.view.rootOffset !== undefined ? card.view.rootOffset.x : 0
        y: card.view && card.view.rootOffset !== undefined ? card.view.rootOffset.y : 0
    }
    Rectangle {
        anchors { fill: parent; margins: -6 * card.s }
        radius: 14 * card.s
        color: "transparent"
        visible: !!(card.view && card.view.glow && card.view.glow.opacity > 0.01)
        opacity: visible ? card.view.glow.opacity : 0
        border { width: 5 * card.s; color: visible ? card.view.glow.outerColour : "transparent" }
        Rectangle {
            anchors { fill: parent; margins: 5 * card.s }
            radius: 10 * card.s
            color: "transparent"
            border { width: 2 * card.s; color: parent.visible ? card.view.glow.baseColour : "transparent" }
        }
    }
}
