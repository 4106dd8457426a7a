// The spirit-to-wild choice: the asking card, the three spirit rows, the wild row, and the beam
// from the chosen row to the wild one; the counts show what the choice leaves.
import QtQuick

DialogFrame {
    id: frame
    title: dialog ? dialog.titleText : ""
    readonly property real rowHeight: (phone ? 150 : 120) * s
    readonly property real rowSpacing: 30 * s
    readonly property color givenInk: "#e05a4f"
    readonly property color gainedInk: "#6fd36a"

    SourcePanel {
        id: sourcePanel
        views: frame.dialog ? frame.dialog.source : null
        cardWidth: (frame.phone ? 300 : 300) * frame.s
        anchors.left: frame.phone ? undefined : parent.left
        anchors.leftMargin: 20 * frame.s
        anchors.verticalCenter: frame.phone ? undefined : parent.verticalCenter
        anchors.top: frame.phone ? parent.top : undefined
        anchors.horizontalCenter: frame.phone ? parent.horizontalCenter : undefined
    }
    Item {
        id: area
        anchors {
            left: frame.phone ? parent.left : sourcePanel.right
            leftMargin: frame.phone ? 0 : 60 * frame.s
            right: parent.right
            top: frame.phone ? sourcePanel.bottom : parent.top
            bottom: parent.bottom
        }
        Column {
            id: spirits
            objectName: "spiritRows"
            anchors { left: parent.left; leftMargin: frame.phone ? 20 * frame.s : 0; verticalCenter: parent.verticalCenter }
            spacing: frame.rowSpacing
            Repeater {
                model: frame.dialog ? frame.dialog.rows : []
                delegate: Rectangle {
                    id: row
                    readonly property bool chosen: frame.dialog && frame.dialog.selectedRow === modelData.resource
                    readonly property bool hovered: frame.dialog && frame.dialog.hoveredRow === modelData.resource
                    width: (frame.phone ? 380 : 380) * frame.s
                    height: frame.rowHeight
                    radius: 14 * frame.s
                    color: chosen ? theme.wood : theme.background
                    border.color: chosen ? theme.gold : (hovered ? theme.text : theme.panelEdge)
                    border.width: chosen ? Math.max(3, 6 * frame.s) : Math.max(1, 3 * frame.s)
                    opacity: modelData.enabled ? 1 : 0.4
                    Image {
                        id: icon
                        anchors { left: parent.left; leftMargin: 24 * frame.s; verticalCenter: parent.verticalCenter }
                        width: parent.height * 0.7; height: width
                        sourceSize.width: Math.ceil(width); sourceSize.height: Math.ceil(height)
                        source: "image://kt/icon/" + modelData.icon
                    }
                    Text {
                        anchors { right: parent.right; rightMargin: 36 * frame.s; verticalCenter: parent.verticalCenter }
                        text: modelData.shownCount
                        color: modelData.given ? frame.givenInk : theme.text
                        font.pixelSize: theme.textPx(frame.phone ? 64 : 56, frame.s)
                        font.bold: true
                    }
                    MouseArea {
                        anchors.fill: parent
                        enabled: modelData.enabled
                        hoverEnabled: true
                        onEntered: frame.dialog.OnPointerOver(modelData.resource)
                        onExited: frame.dialog.OnPointerOver(-1)
                        onClicked: frame.dialog.SelectResource(modelData.resource)
                    }
                }
            }
        }
        Rectangle {
            id: wild
            objectName: "wildRow"
            anchors { right: parent.right; rightMargin: frame.phone ? 20 * frame.s : 40 * frame.s; verticalCenter: parent.verticalCenter }
            width: (frame.phone ? 300 : 340) * frame.s
            height: frame.rowHeight * 1.3
            radius: 14 * frame.s
            color: theme.background
            border.color: frame.dialog && frame.dialog.wildRaised ? frame.gainedInk : theme.panelEdge
            border.width: Math.max(2, 4 * frame.s)
            Image {
                anchors { left: parent.left; leftMargin: 24 * frame.s; verticalCenter: parent.verticalCenter }
                width: parent.height * 0.62; height: width
                sourceSize.width: Math.ceil(width); sourceSize.height: Math.ceil(height)
                source: "image://kt/icon/wild"
            }
            Text {
                objectName: "wildCount"
                anchors { right: parent.right; rightMargin: 36 * frame.s; verticalCenter: parent.verticalCenter }
                text: frame.dialog ? frame.dialog.wildCount : ""
                color: frame.dialog && frame.dialog.wildRaised ? frame.gainedInk : theme.text
                font.pixelSize: theme.textPx(frame.phone ? 72 : 64, frame.s)
                font.bold: true
            }
        }
        // The beam from the chosen spirit to the wild row; it follows the choice as it moves.
        Rectangle {
            id: beam
            objectName: "beam"
            readonly property real y1: spirits.y + Math.max(0, frame.dialog ? frame.dialog.selectedRow : 0) * (frame.rowHeight + frame.rowSpacing) + frame.rowHeight / 2
            readonly property real x1: spirits.x + spirits.width
            readonly property real x2: wild.x
            readonly property real y2: wild.y + wild.height / 2
            visible: frame.dialog && frame.dialog.selectedRow >= 0
            x: x1
            y: startY - height / 2
            property real startY: y1
            Behavior on startY { NumberAnimation { duration: 200; easing.type: Easing.OutSine } }
            width: Math.sqrt((x2 - x1) * (x2 - x1) + (y2 - startY) * (y2 - startY))
            height: Math.max(4, 10 * frame.s)
            radius: height / 2
            transformOrigin: Item.Left
            rotation: Math.atan2(y2 - startY, x2 - x1) * 180 / Math.PI
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: frame.givenInk }
                GradientStop { position: 1; color: frame.gainedInk }
            }
        }
    }
    keys: [
        DialogKey {
            objectName: "exitButton"
            s: frame.s; phone: frame.phone
            text: frame.dialog ? frame.dialog.cancelText : ""
            enabled: frame.dialog && frame.dialog.exitInteractable
            onPressed: frame.dialog.OnCancelPressed()
        },
        DialogKey {
            objectName: "confirmButton"
            s: frame.s; phone: frame.phone; primary: true
            text: frame.dialog ? frame.dialog.confirmText : ""
            enabled: frame.dialog && frame.dialog.acceptInteractable
            onPressed: frame.dialog.OnCompletePressed()
        }
    ]
}
