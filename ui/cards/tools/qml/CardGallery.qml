// The card views of every kind, laid out on the 1920×1080 reference canvas and fitted to the
// window; smaller windows scroll by pages (the root's "page").
import QtQuick
import "qrc:/kt/cards"

Flickable {
    id: root
    property int page: 0
    // Cards keep a legible size: below 1920 wide the canvas shrinks to at most 0.8, then wraps.
    property real s: Math.max(0.8, Math.min(1, width / 1920))
    contentWidth: width
    contentHeight: flow.height * s + 40
    contentY: Math.min(page * height, Math.max(0, contentHeight - height))
    clip: true

    component Section: Column {
        property string title
        default property alias content: body.children
        spacing: 6
        Text { text: title; color: theme.gold; font.family: theme.titleFamily; font.pixelSize: 20; font.bold: true }
        Flow { id: body; spacing: 12; width: parent.width }
    }

    Flow {
        id: flow
        x: 20
        y: 20
        width: (root.width - 40) / root.s
        scale: root.s
        transformOrigin: Item.TopLeft
        spacing: 18
        Section {
            title: "Field card"
            width: 256
            DeckCardUI { view: gallery.fieldCard; width: 250; height: 370 }
        }
        Section {
            title: "Advancements"
            width: Math.min(flow.width - 280, 6 * 202)
            Repeater { model: gallery.advancements; AdvancementCardUI { view: modelData; width: 190; height: 285 } }
        }
        Section {
            title: "Tarn cards"
            width: 4 * 202
            Repeater { model: gallery.tarns; TarnCardUI { view: modelData; width: 190; height: 285 } }
        }
        Section {
            title: "Leaders, both faces"
            width: 4 * 202
            Repeater { model: gallery.leaders; AdvancementCardUI { view: modelData; width: 190; height: 285 } }
        }
        Section {
            title: "Amulets, both faces"
            width: 4 * 182
            Repeater { model: gallery.amulets; AmuletUI { view: modelData; width: 170; height: 255 } }
        }
        Section {
            title: "Results"
            width: 570
            Column { spacing: 8; Repeater { model: gallery.results; ResultEntry { view: modelData; width: 560; height: 54 } } }
        }
        Section {
            title: "Action log"
            width: 480
            Column { spacing: 2; Repeater { model: gallery.logRows; ActionLogEntryUI { view: modelData; width: 470; height: 30 } } }
        }
    }
    // Over the gallery, not scrolled with it.
    CardZoomOverlay { parent: root; anchors.fill: parent; z: 10 }
}
