// A deck counter: a small card back with a mark (the deck's level, or the slot a Fertile Soil
// fills) and the number of cards left below it.
import QtQuick

Item {
    id: counter
    property string count: "0"
    property string mark: ""
    // 0 none; 1, 2, 3: the upper, middle or lower third of the card is marked (a Fertile Soil's slot)
    property int slotMark: 0
    // How large the board's canvas is drawn on the window: the figures keep their least size there.
    property real screenScale: 1
    // Grows with its figures where their least size on the screen outgrows the canvas's 56 x 104.
    width: Math.max(56, countText.width + 6)
    height: Math.max(104, back.height + 4 + countText.height)
    Rectangle {
        id: back
        width: 50; height: 72
        anchors.horizontalCenter: parent.horizontalCenter
        radius: 6
        color: theme.wood
        border.color: theme.brass
        border.width: 2
        Rectangle {
            visible: counter.slotMark > 0
            x: 5; width: parent.width - 10
            height: (parent.height - 10) / 3
            y: 5 + (counter.slotMark - 1) * height
            radius: 3
            color: theme.accent
        }
        Text {
            anchors.centerIn: parent
            text: counter.mark
            color: theme.parchment
            font.family: theme.titleFamily
            font.pixelSize: theme.textPx(22, 1, counter.screenScale)
            font.bold: true
        }
    }
    Text {
        id: countText
        anchors { top: back.bottom; topMargin: 4; horizontalCenter: parent.horizontalCenter }
        text: counter.count
        color: theme.text
        font.family: theme.titleFamily
        font.pixelSize: theme.textPx(22, 1, counter.screenScale)
        font.bold: true
    }
}
