import QtQuick
import KessaTarn.FrameworkTest

TestSubSceneRoot {
    objectName: "testSubScene"
    width: 400
    height: 300
}
