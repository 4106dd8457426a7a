// A zoomed market card (Advancement or Tarn card) drawn where its root stands, with its lean and
// idle float, the viewed seat's sleeve or purchasable frame, its glow; its pointer goes to the
// dialog, which tells a drag to buy from a click.
import QtQuick
import "qrc:/kt/cards"

ZoomedCard {
    id: holder
    property QtObject dialog
    property QtObject card: dialog ? dialog.card : null
    property bool tarn: false
    objectName: "zoomedCard"
    root: card ? card.root : null
    cardWidth: 220
    cardHeight: 320
    tilt: card ? Qt.vector3d(card.tilter.rotation.x + card.floater.rotation.x,
                             card.tilter.rotation.y + card.floater.rotation.y, card.floater.rotation.z)
               : Qt.vector3d(0, 0, 0)
    drift: card ? card.floater.position : Qt.vector3d(0, 0, 0)
    Glow { anchors.fill: parent; anchors.margins: -10; radius: 16; source: holder.card && !holder.tarn ? holder.card.glow : null }
    Rectangle {
        anchors { fill: parent; margins: -6 }
        radius: 14
        color: "transparent"
        border { width: 6; color: theme.gold }
        opacity: holder.card ? (holder.tarn ? holder.card.purchasableOpacity : holder.card.sleeveOpacity) : 0
        visible: opacity > 0.01
    }
    Loader {
        anchors.fill: parent
        sourceComponent: holder.tarn ? tarnCard : advCard
        property QtObject cardView: holder.card
    }
    // Outside the harvest the cost glows instead of the card.
    Glow {
        visible: !holder.tarn && source !== null && source.opacity > 0.01
        x: 4; y: 4; width: 60; height: 60; radius: 30
        source: holder.card && !holder.tarn ? holder.card.costGlow : null
    }
    MouseArea {
        anchors.fill: parent
        preventStealing: true
        onPressed: (m) => holder.dialog.cardPointer(0, mapToItem(holder.dialog, m.x, m.y))
        onPositionChanged: (m) => holder.dialog.cardPointer(1, mapToItem(holder.dialog, m.x, m.y))
        onReleased: (m) => holder.dialog.cardPointer(2, mapToItem(holder.dialog, m.x, m.y))
    }
    Component { id: advCard; AdvancementCardUI { zoomed: true; view: parent ? parent.cardView : null } }
    Component { id: tarnCard; TarnCardUI { zoomed: true; view: parent ? parent.cardView : null } }
}
