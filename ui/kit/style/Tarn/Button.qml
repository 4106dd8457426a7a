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

    // An icon set on the button (icon.source) stands before its text, as the same icon stands
    // in the texts that name the button.
    contentItem: Item {
        implicitWidth: glyph.shownWidth + label.implicitWidth
        implicitHeight: Math.max(label.implicitHeight, glyph.height)
        Image {
            id: glyph
            readonly property real shownWidth: visible ? width + control.font.pixelSize * 0.35 : 0
            visible: control.icon.source.toString() !== ""
            source: control.icon.source
            width: control.font.pixelSize * 1.25; height: width
            sourceSize: Qt.size(Math.ceil(width * 2), Math.ceil(height * 2))
            x: Math.max(0, (parent.width - glyph.shownWidth - label.width) / 2)
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            id: label
            x: glyph.x + glyph.shownWidth
            width: Math.min(implicitWidth, parent.width - glyph.shownWidth)
            height: parent.height
            text: control.text
            font: control.font
            color: control.palette.buttonText
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            style: Text.Raised
            styleColor: "#60000000"
        }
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
