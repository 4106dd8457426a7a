// The zoomed field card over the dimmed board: the card large, its sleeved Advancements' rules
// beside it (below it on an upright screen), read in full (a long list scrolls), and under them
// its close key and the workshop key when its leader keeps one. A click anywhere closes it.
import QtQuick
import "qrc:/kt/cards"

Item {
    id: layout
    property QtObject dialog
    property bool phone: false
    anchors.fill: parent
    visible: dialog !== null && dialog.open
    readonly property real s: theme.layoutUnit(width, height)
    readonly property real screenScale: dialog && dialog.parent && dialog.parent.scale > 0 ? dialog.parent.scale : 1
    readonly property bool upright: height > width
    readonly property QtObject card: dialog ? dialog.card : null

    ZoomBackdrop { dialog: layout.dialog }
    ZoomedCard {
        objectName: "zoomedFieldCard"
        root: layout.card ? layout.card.root : null
        // The deck card's own size: as tall as its slots need.
        cardWidth: 260
        cardHeight: picture.naturalHeight
        tilt: layout.card ? Qt.vector3d(layout.card.tilter.rotation.x + layout.card.floater.rotation.x,
                                        layout.card.tilter.rotation.y + layout.card.floater.rotation.y,
                                        layout.card.floater.rotation.z) : Qt.vector3d(0, 0, 0)
        drift: layout.card ? layout.card.floater.position : Qt.vector3d(0, 0, 0)
        DeckCardUI { id: picture; width: 260; height: naturalHeight; view: layout.card }
        MouseArea { anchors.fill: parent; onClicked: layout.dialog.OnPointerClick() }
    }
    // The rules of each sleeved slot, read large.
    Rectangle {
        id: rules
        objectName: "fieldCardRules"
        x: layout.upright ? parent.width * 0.08 : parent.width * 0.56
        y: layout.upright ? parent.height * 0.53 : parent.height * 0.12
        width: layout.upright ? parent.width * 0.84 : parent.width * 0.38
        height: Math.min(column.implicitHeight + 48 * layout.s, layout.upright ? parent.height * 0.3 : parent.height * 0.62)
        radius: 18 * layout.s
        color: theme.panel
        border { color: theme.panelEdge; width: Math.max(1, 3 * layout.s) }
        opacity: layout.dialog ? layout.dialog.backdropOpacity : 0
        // Rules longer than the box scroll within it; a bar at the side shows there is more.
        Flickable {
            id: rulesScroll
            objectName: "fieldCardRulesScroll"
            anchors { fill: parent; margins: 24 * layout.s }
            contentWidth: width
            contentHeight: column.implicitHeight
            interactive: contentHeight > height + 1
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            Column {
                id: column
                width: rulesScroll.width
                spacing: 18 * layout.s
                Repeater {
                    model: layout.card ? layout.card.slotViews : []
                    Column {
                        id: slotRules
                        readonly property real unit: theme.textPx(layout.phone ? 46 : 34, layout.s, layout.screenScale)
                        // A side with no ability of its own to print says what it does instead.
                        readonly property string plainText: layout.dialog && index < layout.dialog.slotPlainTexts.length
                                                            ? layout.dialog.slotPlainTexts[index] : ""
                        visible: modelData.shown
                        width: column.width
                        opacity: modelData.textOpacity !== undefined ? modelData.textOpacity : 1
                        AdvancementInfo {
                            width: column.width
                            height: contentHeight
                            view: modelData.info
                            unit: slotRules.unit
                            // Read in full here: the box scrolls rather than cut a row or a name.
                            rowLines: 99
                            titleLines: 4
                        }
                        Text {
                            objectName: "slotPlainRules"
                            visible: slotRules.plainText !== ""
                            width: column.width
                            text: slotRules.plainText
                            textFormat: Text.StyledText
                            wrapMode: Text.WordWrap
                            color: theme.textDim
                            font.family: theme.bodyFamily
                            font.pixelSize: slotRules.unit * 0.78
                        }
                    }
                }
            }
        }
        Rectangle {
            objectName: "fieldCardRulesMore"
            visible: rulesScroll.interactive
            anchors.right: parent.right
            anchors.rightMargin: 8 * layout.s
            y: rulesScroll.y + rulesScroll.visibleArea.yPosition * rulesScroll.height
            width: Math.max(4, 8 * layout.s)
            height: rulesScroll.visibleArea.heightRatio * rulesScroll.height
            radius: width / 2
            color: theme.gold
        }
    }
    Row {
        anchors { horizontalCenter: rules.horizontalCenter; top: rules.bottom; topMargin: 28 * layout.s }
        spacing: 24 * layout.s
        opacity: layout.dialog ? layout.dialog.buttonsOpacity : 0
        visible: opacity > 0.01
        ZoomKey {
            objectName: "workshopButton"
            visible: layout.dialog && layout.dialog.workshopButtonShown
            s: layout.s; phone: layout.phone; touch: theme.touchPx(layout.screenScale)
            text: layout.dialog ? layout.dialog.workshopText : ""
            onPressed: layout.dialog.OpenWorkshop()
        }
        ZoomKey {
            objectName: "closeButton"
            s: layout.s; phone: layout.phone; touch: theme.touchPx(layout.screenScale)
            text: layout.dialog ? layout.dialog.closeText : ""
            onPressed: layout.dialog.OnCancelPressed()
        }
    }
}
