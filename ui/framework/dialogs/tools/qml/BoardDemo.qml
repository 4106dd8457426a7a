import QtQuick

// A stand-in for the screen a dialog opens over.
Rectangle {
    objectName: "boardScreen"
    anchors.fill: parent
    color: "#14201b"
    Grid {
        anchors.centerIn: parent
        columns: 4
        spacing: 24
        Repeater {
            model: 8
            Rectangle {
                required property int index
                width: 180; height: 250; radius: 14
                color: ["#3b5d4c", "#5b4a2f", "#2f465b", "#5b2f3d"][index % 4]
                border.color: "#d9b45a"; border.width: 2
            }
        }
    }
}
