// A zoomed market card over the dimmed board; a Tarn card has its purchase or use key below it.
import QtQuick

Item {
    id: layout
    property QtObject dialog
    property bool phone: false
    property bool tarn: false
    anchors.fill: parent
    visible: dialog !== null && dialog.open
    readonly property real s: theme.layoutUnit(width, height)
    // The canvas (the dialog's layer) is drawn scaled to the window: touch sizes hold on screen.
    readonly property real screenScale: dialog && dialog.parent && dialog.parent.scale > 0 ? dialog.parent.scale : 1

    ZoomBackdrop { dialog: layout.dialog }
    ZoomedMarketCard { dialog: layout.dialog; tarn: layout.tarn }
    SymbolKey {
        dialog: layout.dialog; phone: layout.phone; s: layout.s; screenScale: layout.screenScale
        bottomLimit: layout.tarn ? key.y - 10 * layout.s : layout.height - 24 * layout.s
    }
    ZoomKey {
        id: key
        objectName: layout.dialog && layout.dialog.useButtonShown ? "useButton" : "purchaseButton"
        visible: layout.tarn
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: parent.height * (layout.phone ? 0.06 : 0.055) }
        s: layout.s; phone: layout.phone; touch: theme.touchPx(layout.screenScale)
        opacity: layout.dialog ? layout.dialog.buttonsOpacity * (enabled ? 1 : 0.55) : 0
        text: !layout.tarn || !layout.dialog ? "" : (layout.dialog.useButtonShown ? layout.dialog.useText : layout.dialog.purchaseText)
        enabled: layout.tarn && layout.dialog && (layout.dialog.useButtonShown ? layout.dialog.useInteractable : layout.dialog.purchaseInteractable)
        onPressed: layout.dialog.useButtonShown ? layout.dialog.OnUsePressed() : layout.dialog.OnPurchasePressed()
    }
    // Why a purchase pressed here was not taken, above the key that may be pressed again.
    Rectangle {
        visible: layout.tarn && refusal.text !== ""
        anchors { horizontalCenter: parent.horizontalCenter; bottom: key.top; bottomMargin: 18 * layout.s }
        width: Math.min(parent.width * 0.9, refusal.implicitWidth + 48 * layout.s)
        height: refusal.height + 24 * layout.s
        radius: 12 * layout.s
        color: theme.panel
        border { color: theme.panelEdge; width: Math.max(1, 2 * layout.s) }
        opacity: layout.dialog ? layout.dialog.buttonsOpacity : 0
        Text {
            id: refusal
            objectName: "zoomRefusal"
            anchors.centerIn: parent
            width: Math.min(implicitWidth, layout.width * 0.9 - 48 * layout.s)
            text: layout.tarn && layout.dialog ? layout.dialog.refusalText : ""
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            color: theme.text
            font.family: theme.bodyFamily
            font.pixelSize: theme.textPx(layout.phone ? 40 : 28, layout.s, layout.screenScale)
        }
    }
}
