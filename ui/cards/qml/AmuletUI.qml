// One face of an amulet in the kit's amulet frame: picture, the name on its ribbon, trigger line,
// texts on parchment and victory points; the face in play is lit.
import QtQuick

Item {
    id: amulet
    property QtObject view
    width: 200
    height: 300
    property real unit: width / 12
    visible: view && view.shown
    transform: Rotation { origin.x: amulet.width / 2; axis { x: 0; y: 1; z: 0 } angle: amulet.view ? amulet.view.rotationY : 0 }
    Image {
        anchors.fill: parent
        source: amulet.view ? amulet.view.framePicture : ""
        sourceSize.width: Math.ceil(width)
        sourceSize.height: Math.ceil(height)
    }
    Rectangle {
        anchors { fill: parent; margins: 1 }
        visible: amulet.view && amulet.view.activeFace
        radius: width / 18
        color: "transparent"
        border.color: "#8fd0ff"
        border.width: 2
    }
    Image {
        id: picture
        anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: amulet.unit * 0.6 }
        width: amulet.width * 0.55
        height: width
        source: amulet.view && amulet.view.picture !== "" ? "image://kt/" + amulet.view.picture : ""
        sourceSize.width: Math.ceil(width)
        sourceSize.height: Math.ceil(height)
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
    Image {
        anchors { fill: title; leftMargin: -amulet.unit * 0.7; rightMargin: -amulet.unit * 0.7; topMargin: -amulet.unit * 0.25; bottomMargin: -amulet.unit * 0.25 }
        source: amulet.view ? amulet.view.ribbonPicture : ""
        sourceSize.width: Math.ceil(width)
        sourceSize.height: Math.ceil(height)
    }
    // Fitted, but never under the 12 pixels a player reads: a longer name ends in "…".
    Text {
        id: title
        anchors { left: parent.left; right: parent.right; top: picture.bottom; leftMargin: amulet.unit * 1.3; rightMargin: amulet.unit * 1.3; topMargin: amulet.unit * 0.4 }
        height: amulet.unit * 1.6
        text: amulet.view ? amulet.view.title : ""
        color: theme.text
        font.family: theme.titleFamily
        font.bold: true
        font.pixelSize: Math.max(12, amulet.unit * 1.1)
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 12
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    Image {
        anchors { fill: texts; margins: -amulet.unit * 0.35 }
        source: "image://kt/parchment/base"
        sourceSize.width: Math.ceil(width)
        sourceSize.height: Math.ceil(height)
    }
    Column {
        id: texts
        anchors { left: parent.left; right: parent.right; top: title.bottom; bottom: parent.bottom; leftMargin: amulet.unit * 0.9; rightMargin: amulet.unit * 0.9; topMargin: amulet.unit * 0.6; bottomMargin: amulet.unit * 0.8 }
        spacing: 3
        Text { width: parent.width; text: amulet.view ? amulet.view.trigger : ""; color: "#7a5418"; font.family: theme.bodyFamily; font.italic: true; font.pixelSize: Math.max(12, amulet.unit * 0.8); horizontalAlignment: Text.AlignHCenter }
        Text { width: parent.width; visible: amulet.view && amulet.view.preDescriptionShown; text: amulet.view ? amulet.view.preDescription : ""; textFormat: Text.StyledText; wrapMode: Text.WordWrap; color: theme.ink; font.pixelSize: Math.max(12, amulet.unit * 0.75); horizontalAlignment: Text.AlignHCenter }
        Text { width: parent.width; visible: amulet.view && amulet.view.descriptionShown; text: amulet.view ? amulet.view.description : ""; textFormat: Text.StyledText; wrapMode: Text.WordWrap; maximumLineCount: 5; elide: Text.ElideRight; color: theme.ink; font.pixelSize: Math.max(12, amulet.unit * 0.78); horizontalAlignment: Text.AlignHCenter }
    }
}
