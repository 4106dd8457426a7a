// The Tarn market on the 1920 × 1080 board.
import QtQuick
import KessaTarn.BoardMarkets

KTTarnsSceneRoot {
    id: scene
    width: 1920
    height: 1080
    // How large the board's canvas (this scene's parent) is drawn on the window.
    readonly property real screenScale: parent && parent.scale > 0 ? parent.scale : 1
    TarnsMarketLayout { scene: scene }
}
