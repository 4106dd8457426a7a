// The drag run: the player's field above the market row, a market card lifted onto a field card
// and the bought copy flying there. The pointer areas hand the gestures to the cards.
import QtQuick
import KessaTarn.Cards
import "qrc:/kt/cards"

Rectangle {
    id: page
    color: theme.background
    property QtObject scene: dragScene
    Repeater {  // the field
        model: page.scene.field
        Item {
            property rect place: page.scene.fieldRects[index]
            x: place.x; y: place.y; width: place.width; height: place.height
            Rectangle {  // the drop highlight under a lifted card
                anchors.fill: parent; anchors.margins: -8; radius: 14
                color: "transparent"; border.width: 4; border.color: theme.gold
                visible: page.scene.highlightedField === index
            }
            DeckCardUI {
                view: modelData
                width: 250; height: 370
                scale: parent.width / 250
                transformOrigin: Item.TopLeft
            }
        }
    }
    Rectangle {  // the market's shelf
        x: 0; y: page.scene.rowTop; width: page.width; height: page.height - y
        color: Qt.rgba(0, 0, 0, 0.25)
    }
    Repeater {
        model: page.scene.row
        ZoomedCard {
            root: modelData.root
            z: modelData.root.sortingLayer === "UI Overlay" ? 10 : 0
            cardWidth: page.scene.cardWidth; cardHeight: page.scene.cardHeight
            Glow { anchors.fill: parent; anchors.margins: -10; source: modelData.glow }
            AdvancementCardUI { anchors.fill: parent; view: modelData }
            MarketPointerArea { anchors.fill: parent; card: modelData }
        }
    }
    Rectangle {  // the player's Tarn shelf
        x: page.scene.tarnArea.x; y: page.scene.tarnArea.y
        width: page.scene.tarnArea.width; height: page.scene.tarnArea.height
        radius: 8; color: Qt.rgba(1, 1, 1, 0.04); border.color: theme.panelEdge; border.width: 1
    }
    UndoPurchaseAdvancementAnimCard {
        z: 20
        view: page.scene.undoing
        sleeveImage: page.scene.buyerSleeve
        cardWidth: page.scene.cardWidth; cardHeight: page.scene.cardHeight
    }
    PurchaseTarnAnimCard {
        z: 20
        view: page.scene.tarnFlying
        cardWidth: page.scene.cardWidth; cardHeight: page.scene.cardHeight
    }
    PurchaseAdvancementAnimCard {
        z: 20
        view: page.scene.flying
        cardWidth: page.scene.cardWidth; cardHeight: page.scene.cardHeight
    }
}
