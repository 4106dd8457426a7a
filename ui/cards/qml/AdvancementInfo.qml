// The printed information of an Advancement or leader: name, rows, guardians, final VP, cost, pips.
import QtQuick

Item {
    id: info
    property QtObject view
    property real unit: 16   // the panel's base text size
    property int rowLines: 4    // lines a rules row may take before it is cut
    property int titleLines: 1  // a long name on a whole card takes a second line, not an ellipsis
    readonly property real contentHeight: column.implicitHeight   // what the rows need
    property real smallestText: 0   // a floor for the rules text, where the panel has the room
    // Printed on the kit's parchment: dark inks; the name on the kit's ribbon when one is given.
    property bool onParchment: false
    property string ribbon: ""
    readonly property color rowInk: onParchment ? theme.ink : theme.textDim
    readonly property color temporaryInk: onParchment ? "#8a5a10" : theme.gold
    readonly property color subtitleInk: onParchment ? "#7a5418" : theme.gold
    Column {
        id: column
        anchors.fill: parent
        spacing: info.unit * 0.15
        Text {
            id: name
            visible: info.view && info.view.titleShown
            // On a ribbon the name has the whole width: the badges sit over the art's corner.
            width: info.ribbon !== "" ? parent.width : parent.width - (vp.visible ? vp.width + 4 : 0) - (cost.visible ? cost.width + 4 : 0)
            height: info.titleLines > 1 ? Math.max(info.unit * 1.3, implicitHeight) : info.unit * 1.3
            wrapMode: Text.WordWrap
            maximumLineCount: info.titleLines
            text: info.view ? info.view.title : ""
            color: info.ribbon !== "" || !info.onParchment ? theme.text : theme.ink
            font.family: theme.titleFamily
            font.bold: true
            font.pixelSize: info.unit
            elide: Text.ElideRight
            verticalAlignment: Text.AlignVCenter
            horizontalAlignment: info.ribbon !== "" ? Text.AlignHCenter : Text.AlignLeft
            // A name on a ribbon keeps to one line: fitted, never under 12 pixels, then cut.
            fontSizeMode: info.ribbon !== "" ? Text.HorizontalFit : Text.FixedSize
            minimumPixelSize: 12
            Image {
                z: -1
                visible: info.ribbon !== ""
                anchors { fill: parent; topMargin: -info.unit * 0.2; bottomMargin: -info.unit * 0.2 }
                source: info.ribbon
                sourceSize.width: Math.ceil(width)
                sourceSize.height: Math.ceil(height)
            }
        }
        Text {
            visible: info.view && info.view.subtitle !== ""
            width: name.width
            height: visible ? info.unit * 0.95 : 0
            text: info.view ? info.view.subtitle : ""
            color: info.subtitleInk
            font.family: theme.titleFamily
            font.italic: true
            font.pixelSize: info.unit * 0.72
            elide: Text.ElideRight
        }
        Repeater {
            model: info.view ? info.view.rowModel : null
            Item {
                visible: index < info.view.rowCount
                width: column.width
                height: rowText.implicitHeight + 4
                opacity: entry.textOpacity
                Glow { anchors.fill: parent; source: entry.glow }
                Text {
                    id: rowText
                    width: parent.width
                    text: entry.text
                    textFormat: Text.StyledText
                    wrapMode: Text.WordWrap
                    maximumLineCount: entry.minimised ? 1 : info.rowLines
                    elide: Text.ElideRight
                    color: entry.temporary ? info.temporaryInk : info.rowInk
                    font.family: theme.bodyFamily
                    font.pixelSize: Math.max(info.smallestText, info.unit * 0.78)
                }
            }
        }
        Row {
            spacing: 2
            visible: info.view && info.view.guardians.shown
            Repeater {
                model: info.view ? info.view.guardians.count : 0
                Image {
                    width: info.unit
                    height: info.unit
                    source: "image://kt/icon/guardian"
                    sourceSize.width: Math.ceil(width * 2)
                    sourceSize.height: Math.ceil(height * 2)
                    Rectangle { anchors.fill: parent; radius: width / 2; color: "transparent"; border.color: theme.gold; border.width: 2; visible: info.view.guardians.temporary[index] }
                }
            }
        }
    }
    Row {
        anchors.top: parent.top
        anchors.topMargin: info.ribbon !== "" ? -height - info.unit * 0.6 : 0
        anchors.right: parent.right
        spacing: 4
        NumberBadge {
            id: vp
            width: info.unit * 1.7
            visible: info.view && info.view.finalVPShown
            text: info.view ? info.view.finalVPText : ""
            icon: info.view && info.view.finalVPNegative ? "icon/negativevp" : "icon/finalvp"
            color: "transparent"
            border.width: 0
            ink: info.view && info.view.finalVPStyle === 2 ? "white" : "#1d1d1d"
        }
        NumberBadge {
            id: cost
            width: info.unit * 1.7
            visible: info.view && info.view.costShown
            text: info.view && !info.view.youMustShown ? info.view.costText : "!"
            icon: "icon/manatoken"
            color: "transparent"
            border.width: 0
            ink: "white"
        }
    }
    Row {
        anchors.bottom: parent.bottom
        anchors.right: parent.right
        spacing: 3
        Repeater {
            // A fixed row shown in part: a card of another level keeps the pips' items.
            model: 3
            Rectangle { visible: info.view && index < info.view.levelPips; width: info.unit * 0.4; height: width; radius: width / 2; color: theme.gold }
        }
        Image {
            visible: info.view && info.view.eclipsableShown
            width: info.unit * 0.9
            height: width
            source: "image://kt/icon/eclipse"
            sourceSize.width: Math.ceil(width * 2)
            sourceSize.height: Math.ceil(height * 2)
        }
    }
}
