import QtQuick
import QtQuick.Templates as T

// A brass toggle: the groove fills with the highlight colour when on.
T.Switch {
    id: control
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding,
                             implicitIndicatorHeight + topPadding + bottomPadding)
    padding: 6
    spacing: 10

    indicator: Rectangle {
        implicitWidth: 76
        implicitHeight: 44
        x: control.text ? (control.mirrored ? control.width - width - control.rightPadding : control.leftPadding)
                        : control.leftPadding + (control.availableWidth - width) / 2
        y: control.topPadding + (control.availableHeight - height) / 2
        radius: height / 2
        color: control.checked ? control.palette.highlight : Qt.darker(control.palette.window, 1.2)
        border.color: control.palette.mid
        border.width: 3
        opacity: control.enabled ? 1 : 0.5
        Rectangle {
            width: parent.height - 10
            height: width
            radius: width / 2
            y: 5
            x: control.visualPosition * (parent.width - width - 10) + 5
            gradient: Gradient {
                GradientStop { position: 0.0; color: Qt.lighter(control.palette.mid, 1.35) }
                GradientStop { position: 1.0; color: Qt.darker(control.palette.mid, 1.4) }
            }
            border.color: control.down ? control.palette.light : Qt.darker(control.palette.mid, 1.8)
            border.width: 1
            Behavior on x { enabled: !control.down; NumberAnimation { duration: 120 } }
        }
        FocusRing { anchors.fill: parent; anchors.margins: -5; radius: height / 2; visible: control.visualFocus }
    }
    contentItem: Text {
        leftPadding: control.indicator && !control.mirrored ? control.indicator.width + control.spacing : 0
        rightPadding: control.indicator && control.mirrored ? control.indicator.width + control.spacing : 0
        text: control.text
        font: control.font
        color: control.palette.windowText
        verticalAlignment: Text.AlignVCenter
    }
}
