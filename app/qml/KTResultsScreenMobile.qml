// The standings on a phone held upright: each seat a card (its place, clan, name and points; its
// tie-break counts; the keys to its cards on a line of their own), the way back below.
import QtQuick
import QtQuick.Controls
import KessaTarn.App

KTResultsScreenMobileRoot {
    id: root
    objectName: "resultsScreen"
    width: parent ? parent.width : 1080
    height: parent ? parent.height : 1920
    readonly property real u: theme.layoutUnit(width, height)
    readonly property real away: 1 - intro

    Rectangle { anchors.fill: parent; color: theme.background }
    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0.0; color: "transparent" }
            GradientStop { position: 0.4; color: Qt.rgba(root.winnerGlow.r, root.winnerGlow.g, root.winnerGlow.b, 0.28) }
            GradientStop { position: 1.0; color: "transparent" }
        }
    }
    Column {
        id: title
        objectName: "resultsTitle"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 80 * root.u - root.away * 1.5 * (height + 80 * root.u)
        spacing: 8 * root.u
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: Texts.of("ui_results_title")
            color: theme.gold
            font.family: theme.titleFamily
            font.pixelSize: theme.textPx(96, root.u)
        }
        Text {
            objectName: "roundsLabel"
            anchors.horizontalCenter: parent.horizontalCenter
            text: Texts.of("ui_results_rounds") + " " + root.roundsText
            color: theme.textDim
            font.family: theme.bodyFamily
            font.pixelSize: theme.textPx(44, root.u)
        }
    }
    Flickable {
        objectName: "resultRows"
        width: parent.width - 60 * root.u
        x: 30 * root.u + root.away * 1.5 * parent.width
        anchors { top: title.bottom; topMargin: 50 * root.u; bottom: root.rematchShown ? rematch.top : finish.top; bottomMargin: 40 * root.u }
        contentHeight: rows.height
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        Column {
            id: rows
            width: parent.width
            spacing: 24 * root.u
            Repeater {
                model: root.rows
                Rectangle {
                    objectName: "resultRow" + index
                    width: rows.width
                    height: keys.y + keys.height + 24 * root.u
                    radius: theme.radius * 2
                    color: index === 0 ? Qt.rgba(0.2, 0.18, 0.1, 0.95) : Qt.rgba(0.1, 0.12, 0.11, 0.95)
                    border.color: modelData.textGlow
                    border.width: index === 0 ? 4 : 2
                    Row {
                        id: top
                        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 24 * root.u }
                        height: 110 * root.u
                        spacing: 20 * root.u
                        Text {
                            width: 150 * root.u; height: parent.height
                            text: modelData.positionText
                            color: modelData.textGlow
                            font.family: theme.titleFamily; font.bold: true
                            font.pixelSize: theme.textPx(72, root.u)
                            verticalAlignment: Text.AlignVCenter
                        }
                        Image {
                            width: 100 * root.u; height: width; anchors.verticalCenter: parent.verticalCenter
                            source: modelData.clanIcon !== "" ? "image://kt/" + modelData.clanIcon : ""
                            sourceSize.width: Math.ceil(width * 2); sourceSize.height: Math.ceil(height * 2)
                            fillMode: Image.PreserveAspectFit
                        }
                        Text {
                            width: top.width - 150 * root.u - 100 * root.u - 220 * root.u - 60 * root.u; height: parent.height
                            text: modelData.playerName
                            color: theme.text
                            font.family: theme.bodyFamily
                            font.pixelSize: theme.textPx(52, root.u)
                            fontSizeMode: Text.HorizontalFit; minimumPixelSize: theme.textPx(32, root.u)
                            elide: Text.ElideRight; verticalAlignment: Text.AlignVCenter
                        }
                        Row {
                            width: 220 * root.u; height: parent.height
                            spacing: 10 * root.u
                            Image {
                                width: 70 * root.u; height: width; anchors.verticalCenter: parent.verticalCenter
                                source: "image://kt/icon/turnvp"
                                sourceSize.width: Math.ceil(width * 2); sourceSize.height: Math.ceil(height * 2)
                            }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: modelData.vpText
                                color: theme.gold
                                font.family: theme.titleFamily; font.bold: true
                                font.pixelSize: theme.textPx(64, root.u)
                            }
                        }
                    }
                    // The level lines have the card's whole width, and the keys a line of their
                    // own under them: beside the keys the lines were cut on a phone.
                    Text {
                        id: levels
                        objectName: "levelLines"
                        anchors { left: parent.left; right: parent.right; top: top.bottom; margins: 24 * root.u; topMargin: 12 * root.u }
                        text: Texts.of("ui_results_level3") + " " + modelData.advancementsText + "\n" + Texts.of("ui_results_tarn2") + " " + modelData.tarnsText
                        color: theme.textDim
                        font.family: theme.bodyFamily
                        font.pixelSize: theme.textPx(36, root.u)
                        wrapMode: Text.Wrap
                    }
                    Row {
                        id: keys
                        objectName: "deckKeys"
                        anchors { left: parent.left; right: parent.right; top: levels.bottom; margins: 24 * root.u; topMargin: 16 * root.u }
                        spacing: 20 * root.u
                        Button {
                            objectName: "deckButton"
                            width: (keys.width - keys.spacing) / 2; height: Math.max(theme.touchPx(1), 110 * root.u)
                            text: Texts.of("ui_results_deck")
                            font.pixelSize: theme.textPx(40, root.u)
                            onClicked: modelData.showDeck()
                        }
                        Button {
                            objectName: "tarnsButton"
                            width: (keys.width - keys.spacing) / 2; height: Math.max(theme.touchPx(1), 110 * root.u)
                            text: Texts.of("ui_results_tarns")
                            font.pixelSize: theme.textPx(40, root.u)
                            onClicked: modelData.showTarns()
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
        y: parent.height - height - 80 * root.u + root.away * 2 * (height + 80 * root.u)
        width: parent.width - 120 * root.u; height: Math.max(theme.touchPx(1), 140 * root.u)
        text: Texts.of("ui_results_continue")
        font.pixelSize: theme.textPx(52, root.u)
        onClicked: root.OnQuitPressed()
    }
    Button {
        id: rematch
        objectName: "rematchButton"
        visible: root.rematchShown
        enabled: root.rematchEnabled
        anchors.horizontalCenter: parent.horizontalCenter
        y: finish.y - height - 30 * root.u
        width: finish.width; height: finish.height
        text: root.rematchText
        font.pixelSize: finish.font.pixelSize
        onClicked: root.OnRematchPressed()
    }
    // A room's chat (nothing after an offline game).
    KTChatOverlay {}
    KTResultsDeckInfoDialog { u: root.u; phone: true }
}
