// The kit's gallery: every kind of card in every set's frame, the icons and rich text, a curved
// banner, glows, crests, a keyframe rig and particles. Layout only; the host drives it.
import QtQuick
import QtQuick.Controls
import KessaTarn.Kit

Rectangle {
    id: root
    objectName: "gallery"
    width: 1920; height: 1080
    readonly property bool portrait: height > width
    readonly property bool compact: !portrait && height < 900
    readonly property int textSize: compact ? 13 : 18
    // A phone held upright has room for three cards a row, a tablet for four, a landscape screen
    // for all seven.
    readonly property int portraitColumns: width < 600 ? 3 : 4
    readonly property real cardWidth: portrait ? (width - 40 - 16 * portraitColumns) / portraitColumns : Math.min(262, (width - 160) / 7)
    readonly property real cardHeight: cardWidth * 1.4
    // Crests and card backs grow and shrink with the cards, as everything else on the page does.
    readonly property real crestHeight: Math.max(44, cardHeight * 0.27)
    property var kinds: ["MeadowBloom", "Seedling", "OakHollow", "GaiasChosen", "AzureLake", "SunstoneAerie", "ManaToken"]
    property var kindLabels: ["Starting card", "Advancement I", "Advancement II", "Advancement III", "Tarn card I", "Tarn card II", "Amulet"]
    property var sets: ["base", "starwick", "briarmoor", "skyloom"]
    property var setLabels: ["Kessa Tarn", "Starwick", "Briarmoor", "Skyloom"]

    gradient: Gradient {
        GradientStop { position: 0; color: "#1d2b24" }
        GradientStop { position: 0.6; color: "#142019" }
        GradientStop { position: 1; color: "#0c130f" }
    }

    // A window shorter than the gallery scrolls it (the wheel, a drag, the bar) rather than
    // cutting its foot off.
    Flickable {
        id: page
        objectName: "galleryPage"
        anchors.fill: parent
        contentWidth: width
        contentHeight: Math.max(height, lower.y + lower.height + 24)
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar { policy: page.contentHeight > page.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff }

        // The banner: a ribbon with the title bent along it, glyph by glyph.
        Item {
            id: banner
            anchors.horizontalCenter: parent.horizontalCenter
            y: portrait ? 24 : 12
            width: Math.min(parent.width - 40, 900); height: width * 0.16
            Image { anchors.fill: parent; cache: false; source: "image://kt/banner/2"; sourceSize.width: width; sourceSize.height: height }
            CurvedLabel {
                id: title
                objectName: "bannerTitle"
                anchors.centerIn: parent
                anchors.verticalCenterOffset: -banner.height * 0.06
                text: "Kessa Tarn  \u00b7  Card Gallery"
                font.family: theme.titleFamily
                font.pixelSize: banner.height * 0.3
                font.weight: Font.Bold
                bend: 0.05
                width: implicitWidth; height: implicitHeight
                Repeater {
                    model: title.glyphs
                    Text {
                        x: modelData.x; y: modelData.y
                        rotation: modelData.rotation
                        text: modelData.glyph
                        font: title.font
                        color: "#fbf1d8"
                        style: Text.Outline; styleColor: "#3a2410"
                    }
                }
            }
        }

        Flow {
            id: kindRow
            objectName: "kindRow"
            anchors { top: banner.bottom; topMargin: portrait ? 28 : 10; horizontalCenter: parent.horizontalCenter }
            width: portrait ? (cardWidth + 16) * portraitColumns : (cardWidth + 16) * 7
            spacing: 16
            Repeater {
                model: root.kinds.length
                Column {
                    spacing: 6
                    Item {
                        width: root.cardWidth; height: root.cardHeight
                        Image {
                            cache: false  // the kit keeps its pictures; Qt need not keep them twice
                            visible: index == 3
                            anchors.centerIn: parent
                            width: parent.width * 1.5; height: width
                            source: "image://kt/glow/3/3"
                            opacity: 0.85
                        }
                        Image {
                            cache: false
                            anchors.fill: parent
                            source: "image://kt/card/" + root.kinds[index]
                            // Painted at the size it shows, in the screen's pixels: a small card then
                            // sets its text at a size that stays legible.
                            sourceSize.width: width * Screen.devicePixelRatio; sourceSize.height: height * Screen.devicePixelRatio
                            smooth: true
                        }
                        // Too small for its rules to read: resting on it or tapping it shows it large.
                        HoverHandler { onHoveredChanged: cardZoom.hover(root.kinds[index], hovered) }
                        TapHandler { onTapped: cardZoom.toggle(root.kinds[index]) }
                        // Over the art alone: sparkles never cross the card's own rules text.
                        KtSparkles { width: parent.width; height: parent.height * 0.55; visible: index == 3; colour: "#e0b0ff" }
                    }
                    Text {
                        width: root.cardWidth
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.WordWrap
                        text: root.kindLabels[index]
                        color: theme.textDim
                        font.family: theme.bodyFamily; font.pixelSize: Math.max(12, Math.min(15, root.cardWidth / 8)); font.italic: true
                    }
                }
            }
        }

        Grid {
            id: lower
            anchors { top: kindRow.bottom; topMargin: portrait ? 36 : 14; horizontalCenter: parent.horizontalCenter }
            columns: portrait ? 1 : 3
            spacing: 28

            // The four sets' frames on one design, with the clans' crests and backs beside them.
            Column {
                spacing: 8
                Text { text: "Sets"; color: theme.gold; font.family: theme.titleFamily; font.pixelSize: 22; font.bold: true }
                Row {
                    spacing: 12
                    Repeater {
                        model: root.sets.length
                        Column {
                            spacing: 4
                            Image {
                                cache: false
                                width: root.cardWidth * (portrait ? 0.75 : 0.7); height: width * 1.4
                                source: "image://kt/card/FoxTrail/" + root.sets[index]
                                sourceSize.width: width * Screen.devicePixelRatio; sourceSize.height: height * Screen.devicePixelRatio
                                HoverHandler { onHoveredChanged: cardZoom.hover("FoxTrail/" + root.sets[index], hovered) }
                                TapHandler { onTapped: cardZoom.toggle("FoxTrail/" + root.sets[index]) }
                            }
                            Text { text: root.setLabels[index]; color: theme.textDim; font.pixelSize: 13; font.italic: true }
                        }
                    }
                }
                Row {
                    spacing: 10
                    Repeater {
                        model: 4
                        Item {
                            width: root.crestHeight * 64 / 74; height: root.crestHeight
                            Image { cache: false; anchors.centerIn: parent; width: parent.width * 1.5; height: width; source: "image://kt/glow/" + (index + 11) + "/" + index; opacity: 0.6 }
                            Image { cache: false; anchors.fill: parent; source: "image://kt/clan/" + index; sourceSize.width: width * Screen.devicePixelRatio; sourceSize.height: height * Screen.devicePixelRatio }
                        }
                    }
                    Repeater {
                        model: 2
                        Image { cache: false; width: root.crestHeight / 1.4; height: root.crestHeight; source: "image://kt/back/" + index; sourceSize.width: width * Screen.devicePixelRatio; sourceSize.height: height * Screen.devicePixelRatio }
                    }
                }
            }

            // Icons and rich text: every token, sizes, breaks, and the symbols inline.
            Rectangle {
                width: portrait ? root.width - 80 : Math.min(560, root.width * 0.3)
                height: textColumn.height + 32
                radius: theme.radius
                color: theme.panel
                border.color: theme.panelEdge; border.width: 2
                Column {
                    id: textColumn
                    x: 16; y: 16
                    width: parent.width - 32
                    spacing: 10
                    Text { text: "Icons and rich text"; color: theme.gold; font.family: theme.titleFamily; font.pixelSize: 22; font.bold: true }
                    Flow {
                        width: parent.width
                        spacing: 6
                        Repeater {
                            model: ["mana", "decay", "growth", "turnvp", "finalvp", "animal", "forest", "sky", "wild", "wildcost",
                                    "guardian", "manatoken", "eclipse", "negativevp", "curse", "push", "pass", "endturn", "chicken"]
                            Image { cache: false; width: root.compact ? 26 : 36; height: width; source: "image://kt/icon/" + modelData; sourceSize.width: 72; sourceSize.height: 72 }
                        }
                    }
                    Text {
                        objectName: "richSample"
                        width: parent.width
                        wrapMode: Text.WordWrap
                        textFormat: Text.RichText  // see kLabelTextFormat: icons take their own width
                        color: theme.text
                        font.family: theme.bodyFamily; font.pixelSize: root.textSize
                        text: kit.styled("Gain {{mana}} {{decay}} {{growth}} and score {{turnvp}} now, {{finalvp}} at the end.\n"
                                         + "Spirits: {{animal}} {{forest}} {{sky}} {{wild}}, paid with {{wildcost}}; {{guardian}} guards.\n"
                                         + "{{manatoken}} tokens, {{eclipse}} eclipse, {{negativevp}} and {{curse}} hurt.\n"
                                         + "<size=" + (root.textSize + 3) + ">Press {{push}} to push, {{pass}} to pass, {{endturn}} to end the turn.</size>", root.textSize)
                    }
                }
            }

            // Keyframes and particles.
            Column {
                spacing: 8
                Text { text: "Motion"; color: theme.gold; font.family: theme.titleFamily; font.pixelSize: 22; font.bold: true }
                Rectangle {
                    width: portrait ? root.width - 80 : Math.min(300, root.width * 0.2); height: portrait ? 180 : (compact ? 200 : 260)
                    radius: theme.radius
                    color: "#0e1a22"
                    border.color: theme.panelEdge; border.width: 2
                    clip: true
                    // The rig's clip places its parts on a 300 by 260 stage, scaled to fit the box.
                    Item {
                        anchors.centerIn: parent
                        width: 300; height: 260
                        scale: Math.min(parent.width / width, parent.height / height)
                        KeyframeRig {
                            objectName: "spiritRig"
                            anchors.fill: parent
                            clips: '{"clips": [{"name": "idle", "length": 2.4, "loop": true,
                                     "tracks": {"wisp": [{"t": 0, "x": 60, "y": 120, "scale": 0.9}, {"t": 1.2, "x": 150, "y": 70, "scale": 1.15, "rotation": 20}, {"t": 2.4, "x": 60, "y": 120, "scale": 0.9}],
                                                "token": [{"t": 0, "x": 170, "y": 150}, {"t": 0.6, "x": 180, "y": 130, "rotation": -10}, {"t": 1.2, "x": 170, "y": 150}, {"t": 2.4, "x": 170, "y": 150}]},
                                     "events": [{"t": 1.2, "name": "soundEvent", "argument": "art_glimmer"}]}]}'
                            Image { cache: false; objectName: "wisp"; width: 110; height: 110; source: "image://kt/glow/5/1" }
                            Image { cache: false; objectName: "token"; width: 72; height: 72; source: "image://kt/icon/manatoken"; sourceSize.width: 144; sourceSize.height: 144 }
                        }
                    }
                    KtBurst {
                        objectName: "burst"
                        anchors.fill: parent
                        colour: "#ffd86a"
                    }
                }
            }
        }
    }

    // The card looked at closely: its rules at a reading size whatever the size of the row.
    Item {
        objectName: "zoomedCard"
        anchors.fill: parent
        visible: cardZoom.zoomed
        Rectangle { anchors.fill: parent; color: "#a0000000" }
        Image {
            anchors.centerIn: parent
            width: Math.min(parent.width * 0.9, Math.min(parent.height * 0.9, 560) / 1.4)
            height: width * 1.4
            cache: false
            source: cardZoom.zoomed ? "image://kt/card/" + cardZoom.design : ""
            sourceSize.width: width * Screen.devicePixelRatio; sourceSize.height: height * Screen.devicePixelRatio
        }
        TapHandler { onTapped: cardZoom.close() }
    }
}
