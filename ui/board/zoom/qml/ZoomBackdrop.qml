// The dimmed board behind a zoom dialog; a click on it dismisses the dialog.
import QtQuick

Rectangle {
    property QtObject dialog
    objectName: "zoomBackdrop"
    anchors.fill: parent
    color: Qt.rgba(0, 0, 0, 0.66 * (dialog ? dialog.backdropOpacity : 0))
    MouseArea { anchors.fill: parent; onClicked: parent.dialog.OnPointerClick() }
}
