import QtQuick
import KessaTarn.FrameworkTest

TestStuckSceneRoot {
    objectName: "testStuckScene"
    width: 400
    height: 300
}
