// The Tarn market on the 1920 × 1080 board.
import QtQuick
import KessaTarn.BoardMarkets

KTTarnsSceneRoot {
    id: scene
    width: 1920
    height: 1080
    TarnsMarketLayout { scene: scene }
}
