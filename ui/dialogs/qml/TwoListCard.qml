// A field card in a two-list dialog: its picture with the selection glow in the clan's colours.
// A press goes to the dialog with the point pressed: a slot picks its Advancement, the top band
// the card's vertical ability, anywhere else chooses the card.
import QtQuick
import "qrc:/kt/cards"

Item {
    id: cardItem
    property QtObject entry
    property QtObject dialog
    property bool hover: true
    readonly property real s: width / 250
    width: 250
    height: width * 380 / 260
    opacity: entry ? entry.availableOpacity : 1
    Rectangle {
        anchors { fill: parent; margins: -10 * cardItem.s }
        radius: 16 * cardItem.s
        color: "transparent"
        border.width: 6 * cardItem.s
        border.color: cardItem.entry && cardItem.entry.selectedGlow ? cardItem.entry.selectedGlow.middleColour : theme.gold
        opacity: cardItem.entry && cardItem.entry.selectedGlow ? cardItem.entry.selectedGlow.opacity : 0
    }
    // The pad's cursor: a ring round the card and, on a slot or the vertical ability, its name.
    readonly property bool padHere: dialog && entry && dialog.padEntry === entry
    Rectangle {
        objectName: "padRing"
        visible: cardItem.padHere
        anchors { fill: parent; margins: -9 * cardItem.s }
        radius: 20 * cardItem.s
        color: "transparent"
        border.width: 4 * cardItem.s
        border.color: theme.text
    }
    Rectangle {
        objectName: "padCaption"
        visible: cardItem.padHere && cardItem.dialog.padCaption !== ""
        z: 2
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 8 * cardItem.s }
        width: Math.min(parent.width, padText.implicitWidth + 24 * cardItem.s)
        height: padText.implicitHeight + 12 * cardItem.s
        radius: 8 * cardItem.s
        color: theme.ink
        border.color: theme.gold
        border.width: Math.max(1, 2 * cardItem.s)
        Text {
            id: padText
            anchors.centerIn: parent
            width: Math.min(implicitWidth, cardItem.width - 24 * cardItem.s)
            elide: Text.ElideRight
            text: cardItem.padHere ? "\u25B8 " + cardItem.dialog.padCaption : ""
            color: theme.gold
            font.pixelSize: Math.max(12, 22 * cardItem.s)
            font.bold: true
        }
    }
    DeckCardUI {
        id: picture
        anchors.fill: parent
        view: cardItem.entry
    }
    MouseArea {
        anchors.fill: parent
        // Hovering a slot shows its tooltip in the dialog's own panel (desktop layouts).
        hoverEnabled: cardItem.hover
        onClicked: (mouse) => cardItem.dialog.PressCard(cardItem.entry, picture, mouse.x, mouse.y)
        onPositionChanged: (mouse) => cardItem.dialog.HoverCard(cardItem.entry, picture, mouse.x, mouse.y)
        onExited: cardItem.dialog.HoverEnded()
    }
}
