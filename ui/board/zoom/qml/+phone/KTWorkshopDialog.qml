import QtQuick
import "qrc:/kt/board-zoom"
import KessaTarn.Zoom

KTWorkshopDialogRoot {
    id: dialog
    WorkshopLayout { dialog: dialog; phone: true }
}
