// A browser card's information: the card flown out of its shelf to the middle, its clarification
// beside it (a leader's lore while Left Alt was held). A click anywhere closes it.
import QtQuick
import KessaTarn.Collection
import "qrc:/kt/cards"

KTBrowserCardInfoDialogRoot {
    id: root
    objectName: "cardInfoDialog"
    width: parent ? parent.width : 1920
    height: parent ? parent.height : 1080
    // One column on a phone held upright; a tablet, either way up, has the desktop layout, its
    // unit taken from a 4:3 part of an upright screen so that it fits the width.
    readonly property bool portrait: phoneForm && height > width
    readonly property real u: theme.layoutUnit(width, portrait ? height : Math.min(height, width * 0.75))
    readonly property bool deckCard: root.kind === 2 || root.kind === 3
    // The zoomed card's place in the middle (beside the text, or above it on a phone).
    readonly property real bigH: Math.min(height * (portrait ? 0.5 : 0.8), (portrait ? width * 0.8 : width * 0.4) / 0.68)
    readonly property real bigW: bigH * (deckCard ? 0.676 : 0.667)
    readonly property real bigX: portrait || !root.textShown ? (width - bigW) / 2 : width * 0.27 - bigW / 2
    readonly property real bigY: portrait && root.textShown ? 60 * u : (height - bigH) / 2
    readonly property real startW: root.from.width > 0 ? root.from.width : bigW * 0.5

    Rectangle {
        anchors.fill: parent
        visible: root.open
        color: "#d9000000"
        opacity: root.backdrop
    }
    MouseArea { anchors.fill: parent; visible: root.open; onClicked: root.Close() }
    Item {
        objectName: "zoomedCard"
        visible: root.open
        x: root.from.x + (root.bigX - root.from.x) * root.flight
        y: root.from.y + (root.bigY - root.from.y) * root.flight
        width: root.bigW
        height: root.bigH
        scale: (root.startW + (root.bigW - root.startW) * root.flight) / root.bigW
        transformOrigin: Item.TopLeft
        Loader {
            anchors.fill: parent
            active: root.card !== null
            sourceComponent: root.kind === 0 ? advancement : root.kind === 1 ? tarn : root.kind === 4 ? amuletCard : deck
            Component { id: advancement; AdvancementCardUI { view: root.kind === 0 ? root.card : null; zoomed: true } }
            Component { id: tarn; TarnCardUI { view: root.kind === 1 ? root.card : null } }
            Component { id: deck; DeckCardUI { view: root.kind === 2 || root.kind === 3 ? root.card : null } }
            Component { id: amuletCard; AmuletUI { view: root.kind === 4 ? root.card : null } }
        }
    }
    Rectangle {
        objectName: "clarificationPanel"
        visible: root.open && root.textShown
        opacity: root.flight
        x: root.portrait ? 40 * root.u : root.width * 0.52
        y: root.portrait ? root.bigY + root.bigH + 40 * root.u : (root.height - height) / 2
        width: root.portrait ? root.width - 80 * root.u : root.width * 0.42
        height: Math.min(clarification.implicitHeight + heading.implicitHeight + 80 * root.u, root.portrait ? root.height - y - 40 * root.u : root.height * 0.8)
        radius: theme.radius * 2
        color: theme.parchment
        border.color: theme.brass
        border.width: 3
        clip: true
        Text {
            id: heading
            anchors { top: parent.top; left: parent.left; right: parent.right; margins: 30 * root.u }
            text: root.lore ? root.cardName + " \u2014 " + root.textOf("ui_card_info_lore") : root.cardName
            color: theme.ink
            wrapMode: Text.Wrap
            font.family: theme.titleFamily
            font.pixelSize: 40 * root.u
        }
        Text {
            id: clarification
            objectName: "clarificationText"
            anchors { top: heading.bottom; left: parent.left; right: parent.right; margins: 30 * root.u; topMargin: 14 * root.u }
            text: kit.styled(root.text, font.pixelSize)
            color: theme.ink
            wrapMode: Text.Wrap
            textFormat: Text.StyledText
            font.family: theme.bodyFamily
            font.italic: root.lore
            font.pixelSize: 30 * root.u
        }
    }
    Text {
        visible: root.open
        anchors { bottom: parent.bottom; horizontalCenter: parent.horizontalCenter; bottomMargin: 20 * root.u }
        opacity: root.flight
        text: root.textOf(root.portrait ? "ui_card_info_close_touch" : "ui_card_info_close")
        color: theme.textDim
        font.family: theme.bodyFamily
        font.pixelSize: 26 * root.u
    }
}
