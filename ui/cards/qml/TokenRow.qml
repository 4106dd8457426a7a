// A row of resource tokens (ResourceTokenEntry): one icon per point, the modified ones dimmed.
import QtQuick

Row {
    id: row
    property QtObject tokens   // a token model: its rows keep their icons while the tokens stay
    property real size: 18
    spacing: 1
    Repeater {
        model: row.tokens
        Image {
            width: row.size
            height: row.size
            opacity: entry.alpha
            source: entry.image !== "" ? "image://kt/" + entry.image : ""
            sourceSize: Qt.size(Math.ceil(row.size * 2), Math.ceil(row.size * 2))
        }
    }
}
