// The card looked at closely (the screen's card zoom): its rules at a reading size, whatever the
// size of the slot or card it was opened from. A tap anywhere puts it back.
import QtQuick
import QtQuick.Window

Item {
    objectName: "zoomedCard"
    visible: cardZoom.zoomed
    Rectangle { anchors.fill: parent; color: "#a0000000" }
    Image {
        anchors.centerIn: parent
        // As large as the window allows: on a phone the card is the reason for the zoom.
        width: Math.min(parent.width * 0.85, parent.height * 0.85 / 1.4)
        height: width * 1.4
        source: cardZoom.zoomed ? "image://kt/card/" + cardZoom.design : ""
        sourceSize.width: width * Screen.devicePixelRatio
        sourceSize.height: height * Screen.devicePixelRatio
    }
    TapHandler { onTapped: cardZoom.close() }
}
