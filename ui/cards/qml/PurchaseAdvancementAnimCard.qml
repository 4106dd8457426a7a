// A bought Advancement in flight: the buyer's sleeve under the card's face, which fades with the
// title elements, so the copy lands on the field card as a bare sleeve.
import QtQuick

ZoomedCard {
    id: anim
    property QtObject view
    root: view ? view.root : null
    Image {
        anchors.fill: parent
        source: anim.view && anim.view.sleeveImage !== "" ? "image://kt/" + anim.view.sleeveImage : ""
        sourceSize: Qt.size(Math.ceil(width), Math.ceil(height))
    }
    AdvancementCardUI {
        anchors.fill: parent
        view: anim.view
        opacity: anim.view ? anim.view.titleElements.title : 1
    }
    Rectangle {  // the title gradient
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: parent.height * 0.3
        radius: 10
        opacity: anim.view ? anim.view.titleElements.gradient : 1
        gradient: Gradient {
            GradientStop { position: 0; color: "transparent" }
            GradientStop { position: 1; color: Qt.rgba(0, 0, 0, 0.45) }
        }
    }
}
