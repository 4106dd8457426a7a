import QtQuick
import QtQuick.Templates as T

// A brass bar in a dark groove; wide enough for a thumb on a phone when it is interactive.
T.ScrollBar {
    id: control
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitContentHeight + topPadding + bottomPadding)
    padding: 3
    visible: control.policy !== T.ScrollBar.AlwaysOff
    minimumSize: orientation === Qt.Horizontal ? height / width : width / height

    contentItem: Rectangle {
        implicitWidth: control.interactive ? 14 : 6
        implicitHeight: control.interactive ? 14 : 6
        radius: width / 2
        color: control.pressed ? control.palette.light : control.hovered ? Qt.lighter(control.palette.mid, 1.2) : control.palette.mid
        opacity: control.policy === T.ScrollBar.AlwaysOn || control.active || control.size < 1.0 ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 200 } }
    }
    background: Rectangle {
        implicitWidth: control.interactive ? 20 : 12
        implicitHeight: control.interactive ? 20 : 12
        radius: width / 2
        color: Qt.darker(control.palette.window, 1.4)
        opacity: control.contentItem.opacity * 0.8
    }
}
