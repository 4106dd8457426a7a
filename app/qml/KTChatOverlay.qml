// The room's chat over the board and the results: a button with the unread badge at the left
// edge, and the panel it opens beside it. Every part is plain text. The overlay itself stays
// visible (its routine runs only on a shown item); its parts show while a room is joined.
import QtQuick
import QtQuick.Controls
import KessaTarn.App

KTChatOverlayItem {
    id: chat
    objectName: "chatOverlay"
    anchors.fill: parent
    readonly property real u: theme.layoutUnit(width, height)
    readonly property bool upright: height > width
    // The button sits at the left edge of the field's lower half, clear of the seat's name and the
    // HUD's rows (over the results, the same place is clear of the rows' buttons); upright, where
    // the HUD's rows fill the middle, at the top right, over the empty end of the log's heading.
    property real buttonY: upright ? 18 * u : atBottom ? height - Math.max(theme.touchTarget, 70 * u) - 60 * u : height * 0.6
    // Over the results the button goes to the bottom left, beside the way out, clear of the rows.
    property bool atBottom: false

    Button {
        id: toggle
        objectName: "chatButton"
        visible: chat.available
        x: chat.upright ? chat.width - width - 28 * chat.u : 12 * chat.u
        y: chat.buttonY
        width: Math.max(theme.touchTarget * 2, 150 * chat.u)
        height: Math.max(theme.touchTarget, 70 * chat.u)
        text: Texts.of("ui_chat")
        font.pixelSize: theme.textPx(28, chat.u)
        onClicked: chat.Toggle()
        Rectangle {
            objectName: "chatUnreadBadge"
            visible: chat.unread !== "" && !chat.open
            anchors.right: parent.right; anchors.top: parent.top
            anchors.rightMargin: -width / 3; anchors.topMargin: -height / 3
            width: Math.max(height, badgeText.implicitWidth + 16 * chat.u)
            height: Math.max(22, 40 * chat.u)
            radius: height / 2
            color: theme.gold
            Text {
                id: badgeText
                anchors.centerIn: parent
                text: chat.unread
                textFormat: Text.PlainText
                color: theme.background
                font.family: theme.bodyFamily; font.bold: true
                font.pixelSize: theme.textPx(24, chat.u)
            }
        }
    }
    Rectangle {
        objectName: "chatOverlayPanel"
        visible: chat.available && chat.open
        x: chat.upright ? 12 * chat.u : toggle.x
        // Beside its button, which stays in reach to close it: above it, or upright below it.
        y: chat.upright ? toggle.y + toggle.height + 12 * chat.u : Math.max(12 * chat.u, toggle.y - height - 12 * chat.u)
        width: chat.upright ? chat.width - 24 * chat.u : Math.min(chat.width * 0.34, 700 * chat.u)
        height: chat.upright ? chat.height * 0.36 : Math.min(chat.height * 0.5, 560 * chat.u)
        color: theme.panelSolid  // opaque: the board's own text must not read through the lines
        border.color: theme.gold; border.width: 1
        radius: theme.radius
        ListView {
            id: lines
            objectName: "chatOverlayLines"
            anchors { left: parent.left; right: parent.right; top: parent.top; bottom: input.top; margins: 16 * chat.u }
            spacing: 6 * chat.u
            clip: true
            model: chat.lines
            onCountChanged: positionViewAtEnd()
            delegate: Text {
                width: lines.width
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                text: modelData.system ? modelData.text : modelData.name + ": " + modelData.text
                color: modelData.colour
                font.family: theme.bodyFamily
                font.pixelSize: Math.max(26 * chat.u, 13)
            }
        }
        TextField {
            id: input
            objectName: "chatOverlayInput"
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 16 * chat.u }
            height: Math.max(70 * chat.u, theme.touchTarget)
            maximumLength: 200
            placeholderText: Texts.of("ui_enter_text_prompt")
            font.family: theme.bodyFamily
            font.pixelSize: Math.max(26 * chat.u, 13)
            onAccepted: { chat.Send(text); text = "" }
        }
    }
}
