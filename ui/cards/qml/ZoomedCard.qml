// A card placed by its card root: centred on the root's screen position, at the root's size and
// turn, shown while the root is active. The card itself is the child given.
import QtQuick

Item {
    id: holder
    property QtObject root
    // The card's full size: the root's scale 1.
    property real cardWidth: 220
    property real cardHeight: 320
    // Extra turn and offsets on top of the root's (the tilt and the idle float).
    property vector3d tilt: Qt.vector3d(0, 0, 0)
    property vector3d drift: Qt.vector3d(0, 0, 0)
    default property alias content: frame.data
    visible: root ? root.active : false
    opacity: root ? root.opacity : 1
    width: cardWidth
    height: cardHeight
    x: (root ? root.worldPosition.x : 0) - width / 2 + drift.x
    y: (root ? root.worldPosition.y : 0) - height / 2 - drift.y
    transform: [
        Scale { origin.x: holder.width / 2; origin.y: holder.height / 2
                xScale: holder.root ? holder.root.worldScale.x : 1; yScale: holder.root ? holder.root.worldScale.y : 1 },
        Rotation { origin.x: holder.width / 2; origin.y: holder.height / 2; axis { x: 1; y: 0; z: 0 } angle: holder.tilt.x },
        Rotation { origin.x: holder.width / 2; origin.y: holder.height / 2; axis { x: 0; y: 1; z: 0 } angle: holder.tilt.y },
        Rotation { origin.x: holder.width / 2; origin.y: holder.height / 2
                   angle: -((holder.root ? holder.root.worldAngle : 0) + holder.tilt.z) }
    ]
    Item { id: frame; anchors.fill: parent }
}
