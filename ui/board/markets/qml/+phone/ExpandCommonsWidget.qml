// The phone's market toggles: on a phone one market is always open and a placeholder stands where
// the closing toggle would be; on a tablet the closing toggle shows.
import QtQuick
import KessaTarn.BoardMarkets
import ".."

ExpandCommonsWidgetMobile {
    id: widget
    width: row.width
    height: row.height
    Row {
        id: row
        spacing: 10
        MarketToggle { width: 200; height: 88; label: "Close markets"; on: widget.unexpandOn; visible: widget.unexpandShown; onPressed: widget.press(0) }
        Item { width: 200; height: 88; visible: widget.placeholderShown }
        MarketToggle { width: 240; height: 88; label: "Tarn cards"; on: widget.tarnsOn; onPressed: widget.press(1) }
        MarketToggle { width: 240; height: 88; label: "Advancements"; on: widget.advancementsOn; onPressed: widget.press(2) }
    }
}
