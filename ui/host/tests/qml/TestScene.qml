import QtQuick
import KessaTarn.Test

TestSceneRoot {
    id: root
    objectName: "testScene"
    width: 200
    height: 100
    Text {
        objectName: "label"
        text: root.service ? root.service.objectName : "no service"
    }
    Item {
        objectName: "child"
    }
}
