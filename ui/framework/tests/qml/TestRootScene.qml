import QtQuick
import KessaTarn.FrameworkTest

TestRootSceneRoot {
    objectName: "testRootScene"
    width: 400
    height: 300
}
