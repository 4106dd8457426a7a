// The Tarn market's layout, shared by the desktop and phone scenes: the two deck counters beside
// their rows, the shelf, the clipped rows and the layer a lifted card is drawn on.
import QtQuick

Item {
    id: layout
    property Item scene
    // How far the deck counters move with the rows (the phone hides them with the market).
    property real countsShift: 0
    anchors.fill: parent
    Rectangle {
        x: layout.scene.countsRect.x; y: layout.scene.countsRect.y + layout.countsShift
        width: layout.scene.countsRect.width; height: layout.scene.countsRect.height
        radius: theme.radius
        color: theme.panel
        border.color: theme.panelEdge
        opacity: layout.scene.display.fade
        // The counters are one picture at the size they are shown at (a draw for each of their
        // parts otherwise); the software renderer (offscreen runs) draws them directly.
        readonly property real shownScale: layout.scene.screenScale
        layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
        layer.smooth: true
        layer.textureSize: Qt.size(Math.max(1, Math.ceil(width * shownScale)), Math.max(1, Math.ceil(height * shownScale)))
        Column {
            anchors.centerIn: parent
            spacing: 36
            MarketCounter { screenScale: layout.scene.screenScale; mark: "I"; count: layout.scene.level1Count }
            MarketCounter { screenScale: layout.scene.screenScale; mark: "II"; count: layout.scene.level2Count }
        }
    }
    MarketShelf { area: layout.scene.shelfRect; opacity: layout.scene.display.fade }
    Item {
        id: viewport
        x: layout.scene.viewportRect.x; y: layout.scene.viewportRect.y
        width: layout.scene.viewportRect.width; height: layout.scene.viewportRect.height
        clip: true
        opacity: layout.scene.display.fade
        Repeater {
            model: layout.scene.level1Row
            MarketCard { tarn: true; card: model.card; scene: layout.scene; clipItem: viewport; liftItem: liftLayer }
        }
        Repeater {
            model: layout.scene.level2Row
            MarketCard { tarn: true; card: model.card; scene: layout.scene; clipItem: viewport; liftItem: liftLayer }
        }
        WheelHandler { onWheel: (e) => layout.scene.wheel(-e.angleDelta.y - e.angleDelta.x) }
    }
    // Cards out of view on a side: that edge of the row darkens under an arrow.
    MarketScrollCue { area: viewport; side: -1; shown: layout.scene.moreLeft; opacity: layout.scene.display.fade }
    MarketScrollCue { area: viewport; side: 1; shown: layout.scene.moreRight; opacity: layout.scene.display.fade }
    Item { id: liftLayer; anchors.fill: parent; z: 10 }
}
