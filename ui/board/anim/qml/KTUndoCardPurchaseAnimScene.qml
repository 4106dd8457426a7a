// The undo layer: over the whole board, like the card animation layer; it takes no input.
import QtQuick
import KessaTarn.BoardAnim

KTUndoCardPurchaseAnimRoot {
    id: animLayer
    objectName: "undoCardPurchaseAnim"
    z: 101
    enabled: false
    cardSize: Qt.size(220, 320)
    Repeater {
        model: animLayer.copies
        delegate: AnimCopyView { copy: modelData; cardSize: animLayer.cardSize }
    }
}
