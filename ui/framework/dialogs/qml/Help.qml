import QtQuick
import Tarn
import KessaTarn.Dialogs

HelpRoot {
    id: root
    objectName: "help"
    width: parent ? parent.width : 800
    height: parent ? parent.height : 600

    Rectangle {
        id: backdrop
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0.0; color: Qt.lighter(backdrop.palette.window, 1.3) }
            GradientStop { position: 1.0; color: Qt.darker(backdrop.palette.window, 1.4) }
        }
    }
    TitleText {
        id: heading
        anchors.horizontalCenter: parent.horizontalCenter
        y: Math.min(root.height * 0.04, 60)
        text: "Help"
        font.pixelSize: Math.max(36, Math.min(root.width, root.height) * 0.05)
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
                    ButtonFace {
                        anchors.fill: parent
                        anchors.margins: 8
                        focused: item.activeFocus
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        x: 36
                        text: item.text
                        color: palette.windowText
                        font.pixelSize: 34
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        anchors.right: parent.right
                        anchors.rightMargin: 36
                        text: "\u203a"
                        color: palette.light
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
                    Plate {
                        anchors.fill: parent
                        anchors.margins: 6
                        radius: 12
                        border.width: 2
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        x: 32
                        width: parent.width - 64
                        elide: Text.ElideRight
                        text: question.text
                        color: palette.windowText
                        font.pixelSize: 30
                    }
                    TapHandler { onTapped: question.OnPointerClick() }
                }
            }
            FAQBackNav {
                id: back1
                width: 220
                height: 70
                Text { anchors.centerIn: parent; text: "\u2039 Back"; color: palette.light; font.pixelSize: 30 }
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
                Text { anchors.centerIn: parent; text: "\u2039 Back"; color: palette.light; font.pixelSize: 30 }
                TapHandler { onTapped: back2.OnPointerClick() }
            }
            // A long answer scrolls on a short or narrow screen instead of running off it.
            Flickable {
                y: 80
                width: parent.width
                height: parent.height - 80
                contentHeight: answer.implicitHeight + 24
                boundsBehavior: Flickable.StopAtBounds
                clip: true
            Column {
                id: answer
                x: 24
                width: parent.width - 48
                spacing: 24
                TitleText {
                    width: parent.width
                    horizontalAlignment: Text.AlignLeft
                    text: questionPanel.title
                    font.pixelSize: Math.max(24, Math.min(38, root.width * 0.06))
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
                    color: palette.windowText
                    font.pixelSize: Math.max(18, Math.min(30, root.width * 0.045))
                    lineHeight: 1.2
                }
                Item {
                    width: parent.width
                    height: helpful.height + 20
                    Flow {
                        id: helpful
                        objectName: "wasThisHelpful"
                        width: parent.width
                        spacing: 24
                        Text { height: 70; verticalAlignment: Text.AlignVCenter; text: "Was this helpful?"; color: palette.windowText; font.pixelSize: Math.max(18, Math.min(28, root.width * 0.045)) }
                        Row {
                            spacing: 24
                            ButtonFace {
                                width: 90; height: 70
                                Text { anchors.centerIn: parent; text: "Yes"; color: palette.buttonText; font.pixelSize: 26; font.bold: true }
                                TapHandler { onTapped: questionPanel.OnThumbsUp() }
                            }
                            ButtonFace {
                                width: 90; height: 70
                                Text { anchors.centerIn: parent; text: "No"; color: palette.buttonText; font.pixelSize: 26; font.bold: true }
                                TapHandler { onTapped: questionPanel.OnThumbsDown() }
                            }
                        }
                    }
                    Text {
                        objectName: "thankYou"
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Thank you for your answer."
                        color: palette.light
                        font.pixelSize: 28
                    }
                }
            }
            }
        }
    }
}
