import QtQuick
import KessaTarn.Tutorial 1.0

// The lesson's overlay: a dark veil around the focus box, the box's frame, the message box and
// the end-of-lesson choice. Layout and bindings only; TutorialOverlay decides everything.
TutorialOverlay {
    id: overlay
    objectName: "tutorialOverlay"
    anchors.fill: parent
    visible: !overlay.held
    textHeight: message.implicitHeight

    Item {
        anchors.fill: parent
        visible: overlay.overlayShown
        opacity: 0.62
        Rectangle { color: "black"; x: 0; y: 0; width: parent.width; height: Math.max(0, overlay.focusRect.y) }
        Rectangle { color: "black"; x: 0; y: overlay.focusRect.y + overlay.focusRect.height; width: parent.width; height: Math.max(0, parent.height - y) }
        Rectangle { color: "black"; x: 0; y: overlay.focusRect.y; width: Math.max(0, overlay.focusRect.x); height: overlay.focusRect.height }
        Rectangle { color: "black"; x: overlay.focusRect.x + overlay.focusRect.width; y: overlay.focusRect.y; width: Math.max(0, parent.width - x); height: overlay.focusRect.height }
    }
    Rectangle {
        objectName: "focusBox"
        visible: overlay.overlayShown && overlay.focusRect.width > 0
        x: overlay.focusRect.x - 3; y: overlay.focusRect.y - 3
        width: overlay.focusRect.width + 6; height: overlay.focusRect.height + 6
        color: "transparent"; radius: 10
        border.color: "#f2d27a"; border.width: 3
    }
    Rectangle {
        id: box
        objectName: "messageBox"
        visible: overlay.messageShown
        x: overlay.boxLeft; y: overlay.boxTop
        width: overlay.boxWidth; height: overlay.boxHeight
        radius: 12
        color: "#f4ead2"; border.color: "#6b4e2e"; border.width: 2
        Text {
            id: message
            objectName: "messageText"
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 14 }
            text: overlay.messageText
            textFormat: Text.RichText
            wrapMode: Text.WordWrap
            font.pixelSize: 20
            color: "#2d2116"
        }
        Text {
            objectName: "continueText"
            visible: overlay.continueShown
            anchors { right: parent.right; bottom: parent.bottom; margins: 6 }
            text: "\u25B6"
            font.pixelSize: 16
            color: "#6b4e2e"
        }
        MouseArea {
            anchors.fill: parent
            enabled: overlay.continueShown
            onClicked: overlay.confirm()
        }
    }
    Rectangle {
        objectName: "choicePopup"
        visible: overlay.choiceShown
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 520); height: 190
        radius: 14
        color: "#f4ead2"; border.color: "#6b4e2e"; border.width: 2
        Text {
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 18 }
            text: overlay.choiceText
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 22
            color: "#2d2116"
        }
        Row {
            anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 18 }
            spacing: 16
            Rectangle {
                objectName: "nextButton"
                width: 200; height: 54; radius: 8; color: "#4f7a3a"
                Text { anchors.centerIn: parent; text: overlay.nextText; color: "white"; font.pixelSize: 20 }
                MouseArea { anchors.fill: parent; onClicked: overlay.chooseNext() }
            }
            Rectangle {
                objectName: "titleButton"
                width: 200; height: 54; radius: 8; color: "#7a5a3a"
                Text { anchors.centerIn: parent; text: overlay.titleText; color: "white"; font.pixelSize: 20 }
                MouseArea { anchors.fill: parent; onClicked: overlay.chooseTitle() }
            }
        }
    }
}
