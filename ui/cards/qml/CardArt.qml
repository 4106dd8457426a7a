// The layers of one card art object (CardVisuals), each painted at the size it is drawn.
import QtQuick

Item {
    id: root
    property QtObject art
    clip: true
    // Counted, not listed: another art object with as many layers keeps the images.
    Repeater {
        model: root.art ? root.art.layers.length : 0
        Image {
            readonly property QtObject artLayer: root.art ? root.art.layers[index] : null
            x: artLayer ? artLayer.position.x * root.width : 0
            y: artLayer ? artLayer.position.y * root.height : 0
            width: root.width
            height: root.height
            visible: artLayer !== null && artLayer.active && artLayer.source !== ""
            opacity: artLayer ? artLayer.opacity : 0
            scale: artLayer ? artLayer.scale : 1
            source: artLayer && artLayer.source !== "" ? "image://kt/" + artLayer.source : ""
            sourceSize.width: Math.max(1, Math.ceil(root.width))
            sourceSize.height: Math.max(1, Math.ceil(root.height))
            fillMode: Image.PreserveAspectCrop
            // Painted at the size it is drawn: plain filtering is as sharp, and mipmaps would
            // only cost their making and a blend of two levels per pixel.
            smooth: true
            mipmap: false
        }
    }
}
