// One player's final cards over the results: the header in the clan's look, the two page
// toggles, and the page of deck cards or of Tarn cards in a horizontal scroll.
import QtQuick
import QtQuick.Controls
import KessaTarn.App
import "qrc:/kt/cards"

KTResultsDeckInfoDialogRoot {
    id: dialog
    objectName: "deckInfoDialog"
    anchors.fill: parent
    z: 10
    property real u: 1
    property bool phone: false
    // The cards are drawn no narrower than their slots print every name legibly, where the
    // page has the room (the panel's height less its header and margins, and its width).
    readonly property real roomForCard: Math.min((height - header.height - 210 * u) * 260 / 380,
                                                 width - (phone ? 100 : 220) * u)
    readonly property real cardWidth: Math.max((phone ? 300 : 250) * u, Math.min(legibleCardWidth, roomForCard))

    Rectangle {
        anchors.fill: parent
        color: "#cc000000"
        opacity: dialog.alpha
        MouseArea { anchors.fill: parent; onClicked: dialog.Close() }
    }
    Rectangle {
        id: panel
        objectName: "deckInfoPanel"
        opacity: dialog.alpha
        anchors.centerIn: parent
        width: parent.width - (dialog.phone ? 40 : 160) * dialog.u
        height: Math.min(parent.height - 80 * dialog.u, header.height + pageArea.height + 90 * dialog.u)
        radius: theme.radius * 2
        color: "#233028"
        border.color: dialog.glowColour
        border.width: 3
        MouseArea { anchors.fill: parent }  // a press on the panel stays in the dialog

        Item {
            id: header
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 30 * dialog.u }
            height: (dialog.phone ? 200 : 110) * dialog.u
            Image {
                id: icon
                width: 90 * dialog.u; height: width
                anchors { left: parent.left; top: parent.top }
                source: dialog.playerIcon !== "" ? "image://kt/" + dialog.playerIcon : ""
                sourceSize.width: Math.ceil(width * 2); sourceSize.height: Math.ceil(height * 2)
                fillMode: Image.PreserveAspectFit
            }
            Text {
                id: name
                anchors { left: icon.right; leftMargin: 20 * dialog.u; top: parent.top; right: vp.left; rightMargin: 20 * dialog.u }
                height: icon.height
                text: dialog.playerName
                color: dialog.textGlow
                font.family: theme.titleFamily
                font.pixelSize: theme.textPx(56, dialog.u)
                fontSizeMode: Text.Fit; minimumPixelSize: theme.textPx(28, dialog.u)
                elide: Text.ElideRight
                verticalAlignment: Text.AlignVCenter
            }
            Row {
                id: vp
                anchors { right: dialog.phone ? close.left : toggles.left; rightMargin: (dialog.phone ? 24 : 40) * dialog.u; top: parent.top }
                height: icon.height
                spacing: 10 * dialog.u
                Image {
                    width: 64 * dialog.u; height: width; anchors.verticalCenter: parent.verticalCenter
                    source: "image://kt/icon/turnvp"
                    sourceSize.width: Math.ceil(width * 2); sourceSize.height: Math.ceil(height * 2)
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: dialog.vpText
                    color: theme.gold
                    font.family: theme.titleFamily; font.bold: true
                    font.pixelSize: theme.textPx(56, dialog.u)
                }
            }
            Row {
                id: toggles
                anchors { right: dialog.phone ? undefined : close.left; rightMargin: 30 * dialog.u
                          left: dialog.phone ? parent.left : undefined; bottom: parent.bottom }
                spacing: 16 * dialog.u
                Repeater {
                    model: [ { deck: true, key: "ui_results_deck" }, { deck: false, key: "ui_results_tarns" } ]
                    Button {
                        id: toggle
                        objectName: modelData.deck ? "deckToggle" : "tarnsToggle"
                        checkable: true
                        checked: dialog.deckPage === modelData.deck
                        width: Math.max(theme.touchPx(1), 280 * dialog.u, implicitWidth)
                        height: Math.max(theme.touchPx(1), 76 * dialog.u)
                        text: Texts.of(modelData.key) + "  " + (modelData.deck ? dialog.deckCount : dialog.tarnCount)
                        font.pixelSize: theme.textPx(32, dialog.u)
                        opacity: checked ? 1 : 0.7
                        onToggled: modelData.deck ? dialog.OnDeckToggled(checked) : dialog.OnTarnsToggled(checked)
                        // The page shown: underlined in the clan's colour.
                        Rectangle {
                            anchors { left: parent.left; right: parent.right; top: parent.bottom; topMargin: 6 * dialog.u }
                            height: 6 * dialog.u
                            radius: height / 2
                            color: dialog.textGlow
                            visible: toggle.checked
                        }
                    }
                }
            }
            Button {
                id: close
                objectName: "closeButton"
                anchors { right: parent.right; top: parent.top }
                width: Math.max(theme.touchPx(1), 76 * dialog.u); height: width
                // The glyph takes the whole face: a small phone's key is no wider than the
                // style's padding of a word key.
                padding: 0; horizontalPadding: 0
                text: "\u2715"
                font.pixelSize: theme.textPx(36, dialog.u)
                onClicked: dialog.Close()
            }
        }
        Item {
            id: pageArea
            anchors { left: parent.left; right: parent.right; top: header.bottom; margins: 30 * dialog.u }
            height: dialog.cardWidth * 380 / 260 + 40 * dialog.u
            ListView {
                objectName: "deckPage"
                anchors.fill: parent
                visible: dialog.deckAlpha > 0
                opacity: dialog.deckAlpha
                orientation: ListView.Horizontal
                spacing: 16 * dialog.u
                clip: true
                model: dialog.deckCards
                delegate: DeckCardUI { view: modelData; width: dialog.cardWidth; height: dialog.cardWidth * 380 / 260 }
                ScrollBar.horizontal: ScrollBar { policy: ScrollBar.AsNeeded }
            }
            ListView {
                objectName: "tarnsPage"
                anchors.fill: parent
                visible: dialog.tarnsAlpha > 0
                opacity: dialog.tarnsAlpha
                orientation: ListView.Horizontal
                spacing: 16 * dialog.u
                clip: true
                model: dialog.tarnCards
                delegate: TarnCardUI { view: modelData; width: dialog.cardWidth * 220 / 250; height: width * 320 / 220 }
                ScrollBar.horizontal: ScrollBar { policy: ScrollBar.AsNeeded }
            }
            Text {
                anchors.centerIn: parent
                visible: !dialog.loading && !dialog.deckPage && dialog.tarnCards.length === 0
                text: Texts.of("ui_results_no_tarns")
                color: theme.textDim
                font.family: theme.bodyFamily
                font.pixelSize: theme.textPx(36, dialog.u)
            }
            Rectangle {
                objectName: "loadingSpinner"
                anchors.centerIn: parent
                width: 80 * dialog.u; height: width; radius: width / 2
                color: "transparent"
                border.color: theme.gold; border.width: 6 * dialog.u
                visible: dialog.spinnerAlpha > 0
                opacity: dialog.spinnerAlpha
                rotation: dialog.spinnerAngle
                Rectangle { width: parent.width / 4; height: width; radius: width / 2; color: theme.gold; anchors.horizontalCenter: parent.horizontalCenter }
            }
        }
    }
    Rectangle {
        objectName: "advancementTooltip"
        visible: dialog.tooltipShown
        anchors { horizontalCenter: parent.horizontalCenter; bottom: panel.top; bottomMargin: 10 * dialog.u }
        width: Math.min(parent.width - 40 * dialog.u, 700 * dialog.u)
        height: tipColumn.implicitHeight + 30 * dialog.u
        radius: theme.radius
        color: theme.parchment
        Column {
            id: tipColumn
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 15 * dialog.u }
            Text { width: parent.width; text: dialog.tooltipTitle; color: theme.ink; font.bold: true; font.pixelSize: theme.textPx(32, dialog.u) }
            Text { width: parent.width; text: dialog.tooltipText; color: theme.ink; wrapMode: Text.Wrap; textFormat: Text.StyledText; font.pixelSize: theme.textPx(28, dialog.u) }
        }
    }
}
