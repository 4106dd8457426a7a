import QtQuick
import KessaTarn.Test

TestSceneRoot {
    objectName: "phoneScene"
    width: 100
    height: 200
}
