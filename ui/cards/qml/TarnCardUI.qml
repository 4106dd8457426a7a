// A Tarn card: frame of its level, art, spirit cost, mana cost, name, text and victory points.
import QtQuick

Item {
    id: card
    property QtObject view
    width: 220
    height: 320
    property real unit: width / 13
    Rectangle {
        anchors.fill: parent
        radius: 12
        color: Qt.rgba(0.1, 0.11, 0.12, 1)
        border.color: card.view ? card.view.frameImage : theme.panelEdge
        border.width: card.view && card.view.level === 2 ? 5 : 3
    }
    CardArt {
        id: art
        art: card.view ? card.view.art : null
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 8 }
        // Long rules take room from the art, down to a third of the card, so they stay readable.
        height: Math.max(card.height * 0.33, Math.min(card.height * 0.5,
                         card.height - 16 - name.height - (rules.visible ? rules.implicitHeight : 0) - vp.height - 28))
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
    Text {
        id: name
        anchors { left: parent.left; right: parent.right; top: art.bottom; margins: 8 }
        height: card.unit * 1.5
        text: card.view ? card.view.name : ""
        color: theme.text
        font.family: theme.titleFamily
        font.bold: true
        font.pixelSize: card.unit * 1.15
        fontSizeMode: Text.Fit
        minimumPixelSize: 7
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    Text {
        id: rules
        anchors { left: parent.left; right: parent.right; top: name.bottom; bottom: vp.top; margins: 8 }
        visible: card.view && card.view.descriptionShown
        text: card.view ? card.view.description : ""
        textFormat: Text.StyledText
        wrapMode: Text.WordWrap
        color: theme.textDim
        font.family: theme.bodyFamily
        font.pixelSize: Math.max(12, card.unit * 0.85)
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignHCenter
    }
    Row {
        id: vp
        anchors { bottom: parent.bottom; horizontalCenter: parent.horizontalCenter; margins: 6 }
        spacing: 6
        height: card.view && card.view.vpShown ? card.unit * 1.8 : 0
        visible: card.view && card.view.vpShown
        NumberBadge { visible: card.view && card.view.positiveShown; width: card.unit * 1.8; text: card.view ? card.view.positiveText : ""; icon: "icon/finalvp"; color: "transparent"; border.width: 0 }
        NumberBadge { visible: card.view && card.view.negativeShown; width: card.unit * 1.8; text: card.view ? card.view.negativeText : ""; icon: "icon/negativevp"; color: "transparent"; border.width: 0; ink: "white" }
    }
}
