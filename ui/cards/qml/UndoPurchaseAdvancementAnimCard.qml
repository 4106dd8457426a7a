// An undone Advancement flying back to the market: it leaves the field as a sleeve and its face
// comes back with the title elements on the way.
import QtQuick

ZoomedCard {
    id: anim
    property QtObject view
    property string sleeveImage: ""
    root: view ? view.root : null
    Image {
        anchors.fill: parent
        source: anim.sleeveImage !== "" ? "image://kt/" + anim.sleeveImage : ""
        sourceSize: Qt.size(Math.ceil(width), Math.ceil(height))
    }
    AdvancementCardUI {
        anchors.fill: parent
        view: anim.view
        opacity: anim.view ? anim.view.titleElements.title : 1
    }
}
