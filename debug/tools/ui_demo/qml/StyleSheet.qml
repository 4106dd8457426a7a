import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tarn
import KessaTarn.Demo

// Every control of the game's style in every state, for judging the look as a whole. States a
// program cannot set on a live control (hover, keyboard focus) are shown on the same face the
// control draws.
StyleSheetSceneRoot {
    id: root
    anchors.fill: parent
    readonly property real unit: Math.max(0.5, Math.min(width / 1920, height / 1080))

    Rectangle { id: backdrop; anchors.fill: parent; color: palette.window }
    Flickable {
        anchors.fill: parent
        contentWidth: width
        contentHeight: sheet.implicitHeight + 48
        clip: true
        ScrollBar.vertical: ScrollBar { }
        ColumnLayout {
            id: sheet
            x: 24
            y: 24
            width: parent.width - 48
            spacing: 18 * root.unit
            TitleText { text: "Kessa Tarn: controls"; Layout.fillWidth: true; font.pixelSize: Math.max(24, 44 * root.unit) }

            component Caption: Text {
                color: palette.windowText
                opacity: 0.8
                font.pixelSize: Math.max(12, 18 * root.unit)
                horizontalAlignment: Text.AlignHCenter
            }
            component Cell: ColumnLayout {
                property string label
                default property alias content: holder.data
                spacing: 6
                Item { id: holder; implicitWidth: childrenRect.width; implicitHeight: childrenRect.height; Layout.alignment: Qt.AlignHCenter }
                Caption { text: parent.label; Layout.alignment: Qt.AlignHCenter }
            }
            readonly property real bw: Math.max(120, 200 * root.unit)
            readonly property real bh: Math.max(44, 60 * root.unit)

            Flow {
                Layout.fillWidth: true
                spacing: 24 * root.unit
                Cell { label: "button"; Button { text: "Play"; width: sheet.bw; height: sheet.bh } }
                Cell { label: "hovered"; ButtonFace { width: sheet.bw; height: sheet.bh; hovered: true; Text { anchors.centerIn: parent; text: "Play"; color: palette.buttonText; font.bold: true } } }
                Cell { label: "pressed"; Button { text: "Play"; width: sheet.bw; height: sheet.bh; down: true } }
                Cell { label: "focused"; ButtonFace { width: sheet.bw; height: sheet.bh; focused: true; Text { anchors.centerIn: parent; text: "Play"; color: palette.buttonText; font.bold: true } } }
                Cell { label: "default, focused"; ButtonFace { width: sheet.bw; height: sheet.bh; focused: true; highlighted: true; Text { anchors.centerIn: parent; text: "OK"; color: palette.buttonText; font.bold: true } } }
                Cell { label: "small, focused"; ButtonFace { width: 88; height: 44; focused: true; Text { anchors.centerIn: parent; text: "OK"; color: palette.buttonText; font.bold: true; font.pixelSize: 14 } } }
                Cell { label: "destructive"; Button { text: "Leave"; width: sheet.bw; height: sheet.bh; palette.button: backdrop.palette.brightText } }
                Cell { label: "disabled"; Button { text: "Play"; width: sheet.bw; height: sheet.bh; enabled: false } }
            }
            Flow {
                Layout.fillWidth: true
                spacing: 24 * root.unit
                Cell { label: "toggle off"; Switch { } }
                Cell { label: "toggle on"; Switch { checked: true } }
                Cell { label: "pressed"; Switch { checked: true; down: true } }
                Cell { label: "disabled"; Switch { checked: true; enabled: false } }
                Cell { label: "slider 20 %"; Slider { width: sheet.bw * 1.3; value: 0.2 } }
                Cell { label: "slider 80 %"; Slider { width: sheet.bw * 1.3; value: 0.8 } }
                Cell { label: "disabled"; Slider { width: sheet.bw * 1.3; value: 0.5; enabled: false } }
                Cell { label: "vertical 30 %"; Slider { height: sheet.bh * 2; orientation: Qt.Vertical; value: 0.3 } }
            }
            Flow {
                Layout.fillWidth: true
                spacing: 24 * root.unit
                Cell { label: "text field"; TextField { width: sheet.bw * 1.4; placeholderText: "Your name" } }
                Cell { label: "with text"; TextField { width: sheet.bw * 1.4; text: "Moss Warden" } }
                Cell { label: "focused"; TextField { objectName: "focusedField"; width: sheet.bw * 1.4; text: "Tide" } }
                Cell { label: "disabled"; TextField { width: sheet.bw * 1.4; text: "Ember"; enabled: false } }
                Cell { label: "combo box"; ComboBox { width: sheet.bw * 1.4; model: ["1920 x 1080", "1280 x 720"] } }
                Cell { label: "disabled"; ComboBox { width: sheet.bw * 1.4; model: ["English"]; enabled: false } }
            }
            Flow {
                Layout.fillWidth: true
                spacing: 24 * root.unit
                Cell {
                    label: "combo box, open"
                    Item {
                        width: sheet.bw * 1.4
                        height: sheet.bh * 4.2
                        ComboBox { id: openCombo; objectName: "openCombo"; width: parent.width; model: ["Moss", "Tide", "Ember", "Dusk"]; currentIndex: 1 }
                    }
                }
                Cell {
                    label: "menu"
                    Item {
                        width: sheet.bw * 1.4
                        height: sheet.bh * 4.2
                        Menu {
                            id: menu
                            objectName: "menu"
                            focus: false
                            closePolicy: Popup.NoAutoClose
                            MenuItem { text: "New game" }
                            MenuItem { text: "Continue"; highlighted: true }
                            MenuItem { text: "Collection"; enabled: false }
                            MenuItem { text: "Quit" }
                        }
                    }
                }
                Cell {
                    label: "scroll bar"
                    ListView {
                        width: sheet.bw
                        height: sheet.bh * 4.2
                        clip: true
                        model: 30
                        delegate: Text { text: "Card " + (index + 1); color: palette.windowText; font.pixelSize: Math.max(14, 20 * root.unit); height: 32 }
                        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AlwaysOn; interactive: true }
                    }
                }
                Cell {
                    label: "dialog frame"
                    Item {
                        width: Math.min(sheet.bw * 2.2, sheet.width)
                        height: sheet.bh * 4.2
                        Dialog {
                            visible: true
                            modal: false
                            closePolicy: Popup.NoAutoClose
                            width: parent.width
                            title: "Leave the game?"
                            standardButtons: Dialog.NoButton
                            contentItem: Text { text: "The computer takes your seat."; color: palette.windowText; wrapMode: Text.WordWrap; font.pixelSize: Math.max(14, 20 * root.unit) }
                        }
                    }
                }
            }
        }
    }
}
