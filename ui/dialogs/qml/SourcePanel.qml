// The card that asks, beside the choice: a field card, a Tarn card or an amulet.
import QtQuick
import "qrc:/kt/cards"

Item {
    id: source
    property QtObject views
    property real cardWidth: 220
    width: views && views.kind > 0 ? cardWidth : 0
    height: cardWidth * 380 / 260
    visible: width > 0
    DeckCardUI {
        anchors.fill: parent
        visible: source.views && source.views.kind === 1
        view: source.views ? source.views.card : null
    }
    TarnCardUI {
        anchors.fill: parent
        visible: source.views && source.views.kind === 2
        view: source.views ? source.views.tarn : null
    }
    AmuletUI {
        anchors.centerIn: parent
        width: parent.width; height: width * 1.5
        visible: source.views && source.views.kind === 3
        view: source.views ? source.views.amulet : null
    }
}
