import QtQuick

// A panel of the game: a dark slate in a brass frame (dialogs, menus, settings), or, with
// `parchment`, the paper that texts are written on (fields, lists, tooltips).
Rectangle {
    id: plate
    property bool parchment: false
    radius: 14
    border.color: palette.mid
    border.width: 3
    gradient: Gradient {
        GradientStop { position: 0.0; color: plate.parchment ? Qt.lighter(plate.palette.base, 1.04) : Qt.lighter(plate.palette.window, 1.45) }
        GradientStop { position: 1.0; color: plate.parchment ? Qt.darker(plate.palette.base, 1.08) : plate.palette.window }
    }
}
