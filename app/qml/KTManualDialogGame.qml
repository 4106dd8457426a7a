import QtQuick
import KessaTarn.App

KTManualDialogGameRoot {
    id: root
    objectName: "manualDialog"
    width: parent ? parent.width : 1920
    height: parent ? parent.height : 1080

    ManualPage { dialog: root }
}
