// The Advancement market on the upright phone board (1080 × 1920).
import QtQuick
import KessaTarn.BoardMarkets
import ".."

KTAdvancementsSceneMobileRoot {
    id: scene
    width: 1080
    height: 1920
    // How large the board's canvas (this scene's parent) is drawn on the window.
    readonly property real screenScale: parent && parent.scale > 0 ? parent.scale : 1
    // Laid out on 1080 × 1920 along the bottom edge: a longer canvas (a taller phone) moves it
    // down to the screen's bottom.
    transform: Translate { y: Math.max(0, scene.height - 1920) }
    AdvancementsMarketLayout { scene: scene }
}
