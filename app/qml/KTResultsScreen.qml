// The standings after a game: a title, the rounds played, one row per seat from first to last
// (place, clan, name, points, the two tie-break counts, the buttons to that seat's cards) and
// the way back. The parts slide in from off their places as `intro` goes from 0 to 1.
import QtQuick
import QtQuick.Controls
import KessaTarn.App

KTResultsScreenRoot {
    id: root
    objectName: "resultsScreen"
    width: parent ? parent.width : 1920
    height: parent ? parent.height : 1080
    // Its unit from a 4:3 part of an upright screen (a tablet's), so the wide rows fit its width.
    readonly property real u: theme.layoutUnit(width, Math.min(height, width * 0.75))
    readonly property real rowHeight: 120 * u
    readonly property real away: 1 - intro

    Rectangle { anchors.fill: parent; color: theme.background }
    // The winner's glow behind everything.
    Rectangle {
        anchors.centerIn: parent
        width: parent.width * 1.2; height: parent.height * 1.2
        gradient: Gradient {
            GradientStop { position: 0.0; color: "transparent" }
            GradientStop { position: 0.5; color: Qt.rgba(root.winnerGlow.r, root.winnerGlow.g, root.winnerGlow.b, 0.28) }
            GradientStop { position: 1.0; color: "transparent" }
        }
    }
    Column {
        id: title
        objectName: "resultsTitle"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 50 * root.u - root.away * 1.5 * (height + 50 * root.u)
        spacing: 8 * root.u
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: Texts.of("ui_results_title")
            color: theme.gold
            font.family: theme.titleFamily
            font.pixelSize: theme.textPx(84, root.u)
        }
        Text {
            objectName: "roundsLabel"
            anchors.horizontalCenter: parent.horizontalCenter
            text: Texts.of("ui_results_rounds") + " " + root.roundsText
            color: theme.textDim
            font.family: theme.bodyFamily
            font.pixelSize: theme.textPx(36, root.u)
        }
    }
    Item {
        id: table
        objectName: "resultRows"
        width: Math.min(parent.width - 80 * root.u, 1700 * root.u)
        x: (parent.width - width) / 2 + root.away * 1.5 * parent.width
        anchors { top: title.bottom; topMargin: 50 * root.u; bottom: finish.top; bottomMargin: 40 * root.u }
        // The name takes what the place, the clan icon, the three figures and the two buttons
        // leave (eight gaps and the row's margins).
        readonly property real nameWidth: width - 3 * numberWidth - placeWidth - 90 * root.u - 2 * buttonWidth - 10 * 16 * root.u
        readonly property real placeWidth: 120 * root.u
        readonly property real numberWidth: 150 * root.u
        readonly property real buttonWidth: 180 * root.u
        Row {
            id: heads
            x: 16 * root.u
            spacing: 16 * root.u
            height: 50 * root.u
            // Over the place, the icon and the name of the rows below (with their gaps).
            Item { width: table.placeWidth + 90 * root.u + table.nameWidth + 2 * 16 * root.u; height: 1 }
            Repeater {
                model: ["ui_results_points", "ui_results_level3", "ui_results_tarn2"]
                Text {
                    width: table.numberWidth; height: heads.height
                    text: Texts.of(modelData)
                    color: theme.textDim
                    font.family: theme.bodyFamily
                    font.pixelSize: theme.textPx(28, root.u)
                    horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignBottom
                    wrapMode: Text.Wrap; maximumLineCount: 2; fontSizeMode: Text.Fit; minimumPixelSize: theme.textPx(20, root.u)
                }
            }
        }
        Flickable {
            anchors { left: parent.left; right: parent.right; top: heads.bottom; topMargin: 12 * root.u; bottom: parent.bottom }
            contentHeight: rows.height
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            contentWidth: width
            Column {
                id: rows
                // A pixel in from each side: the rows' thin borders would fall on the clip's edge.
                x: 1
                width: table.width - 2
                spacing: 14 * root.u
                Repeater {
                    model: root.rows
                    Rectangle {
                        objectName: "resultRow" + index
                        width: rows.width; height: root.rowHeight
                        radius: theme.radius
                        color: index === 0 ? Qt.rgba(0.2, 0.18, 0.1, 0.95) : Qt.rgba(0.1, 0.12, 0.11, 0.95)
                        border.color: modelData.textGlow
                        border.width: index === 0 ? 3 : 1
                        Row {
                            anchors { fill: parent; leftMargin: 16 * root.u; rightMargin: 16 * root.u }
                            spacing: 16 * root.u
                            Text {
                                width: table.placeWidth; height: parent.height
                                text: modelData.positionText
                                color: modelData.textGlow
                                font.family: theme.titleFamily; font.bold: true
                                font.pixelSize: theme.textPx(60, root.u)
                                verticalAlignment: Text.AlignVCenter; horizontalAlignment: Text.AlignHCenter
                            }
                            Image {
                                width: 90 * root.u; height: width; anchors.verticalCenter: parent.verticalCenter
                                source: modelData.clanIcon !== "" ? "image://kt/" + modelData.clanIcon : ""
                                sourceSize.width: Math.ceil(width * 2); sourceSize.height: Math.ceil(height * 2)
                                fillMode: Image.PreserveAspectFit
                            }
                            Text {
                                width: table.nameWidth; height: parent.height
                                text: modelData.playerName
                                color: theme.text
                                font.family: theme.bodyFamily
                                font.pixelSize: theme.textPx(44, root.u)
                                fontSizeMode: Text.HorizontalFit; minimumPixelSize: theme.textPx(28, root.u)
                                elide: Text.ElideRight; verticalAlignment: Text.AlignVCenter
                            }
                            Repeater {
                                model: [modelData.vpText, modelData.advancementsText, modelData.tarnsText]
                                Text {
                                    width: table.numberWidth; height: root.rowHeight
                                    text: modelData
                                    color: index === 0 ? theme.gold : theme.text
                                    font.family: theme.titleFamily; font.bold: index === 0
                                    font.pixelSize: theme.textPx(index === 0 ? 56 : 44, root.u)
                                    horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
                                }
                            }
                            Button {
                                objectName: "deckButton"
                                width: table.buttonWidth; height: Math.max(theme.touchPx(1), 76 * root.u)
                                anchors.verticalCenter: parent.verticalCenter
                                text: Texts.of("ui_results_deck")
                                font.pixelSize: theme.textPx(30, root.u)
                                onClicked: modelData.showDeck()
                            }
                            Button {
                                objectName: "tarnsButton"
                                width: table.buttonWidth; height: Math.max(theme.touchPx(1), 76 * root.u)
                                anchors.verticalCenter: parent.verticalCenter
                                text: Texts.of("ui_hud_tarns")
                                font.pixelSize: theme.textPx(30, root.u)
                                onClicked: modelData.showTarns()
                            }
                        }
                    }
                }
            }
        }
    }
    Button {
        id: finish
        objectName: "finishButton"
        anchors.horizontalCenter: parent.horizontalCenter
        // Beside the rematch after a room's game.
        anchors.horizontalCenterOffset: root.rematchShown ? -(width / 2 + 20 * root.u) : 0
        y: parent.height - height - 50 * root.u + root.away * 2 * height + root.away * 50 * root.u
        width: 420 * root.u; height: Math.max(theme.touchPx(1), 96 * root.u)
        text: Texts.of("ui_results_continue")
        font.pixelSize: theme.textPx(40, root.u)
        onClicked: root.OnQuitPressed()
    }
    Button {
        objectName: "rematchButton"
        visible: root.rematchShown
        enabled: root.rematchEnabled
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.horizontalCenterOffset: width / 2 + 20 * root.u
        y: finish.y
        width: finish.width; height: finish.height
        text: root.rematchText
        font.pixelSize: finish.font.pixelSize
        onClicked: root.OnRematchPressed()
    }
    // A room's chat (nothing after an offline game).
    KTChatOverlay { atBottom: true }
    KTResultsDeckInfoDialog { u: root.u }
}
