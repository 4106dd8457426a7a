// One candidate of a list: its card with the selection glow in the clan's colours; a press is
// the entry's own.
import QtQuick
import "qrc:/kt/cards"

Item {
    id: entryItem
    property QtObject entry
    property bool advancement: false
    readonly property real s: width / 250
    width: 250
    height: width * 380 / 260
    opacity: entry && entry.availableOpacity !== undefined ? entry.availableOpacity : 1
    Rectangle {
        anchors { fill: parent; margins: -10 * entryItem.s }
        radius: 16 * entryItem.s
        color: "transparent"
        border.width: 6 * entryItem.s
        border.color: entryItem.entry && entryItem.entry.selectedGlow ? entryItem.entry.selectedGlow.middleColour : theme.gold
        opacity: entryItem.entry && entryItem.entry.selectedGlow ? entryItem.entry.selectedGlow.opacity : 0
    }
    Loader {
        anchors.fill: parent
        sourceComponent: entryItem.advancement ? advancementCard : deckCard
    }
    Component { id: deckCard; DeckCardUI { view: entryItem.entry } }
    Component { id: advancementCard; AdvancementCardUI { view: entryItem.entry } }
    MouseArea { anchors.fill: parent; onClicked: entryItem.entry.OnPressed() }
}
