// A Tarn card in the kit's frame of its level: art in a metal window, spirit cost, mana cost, the
// name on its ribbon, the text on parchment and victory points.
import QtQuick

Item {
    id: card
    property QtObject view
    width: 220
    height: 320
    property real unit: width / 13
    // A zoomed card is read in full: its rules are never cut; long rules take room from the art,
    // down to a quarter of the card, and then shrink, never under `leastText`.
    property bool zoomed: false
    readonly property real leastText: 11
    Image {
        anchors.fill: parent
        source: card.view ? card.view.framePicture : ""
        sourceSize.width: Math.ceil(width)
        sourceSize.height: Math.ceil(height)
    }
    CardArt {
        id: art
        art: card.view ? card.view.art : null
        anchors { left: parent.left; right: parent.right; top: parent.top; leftMargin: card.unit * 0.8; rightMargin: card.unit * 0.8; topMargin: card.unit * 0.8 }
        // Long rules take room from the art, down to a third of the card, so they stay readable.
        // The rules' height is measured apart: the shown text's own height follows its anchors,
        // which follow this height.
        height: Math.max(card.height * (card.zoomed ? 0.25 : 0.33), Math.min(card.height * 0.5,
                         card.height - 16 - name.height - (rules.visible ? rulesMeasure.implicitHeight : 0) - vp.height - 28))
    }
    Text {
        id: rulesMeasure
        visible: false
        width: rules.width
        text: rules.text
        textFormat: rules.textFormat
        wrapMode: rules.wrapMode
        font: rules.font
        horizontalAlignment: rules.horizontalAlignment
    }
    Image {
        anchors { fill: art; margins: -2 }
        source: "image://kt/window/base"
        sourceSize.width: Math.ceil(width)
        sourceSize.height: Math.ceil(height)
    }
    Column {
        anchors { left: art.left; top: art.top; margins: 3 }
        spacing: 2
        TokenRow { tokens: card.view ? card.view.spiritTokens : null; size: card.unit * 1.25 }
    }
    NumberBadge {
        anchors { right: art.right; top: art.top; margins: 3 }
        visible: card.view && card.view.manaShown
        width: card.unit * 1.8
        text: card.view ? card.view.manaText : ""
        icon: "icon/manatoken"
        color: "transparent"
        border.width: 0
        ink: "white"
    }
    Image {
        anchors { fill: rules; margins: -card.unit * 0.35 }
        visible: rules.visible
        source: "image://kt/parchment/base"
        sourceSize.width: Math.ceil(width)
        sourceSize.height: Math.ceil(height)
    }
    Image {
        anchors { fill: name; leftMargin: -card.unit * 0.6; rightMargin: -card.unit * 0.6; topMargin: -card.unit * 0.25; bottomMargin: -card.unit * 0.25 }
        source: card.view ? card.view.ribbonPicture : ""
        sourceSize.width: Math.ceil(width)
        sourceSize.height: Math.ceil(height)
    }
    Text {
        id: name
        anchors { left: parent.left; right: parent.right; top: art.bottom; leftMargin: card.unit * 1.3; rightMargin: card.unit * 1.3; topMargin: 6 }
        height: card.unit * 1.5
        text: card.view ? card.view.name : ""
        color: theme.text
        font.family: theme.titleFamily
        font.bold: true
        font.pixelSize: card.unit * 1.15
        // Fitted, but never under the 12 pixels a player reads: a longer name ends in "…".
        fontSizeMode: Text.Fit
        minimumPixelSize: 12
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    Text {
        id: rules
        anchors { left: parent.left; right: parent.right; top: name.bottom; bottom: vp.top; leftMargin: card.unit * 1.1; rightMargin: card.unit * 1.1; topMargin: 10; bottomMargin: 6 }
        visible: card.view && card.view.descriptionShown
        text: card.view ? card.view.description : ""
        textFormat: Text.StyledText
        wrapMode: Text.WordWrap
        color: theme.ink
        font.family: theme.bodyFamily
        font.pixelSize: Math.max(12, card.unit * 0.85)
        elide: card.zoomed ? Text.ElideNone : Text.ElideRight
        fontSizeMode: card.zoomed ? Text.Fit : Text.FixedSize
        minimumPixelSize: card.leastText
        horizontalAlignment: Text.AlignHCenter
    }
    Row {
        id: vp
        anchors { bottom: parent.bottom; horizontalCenter: parent.horizontalCenter; margins: card.unit * 0.6 }
        spacing: 6
        height: card.view && card.view.vpShown ? card.unit * 1.8 : 0
        visible: card.view && card.view.vpShown
        NumberBadge { visible: card.view && card.view.positiveShown; width: card.unit * 1.8; text: card.view ? card.view.positiveText : ""; icon: "icon/finalvp"; color: "transparent"; border.width: 0 }
        NumberBadge { visible: card.view && card.view.negativeShown; width: card.unit * 1.8; text: card.view ? card.view.negativeText : ""; icon: "icon/negativevp"; color: "transparent"; border.width: 0; ink: "white" }
    }
}
