// One row of a saved game's action list, in the acting clan's colour.
import QtQuick

Item {
    id: row
    property QtObject view
    width: 500
    height: 30
    Rectangle { id: bar; width: 6; height: parent.height - 4; anchors.verticalCenter: parent.verticalCenter; color: row.view ? row.view.barColour : "white"; radius: 2 }
    Text {
        anchors { left: bar.right; right: parent.right; verticalCenter: parent.verticalCenter; leftMargin: 8 }
        text: row.view ? row.view.text : ""
        color: row.view ? Qt.rgba(row.view.barColour.r, row.view.barColour.g, row.view.barColour.b, Math.max(0.5, row.view.barColour.a)) : "white"
        font.family: theme.bodyFamily
        font.pixelSize: row.height * 0.55
        elide: Text.ElideRight
    }
    TapHandler { onTapped: row.view.clicked() }
}
