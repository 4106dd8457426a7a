// One seat's panel on the board: the turn banner and information across the top, the card area
// (field, Tarn cards, discard pile, one above the other) in the middle with the section buttons
// and the deck beside it, and the resources and turn controls along the bottom. Laid out on the
// 1920×1080 reference and scaled to the space it is given.
import QtQuick
import QtQuick.Controls
import "qrc:/kt/cards"

Item {
    id: root
    property QtObject hud
    property real s: Math.max(0.5, Math.min(width / 1920, height / 1080))
    // The board gives the HUD its whole width but only half its height, so boxes drawn by `s`
    // leave room for larger lettering: text follows the width, up to 0.7 of the reference.
    property real ts: Math.max(s, Math.min(width / 1920, 0.7))
    // How large the board's canvas is drawn on the window (the player area passes it down); the
    // text floor holds on the screen.
    readonly property real screenScale: parent && parent.screenScale > 0 ? parent.screenScale : 1

    // ---- top: turn information, banner, victory-point pool ----------------------------------
    Rectangle {
        id: topBar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        // Grows with the pool's two lines where their least size outgrows the bar (1024 x 768).
        height: Math.max(118 * root.s, vpPool.height + 8 * root.s)
        // The bars lie on the board's plain background: its darkened colour drawn opaque looks
        // the same and spares the renderer blending a screen-wide band.
        color: Qt.tint(theme.background, Qt.rgba(0, 0, 0, 0.45))
        Rectangle {
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: 3 * root.s
            color: root.hud ? root.hud.clanColour : theme.panelEdge
        }

        Row {
            id: turnInfo
            objectName: "turnInfo"
            anchors { left: parent.left; leftMargin: 24 * root.s; verticalCenter: parent.verticalCenter }
            spacing: 14 * root.s
            // The seat's icon and its lines are one picture at the size they are shown at; the
            // software renderer (offscreen runs) draws them directly.
            readonly property real shownScale: root.screenScale
            layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
            layer.smooth: true
            layer.textureSize: Qt.size(Math.max(1, Math.ceil(width * shownScale)), Math.max(1, Math.ceil(height * shownScale)))
            Image {
                width: 76 * root.s; height: width
                source: root.hud && root.hud.activePlayerIcon !== "" ? "image://kt/" + root.hud.activePlayerIcon : ""
                sourceSize: Qt.size(Math.ceil(width * 2), Math.ceil(height * 2))
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2 * root.s
                Text {
                    text: root.hud ? root.hud.currentPlayerLabel : ""
                    color: root.hud ? root.hud.currentPlayerGlow : theme.text
                    font { family: theme.titleFamily; pixelSize: theme.textPx(30, root.ts, root.screenScale); bold: true }
                    width: Math.min(implicitWidth, 420 * root.s); elide: Text.ElideRight
                }
                Row {
                    spacing: 10 * root.s
                    Text {
                        visible: root.hud && root.hud.turnLabelShown
                        text: root.hud ? root.hud.text("ui_hud_round") : ""
                        color: theme.textDim; font.pixelSize: theme.textPx(22, root.ts, root.screenScale)
                    }
                    Text {
                        visible: root.hud && root.hud.currentTurnShown
                        text: root.hud ? root.hud.currentTurnText : ""
                        color: theme.text; font { pixelSize: theme.textPx(22, root.ts, root.screenScale); bold: true }
                    }
                    Text {
                        visible: root.hud && root.hud.finalTurnShown
                        text: root.hud ? root.hud.text("ui_hud_final_round") : ""
                        color: theme.gold; font { pixelSize: theme.textPx(22, root.ts, root.screenScale); bold: true }
                    }
                    Text {
                        visible: root.hud && root.hud.spoiledTurnShown
                        text: root.hud ? root.hud.text("ui_hud_spoiled") : ""
                        color: theme.danger; font { pixelSize: theme.textPx(22, root.ts, root.screenScale); bold: true }
                    }
                }
            }
        }

        Text {
            objectName: "gizmoLabel"
            anchors.centerIn: parent
            width: parent.width - 2 * Math.max(turnInfo.width, vpPool.width) - 80 * root.s
            horizontalAlignment: Text.AlignHCenter
            text: root.hud ? root.hud.gizmoText : ""
            color: theme.gold
            style: Text.Outline; styleColor: root.hud ? root.hud.clanColour : "black"
            font { family: theme.titleFamily; pixelSize: theme.textPx(46, root.ts, root.screenScale); bold: true }
            fontSizeMode: Text.HorizontalFit; minimumPixelSize: theme.textPx(0, 1, root.screenScale)
            elide: Text.ElideRight
        }

        Rectangle {
            id: vpPool
            objectName: "vpPool"
            anchors { right: parent.right; rightMargin: 24 * root.s; verticalCenter: parent.verticalCenter }
            // Never smaller than its lettering, which keeps a legible size on small screens.
            width: Math.max(250 * root.s, poolRow.width + 24 * root.s); height: Math.max(84 * root.s, poolRow.height + 12 * root.s)
            radius: 12 * root.s
            color: theme.panel
            border { color: theme.brass; width: 2 }
            scale: root.hud ? root.hud.vpPoolScale : 1
            Rectangle {
                anchors.fill: parent; anchors.margins: -6 * root.s
                radius: parent.radius + 6 * root.s
                color: "transparent"
                border { color: theme.danger; width: 5 * root.s }
                visible: root.hud && root.hud.vpPoolHighlightShown
                opacity: root.hud ? root.hud.vpPoolHighlight : 0
            }
            // The pool says what it is while the pointer rests on it or a finger holds it.
            HoverHandler { id: poolHover }
            TapHandler { id: poolHold }
            IconHelp {
                objectName: "vpPoolHelp"
                icon: vpPool; s: root.s; ts: root.ts; screenScale: root.screenScale; below: true; fromRight: true; maxWidth: 560
                text: root.hud ? root.hud.iconHelp("VPPool") : ""
                shown: poolHover.hovered || (poolHold.pressed && poolHold.timeHeld > 0.4)
            }
            Row {
                id: poolRow
                anchors.centerIn: parent
                spacing: 10 * root.s
                // The icon and the two lines are one picture at the size they are shown at; the
                // software renderer (offscreen runs) draws them directly.
                readonly property real shownScale: Math.abs(vpPool.scale) * root.screenScale
                layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
                layer.smooth: true
                layer.textureSize: Qt.size(Math.max(1, Math.ceil(width * shownScale)), Math.max(1, Math.ceil(height * shownScale)))
                Image {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 44 * root.s; height: width
                    source: root.hud ? "image://kt/" + root.hud.icon("VictoryBlue") : ""
                    sourceSize: Qt.size(Math.ceil(width * 2), Math.ceil(height * 2))
                }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    Text { text: root.hud ? root.hud.text("ui_hud_vp_pool") : ""; color: theme.textDim; font.pixelSize: theme.textPx(18, root.ts, root.screenScale) }
                    Text {
                        text: root.hud ? root.hud.vpPoolText : ""
                        color: theme.text
                        font { pixelSize: theme.textPx(30, root.ts, root.screenScale); bold: true }
                        width: Math.min(implicitWidth, 160 * root.s); fontSizeMode: Text.HorizontalFit; minimumPixelSize: theme.textPx(0, 1, root.screenScale)
                    }
                }
            }
            Rectangle {
                anchors { horizontalCenter: parent.horizontalCenter; top: parent.bottom; topMargin: 4 * root.s }
                visible: root.hud && root.hud.finalTurnMarkerShown
                opacity: root.hud ? root.hud.finalTurnMarker : 0
                width: finalText.width + 20 * root.s; height: finalText.height + 6 * root.s
                radius: height / 2; color: theme.danger
                Text { id: finalText; anchors.centerIn: parent; text: root.hud ? root.hud.text("ui_hud_final_round") : ""; color: "white"; font { pixelSize: theme.textPx(16, root.ts, root.screenScale); bold: true } }
            }
        }
    }

    // ---- right: section buttons, deck, on-deck card ----------------------------------------
    Column {
        id: side
        objectName: "sectionButtons"
        anchors { right: parent.right; rightMargin: 20 * root.s; top: topBar.bottom; topMargin: 22 * root.s }
        // Wide enough for "Discard" and its count at the text's least size on a small screen.
        width: Math.max(250 * root.s, 8 * theme.textPx(24, root.ts, root.screenScale))
        spacing: 12 * root.s

        Repeater {
            id: sectionRepeater
            model: root.hud ? [
                { button: root.hud.fieldButton, key: "ui_hud_field", count: root.hud.field.count, section: 0 },
                { button: root.hud.tarnsButton, key: "ui_hud_tarns", count: root.hud.tarns.count, section: 1 },
                { button: root.hud.discardButton, key: "ui_hud_discard", count: root.hud.discard.count, section: 2 }
            ] : []
            delegate: Button {
                objectName: "sectionButton" + modelData.section
                width: side.width; height: Math.max(62 * root.s, 36)
                enabled: modelData.button.interactable
                highlighted: modelData.button.activated
                scale: modelData.button.buttonScale
                transform: Translate { x: modelData.button.offsetX * root.s }
                text: root.hud.text(modelData.key) + "  " + modelData.count
                font.pixelSize: theme.textPx(24, root.ts, root.screenScale)
                onClicked: root.hud.ShowSectionFromButton(modelData.section)
            }
        }

        Item { width: 1; height: 8 * root.s }
        Item {
            objectName: "deckPlace"
            width: side.width
            // As tall as the taller of the on-deck card and the deck: a short card (one slot) or
            // none must not let the deck rise over the Discard key above.
            height: Math.max(deckCard.visible ? deckCard.height : 0, deckColumn.implicitHeight)
            FieldCardWidget {
                id: deckCard
                objectName: "onDeckCard"
                visible: root.hud && root.hud.onDeckShown
                view: root.hud ? root.hud.onDeckCard : null
                s: root.s
                width: 170 * root.s
            }
            Column {
                id: deckColumn
                anchors { left: deckCard.right; leftMargin: 12 * root.s; bottom: parent.bottom }
                spacing: 6 * root.s
                // The deck, its count and its name are one picture at the size they are shown at;
                // the software renderer (offscreen runs) draws them directly.
                readonly property real shownScale: root.screenScale
                layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
                layer.smooth: true
                layer.textureSize: Qt.size(Math.max(1, Math.ceil(width * shownScale)), Math.max(1, Math.ceil(height * shownScale)))
                Image {
                    id: deckPicture
                    objectName: "deckPicture"
                    width: 62 * root.s; height: width * 1.4
                    source: root.hud && root.hud.deckImage !== "" ? "image://kt/" + root.hud.deckImage : ""
                    sourceSize: Qt.size(Math.ceil(width * 2), Math.ceil(height * 2))
                    Rectangle {
                        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: -8 * root.s }
                        width: Math.max(34 * root.s, deckText.width + 10); height: 34 * root.s; radius: height / 2
                        color: theme.parchment; border { color: theme.brass; width: 2 }
                        Text { id: deckText; objectName: "deckCount"; anchors.centerIn: parent; text: root.hud ? root.hud.deckCount : ""; color: theme.ink; font { pixelSize: theme.textPx(20, root.ts, root.screenScale); bold: true } }
                    }
                }
                Item { width: 1; height: 6 * root.s }
                Text { text: root.hud ? root.hud.text("ui_hud_deck") : ""; color: theme.textDim; font.pixelSize: theme.textPx(18, root.ts, root.screenScale) }
            }
        }
        Row {
            objectName: "decayCounter"
            spacing: 8 * root.s
            // The icon and its line are one picture at the size they are shown at; the software
            // renderer (offscreen runs) draws them directly.
            readonly property real shownScale: root.screenScale
            layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
            layer.smooth: true
            layer.textureSize: Qt.size(Math.max(1, Math.ceil(width * shownScale)), Math.max(1, Math.ceil(height * shownScale)))
            Image {
                width: 34 * root.s; height: width
                source: root.hud ? "image://kt/" + root.hud.icon("Decay") : ""
                sourceSize: Qt.size(Math.ceil(width * 2), Math.ceil(height * 2))
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                width: side.width - 42 * root.s
                text: root.hud ? root.hud.text("ui_hud_discard_decay") + " " + root.hud.decayCountText : ""
                color: theme.text; font.pixelSize: theme.textPx(20, root.ts, root.screenScale)
                wrapMode: Text.WordWrap
            }
        }
    }

    // ---- middle: the card area ------------------------------------------------------------
    Item {
        id: cardArea
        objectName: "cardArea"
        anchors { left: parent.left; right: side.left; top: topBar.bottom; bottom: bottomBar.top; margins: 16 * root.s }
        clip: true
        // The three sections one below the other, each at its own place: one not drawn keeps its
        // place (a Column would close up over it and move the shown one away).
        Item {
            y: -(1 - (root.hud ? root.hud.cardAreaPosition : 1)) * 2 * cardArea.height
            width: cardArea.width; height: 3 * cardArea.height
            Repeater {
                model: root.hud ? [
                    { list: root.hud.field, key: "ui_hud_field", tarn: false, name: "field", section: 0 },
                    { list: root.hud.tarns, key: "ui_hud_tarns", tarn: true, name: "tarns", section: 1 },
                    { list: root.hud.discard, key: "ui_hud_discard", tarn: false, name: "discard", section: 2 }
                ] : []
                delegate: Item {
                    id: section
                    objectName: modelData.name + "DropArea"
                    property bool tarn: modelData.tarn
                    // The sections off screen lie above and below the clipped card area, over the seat
                    // buttons and the markets: only the shown one takes presses, and one wholly out of
                    // the card area is not drawn at all, so that nothing finds its cards where they would
                    // lie (a tap there reaches what is drawn there).
                    enabled: root.hud !== null && root.hud.section === modelData.section
                    visible: Math.abs(modelData.section - 2 + 2 * (root.hud ? root.hud.cardAreaPosition : 1)) < 0.999
                    y: modelData.section * cardArea.height
                    width: cardArea.width; height: cardArea.height
                    Text {
                        id: sectionTitle
                        text: root.hud.text(modelData.key)
                        color: theme.gold; font { family: theme.titleFamily; pixelSize: theme.textPx(24, root.ts, root.screenScale); bold: true }
                    }
                    Text {
                        anchors.centerIn: parent
                        visible: modelData.list.count === 0
                        text: root.hud.text("ui_hud_empty")
                        color: theme.textDim; font.pixelSize: theme.textPx(24, root.ts, root.screenScale)
                    }
                    // A row of cards that scrolls sideways; the repeater keeps each card's item
                    // while the list reorders, inserts and removes rows.
                    Flickable {
                        id: row
                        objectName: modelData.name + "Scroll"
                        anchors { left: parent.left; right: parent.right; top: sectionTitle.bottom; bottom: parent.bottom; topMargin: 10 * root.s }
                        // As large as the row allows with every card in view, but never below a readable size
                        // (then the row scrolls).
                        property real cardHeight: Math.min(height, Math.max(330 * root.s, (width - Math.max(0, modelData.list.count - 1) * cards.spacing) / Math.max(1, modelData.list.count) * (section.tarn ? 320 / 220 : 380 / 260) - 1))
                        contentWidth: cards.width
                        contentHeight: height
                        // A row shorter than the section stands in its middle, not against its left edge.
                        leftMargin: Math.max(0, (width - cards.width) / 2)
                        flickableDirection: Flickable.HorizontalFlick
                        boundsBehavior: Flickable.StopAtBounds
                        clip: true
                        property real cardWidth: section.tarn ? cardHeight * 220 / 320 : cardHeight * 260 / 380
                        // The HUD keeps the row's place and geometry for its edge indicators.
                        onContentXChanged: root.hud.OnRowScroll(modelData.section, contentX, contentWidth, width, horizontalVelocity)
                        onWidthChanged: root.hud.SetRowGeometry(modelData.section, width, cardWidth, cards.spacing)
                        onCardWidthChanged: root.hud.SetRowGeometry(modelData.section, width, cardWidth, cards.spacing)
                        Component.onCompleted: root.hud.SetRowGeometry(modelData.section, width, cardWidth, cards.spacing)
                        // A slow scroll is stopped dead: the HUD counts each stop.
                        property int scrollStops: modelData.section === 0 ? root.hud.fieldScrollStops : modelData.section === 1 ? root.hud.tarnScrollStops : 0
                        onScrollStopsChanged: cancelFlick()
                        Row {
                            id: cards
                            spacing: 16 * root.s
                            Repeater {
                                model: modelData.list
                                delegate: Loader {
                                    id: cardRoot
                                    required property QtObject view
                                    // The card root's look while it flies, fades or glows.
                                    required property real alpha
                                    required property real cardScale
                                    required property real flight
                                    required property int flightEnd
                                    required property bool arriving
                                    required property bool leaving
                                    property QtObject cardView: view
                                    // Drawn on its way between its place and the deck or the discard button.
                                    property point flightOffset: root.hud.FlightOffset(flightEnd, arriving, leaving, flight,
                                        cards.mapToItem(root, x + width / 2, y + height / 2),
                                        deckPicture.mapToItem(root, deckPicture.width / 2, deckPicture.height / 2),
                                        sectionRepeater.count > 2 ? sectionRepeater.itemAt(2).mapToItem(root, sectionRepeater.itemAt(2).width / 2, sectionRepeater.itemAt(2).height / 2) : Qt.point(0, 0))
                                    transform: Translate { x: cardRoot.flightOffset.x; y: cardRoot.flightOffset.y }
                                    z: leaving || arriving ? 1 : 0
                                    opacity: alpha
                                    scale: cardScale
                                    height: row.cardHeight
                                    width: row.cardWidth
                                    sourceComponent: section.tarn ? tarnCard : deckCardItem
                                }
                            }
                        }
                    }
                    // The mouse wheel moves the row sideways too.
                    WheelHandler {
                        target: null
                        parent: row
                        onWheel: (e) => row.contentX = root.hud.RowWheelTarget(row.contentX, row.contentWidth, row.width, row.leftMargin, e.angleDelta.y + e.angleDelta.x)
                    }
                    // More cards out of view on a side: that edge of the row darkens under an arrow.
                    Repeater {
                        model: [-1, 1]
                        Rectangle {
                            required property int modelData
                            objectName: "moreCards" + (modelData < 0 ? "Left" : "Right")
                            anchors { top: row.top; bottom: row.bottom }
                            x: modelData < 0 ? row.x : row.x + row.width - width
                            width: 48 * root.s
                            visible: modelData < 0 ? row.contentX > 1 : row.contentX < row.contentWidth - row.width - 1
                            gradient: Gradient {
                                orientation: Gradient.Horizontal
                                GradientStop { position: 0; color: modelData < 0 ? Qt.rgba(0, 0, 0, 0.6) : "transparent" }
                                GradientStop { position: 1; color: modelData < 0 ? "transparent" : Qt.rgba(0, 0, 0, 0.6) }
                            }
                            Text {
                                anchors.centerIn: parent
                                text: modelData < 0 ? "\u2039" : "\u203A"
                                color: theme.gold
                                font { pixelSize: theme.textPx(56, root.ts, root.screenScale); bold: true }
                                style: Text.Outline; styleColor: "black"
                            }
                        }
                    }
                    // Lit while a usable card lies out of view on that side of the row.
                    Rectangle {
                        objectName: modelData.name + "EdgeLeft"
                        anchors { left: row.left; top: row.top; bottom: row.bottom }
                        width: 10 * root.s; radius: width / 2; color: theme.accent
                        opacity: modelData.section === 0 ? root.hud.fieldUsableLeft : modelData.section === 1 ? root.hud.tarnUsableLeft : 0
                        visible: opacity > 0
                    }
                    Rectangle {
                        objectName: modelData.name + "EdgeRight"
                        anchors { right: row.right; top: row.top; bottom: row.bottom }
                        width: 10 * root.s; radius: width / 2; color: theme.accent
                        opacity: modelData.section === 0 ? root.hud.fieldUsableRight : modelData.section === 1 ? root.hud.tarnUsableRight : 0
                        visible: opacity > 0
                    }
                }
            }
        }
        // The board's card widgets: a deck card as tall as its slots need, a Tarn card with its glow.
        // (The Loader sizes its item to itself: the card sits in a holder so it keeps its own height.)
        Component { id: deckCardItem; Item { FieldCardWidget { view: parent && parent.parent ? parent.parent.cardView : null; s: root.s; inScrollView: true; width: parent.width } } }
        Component { id: tarnCard; PlayerTarnCard { view: parent ? parent.cardView : null; s: root.s; width: parent ? parent.width : 0; height: parent ? parent.height : 0 } }
    }

    // ---- bottom: resources and turn controls ------------------------------------------------
    Rectangle {
        id: bottomBar
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 128 * root.s
        color: Qt.tint(theme.background, Qt.rgba(0, 0, 0, 0.5))
        Rectangle { anchors { left: parent.left; right: parent.right; top: parent.top } height: 2 * root.s; color: theme.brass }

        Row {
            id: resources
            objectName: "activeResources"
            anchors { left: parent.left; leftMargin: 24 * root.s; verticalCenter: parent.verticalCenter }
            spacing: 16 * root.s
            Repeater {
                model: root.hud ? [
                    { icon: "Mana", text: root.hud.activeResources.manaText, lit: root.hud.activeResources.manaLit },
                    { icon: "Forest", text: root.hud.activeResources.forestText, lit: root.hud.activeResources.forestLit },
                    { icon: "Sky", text: root.hud.activeResources.skyText, lit: root.hud.activeResources.skyLit },
                    { icon: "Animal", text: root.hud.activeResources.animalText, lit: root.hud.activeResources.animalLit },
                    { icon: "Wild", text: root.hud.activeResources.wildText, lit: root.hud.activeResources.wildLit },
                    { icon: "VictoryBlue", text: root.hud.activeResources.turnVPText, lit: root.hud.activeResources.vpLit }
                ] : []
                delegate: Row {
                    spacing: 6 * root.s
                    Image {
                        id: activeIcon
                        objectName: "resourceIcon" + modelData.icon
                        width: 50 * root.s; height: width
                        opacity: 0.35 + 0.65 * modelData.lit
                        source: "image://kt/" + root.hud.icon(modelData.icon)
                        sourceSize: Qt.size(Math.ceil(width * 2), Math.ceil(height * 2))
                        HoverHandler { id: activeHover }
                        TapHandler { id: activeHold }
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: modelData.text
                        color: modelData.lit > 0.5 ? theme.text : theme.textDim
                        font { pixelSize: theme.textPx(32, root.ts, root.screenScale); bold: true }
                    }
                    IconHelp {
                        icon: activeIcon; s: root.s; ts: root.ts; screenScale: root.screenScale
                        text: root.hud.iconHelp(modelData.icon)
                        shown: activeHover.hovered || (activeHold.pressed && activeHold.timeHeld > 0.4)
                    }
                }
            }
        }

        Row {
            id: passive
            objectName: "passiveResources"
            anchors { left: resources.right; leftMargin: 34 * root.s; verticalCenter: parent.verticalCenter }
            spacing: 14 * root.s
            Repeater {
                model: root.hud ? [
                    { icon: "Growth", text: root.hud.passiveResources.growthText, warn: 0 },
                    { icon: "Decay", text: root.hud.passiveResources.decayText, warn: root.hud.passiveResources.decayHighlight }
                ] : []
                delegate: Rectangle {
                    width: passiveRow.width + 16 * root.s; height: 62 * root.s
                    radius: 10 * root.s
                    color: Qt.rgba(0.6, 0.1, 0.1, 0.6 * modelData.warn)
                    border { color: Qt.rgba(0.9, 0.3, 0.2, modelData.warn); width: 2 }
                    Row {
                        id: passiveRow
                        anchors.centerIn: parent
                        spacing: 6 * root.s
                        Image {
                            id: passiveIcon
                            objectName: "resourceIcon" + modelData.icon
                            width: 40 * root.s; height: width
                            source: "image://kt/" + root.hud.icon(modelData.icon)
                            sourceSize: Qt.size(Math.ceil(width * 2), Math.ceil(height * 2))
                            HoverHandler { id: passiveHover }
                            TapHandler { id: passiveHold }
                        }
                        Text { anchors.verticalCenter: parent.verticalCenter; text: modelData.text; color: theme.text; font { pixelSize: theme.textPx(26, root.ts, root.screenScale); bold: true } }
                    }
                    IconHelp {
                        icon: passiveIcon; s: root.s; ts: root.ts; screenScale: root.screenScale
                        text: root.hud.iconHelp(modelData.icon)
                        shown: passiveHover.hovered || (passiveHold.pressed && passiveHold.timeHeld > 0.4)
                    }
                }
            }
        }

        Item {
            id: token
            objectName: "manaToken"
            anchors { left: passive.right; leftMargin: 24 * root.s; verticalCenter: parent.verticalCenter }
            width: 96 * root.s; height: width
            visible: root.hud && root.hud.manaToken.shown
            Rectangle {
                anchors.fill: parent; radius: width / 2
                color: "transparent"; border { color: theme.gold; width: 3 * root.s }
                visible: root.hud && root.hud.manaToken.glowShown
            }
            Image {
                anchors.fill: parent; anchors.margins: 6 * root.s
                source: root.hud && root.hud.manaToken.amuletImage !== "" ? "image://kt/" + root.hud.manaToken.amuletImage : ""
                sourceSize: Qt.size(Math.ceil(width * 2), Math.ceil(height * 2))
                transform: Rotation { axis { x: 0; y: 1; z: 0 } origin.x: width / 2; angle: root.hud ? root.hud.manaToken.rotationY : 0 }
            }
            TapHandler { enabled: root.hud && root.hud.manaToken.enabled; onTapped: root.hud.OnAmuletPressed() }
        }

        Text {
            objectName: "owningPlayerLabel"
            anchors { left: token.visible ? token.right : passive.right; leftMargin: 20 * root.s; right: controls.left; rightMargin: 12 * root.s; verticalCenter: parent.verticalCenter }
            text: root.hud ? root.hud.owningPlayerLabel : ""
            color: root.hud ? root.hud.currentPlayerGlow : theme.text
            font { family: theme.titleFamily; pixelSize: theme.textPx(28, root.ts, root.screenScale); bold: true }
            elide: Text.ElideRight
        }

        Row {
            id: controls
            // The board keeps an open Advancement market clear of these keys.
            objectName: "turnControls"
            anchors { right: parent.right; rightMargin: 24 * root.s; verticalCenter: parent.verticalCenter }
            spacing: 14 * root.s
            Button {
                objectName: "undoButton"
                visible: root.hud && root.hud.undoShown
                height: Math.max(78 * root.s, 40)
                text: root.hud ? root.hud.text("ui_hud_undo") : ""
                font.pixelSize: theme.textPx(24, root.ts, root.screenScale)
                // The key that undoes too, on a keycap at the key's end.
                rightPadding: undoKey.width + 20 * root.s
                onClicked: root.hud.OnUndoPressed()
                Rectangle {
                    id: undoKey
                    objectName: "undoKeyHint"
                    anchors { right: parent.right; rightMargin: 12 * root.s; verticalCenter: parent.verticalCenter }
                    width: Math.max(height, undoKeyText.implicitWidth + 12 * root.s); height: undoKeyText.implicitHeight + 6 * root.s
                    radius: 6 * root.s
                    color: "transparent"
                    border { color: theme.textDim; width: Math.max(1, 2 * root.s) }
                    Text {
                        id: undoKeyText
                        anchors.centerIn: parent
                        text: root.hud ? root.hud.text("ui_hud_undo_key") : ""
                        color: theme.textDim
                        font { pixelSize: theme.textPx(18, root.ts, root.screenScale); bold: true }
                    }
                }
            }
            Button {
                id: push
                objectName: "pushButton"
                visible: root.hud && root.hud.pushButton.active
                enabled: root.hud && root.hud.pushButton.interactable
                width: Math.max(220 * root.s, implicitWidth); height: Math.max(78 * root.s, 40)
                text: root.hud ? root.hud.text("ui_hud_push") : ""
                icon.source: "image://kt/icon/push"
                font.pixelSize: theme.textPx(26, root.ts, root.screenScale)
                palette.button: root.hud && root.hud.pushButton.unsafeAlpha > 0.5 ? "#8a2a22" : "#2f6b3a"
                Rectangle {
                    anchors.fill: parent; anchors.margins: -5 * root.s; radius: 12 * root.s
                    color: "transparent"; border { color: theme.accent; width: 3 * root.s }
                    opacity: root.hud ? root.hud.pushButton.glowAlpha : 0
                }
                onClicked: root.hud.OnPushPressed()
            }
            Button {
                objectName: "nextPhaseButton"
                visible: root.hud && root.hud.nextPhaseShown
                enabled: root.hud && root.hud.nextPhaseInteractable
                width: Math.max(250 * root.s, implicitWidth); height: Math.max(78 * root.s, 40)
                text: root.hud ? root.hud.text("ui_hud_next_phase") : ""
                icon.source: "image://kt/icon/pass"
                font.pixelSize: theme.textPx(26, root.ts, root.screenScale)
                highlighted: root.hud && root.hud.endPhaseGlow > 0.5
                onClicked: root.hud.OnPassPressed()
            }
            Button {
                objectName: "endTurnButton"
                visible: root.hud && root.hud.endTurnShown
                enabled: root.hud && root.hud.endTurnInteractable
                width: Math.max(250 * root.s, implicitWidth); height: Math.max(78 * root.s, 40)
                text: root.hud ? root.hud.text("ui_hud_end_turn") : ""
                icon.source: "image://kt/icon/endturn"
                font.pixelSize: theme.textPx(26, root.ts, root.screenScale)
                highlighted: root.hud && root.hud.endTurnGlow > 0.5
                onClicked: root.hud.OnPassPressed()
            }
        }
    }

    // The spoiled seat's field is rimmed in the colour of rot.
    Rectangle {
        anchors.fill: cardArea
        color: "transparent"
        border { color: theme.danger; width: 4 * root.s }
        radius: 8 * root.s
        visible: root.hud && root.hud.spoilEffectShown
    }
}
