// One slot of a deck card: tab, small art, information panel, yields; dimmed while inactive.
import QtQuick

Item {
    id: slot
    property QtObject view
    property real unit: height * 0.2
    visible: view && view.shown
    transform: Rotation { origin.x: slot.width / 2; axis { x: 0; y: 1; z: 0 } angle: slot.view ? slot.view.rotationY : 0 }
    Glow { anchors.fill: parent; source: slot.view ? slot.view.usableGlow : null }
    Rectangle {
        anchors.fill: parent
        radius: 6
        color: Qt.rgba(0.08, 0.1, 0.09, 1)
        border.width: slot.view && slot.view.leaderBorderShown ? 3 : 1
        border.color: slot.view && slot.view.leaderBorderShown ? slot.view.leaderBorder : theme.panelEdge
    }
    // Dimmed while inactive: the printing fades on the slot's own dark ground, so the sleeve
    // behind never shows through and the slot reads as resting, not washed out.
    Item {
        anchors.fill: parent
        opacity: slot.view ? slot.view.slotOpacity : 1
        Rectangle {
            id: tab
            width: slot.unit * 0.45
            anchors { left: parent.left; top: parent.top; bottom: parent.bottom; margins: 3 }
            radius: 3
            color: slot.view && slot.view.tabImage !== "" ? slot.view.tabImage : "grey"
        }
        CardArt {
            id: art
            art: slot.view ? slot.view.art : null
            anchors { left: tab.right; top: parent.top; bottom: parent.bottom; margins: 4 }
            width: height * 0.8
        }
        AdvancementInfo {
            view: slot.view ? slot.view.info : null
            unit: slot.unit * 0.9
            anchors { left: art.right; right: yields.left; top: parent.top; bottom: parent.bottom; margins: 4 }
        }
        Column {
            id: yields
            anchors { right: parent.right; top: parent.top; bottom: parent.bottom; margins: 4 }
            width: slot.unit * 1.2
            spacing: 1
            Repeater {
                // A fixed column shown in part: a card of another yield keeps the icons' items.
                model: 3
                Image {
                    visible: slot.view && index < slot.view.yieldTab.manaIcons
                    width: yields.width
                    height: width
                    // An empty slot has no icon: asking for none would log a missing picture.
                    source: slot.view && slot.view.yieldTab.manaIcon !== "" ? "image://kt/" + slot.view.yieldTab.manaIcon : ""
                    sourceSize.width: Math.ceil(width * 2)
                    sourceSize.height: Math.ceil(height * 2)
                }
            }
            NumberBadge {
                visible: slot.view && slot.view.yieldTab.vpShown
                width: yields.width
                text: slot.view ? slot.view.yieldTab.vpText : ""
                icon: "icon/turnvp"
                color: "transparent"
                border.width: 0
                ink: "white"
            }
            Flow {
                width: yields.width
                spacing: 1
                TokenRow { tokens: slot.view ? slot.view.yieldTab.spiritTokens : null; size: yields.width * 0.5 }
            }
        }
    }
}
