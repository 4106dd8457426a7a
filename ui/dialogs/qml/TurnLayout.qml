// Pass the device: who plays next, glowing in the clan's colour, and the key that dismisses it.
import QtQuick

Item {
    id: root
    property QtObject dialog
    property bool phone: false
    readonly property real s: theme.layoutUnit(width, height)
    anchors.fill: parent
    visible: dialog !== null && dialog.open

    Rectangle {
        anchors.fill: parent
        color: "#000000"
        opacity: 0.7 * (root.dialog ? root.dialog.panelOpacity : 0)
        MouseArea { anchors.fill: parent }
    }
    Rectangle {
        objectName: "turnPanel"
        anchors.centerIn: parent
        width: Math.min(parent.width * 0.9, (root.phone ? 960 : 1000) * root.s)
        height: (root.phone ? 460 : 380) * root.s
        radius: 20 * root.s
        color: theme.panelSolid
        border.color: root.dialog ? root.dialog.glowColour : theme.panelEdge
        border.width: 4 * root.s
        opacity: root.dialog ? root.dialog.panelOpacity : 0
        scale: 0.9 + 0.1 * opacity
        Text {
            id: message
            objectName: "turnLabel"
            anchors { top: parent.top; topMargin: 60 * root.s; left: parent.left; right: parent.right; margins: 40 * root.s }
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: root.dialog ? root.dialog.message : ""
            color: theme.text
            style: Text.Outline
            styleColor: root.dialog ? root.dialog.glowColour : "transparent"
            font.pixelSize: theme.textPx(root.phone ? 64 : 56, root.s)
            font.bold: true
        }
        DialogKey {
            objectName: "dismissButton"
            anchors { bottom: parent.bottom; bottomMargin: 40 * root.s; horizontalCenter: parent.horizontalCenter }
            s: root.s; phone: root.phone; primary: true
            text: root.dialog ? root.dialog.dismissText : ""
            onPressed: root.dialog.HideDialog()
        }
    }
}
