// Phone: the same panel with larger text and no level pips (small cards on a small screen).
import QtQuick
import "../"

Item {
    id: info
    property QtObject view
    property real unit: 16
    property int rowLines: 3
    property int titleLines: 1
    readonly property real contentHeight: name.height + subtitle.height + rowsColumn.implicitHeight
    property real smallestText: 0
    // Printed on the kit's parchment: dark inks; the name on the kit's ribbon when one is given.
    property bool onParchment: false
    property string ribbon: ""
    readonly property color rowInk: onParchment ? theme.ink : theme.textDim
    readonly property color temporaryInk: onParchment ? "#8a5a10" : theme.gold
    readonly property color subtitleInk: onParchment ? "#7a5418" : theme.gold
    Text {
        id: name
        // On a ribbon the name has the whole width: the badges sit over the art's corner.
        anchors { left: parent.left; right: info.ribbon !== "" ? parent.right : badge.left; top: parent.top }
        height: info.titleLines > 1 ? Math.max(info.unit * 1.4, implicitHeight) : info.unit * 1.4
        wrapMode: Text.WordWrap
        maximumLineCount: info.titleLines
        text: info.view ? info.view.title : ""
        visible: info.view && info.view.titleShown
        color: info.ribbon !== "" || !info.onParchment ? theme.text : theme.ink
        font.family: theme.titleFamily
        font.bold: true
        font.pixelSize: info.unit * 1.15
        fontSizeMode: Text.Fit
        minimumPixelSize: 12
        elide: Text.ElideRight
        horizontalAlignment: info.ribbon !== "" ? Text.AlignHCenter : Text.AlignLeft
        Image {
            z: -1
            visible: info.ribbon !== ""
            anchors { fill: parent; topMargin: -info.unit * 0.2; bottomMargin: -info.unit * 0.2 }
            source: info.ribbon
            sourceSize.width: Math.ceil(width)
            sourceSize.height: Math.ceil(height)
        }
    }
    NumberBadge {
        id: cost
        anchors { right: parent.right; top: parent.top; topMargin: info.ribbon !== "" ? -height - info.unit * 0.6 : 0 }
        width: info.view && info.view.costShown ? info.unit * 1.9 : 0
        visible: info.view && info.view.costShown
        text: info.view && !info.view.youMustShown ? info.view.costText : "!"
        icon: "icon/manatoken"
        color: "transparent"
        border.width: 0
        ink: "white"
    }
    NumberBadge {
        id: badge
        anchors { right: cost.left; rightMargin: 4; top: cost.top }
        width: info.view && info.view.finalVPShown ? info.unit * 1.9 : 0
        visible: info.view && info.view.finalVPShown
        text: info.view ? info.view.finalVPText : ""
        icon: info.view && info.view.finalVPNegative ? "icon/negativevp" : "icon/finalvp"
        color: "transparent"
        border.width: 0
        ink: info.view && info.view.finalVPStyle === 2 ? "white" : "#1d1d1d"
    }
    Text {
        id: subtitle
        anchors { left: parent.left; right: info.ribbon !== "" ? parent.right : badge.left; top: name.bottom }
        visible: info.view && info.view.subtitle !== ""
        height: visible ? info.unit * 1.05 : 0
        text: info.view ? info.view.subtitle : ""
        color: info.subtitleInk
        font.family: theme.titleFamily
        font.italic: true
        font.pixelSize: info.unit * 0.85
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 12
        elide: Text.ElideRight
    }
    Column {
        id: rowsColumn
        anchors { left: parent.left; right: parent.right; top: subtitle.bottom; bottom: parent.bottom }
        Repeater {
            model: info.view ? info.view.rowModel : null
            Text {
                visible: index < info.view.rowCount
                width: parent.width
                text: entry.text
                textFormat: Text.StyledText
                wrapMode: Text.WordWrap
                maximumLineCount: entry.minimised ? 1 : info.rowLines
                elide: Text.ElideRight
                opacity: entry.textOpacity
                color: entry.temporary ? info.temporaryInk : info.rowInk
                font.pixelSize: Math.max(info.smallestText, info.unit * 0.9)
            }
        }
    }
}
