import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KessaTarn.Demo

// The host's showcase: layout and bindings only; every behaviour is in CardDemoSceneRoot.
CardDemoSceneRoot {
    id: root
    anchors.fill: parent

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0.0; color: "#1b1f3b" }
            GradientStop { position: 1.0; color: "#0b0d1a" }
        }
    }

    GridLayout {
        anchors.fill: parent
        anchors.margins: 32
        columns: root.width >= root.height ? 2 : 1
        rowSpacing: 24
        columnSpacing: 32

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.minimumHeight: 320
            Item {
                // The card moves relative to this holder, so the layout can still centre it.
                anchors.centerIn: parent
                width: 180
                height: 252
                Card {
                    objectName: "card"
                    title: "Kessa Tarn"
                    design: "FoxTrail"
                }
            }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.minimumHeight: 200
            color: "#22264b"
            radius: 10
            clip: true
            Flickable {
                objectName: "scroll"
                anchors.fill: parent
                anchors.margins: 12
                contentHeight: rows.height
                Column {
                    id: rows
                    width: parent.width
                    spacing: 6
                    Repeater {
                        model: 30
                        Rectangle {
                            width: rows.width
                            height: 44
                            radius: 6
                            color: index % 2 ? "#2e3466" : "#363d78"
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                x: 12
                                text: "Log entry " + (index + 1)
                                color: "#e0e4ff"
                                font.pixelSize: 18
                            }
                        }
                    }
                }
            }
        }

        RowLayout {
            Layout.columnSpan: root.width >= root.height ? 2 : 1
            Layout.fillWidth: true
            spacing: 16
            Repeater {
                model: ["Plant", "Harvest", "Discard", "Undo", "Pass"]
                Button {
                    objectName: "button" + index
                    text: modelData
                    Layout.fillWidth: true
                    Layout.preferredHeight: 64
                    font.pixelSize: 22
                    focusPolicy: Qt.StrongFocus
                    highlighted: activeFocus
                    onClicked: root.press(text)
                }
            }
        }

        Text {
            Layout.columnSpan: root.width >= root.height ? 2 : 1
            Layout.fillWidth: true
            text: "Last pressed: " + (root.lastPressed || "nothing") + "    " + root.status
            color: "#b8c0ff"
            font.pixelSize: 18
        }
    }
}
