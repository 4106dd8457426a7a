import QtQuick

// The mark of the seat whose turn it is, around its switch button: a wide halo in the seat's clan
// colour and a pointer above the button, so the acting seat stands out among four at a glance
// whichever seat is being viewed.
Item {
    id: marker
    // 0 to 1: fades in and out with the turn.
    property real strength: 0
    property color colour: theme.gold
    opacity: strength
    visible: strength > 0.01
    Rectangle {
        anchors.fill: parent
        anchors.margins: -9
        radius: 20
        color: "transparent"
        border { color: marker.colour; width: 5 }
        opacity: 0.55
    }
    Rectangle {
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.top; bottomMargin: 2 }
        width: 22; height: 22
        rotation: 45
        color: marker.colour
        border { color: theme.gold; width: 2 }
    }
}
