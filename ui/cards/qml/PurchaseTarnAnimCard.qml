// A bought Tarn card flying to the buyer, edged in the buyer's frame, its glow ready to show.
import QtQuick

ZoomedCard {
    id: anim
    property QtObject view
    root: view ? view.root : null
    Glow { anchors.fill: parent; anchors.margins: -10; data: anim.view ? anim.view.glow : null }
    TarnCardUI { anchors.fill: parent; view: anim.view }
    Image {
        anchors.fill: parent
        source: anim.view && anim.view.clanFrame !== "" ? "image://kt/" + anim.view.clanFrame : ""
        sourceSize: Qt.size(Math.ceil(width), Math.ceil(height))
        opacity: 0.35
    }
}
