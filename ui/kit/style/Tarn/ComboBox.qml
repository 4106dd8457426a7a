import QtQuick
import QtQuick.Templates as T

// A wooden button that opens a parchment list.
T.ComboBox {
    id: control
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding,
                             implicitIndicatorHeight + topPadding + bottomPadding)
    leftPadding: 18
    rightPadding: 18 + (indicator ? indicator.width + spacing : 0)
    spacing: 8

    delegate: MenuItem {
        width: ListView.view.width
        text: control.textRole ? (Array.isArray(control.model) ? modelData[control.textRole] : model[control.textRole]) : modelData
        font.weight: control.currentIndex === index ? Font.DemiBold : Font.Normal
        highlighted: control.highlightedIndex === index
        hoverEnabled: control.hoverEnabled
    }
    indicator: Text {
        x: control.mirrored ? control.padding : control.width - width - 16
        y: control.topPadding + (control.availableHeight - height) / 2
        text: "\u25be"
        color: control.palette.light
        font.pixelSize: Math.max(16, control.font.pixelSize)
    }
    contentItem: Text {
        text: control.displayText
        font: control.font
        color: control.palette.buttonText
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
    background: ButtonFace {
        implicitWidth: 200
        implicitHeight: 48
        down: control.pressed || control.popup.visible
        hovered: control.hovered
        focused: control.visualFocus
    }
    popup: T.Popup {
        y: control.height + 2
        width: control.width
        height: Math.min(contentItem.implicitHeight + 12, control.Window.height - topMargin - bottomMargin)
        topMargin: 8
        bottomMargin: 8
        padding: 6
        contentItem: ListView {
            clip: true
            implicitHeight: contentHeight
            model: control.delegateModel
            currentIndex: control.highlightedIndex
            highlightMoveDuration: 0
            T.ScrollIndicator.vertical: T.ScrollIndicator { }
        }
        background: Plate { parchment: true; radius: 10 }
    }
}
