// The deck browser's page: the set's name, its shelves one under the other (each with its title,
// its level filter and its row of cards), the scrollbar, the loading indicator and the error of a
// set that could not be read. The pointer on the shelves is the browser's own (BrowserPointerArea).
import QtQuick
import QtQuick.Controls
import KessaTarn.Collection
import "qrc:/kt/cards"

Item {
    id: body
    property QtObject browser
    anchors.fill: parent
    visible: browser ? browser.open : false
    // One column on a phone held upright; a tablet, either way up, has the desktop layout, its
    // unit taken from a 4:3 part of an upright screen so that it fits the width.
    readonly property bool portrait: phoneForm && height > width
    readonly property real u: theme.layoutUnit(width, portrait ? height : Math.min(height, width * 0.75))
    // Cards are drawn large enough to read their names; a press opens the whole card.
    readonly property real cardHeight: (portrait ? 470 : 330) * u

    Rectangle {
        anchors.fill: parent
        color: "#cc000000"
        opacity: panel.opacity
        MouseArea { anchors.fill: parent }
    }
    Rectangle {
        id: panel
        objectName: "browserPanel"
        anchors.fill: parent
        anchors.margins: (body.portrait ? 16 : 40) * body.u
        radius: theme.radius * 2
        color: theme.panelSolid
        border.color: theme.panelEdge
        border.width: 2

        Text {
            id: heading
            objectName: "browserTitle"
            anchors { top: parent.top; left: parent.left; topMargin: 20 * body.u; leftMargin: 36 * body.u }
            text: body.browser ? body.browser.setTitle : ""
            color: theme.gold
            font.family: theme.titleFamily
            font.pixelSize: 50 * body.u
        }
        Button {
            objectName: "browserClose"
            anchors { right: parent.right; top: parent.top; margins: 18 * body.u }
            width: 220 * body.u
            height: Math.max(70 * body.u, theme.touchTarget)
            text: body.browser ? body.browser.textOf("ui_common_close") : ""
            font.pixelSize: 28 * body.u
            onClicked: body.browser.Close()
        }
        Flickable {
            id: page
            objectName: "shelfPage"
            anchors { top: heading.bottom; left: parent.left; right: parent.right; bottom: parent.bottom; topMargin: 14 * body.u; margins: 20 * body.u }
            contentHeight: shelfColumn.height
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {
                id: pageBar
                objectName: "pageScrollbar"
                // Held to the page's right edge: laid out by the page alone, it kept the place it
                // had in the window's first size and could fall outside a smaller window.
                anchors { top: page.top; bottom: page.bottom; right: page.right }
                policy: ScrollBar.AlwaysOn
                width: Math.max(18 * body.u, 12)
            }
            Column {
                id: shelfColumn
                // Clear of the scrollbar.
                width: page.width - pageBar.width - 12 * body.u
                spacing: 22 * body.u
                Repeater {
                    model: body.browser ? body.browser.shelves : []
                    Column {
                        id: shelfItem
                        property QtObject shelf: modelData
                        objectName: "shelf" + index
                        width: shelfColumn.width
                        spacing: 8 * body.u
                        // The title, and its filter beside it, or under it where the shelf is
                        // too narrow for both (upright on a phone).
                        Flow {
                            id: header
                            readonly property real lineHeight: Math.max(60 * body.u, theme.touchTarget * 0.8)
                            width: shelfItem.width
                            spacing: 18 * body.u
                            Text {
                                objectName: "shelfTitle"
                                height: header.lineHeight
                                verticalAlignment: Text.AlignVCenter
                                text: modelData.title
                                color: theme.text
                                font.family: theme.titleFamily
                                font.pixelSize: 36 * body.u
                            }
                            Row {
                                objectName: "filterBar"
                                property QtObject shelf: shelfItem.shelf
                                visible: shelf.barShown
                                spacing: 10 * body.u
                                height: header.lineHeight
                                // Each button a share of the shelf's width at most, so the
                                // bar fits upright on a phone.
                                Button {
                                    objectName: "filterAll"
                                    height: parent.height
                                    width: Math.min(Math.max(height * 1.25, implicitWidth), (header.width - 40 * body.u) / 4)
                                    font.pixelSize: 26 * body.u
                                    visible: shelf.allShown
                                    highlighted: shelf.glow === 0
                                    text: body.browser.textOf("ui_deck_browser_all")
                                    onClicked: shelf.Press(0)
                                }
                                Button {
                                    objectName: "filterLevel1"
                                    height: parent.height
                                    width: Math.min(Math.max(height * 1.25, implicitWidth), (header.width - 40 * body.u) / 4)
                                    font.pixelSize: 26 * body.u
                                    visible: !shelf.flipShown
                                    highlighted: shelf.glow === 1
                                    text: "I"
                                    onClicked: shelf.Press(1)
                                }
                                Button {
                                    objectName: "filterLevel2"
                                    height: parent.height
                                    width: Math.min(Math.max(height * 1.25, implicitWidth), (header.width - 40 * body.u) / 4)
                                    font.pixelSize: 26 * body.u
                                    visible: shelf.level2Shown
                                    highlighted: shelf.glow === 2
                                    text: "II"
                                    onClicked: shelf.Press(2)
                                }
                                Button {
                                    objectName: "filterLevel3"
                                    height: parent.height
                                    width: Math.min(Math.max(height * 1.25, implicitWidth), (header.width - 40 * body.u) / 4)
                                    font.pixelSize: 26 * body.u
                                    visible: shelf.level3Shown
                                    highlighted: shelf.glow === 3
                                    text: "III"
                                    onClicked: shelf.Press(3)
                                }
                                Button {
                                    objectName: "flipButton"
                                    height: parent.height
                                    width: Math.min(Math.max(height * 1.25, implicitWidth), (header.width - 40 * body.u) / 2)
                                    font.pixelSize: 26 * body.u
                                    visible: shelf.flipShown
                                    highlighted: false; enabled: shelf.glow !== 4
                                    text: (shelf.arrowFlipped ? "\u21BA " : "\u21BB ") + body.browser.textOf("ui_deck_browser_flip")
                                    onClicked: shelf.Press(1)
                                }
                            }
                        }
                        ListView {
                            id: row
                            objectName: "shelfRow"
                            property QtObject browserShelf: modelData
                            width: parent.width
                            height: body.cardHeight * (modelData.kind === 3 || modelData.kind === 2 ? 1.3 : 1) + 16 * body.u
                            orientation: ListView.Horizontal
                            interactive: false
                            clip: true
                            // Only what shows while the shelf is still making its views.
                            cacheBuffer: modelData.complete ? body.cardHeight * 2 : 0
                            leftMargin: Math.max(0, modelData.leftPadding) * body.u
                            spacing: (modelData.spacing >= 0 ? modelData.spacing : 16) * body.u
                            opacity: modelData.ready ? 1 : 0
                            Behavior on opacity { NumberAnimation { duration: 300 } }
                            model: modelData.cards
                            delegate: Item {
                                id: slot
                                property QtObject browserCard: modelData
                                readonly property bool deckCard: modelData.kind === 2 || modelData.kind === 3
                                readonly property bool amulet: modelData.kind === 4
                                height: row.height - 16 * body.u
                                width: height * (deckCard ? 0.676 : amulet ? 0.667 : 0.667)
                                opacity: modelData.away ? 0 : 1
                                transform: Rotation { origin.x: slot.width / 2; axis { x: 0; y: 1; z: 0 } angle: slot.browserCard.rotationY }
                                // The card's place while its view is still being made.
                                Rectangle {
                                    anchors.fill: parent
                                    visible: slot.browserCard.view === null
                                    radius: theme.radius
                                    color: theme.panel
                                    border.color: theme.panelEdge
                                }
                                Loader {
                                    anchors.fill: parent
                                    active: slot.browserCard.view !== null
                                    sourceComponent: modelData.kind === 0 ? advancement : modelData.kind === 1 ? tarn : modelData.kind === 4 ? amuletCard : deck
                                    Component { id: advancement; AdvancementCardUI { view: slot.browserCard.view; zoomed: false } }
                                    Component { id: tarn; TarnCardUI { view: slot.browserCard.view } }
                                    Component { id: deck; DeckCardUI { view: slot.browserCard.view } }
                                    Component { id: amuletCard; AmuletUI { view: slot.browserCard.view } }
                                }
                                Rectangle {
                                    anchors.fill: parent
                                    anchors.margins: -4
                                    color: "transparent"
                                    radius: theme.radius
                                    border.color: theme.gold
                                    border.width: 4
                                    visible: slot.browserCard.selected
                                }
                            }
                        }
                    }
                }
            }
        }
        BrowserPointerArea {
            objectName: "shelfPointer"
            anchors.fill: page
            page: page
            browser: body.browser
        }
        BusyIndicator {
            objectName: "browserLoading"
            anchors.centerIn: parent
            width: 120 * body.u
            height: width
            running: body.browser ? body.browser.loading : false
            visible: running
        }
        Text {
            objectName: "browserError"
            anchors.centerIn: parent
            width: parent.width * 0.7
            visible: body.browser ? body.browser.error !== "" : false
            text: body.browser ? body.browser.error : ""
            color: theme.danger
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font.family: theme.bodyFamily
            font.pixelSize: 34 * body.u
        }
    }
}
