import QtQuick
import QtQuick.Controls
import KessaTarn.CardWidgets

// The one-line message bar.
HelpBar {
    id: bar
    width: Math.min(parent ? parent.width * 0.8 : 900, 900)
    height: 56

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: theme.panel
        border.color: theme.panelEdge
        border.width: 2
    }
    MouseArea { anchors.fill: parent; enabled: bar.blocksInput }
    Text {
        anchors.verticalCenter: parent.verticalCenter
        x: 28
        width: parent.width - 56 - (close.visible ? close.width : 0)
        text: bar.message
        elide: Text.ElideRight
        textFormat: Text.StyledText
        color: theme.text
        font.family: theme.bodyFamily
        font.pixelSize: 20
    }
    Button {
        id: close
        objectName: "closeButton"
        visible: bar.closeButtonShown
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        text: "\u2715"
        onClicked: bar.Dismiss()
    }
}
