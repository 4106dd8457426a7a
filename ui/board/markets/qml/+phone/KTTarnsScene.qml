// The Tarn market on the upright phone board (1080 × 1920).
import QtQuick
import KessaTarn.BoardMarkets
import ".."

KTTarnsSceneMobileRoot {
    id: scene
    width: 1080
    height: 1920
    // How large the board's canvas (this scene's parent) is drawn on the window.
    readonly property real screenScale: parent && parent.scale > 0 ? parent.scale : 1
    // Expanded, the market reaches down over the player area: the board then stacks it above.
    // The hidden market slides up off the screen's top edge, its deck counters with it.
    TarnsMarketLayout { scene: scene; countsShift: Math.min(0, scene.display.rowOffset.y) }
}
