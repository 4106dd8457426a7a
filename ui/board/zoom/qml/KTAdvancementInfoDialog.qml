import QtQuick
import KessaTarn.Zoom

KTAdvancementInfoDialogRoot {
    id: dialog
    MarketZoomLayout { dialog: dialog; tarn: false; phone: false }
}
