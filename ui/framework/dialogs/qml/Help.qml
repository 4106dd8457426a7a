import QtQuick
import KessaTarn.Dialogs

HelpRoot {
    id: root
    objectName: "help"
    width: parent ? parent.width : 800
    height: parent ? parent.height : 600

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0.0; color: "#1b2a24" }
            GradientStop { position: 1.0; color: "#0b1210" }
        }
    }
    Text {
        id: heading
        anchors.horizontalCenter: parent.horizontalCenter
        y: Math.min(root.height * 0.04, 60)
        text: "Help"
        color: "#e8dcb8"
        font.pixelSize: Math.max(36, Math.min(root.width, root.height) * 0.05)
        font.bold: true
    }
    FAQCarousel {
        id: carousel
        objectName: "carousel"
        clip: true
        anchors.top: heading.bottom
        anchors.topMargin: 24
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 40
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(root.width - 48, 1100)

        MainPanel {
            width: carousel.width
            height: carousel.height
            delegate: Component {
                FAQSectionListItem {
                    id: item
                    width: carousel.width
                    height: 110
                    Rectangle {
                        anchors.fill: parent
                        anchors.margins: 8
                        radius: 16
                        color: "#2f4a3d"
                        border.color: "#d9b45a"
                        border.width: 2
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        x: 36
                        text: item.text
                        color: "#f3ead0"
                        font.pixelSize: 34
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        anchors.right: parent.right
                        anchors.rightMargin: 36
                        text: "\u203a"
                        color: "#d9b45a"
                        font.pixelSize: 48
                    }
                    TapHandler { onTapped: item.OnPointerClick() }
                }
            }
            Column { objectName: "list"; width: parent.width; spacing: 4 }
        }
        SectionPanel {
            id: sectionPanel
            width: carousel.width
            height: carousel.height
            delegate: Component {
                FAQListItem {
                    id: question
                    width: carousel.width
                    height: 96
                    Rectangle {
                        anchors.fill: parent
                        anchors.margins: 6
                        radius: 12
                        color: "#24382f"
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        x: 32
                        width: parent.width - 64
                        elide: Text.ElideRight
                        text: question.text
                        color: "#f3ead0"
                        font.pixelSize: 30
                    }
                    TapHandler { onTapped: question.OnPointerClick() }
                }
            }
            FAQBackNav {
                id: back1
                width: 220
                height: 70
                Text { anchors.centerIn: parent; text: "\u2039 Back"; color: "#d9b45a"; font.pixelSize: 30 }
                TapHandler { onTapped: back1.OnPointerClick() }
            }
            Column { objectName: "list"; y: 80; width: parent.width; spacing: 2 }
        }
        QuestionPanel {
            id: questionPanel
            width: carousel.width
            height: carousel.height
            FAQBackNav {
                id: back2
                width: 220
                height: 70
                Text { anchors.centerIn: parent; text: "\u2039 Back"; color: "#d9b45a"; font.pixelSize: 30 }
                TapHandler { onTapped: back2.OnPointerClick() }
            }
            Column {
                y: 80
                x: 24
                width: parent.width - 48
                spacing: 24
                Text {
                    width: parent.width
                    wrapMode: Text.WordWrap
                    text: questionPanel.title
                    color: "#e8dcb8"
                    font.pixelSize: 38
                    font.bold: true
                }
                Image {
                    visible: questionPanel.hasImage && source != ""
                    source: questionPanel.imageSource
                    width: 160
                    height: 160
                }
                Text {
                    width: parent.width
                    wrapMode: Text.WordWrap
                    text: questionPanel.content
                    color: "#f3ead0"
                    font.pixelSize: 30
                    lineHeight: 1.2
                }
                Item {
                    width: parent.width
                    height: 90
                    Row {
                        objectName: "wasThisHelpful"
                        spacing: 24
                        Text { anchors.verticalCenter: parent.verticalCenter; text: "Was this helpful?"; color: "#c9bf9f"; font.pixelSize: 28 }
                        Rectangle {
                            width: 90; height: 70; radius: 14; color: "#2f4a3d"
                            Text { anchors.centerIn: parent; text: "Yes"; color: "#f3ead0"; font.pixelSize: 26 }
                            TapHandler { onTapped: questionPanel.OnThumbsUp() }
                        }
                        Rectangle {
                            width: 90; height: 70; radius: 14; color: "#4a2f2f"
                            Text { anchors.centerIn: parent; text: "No"; color: "#f3ead0"; font.pixelSize: 26 }
                            TapHandler { onTapped: questionPanel.OnThumbsDown() }
                        }
                    }
                    Text {
                        objectName: "thankYou"
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Thank you for your answer."
                        color: "#d9b45a"
                        font.pixelSize: 28
                    }
                }
            }
        }
    }
}
