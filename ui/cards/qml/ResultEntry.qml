// One row of the final standings, drifting gently.
import QtQuick

Item {
    id: row
    property QtObject view
    width: 700
    height: 64
    property real unit: height / 4
    Item {
        anchors.fill: parent
        transform: Translate { x: row.view ? row.view.floater.position.x : 0; y: row.view ? row.view.floater.position.y : 0 }
        Rectangle {
            anchors.fill: parent
            radius: 8
            color: Qt.rgba(0.1, 0.12, 0.11, 0.95)
            border.color: row.view ? row.view.textGlow : theme.panelEdge
            border.width: 1
        }
        Row {
            anchors { fill: parent; margins: 6 }
            spacing: row.unit
            Text { width: row.unit * 4; height: parent.height; text: row.view ? row.view.positionText : ""; color: row.view ? row.view.textGlow : theme.text; font.family: theme.titleFamily; font.bold: true; font.pixelSize: row.unit * 1.8; fontSizeMode: Text.Fit; minimumPixelSize: 12; verticalAlignment: Text.AlignVCenter; horizontalAlignment: Text.AlignHCenter }
            Item {
                width: parent.height * 0.85; height: parent.height
                Image { anchors.fill: parent; source: row.view ? "image://kt/" + row.view.iconGlow : ""; opacity: row.view ? row.view.iconGlowFade.opacity : 0; sourceSize.width: Math.ceil(width * 2); sourceSize.height: Math.ceil(height * 2) }
                Image { anchors.fill: parent; anchors.margins: 3; source: row.view ? "image://kt/" + row.view.clanIcon : ""; sourceSize.width: Math.ceil(width * 2); sourceSize.height: Math.ceil(height * 2); fillMode: Image.PreserveAspectFit }
            }
            Text { width: parent.width - row.unit * 22 - parent.height; height: parent.height; text: row.view ? row.view.playerName : ""; color: row.view ? row.view.textGlow : theme.text; font.family: theme.bodyFamily; font.pixelSize: row.unit * 1.4; fontSizeMode: Text.Fit; minimumPixelSize: 12; elide: Text.ElideRight; verticalAlignment: Text.AlignVCenter }
            NumberBadge { anchors.verticalCenter: parent.verticalCenter; width: row.unit * 3; text: row.view ? row.view.vpText : ""; icon: "icon/turnvp"; color: "transparent"; border.width: 0; ink: "white" }
            Text { width: row.unit * 5; height: parent.height; text: row.view ? "Lv3 " + row.view.advancementsText : ""; color: theme.textDim; font.pixelSize: row.unit * 1.2; fontSizeMode: Text.Fit; minimumPixelSize: 12; elide: Text.ElideRight; verticalAlignment: Text.AlignVCenter }
            Text { width: row.unit * 5; height: parent.height; text: row.view ? "Tarn II " + row.view.tarnsText : ""; color: theme.textDim; font.pixelSize: row.unit * 1.2; fontSizeMode: Text.Fit; minimumPixelSize: 12; elide: Text.ElideRight; verticalAlignment: Text.AlignVCenter }
        }
        TapHandler { onTapped: row.view.showDeck() }
    }
}
