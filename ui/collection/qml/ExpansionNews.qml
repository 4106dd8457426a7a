// The title's news: a page per expansion set (its name, its art in its colour, a browse button),
// the page dots and the exit button that closes the news for the rest of the run.
import QtQuick
import QtQuick.Controls
import KessaTarn.Collection

ExpansionNewsWidget {
    id: news
    // The screen's unit: on an upright tablet, from a 4:3 part of it, as the title's.
    readonly property real u: parent ? theme.layoutUnit(parent.width, phoneForm && parent.height > parent.width ? parent.height
                                                      : Math.min(parent.height, parent.width * 0.75)) : 1
    visible: news.active
    width: 520 * u
    height: 400 * u
    transform: Translate { x: -news.slide * (news.x + news.width + 40) }

    Rectangle {
        anchors.fill: parent
        radius: theme.radius * 2
        color: theme.panelSolid
        border.color: theme.panelEdge
        border.width: 2
    }
    Text {
        id: heading
        anchors { top: parent.top; left: parent.left; topMargin: 18 * news.u; leftMargin: 24 * news.u }
        text: news.textOf("ui_news_title")
        color: theme.gold
        font.family: theme.titleFamily
        font.pixelSize: 34 * news.u
    }
    Button {
        objectName: "newsExit"
        anchors { top: parent.top; right: parent.right; margins: 10 * news.u }
        width: Math.max(64 * news.u, theme.touchTarget * 0.8)
        height: width
        enabled: news.navigationEnabled
        text: "\u2715"
        font.pixelSize: 28 * news.u
        onClicked: news.HideExpansionNews()
    }
    ListView {
        id: pagesView
        objectName: "newsPages"
        anchors { top: heading.bottom; left: parent.left; right: parent.right; bottom: dots.top; margins: 18 * news.u }
        orientation: ListView.Horizontal
        snapMode: ListView.SnapOneItem
        highlightRangeMode: ListView.StrictlyEnforceRange
        highlightMoveDuration: 300
        interactive: news.scrollable
        clip: true
        currentIndex: news.currentPage
        model: news.pages
        // A swipe that came to rest on another page.
        onMovementEnded: news.OnViewedPageChanged(indexAt(contentX + width / 2, height / 2))
        delegate: Rectangle {
            objectName: "newsPage" + index
            width: pagesView.width
            height: pagesView.height
            radius: theme.radius
            color: "transparent"
            border.color: modelData.border
            border.width: 6 * news.u
            Image {
                anchors { top: parent.top; left: parent.left; right: parent.right; bottom: title.top; margins: 12 * news.u }
                source: news.artReady ? modelData.art : ""
                sourceSize.width: Math.ceil(width)
                sourceSize.height: Math.ceil(height)
                fillMode: Image.PreserveAspectCrop
            }
            Text {
                id: title
                anchors { bottom: browse.top; horizontalCenter: parent.horizontalCenter; bottomMargin: 8 * news.u }
                text: modelData.title
                color: theme.text
                font.family: theme.titleFamily
                font.pixelSize: 38 * news.u
            }
            Button {
                id: browse
                objectName: "newsBrowse" + index
                anchors { bottom: parent.bottom; horizontalCenter: parent.horizontalCenter; bottomMargin: 14 * news.u }
                width: 300 * news.u
                height: Math.max(64 * news.u, theme.touchTarget)
                focusPolicy: news.navigationEnabled && index === news.currentPage ? Qt.StrongFocus : Qt.NoFocus
                text: news.textOf("ui_browse_cards")
                font.pixelSize: 28 * news.u
                onClicked: news.BrowsePressed(index)
            }
        }
    }
    Row {
        id: dots
        objectName: "newsDots"
        anchors { bottom: parent.bottom; horizontalCenter: parent.horizontalCenter; bottomMargin: 14 * news.u }
        spacing: 16 * news.u
        Repeater {
            model: news.pageCount
            Rectangle {
                objectName: "newsDot" + index
                width: Math.max(30 * news.u, 20)
                height: width
                radius: width / 2
                color: index === news.currentPage ? theme.gold : "transparent"
                border.color: theme.gold
                border.width: 2
                MouseArea { anchors.fill: parent; anchors.margins: -10; onClicked: news.SelectPage(index) }
            }
        }
    }
}
