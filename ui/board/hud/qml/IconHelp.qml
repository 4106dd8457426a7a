// What an icon stands for, in a bubble above it while the pointer rests on it or a finger holds
// it: from the icon's left edge (the desktop bar's icons stand in its left half), centred on it
// and narrower (the phone's centred row), or below it to its right edge (the points pool in the
// top right corner).
import QtQuick

Rectangle {
    id: help
    objectName: "iconHelp"
    property Item icon
    property string text
    property bool shown: false
    property real s: 1
    property real ts: 1
    property real screenScale: 1
    property bool centred: false
    // For an icon along the screen's top or right edge: below it, ending at its right edge.
    property bool below: false
    property bool fromRight: false
    property real maxWidth: 560
    visible: shown && text !== ""
    z: 100
    parent: icon
    width: Math.min(label.implicitWidth, maxWidth * s) + 28 * s
    height: label.implicitHeight + 20 * s
    x: !icon ? 0 : centred ? (icon.width - width) / 2 : fromRight ? icon.width - width : 0
    y: below && icon ? icon.height + 10 * s : -height - 10 * s
    radius: 10 * s
    color: theme.panelSolid
    border { color: theme.gold; width: Math.max(1, 2 * s) }
    Text {
        id: label
        anchors.centerIn: parent
        width: Math.min(implicitWidth, help.maxWidth * help.s)
        text: help.text
        textFormat: Text.StyledText
        wrapMode: Text.WordWrap
        color: theme.text
        font.family: theme.bodyFamily
        font.pixelSize: theme.textPx(24, help.ts, help.screenScale)
    }
}
