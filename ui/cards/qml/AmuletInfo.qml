// The zoomed amulet of the amulet dialogs: an amulet face that flies out of its source and back
// (the view's flight offset, scale, turn and fade; at rest in the middle of its dialog).
import QtQuick

Item {
    id: info
    property QtObject view
    width: 300
    height: 450
    visible: view !== null && view.shown
    opacity: view ? view.flightOpacity : 1
    transform: [
        Scale {
            origin.x: info.width / 2
            origin.y: info.height / 2
            xScale: info.view ? info.view.flightScale.x : 1
            yScale: info.view ? info.view.flightScale.y : 1
        },
        Rotation { origin.x: info.width / 2; origin.y: info.height / 2; angle: info.view ? info.view.flightRotation : 0 },
        Translate { x: info.view ? info.view.flightOffset.x : 0; y: info.view ? info.view.flightOffset.y : 0 }
    ]
    Glow { anchors.fill: parent; source: info.view ? info.view.glow : null; radius: width / 18 }
    AmuletUI { anchors.fill: parent; view: info.view }
}
