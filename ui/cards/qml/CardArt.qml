// The layers of one card art object (CardVisuals), each painted at the size it is drawn.
import QtQuick

Item {
    id: root
    property QtObject art
    clip: true
    Repeater {
        model: root.art ? root.art.layers : []
        Image {
            x: modelData.position.x * root.width
            y: modelData.position.y * root.height
            width: root.width
            height: root.height
            visible: modelData.active && modelData.source !== ""
            opacity: modelData.opacity
            scale: modelData.scale
            source: modelData.source !== "" ? "image://kt/" + modelData.source : ""
            sourceSize: Qt.size(Math.max(1, Math.ceil(root.width)), Math.max(1, Math.ceil(root.height)))
            fillMode: Image.PreserveAspectCrop
            smooth: true
            mipmap: true
        }
    }
}
