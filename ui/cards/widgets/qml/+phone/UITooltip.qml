import QtQuick
import KessaTarn.CardWidgets

// The phone form: a panel in the middle of the screen over a dimming background; a tap on the
// background dismisses it.
UITooltipMobile {
    id: tip
    anchors.fill: parent
    z: 1000

    Rectangle {
        objectName: "background"
        anchors.fill: parent
        color: "#b0000000"
        opacity: tip.backgroundOpacity
        TapHandler { onTapped: tip.DismissTooltip() }
    }
    Rectangle {
        objectName: "panel"
        width: column.implicitWidth + 56
        height: column.implicitHeight + 48
        radius: theme.radius * 2
        color: theme.panel
        border.color: theme.panelEdge
        border.width: 3
        Column {
            id: column
            x: 28
            y: 24
            spacing: 12
            Text {
                objectName: "titleLabel"
                text: tip.title
                width: tip.labelWidth > 0 ? tip.labelWidth : implicitWidth
                wrapMode: Text.WordWrap
                textFormat: Text.StyledText
                color: theme.gold
                font.family: theme.titleFamily
                font.pixelSize: 40
                font.bold: true
            }
            Text {
                objectName: "descriptionLabel"
                text: tip.description
                width: tip.labelWidth > 0 ? tip.labelWidth : implicitWidth
                wrapMode: Text.WordWrap
                textFormat: Text.StyledText
                color: theme.text
                font.family: theme.bodyFamily
                font.pixelSize: 32
                lineHeight: 1.15
            }
        }
    }
}
