import QtQuick
import KessaTarn.Zoom

KTWorkshopDialogRoot {
    id: dialog
    WorkshopLayout { dialog: dialog; phone: false }
}
