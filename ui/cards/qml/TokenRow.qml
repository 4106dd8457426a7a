// A row of resource tokens (ResourceTokenEntry): one icon per point, the modified ones dimmed.
import QtQuick

Row {
    id: row
    property QtObject tokens   // a token list: its first `count` tokens show, the rest wait hidden
    property real size: 18
    spacing: 1
    Repeater {
        model: row.tokens ? row.tokens.tokenModel : null
        Image {
            visible: index < row.tokens.count
            width: row.size
            height: row.size
            opacity: entry.alpha
            source: entry.image !== "" ? "image://kt/" + entry.image : ""
            sourceSize.width: Math.ceil(row.size * 2)
            sourceSize.height: Math.ceil(row.size * 2)
        }
    }
}
