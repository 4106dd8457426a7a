import QtQuick
import QtQuick.Templates as T

// The frame of every dialog: a slate plate in brass, the title in the title font.
T.Dialog {
    id: control
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            contentWidth + leftPadding + rightPadding,
                            implicitHeaderWidth, implicitFooterWidth)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding
                             + (implicitHeaderHeight > 0 ? implicitHeaderHeight + spacing : 0)
                             + (implicitFooterHeight > 0 ? implicitFooterHeight + spacing : 0))
    padding: 24
    spacing: 16

    background: Plate { radius: 22 }
    header: TitleText {
        text: control.title
        visible: control.title
        topPadding: 24
        leftPadding: 24
        rightPadding: 24
        font.pixelSize: 34
    }
    T.Overlay.modal: Rectangle { color: "#a0000000" }
    T.Overlay.modeless: Rectangle { color: "#50000000" }
}
