import QtQuick
import KessaTarn.CardWidgets

// The hover panel: hangs beside the pointer, sized to its labels up to maxWidth.
UITooltip {
    id: tip
    width: column.implicitWidth + 28
    height: column.implicitHeight + 22
    z: 1000

    Rectangle {
        anchors.fill: parent
        radius: theme.radius
        color: theme.panel
        border.color: theme.panelEdge
        border.width: 2
    }
    Column {
        id: column
        x: 14
        y: 11
        spacing: 6
        Text {
            objectName: "titleLabel"
            text: tip.title
            width: tip.labelWidth > 0 ? tip.labelWidth : implicitWidth
            wrapMode: Text.WordWrap
            textFormat: Text.StyledText
            color: theme.gold
            font.family: theme.titleFamily
            font.pixelSize: 20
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
            font.pixelSize: 16
            lineHeight: 1.15
        }
    }
}
