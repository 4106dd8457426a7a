import QtQuick
import KessaTarn.Zoom

KTTarnInfoDialogRoot {
    id: dialog
    MarketZoomLayout { dialog: dialog; tarn: true; phone: false }
}
