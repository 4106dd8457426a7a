import QtQuick
import QtQuick.Controls
import KessaTarn.App

KTTutorialSelectDialogRoot {
    id: root
    objectName: "tutorialChooser"
    width: parent ? parent.width : 1920
    height: parent ? parent.height : 1080
    // One column on a phone held upright; a tablet, either way up, has the desktop layout, its
    // unit taken from a 4:3 part of an upright screen so that it fits the width.
    readonly property bool portrait: phoneForm && height > width
    readonly property real u: theme.layoutUnit(width, portrait ? height : Math.min(height, width * 0.75))

    Rectangle {
        objectName: "slidingPanel"
        property real offset: 850
        // A panel slid away or faded out keeps its keys from the keyboard and the pad: Tab and
        // Space reach only the menu on screen.
        enabled: opacity > 0.5 && offset < 425
        width: (root.portrait ? 760 : 640) * root.u
        height: lessons.implicitHeight + 80 * root.u
        x: root.portrait ? (root.width - width) / 2 + (offset + 90) * root.u : root.width - width + offset * root.u
        y: root.portrait ? root.height - height - 160 * root.u : (root.height - height) / 2
        radius: theme.radius * 2
        color: Qt.rgba(theme.panel.r, theme.panel.g, theme.panel.b, 1)
        border.color: theme.panelEdge
        border.width: 2

        Column {
            id: lessons
            anchors.centerIn: parent
            width: parent.width - 80 * root.u
            spacing: 16 * root.u
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: Texts.of("tutorials_title")
                color: theme.gold
                font.family: theme.titleFamily
                font.pixelSize: Math.max(40 * root.u, 12)
            }
            component Lesson: Button {
                property bool done: false
                width: lessons.width
                height: Math.max(80 * root.u, theme.touchTarget)
                font.family: theme.bodyFamily
                font.pixelSize: Math.max(30 * root.u, 12)
                Text {
                    anchors.right: parent.right
                    anchors.rightMargin: 24 * root.u
                    anchors.verticalCenter: parent.verticalCenter
                    visible: parent.done
                    text: "\u2713"
                    color: theme.gold
                    font.pixelSize: Math.max(34 * root.u, 12)
                }
            }
            Lesson { objectName: "basicsButton"; text: Texts.of("tutorial_name_1"); done: root.basicsDone; onClicked: root.StartBasicsTutorial() }
            Lesson { objectName: "spoilingButton"; text: Texts.of("tutorial_name_2"); done: root.spoilingDone; onClicked: root.StartSpoilingTutorial() }
            Lesson { objectName: "tarnsButton"; text: Texts.of("tutorial_name_3"); done: root.tarnsDone; onClicked: root.StartTarnCardsTutorial() }
            Lesson { objectName: "winningButton"; text: Texts.of("tutorial_name_4"); done: root.winningDone; onClicked: root.StartWinningTutorial() }
            Lesson { objectName: "expansionTutorialsButton"; text: Texts.of("tutorial_expansions"); done: root.expansionsDone; onClicked: root.OpenExpansionTutorialsDialog() }
            Lesson { objectName: "backButton"; text: Texts.of("ui_common_back"); onClicked: root.CancelDialog() }
        }
    }
}
