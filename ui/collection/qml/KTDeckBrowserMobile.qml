import QtQuick
import KessaTarn.Collection

KTDeckBrowserMobileRoot {
    id: root
    objectName: "deckBrowser"
    width: parent ? parent.width : 1080
    height: parent ? parent.height : 1920
    BrowserBody { browser: root }
}
