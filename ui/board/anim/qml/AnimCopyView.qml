// One copy of a layer, drawn where its card root stands: an Advancement, a Tarn card or a field
// card by the copy's kind.
import QtQuick
import KessaTarn.Board as Board
import "qrc:/kt/cards"

Item {
    id: holder
    property QtObject copy
    property size cardSize: Qt.size(220, 320)
    visible: copy !== null && copy.shown
    Loader {
        active: holder.visible
        sourceComponent: !holder.copy ? null
                         : holder.copy.kind === "deck" ? deckCopy
                         : holder.copy.kind === "undoTarn" ? tarnCopy
                         : holder.copy.kind === "tarn" || holder.copy.kind === "activeTarn" ? boughtTarn
                         : holder.copy.kind === "undoAdvancement" ? undoAdvancement : boughtAdvancement
    }
    Component {
        id: boughtAdvancement
        PurchaseAdvancementAnimCard { view: holder.copy.card; cardWidth: holder.cardSize.width; cardHeight: holder.cardSize.height }
    }
    Component {
        id: undoAdvancement
        UndoPurchaseAdvancementAnimCard { view: holder.copy.card; cardWidth: holder.cardSize.width; cardHeight: holder.cardSize.height }
    }
    Component {
        id: boughtTarn
        PurchaseTarnAnimCard { view: holder.copy.card; cardWidth: holder.cardSize.width; cardHeight: holder.cardSize.height }
    }
    Component {
        id: tarnCopy
        ZoomedCard {
            root: holder.copy.root
            cardWidth: holder.cardSize.width; cardHeight: holder.cardSize.height
            TarnCardUI { anchors.fill: parent; view: holder.copy.card }
        }
    }
    Component {
        id: deckCopy
        ZoomedCard {
            root: holder.copy.root
            // At its widget's own size: the copy shows the card's slots as the row does.
            cardWidth: holder.copy.baseSize.width > 0 ? holder.copy.baseSize.width : holder.cardSize.width
            cardHeight: holder.copy.baseSize.height > 0 ? holder.copy.baseSize.height : holder.cardSize.height
            // Drawn as the field draws its cards (as tall as the card's slots), fitted to the copy.
            Board.FieldCardWidget {
                view: holder.copy.card
                enabled: false
                width: 260
                height: naturalHeight
                transformOrigin: Item.TopLeft
                scale: parent.width / 260
            }
        }
    }
}
