// The card animation layer: over the whole board (markets, HUDs and their clipped rows), so a
// card in flight is never cut by the row it leaves. It takes no input.
import QtQuick
import KessaTarn.BoardAnim

KTPurchaseCardAnimRoot {
    id: animLayer
    objectName: "purchaseCardAnim"
    z: 100
    enabled: false
    cardSize: Qt.size(220, 320)
    Repeater {
        model: animLayer.copies
        delegate: AnimCopyView { copy: modelData; cardSize: animLayer.cardSize }
    }
}
