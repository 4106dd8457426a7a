// One seat's panel on a phone held upright: the banner and turn information on top, the card
// area filling the middle, then the section buttons with the deck, the resources, and the turn
// controls at the bottom under the thumb. Laid out on 1080×1920 and scaled; every control is at
// least a touch target high.
import QtQuick
import QtQuick.Controls
import "qrc:/kt/cards"
import "qrc:/kt/board-hud"

Item {
    id: root
    property QtObject hud
    property real s: Math.max(0.3, Math.min(width / 1080, height / 1920))
    // How large the board's canvas is drawn on the window (the player area passes it down): text
    // and touch targets keep their least sizes on the screen.
    readonly property real screenScale: parent && parent.screenScale > 0 ? parent.screenScale : 1
    property real touch: theme.touchPx(screenScale)

    // ---- top: turn information, banner, victory-point pool ----------------------------------
    Rectangle {
        id: topBar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 250 * root.s
        // As on the desktop: the darkened background drawn opaque, not a blended band.
        color: Qt.tint(theme.background, Qt.rgba(0, 0, 0, 0.45))
        Rectangle { anchors { left: parent.left; right: parent.right; bottom: parent.bottom } height: 4 * root.s; color: root.hud ? root.hud.clanColour : theme.panelEdge }
        Row {
            id: turnInfo
            objectName: "turnInfo"
            anchors { left: parent.left; leftMargin: 30 * root.s; top: parent.top; topMargin: 24 * root.s }
            spacing: 18 * root.s
            Image {
                width: 96 * root.s; height: width
                source: root.hud && root.hud.activePlayerIcon !== "" ? "image://kt/" + root.hud.activePlayerIcon : ""
                sourceSize: Qt.size(Math.ceil(width * 2), Math.ceil(height * 2))
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                Text {
                    text: root.hud ? root.hud.currentPlayerLabel : ""
                    color: root.hud ? root.hud.currentPlayerGlow : theme.text
                    font { family: theme.titleFamily; pixelSize: theme.textPx(40, root.s, root.screenScale); bold: true }
                    width: Math.min(implicitWidth, 560 * root.s); elide: Text.ElideRight
                }
                Row {
                    spacing: 12 * root.s
                    Text { visible: root.hud && root.hud.turnLabelShown; text: root.hud ? root.hud.text("ui_hud_round") : ""; color: theme.textDim; font.pixelSize: theme.textPx(30, root.s, root.screenScale) }
                    Text { visible: root.hud && root.hud.currentTurnShown; text: root.hud ? root.hud.currentTurnText : ""; color: theme.text; font { pixelSize: theme.textPx(30, root.s, root.screenScale); bold: true } }
                    Text { visible: root.hud && root.hud.finalTurnShown; text: root.hud ? root.hud.text("ui_hud_final_round") : ""; color: theme.gold; font { pixelSize: theme.textPx(30, root.s, root.screenScale); bold: true } }
                    Text { visible: root.hud && root.hud.spoiledTurnShown; text: root.hud ? root.hud.text("ui_hud_spoiled") : ""; color: theme.danger; font { pixelSize: theme.textPx(30, root.s, root.screenScale); bold: true } }
                }
            }
        }
        Rectangle {
            id: vpPool
            objectName: "vpPool"
            anchors { right: parent.right; rightMargin: 30 * root.s; top: parent.top; topMargin: 24 * root.s }
            // Never smaller than its lettering, which keeps a legible size on small screens.
            width: Math.max(300 * root.s, poolRow.width + 24 * root.s); height: Math.max(100 * root.s, poolRow.height + 12 * root.s)
            radius: 14 * root.s
            color: theme.panel; border { color: theme.brass; width: 2 }
            scale: root.hud ? root.hud.vpPoolScale : 1
            Rectangle {
                anchors.fill: parent; anchors.margins: -6 * root.s; radius: parent.radius + 6 * root.s
                color: "transparent"; border { color: theme.danger; width: 6 * root.s }
                visible: root.hud && root.hud.vpPoolHighlightShown
                opacity: root.hud ? root.hud.vpPoolHighlight : 0
            }
            // The pool says what it is while the pointer rests on it or a finger holds it.
            HoverHandler { id: poolHover }
            TapHandler { id: poolHold }
            IconHelp {
                objectName: "vpPoolHelp"
                icon: vpPool; s: root.s; ts: root.s; screenScale: root.screenScale; below: true; fromRight: true; maxWidth: 420
                text: root.hud ? root.hud.iconHelp("VPPool") : ""
                shown: poolHover.hovered || (poolHold.pressed && poolHold.timeHeld > 0.4)
            }
            Row {
                id: poolRow
                anchors.centerIn: parent
                spacing: 12 * root.s
                Image {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 56 * root.s; height: width
                    source: root.hud ? "image://kt/" + root.hud.icon("VictoryBlue") : ""
                    sourceSize: Qt.size(Math.ceil(width * 2), Math.ceil(height * 2))
                }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    Text { text: root.hud ? root.hud.text("ui_hud_vp_pool") : ""; color: theme.textDim; font.pixelSize: theme.textPx(24, root.s, root.screenScale) }
                    Text { text: root.hud ? root.hud.vpPoolText : ""; color: theme.text; font { pixelSize: theme.textPx(38, root.s, root.screenScale); bold: true }
                           width: Math.min(implicitWidth, 190 * root.s); fontSizeMode: Text.HorizontalFit; minimumPixelSize: theme.textPx(0, 1, root.screenScale) }
                }
            }
        }
        Text {
            objectName: "gizmoLabel"
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom; bottomMargin: 14 * root.s; leftMargin: 30 * root.s; rightMargin: 30 * root.s }
            horizontalAlignment: Text.AlignHCenter
            text: root.hud ? root.hud.gizmoText : ""
            color: theme.gold
            style: Text.Outline; styleColor: root.hud ? root.hud.clanColour : "black"
            font { family: theme.titleFamily; pixelSize: theme.textPx(56, root.s, root.screenScale); bold: true }
            fontSizeMode: Text.HorizontalFit; minimumPixelSize: theme.textPx(0, 1, root.screenScale)
        }
    }

    // ---- bottom: controls, resources, sections ----------------------------------------------
    Rectangle {
        id: bottomPanel
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: bottomColumn.height + 40 * root.s
        color: Qt.tint(theme.background, Qt.rgba(0, 0, 0, 0.5))
        Rectangle { anchors { left: parent.left; right: parent.right; top: parent.top } height: 2 * root.s; color: theme.brass }
        Column {
            id: bottomColumn
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 20 * root.s }
            spacing: 22 * root.s

            Row {
                objectName: "sectionButtons"
                spacing: 16 * root.s
                anchors.horizontalCenter: parent.horizontalCenter
                Repeater {
                    id: sectionRepeater
                    model: root.hud ? [
                        { button: root.hud.fieldButton, key: "ui_hud_field", count: root.hud.field.count, section: 0 },
                        { button: root.hud.tarnsButton, key: "ui_hud_tarns", count: root.hud.tarns.count, section: 1 },
                        { button: root.hud.discardButton, key: "ui_hud_discard", count: root.hud.discard.count, section: 2 }
                    ] : []
                    delegate: Button {
                        objectName: "sectionButton" + modelData.section
                        width: (bottomColumn.width - 32 * root.s) / 3; height: Math.max(110 * root.s, root.touch)
                        enabled: modelData.button.interactable
                        highlighted: modelData.button.activated
                        text: root.hud.text(modelData.key) + "  " + modelData.count
                        font.pixelSize: theme.textPx(34, root.s, root.screenScale)
                        onClicked: root.hud.ShowSectionFromButton(modelData.section)
                    }
                }
            }

            // The active resources, then growth and decay, on one line.
            Row {
                objectName: "activeResources"
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 22 * root.s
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
                        spacing: 8 * root.s
                        Image {
                            id: activeIcon
                            objectName: "resourceIcon" + modelData.icon
                            // As tall as its figure, which keeps its least size on the screen.
                            width: Math.max(72 * root.s, theme.textPx(44, root.s, root.screenScale)); height: width
                            opacity: 0.35 + 0.65 * modelData.lit
                            source: "image://kt/" + root.hud.icon(modelData.icon)
                            sourceSize: Qt.size(Math.ceil(width * 2), Math.ceil(height * 2))
                            HoverHandler { id: activeHover }
                            TapHandler { id: activeHold }
                        }
                        Text { anchors.verticalCenter: parent.verticalCenter; text: modelData.text; color: modelData.lit > 0.5 ? theme.text : theme.textDim; font { pixelSize: theme.textPx(44, root.s, root.screenScale); bold: true } }
                        IconHelp {
                            icon: activeIcon; s: root.s; ts: root.s; screenScale: root.screenScale; centred: true; maxWidth: 360
                            text: root.hud.iconHelp(modelData.icon)
                            shown: activeHover.hovered || (activeHold.pressed && activeHold.timeHeld > 0.4)
                        }
                    }
                }
                Row {
                    objectName: "passiveResources"
                    spacing: 22 * root.s
                    Repeater {
                        model: root.hud ? [
                            { icon: "Growth", text: root.hud.passiveResources.growthText, warn: 0 },
                            { icon: "Decay", text: root.hud.passiveResources.decayText, warn: root.hud.passiveResources.decayHighlight }
                        ] : []
                        delegate: Rectangle {
                            width: passiveRow.width + 24 * root.s; height: Math.max(88 * root.s, passiveRow.height + 8 * root.s)
                            radius: 12 * root.s
                            color: Qt.rgba(0.6, 0.1, 0.1, 0.6 * modelData.warn)
                            border { color: Qt.rgba(0.9, 0.3, 0.2, modelData.warn); width: 2 }
                            Row {
                                id: passiveRow
                                anchors.centerIn: parent
                                spacing: 8 * root.s
                                Image {
                                    id: passiveIcon
                                    objectName: "resourceIcon" + modelData.icon
                                    width: Math.max(60 * root.s, theme.textPx(38, root.s, root.screenScale)); height: width
                                    source: "image://kt/" + root.hud.icon(modelData.icon); sourceSize: Qt.size(Math.ceil(width * 2), Math.ceil(height * 2))
                                    HoverHandler { id: passiveHover }
                                    TapHandler { id: passiveHold }
                                }
                                Text { anchors.verticalCenter: parent.verticalCenter; text: modelData.text; color: theme.text; font { pixelSize: theme.textPx(38, root.s, root.screenScale); bold: true } }
                            }
                            IconHelp {
                                icon: passiveIcon; s: root.s; ts: root.s; screenScale: root.screenScale; centred: true; maxWidth: 360
                                text: root.hud.iconHelp(modelData.icon)
                                shown: passiveHover.hovered || (passiveHold.pressed && passiveHold.timeHeld > 0.4)
                            }
                        }
                    }
                }
            }

            Item {
                // Tall enough for the lines beside the on-deck card at their least size, and the card wide
                // enough to be swiped rightwards past three units.
                width: bottomColumn.width; height: Math.max(180 * root.s, deckInfo.height)
                Item {
                    id: token
                    objectName: "manaToken"
                    anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                    width: Math.max(100 * root.s, root.touch); height: width
                    visible: root.hud && root.hud.manaToken.shown
                    Rectangle { anchors.fill: parent; radius: width / 2; color: "transparent"; border { color: theme.gold; width: 3 * root.s } visible: root.hud && root.hud.manaToken.glowShown }
                    Image {
                        anchors.fill: parent; anchors.margins: 6 * root.s
                        source: root.hud && root.hud.manaToken.amuletImage !== "" ? "image://kt/" + root.hud.manaToken.amuletImage : ""
                        sourceSize: Qt.size(Math.ceil(width * 2), Math.ceil(height * 2))
                        transform: Rotation { axis { x: 0; y: 1; z: 0 } origin.x: width / 2; angle: root.hud ? root.hud.manaToken.rotationY : 0 }
                    }
                    TapHandler { enabled: root.hud && root.hud.manaToken.enabled; onTapped: root.hud.OnAmuletPressed() }
                }
                FieldCardWidget {
                    id: onDeck
                    objectName: "onDeckCard"
                    anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                    visible: root.hud && root.hud.onDeckShown
                    view: root.hud ? root.hud.onDeckCard : null
                    s: root.s
                    width: parent.height * 260 / 380
                }
                Column {
                    id: deckInfo
                    anchors { right: onDeck.left; rightMargin: 20 * root.s; left: token.right; leftMargin: 20 * root.s; verticalCenter: parent.verticalCenter }
                    spacing: 6 * root.s
                    Text { anchors.right: parent.right; text: root.hud ? root.hud.owningPlayerLabel : ""; color: root.hud ? root.hud.currentPlayerGlow : theme.text; font { family: theme.titleFamily; pixelSize: theme.textPx(38, root.s, root.screenScale); bold: true } }
                    Row {
                        anchors.right: parent.right
                        spacing: theme.textPx(30, root.s, root.screenScale)  // an em between the two
                        Text { text: root.hud ? root.hud.text("ui_hud_deck") + " " + root.hud.deckCount : ""; color: theme.textDim; font.pixelSize: theme.textPx(30, root.s, root.screenScale) }
                        Text { objectName: "decayCounter"; text: root.hud ? root.hud.text("ui_hud_discard_decay") + " " + root.hud.decayCountText : ""; color: theme.textDim; font.pixelSize: theme.textPx(30, root.s, root.screenScale) }
                    }
                }
            }

            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 20 * root.s
                Button {
                    objectName: "undoButton"
                    visible: root.hud && root.hud.undoShown
                    width: Math.max(240 * root.s, implicitWidth); height: Math.max(140 * root.s, root.touch)
                    text: root.hud ? root.hud.text("ui_hud_undo") : ""
                    font.pixelSize: theme.textPx(40, root.s, root.screenScale)
                    onClicked: root.hud.OnUndoPressed()
                }
                Button {
                    objectName: "pushButton"
                    visible: root.hud && root.hud.pushButton.active
                    enabled: root.hud && root.hud.pushButton.interactable
                    width: Math.max(400 * root.s, implicitWidth); height: Math.max(140 * root.s, root.touch)
                    text: root.hud ? root.hud.text("ui_hud_push") : ""
                    icon.source: "image://kt/icon/push"
                    font.pixelSize: theme.textPx(44, root.s, root.screenScale)
                    palette.button: root.hud && root.hud.pushButton.unsafeAlpha > 0.5 ? "#8a2a22" : "#2f6b3a"
                    Rectangle {
                        anchors.fill: parent; anchors.margins: -6 * root.s; radius: 14 * root.s
                        color: "transparent"; border { color: theme.accent; width: 4 * root.s }
                        opacity: root.hud ? root.hud.pushButton.glowAlpha : 0
                    }
                    onClicked: root.hud.OnPushPressed()
                }
                Button {
                    objectName: "nextPhaseButton"
                    visible: root.hud && root.hud.nextPhaseShown
                    enabled: root.hud && root.hud.nextPhaseInteractable
                    width: Math.max(400 * root.s, implicitWidth); height: Math.max(140 * root.s, root.touch)
                    text: root.hud ? root.hud.text("ui_hud_next_phase") : ""
                    icon.source: "image://kt/icon/pass"
                    font.pixelSize: theme.textPx(44, root.s, root.screenScale)
                    highlighted: root.hud && root.hud.endPhaseGlow > 0.5
                    onClicked: root.hud.OnPassPressed()
                }
                Button {
                    objectName: "endTurnButton"
                    visible: root.hud && root.hud.endTurnShown
                    enabled: root.hud && root.hud.endTurnInteractable
                    width: Math.max(400 * root.s, implicitWidth); height: Math.max(140 * root.s, root.touch)
                    text: root.hud ? root.hud.text("ui_hud_end_turn") : ""
                    icon.source: "image://kt/icon/endturn"
                    font.pixelSize: theme.textPx(44, root.s, root.screenScale)
                    highlighted: root.hud && root.hud.endTurnGlow > 0.5
                    onClicked: root.hud.OnPassPressed()
                }
            }
        }
    }

    // ---- middle: the card area, with the on-deck card at its right -------------------------
    Item {
        id: cardArea
        anchors { left: parent.left; right: parent.right; top: topBar.bottom; bottom: bottomPanel.top; margins: 20 * root.s }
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
                    Text { id: sectionTitle; text: root.hud.text(modelData.key); color: theme.gold; font { family: theme.titleFamily; pixelSize: theme.textPx(36, root.s, root.screenScale); bold: true } }
                    Text { anchors.centerIn: parent; visible: modelData.list.count === 0; text: root.hud.text("ui_hud_empty"); color: theme.textDim; font.pixelSize: theme.textPx(34, root.s, root.screenScale) }
                    // A row of cards that scrolls sideways; the repeater keeps each card's item
                    // while the list reorders, inserts and removes rows.
                    Flickable {
                        id: row
                        objectName: modelData.name + "Scroll"
                        anchors { left: parent.left; right: parent.right; top: sectionTitle.bottom; bottom: parent.bottom; topMargin: 10 * root.s }
                        // As large as the row allows with every card in view, but never below a readable size
                        // (then the row scrolls).
                        property real cardHeight: Math.min(height, Math.max(width * 0.46 * 380 / 260, (width - Math.max(0, modelData.list.count - 1) * cards.spacing) / Math.max(1, modelData.list.count) * (section.tarn ? 320 / 220 : 380 / 260) - 1))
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
                            spacing: 20 * root.s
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
                                        onDeck.mapToItem(root, onDeck.width / 2, onDeck.height / 2),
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
    Rectangle {
        anchors.fill: cardArea
        color: "transparent"; radius: 10 * root.s
        border { color: theme.danger; width: 5 * root.s }
        visible: root.hud && root.hud.spoilEffectShown
    }
}
