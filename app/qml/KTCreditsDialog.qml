import QtQuick
import QtQuick.Controls
import KessaTarn.App

KTCreditsDialogRoot {
    id: root
    objectName: "creditsDialog"
    width: parent ? parent.width : 1920
    height: parent ? parent.height : 1080
    readonly property real u: theme.layoutUnit(width, height)

    Rectangle {
        objectName: "backdrop"
        anchors.fill: parent
        color: "#b3000000"
        MouseArea { anchors.fill: parent }
    }
    Rectangle {
        objectName: "body"
        anchors.centerIn: parent
        width: Math.min(parent.width - 80 * root.u, 1500 * root.u)
        height: parent.height - 120 * root.u
        radius: theme.radius * 2
        color: Qt.rgba(theme.panel.r, theme.panel.g, theme.panel.b, 1)
        border.color: theme.panelEdge
        border.width: 2
        Flickable {
            anchors.fill: parent
            anchors.margins: 50 * root.u
            anchors.bottomMargin: 130 * root.u
            contentHeight: creditsColumn.implicitHeight
            clip: true
            ScrollBar.vertical: ScrollBar {}
            Column {
                id: creditsColumn
                width: parent.width
                spacing: 14 * root.u
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: Texts.of("ui_credits_header")
                    color: theme.gold
                    font.family: theme.titleFamily
                    font.pixelSize: 56 * root.u
                }
                Repeater {
                    model: ["ui_credits_design_director_title", "credits_design_names",
                            "ui_credits_lead_programmers_title", "credits_programming_names",
                            "ui_credits_art_director_title", "credits_art_names",
                            "ui_credits_audio_engineers_title", "credits_audio_names",
                            "ui_credits_lead_qa_title", "credits_qa_names",
                            "ui_credits_producers_title", "credits_producer_names"]
                    Text {
                        width: creditsColumn.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        text: Texts.of(modelData)
                        color: index % 2 === 0 ? theme.accent : theme.text
                        font.family: index % 2 === 0 ? theme.titleFamily : theme.bodyFamily
                        font.pixelSize: (index % 2 === 0 ? 34 : 30) * root.u
                        topPadding: index % 2 === 0 ? 18 * root.u : 0
                    }
                }
            }
        }
        Button {
            objectName: "exitButton"
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 30 * root.u
            text: Texts.of("ui_common_close")
            width: 240 * root.u
            height: Math.max(76 * root.u, theme.touchTarget)
            font.pixelSize: 30 * root.u
            onClicked: root.Close()
        }
    }
}
