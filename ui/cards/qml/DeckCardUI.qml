// A deck card: the sleeve of the card's clan, the vertical ability on top, one row per slot.
import QtQuick

Item {
    id: card
    property QtObject view
    width: 260
    height: 380
    property real unit: width / 16
    Glow { anchors.fill: parent; data: null }
    Image {
        anchors.fill: parent
        source: card.view && card.view.sleeveImage !== "" ? "image://kt/" + card.view.sleeveImage : ""
        sourceSize: Qt.size(Math.ceil(width), Math.ceil(height))
        visible: card.view && card.view.sleeveShown
    }
    Rectangle {
        anchors.fill: parent
        radius: 10
        color: Qt.rgba(0, 0, 0, 0.35)
        border.color: card.view && card.view.usable ? theme.accent : theme.panelEdge
        border.width: card.view && card.view.usable ? 3 : 2
    }
    VerticalAbilityUI {
        id: vertical
        view: card.view ? card.view.verticalAbility : null
        unit: card.unit * 0.8
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: card.unit * 0.4 }
        height: visible ? card.height * 0.12 : 0
    }
    Column {
        anchors { left: parent.left; right: parent.right; top: vertical.bottom; bottom: parent.bottom; margins: card.unit * 0.4 }
        spacing: card.unit * 0.25
        Repeater {
            model: card.view ? card.view.slotViews : []
            InlineAdvancementUI {
                view: modelData
                width: parent.width
                height: (card.height - vertical.height - 3 * card.unit * 0.25 - 2 * card.unit * 0.4 - (vertical.visible ? card.unit * 0.4 : 0)) / 4
            }
        }
    }
    Image {
        anchors.fill: parent
        visible: card.view && card.view.cardBackShown
        source: card.view ? "image://kt/" + card.view.cardBackImage : ""
        sourceSize: Qt.size(Math.ceil(width), Math.ceil(height))
    }
}
