// Both markets and their toggles on an empty board, fitted to the window as the board's canvas
// scaler fits it: 1920 × 1080, or 1080 × 1920 upright on a phone.
import QtQuick
import "qrc:/kt/board-markets"

Rectangle {
    id: page
    color: theme.background
    readonly property bool upright: height > width
    Item {
        id: board
        width: page.upright ? 1080 : 1920
        height: page.upright ? 1920 : 1080
        scale: Math.min(page.width / width, page.height / height)
        transformOrigin: Item.TopLeft
        x: (page.width - width * scale) / 2
        y: (page.height - height * scale) / 2
        // Where the player area will stand, between the two markets.
        Rectangle {
            x: 20; width: board.width - 40
            y: page.upright ? 320 : 310; height: page.upright ? 970 : 510
            radius: 16
            color: Qt.rgba(1, 1, 1, 0.04)
            border.color: theme.panelEdge
        }
        KTTarnsScene { objectName: "tarns"; z: 2 }
        KTAdvancementsScene { objectName: "advancements"; z: 1 }
        ExpandCommonsWidget {
            objectName: "toggles"
            z: 3
            x: board.width - width - 24
            y: page.upright ? 1310 : 8
        }
    }
}
