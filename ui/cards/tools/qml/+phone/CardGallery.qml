// Phone portrait: the same views in one column, cards two or three to a row at a size a thumb
// can hit and an eye can read.
import QtQuick
import "qrc:/kt/cards"
import "qrc:/kt/card-gallery"

Flickable {
    id: root
    property int page: 0
    property real s: width / 1080
    contentWidth: width
    contentHeight: column.height * s + 40
    contentY: Math.min(page * height, Math.max(0, contentHeight - height))
    clip: true

    component Section: Column {
        property string title
        default property alias content: body.children
        spacing: 10
        width: 1040
        Text { text: title; color: theme.gold; font.family: theme.titleFamily; font.pixelSize: 34; font.bold: true }
        Flow { id: body; spacing: 16; width: parent.width }
    }

    Column {
        id: column
        x: 20 * root.s
        y: 20 * root.s
        scale: root.s
        transformOrigin: Item.TopLeft
        spacing: 24
        Section {
            title: "Field card"
            DeckCardUI { view: gallery.fieldCard; width: 500; height: 740 }
            Column {
                spacing: 16
                Repeater { model: gallery.advancements.slice(0, 2); AdvancementCardUI { view: modelData; width: 500 * 0.7; height: 360 } }
            }
        }
        Section {
            title: "Advancements"
            Repeater { model: gallery.advancements.slice(2); AdvancementCardUI { view: modelData; width: 330; height: 490 } }
        }
        Section {
            title: "Tarn cards"
            Repeater { model: gallery.tarns; TarnCardUI { view: modelData; width: 250; height: 375 } }
        }
        Section {
            title: "Leaders, both faces"
            Repeater { model: gallery.leaders; AdvancementCardUI { view: modelData; width: 250; height: 375 } }
        }
        Section {
            title: "Amulets, both faces"
            Repeater { model: gallery.amulets; AmuletUI { view: modelData; width: 250; height: 375 } }
        }
        Section {
            title: "Results"
            Column { spacing: 10; Repeater { model: gallery.results; ResultEntry { view: modelData; width: 1040; height: 96 } } }
        }
        Section {
            title: "Action log"
            Column { spacing: 4; Repeater { model: gallery.logRows; ActionLogEntryUI { view: modelData; width: 1040; height: 52 } } }
        }
    }
    // Over the gallery, not scrolled with it.
    CardZoomOverlay { parent: root; anchors.fill: parent; z: 10 }
}
