import QtQuick
import QtQuick.Templates as T

// The game's button. `destructive` marks the answer that cannot be taken back (leaving, a pass,
// a purchase that cannot be undone): its face is the palette's bright text, the theme's danger red.
T.Button {
    id: control
    property bool destructive: false
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
    padding: 10
    horizontalPadding: 22
    font.bold: true

    contentItem: Text {
        text: control.text
        font: control.font
        color: control.palette.buttonText
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        style: Text.Raised
        styleColor: "#60000000"
    }
    background: ButtonFace {
        implicitWidth: 120
        implicitHeight: 48
        down: control.down || control.checked
        hovered: control.hovered
        highlighted: control.highlighted
        focused: control.visualFocus || (control.highlighted && control.activeFocus)
        tone: control.destructive ? control.palette.brightText : control.palette.button
    }
}
