import QtQuick
import "qrc:/kt/board-zoom"
import KessaTarn.Zoom

KTTarnInfoDialogRoot {
    id: dialog
    MarketZoomLayout { dialog: dialog; tarn: true; phone: true }
}
