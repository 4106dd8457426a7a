// The Tarn market on the upright phone board (1080 × 1920).
import QtQuick
import KessaTarn.BoardMarkets
import ".."

KTTarnsSceneMobileRoot {
    id: scene
    width: 1080
    height: 1920
    TarnsMarketLayout { scene: scene }
}
