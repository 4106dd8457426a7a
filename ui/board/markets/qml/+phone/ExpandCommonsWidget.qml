// The phone's market toggles: on a phone one market is always open and the closing toggle's place
// stays empty; on a tablet the closing toggle shows there while a market is open. The place is
// kept either way, so the centred row never moves.
import QtQuick
import KessaTarn.BoardMarkets
import ".."

ExpandCommonsWidgetMobile {
    id: widget
    width: row.width
    height: row.height
    // How large the board's canvas is drawn on the window (from the scene it stands on): a toggle
    // is a touch target high on the phone's screen.
    // On the player area, its scale; drawn on the board's canvas itself (over an open market),
    // the canvas's.
    readonly property real screenScale: !parent ? 1 : parent.screenScale > 0 ? parent.screenScale : parent.scale > 0 ? parent.scale : 1
    readonly property real toggleHeight: Math.max(88, theme.touchPx(screenScale))
    Row {
        id: row
        spacing: 20
        readonly property real screenScale: widget.screenScale
        MarketToggle { objectName: "tarnsToggle"; width: 300; height: widget.toggleHeight; fontUnits: 30; label: "Tarn cards"; on: widget.tarnsOn; onPressed: widget.press(1) }
        MarketToggle { objectName: "advancementsToggle"; width: 300; height: widget.toggleHeight; fontUnits: 30; label: "Advancements"; on: widget.advancementsOn; onPressed: widget.press(2) }
        Item {
            width: 240; height: widget.toggleHeight
            readonly property real screenScale: widget.screenScale
            MarketToggle { objectName: "closeMarketsToggle"; width: 240; height: widget.toggleHeight; fontUnits: 30; label: "Close markets"; on: widget.unexpandOn; visible: widget.unexpandShown; onPressed: widget.press(0) }
        }
    }
}
