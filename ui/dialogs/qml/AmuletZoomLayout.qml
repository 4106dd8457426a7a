// The zoomed amulet: the amulet large in the middle over the dimmed board, the evoke key below.
import QtQuick
import "qrc:/kt/cards"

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
        opacity: 0.62 * (root.dialog ? root.dialog.backdropOpacity : 0)
        // A press beside the amulet dismisses it.
        MouseArea { anchors.fill: parent; onClicked: root.dialog.OnCancelPressed() }
    }
    AmuletUI {
        id: amulet
        objectName: "zoomedAmulet"
        anchors { horizontalCenter: parent.horizontalCenter; verticalCenter: parent.verticalCenter; verticalCenterOffset: -60 * root.s }
        width: (root.phone ? 620 : 440) * root.s
        height: width * 1.5
        view: root.dialog ? root.dialog.amulet : null
        opacity: root.dialog ? root.dialog.panelOpacity : 0
    }
    DialogKey {
        objectName: "evokeButton"
        anchors { top: amulet.bottom; topMargin: 30 * root.s; horizontalCenter: parent.horizontalCenter }
        s: root.s; phone: root.phone; primary: true
        text: root.dialog ? root.dialog.evokeText : ""
        enabled: root.dialog && root.dialog.evokeInteractable
        opacity: (enabled ? 1 : 0.4) * (root.dialog ? root.dialog.panelOpacity : 0)
        onPressed: root.dialog.EvokeAmulet()
    }
}
