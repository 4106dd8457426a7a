// One copy of a layer, drawn where its card root stands: an Advancement, a Tarn card or a field
// card by the copy's kind.
import QtQuick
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
            cardWidth: holder.cardSize.width; cardHeight: holder.cardSize.height
            DeckCardUI { anchors.fill: parent; view: holder.copy.card }
        }
    }
}
