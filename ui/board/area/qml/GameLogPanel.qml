import QtQuick

// The game log: what each seat did, newest first, each line marked in its seat's clan colour.
// Its title folds it away and opens it again.
Rectangle {
    id: panel
    objectName: "gameLog"
    property QtObject log
    property real screenScale: 1
    // The lettering, in canvas units (a phone's canvas is drawn smaller: it asks for more).
    property real textUnits: 17
    property real titleUnits: 20
    readonly property bool open: log ? log.open : false
    radius: 10
    color: Qt.rgba(0.10, 0.07, 0.05, 0.92)
    border { color: "#5a4630"; width: 2 }
    height: open ? fullHeight : title.height + 12
    property real fullHeight: 300
    clip: true
    // The panel and its lines are one picture at the size they are shown at (each line, its bar
    // and the two clips a draw of their own otherwise), drawn again when a line comes or the
    // panel folds; the software renderer (offscreen runs) draws them directly.
    readonly property real shownScale: panel.screenScale
    layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
    layer.smooth: true
    layer.textureSize: Qt.size(Math.max(1, Math.ceil(width * shownScale)), Math.max(1, Math.ceil(height * shownScale)))
    Text {
        id: title
        objectName: "gameLogTitle"
        anchors { left: parent.left; top: parent.top; margins: 8; leftMargin: 12 }
        text: (panel.open ? "\u25BE " : "\u25B8 ") + (panel.log ? panel.log.title : "")
        color: "#e8c35a"
        font { pixelSize: theme.textPx(panel.titleUnits, 1, panel.screenScale); bold: true }
        TapHandler { onTapped: panel.log.toggle() }
    }
    Text {
        anchors { left: parent.left; top: title.bottom; margins: 12 }
        visible: panel.open && panel.log && panel.log.count === 0
        text: panel.log.emptyText
        color: "#a89878"
        font.pixelSize: theme.textPx(panel.textUnits, 1, panel.screenScale)
    }
    ListView {
        id: rows
        objectName: "gameLogRows"
        visible: panel.open
        anchors { left: parent.left; right: parent.right; top: title.bottom; bottom: parent.bottom; margins: 8 }
        clip: true
        spacing: 4
        model: panel.log ? panel.log.entries : null
        delegate: Row {
            objectName: "gameLogRow"
            required property QtObject entry
            width: rows.width
            spacing: 8
            Rectangle { width: 5; height: line.height; radius: 2; color: entry ? entry.barColour : "white" }
            Text {
                id: line
                objectName: "gameLogText"
                width: rows.width - 13
                wrapMode: Text.WordWrap
                text: entry ? entry.text : ""
                color: "#f3e6c8"
                font.pixelSize: theme.textPx(panel.textUnits, 1, panel.screenScale)
            }
        }
    }
}
