// A row of resource tokens (ResourceTokenEntry): one icon per point, the modified ones dimmed.
import QtQuick

Row {
    id: row
    property var tokens: []
    property real size: 18
    spacing: 1
    Repeater {
        model: row.tokens
        Image {
            width: row.size
            height: row.size
            opacity: modelData.alpha
            source: modelData.image !== "" ? "image://kt/" + modelData.image : ""
            sourceSize: Qt.size(Math.ceil(row.size * 2), Math.ceil(row.size * 2))
        }
    }
}
