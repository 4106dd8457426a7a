// The Advancement market on the 1920 × 1080 board.
import QtQuick
import KessaTarn.BoardMarkets

KTAdvancementsSceneRoot {
    id: scene
    width: 1920
    height: 1080
    AdvancementsMarketLayout { scene: scene }
}
