import QtQuick
import KessaTarn.BoardArea
import "qrc:/kt/board-markets" as Markets

// The player area: the viewed seat's HUD along the bottom, one switch button per seat above it.
KTPlayerAreaSceneRoot {
    id: area
    objectName: "playerArea"
    hudContainer: hudLayer
    seatButtonContainer: seatRow
    // How large the board's canvas (this scene's parent) is drawn on the window: the seats' HUDs,
    // buttons and toggles keep their text legible on the screen, not only on the canvas.
    readonly property real screenScale: parent && parent.scale > 0 ? parent.scale : 1
    hudTemplate: Component {
        AreaSeatHUD {
            id: hud
            anchors.fill: parent
            Rectangle {
                anchors.fill: parent
                radius: 12
                color: "#2b2118"
                border.color: hud.turnSeat ? "#e8c35a" : "#5a4630"
                border.width: hud.turnSeat ? 4 : 2
            }
            Column {
                anchors { left: parent.left; top: parent.top; margins: 16 }
                spacing: 6
                Text { text: hud.playerName; color: "#f3e6c8"; font.pixelSize: 28; font.bold: true }
                Text {
                    text: "VP " + hud.victoryPoints + "   Field " + hud.fieldCount + "   Tarn " + hud.tarnCount
                          + "   Deck " + hud.deckCount + "   Discard " + hud.discardCount
                    color: "#d8c9a8"; font.pixelSize: 18
                }
            }
            Row {
                anchors { right: parent.right; bottom: parent.bottom; margins: 16 }
                spacing: 12
                Rectangle {
                    objectName: "pushButton"
                    width: 140; height: 56; radius: 8
                    color: hud.pushEnabled ? "#6b8f3a" : "#4a4038"
                    Text { anchors.centerIn: parent; text: "Push"; color: "#f3e6c8"; font.pixelSize: 20 }
                    TapHandler { onTapped: hud.OnPushPressed() }
                }
                Rectangle {
                    objectName: "passButton"
                    width: 180; height: 56; radius: 8
                    color: hud.passEnabled ? "#b5862f" : "#4a4038"
                    Text { anchors.centerIn: parent; text: hud.harvest ? "End turn" : "Next phase"; color: "#f3e6c8"; font.pixelSize: 20 }
                    TapHandler { onTapped: hud.OnPassPressed() }
                }
            }
        }
    }
    seatButtonTemplate: Component {
        AreaSeatButton {
            id: seatButton
            width: 200; height: 64
            Rectangle {
                anchors.fill: parent
                radius: 10
                color: seatButton.selected ? "#5a4630" : "#2b2118"
                border.color: seatButton.activeSeat ? "#e8c35a" : "#5a4630"
                border.width: seatButton.activeSeat ? 4 : 2
            }
            Text {
                anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
                width: parent.width - 70
                elide: Text.ElideRight
                text: seatButton.playerName
                color: "#f3e6c8"; font.pixelSize: 18
            }
            Text {
                anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
                text: seatButton.victoryPoints
                color: "#e8c35a"; font.pixelSize: 22; font.bold: true
            }
            TapHandler { onTapped: seatButton.click() }
        }
    }
    // Between the two markets: the Tarn market and the toggles above, the Advancement market
    // below (the board's reference canvas).
    // One row of seats on a wide canvas, two rows where a narrower window narrows the canvas.
    Grid {
        id: seatRow
        objectName: "seatButtons"
        x: 640; y: columns === 2 ? 30 : 80
        columns: area.width < 1800 ? 2 : 4
        columnSpacing: 30  // room for the viewed seat's button, drawn larger
        rowSpacing: 30  // room for the acting seat's marker above its button
        readonly property real screenScale: area.screenScale
    }
    // The market toggles under the seats: open the Tarn or the Advancement market, or close both.
    Markets.ExpandCommonsWidget {
        id: toggles
        objectName: "marketToggles"
        x: 640; y: seatRow.y + seatRow.height + 20
    }
    // The game log in the free corner at the top right: beside the seats where they leave room,
    // else under them beside the market toggles.
    GameLogPanel {
        readonly property real besideSeats: Math.max(seatRow.x + seatRow.width, toggles.x + toggles.width) + 24
        readonly property bool roomBeside: area.width - 20 - besideSeats >= 300
        log: area.gameLog
        screenScale: area.screenScale
        x: roomBeside ? besideSeats : toggles.x + toggles.width + 24
        y: roomBeside ? 20 : seatRow.y + seatRow.height + 8
        width: area.width - 20 - x
        fullHeight: hudLayer.y - 8 - y
    }
    Item {
        id: hudLayer
        objectName: "huds"
        x: 20; y: 310
        width: parent.width - 40; height: 510
        readonly property real screenScale: area.screenScale
    }
    // Why a move was refused, over the field where the card was dropped.
    BoardNotice {
        area: area
        maxWidth: Math.min(1100, area.width - 80)
        x: (area.width - width) / 2; y: hudLayer.y + hudLayer.height - height - 90
    }
}
