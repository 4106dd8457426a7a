import QtQuick

// Why the last move was refused, over the board where the player looks: shown while the area
// holds a notice, for the few seconds the board keeps it.
Rectangle {
    id: notice
    objectName: "boardNotice"
    property QtObject area
    readonly property real screenScale: area && area.screenScale > 0 ? area.screenScale : 1
    visible: area && area.noticeText !== ""
    width: Math.min(noticeText.implicitWidth + 48, maxWidth)
    height: noticeText.height + 28
    property real maxWidth: 900
    property real textUnits: 26
    radius: 12
    color: Qt.rgba(0.17, 0.09, 0.06, 0.96)
    border { color: theme.danger; width: 3 }
    Text {
        id: noticeText
        objectName: "boardNoticeText"
        anchors.centerIn: parent
        width: Math.min(implicitWidth, notice.maxWidth - 48)
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
        text: notice.area ? notice.area.noticeText : ""
        color: "#f3e6c8"
        font { pixelSize: theme.textPx(notice.textUnits, 1, notice.screenScale); bold: true }
    }
}
