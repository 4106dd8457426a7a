// One seat's button in the row of seats: its clan icon on the glass face, the glow while the seat
// has the turn, the marker of a seat played on this device, and its turn and final victory
// points. A click shows that seat's HUD. At least a touch target in each direction.
import QtQuick

Item {
    id: root
    property QtObject button
    property QtObject vp: button ? button.vpCount : null
    width: Math.max(theme.touchTarget, 150)
    height: Math.max(theme.touchTarget, 96)

    Item {
        id: face
        anchors.fill: parent
        scale: root.button ? root.button.buttonScale : 1
        Rectangle {
            anchors.fill: parent; anchors.margins: -6
            radius: 16
            color: "transparent"
            border { color: root.button ? root.button.highlightColour : "transparent"; width: 6 }
            opacity: root.button ? root.button.activeGlow : 0
        }
        Rectangle {
            anchors.fill: parent
            radius: 12
            color: theme.panel
            border { color: root.button && root.button.localShown ? theme.gold : theme.panelEdge; width: root.button && root.button.localShown ? 3 : 2 }
        }
        Rectangle {
            anchors.fill: parent; radius: 12
            color: "transparent"
            border { color: theme.accent; width: 4 }
            opacity: root.button ? root.button.tutorialHighlight : 0
        }
        Image {
            id: icon
            anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
            height: parent.height - 20; width: height
            source: root.button && root.button.playerIcon !== "" ? "image://kt/" + root.button.playerIcon : ""
            sourceSize: Qt.size(Math.ceil(width * 2), Math.ceil(height * 2))
        }
        Column {
            anchors { left: icon.right; leftMargin: 8; right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
            spacing: 4
            Text {
                objectName: "turnVP"
                text: root.vp ? root.vp.turnVPText : ""
                color: theme.text
                font { pixelSize: 26; bold: true }
            }
            Rectangle {
                width: finalVP.width + 14; height: finalVP.height + 4
                radius: height / 2
                color: root.vp && root.vp.finalNegative ? theme.danger : theme.parchment
                Text {
                    id: finalVP
                    objectName: "finalVP"
                    anchors.centerIn: parent
                    text: root.vp ? root.vp.finalVPText : ""
                    color: root.vp && root.vp.finalNegative ? "white" : theme.ink
                    font { pixelSize: 18; bold: true }
                }
            }
        }
    }
    TapHandler { onTapped: root.button.OnPointerClick() }
}
