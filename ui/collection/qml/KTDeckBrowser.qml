import QtQuick
import KessaTarn.Collection

KTDeckBrowserRoot {
    id: root
    objectName: "deckBrowser"
    width: parent ? parent.width : 1920
    height: parent ? parent.height : 1080
    BrowserBody { browser: root }
}
