// The Advancement market on the upright phone board (1080 × 1920).
import QtQuick
import KessaTarn.BoardMarkets
import ".."

KTAdvancementsSceneMobileRoot {
    id: scene
    width: 1080
    height: 1920
    AdvancementsMarketLayout { scene: scene }
}
