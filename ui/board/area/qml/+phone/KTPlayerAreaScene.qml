import QtQuick
import KessaTarn.BoardArea
import "qrc:/kt/board-markets" as Markets
import "qrc:/kt/board-area"

// The player area: the viewed seat's HUD along the bottom, one switch button per seat above it.
KTPlayerAreaSceneRoot {
    id: area
    objectName: "playerArea"
    hudContainer: hudLayer
    seatButtonContainer: seatRow
    // How large the board's canvas (this scene's parent) is drawn on the window: on a phone about
    // a third, so the seats' HUDs, buttons and toggles size their text and touch targets by it.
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
            width: 240; height: 88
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
    // Between the two markets (the Tarn market along the top edge, the Advancement market along
    // the bottom, which grows upwards to about 1410 when open): the viewed seat's HUD, the row of
    // seats and the market toggles under it.
    Item {
        id: hudLayer
        objectName: "huds"
        x: 20; y: 300
        // A longer canvas than 1920 (a taller phone) gives its extra height to the HUD; a second
        // line of seats (on a narrow phone) takes its height from it.
        width: parent.width - 40
        height: 846 + Math.max(0, parent.height - 1920) - Math.max(0, seatRow.height - 126)
        readonly property real screenScale: area.screenScale
    }
    // The seats' buttons, as many a line as their width lets.
    Flow {
        id: seatRow
        objectName: "seatButtons"
        x: 20; y: hudLayer.y + hudLayer.height + 10
        width: parent.width - 40
        spacing: 26  // room for the viewed seat's button, drawn larger
        readonly property real screenScale: area.screenScale
    }
    // The market toggles: one market is always open on a phone.
    Markets.ExpandCommonsWidget {
        objectName: "marketToggles"
        x: (parent.width - width) / 2; y: seatRow.y + seatRow.height + 10
    }
    // The game log under the Tarn market's strip along the top edge, above the seat's HUD; its
    // title folds it away.
    GameLogPanel {
        log: area.gameLog
        screenScale: area.screenScale
        textUnits: 34; titleUnits: 38
        x: 20; y: 96
        width: area.width - 40
        fullHeight: hudLayer.y - 8 - y
    }
    // Why a move was refused, over the field where the card was dropped.
    BoardNotice {
        area: area
        maxWidth: area.width - 80
        textUnits: 40
        x: (area.width - width) / 2; y: hudLayer.y + 480
    }
}
