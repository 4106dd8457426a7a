import QtQuick
import KessaTarn.Zoom

KTFieldCardInfoDialogRoot {
    id: dialog
    FieldCardZoomLayout { dialog: dialog; phone: false }
}
