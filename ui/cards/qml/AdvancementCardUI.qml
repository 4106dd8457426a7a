// A whole Advancement or leader card in the kit's frame of its kind and level: art in a metal
// window, slot tab, yields, vertical ability, and the information on parchment under the name
// ribbon.
import QtQuick

Item {
    id: card
    property QtObject view
    width: 220
    height: 320
    property real unit: width / 13
    // A zoomed card is read in full: its rules and vertical ability are never held to a few lines.
    property bool zoomed: false
    // The cost and points badges sit over the art's corner; below a vertical ability they need
    // a row of their own.
    readonly property real badgeRoom: vertical.visible ? unit * 2.1 : 0
    readonly property bool bare: view !== null && view.info.rowCount === 0 && !vertical.visible
    Image {
        anchors.fill: parent
        source: card.view ? card.view.framePicture : ""
        sourceSize.width: Math.ceil(width)
        sourceSize.height: Math.ceil(height)
    }
    Rectangle {
        id: tab
        anchors { left: parent.left; right: parent.right; top: parent.top; leftMargin: card.unit * 0.9; rightMargin: card.unit * 0.9; topMargin: card.unit * 0.55 }
        height: card.unit * 0.35
        radius: height / 2
        color: card.view && card.view.tabImage !== "" ? card.view.tabImage : "grey"
    }
    CardArt {
        id: art
        art: card.view ? card.view.art : null
        anchors { left: parent.left; right: parent.right; top: tab.bottom; leftMargin: card.unit * 0.75; rightMargin: card.unit * 0.75; topMargin: 3 }
        // A card without rules text gives the room to its art rather than leave it empty.
        // Long rules take room from the art, down to a quarter of the card, rather than run out.
        height: Math.max(card.height * 0.25, Math.min(card.height * (card.bare ? 0.66 : 0.32 + 0.12 * (card.view ? card.view.artExpansion : 1)),
                                                      card.height - tab.height - vertical.height - card.badgeRoom - info.contentHeight - 32 - card.unit * 1.4))
    }
    Image {
        anchors { fill: art; margins: -2 }
        source: "image://kt/window/base"
        sourceSize.width: Math.ceil(width)
        sourceSize.height: Math.ceil(height)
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
                sourceSize.width: Math.ceil(width * 2)
                sourceSize.height: Math.ceil(height * 2)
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
        anchors { left: parent.left; right: parent.right; top: art.bottom; leftMargin: card.unit * 0.75; rightMargin: card.unit * 0.75; topMargin: 6 }
        lines: card.zoomed ? 12 : 4
        height: visible ? Math.max(card.unit * 2.9, contentHeight + 8) : 0
    }
    Image {
        anchors { fill: info; margins: -card.unit * 0.45; topMargin: card.unit * 0.9 }
        visible: card.view !== null && card.view.info.rowCount > 0
        source: "image://kt/parchment/base"
        sourceSize.width: Math.ceil(width)
        sourceSize.height: Math.ceil(height)
    }
    AdvancementInfo {
        id: info
        onParchment: true
        ribbon: card.view ? card.view.ribbonPicture : ""
        view: card.view ? card.view.info : null
        unit: card.unit * 1.05
        rowLines: card.zoomed ? 99 : 9
        titleLines: 1   // on its ribbon: a long name is fitted, down to 12 pixels
        smallestText: 12
        anchors { left: parent.left; right: parent.right; top: vertical.bottom; bottom: parent.bottom; leftMargin: card.unit * 1.0; rightMargin: card.unit * 1.0; topMargin: 8 + card.badgeRoom; bottomMargin: card.unit * 1.0 }
    }
}
