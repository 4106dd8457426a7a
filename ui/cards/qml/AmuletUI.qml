// One face of an amulet: picture, name, trigger line, texts and victory points.
import QtQuick

Item {
    id: amulet
    property QtObject view
    width: 200
    height: 300
    property real unit: width / 12
    visible: view && view.shown
    transform: Rotation { origin.x: amulet.width / 2; axis { x: 0; y: 1; z: 0 } angle: amulet.view ? amulet.view.rotationY : 0 }
    Rectangle {
        anchors.fill: parent
        radius: width / 6
        color: amulet.view && amulet.view.activeFace ? Qt.rgba(0.16, 0.2, 0.28, 1) : Qt.rgba(0.15, 0.15, 0.15, 1)
        border.color: amulet.view && amulet.view.activeFace ? "#8fd0ff" : theme.panelEdge
        border.width: 2
    }
    Image {
        id: picture
        anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: amulet.unit * 0.6 }
        width: amulet.width * 0.55
        height: width
        source: amulet.view && amulet.view.picture !== "" ? "image://kt/" + amulet.view.picture : ""
        sourceSize: Qt.size(Math.ceil(width), Math.ceil(height))
        opacity: amulet.view && amulet.view.activeFace ? 1 : 0.6
    }
    NumberBadge {
        anchors { right: parent.right; top: parent.top; margins: amulet.unit * 0.5 }
        width: amulet.unit * 2
        text: amulet.view ? amulet.view.vpText : ""
        icon: amulet.view && amulet.view.vpNegative ? "icon/negativevp" : "icon/finalvp"
        color: "transparent"
        border.width: 0
        ink: amulet.view && amulet.view.vpStyle === 9 ? "white" : "#1d1d1d"
    }
    Column {
        anchors { left: parent.left; right: parent.right; top: picture.bottom; bottom: parent.bottom; margins: amulet.unit * 0.6 }
        spacing: 3
        Text { width: parent.width; text: amulet.view ? amulet.view.title : ""; color: theme.text; font.family: theme.titleFamily; font.bold: true; font.pixelSize: amulet.unit * 1.1; fontSizeMode: Text.HorizontalFit; minimumPixelSize: 7; horizontalAlignment: Text.AlignHCenter }
        Text { width: parent.width; text: amulet.view ? amulet.view.trigger : ""; color: theme.gold; font.family: theme.bodyFamily; font.italic: true; font.pixelSize: amulet.unit * 0.8; horizontalAlignment: Text.AlignHCenter }
        Text { width: parent.width; visible: amulet.view && amulet.view.preDescriptionShown; text: amulet.view ? amulet.view.preDescription : ""; textFormat: Text.StyledText; wrapMode: Text.WordWrap; color: theme.textDim; font.pixelSize: amulet.unit * 0.75; horizontalAlignment: Text.AlignHCenter }
        Text { width: parent.width; visible: amulet.view && amulet.view.descriptionShown; text: amulet.view ? amulet.view.description : ""; textFormat: Text.StyledText; wrapMode: Text.WordWrap; maximumLineCount: 5; elide: Text.ElideRight; color: theme.text; font.pixelSize: amulet.unit * 0.78; horizontalAlignment: Text.AlignHCenter }
    }
}
