import QtQuick
import QtQuick.Templates as T

// Ink on parchment, in a brass frame that brightens while the field has the focus.
T.TextField {
    id: control
    implicitWidth: implicitBackgroundWidth + leftInset + rightInset || Math.max(contentWidth, placeholder.implicitWidth) + leftPadding + rightPadding
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding,
                             placeholder.implicitHeight + topPadding + bottomPadding)
    padding: 10
    leftPadding: 16
    rightPadding: 16
    color: control.palette.text
    selectionColor: control.palette.highlight
    selectedTextColor: control.palette.highlightedText
    placeholderTextColor: Qt.darker(control.palette.base, 1.6)
    verticalAlignment: TextInput.AlignVCenter

    Text {
        id: placeholder
        x: control.leftPadding
        y: control.topPadding
        width: control.width - (control.leftPadding + control.rightPadding)
        height: control.height - (control.topPadding + control.bottomPadding)
        text: control.placeholderText
        font: control.font
        color: control.placeholderTextColor
        verticalAlignment: control.verticalAlignment
        visible: !control.length && !control.preeditText && (!control.activeFocus || control.horizontalAlignment !== Qt.AlignHCenter)
        elide: Text.ElideRight
    }
    background: Plate {
        implicitWidth: 240
        implicitHeight: 48
        parchment: true
        radius: 8
        border.color: control.activeFocus ? control.palette.link : control.palette.mid
        border.width: control.activeFocus ? 4 : 2
        opacity: control.enabled ? 1 : 0.55
    }
}
