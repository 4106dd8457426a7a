// My Collection: the base game and the expansion sets on the left, the chosen entry's name,
// description and art in a frame of its set's colour on the right, with its browse button.
import QtQuick
import QtQuick.Controls
import KessaTarn.Collection

KTMyCollectionRoot {
    id: root
    objectName: "myCollection"
    width: parent ? parent.width : 1920
    height: parent ? parent.height : 1080
    // One column on a phone held upright; a tablet, either way up, has the desktop layout, its
    // unit taken from a 4:3 part of an upright screen so that it fits the width.
    readonly property bool portrait: phoneForm && height > width
    readonly property real u: theme.layoutUnit(width, portrait ? height : Math.min(height, width * 0.75))

    Rectangle {
        anchors.fill: parent
        visible: root.open
        color: "#99000000"
        opacity: panel.opacity
        MouseArea { anchors.fill: parent; onClicked: root.Close() }
    }
    Rectangle {
        id: panel
        objectName: "collectionPanel"
        visible: root.open
        opacity: 0
        enabled: opacity > 0.5
        width: Math.min(parent.width - 40 * root.u, (root.portrait ? 1000 : 1500) * root.u)
        height: Math.min(parent.height - 60 * root.u, (root.portrait ? 1600 : 860) * root.u)
        x: (parent.width - width) / 2 + root.offset * root.u
        y: (parent.height - height) / 2
        radius: theme.radius * 2
        color: theme.panelSolid
        border.color: theme.panelEdge
        border.width: 2
        MouseArea { anchors.fill: parent }

        Text {
            id: heading
            anchors { top: parent.top; left: parent.left; topMargin: 30 * root.u; leftMargin: 40 * root.u }
            text: root.textOf("ui_mycollection")
            color: theme.gold
            font.family: theme.titleFamily
            font.pixelSize: 52 * root.u
        }
        Column {
            id: list
            objectName: "productList"
            anchors { top: heading.bottom; left: parent.left; topMargin: 24 * root.u; leftMargin: 40 * root.u }
            width: root.portrait ? parent.width - 80 * root.u : 460 * root.u
            spacing: 14 * root.u
            Repeater {
                model: root.itemCount
                Rectangle {
                    objectName: "productItem" + index
                    readonly property var modelData: root.items[index]
                    width: list.width
                    height: Math.max((root.portrait ? 96 : 110) * root.u, theme.touchTarget)
                    radius: theme.radius
                    color: modelData.highlight
                    border.color: modelData.selected ? theme.gold : theme.panelEdge
                    border.width: modelData.selected ? 3 : 1
                    Image {
                        id: pack
                        anchors { left: parent.left; verticalCenter: parent.verticalCenter; leftMargin: 12 * root.u }
                        height: parent.height - 20 * root.u
                        width: height * 0.72
                        source: root.artReady ? modelData.art : ""
                        sourceSize.width: Math.ceil(width)
                        sourceSize.height: Math.ceil(height)
                        fillMode: Image.PreserveAspectCrop
                    }
                    Text {
                        anchors { left: pack.right; right: parent.right; verticalCenter: parent.verticalCenter; leftMargin: 20 * root.u; rightMargin: 12 * root.u }
                        text: modelData.title
                        color: theme.text
                        elide: Text.ElideRight
                        font.family: theme.titleFamily
                        font.pixelSize: 38 * root.u
                    }
                    MouseArea {
                        anchors.fill: parent
                        hoverEnabled: true
                        onEntered: root.Hover(index, true)
                        onExited: root.Hover(index, false)
                        onClicked: root.ViewProductInfo(index)
                    }
                }
            }
        }
        Rectangle {
            id: info
            objectName: "productInfo"
            anchors {
                top: root.portrait ? list.bottom : heading.bottom
                left: root.portrait ? parent.left : list.right
                right: parent.right; bottom: parent.bottom
                topMargin: 24 * root.u; leftMargin: 40 * root.u; rightMargin: 40 * root.u; bottomMargin: 36 * root.u
            }
            radius: theme.radius * 2
            color: Qt.darker(theme.panelSolid, 1.2)
            border.color: root.panelBorder
            border.width: 6 * root.u
            Behavior on border.color { ColorAnimation { duration: 400 } }
            Image {
                id: art
                anchors { top: parent.top; left: parent.left; right: parent.right; margins: 16 * root.u }
                height: parent.height * (root.portrait ? 0.3 : 0.36)
                source: root.artReady ? root.panelArt : ""
                sourceSize.width: Math.ceil(width)
                sourceSize.height: Math.ceil(height)
                fillMode: Image.PreserveAspectCrop
            }
            Text {
                id: title
                objectName: "productTitle"
                anchors { top: art.bottom; left: parent.left; right: parent.right; topMargin: 14 * root.u; leftMargin: 24 * root.u; rightMargin: 24 * root.u }
                text: root.panelTitle
                color: theme.gold
                wrapMode: Text.Wrap
                font.family: theme.titleFamily
                font.pixelSize: 44 * root.u
            }
            Flickable {
                id: desc
                objectName: "descriptionScroller"
                anchors { top: title.bottom; left: parent.left; right: parent.right; bottom: browse.top; margins: 24 * root.u; topMargin: 10 * root.u }
                contentHeight: descText.implicitHeight
                clip: true
                ScrollBar.vertical: ScrollBar {}
                Text {
                    id: descText
                    objectName: "productDescription"
                    width: desc.width - 16
                    text: root.panelDescription
                    color: theme.text
                    wrapMode: Text.Wrap
                    textFormat: Text.StyledText
                    font.family: theme.bodyFamily
                    font.pixelSize: 30 * root.u
                }
            }
            Button {
                id: browse
                objectName: "browseButton"
                anchors { right: parent.right; bottom: parent.bottom; margins: 24 * root.u }
                width: 360 * root.u
                height: Math.max(80 * root.u, theme.touchTarget)
                enabled: root.browseEnabled
                text: root.textOf("ui_browse_cards")
                font.pixelSize: 32 * root.u
                onClicked: root.BrowsePressed()
            }
            BusyIndicator {
                objectName: "browserLoading"
                anchors { right: browse.left; verticalCenter: browse.verticalCenter; rightMargin: 20 * root.u }
                running: root.browserLoading
                visible: running
            }
        }
        Button {
            objectName: "collectionClose"
            anchors { right: parent.right; top: parent.top; margins: 24 * root.u }
            width: 200 * root.u
            height: Math.max(70 * root.u, theme.touchTarget)
            text: root.textOf("ui_common_close")
            font.pixelSize: 28 * root.u
            onClicked: root.Close()
        }
    }
}
