import QtQuick
import QtQuick.Templates as T

// One entry of a menu or a drop-down list: at least 44 pixels tall (a fingertip), lit when it
// is the highlighted or the pressed one.
T.MenuItem {
    id: control
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitContentHeight + topPadding + bottomPadding, 44)
    padding: 8
    leftPadding: 18
    rightPadding: 18

    readonly property bool onParchment: control.menu === null
    contentItem: Text {
        text: control.text
        font: control.font
        color: control.highlighted || control.down ? control.palette.highlightedText
               : control.onParchment ? control.palette.text : control.palette.windowText
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
        opacity: control.enabled ? 1 : 0.5
    }
    background: Rectangle {
        implicitWidth: 200
        implicitHeight: 44
        radius: 8
        color: control.down ? Qt.darker(control.palette.highlight, 1.2) : control.palette.highlight
        visible: control.down || control.highlighted
    }
}
