// A workshop's stored Advancements: a titled panel over the dimmed board with one card per
// Advancement (a line when it keeps none) and the exit key.
import QtQuick
import "qrc:/kt/cards"

Item {
    id: layout
    property QtObject dialog
    property bool phone: false
    anchors.fill: parent
    visible: dialog !== null && dialog.open
    readonly property real s: theme.layoutUnit(width, height)
    readonly property real screenScale: dialog && dialog.parent && dialog.parent.scale > 0 ? dialog.parent.scale : 1
    // Each card drawn at least 1.1 times its own size on the screen, as a zoomed card is, so that
    // its rules and badges read at 12 pixels on a small window too (the row scrolls).
    readonly property real cardWidth: Math.max((phone ? 300 : 240) * s, 220 * 1.1 / screenScale)

    ZoomBackdrop { dialog: layout.dialog }
    Rectangle {
        id: panel
        objectName: "workshopPanel"
        anchors.centerIn: parent
        width: Math.min(parent.width * 0.92, Math.max(760 * layout.s, cards.width + 96 * layout.s))
        height: title.height + flick.height + exit.height + 150 * layout.s
        radius: 22 * layout.s
        color: theme.panel
        border { color: theme.panelEdge; width: Math.max(1, 3 * layout.s) }
        opacity: layout.dialog ? layout.dialog.buttonsOpacity : 0
        MouseArea { anchors.fill: parent }  // a press on the panel is not a click on the board
        Text {
            id: title
            objectName: "workshopTitle"
            anchors { top: parent.top; topMargin: 36 * layout.s; horizontalCenter: parent.horizontalCenter }
            text: layout.dialog ? layout.dialog.titleText : ""
            color: theme.text
            font { family: theme.titleFamily; bold: true; pixelSize: theme.textPx(layout.phone ? 56 : 44, layout.s, layout.screenScale) }
        }
        Flickable {
            id: flick
            anchors { top: title.bottom; topMargin: 30 * layout.s; horizontalCenter: parent.horizontalCenter }
            width: Math.min(cards.width, panel.width - 64 * layout.s)
            height: layout.cardWidth * 320 / 220
            contentWidth: cards.width
            clip: true
            Row {
                id: cards
                spacing: 24 * layout.s
                Repeater {
                    model: layout.dialog ? layout.dialog.advancements : null
                    AdvancementCardUI { objectName: "workshopEntry"; zoomed: true; width: layout.cardWidth; height: layout.cardWidth * 320 / 220; view: entry }
                }
            }
            Text {
                visible: layout.dialog && layout.dialog.advancements.count === 0
                anchors.centerIn: parent
                width: panel.width - 96 * layout.s
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: layout.dialog ? layout.dialog.emptyText : ""
                color: theme.textDim
                font.pixelSize: theme.textPx(layout.phone ? 40 : 30, layout.s, layout.screenScale)
            }
        }
        ZoomKey {
            id: exit
            objectName: "exitButton"
            anchors { bottom: parent.bottom; bottomMargin: 36 * layout.s; horizontalCenter: parent.horizontalCenter }
            s: layout.s; phone: layout.phone; touch: theme.touchPx(layout.screenScale)
            text: layout.dialog ? layout.dialog.exitText : ""
            onPressed: layout.dialog.OnCancelPressed()
        }
    }
}
