// A whole Advancement or leader card: art, slot tab, yields, information, vertical ability.
import QtQuick

Item {
    id: card
    property QtObject view
    width: 220
    height: 320
    property real unit: width / 13
    readonly property bool bare: view !== null && view.info.rowCount === 0 && !vertical.visible
    Rectangle {
        anchors.fill: parent
        radius: 10
        color: Qt.rgba(0.1, 0.12, 0.11, 1)
        border.color: card.view && card.view.isLeader ? theme.gold : theme.panelEdge
        border.width: 2
    }
    Rectangle {
        id: tab
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 4 }
        height: card.unit * 0.5
        radius: 4
        color: card.view && card.view.tabImage !== "" ? card.view.tabImage : "grey"
    }
    CardArt {
        id: art
        art: card.view ? card.view.art : null
        anchors { left: parent.left; right: parent.right; top: tab.bottom; margins: 6 }
        // A card without rules text gives the room to its art rather than leave it empty.
        // Long rules take room from the art, down to a quarter of the card, rather than run out.
        height: Math.max(card.height * 0.25, Math.min(card.height * (card.bare ? 0.66 : 0.32 + 0.12 * (card.view ? card.view.artExpansion : 1)),
                                                      card.height - tab.height - vertical.height - info.contentHeight - 32))
    }
    Column {
        anchors { right: art.right; top: art.top; margins: 3 }
        spacing: 2
        Repeater {
            model: card.view ? Math.min(card.view.yieldTab.manaIcons, 4) : 0
            Image {
                width: card.unit * 1.2
                height: width
                source: "image://kt/" + card.view.yieldTab.manaIcon
                sourceSize: Qt.size(Math.ceil(width * 2), Math.ceil(height * 2))
            }
        }
        NumberBadge { visible: card.view && card.view.yieldTab.vpShown; width: card.unit * 1.2; text: card.view ? card.view.yieldTab.vpText : ""; icon: "icon/turnvp"; color: "transparent"; border.width: 0; ink: "white" }
        TokenRow { tokens: card.view ? card.view.yieldTab.spiritTokens : null; size: card.unit * 1.1 }
    }
    VerticalAbilityUI {
        id: vertical
        view: card.view ? card.view.verticalAbility : null
        visible: card.view && card.view.verticalShown && view.shown
        unit: card.unit * 0.85
        anchors { left: parent.left; right: parent.right; top: art.bottom; margins: 6 }
        lines: 4
        height: visible ? Math.max(card.unit * 2.9, contentHeight + 8) : 0
    }
    AdvancementInfo {
        id: info
        view: card.view ? card.view.info : null
        unit: card.unit * 1.05
        rowLines: 9
        titleLines: 2
        smallestText: 12
        anchors { left: parent.left; right: parent.right; top: vertical.bottom; bottom: parent.bottom; margins: 8 }
    }
}
