// A bought Tarn card flying to the buyer, framed in the buyer's colours (the frame shows as a rim
// around the face), its glow ready to show.
import QtQuick

ZoomedCard {
    id: anim
    property QtObject view
    root: view ? view.root : null
    Glow { anchors.fill: parent; anchors.margins: -10; source: anim.view ? anim.view.glow : null }
    Image {
        anchors.fill: parent
        anchors.margins: -Math.max(3, parent.width * 0.03)
        source: anim.view && anim.view.clanFrame !== "" ? "image://kt/" + anim.view.clanFrame : ""
        sourceSize: Qt.size(Math.ceil(width), Math.ceil(height))
    }
    TarnCardUI { anchors.fill: parent; view: anim.view }
}
