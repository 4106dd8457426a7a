import QtQuick
import "qrc:/kt/board-zoom"
import KessaTarn.Zoom

KTFieldCardInfoDialogRoot {
    id: dialog
    FieldCardZoomLayout { dialog: dialog; phone: true }
}
