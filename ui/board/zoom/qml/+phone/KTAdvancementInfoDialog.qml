import QtQuick
import "qrc:/kt/board-zoom"
import KessaTarn.Zoom

KTAdvancementInfoDialogRoot {
    id: dialog
    MarketZoomLayout { dialog: dialog; tarn: false; phone: true }
}
