// One card of the priority question: the Advancement on the card (0), the one being bought (1)
// with their labels and selection frames, or the field card with the purchase in its slot (2).
import QtQuick
import "qrc:/kt/cards"

Column {
    id: column
    property int which: 0
    property QtObject dialog
    property real cardWidth: 300
    property real s: 1
    property bool phone: false
    spacing: 12 * column.s
    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        text: !column.dialog ? "" : column.which === 0 ? column.dialog.existingText
                              : column.which === 1 ? column.dialog.purchasedText : ""
        color: theme.text
        font.pixelSize: theme.textPx(column.phone ? 36 : 30, column.s)
        font.bold: true
    }
    Item {
        width: column.cardWidth
        height: width * 380 / 260
        Rectangle {
            visible: column.which !== 2
            anchors { fill: parent; margins: -10 * column.s }
            radius: 16 * column.s
            color: "transparent"
            border.width: 6 * column.s
            readonly property QtObject glow: !column.dialog ? null
                                             : column.which === 0 ? column.dialog.existing.selectedGlow
                                                                  : column.dialog.purchased.selectedGlow
            border.color: glow ? glow.middleColour : theme.gold
            opacity: glow ? glow.opacity : 0
        }
        Rectangle {
            objectName: "padRing"
            visible: column.which !== 2 && column.dialog && column.dialog.padCard === column.which
            anchors { fill: parent; margins: -14 * column.s }
            radius: 20 * column.s
            color: "transparent"
            border.width: 4 * column.s
            border.color: theme.text
        }
        AdvancementCardUI {
            anchors.fill: parent
            visible: column.which !== 2
            view: !column.dialog ? null : column.which === 0 ? column.dialog.existing : column.dialog.purchased
        }
        DeckCardUI {
            anchors.fill: parent
            visible: column.which === 2
            view: column.dialog ? column.dialog.targetCard : null
        }
        MouseArea {
            anchors.fill: parent
            enabled: column.which !== 2
            onClicked: column.dialog.SelectAdvancement(column.which)
        }
    }
}
