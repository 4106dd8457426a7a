import QtQuick
import QtQuick.Templates as T

// A groove in the wood; the part on the value's side (left of the handle, or below it when
// vertical) is filled with the highlight colour.
T.Slider {
    id: control
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitHandleWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitHandleHeight + topPadding + bottomPadding)
    padding: 6

    handle: Rectangle {
        x: control.leftPadding + (control.horizontal ? control.visualPosition * (control.availableWidth - width) : (control.availableWidth - width) / 2)
        y: control.topPadding + (control.horizontal ? (control.availableHeight - height) / 2 : control.visualPosition * (control.availableHeight - height))
        implicitWidth: 44
        implicitHeight: 44
        radius: width / 2
        gradient: Gradient {
            GradientStop { position: 0.0; color: Qt.lighter(control.palette.mid, control.pressed ? 1.1 : 1.4) }
            GradientStop { position: 1.0; color: Qt.darker(control.palette.mid, 1.5) }
        }
        border.color: Qt.darker(control.palette.mid, 2)
        border.width: 1
        opacity: control.enabled ? 1 : 0.5
        FocusRing { anchors.fill: parent; anchors.margins: -4; radius: width / 2; visible: control.visualFocus }
    }
    background: Rectangle {
        x: control.leftPadding + (control.horizontal ? 0 : (control.availableWidth - width) / 2)
        y: control.topPadding + (control.horizontal ? (control.availableHeight - height) / 2 : 0)
        implicitWidth: control.horizontal ? 200 : 12
        implicitHeight: control.horizontal ? 12 : 200
        width: control.horizontal ? control.availableWidth : implicitWidth
        height: control.horizontal ? implicitHeight : control.availableHeight
        radius: 6
        color: Qt.darker(control.palette.window, 1.3)
        border.color: control.palette.mid
        border.width: 1
        scale: control.horizontal && control.mirrored ? -1 : 1
        Rectangle {
            objectName: "fill"
            y: control.horizontal ? 0 : control.visualPosition * parent.height
            width: control.horizontal ? control.position * parent.width : parent.width
            height: control.horizontal ? parent.height : control.position * parent.height
            radius: 6
            color: control.enabled ? control.palette.highlight : control.palette.mid
        }
    }
}
