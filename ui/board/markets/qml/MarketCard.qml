// One market card, drawn where its card root stands: inside the clipped viewport while it rests
// in the row, above everything while it is lifted towards a field card. Its pointer goes to the
// market scene, which tells a tap from a drag.
import QtQuick
import "qrc:/kt/cards"

ZoomedCard {
    id: holder
    property QtObject card
    property Item scene
    property Item clipItem
    property Item liftItem
    property bool tarn: false
    readonly property bool lifted: root !== null && root.overrideSorting
    root: card ? card.root : null
    cardWidth: 220
    cardHeight: 320
    parent: lifted ? liftItem : clipItem
    x: (root ? root.worldPosition.x : 0) - width / 2 - (lifted || !clipItem ? 0 : clipItem.x)
    y: (root ? root.worldPosition.y : 0) - height / 2 - (lifted || !clipItem ? 0 : clipItem.y)
    // The viewed seat could buy it: its sleeve (or the Tarn card's purchasable frame) shows around it.
    Rectangle {
        anchors.fill: parent
        anchors.margins: -7
        radius: 14
        color: "transparent"
        border.width: 7
        border.color: theme.gold
        opacity: holder.card ? (holder.tarn ? holder.card.purchasableOpacity : holder.card.sleeveOpacity) : 0
        visible: opacity > 0.01
    }
    Glow { objectName: "cardGlow"; anchors.fill: parent; anchors.margins: -8; radius: 14; source: holder.card ? holder.card.glow : null }
    // The card's face is one picture: its frame, art, badges and text, each a draw of its own,
    // are drawn once into a texture of the size the card is shown at, and the board draws that
    // texture (drawn again only when something on the face changes). A lifted card moves and
    // grows towards a field card every frame, so it draws its face directly meanwhile; so does
    // every card under the software renderer (offscreen runs), which has no batches to save and
    // crashed drawing such a texture.
    Loader {
        objectName: "marketCardFace"
        anchors.fill: parent
        sourceComponent: holder.tarn ? tarnCard : advCard
        property QtObject cardView: holder.card
        layer.enabled: !holder.lifted && holder.root !== null && GraphicsInfo.api !== GraphicsInfo.Software
        layer.smooth: true
        // How large the card is drawn on the window: its own scale and the canvas's (Qt sizes a
        // layer's texture in the device's pixels itself, multiplying by its pixel ratio).
        readonly property real shownScale: (holder.scene && holder.scene.screenScale > 0 ? holder.scene.screenScale : 1)
        layer.textureSize: Qt.size(Math.max(1, Math.ceil(width * Math.abs(holder.root ? holder.root.worldScale.x : 1) * shownScale)),
                                   Math.max(1, Math.ceil(height * Math.abs(holder.root ? holder.root.worldScale.y : 1) * shownScale)))
    }
    // Outside the harvest the cost glows instead of the card.
    Glow {
        visible: !holder.tarn && source !== null && source.opacity > 0.01
        x: 4; y: 4; width: 60; height: 60; radius: 30
        source: holder.card && !holder.tarn ? holder.card.manaCostGlow : null
    }
    MouseArea {
        anchors.fill: parent
        preventStealing: true
        onPressed: (m) => holder.scene.cardPointer(holder.card, 0, mapToItem(holder.scene, m.x, m.y))
        onPositionChanged: (m) => holder.scene.cardPointer(holder.card, 1, mapToItem(holder.scene, m.x, m.y))
        onReleased: (m) => holder.scene.cardPointer(holder.card, 2, mapToItem(holder.scene, m.x, m.y))
    }
    Component { id: advCard; AdvancementCardUI { view: parent ? parent.cardView : null } }
    Component { id: tarnCard; TarnCardUI { view: parent ? parent.cardView : null } }
}
