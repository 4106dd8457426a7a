// The frame every decision dialog shares: the dimmed backdrop over the board, the panel with
// its title, the content in the middle and the keys along the bottom. Laid out on the 1920×1080
// reference (phone: 1080×1920) and scaled to the window; no text under the legible floor.
import QtQuick

Item {
    id: frame
    property QtObject dialog
    property bool phone: false
    property string title: ""
    property string subtitle: ""
    // Why the rules refused the last answer shows over the keys, unless the layout places it.
    property bool showsRefusal: true
    // The smaller side over 1080: 1 at both reference sizes.
    readonly property real s: theme.layoutUnit(width, height)
    readonly property real keyHeight: (phone ? 104 : 72) * s
    default property alias content: body.data
    property alias keys: keyRow.data
    property real panelWidth: phone ? width * 0.94 : width * 0.86
    property real panelHeight: phone ? height * 0.78 : height * 0.84
    anchors.fill: parent
    visible: dialog !== null && dialog.open

    Rectangle {
        anchors.fill: parent
        color: "#000000"
        opacity: 0.62 * (frame.dialog ? frame.dialog.backdropOpacity : 0)
        // The backdrop takes every press: the board beneath waits for the answer.
        MouseArea { anchors.fill: parent; hoverEnabled: true }
    }
    Rectangle {
        id: panel
        objectName: "dialogPanel"
        anchors.centerIn: parent
        width: frame.panelWidth
        height: frame.panelHeight
        radius: 18 * frame.s
        color: theme.panelSolid
        border.color: theme.panelEdge
        border.width: Math.max(2, 3 * frame.s)
        opacity: frame.dialog ? frame.dialog.panelOpacity : 0

        Text {
            id: titleText
            objectName: "dialogTitle"
            anchors { top: parent.top; topMargin: 26 * frame.s; horizontalCenter: parent.horizontalCenter }
            width: parent.width - 80 * frame.s
            horizontalAlignment: Text.AlignHCenter
            text: frame.title
            color: theme.gold
            font.pixelSize: theme.textPx(frame.phone ? 52 : 44, frame.s)
            font.bold: true
            // A long caption takes a second line rather than losing its end.
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
        Text {
            id: subtitleText
            anchors { top: titleText.bottom; topMargin: 6 * frame.s; horizontalCenter: parent.horizontalCenter }
            visible: text !== ""
            text: frame.subtitle
            color: theme.text
            font.pixelSize: theme.textPx(frame.phone ? 36 : 30, frame.s)
        }
        Item {
            id: body
            anchors {
                top: subtitleText.visible ? subtitleText.bottom : titleText.bottom
                topMargin: 20 * frame.s
                left: parent.left; right: parent.right
                leftMargin: 30 * frame.s; rightMargin: 30 * frame.s
                bottom: keyRow.top; bottomMargin: 20 * frame.s
            }
        }
        // Why the rules refused the last answer, over the keys until the player answers again.
        Text {
            objectName: "refusal"
            anchors { bottom: keyRow.top; bottomMargin: 8 * frame.s; horizontalCenter: parent.horizontalCenter }
            visible: frame.showsRefusal && text !== ""
            text: frame.dialog && frame.dialog.refusalText !== undefined ? frame.dialog.refusalText : ""
            color: theme.danger
            font.pixelSize: theme.textPx(frame.phone ? 34 : 28, frame.s)
            font.bold: true
        }
        Row {
            id: keyRow
            objectName: "buttons"
            anchors { bottom: parent.bottom; bottomMargin: 26 * frame.s; horizontalCenter: parent.horizontalCenter }
            spacing: 40 * frame.s
        }
    }
}
