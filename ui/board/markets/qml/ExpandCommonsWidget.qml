// The three market toggles: both markets closed, the Tarn market open, the Advancement market open.
import QtQuick
import KessaTarn.BoardMarkets

ExpandCommonsWidget {
    id: widget
    width: row.width
    height: row.height
    // How large the board's canvas is drawn on the window. On the player area, its scale; drawn on the board's canvas itself (over an open market),
    // the canvas's.
    readonly property real screenScale: !parent ? 1 : parent.screenScale > 0 ? parent.screenScale : parent.scale > 0 ? parent.scale : 1
    Row {
        id: row
        spacing: 6
        readonly property real screenScale: widget.screenScale
        MarketToggle { objectName: "closeMarketsToggle"; label: "Close markets"; on: widget.unexpandOn; visible: widget.unexpandShown; onPressed: widget.press(0) }
        MarketToggle { objectName: "tarnsToggle"; label: "Tarn cards"; on: widget.tarnsOn; onPressed: widget.press(1) }
        MarketToggle { objectName: "advancementsToggle"; label: "Advancements"; on: widget.advancementsOn; onPressed: widget.press(2) }
    }
}
