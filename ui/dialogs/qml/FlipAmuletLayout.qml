// The flip-amulet question: the texts, the amulet on its used side and on its active side with an
// arrow between them, and yes / no.
import QtQuick
import "qrc:/kt/cards"

DialogFrame {
    id: frame
    title: dialog ? dialog.titleText : ""
    panelWidth: phone ? width * 0.94 : Math.min(width * 0.7, 1300 * s)
    panelHeight: phone ? height * 0.7 : height * 0.8
    readonly property real amuletWidth: (phone ? 360 : 300) * s

    Text {
        id: message
        objectName: "message"
        anchors { top: parent.top; left: parent.left; right: parent.right }
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        textFormat: Text.StyledText
        text: frame.dialog ? frame.dialog.messageText : ""
        color: theme.text
        font.pixelSize: theme.textPx(frame.phone ? 40 : 34, frame.s)
    }
    Row {
        objectName: "amulets"
        visible: frame.dialog && frame.dialog.amuletsShown
        opacity: frame.dialog ? frame.dialog.amuletsOpacity : 0
        anchors { top: message.bottom; topMargin: 30 * frame.s; horizontalCenter: parent.horizontalCenter }
        spacing: 40 * frame.s
        readonly property real w: Math.min(frame.amuletWidth, (parent.height - message.height - 60 * frame.s) / 1.5,
                                           (parent.width - 200 * frame.s) / 2)
        AmuletUI { width: parent.w; height: width * 1.5; view: frame.dialog ? frame.dialog.usedAmulet : null }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: "\u27A1"
            color: theme.gold
            font.pixelSize: theme.textPx(frame.phone ? 96 : 80, frame.s)
        }
        AmuletUI { width: parent.w; height: width * 1.5; view: frame.dialog ? frame.dialog.activeAmulet : null }
    }
    keys: [
        DialogKey {
            objectName: "noButton"
            s: frame.s; phone: frame.phone
            text: frame.dialog ? frame.dialog.noText : ""
            onPressed: frame.dialog.ChooseNo()
        },
        DialogKey {
            objectName: "yesButton"
            s: frame.s; phone: frame.phone; primary: true
            text: frame.dialog ? frame.dialog.yesText : ""
            onPressed: frame.dialog.ChooseYes()
        }
    ]
}
