// What an icon stands for, in a bubble above it while the pointer rests on it or a finger holds
// it: from the icon's left edge (the desktop bar's icons stand in its left half), or centred on it
// and narrower (the phone's centred row).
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
    property real maxWidth: 560
    visible: shown && text !== ""
    z: 100
    parent: icon
    width: Math.min(label.implicitWidth, maxWidth * s) + 28 * s
    height: label.implicitHeight + 20 * s
    x: centred && icon ? (icon.width - width) / 2 : 0
    y: -height - 10 * s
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
