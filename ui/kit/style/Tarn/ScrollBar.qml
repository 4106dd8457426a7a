import QtQuick
import QtQuick.Templates as T

// The theme's bar: a brass thumb in a dark groove edged like the panels, lighter under the
// pointer and gold while held; wide enough for a thumb on a phone when it is interactive. The
// palette carries the theme (mid the brass of the panels' edges, light the gold, window the
// background).
T.ScrollBar {
    id: control
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitContentHeight + topPadding + bottomPadding)
    padding: 3
    visible: control.policy !== T.ScrollBar.AlwaysOff
    minimumSize: orientation === Qt.Horizontal ? height / width : width / height

    contentItem: Rectangle {
        objectName: "scrollThumb"
        implicitWidth: control.interactive ? 14 : 8
        implicitHeight: control.interactive ? 14 : 8
        radius: Math.min(width, height) / 2
        color: control.pressed ? control.palette.light : control.hovered ? Qt.lighter(control.palette.mid, 1.2) : control.palette.mid
        border.color: Qt.darker(control.palette.mid, 1.6)
        border.width: 1
        opacity: control.policy === T.ScrollBar.AlwaysOn || control.active || control.size < 1.0 ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 200 } }
    }
    background: Rectangle {
        objectName: "scrollGroove"
        implicitWidth: control.interactive ? 20 : 14
        implicitHeight: control.interactive ? 20 : 14
        radius: Math.min(width, height) / 2
        color: Qt.darker(control.palette.window, 1.15)
        border.color: control.palette.mid
        border.width: 1
        opacity: control.contentItem.opacity
    }
}
