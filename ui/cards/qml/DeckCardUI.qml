// A deck card: the vertical ability on top, and the sleeve with one slot per row drawn by one
// picture item (the slots' rules show through the card zoom).
import QtQuick
import KessaTarn.Cards

Item {
    id: card
    property QtObject view
    readonly property bool verticalShown: view !== null && view.verticalAbility.shown
    width: 260
    height: 380
    FieldCardPicture {
        anchors.fill: parent
        view: card.view
        slotsTop: card.verticalShown ? vertical.y + vertical.height + card.width / 16 * 0.4 : 0
    }
    // Most cards have no vertical ability: its items are made the first time one shows.
    Loader {
        id: vertical
        active: card.view !== null && card.view.verticalAbility.itemsKept
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: card.width / 16 * 0.4 }
        height: card.verticalShown ? card.height * 0.12 : 0
        sourceComponent: VerticalAbilityUI { view: card.view.verticalAbility; unit: card.width / 16 * 0.8 }
    }
}
