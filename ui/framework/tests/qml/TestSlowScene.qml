import QtQuick
import KessaTarn.FrameworkTest

TestSlowSceneRoot {
    objectName: "testSlowScene"
    width: 400
    height: 300
}
