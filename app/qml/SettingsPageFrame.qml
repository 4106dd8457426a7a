import QtQuick
import QtQuick.Controls
import KessaTarn.App

// The frame of a settings page: a veil over the menu behind it, and the panel that slides in from
// the right with the page's title, its rows (scrolling when they are taller than the screen) and
// the back button.
Item {
    id: frame
    anchors.fill: parent
    property alias title: titleText.text
    default property alias rows: rowColumn.data
    signal back()
    // One column on a phone held upright; a tablet, either way up, has the desktop layout, its
    // unit taken from a 4:3 part of an upright screen so that it fits the width.
    readonly property bool portrait: phoneForm && height > width
    readonly property real u: theme.layoutUnit(width, portrait ? height : Math.min(height, width * 0.75))
    // The rows' width, for their own layout.
    readonly property real rowWidth: rowColumn.width

    Rectangle {
        objectName: "veil"
        anchors.fill: parent
        color: "black"
        opacity: 0
        MouseArea { anchors.fill: parent }
    }
    Rectangle {
        id: panel
        objectName: "panel"
        property real offset: 850
        enabled: opacity > 0.5
        width: frame.portrait ? frame.width - 60 * frame.u : Math.min(1080 * frame.u, frame.width - 120 * frame.u)
        // Upright, a page covers the whole menu below it: a sheet over the screen.
        height: frame.portrait ? frame.height - 80 * frame.u
                               : Math.min(frame.height - 80 * frame.u, rowColumn.implicitHeight + 300 * frame.u)
        x: frame.portrait ? (frame.width - width) / 2 + (offset + 90) * frame.u : frame.width - width + offset * frame.u
        y: (frame.height - height) / 2
        radius: theme.radius * 2
        color: theme.panelSolid
        border.color: theme.panelEdge
        border.width: 2

        Text {
            id: titleText
            objectName: "pageTitle"
            anchors.top: parent.top
            anchors.topMargin: 36 * frame.u
            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.width - 80 * frame.u
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            color: theme.gold
            font.family: theme.titleFamily
            font.pixelSize: 56 * frame.u
        }
        Flickable {
            id: scroller
            anchors.top: titleText.bottom
            anchors.topMargin: 28 * frame.u
            anchors.bottom: backButton.top
            anchors.bottomMargin: 28 * frame.u
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: 50 * frame.u
            anchors.rightMargin: 50 * frame.u
            contentHeight: rowColumn.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            ScrollBar.vertical: ScrollBar { }
            Column {
                id: rowColumn
                // Clear of the scroll bar, which takes the presses at the list's right edge.
                width: scroller.width - Math.max(36 * frame.u, 28)
                spacing: 26 * frame.u
            }
        }
        Button {
            id: backButton
            objectName: "backButton"
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 30 * frame.u
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(parent.width - 80 * frame.u, 420 * frame.u)
            height: Math.max(84 * frame.u, theme.touchTarget)
            text: Texts.of("ui_common_back")
            font.family: theme.bodyFamily
            font.pixelSize: 34 * frame.u
            onClicked: frame.back()
        }
    }
}
