// The three market toggles: the Tarn market open, the Advancement market open, both closed. The
// closing toggle shows only while a market is open, at the row's end in a place kept for it, so
// the toggles beside it never move.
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
        MarketToggle { objectName: "tarnsToggle"; label: "Tarn cards"; on: widget.tarnsOn; onPressed: widget.press(1) }
        MarketToggle { objectName: "advancementsToggle"; label: "Advancements"; on: widget.advancementsOn; onPressed: widget.press(2) }
        Item {
            width: close.width; height: close.height
            readonly property real screenScale: widget.screenScale
            MarketToggle { id: close; objectName: "closeMarketsToggle"; label: "Close markets"; on: widget.unexpandOn; visible: widget.unexpandShown; onPressed: widget.press(0) }
        }
    }
}
