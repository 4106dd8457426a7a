import QtQuick
import KessaTarn.FrameworkTest

TestHomeSceneRoot {
    objectName: "testHomeScene"
    width: 400
    height: 300
}
