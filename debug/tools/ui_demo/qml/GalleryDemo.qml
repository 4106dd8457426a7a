import QtQuick
import KessaTarn.Demo

// The presentation kit's gallery as a demo scene; its behaviour is in GallerySceneRoot.
GallerySceneRoot {
    anchors.fill: parent
    Loader { anchors.fill: parent; source: "qrc:/kt/kit/gallery/Gallery.qml" }
}
