// The zoom scene: a board with its market row and a zoomed copy flown out of the row.
import QtQuick
import "qrc:/kt/cards"

Rectangle {
    id: page
    color: theme.background
    property QtObject scene: zoomScene
    Rectangle {  // the market's shelf
        x: 0; y: page.scene.rowTop; width: page.width; height: page.height - y
        color: Qt.rgba(0, 0, 0, 0.25)
    }
    Repeater {
        model: page.scene.row
        ZoomedCard {
            root: modelData.root
            cardWidth: page.scene.cardWidth; cardHeight: page.scene.cardHeight
            Glow { anchors.fill: parent; anchors.margins: -10; source: modelData.glow ? modelData.glow : null }
            Loader {
                anchors.fill: parent
                sourceComponent: page.scene.tarn ? tarnCard : advCard
                property QtObject cardView: modelData
            }
        }
    }
    Rectangle { anchors.fill: parent; color: Qt.rgba(0, 0, 0, 0.55) }  // the zoom dialog's shade
    ZoomedCard {
        root: page.scene.zoomed.root
        cardWidth: page.scene.cardWidth; cardHeight: page.scene.cardHeight
        // The tilt's lean and the float's drift; the root's own turn is drawn by ZoomedCard.
        tilt: Qt.vector3d(page.scene.zoomed.tilter.rotation.x + page.scene.zoomed.floater.rotation.x,
                          page.scene.zoomed.tilter.rotation.y + page.scene.zoomed.floater.rotation.y,
                          page.scene.zoomed.floater.rotation.z)
        drift: page.scene.zoomed.floater.position
        // Buyable in the harvest phase: the zoomed card glows in the buyer's colours.
        Glow { anchors.fill: parent; anchors.margins: -10; source: page.scene.zoomed.glow ? page.scene.zoomed.glow : null }
        Loader {
            anchors.fill: parent
            sourceComponent: page.scene.tarn ? tarnCard : advCard
            property QtObject cardView: page.scene.zoomed
        }
    }
    Component { id: advCard; AdvancementCardUI { view: parent ? parent.cardView : null } }
    Component { id: tarnCard; TarnCardUI { view: parent ? parent.cardView : null } }
}
